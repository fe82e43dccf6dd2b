#pragma once
// A real HTTP server on an ephemeral loopback port, with handlers set by the test.

#include <httplib.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

// Open connections from clients on this machine to a loopback port, as the
// system lists them.
inline int connectionsToPort(int port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray remote = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    int count = 0;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Fields: number, local address:port, remote address:port, state (01 = established).
        if (fields.size() > 3 && fields[2].endsWith(":" + remote) && fields[3] == "01")
            ++count;
    }
    return count;
}

class LoopbackServer {
public:
    LoopbackServer() { server.set_tcp_nodelay(true); }
    ~LoopbackServer() { stop(); }

    // Call after the handlers are set.
    void start()
    {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void stop()
    {
        stopping = true;
        if (thread.joinable()) {
            server.stop();
            thread.join();
        }
    }

    QString url(const char *path = "") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QString::fromUtf8(path));
    }

    // Sleeps in slices so that stop() is never held up for long.
    void sleepUnlessStopping(std::chrono::milliseconds total) const
    {
        const auto end = std::chrono::steady_clock::now() + total;
        while (!stopping && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Open connections from clients to this server.
    int connectionsFromClients() const { return connectionsToPort(port); }

    httplib::Server server;
    int port = 0;
    std::atomic<bool> stopping{false};

private:
    std::thread thread;
};
