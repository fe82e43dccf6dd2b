/*
 * RecordingLog keeps each status-log line in memory. MessageRecorder, while it lives, is the
 * message sink: every box shown is appended to boxes, and the sink it displaced is put back when
 * it is destroyed.
 */
#pragma once
// Test stand-ins for what a user would see: the status log and message boxes.

#include "shell/form1vars.h"
#include "shell/messagebox.h"

#include <QList>
#include <QStringList>

struct RecordingLog : shell::StatusLog {
    QStringList lines;
    void AddItem(const QString &line) override { lines << line; }
};

class MessageRecorder {
public:
    MessageRecorder()
    {
        m_previous = shell::setMessageSink([this](const shell::Message &m) { boxes << m; });
    }
    ~MessageRecorder() { shell::setMessageSink(m_previous); }
    // Copies are barred because the sink lambda holds this.
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList texts() const
    {
        QStringList out;
        for (const shell::Message &m : boxes)
            out << m.text;
        return out;
    }

    QList<shell::Message> boxes;

private:
    shell::MessageSink m_previous;
};
