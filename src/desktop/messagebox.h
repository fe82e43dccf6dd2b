#pragma once
// Message boxes with an OK button, or a question with Yes and No. The program
// shows real dialogs; tests install a recorder in their place.

#include <QString>
#include <functional>

namespace desktop {

enum class MsgIcon { Critical, Information, Question };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

inline const QString AppTitle = QStringLiteral("Campovista");

struct Message {
    QString text;
    MsgIcon icon;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer answer = MsgAnswer::Ok; // the sink sets the button chosen
};

using MessageSink = std::function<void(Message &)>;

// Shows the box and returns once it has been closed, with the button chosen.
MsgAnswer MsgBox(const QString &text, MsgIcon icon, const QString &title = AppTitle,
                 MsgButtons buttons = MsgButtons::Ok);

// Installs a new sink and returns the previous one.
MessageSink setMessageSink(MessageSink sink);

} // namespace desktop
