// A record reply through the temporary file back to the record buffer: every
// reply line from the second on comes back unchanged, then "}"; a reply of
// fewer than three lines is an input-past-end error. And the record read in
// one pass says what its lines read whole and checked say.

#include "basic/runtimeerror.h"
#include "basic/windows1252.h"
#include "catalogue/recordfile.h"
#include "catalogue/recordtext.h"
#include "record/check.h"
#include "record/header.h"
#include "report/monthstats.h"

#include <QDate>

#include <QDir>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QDir::tempPath() + QStringLiteral("/zok-fuzz-%1.txt").arg(getpid());
    const QString reply = basic::decodeWindows1252(QByteArrayView(data, qsizetype(size)));
    const QStringList lines = catalogue::ReplyLines(reply);
    catalogue::SaveRichText(path, reply);
    try {
        const QStringList items = catalogue::ReadRecordItems(path);
        if (lines.size() < 3 || items != lines.mid(1) + QStringList{QStringLiteral("}")})
            std::abort();
    } catch (const basic::RuntimeError &e) {
        if (lines.size() >= 3 || e.code() != basic::RuntimeError::InputPastEnd)
            std::abort();
    }

    const catalogue::RecordLines whole = catalogue::RecordFromText(reply);
    const record::ScannedRecord scan = record::ScanRecord(reply);
    if (scan.error != whole.error)
        std::abort();
    if (!whole.error.isEmpty())
        return 0;
    if (scan.header != whole.List3.mid(0, 3) || scan.month != record::HeaderMonth(whole.List3))
        std::abort();
    const QDate first(record::ReadRecordHeader(whole.List3).Anno.toInt(), scan.month ? scan.month : 1, 1);
    const int days = scan.month ? first.daysInMonth() : 31;
    const record::CheckedRecord checked = record::CheckRecord(whole.List3, days * 144 + 1);
    if (checked.badLines != scan.badLines)
        std::abort();
    const report::MonthStats a = report::MonthStatistics(checked.List3, days, 62);
    const report::MonthStats b = report::MonthStatistics(scan.samples, days, 62);
    if (a.repeated != b.repeated || a.month.present != b.month.present || a.month.campoSum != b.month.campoSum
        || a.month.overLimit != b.month.overLimit || a.month.belowLevel != b.month.belowLevel
        || a.month.deviationMax != b.month.deviationMax || a.month.stereo != b.month.stereo
        || a.month.rds != b.month.rds || a.month.fieldOk != b.month.fieldOk
        || a.month.variationSum != b.month.variationSum || a.month.overmodSum != b.month.overmodSum)
        std::abort();
    return 0;
}
