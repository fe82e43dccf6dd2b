#include "savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace basic {

bool SaveWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile device(path);
        // A full device may refuse only what is written out of the buffer.
        const bool done = device.open(QIODevice::WriteOnly) && write(device) && device.flush();
        if (!done && error)
            *error = device.errorString();
        return done;
    }
    QSaveFile file(path);
    // The same goes for a full disk or a file-size limit, and commit() does
    // not check that writing out.
    const bool done = file.open(QIODevice::WriteOnly) && write(file) && file.flush() && file.commit();
    if (!done && error)
        *error = file.errorString();
    return done;
}

} // namespace basic
