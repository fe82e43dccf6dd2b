/*
 * Holds the intro and main windows as lazily created singletons in QPointers, which turn null once
 * a window is deleted, so the next request builds it afresh; the main window runs Form_Load once
 * per creation.
 */
#include "forms.h"

#include "environment.h"
#include "form1.h"
#include "frmintro.h"

#include <QApplication>
#include <QPointer>

namespace forms {

namespace {
QPointer<shell::frmIntro> g_intro;
QPointer<shell::Form1> g_main;
} // namespace

shell::frmIntro &introWindow()
{
    if (!g_intro)
        g_intro = new shell::frmIntro;
    return *g_intro;
}

void unloadIntro()
{
    if (!g_intro)
        return;
    g_intro->close();
    // deleteLater lets pending events finish before the window goes.
    g_intro->deleteLater();
    g_intro = nullptr;
}

shell::Form1 &mainWindow()
{
    if (!g_main) {
        g_main = new shell::Form1;
        g_main->Form_Load();
    }
    return *g_main;
}

bool mainWindowLoaded()
{
    return !g_main.isNull();
}

void destroyAll()
{
    delete g_intro;
    delete g_main;
}

void installProgramEnder()
{
    shell::setProgramEnder([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::exit(0);
    });
}

} // namespace forms
