#include "transfer.h"

#include "basic/windows1252.h"
#include "connectionstate.h"
#include "desktop/environment.h"
#include "inflater.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <memory>
#include <optional>

namespace diruz {

namespace {
using Clock = std::chrono::steady_clock;

std::atomic<bool> g_lookupsLeftBehind{false};

// Rounded up, so that a wait of this long never ends before the deadline.
std::chrono::milliseconds remaining(Clock::time_point deadline)
{
    return std::max(std::chrono::milliseconds(0), std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
}

// An HTTP error status still carries the server's answer.
bool isHttpStatusError(QNetworkReply::NetworkError error, const QNetworkReply &reply)
{
    const bool content = error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError;
    const bool server = error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError;
    return (content || server) && reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400;
}

// Where a server may send the program on: its own host, on the same scheme
// and port, or from http up to https. Anywhere else a data server could make
// the program fetch from any address this machine reaches.
bool sameServer(const QUrl &from, const QUrl &to)
{
    if (to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return false;
    const bool upgrade = from.scheme() == u"http" && to.scheme() == u"https";
    const auto port = [](const QUrl &url) { return url.port(url.scheme() == u"https" ? 443 : 80); };
    return upgrade || (to.scheme() == from.scheme() && port(to) == port(from));
}

// The length the server announced, when it announced one; `why` says what
// is wrong when it announced several, or none that is a length, or a length
// beside chunks (which would make it meaningless).
std::optional<qint64> announcedLength(const QNetworkReply &reply, QString &why)
{
    const QByteArray raw = reply.rawHeader("Content-Length");
    if (raw.isEmpty())
        return std::nullopt;
    if (!reply.rawHeader("Transfer-Encoding").isEmpty()) {
        why = QStringLiteral("the reply announces a length and chunks both");
        return std::nullopt;
    }
    std::optional<qint64> length;
    // Repeated headers come joined by commas.
    for (const QByteArray &part : raw.split(',')) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        if (!ok || n < 0 || (length && *length != n)) {
            why = QStringLiteral("the reply announces no single length");
            return std::nullopt;
        }
        length = n;
    }
    return length;
}

// The status line and headers have been read.
bool answered(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// A manager's teardown waits up to 5 s for its network thread; on a thread of
// its own, nobody waits for it. That thread lives as long as the program, which
// may end while it still waits.
void shutDownUnwaited(std::unique_ptr<QNetworkAccessManager> nam)
{
    static QThread *const shutdown = [] {
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("network shutdown"));
        thread->start();
        return thread;
    }();
    QNetworkAccessManager *const released = nam.release();
    released->moveToThread(shutdown);
    released->deleteLater();
}
} // namespace

Transfer::Transfer(QObject *parent) : QObject(parent)
{
}

bool Transfer::LookupsLeftBehind()
{
    return g_lookupsLeftBehind;
}

QString Transfer::OpenURL(const QString &url, int *status)
{
    const Outcome outcome = get(url, true);
    if (status)
        *status = outcome.ok ? outcome.status : 0;
    return outcome.ok ? basic::decodeWindows1252(outcome.body) : QString();
}

std::optional<QByteArray> Transfer::Fetch(const QString &url)
{
    Outcome outcome = get(url, false);
    if (!outcome.ok)
        return std::nullopt;
    return std::move(outcome.body);
}

bool Transfer::lookUpHost(const QString &host, Clock::time_point deadline)
{
    if (QHostAddress().setAddress(host))
        return true;
    QEventLoop loop;
    bool found = false;
    bool done = false;
    const int id = QHostInfo::lookupHost(host, &loop, [&](const QHostInfo &info) {
        found = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
        done = true;
        loop.quit();
    });
    QTimer::singleShot(remaining(deadline), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    connect(&desktop::programLife(), &desktop::ProgramLife::ending, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    if (!done) {
        QHostInfo::abortHostLookup(id);
        g_lookupsLeftBehind = true;
    }
    return found;
}

Transfer::Outcome Transfer::get(const QString &url, bool reportStates)
{
    Outcome outcome = exchange(url, reportStates);
    // The replies of the managers set aside are gone once no transfer waits.
    if (m_running.isEmpty()) {
        for (std::unique_ptr<QNetworkAccessManager> &nam : m_aside)
            shutDownUnwaited(std::move(nam));
        m_aside.clear();
    }
    return outcome;
}

Transfer::Outcome Transfer::exchange(const QString &url, bool reportStates)
{
    Outcome outcome;
    if (desktop::ProgramEnding())
        return outcome;
    auto report = [&](int state) {
        if (reportStates && !desktop::ProgramEnding())
            emit StateChanged(state);
    };
    m_lastFailure.clear();
    auto fail = [&](int state, const QString &why) {
        outcome.ok = false;
        outcome.body.clear();
        m_lastFailure = why;
        report(state);
        return outcome;
    };

    const Clock::time_point own = Clock::now() + m_timeout;
    const bool limited = m_until && *m_until < own;
    const Clock::time_point deadline = limited ? *m_until : own;
    const QString lateReason = limited ? QStringLiteral("the time limit was reached")
                                       : QStringLiteral("no whole reply within %1 s").arg(m_timeout.count() / 1000.0);
    if (remaining(deadline).count() == 0)
        return fail(Disconnected, lateReason);
    const QUrl target(url);
    keepOneConnection(target);
    report(Resolving);
    if (!target.isValid() || target.host().isEmpty() || !lookUpHost(target.host(), deadline)) {
        if (desktop::ProgramEnding())
            return outcome;
        return fail(Disconnected, remaining(deadline).count() ? QStringLiteral("host not found") : lateReason);
    }
    report(Resolved);
    report(Connecting);

    bool answering = false;
    // The server has answered: it was connected, took the request and is sending.
    const auto reportAnswering = [&] {
        if (answering)
            return;
        answering = true;
        for (int state : {Connected, Requesting, RequestSent, Receiving})
            report(state);
    };
    QUrl current = target;
    for (int hop = 0;; ++hop) {
        Reception r = receive(current, deadline, reportAnswering);
        if (desktop::ProgramEnding()) {
            outcome.body.clear();
            return outcome;
        }
        if (r.timedOut)
            return fail(Disconnected, lateReason);
        if (!r.failure.isEmpty())
            return fail(r.lost ? Disconnected : Error, r.failure);
        if (r.location.isEmpty()) {
            outcome.body = std::move(r.body);
            outcome.status = r.status;
            break;
        }
        const QUrl next = current.resolved(r.location);
        if (!sameServer(target, next))
            return fail(Error, QStringLiteral("redirected to another server: ") + next.toDisplayString());
        if (hop == MaxRedirects)
            return fail(Error, QStringLiteral("redirected more than %1 times").arg(MaxRedirects));
        current = next;
    }
    reportAnswering();
    report(ResponseCompleted);
    report(Completed);
    outcome.ok = true;
    return outcome;
}

Transfer::Reception Transfer::receive(const QUrl &url, std::chrono::steady_clock::time_point deadline,
                                      const std::function<void()> &answering)
{
    Reception r;
    QNetworkRequest request(url);
    // Redirects are followed by exchange(), to the same server only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Asked for by name, a compressed reply comes as it was sent, so that its
    // length can be checked; it is decoded here, and must end where its stream does.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    std::unique_ptr<QNetworkReply> reply(manager().get(request));
    // What the network side holds before it is read stays small, however
    // fast the server sends; the body is capped as it is read.
    reply->setReadBufferSize(1 << 20);
    m_running.append(reply.get());
    const auto stopRunning = qScopeGuard([&] { m_running.removeAll(reply.get()); });
    QEventLoop loop;
    bool broken = false;
    qint64 received = 0; // bytes as they were sent
    std::unique_ptr<Inflater> inflater;
    QString refused; // why the reply is not taken, once known
    const QString overSize = QStringLiteral("reply larger than 32 MiB");
    const auto refuse = [&](const QString &why) {
        if (refused.isEmpty())
            refused = why;
        loop.quit();
    };
    const auto take = [&](const QByteArray &bytes) {
        received += bytes.size();
        if (!refused.isEmpty())
            return;
        if (inflater) {
            if (!inflater->feed(bytes, r.body, MaxReplyBytes))
                refuse(inflater->failure());
        } else if (r.body.size() + bytes.size() > MaxReplyBytes) {
            refuse(overSize);
        } else {
            r.body += bytes;
        }
    };
    connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        answering();
        const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate")
            inflater = std::make_unique<Inflater>();
        else if (!encoding.isEmpty() && encoding != "identity")
            refuse(QStringLiteral("an encoding not asked for: ") + QString::fromLatin1(encoding));
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxReplyBytes)
            refuse(overSize);
    });
    connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] { take(reply->readAll()); });
    // A transfer that breaks down (a reset) ends the wait at once; an HTTP
    // error status is an answer and runs to its end.
    connect(reply.get(), &QNetworkReply::errorOccurred, &loop, [&](QNetworkReply::NetworkError error) {
        if (!isHttpStatusError(error, *reply)) {
            broken = true;
            loop.quit();
        }
    });
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&desktop::programLife(), &desktop::ProgramLife::ending, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire early: the deadline is when the caller's time is up.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, [&] {
        r.timedOut = true;
        loop.quit();
    });
    timer.start(remaining(deadline));
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    const bool finished = reply->isFinished();
    const QNetworkReply::NetworkError error = reply->error();
    // Whatever stopped the wait has been noted; the abort must not add to it.
    QObject::disconnect(reply.get(), nullptr, &loop, nullptr);
    if (!finished) {
        if (!answered(*reply))
            setManagerAside();
        reply->abort();
    }
    if (desktop::ProgramEnding() || r.timedOut)
        return r;
    if (refused.isEmpty() && (broken || (error != QNetworkReply::NoError && !isHttpStatusError(error, *reply)))) {
        r.lost = error == QNetworkReply::HostNotFoundError || error == QNetworkReply::TimeoutError;
        r.failure = reply->errorString();
        return r;
    }
    take(reply->readAll());
    if (!refused.isEmpty()) {
        r.failure = refused;
        return r;
    }
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (r.status >= 300 && r.status <= 399 && location.isValid()) {
        r.location = location.toUrl();
        r.body.clear();
        return r;
    }
    // Qt sometimes reports a connection closed mid-body as a reply finished
    // without error: the body must be as long as the server said it is.
    const std::optional<qint64> length = announcedLength(*reply, r.failure);
    if (r.failure.isEmpty() && length && *length != received)
        r.failure = QStringLiteral("reply cut short: %1 of %2 bytes").arg(received).arg(*length);
    else if (r.failure.isEmpty() && inflater && !inflater->ended())
        r.failure = QStringLiteral("the compressed reply ends before its stream does");
    else if (r.failure.isEmpty() && r.status == 206)
        r.failure = QStringLiteral("the server sent a part of the file (HTTP 206)");
    if (!r.failure.isEmpty())
        r.body.clear();
    return r;
}

void Transfer::keepOneConnection(const QUrl &target)
{
    // Like the transfer control, keep one connection at a time: a request to
    // another server drops the one kept open to the last.
    const QUrl origin = target.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                                        | QUrl::RemoveUserInfo);
    if (origin != m_origin) {
        // A transfer still waiting (this one was started from an event that
        // ran during it) loses its connection too, and is told so at once.
        bool held = false;
        for (const QPointer<QNetworkReply> &running : std::as_const(m_running)) {
            if (running) {
                held = held || !answered(*running);
                running->abort();
            }
        }
        if (held)
            setManagerAside();
        else if (m_nam)
            m_nam->clearConnectionCache();
        m_origin = origin;
    }
}

QNetworkAccessManager &Transfer::manager()
{
    if (!m_nam)
        m_nam = std::make_unique<QNetworkAccessManager>();
    return *m_nam;
}

void Transfer::setManagerAside()
{
    // Qt's network thread reads a status line and headers to their end before
    // it looks at anything else, so a server that keeps sending them holds
    // that thread: an abort never reaches it, and closing the manager waits
    // 5 s for it. The next request gets a manager of its own.
    if (m_nam)
        m_aside.push_back(std::move(m_nam));
    m_origin.clear();
}

} // namespace diruz
