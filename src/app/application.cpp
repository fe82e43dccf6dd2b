/*
 * Gives QApplication a copy of the arguments with an empty first entry, then puts the real program
 * path back once its constructor has run.
 */
#include "application.h"

#include <QIcon>

namespace app {

namespace {
char noName[] = "";
} // namespace

detail::QtArguments::QtArguments(int argc, char **argv)
    : programPath(argv[0]), argc(argc), argv(argv, argv + argc + 1)
{
    this->argv[0] = noName;
}

ProgramApplication::ProgramApplication(int argc, char **argv)
    : QtArguments(argc, argv), QApplication(QtArguments::argc, QtArguments::argv.data())
{
    QtArguments::argv[0] = programPath;
    setWindowIcon(QIcon::fromTheme(QStringLiteral("campovista"), QIcon(QStringLiteral(":/campovista.png"))));
}

} // namespace app
