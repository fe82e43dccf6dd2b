#include "transfer.h"

#include "basic/windows1252.h"
#include "connectionstate.h"
#include "shell/environment.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace diruz {

namespace {
using Clock = std::chrono::steady_clock;

std::chrono::milliseconds remaining(Clock::time_point deadline)
{
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

// An HTTP error status still carries the server's answer.
bool isHttpStatusError(QNetworkReply::NetworkError error, const QNetworkReply &reply)
{
    const bool content = error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError;
    const bool server = error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError;
    return (content || server) && reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400;
}
} // namespace

Transfer::Transfer(QObject *parent) : QObject(parent)
{
}

QString Transfer::OpenURL(const QString &url)
{
    const Outcome outcome = get(url, true);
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
    QTimer::singleShot(remaining(deadline), &loop, &QEventLoop::quit);
    connect(&shell::programLife(), &shell::ProgramLife::ending, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    if (!done)
        QHostInfo::abortHostLookup(id);
    return found;
}

Transfer::Outcome Transfer::get(const QString &url, bool reportStates)
{
    Outcome outcome;
    if (shell::ProgramEnding())
        return outcome;
    auto report = [&](int state) {
        if (reportStates && !shell::ProgramEnding())
            emit StateChanged(state);
    };
    auto fail = [&](int state) {
        outcome.ok = false;
        outcome.failState = state;
        outcome.body.clear();
        report(state);
        return outcome;
    };

    const Clock::time_point deadline = Clock::now() + m_timeout;
    const QUrl target(url);
    report(Resolving);
    if (!target.isValid() || target.host().isEmpty() || !lookUpHost(target.host(), deadline))
        return shell::ProgramEnding() ? outcome : fail(Disconnected);
    report(Resolved);
    report(Connecting);

    QNetworkRequest request(target);
    std::unique_ptr<QNetworkReply> reply(m_nam.get(request));
    QEventLoop loop;
    bool timedOut = false;
    bool tooLarge = false;
    bool answering = false;
    // The server has answered: it was connected, took the request and is sending.
    auto reportAnswering = [&] {
        if (answering)
            return;
        answering = true;
        for (int state : {Connected, Requesting, RequestSent, Receiving})
            report(state);
    };

    auto tooBig = [&](qint64 size) {
        if (size <= MaxReplyBytes)
            return false;
        tooLarge = true;
        reply->abort();
        return true;
    };
    connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        reportAnswering();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            tooBig(length.toLongLong());
    });
    connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (!tooBig(outcome.body.size() + reply->bytesAvailable()))
            outcome.body += reply->readAll();
    });
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&shell::programLife(), &shell::ProgramLife::ending, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    timer.start(remaining(deadline));
    if (!reply->isFinished())
        loop.exec();
    timer.stop();

    if (!reply->isFinished()) { // the program is ending
        reply->abort();
        outcome.body.clear();
        return outcome;
    }
    if (tooLarge)
        return fail(Error);
    if (timedOut)
        return fail(Disconnected);
    if (!tooBig(outcome.body.size() + reply->bytesAvailable()))
        outcome.body += reply->readAll();
    if (tooLarge)
        return fail(Error);

    const QNetworkReply::NetworkError error = reply->error();
    if (error != QNetworkReply::NoError && !isHttpStatusError(error, *reply)) {
        const bool lost = error == QNetworkReply::HostNotFoundError || error == QNetworkReply::TimeoutError;
        return fail(lost ? Disconnected : Error);
    }
    reportAnswering();
    report(ResponseCompleted);
    report(Completed);
    outcome.ok = true;
    return outcome;
}

} // namespace diruz
