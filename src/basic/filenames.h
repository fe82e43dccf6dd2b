#pragma once
// File names made from the server's data: they must stay one name inside
// the folder they are meant for.

#include <QString>

namespace basic {

// The longest file name the usual file systems hold, in bytes of UTF-8.
inline constexpr qsizetype MaxFileNameBytes = 255;

// True when the text can be used as it is: one name, not a folder step, no
// character a file name cannot hold, no device name.
bool SafeFileName(const QString &name);

// The text made safe as a piece inside a file name: separators, control
// characters (C0, DEL, C1) and the characters no name may hold become "_";
// everything else stays, so names keep the form users and scripts know.
QString FileNamePiece(const QString &piece);

// The text made safe as a whole folder name: as a piece, and besides that
// trailing dots and blanks become "_" ("." and ".." are folder steps, and some
// systems drop them from a name), and an empty name or a device name gets a
// "_" in front.
QString FolderName(const QString &name);

// The longest start of the text that takes at most `bytes` bytes in UTF-8,
// never cutting a character in two.
QString Utf8Prefix(const QString &text, qsizetype bytes);

} // namespace basic
