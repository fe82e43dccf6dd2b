#include "dialogs.h"

#include "desktop/messagebox.h"
#include "basic/fonts.h"

#include <QApplication>
#include <QMessageBox>

namespace windows {

using basic::uiFont;

void installDialogs()
{
    QApplication::setFont(uiFont());
    desktop::setMessageSink([](const desktop::Message &m) {
        // Lines of a box are joined by a carriage return; the dialog breaks on line feeds.
        QString text = m.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QMessageBox box(m.icon == desktop::MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::Information,
                        m.title, text, QMessageBox::Ok);
        box.exec();
    });
}

} // namespace windows
