#pragma once
// A gzip or zlib stream decoded as it arrives, with a bound on what it may
// expand to, and told apart from one that ends before its end.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace diruz {

class Inflater {
public:
    Inflater();
    ~Inflater();
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // Appends what `input` decodes to onto `out`; false, with the reason in
    // failure(), when the stream is broken, goes on past its end, or `out`
    // would grow beyond `limit` bytes.
    bool feed(const QByteArray &input, QByteArray &out, qint64 limit);

    // The stream's own end was read: nothing is missing.
    bool ended() const { return m_ended; }
    const QString &failure() const { return m_failure; }

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    bool m_ended = false;
    QString m_failure;
};

} // namespace diruz
