#pragma once
// A server that answers every client with fixed bytes and then closes the
// connection, or resets it: a reply cut short as a network drops it, which
// no HTTP server library will send.

#include <QByteArray>
#include <QString>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A listening socket on an ephemeral loopback port, for servers that write
// the bytes themselves.
inline int LoopbackListener(int &port, int backlog)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr *>(&address), size);
    ::listen(listener, backlog);
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size);
    port = ntohs(address.sin_port);
    return listener;
}

class CuttingServer {
public:
    CuttingServer(QByteArray reply, bool reset)
        : m_reply(std::move(reply)), m_reset(reset), m_listener(LoopbackListener(m_port, 8))
    {
        m_thread = std::thread([this] { serve(); });
    }

    ~CuttingServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }

    QString url(const char *path = "/record") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path));
    }

private:
    void serve()
    {
        for (;;) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            char request[4096];
            ::recv(client, request, sizeof request, 0);
            ::send(client, m_reply.constData(), size_t(m_reply.size()), MSG_NOSIGNAL);
            if (m_reset) {
                const linger abrupt{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
            }
            ::close(client);
        }
    }

    QByteArray m_reply;
    bool m_reset;
    int m_port = 0; // before the listener, which sets it
    int m_listener = -1;
    std::thread m_thread;
};

