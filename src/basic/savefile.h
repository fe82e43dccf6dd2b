#pragma once
// Writing a whole file so that nothing is lost on the way.

#include <QIODevice>
#include <QString>
#include <functional>

namespace basic {

// Writes through a temporary file renamed over the old one, so an earlier
// file stays whole until the new one is complete. A device or a pipe of that
// name is written as it is, never replaced by a file. False on failure, the
// reason in `error` when given.
bool SaveWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error = nullptr);

} // namespace basic
