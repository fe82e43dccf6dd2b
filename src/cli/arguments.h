#pragma once
// zok-report's command line: the command, its record and options, checked,
// and the usage text.

#include "desktop/settings.h"
#include "monitorcheck.h"
#include "networksummary.h"
#include "record/monthsamples.h"
#include "report/chartkind.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

struct Command {
    enum class Kind { Help, Version, Stats, Csv, Render, Summary, Check, Monthly };
    Kind kind = Kind::Help;
    QString record; // the record, or the month of summary, check and monthly
    bool json = false;
    bool csv = false; // summary as CSV
    QString out; // empty: standard output (csv only)
    enum class Format { None, Png, Bmp, Pdf, Html, Xlsx };
    Format format = Format::None; // of out, by its suffix
    report::ChartKind chart = report::ChartKind::None;
    int day = 0;
    int scale = 1;
    int month = 0; // --month; 0: not given
    int jobs = 4;  // records read at once
    SortKey sort = SortKey::Overshoot;
    Thresholds limits;
    int timeout = 0;       // seconds for the whole command; 0: none
    int minSamples = record::SamplesPerDay; // check: fewer samples raise no alarm
    int lastHours = 0;     // judge only the last hours before the month's now; 0: the whole month
    bool verbose = false;  // check: a line per record
};

// The check's own time limit, under the 60 s after which schedulers give up on a plugin.
inline constexpr int CheckTimeout = 50;

struct Parsed {
    std::optional<Command> command;
    QString error; // one line when the arguments are refused
    bool plugin = false; // the command is a monitoring plugin, whose bad usage is UNKNOWN
};

// arguments[0] is the program. --server is left to diruz::ChooseServer.
Parsed ParseArguments(const QStringList &arguments);

// serverInUse: diruz::ServerInUse of the choice the options make.
QString Usage(const QString &serverInUse, const desktop::SettingsFiles &files);

} // namespace cli
