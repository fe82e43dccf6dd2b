#pragma once
// The server's texts are Windows-1252.

#include <QByteArrayView>
#include <QString>

namespace basic {

QString decodeWindows1252(QByteArrayView bytes);

} // namespace basic
