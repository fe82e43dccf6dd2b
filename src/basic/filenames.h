#pragma once
// File names made from the server's data: they must stay one name inside
// the folder they are meant for.

#include <QString>

namespace basic {

// True when the text can be used as it is: one name, not a folder step, no
// character a file name cannot hold, no device name.
bool SafeFileName(const QString &name);

// The text made safe as a piece of a file or folder name: separators and
// characters a name cannot hold become "_", and an empty piece, "." or ".."
// or a device name become one that is none of these.
QString FileNamePiece(const QString &piece);

} // namespace basic
