/*
 * Unwraps the server's replies. forEachRecord finds the start marker and hands each "<!-...->"
 * record after it to a callback. ReadStationReply sorts those records into a version check and a
 * bounded path list, and touches nothing else. ParseStationList then logs the length, warns on an
 * old version and fills List1 within the cap. ParseImageList appends every record to List2.
 */
#include "envelope.h"

#include "basic/vbtext.h"
#include "desktop/messagebox.h"

namespace diruz {

namespace {
const QString StartMarker = QStringLiteral("<!->>>>");
const QString Opener = QStringLiteral("<!-");
const QString Closer = QStringLiteral("->");

// Calls `take` with each record after the start marker, in order; a record
// left open at the end is dropped. False when there is no start marker.
template <typename Take>
bool forEachRecord(const QString &text, Take take)
{
    const qsizetype marker = text.indexOf(StartMarker);
    if (marker < 0)
        return false;
    // The search starts after the marker, because the marker itself begins with the opener. For
    // example, in "<!->>>><!-2.34-><!-a/b->" the records are "2.34" (characters 10 to 13) and then
    // "a/b".
    qsizetype from = marker + StartMarker.size();
    for (;;) {
        const qsizetype open = text.indexOf(Opener, from);
        if (open < 0)
            return true;
        const qsizetype start = open + Opener.size();
        // The closer is searched for from the record's start, so "<!-->" yields an empty record.
        const qsizetype close = text.indexOf(Closer, start);
        if (close < 0)
            return true;
        take(QStringView(text).mid(start, close - start));
        from = close + Closer.size();
    }
}

void warnOutdatedVersion(desktop::StatusLog &log)
{
    desktop::MsgBox(QStringLiteral("        La versione di questo programma non è aggiornata      ") + u'\r'
                        + QStringLiteral("        Potrebbero verificarsi degli errori nella rappresentazione dei dati      ")
                        + u'\r'
                        + QStringLiteral("        Si richiede di aggiornare questo programma all'ultima versione disponibile      "),
                    desktop::MsgIcon::Information);
    log.AddItem(QStringLiteral("La versione di questo programma non è aggiornata. Si richiede aggiornamento"));
}
} // namespace

StationReply ReadStationReply(const QString &text)
{
    StationReply reply;
    bool versionRecord = true;
    reply.marked = forEachRecord(text, [&](QStringView record) {
        if (versionRecord) {
            versionRecord = false;
            // Only the first record after the marker is taken as the version, and only its first
            // four characters are compared, so "2.34x" counts as current.
            reply.currentVersion = record.left(4) == ProgramVersion;
        } else if (reply.paths.size() < MaxListRecords && record.size() <= MaxPathLength) {
            reply.paths.append(record.toString());
        } else {
            ++reply.dropped;
        }
    });
    return reply;
}

int16_t ParseStationList(QString text, basic::SortedList &List1, desktop::StatusLog &log, qsizetype &dropped)
{
    const StationReply reply = ReadStationReply(text);
    // Without a marker nothing is logged and List1 is left untouched.
    if (!reply.marked)
        return 0;
    log.AddItem(QStringLiteral("Lunghezza dei dati correttamente ricevuti  : ") + basic::Str(double(text.size())));
    if (!reply.currentVersion)
        warnOutdatedVersion(log);
    // dropped is added to and never reset, so it counts across calls.
    dropped += reply.dropped;
    for (const QString &path : reply.paths) {
        // List1 may already hold entries, so the cap is checked again against its count and not
        // only against the reply's paths.
        if (List1.ListCount() < MaxListRecords)
            List1.AddItem(path);
        else
            ++dropped;
    }
    return -1;
}

int16_t ParseImageList(const QString &text, QStringList &List2, desktop::StatusLog &log)
{
    log.AddItem(QStringLiteral("Lunghezza dei dati IMG correttamente ricevuti : ") + basic::Str(double(text.size())));
    // The result is -1 even when the marker is missing; List2 is then left unchanged.
    forEachRecord(text, [&](QStringView record) { List2.append(record.toString()); });
    return -1;
}

} // namespace diruz
