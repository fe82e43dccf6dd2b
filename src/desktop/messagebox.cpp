#include "messagebox.h"

#include "environment.h"

#include <QDebug>

namespace desktop {

namespace {
MessageSink g_sink;
}

MsgAnswer MsgBox(const QString &text, MsgIcon icon, const QString &title, MsgButtons buttons)
{
    // Once the program is ending no window may appear any more, and no
    // question is taken as a yes.
    Message message{text, icon, title, buttons, buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok};
    if (ProgramEnding())
        return message.answer;
    if (g_sink)
        g_sink(message);
    else
        qWarning().noquote() << title << ":" << text;
    return message.answer;
}

MessageSink setMessageSink(MessageSink sink)
{
    std::swap(g_sink, sink);
    return sink;
}

} // namespace desktop
