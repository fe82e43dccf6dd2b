#include "dialogs.h"

#include "fonts.h"
#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace shell {

void installDialogs()
{
    QApplication::setFont(uiFont());
    setMessageSink([](const Message &m) {
        // Lines of a box are joined by a carriage return; the dialog breaks on line feeds.
        QString text = m.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QMessageBox box(m.icon == MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::Information,
                        m.title, text, QMessageBox::Ok);
        box.exec();
    });
}

} // namespace shell
