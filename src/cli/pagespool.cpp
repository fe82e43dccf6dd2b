/*
 * Pages are appended to one temporary file under a mutex, and each index remembers the page's
 * offset and size so that take can read it back in any order. open must come first, because it
 * makes the file and sizes the table that put and take index.
 */
#include "pagespool.h"

#include <QDir>
#include <QMutexLocker>

namespace cli {

bool PageSpool::open(qsizetype count)
{
    m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/zok-report-pages-XXXXXX"));
    if (!m_file.open()) {
        m_error = QStringLiteral("no temporary file for the pages in %1 (%2)").arg(QDir::tempPath(), m_file.errorString());
        return false;
    }
    m_places.assign(size_t(count), Place{});
    return true;
}

bool PageSpool::put(qsizetype index, const QByteArray &page)
{
    const QMutexLocker locker(&m_lock);
    const qint64 end = m_end;
    // put seeks to the end every time, because take moves the file's position.
    if (!m_file.seek(end) || m_file.write(page) != page.size()) {
        // Only the first failure is kept as the reason.
        if (m_error.isEmpty())
            m_error = QStringLiteral("the pages cannot be kept in %1 (%2)").arg(QDir::tempPath(), qt_error_string());
        return false;
    }
    // A page put again is appended anew; its earlier bytes stay in the file but can no longer be
    // reached.
    m_places[size_t(index)] = {end, page.size()};
    m_end += page.size();
    return true;
}

QByteArray PageSpool::take(qsizetype index)
{
    const QMutexLocker locker(&m_lock);
    const Place place = m_places[size_t(index)];
    // A size of -1 marks a page never put.
    if (place.size < 0 || !m_file.seek(place.offset))
        return {};
    return m_file.read(place.size);
}

QString PageSpool::error() const
{
    const QMutexLocker locker(&m_lock);
    return m_error;
}

} // namespace cli
