#pragma once
// The transfer control: one blocking HTTP GET at a time per call, reporting
// the numbered connection states while it waits. The window stays live.

#include "record/savedrecord.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace diruz {

class Transfer : public QObject {
    Q_OBJECT
public:
    // A reply above this size is a failed transfer; nothing beyond it is kept.
    static constexpr qint64 MaxReplyBytes = record::MaxRecordBytes;
    static constexpr std::chrono::milliseconds DefaultTimeout{60000};

    explicit Transfer(QObject *parent = nullptr);

    // The reply body decoded as Windows-1252, empty on failure. An HTTP error
    // status is not a failure: the server's answer is returned as it is, and
    // the status goes to `status` when given (0 after a failure).
    QString OpenURL(const QString &url, int *status = nullptr);

    // The reply bytes, without state events; nothing on failure.
    std::optional<QByteArray> Fetch(const QString &url);

    // Time allowed for a whole request, from lookup to the last byte.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // A time no request may outlast, whatever its own time allowed: a
    // request after it fails at once.
    void setDeadline(std::optional<std::chrono::steady_clock::time_point> until) { m_until = until; }

    // A host lookup was given up while the system's resolver still waits:
    // its thread holds up a normal exit until the resolver's own time-out.
    static bool LookupsLeftBehind();

    // Why the last request failed, in a few words; empty after a success.
    const QString &lastFailure() const { return m_lastFailure; }

signals:
    void StateChanged(int State);

private:
    struct Outcome {
        bool ok = false;
        int status = 0; // HTTP status
        QByteArray body;
    };
    // One request and its reply, without following a redirect.
    struct Reception {
        QByteArray body;
        int status = 0;
        QUrl location;  // where a redirect points, as the server wrote it
        QString failure; // why the reply is not taken
        bool lost = false;     // the failure is a lost link
        bool timedOut = false; // the deadline came first
    };
    static constexpr int MaxRedirects = 10;

    Outcome get(const QString &url, bool reportStates);
    Outcome exchange(const QString &url, bool reportStates);
    Reception receive(const QUrl &url, std::chrono::steady_clock::time_point deadline,
                      const std::function<void()> &answering);
    bool lookUpHost(const QString &host, std::chrono::steady_clock::time_point deadline);
    void keepOneConnection(const QUrl &target);
    QNetworkAccessManager &manager();
    void setManagerAside();

    std::unique_ptr<QNetworkAccessManager> m_nam; // made on first use
    // Managers whose network thread a server may hold (see setManagerAside),
    // shut down once no transfer of theirs is waiting.
    std::vector<std::unique_ptr<QNetworkAccessManager>> m_aside;
    std::chrono::milliseconds m_timeout = DefaultTimeout;
    std::optional<std::chrono::steady_clock::time_point> m_until;
    QUrl m_origin; // the server the kept connection goes to
    QList<QPointer<QNetworkReply>> m_running; // transfers waiting, the innermost last
    QString m_lastFailure;
};

} // namespace diruz
