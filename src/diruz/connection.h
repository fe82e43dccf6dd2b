#pragma once
// The main window's link to the data server: the request primitive, the two
// connection buttons and the slideshow step.

#include <QString>

namespace shell {
class Form1;
}

namespace diruz {

// Empties the reply buffer, fetches the URL into it and lets the state events
// run. False when the link is down afterwards.
bool Request(shell::Form1 &form, const QString &url);

// "Apri la connessione al cloud ZOK".
void Command1_Click(shell::Form1 &form);
// "Chiudi la connessione".
void Command2_MouseUp(shell::Form1 &form);
// One slideshow step.
void tmrImg_Timer(shell::Form1 &form);

// An address with no listener: requesting it drops the link without a box.
inline const QString PlaceholderUrl = QStringLiteral("http://127.0.0.1:1/");

} // namespace diruz
