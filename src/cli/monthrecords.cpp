#include "monthrecords.h"

#include "basic/wholenumber.h"
#include "catalogue/stationdata.h"
#include "desktop/environment.h"
#include "diruz/envelope.h"
#include "diruz/transfer.h"
#include "diruz/urls.h"
#include "record/months.h"
#include "record/sampletime.h"
#include "record/savedrecord.h"
#include "workpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace cli {

namespace {

bool folderStep(const QString &name)
{
    return name.isEmpty() || name == u"." || name == u"..";
}

// What is kept of a list file once it has been read: its paths went into
// the month's.
struct Reply {
    int status = 0; // 0: no reply at all
    QString failure;
    bool marked = false; // a list was in it
    bool outdated = false;
    qsizetype dropped = 0; // paths left out, too many or too long
};

void notWhole(MonthRecords &month, const QString &problem)
{
    month.problems << problem;
    month.unlisted = month.unlisted.isEmpty() ? problem : month.unlisted;
}

MonthRecords listServer(const MonthPlace &place, int jobs, Deadline until)
{
    const QString MM = record::MonthDigits(place.month);
    const QString YYYY = QString::number(place.year);
    QStringList urls{diruz::MonthListUrl(MM, YYYY)};
    for (int k = 0; k < catalogue::StationFiles; ++k)
        urls << diruz::StationFileUrl(k, MM, YYYY);
    std::vector<Reply> replies(size_t(urls.size()));
    std::mutex merging;
    std::set<QString> paths;
    qsizetype overflow = 0; // distinct paths beyond what a month holds
    RunBounded(
        jobs, urls.size(),
        [&](qsizetype i, diruz::Transfer &transfer) {
            Reply &reply = replies[size_t(i)];
            transfer.setTimeout(ServerTimeout);
            const QString text = transfer.OpenURL(urls[i], &reply.status);
            reply.failure = transfer.lastFailure();
            if (reply.status < 200 || reply.status > 299)
                return;
            const diruz::StationReply read = diruz::ReadStationReply(text);
            reply.marked = read.marked;
            reply.outdated = read.marked && !read.currentVersion;
            reply.dropped = read.dropped;
            // As the window's list, the month holds no more than MaxListRecords
            // paths; which file brings the one too many depends on which arrives last.
            const std::lock_guard<std::mutex> lock(merging);
            for (const QString &path : read.paths) {
                if (paths.size() < size_t(diruz::MaxListRecords) || paths.count(path))
                    paths.insert(path);
                else
                    ++overflow;
            }
        },
        until);

    MonthRecords month;
    // A server that gives none of them (not there, say) is one line, not 31.
    if (std::all_of(replies.begin(), replies.end(), [](const Reply &r) { return r.status == 0; })) {
        notWhole(month, place.label
                + QStringLiteral(": the month list and the %1 station files cannot be had: ")
                      .arg(catalogue::StationFiles)
                + replies.front().failure + QStringLiteral(" (") + urls.front() + QStringLiteral(", ...)"));
        return month;
    }
    bool outdated = false;
    for (size_t i = 0; i < replies.size(); ++i) {
        const Reply &reply = replies[i];
        const QString file = i == 0 ? QStringLiteral("the month list")
                                    : QStringLiteral("station file %1").arg(int(i) - 1, 2, 10, QChar(u'0'));
        const auto cannot = [&](const QString &why) {
            notWhole(month, place.label + QStringLiteral(": ") + file + QStringLiteral(" cannot be had: ") + why
                     + QStringLiteral(" (") + urls[qsizetype(i)] + u')');
        };
        // A station file the server does not have is no loss: most months
        // use only some of the 30. One that answers without a list (a page
        // saying the service is busy) hides its records.
        const bool answered = reply.status >= 200 && reply.status <= 299;
        if (reply.status == 0)
            cannot(reply.failure);
        else if (!answered && (i == 0 || reply.status != 404))
            cannot(QStringLiteral("the server answered HTTP %1").arg(reply.status));
        else if (answered && !reply.marked)
            cannot(QStringLiteral("no list in the reply"));
        outdated = outdated || reply.outdated;
        if (reply.dropped) {
            notWhole(month, place.label + QStringLiteral(": ") + file
                     + QStringLiteral(": %1 paths left out, too many or too long").arg(reply.dropped));
        }
    }
    if (overflow) {
        notWhole(month, place.label + QStringLiteral(": %1 paths left out, more than the %2 a month holds")
                            .arg(overflow)
                            .arg(diruz::MaxListRecords));
    }
    month.otherVersion = outdated;
    if (outdated)
        month.problems << QStringLiteral("the server's lists are meant for another version than ")
                + diruz::ProgramVersion + QStringLiteral("; their records are read all the same");
    // Spellings of one record ("R.GRF", "R.grf") name one address: one row, one fetch.
    std::set<QString> addresses;
    for (const QString &path : paths) {
        ListedRecord listed = NameListedPath(path, place);
        if (addresses.insert(listed.error.isEmpty() ? listed.name.cells.join(u'/') : path).second)
            month.records.append(std::move(listed));
    }
    return month;
}

// The entries of a folder whose names are no UTF-8 (copied from another
// system, say): a listing leaves them out, and they cannot be named.
int undecodableNames(const QString &folder)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return 0;
    int count = 0;
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        count += name != "." && name != ".." && QFile::encodeName(QFile::decodeName(name)) != name;
    }
    closedir(dir);
    return count;
}

QStringList entries(const QString &folder, QDir::Filters filters, MonthRecords &month)
{
    const QDir dir(folder);
    // A folder that cannot be read would hide its records without a word.
    if (!dir.isReadable()) {
        notWhole(month, folder + QStringLiteral(" cannot be read"));
        return {};
    }
    if (const int hidden = undecodableNames(folder))
        notWhole(month, QStringLiteral("%1 holds names that are no UTF-8 (%2), left out").arg(folder).arg(hidden));
    return dir.entryList(filters | QDir::NoDotAndDotDot, QDir::Name);
}

MonthRecords listFolder(const MonthPlace &place)
{
    MonthRecords month;
    std::set<QString> months; // "2026/12M"
    std::set<std::pair<dev_t, ino_t>> files; // each file once, however it is reached
    for (const QString &station : entries(place.folder, QDir::Dirs, month)) {
        const QString stationPath = place.folder + u'/' + station;
        for (const QString &year : entries(stationPath, QDir::Dirs, month)) {
            if (!basic::CalendarYear(year) || (place.year && year.toInt() != place.year))
                continue;
            for (const QString &mm : entries(stationPath + u'/' + year, QDir::Dirs, month)) {
                const int number = record::MonthFolderNumber(mm);
                if (!number || (place.month && number != place.month))
                    continue;
                const QString monthPath = stationPath + u'/' + year + u'/' + mm;
                // Every entry, links to nothing and pipes too: none may pass unsaid.
                for (const QString &file : entries(monthPath, QDir::AllEntries | QDir::System, month)) {
                    if (!record::IsRecordFileName(file))
                        continue;
                    months.insert(year + u'/' + mm);
                    const QString path = monthPath + u'/' + file;
                    const QFileInfo info(path);
                    const QString real = info.canonicalFilePath();
                    ListedRecord listed{station, record::RecordName(file), {}, {}};
                    listed.name = RecordName{path, {}, listed.record, number};
                    const bool nowhere = info.isSymLink() && (real.isEmpty() || !info.exists());
                    struct stat where {};
                    const bool reached = ::stat(QFile::encodeName(path).constData(), &where) == 0;
                    const QString why = nowhere    ? QStringLiteral("a link to no file (gone, or a loop)")
                                        : !reached ? QStringLiteral("cannot be reached")
                                        : !info.isFile()     ? QStringLiteral("not a regular file")
                                        : !info.isReadable() ? QStringLiteral("cannot be read")
                                                             : QString();
                    if (!why.isEmpty()) {
                        listed.error = path + QStringLiteral(": ") + why;
                        month.records.append(std::move(listed));
                        continue;
                    }
                    // A file reached by two paths (a station folder linked
                    // twice, a link or a hard link) is one record, named
                    // where it really lies.
                    if (!files.insert({where.st_dev, where.st_ino}).second)
                        continue;
                    const QStringList really = real.split(u'/');
                    if (really.size() >= 4 && record::MonthFolderNumber(really[really.size() - 2])
                        && basic::CalendarYear(really[really.size() - 3])) {
                        listed.station = really[really.size() - 4];
                        listed.record = record::RecordName(really.last());
                        listed.name.record = listed.record;
                    }
                    month.records.append(std::move(listed));
                }
            }
        }
    }
    // An empty or wrongly named folder is no month without records.
    if (month.records.isEmpty())
        notWhole(month, place.label + QStringLiteral(" holds no record laid out as station/year/MMM/record.GRF"));
    if (months.size() > 1) {
        QStringList names(months.begin(), months.end());
        month.usageError = QStringLiteral("%1 holds records of more than one month (%2): name one as %1/YYYY/MM")
                               .arg(place.label, names.join(QStringLiteral(", ")));
    }
    return month;
}

} // namespace

std::optional<MonthPlace> NameMonth(const QString &argument)
{
    if (QFileInfo(argument).isDir())
        return MonthPlace{argument, 0, 0, argument};
    // The month the stations are in, whatever the zone of this machine: a
    // scheduler's command line needs no shell to name it.
    if (argument == u"current") {
        const QDate today = record::StationTime(desktop::Now()).date();
        return MonthPlace{{}, today.year(), today.month(), today.toString(QStringLiteral("yyyy/MM"))};
    }
    const qsizetype monthAt = argument.lastIndexOf(u'/');
    const qsizetype yearAt = monthAt > 0 ? argument.lastIndexOf(u'/', monthAt - 1) : -1;
    const QString year = argument.mid(yearAt + 1, monthAt - yearAt - 1);
    const int month = basic::MonthNumber(QStringView(argument).mid(monthAt + 1));
    if (monthAt < 0 || !basic::CalendarYear(year) || !month)
        return std::nullopt;
    const QString folder = yearAt < 0 ? QString() : argument.left(yearAt);
    if (yearAt >= 0 && !QFileInfo(folder).isDir())
        return std::nullopt;
    return MonthPlace{folder, year.toInt(), month, argument};
}

ListedRecord NameListedPath(const QString &path, const MonthPlace &place)
{
    const QStringList f = path.split(u'/');
    ListedRecord listed{f[0], path, {}, {}};
    if (f.size() != 4)
        listed.error = QStringLiteral("not a record path: station/year/MMM/record.GRF is four names, not %1")
                           .arg(f.size());
    else if (std::any_of(f.begin(), f.end(), folderStep))
        listed.error = QStringLiteral("not a record path: an empty name or a folder step");
    else if (!basic::CalendarYear(f[1]))
        listed.error = QStringLiteral("not a record path: \"%1\" is no year").arg(f[1]);
    else if (!record::MonthFolderNumber(f[2]))
        listed.error = QStringLiteral("not a record path: \"%1\" is no month folder").arg(f[2]);
    else if (!record::IsRecordFileName(f[3]))
        listed.error = QStringLiteral("not a record path: \"%1\" is no .GRF file").arg(f[3]);
    else if ((place.year && f[1].toInt() != place.year) || (place.month && record::MonthFolderNumber(f[2]) != place.month))
        listed.error = QStringLiteral("a record of %1/%2, not of the month asked for").arg(f[1], f[2].left(2));
    if (!listed.error.isEmpty())
        return listed;
    const int month = record::MonthFolderNumber(f[2]);
    listed.record = record::RecordName(f[3]);
    listed.name = RecordName{{}, {f[0], f[1], record::MonthDigits(month), listed.record}, listed.record, month};
    return listed;
}

MonthRecords ListMonth(const MonthPlace &place, int jobs, Deadline until)
{
    return place.folder.isEmpty() ? listServer(place, jobs, until) : listFolder(place);
}

} // namespace cli
