#pragma once
// The temporary record file: the reply saved in the rich-text layout, one
// text line per file line, and read back line by line.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace catalogue {

// The file content of the reply's lines (basic::SplitLines): the document
// header, the paragraph codes with the first line, "\par " and each further
// line, and "\par }". Backslashes, braces and characters beyond printable
// ASCII are escaped, so the file is plain ASCII.
QByteArray RichTextDocument(const QStringList &lines);

// Writes the document; a failure is a file error.
void SaveRichText(const QString &path, const QStringList &lines);

// Every file line from the third on, without its first five characters and
// with the escapes decoded: the reply's lines from the second on, whole, then
// "}". A file of fewer than five lines is an input-past-end error; one that
// cannot be read is a file error.
QStringList ReadRecordItems(const QString &path);

} // namespace catalogue
