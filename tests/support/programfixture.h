#pragma once
// One fixture for every test of the program: while it lives, the program's
// contacts with the world are the test's own, and on the way out everything is
// put back. It sets the program folder (a fresh temporary one), the clock, what
// ending the program does (it is counted), the message boxes (recorded), the
// pauses (none), the data server's base URL, the windows (destroyed before and
// after) and the project-wide variables.

#include "desktop/environment.h"
#include "desktop/globals.h"
#include "desktop/messagebox.h"
#include "desktop/pause.h"
#include "desktop/statuslog.h"
#include "diruz/urls.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// A status log that keeps its lines, for routines tested without a window.
struct RecordingLog : desktop::StatusLog {
    QStringList lines;
    void AddItem(const QString &line) override { lines << line; }
};

// A message box as the user met it, with the number of status-log lines that
// were there when it appeared.
struct ShownBox : desktop::Message {
    int logLinesBefore = -1;
};

class ProgramFixture {
public:
    // `destroyWindows` deletes the program's windows, when the test has any.
    explicit ProgramFixture(std::function<void()> destroyWindows = {}, QDate today = QDate(2026, 12, 12))
        : m_destroyWindows(std::move(destroyWindows))
    {
        if (m_destroyWindows)
            m_destroyWindows();
        desktop::resetProgramEnding();
        m_appPath = desktop::setAppPath(m_dir.path());
        m_clock = desktop::setClock([this] { return this->today; });
        this->today = today;
        m_ender = desktop::setProgramEnder([this] { ++ended; });
        m_sink = desktop::setMessageSink([this](desktop::Message &m) {
            if (m.buttons == desktop::MsgButtons::YesNo)
                m.answer = answer;
            boxes << ShownBox{m, logLines ? logLines() : -1};
        });
        m_picturePause = std::exchange(desktop::Pauses::picture, std::chrono::milliseconds(0));
        m_stationPause = std::exchange(desktop::Pauses::stationFile, std::chrono::milliseconds(0));
        m_baseUrl = diruz::BaseUrl();
        project::resetGlobals();
    }

    ~ProgramFixture()
    {
        if (m_destroyWindows)
            m_destroyWindows();
        desktop::setAppPath(m_appPath);
        desktop::setClock(m_clock);
        desktop::setProgramEnder(m_ender);
        desktop::setMessageSink(m_sink);
        desktop::Pauses::picture = m_picturePause;
        desktop::Pauses::stationFile = m_stationPause;
        diruz::setBaseUrl(m_baseUrl);
        desktop::resetProgramEnding();
        project::resetGlobals();
    }

    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    QString appPath() const { return m_dir.path(); }

    QStringList boxTexts() const
    {
        QStringList out;
        for (const ShownBox &b : boxes)
            out << b.text;
        return out;
    }

    QDate today;
    int ended = 0;
    QList<ShownBox> boxes;
    // What the user answers to a question.
    desktop::MsgAnswer answer = desktop::MsgAnswer::Yes;
    // Tells how many lines the status log holds, for ShownBox::logLinesBefore.
    std::function<int()> logLines;

private:
    std::function<void()> m_destroyWindows;
    QTemporaryDir m_dir;
    QString m_appPath;
    std::function<QDate()> m_clock;
    std::function<void()> m_ender;
    desktop::MessageSink m_sink;
    std::chrono::milliseconds m_picturePause{};
    std::chrono::milliseconds m_stationPause{};
    QString m_baseUrl;
};
