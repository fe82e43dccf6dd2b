#pragma once
// The temporary record file: the reply saved in the rich-text layout, one
// text line per file line, and read back line by line.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace catalogue {

// The reply's lines, split at CRLF, LF or CR alike; a final line break ends
// the last line rather than starting an empty one. At most `limit` lines.
QStringList ReplyLines(const QString &text, qsizetype limit = -1);

// The file content: the document header, the paragraph codes with the first
// line, "\par " and each further line, and "\par }". Backslashes, braces and
// characters beyond printable ASCII are escaped, so the file is plain ASCII.
QByteArray RichTextDocument(const QString &text);

// A record saved as a file, as the server sends it, decoded as a reply is.
// `error` says why it cannot be read, after the path: "not found", "not a
// record (not a file)", "cannot be read (...)", "not a record (larger than
// 32 MiB)".
struct SavedRecordText {
    QString text;
    QString error;
};
SavedRecordText ReadSavedRecordText(const QString &path);

// The month a saved record's folder names when it lies in the server's
// layout (.../11M/record.GRF), else 0.
int FolderMonth(const QString &path);

// Writes the document; a failure is a file error.
void SaveRichText(const QString &path, const QString &text);

// Every file line from the third on, without its first five characters and
// with the escapes decoded: the reply's lines from the second on, whole, then
// "}". A file of fewer than five lines is an input-past-end error; one that
// cannot be read is a file error.
QStringList ReadRecordItems(const QString &path);

} // namespace catalogue
