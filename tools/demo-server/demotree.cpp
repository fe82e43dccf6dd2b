/*
 * Builds the demo server's whole file tree in memory, from a seed and a clock, so the same options
 * always give the same bytes. BuildTree first encodes five drawn pictures and writes their list.
 * Then, for the current month and the month before, it walks a station table: either the fixed
 * demo table or a generated network. For each record it builds a data file with BuildRecord,
 * seeded from the options' seed and a hash of the record's path. Each record's path goes into its
 * station file, or into the month list when the station's code is negative, and each month gets
 * one month list.
 */
#include "demotree.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace demo {

namespace {

// One record of a station; name becomes the ".GRF" file name and site the short name written into
// the record's header lines.
struct Record {
    std::string name; // file name without ".GRF"
    std::string site; // short, as a station's header names it
    std::string frequency;
};

// A station folder with its records; code gives the two-digit number of its station file.
struct Station {
    int code; // station file number; -1: listed in the month list only
    std::string folder;
    std::vector<Record> records;
};

// The fixed demo table, built once on first call: ten folders holding twelve records in all. The
// codes are not contiguous, and AOSTA has code -1, so its record is listed in the month list and
// it gets no station file.
const std::vector<Station> &demoStations()
{
    static const std::vector<Station> list = {
        {0, "ROMA", {{"RM01-Monte Mario", "Monte Mario", "98.50 MHz"}, {"RM02-Colosseo", "Colosseo", "101.30 MHz"}}},
        {1, "MILANO", {{"MI01-Duomo", "Duomo", "89.70 MHz"}}},
        {3, "TORINO", {{"TO01-Superga", "Superga", "94.10 MHz"}}},
        {5, "NAPOLI", {{"NA01-Vesuvio", "Vesuvio", "103.00 MHz"}, {"NA02-Posillipo", "Posillipo", "96.80 MHz"}}},
        {8, "FIRENZE", {{"FI01-Fiesole", "Fiesole", "92.40 MHz"}}},
        {12, "BOLOGNA", {{"BO01-SanLuca", "San Luca", "100.20 MHz"}}},
        {17, "BARI", {{"BA01", "Bari", "88.90 MHz"}}},
        {21, "PALERMO", {{"PA01-Monreale", "Monreale", "105.60 MHz"}}},
        {26, "VENEZIA", {{"VE01-Lido", "Lido", "91.50 MHz"}}},
        {-1, "AOSTA", {{"AO01-Cervino", "Cervino", "99.90 MHz"}}},
    };
    return list;
}

// A network of `sites` receivers: city k (with k from 0 to 29) in station
// file k, its sites numbered in turn.
std::vector<Station> network(int sites)
{
    // Pairs of folder name and two-letter prefix used in record names; index k is also station
    // file k.
    static const char *const cities[][2] = {
        {"ROMA", "RM"},     {"MILANO", "MI"},  {"TORINO", "TO"},     {"NAPOLI", "NA"},   {"FIRENZE", "FI"},
        {"BOLOGNA", "BO"},  {"BARI", "BA"},    {"PALERMO", "PA"},    {"VENEZIA", "VE"},  {"AOSTA", "AO"},
        {"GENOVA", "GE"},   {"TRIESTE", "TS"}, {"CAGLIARI", "CA"},   {"PERUGIA", "PG"},  {"ANCONA", "AN"},
        {"PESCARA", "PE"},  {"POTENZA", "PZ"}, {"CATANZARO", "CZ"},  {"TRENTO", "TN"},   {"BOLZANO", "BZ"},
        {"VERONA", "VR"},   {"PADOVA", "PD"},  {"BRESCIA", "BS"},    {"BERGAMO", "BG"},  {"PARMA", "PR"},
        {"MODENA", "MO"},   {"LECCE", "LE"},   {"MESSINA", "ME"},    {"SASSARI", "SS"},  {"CAMPOBASSO", "CB"}};
    // Fifteen place names, reused in turn as sites grow past fifteen.
    static const char *const places[] = {"Monte Cavo",  "Colle Alto", "Torre Civica", "Castello",  "Belvedere",
                                         "San Marco",   "Monte Nero", "Santa Maria",  "Poggio",    "Faro",
                                         "Porta Nuova", "Cima Bianca", "Rocca",       "Pineta",    "Serra"};
    std::vector<Station> list;
    // Only as many stations as there are sites, at most 30, so list[i % 30] below is always in
    // range: with fewer than 30 sites, i % 30 equals i and stays under sites.
    for (int k = 0; k < std::min(sites, 30); ++k)
        list.push_back({k, cities[k][0], {}});
    for (int i = 0; i < sites; ++i) {
        Station &station = list[size_t(i % 30)];
        // Example: i = 0 gives place 0, "Monte Cavo"; i = 30 is station 0 again and gives (210 +
        // 1) % 15 = 1, "Colle Alto", so that site becomes "RM02-Colle Alto".
        const std::string place = places[size_t(i * 7 + i / 30) % std::size(places)];
        char frequency[16];
        // Frequencies run from 87.50 to 107.90 MHz; i = 1 gives 87.5 + 37 / 10 = 91.20 MHz.
        std::snprintf(frequency, sizeof frequency, "%.2f MHz", 87.5 + double((i * 37) % 205) / 10.0);
        // Numbers count within the station and are padded to two digits below 10, so the first
        // site of MILANO is "MI01-…".
        const std::string number = std::to_string(station.records.size() + 1);
        station.records.push_back({std::string(cities[i % 30][1]) + (number.size() < 2 ? "0" : "") + number + "-" + place,
                                   place, frequency});
    }
    return list;
}

// Stable across builds, unlike std::hash.
unsigned fnv1a(const std::string &text)
{
    // 32-bit FNV-1a offset basis and prime, so a path always hashes to the same record seed.
    unsigned h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// Zero-pads to at least two digits: 3 gives "03", 123 stays "123".
std::string twoDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// For example, (2026, 3) gives "2026/03M".
std::string monthFolder(int year, int month)
{
    return std::to_string(year) + "/" + twoDigits(month) + "M";
}

// Rounds to the nearest integer, then clamps into [lo, hi].
int clampInt(double v, int lo, int hi)
{
    return std::max(lo, std::min(hi, int(std::lround(v))));
}

// The format name picks a Qt image writer, which the QCoreApplication in main makes available; the
// result of save is not checked.
std::string encodeImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// The generator is seeded from both seed and index, so each picture differs from the others but
// repeats for the same seed.
QImage makePicture(int index, unsigned seed)
{
    std::mt19937 rng(seed * 7919u + unsigned(index));
    std::uniform_int_distribution<int> hue(0, 359);
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor::fromHsv(hue(rng), 160, 200));
    sky.setColorAt(1, QColor::fromHsv(hue(rng), 60, 250));
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(50, 50, 50), 4));
    p.drawLine(160, 60, 120, 230);
    p.drawLine(160, 60, 200, 230);
    p.setPen(QPen(Qt::white, 3));
    // Four arcs of radius 20, 40, 60 and 80 around (160, 60), each starting at 30 degrees and
    // spanning 120; Qt counts arc angles in sixteenths of a degree.
    for (int r = 20; r <= 80; r += 20)
        p.drawArc(QRect(160 - r, 60 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    return image;
}

} // namespace

// Puts the preamble, a marker line, then each record on its own "<!-…->" line, every line ending
// in CRLF.
std::string Wrap(const std::string &preamble, const std::initializer_list<std::string> &records)
{
    std::string out = preamble + "\r\n<!->>>>\r\n";
    for (const std::string &r : records)
        out += "<!-" + r + "->\r\n";
    return out;
}

std::string BuildRecord(const std::string &station, const std::string &site, const std::string &frequency,
                        int year, int month, int lastSample, unsigned seed)
{
    // Every draw below comes from this one generator in a fixed order, so reordering or adding
    // draws changes all values produced for a seed.
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // okLevel lies between 55 and 64; it is written into the second header line and sets the field
    // threshold below.
    const int okLevel = 55 + int(seed % 10);

    std::string out;
    // Each data line is 37 characters plus CRLF, 39 bytes in all, and 256 leaves room for the
    // header.
    out.reserve(size_t(lastSample) * 39 + 256);
    out += "ZOK Dezorodeitoring - record di radiomonitoring FM\r\n";
    out += "ZOKFM-GRF " + twoDigits(okLevel) + site + "\r\n";
    out += "PR:" + station + " " + site + " " + frequency + "\r\n";
    out += "ANNO: " + std::to_string(year) + " MESE: " + twoDigits(month) + "\r\n";

    // A few stretches without samples, as when a receiver is down.
    std::vector<std::pair<int, int>> gaps;
    for (int g = 0; g < 3; ++g) {
        // Each gap starts somewhere in 1..lastSample and covers 3 to 29 samples, with the end
        // excluded; gaps may overlap or run past the last sample.
        const int start = 1 + int(unit(rng) * std::max(1, lastSample));
        gaps.emplace_back(start, start + 3 + int(unit(rng) * 27));
    }
    const double phase = unit(rng) * 24.0;

    char line[64];
    for (int n = 1; n <= lastSample; ++n) {
        bool missing = false;
        for (const auto &[from, to] : gaps)
            missing = missing || (n >= from && n < to);
        if (missing)
            continue;
        // Samples come six to the hour, 144 to the day, so n = 145 is hour 0 of the second day.
        const double hour = ((n - 1) % 144) / 6.0;
        // A sine with a 24-hour period, shifted by the record's random phase.
        const double daily = std::sin((hour + phase) * M_PI / 12.0);
        const int campo = clampInt(62.5 + 10.0 * daily + 1.5 * noise(rng), 45, 80);
        int deviazione = clampInt(55.0 + 8.0 * daily + 3.0 * noise(rng), 40, 75);
        // About one sample in a hundred gets a deviation of 76 to 84, which is what makes the
        // value below nonzero.
        if (unit(rng) < 0.01)
            deviazione = clampInt(76.0 + 8.0 * unit(rng), 76, 99);
        const int stereo = clampInt(11.5 + 1.5 * noise(rng), 8, 15);
        const int rds = clampInt(25.0 + 2.0 * noise(rng), 20, 30);
        // 'U' when the field is no more than five above okLevel: with okLevel 57, a campo of 62 is
        // 'U' and 63 is 'N'.
        const bool fieldOk = campo <= okLevel + 5;
        // Zero until the deviation passes 70, then 2.5 per unit above it, plus noise.
        const int sovramod = clampInt(std::max(0.0, (deviazione - 70) * 2.5 + 1.5 * noise(rng)), 0, 100);
        const int variazione = clampInt(std::fabs(8.0 + 4.0 * noise(rng)), 0, 100);
        std::snprintf(line, sizeof line, "%04d%03d%03d%02d%02d%c000000%03d%03d000000%02d00\r\n", n, campo,
                      deviazione, stereo, rds, fieldOk ? 'U' : 'N', sovramod, variazione,
                      fieldOk ? okLevel : 0);
        out += line;
    }
    return out;
}

// The picture step comes first; the record and list steps below depend only on the options.
Tree BuildTree(const TreeOptions &options)
{
    Tree tree;
    const std::string images = "/topic/my_img/";
    const std::string data = "/topic/zokk_up/";

    // Pictures: the fifth character of a name picks the slideshow slot.
    struct Picture {
        const char *name;
        const char *format;
    };
    const Picture pictures[] = {{"IMG_1a.jpg", "JPEG"}, {"IMG_2b.png", "PNG"}, {"IMG_1c.png", "PNG"},
                                {"IMG_2d.jpg", "JPEG"}, {"IMG_3e.bmp", "BMP"}};
    std::string list = "ZOK lista immagini\r\n<!->>>>\r\n";
    int index = 0;
    for (const Picture &pic : pictures) {
        tree[images + pic.name] = encodeImage(makePicture(index++, options.seed), pic.format);
        list += std::string("<!-") + pic.name + "->\r\n";
    }
    tree[images + "img_list.ZOK"] = list;

    // A positive options.stations builds a generated network; otherwise the fixed demo table is
    // used.
    const std::vector<Station> stations = options.stations > 0 ? network(options.stations) : demoStations();
    const QDate today = options.now.date();
    const QTime time = options.now.time();
    for (int back = 0; back < 2; ++back) {
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-back);
        const int year = first.year();
        const int month = first.month();
        // Example: with now at 20 March 12:00, the current month has 19 * 144 + 72 + 0 + 1 = 2809
        // samples; the month before is full, 28 * 144 = 4032 for a 28-day February.
        const int lastSample = back == 0
            ? (today.day() - 1) * 144 + time.hour() * 6 + time.minute() / 10 + 1
            : first.daysInMonth() * 144;
        // For March 2026 this gives "03M2026.ZOK", shared by that month's station files and month
        // list.
        const std::string suffix = twoDigits(month) + "M" + std::to_string(year) + ".ZOK";

        std::string monthList = "ZOK lista mensile\r\n<!->>>>\r\n<!-" + options.version + "->\r\n";
        for (const Station &st : stations) {
            std::string stationFile = "ZOK stazione " + st.folder + "\r\n<!->>>>\r\n<!-"
                + options.version + "->\r\n";
            for (const Record &rec : st.records) {
                // For example "NAPOLI/2026/03M/NA01-Vesuvio.GRF", stored under data.
                const std::string path = st.folder + "/" + monthFolder(year, month) + "/" + rec.name + ".GRF";
                tree[data + path] = BuildRecord(st.folder, rec.site, rec.frequency, year, month, lastSample,
                                                options.seed ^ fnv1a(path));
                (st.code < 0 ? monthList : stationFile) += "<!-" + path + "->\r\n";
            }
            // A station with a negative code gets no station file; its records were already added
            // to the month list.
            if (st.code >= 0)
                tree[data + "BK_file_" + twoDigits(st.code) + "S_" + suffix] = stationFile;
        }
        tree[data + "BK_file_lst_" + suffix] = monthList;
    }
    return tree;
}

} // namespace demo
