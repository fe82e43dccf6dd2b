#include "messagebox.h"

#include "environment.h"

#include <QDebug>

namespace desktop {

namespace {
MessageSink g_sink;
}

void MsgBox(const QString &text, MsgIcon icon, const QString &title)
{
    // Once the program is ending no window may appear any more.
    if (ProgramEnding())
        return;
    if (g_sink)
        g_sink(Message{text, icon, title});
    else
        qWarning().noquote() << title << ":" << text;
}

MessageSink setMessageSink(MessageSink sink)
{
    std::swap(g_sink, sink);
    return sink;
}

} // namespace desktop
