#pragma once
// JSON for standard output: indented, and safe to print on a terminal.

#include <QByteArray>
#include <QJsonObject>

namespace cli {

// QJsonDocument escapes the characters below a blank only; DEL and the C1
// controls are escaped too, so that nothing in a text acts on a terminal.
QByteArray JsonForTerminal(const QJsonObject &root);

// To two decimals, as every percentage and mean is given.
double RoundedCents(double value);

} // namespace cli
