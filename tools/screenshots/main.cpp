// zok-screenshots: renders the README's pictures from the demo data, on the
// offscreen platform, always from the same date so that they only change when
// the look does.
//   zok-screenshots DIR   writes main-window.png, overview.png,
//                         field-strength-day.png and modulation-day.png

#include "app/forms.h"
#include "demoserver.h"
#include "desktop/environment.h"
#include "desktop/messagebox.h"
#include "desktop/pause.h"
#include "diruz/urls.h"
#include "windows/flexgrid.h"
#include "windows/form1.h"
#include "windows/frmgrf.h"
#include "windows/picview.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <iostream>

namespace {

// A fixed date and time make the generated data, the window clock and the pictures identical on
// every run.
const QDateTime Now(QDate(2026, 3, 20), QTime(12, 0));

void pointAndClick(windows::frm_Grf &g, double x, double y)
{
    g.Pic_MouseMove(x, y);
    g.Pic_MouseUp(y);
    g.Pic_Click();
}

bool save(const QImage &image, const QString &path)
{
    if (image.save(path, "PNG"))
        return true;
    std::cerr << "cannot write " << path.toStdString() << "\n";
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before QApplication is built, because the platform is chosen when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: zok-screenshots DIR\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    // A fresh folder that QTemporaryDir removes when main returns.
    QTemporaryDir programFolder;
    desktop::setAppPath(programFolder.path());
    // The clock and the server's options share Now, so the windows see the same months as the
    // data.
    desktop::setClock([] { return Now.date(); });
    // With zero pauses the handlers below finish without waiting.
    desktop::Pauses::picture = std::chrono::milliseconds(0);
    desktop::Pauses::stationFile = std::chrono::milliseconds(0);
    desktop::setMessageSink([](desktop::Message &m) { std::cerr << m.text.toStdString() << "\n"; });
    demo::TreeOptions options;
    options.now = Now;
    demo::DemoServer server(demo::BuildTree(options));
    // Port 0 lets the server pick any free port, and the base URL uses the port it returns.
    diruz::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.start(0)));

    windows::Form1 &f = forms::mainWindow();
    f.show();
    // No event loop runs, so each handler called here runs to its end before the next line.
    f.Command1_Click();
    f.tmrImg_Timer();
    f.tmrImg_Timer();
    // Each picture is saved before it is combined with ok, so a failed save does not stop the
    // later ones from being attempted.
    bool ok = save(f.grab().toImage(), out + QStringLiteral("/main-window.png"));

    // A record of the month before, complete.
    f.cmdDwn_MouseUp();
    f.grd_Click(3);
    windows::frm_Grf &g = forms::reportWindow();
    ok = save(g.grab().toImage(), out + QStringLiteral("/overview.png")) && ok;

    // Fixed coordinates keep every picture the same from run to run.
    pointAndClick(g, 1640 + 288 * 9 + 100, 1500);
    for (int marker = 0; marker < 4; ++marker)
        pointAndClick(g, 1640 + (18 + 34 * marker) * 62, 5000);
    g.Pic_MouseMove(1640 + 140 * 62, 5000);
    ok = save(g.page.Pic.image(), out + QStringLiteral("/field-strength-day.png")) && ok;

    g.cmdTorna_MouseUp();
    pointAndClick(g, 1640 + 288 * 9 + 100, 4500);
    for (int marker = 0; marker < 3; ++marker)
        pointAndClick(g, 1640 + (24 + 40 * marker) * 62, 3000);
    g.Pic_MouseMove(1640 + 132 * 62, 3000);
    ok = save(g.Pic->grab().toImage(), out + QStringLiteral("/modulation-day.png")) && ok;

    // Destroys the windows while QApplication still exists.
    forms::destroyAll();
    return ok ? 0 : 1;
}
