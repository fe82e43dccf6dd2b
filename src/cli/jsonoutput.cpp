/*
 * Turns a JSON object into indented text fit for standard output, and rounds figures to two
 * decimals.
 */
#include "jsonoutput.h"

#include <QJsonDocument>
#include <cmath>

namespace cli {

QByteArray JsonForTerminal(const QJsonObject &root)
{
    const QByteArray document = QJsonDocument(root).toJson(QJsonDocument::Indented);
    QByteArray escaped;
    escaped.reserve(document.size());
    for (qsizetype i = 0; i < document.size(); ++i) {
        const auto byte = uchar(document[i]);
        const auto next = i + 1 < document.size() ? uchar(document[i + 1]) : 0;
        if (byte == 0x7F) {
            escaped += "\\u007f";
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            escaped += QByteArray("\\u00") + QByteArray::number(next, 16);
            ++i;
        } else {
            escaped += char(byte);
        }
    }
    return escaped;
}

double RoundedCents(double value)
{
    // For example 3.14159 becomes 314.159, rounds to 314 and gives 3.14.
    return std::round(value * 100.0) / 100.0;
}

} // namespace cli
