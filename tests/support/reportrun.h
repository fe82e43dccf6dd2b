/*
 * Runs the report command in process, with in-memory buffers for standard output and error, so a
 * test reads its status, raw output bytes and error text, and splits a CSV output into rows of
 * fields.
 */
#pragma once
// zok-report run in process, with its output and reasons kept, and its CSV
// read back by the rules of RFC 4180.

#include "cli/reportcommand.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct Result {
    int status = -1;
    QByteArray out;
    QString err;
};

inline Result run(const QStringList &arguments)
{
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Result r;
    // The program name is put in front, as the first argument of a command line.
    r.status = cli::RunReport(QStringList{QStringLiteral("zok-report")} + arguments, QString(), out, err);
    r.out = out.data();
    r.err = QString::fromUtf8(err.data());
    return r;
}

// RFC 4180 fields of a whole file; rows end in CRLF.
inline std::vector<QStringList> parseCsv(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Only a CRLF outside quotes ends a row, so text after the last CRLF is not returned; inside
    // quotes a doubled quote gives one, e.g. a,"b""c" then CRLF gives the row {a, b"c}.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

