#include "sampletime.h"

#include <QTimeZone>

namespace record {

QDateTime StationTime(const QDateTime &instant)
{
    // Without a tz database, Italian winter time is the nearer guess.
    static const QTimeZone zone = [] {
        const QTimeZone named(StationZoneName);
        return named.isValid() ? named : QTimeZone(3600);
    }();
    const QDateTime there = instant.toTimeZone(zone);
    return QDateTime(there.date(), there.time(), Qt::UTC);
}

QString StationTimeText(const QDateTime &wallClock)
{
    return wallClock.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace record
