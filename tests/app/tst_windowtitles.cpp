// The window titles and icons as an X11 desktop shows them: the program's
// windows on the xcb platform under a virtual X server, their properties read
// back with xprop. The report window's title bar must read nothing; every
// window carries the program's icon.

#include "app/application.h"
#include "app/forms.h"
#include "support/programfixture.h"
#include "windows/form1.h"
#include "windows/frmgrf.h"
#include "windows/frmintro.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <functional>

namespace {

// Property name to value, quotes removed, for the properties the window has.
QMap<QString, QString> nameProperties(QWidget &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-notype"), QStringLiteral("-id"),
                                          QString::number(window.winId()), QStringLiteral("_NET_WM_NAME"),
                                          QStringLiteral("WM_NAME"), QStringLiteral("WM_CLASS"),
                                          QStringLiteral("_NET_WM_ICON")});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return {};
    QMap<QString, QString> properties;
    for (const QString &line : QString::fromUtf8(xprop.readAllStandardOutput()).split(u'\n')) {
        // The icon's pixels follow its sizes on lines of their own.
        if (line.startsWith(QStringLiteral("_NET_WM_ICON:"))) {
            properties.insert(QStringLiteral("_NET_WM_ICON"), line);
            continue;
        }
        const qsizetype equals = line.indexOf(QStringLiteral(" = "));
        if (equals < 0)
            continue;
        QString value = line.mid(equals + 3);
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        properties.insert(line.left(equals), value);
    }
    return properties;
}

} // namespace

class TestWindowTitles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void titleBar_data();
    void titleBar();
};

void TestWindowTitles::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "run on X11: QT_QPA_PLATFORM=xcb xvfb-run -a");
}

void TestWindowTitles::titleBar_data()
{
    QTest::addColumn<std::function<QWidget &()>>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("terms") << std::function<QWidget &()>([]() -> QWidget & { return forms::introWindow(); })
                           << "Z.O.K. Dezorodeitoring cloud ";
    QTest::newRow("main") << std::function<QWidget &()>([]() -> QWidget & { return forms::mainWindow(); })
                          << "Z.O.K. Dezorodeitoring data cloud v.1.01";
    QTest::newRow("report") << std::function<QWidget &()>([]() -> QWidget & { return forms::reportWindow(); })
                            << "";
}

void TestWindowTitles::titleBar()
{
    QFETCH(std::function<QWidget &()>, window);
    QFETCH(QString, title);
    ProgramFixture program(forms::destroyAll);
    QWidget &w = window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const QMap<QString, QString> properties = nameProperties(w);
    QCOMPARE(properties.value(QStringLiteral("_NET_WM_NAME"), QStringLiteral("<none>")), title);
    QCOMPARE(properties.value(QStringLiteral("WM_NAME"), QStringLiteral("<none>")), title);
    // The desktop still knows which program the window belongs to.
    const QString name = QFileInfo(QCoreApplication::arguments().constFirst()).fileName();
    QVERIFY2(properties.value(QStringLiteral("WM_CLASS")).startsWith(name + u'"'),
             qPrintable(properties.value(QStringLiteral("WM_CLASS"))));
    // No icon theme here: the one built in, at its size.
    QVERIFY2(properties.value(QStringLiteral("_NET_WM_ICON")).contains(QStringLiteral("Icon (64 x 64)")),
             qPrintable(properties.value(QStringLiteral("_NET_WM_ICON"), QStringLiteral("no icon"))));
}

int main(int argc, char *argv[])
{
    app::ProgramApplication application(argc, argv);
    TestWindowTitles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowtitles.moc"
