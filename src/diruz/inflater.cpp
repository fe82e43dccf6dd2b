/*
 * Decodes a compressed stream piece by piece. The zlib state sits in Stream, behind a pointer. The
 * constructor opens the stream, and feed pushes each input through in 64 KiB chunks. The first
 * failure is kept in m_failure, and after that every later feed returns false. m_ended is set once
 * the stream's own end has been read.
 */
#include "inflater.h"

#include <zlib.h>

namespace diruz {

struct Inflater::Stream {
    z_stream z{};
    bool open = false;
};

Inflater::Inflater() : m_stream(std::make_unique<Stream>())
{
    // 32 more than the window's bits: a gzip or a zlib header, whichever comes.
    m_stream->open = inflateInit2(&m_stream->z, 15 + 32) == Z_OK;
    // A failed init is recorded, so the first non-empty feed call fails with this reason.
    if (!m_stream->open)
        m_failure = QStringLiteral("the compressed reply cannot be decoded here");
}

Inflater::~Inflater()
{
    if (m_stream->open)
        inflateEnd(&m_stream->z);
}

bool Inflater::feed(const QByteArray &input, QByteArray &out, qint64 limit)
{
    if (!m_failure.isEmpty())
        return false;
    // Empty input is accepted, even after the end.
    if (input.isEmpty())
        return true;
    if (m_ended) {
        m_failure = QStringLiteral("the compressed reply goes on after its end");
        return false;
    }
    z_stream &z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    z.avail_in = uInt(input.size());
    char chunk[64 * 1024];
    while (z.avail_in > 0 && !m_ended) {
        z.next_out = reinterpret_cast<Bytef *>(chunk);
        z.avail_out = sizeof chunk;
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            m_failure = QStringLiteral("the compressed reply is broken");
            return false;
        }
        const qint64 made = qint64(sizeof chunk - z.avail_out);
        // The limit is checked before the append, so out never grows past it. For example, a 64
        // KiB chunk onto 32 MiB minus 1 KiB, with a 32 MiB limit, fails and reports "32 MiB".
        if (out.size() + made > limit) {
            m_failure = QStringLiteral("the compressed reply expands beyond %1 MiB").arg(limit / (1024 * 1024));
            return false;
        }
        out.append(chunk, made);
        m_ended = result == Z_STREAM_END;
        // Z_BUF_ERROR with no output means inflate made no progress; the break stops the loop from
        // spinning on it.
        if (result == Z_BUF_ERROR && made == 0)
            break;
    }
    // Input left over once the end has been read means bytes trail the stream.
    if (m_ended && z.avail_in > 0) {
        m_failure = QStringLiteral("the compressed reply goes on after its end");
        return false;
    }
    return true;
}

} // namespace diruz
