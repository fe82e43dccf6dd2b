#include "envelope.h"

#include "basic/vbtext.h"
#include "shell/messagebox.h"

#include <exception>

namespace diruz {

namespace {
const QString StartMarker = QStringLiteral("<!->>>>");
const QString Opener = QStringLiteral("<!-");
const QString Closer = QStringLiteral("->");

// Records from position `from` on; a record left open at the end is dropped.
void scanRecords(const QString &text, qsizetype from, QStringList &records)
{
    for (;;) {
        const qsizetype open = text.indexOf(Opener, from);
        if (open < 0)
            return;
        const qsizetype start = open + Opener.size();
        const qsizetype close = text.indexOf(Closer, start);
        if (close < 0)
            return;
        records << text.mid(start, close - start);
        from = close + Closer.size();
    }
}

void warnOutdatedVersion(shell::StatusLog &log)
{
    shell::MsgBox(QStringLiteral("        La versione di questo programma non è aggiornata      ") + u'\r'
                      + QStringLiteral("        Potrebbero verificarsi degli errori nella rappresentazione dei dati      ")
                      + u'\r'
                      + QStringLiteral("        Si richiede di aggiornare questo programma all'ultima versione disponibile      "),
                  shell::MsgIcon::Information);
    log.AddItem(QStringLiteral("La versione di questo programma non è aggiornata. Si richiede aggiornamento"));
}
} // namespace

bool UnwrapRecords(const QString &text, QStringList &records)
{
    const qsizetype marker = text.indexOf(StartMarker);
    if (marker < 0)
        return false;
    scanRecords(text, marker + StartMarker.size(), records);
    return true;
}

int16_t ParseStationList(const QString &text, basic::SortedList &List1, shell::StatusLog &log)
{
    QStringList records;
    if (!UnwrapRecords(text, records))
        return 0;
    log.AddItem(QStringLiteral("Lunghezza dei dati correttamente ricevuti  : ") + basic::Str(double(text.size())));
    for (qsizetype r = 0; r < records.size(); ++r) {
        if (r == 0) {
            if (basic::Left(records[0], 4) != ProgramVersion)
                warnOutdatedVersion(log);
        } else {
            List1.AddItem(records[r]);
        }
    }
    return -1;
}

int16_t ParseImageList(const QString &text, QStringList &List2, shell::StatusLog &log)
{
    try {
        log.AddItem(QStringLiteral("Lunghezza dei dati IMG correttamente ricevuti : ") + basic::Str(double(text.size())));
        QStringList records;
        UnwrapRecords(text, records);
        List2 << records;
        return -1;
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace diruz
