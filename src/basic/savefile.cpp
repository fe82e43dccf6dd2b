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
        const bool done = device.open(QIODevice::WriteOnly) && write(device);
        if (!done && error)
            *error = device.errorString();
        return done;
    }
    QSaveFile file(path);
    const bool done = file.open(QIODevice::WriteOnly) && write(file) && file.commit();
    if (!done && error)
        *error = file.errorString();
    return done;
}

} // namespace basic
