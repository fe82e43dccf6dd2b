// The two envelope parsers on any reply: no crash, no sanitizer report, no
// exception, and the month list within its bound.

#include "basic/sortedlist.h"
#include "basic/windows1252.h"
#include "diruz/envelope.h"

#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {
struct NullLog : desktop::StatusLog {
    void AddItem(const QString &) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString reply = basic::decodeWindows1252(QByteArrayView(data, qsizetype(size)));
    NullLog log;
    basic::SortedList List1;
    qsizetype dropped = 0;
    diruz::ParseStationList(reply, List1, log, dropped);
    if (List1.ListCount() > diruz::MaxListRecords)
        std::abort();
    for (qsizetype i = 0; i < List1.ListCount(); ++i)
        if (List1.List(i).size() > diruz::MaxPathLength)
            std::abort();
    QStringList List2;
    diruz::ParseImageList(reply, List2, log);
    return 0;
}
