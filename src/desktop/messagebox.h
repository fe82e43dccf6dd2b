#pragma once
// Message boxes with an OK button. The program shows real dialogs; tests
// install a recorder in their place.

#include <QString>
#include <functional>

namespace desktop {

enum class MsgIcon { Critical, Information };

inline const QString AppTitle = QStringLiteral("Campovista");

struct Message {
    QString text;
    MsgIcon icon;
    QString title;
};

using MessageSink = std::function<void(const Message &)>;

// Shows the box and returns once it has been closed.
void MsgBox(const QString &text, MsgIcon icon, const QString &title = AppTitle);

// Installs a new sink and returns the previous one.
MessageSink setMessageSink(MessageSink sink);

} // namespace desktop
