// A record reply through the temporary file back to the record buffer: every
// reply line from the second on comes back unchanged, then "}"; a reply of
// fewer than three lines is an input-past-end error. And the record read in
// one pass says what its lines read one by one say.

#include "basic/lines.h"
#include "basic/runtimeerror.h"
#include "basic/windows1252.h"
#include "catalogue/recordfile.h"
#include "record/check.h"
#include "record/header.h"
#include "record/savedrecord.h"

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
    const QStringList lines = basic::SplitLines(reply);
    catalogue::SaveRichText(path, lines);
    try {
        const QStringList items = catalogue::ReadRecordItems(path);
        if (lines.size() < 3 || items != lines.mid(1) + QStringList{QStringLiteral("}")})
            std::abort();
    } catch (const basic::RuntimeError &e) {
        if (lines.size() >= 3 || e.code() != basic::RuntimeError::InputPastEnd)
            std::abort();
    }

    const record::ScannedRecord scan = record::ScanRecord(reply, 0, record::DataLines::AlsoInFileOrder);
    if (!scan.error.isEmpty())
        return 0;
    const record::RecordLines whole = record::RecordFromText(reply);
    if (scan.header != whole.List3.mid(0, 3) || scan.month != record::HeaderMonth(whole.List3))
        std::abort();
    // Line by line: the month's data lines in file order, every other line
    // not blank a bad line.
    const QDate first(record::ReadRecordHeader(whole.List3).Anno.toInt(), scan.month ? scan.month : 1, 1);
    const int last = (scan.month ? first.daysInMonth() : 31) * record::SamplesPerDay + 1;
    std::vector<record::Sample> inOrder;
    int bad = 0;
    for (qsizetype i = 3; i < whole.List3.size(); ++i) {
        if (const std::optional<record::Sample> s = record::ReadDataLine(whole.List3[i], last))
            inOrder.push_back(*s);
        else
            bad += !whole.List3[i].trimmed().isEmpty();
    }
    if (scan.badLines != bad || scan.inFileOrder != inOrder)
        std::abort();
    for (const record::Sample &s : inOrder)
        if (!scan.samples.find(s.n.value()))
            std::abort();
    return 0;
}
