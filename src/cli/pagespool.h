#pragma once
// The pages of a month's report, made on the reading threads as each record
// arrives and kept on disk until the document is put together in its order:
// memory holds only the pages being made.

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QTemporaryFile>
#include <vector>

namespace cli {

class PageSpool {
public:
    // Room for `count` pages, numbered from 0; false when no temporary file
    // can be made, the reason in error().
    bool open(qsizetype count);
    // Any thread; a page put twice keeps the second. False when it cannot be
    // written (the disk is full): the document cannot be made whole.
    bool put(qsizetype index, const QByteArray &page);
    // Empty for a page never put.
    QByteArray take(qsizetype index);
    QString error() const;

private:
    struct Place {
        qint64 offset = 0;
        qint64 size = -1;
    };
    mutable QMutex m_lock;
    QTemporaryFile m_file;
    std::vector<Place> m_places;
    qint64 m_end = 0;
    QString m_error;
};

} // namespace cli
