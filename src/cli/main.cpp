#include "cli/commands.h"
#include "cli/reportcommand.h"
#include "basic/plaintext.h"
#include "diruz/transfer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {
// Standard error carries the program's own reasons; Qt's notes about the
// environment (no runtime folder, and such) would only bury them.
void keepSerious(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(basic::TerminalText(message)));
}
} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(keepSerious);
    // Charts need fonts, hence a GUI application; it never shows a window.
    const cli::CommandEntry *command = argc > 1 ? cli::CommandNamed(QString::fromLocal8Bit(argv[1])) : nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (command && command->gui) {
        // No window is ever shown, so no display is needed, whatever the session has.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QFile out;
    QFile err;
    // Through the descriptors: a write that fails says so at once, not at a
    // buffer flush nobody checks.
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QStringList arguments = QCoreApplication::arguments();
    // Installed among a scheduler's plugins as check_zok, it is the check.
    if (QFileInfo(arguments.value(0)).fileName() == QLatin1String("check_zok"))
        arguments.insert(1, QStringLiteral("check"));
    const int status = cli::RunReport(arguments, qEnvironmentVariable("ZOK_SERVER"), out, err);
    // Everything is written (without buffers); a resolver still waiting would
    // keep the process past its time limit.
    if (diruz::Transfer::LookupsLeftBehind())
        std::_Exit(status);
    return status;
}
