#include "dialogs.h"

#include "desktop/messagebox.h"
#include "basic/fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace windows {

using basic::uiFont;

bool installDialogs()
{
    QApplication::setFont(uiFont());
    // Loaded once for the program's life; the interface is Italian whatever
    // the user's language.
    static QTranslator *const qtItalian = [] {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return static_cast<QTranslator *>(nullptr);
        }
        QCoreApplication::installTranslator(translator);
        return translator;
    }();
    desktop::setMessageSink([](desktop::Message &m) {
        // Lines of a box are joined by a carriage return; the dialog breaks on line feeds.
        QString text = m.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const QMessageBox::Icon icon = m.icon == desktop::MsgIcon::Critical      ? QMessageBox::Critical
                                       : m.icon == desktop::MsgIcon::Question    ? QMessageBox::Question
                                                                                 : QMessageBox::Information;
        const bool question = m.buttons == desktop::MsgButtons::YesNo;
        QMessageBox box(icon, m.title, text, question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        // Enter keeps things as they are: a question is about replacing something.
        if (question)
            box.setDefaultButton(QMessageBox::No);
        const int chosen = box.exec();
        m.answer = !question ? desktop::MsgAnswer::Ok
                   : chosen == QMessageBox::Yes ? desktop::MsgAnswer::Yes
                                                : desktop::MsgAnswer::No;
    });
    return qtItalian != nullptr;
}

} // namespace windows
