#pragma once
// File names made from the server's data: they must stay one name inside
// the folder they are meant for.

#include <QString>

namespace basic {

// True when the text can be used as it is: one name, not a folder step, no
// character a file name cannot hold, no device name.
bool SafeFileName(const QString &name);

// The text made safe as a piece of a file or folder name: separators,
// characters a name cannot hold and trailing dots and blanks become "_", and
// an empty piece or a device name gets a "_" in front.
QString FileNamePiece(const QString &piece);

} // namespace basic
