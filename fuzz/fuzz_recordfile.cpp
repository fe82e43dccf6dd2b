// A record reply through the temporary file back to the record buffer: every
// reply line from the second on comes back unchanged, then "}"; a reply of
// fewer than three lines is an input-past-end error.

#include "basic/runtimeerror.h"
#include "basic/windows1252.h"
#include "catalogue/recordfile.h"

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
    return 0;
}
