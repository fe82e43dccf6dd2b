#pragma once
// The status log: one appended line per event, never cleared.

#include <QString>

namespace desktop {

class StatusLog {
public:
    virtual ~StatusLog() = default;
    virtual void AddItem(const QString &line) = 0;
};

} // namespace desktop
