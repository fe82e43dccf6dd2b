/*
 * Qt Test cases for program startup: the intro window and its two buttons, the main window's
 * layout and state after loading, the log line about the tmp folder, and how the program and
 * export folders are resolved. Before each test, init builds a new ProgramFixture with a fixed
 * date. The forms accessors create windows on first use, so anything a test sets on the fixture
 * before calling forms::mainWindow() is what the form sees while loading. The fixture's `ended`
 * counter and `boxes` list show whether the program ended and whether any box was shown.
 */
#include "app/forms.h"
#include "basic/twips.h"
#include "support/programfixture.h"
#include "windows/flexgrid.h"
#include "windows/form1.h"
#include "windows/frmintro.h"
#include "windows/releasebutton.h"

#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

using namespace windows;

// Each private slot is one test case, run between init and cleanup; each `_data` slot supplies
// rows for the slot of the same name.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void introLayout();
    void keyboardOnAccettoDoesNothing();
    void mouseReleaseOnAccettoOpensMainWindow();
    void rifiutoEndsWithoutMainWindow();
    void closingIntroEndsProgram();

    void mainLayout_data();
    void mainLayout();
    void mainLoadState();
    void januaryClock();
    void logLineOnEveryStart();
    void uncreatableTmpFolderIsNotReported();
    void programFolder_data();
    void programFolder();
    void closingMainWindowEndsProgram();

private:
    // Owned here and replaced for every test so that no counter or date carries over from one test
    // to the next.
    std::unique_ptr<ProgramFixture> m_program;
};

void TestStartup::init()
{
    // 12 December 2026 is the date the main window reads while loading unless a test changes
    // `today` first, which is why mainLoadState expects "Dicembre 2026".
    m_program = std::make_unique<ProgramFixture>(forms::destroyAll, QDate(2026, 12, 12));
}

void TestStartup::cleanup()
{
    // Drops the fixture so that the next init starts from a new one.
    m_program.reset();
}

// Checks a widget's geometry against a rectangle in twips, divided by basic::TwipsPerPixel and
// allowing 1 pixel of rounding. At 15 twips per pixel, for example, a left of 2310 twips is 154
// px, and anything from 153 to 155 passes.
static void compareTwips(const QWidget *w, int l, int t, int wd, int h)
{
    const QRect g = w->geometry();
    const double s = basic::TwipsPerPixel;
    // geometry() is relative to the parent widget, so the twips given must be in the parent's
    // coordinates too. The failure message shows the actual pixels.
    QVERIFY2(qAbs(g.x() - l / s) <= 1 && qAbs(g.y() - t / s) <= 1 && qAbs(g.width() - wd / s) <= 1
                 && qAbs(g.height() - h / s) <= 1,
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(w->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
}

void TestStartup::introLayout()
{
    frmIntro &intro = forms::introWindow();
    QCOMPARE(intro.windowTitle(), QStringLiteral("Z.O.K. Dezorodeitoring cloud "));
    // Unlike the controls, the window size is given in pixels.
    QCOMPARE(intro.size(), QSize(649, 322));
    QCOMPARE(intro.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(intro.cmdOK->text(), QStringLiteral("Accetto"));
    QCOMPARE(intro.cmdNo->text(), QStringLiteral("Rifiuto"));
    compareTwips(intro.cmdOK, 2310, 4290, 1755, 435);
    compareTwips(intro.cmdNo, 6240, 4290, 1755, 435);
    compareTwips(intro.Picture1, 60, 90, 9585, 4065);
    QVERIFY(!intro.Picture1->pixmap().isNull());
    // Tab from Accetto must move to Rifiuto.
    QCOMPARE(intro.cmdOK->nextInFocusChain(), intro.cmdNo);
}

void TestStartup::keyboardOnAccettoDoesNothing()
{
    frmIntro &intro = forms::introWindow();
    intro.show();
    QVERIFY(QTest::qWaitForWindowExposed(&intro));
    intro.cmdOK->setFocus();
    // Return, Enter and Space on the focused button must not act; only a mouse release opens the
    // main window.
    QTest::keyClick(intro.cmdOK, Qt::Key_Return);
    QTest::keyClick(intro.cmdOK, Qt::Key_Enter);
    QTest::keyClick(intro.cmdOK, Qt::Key_Space);
    QVERIFY(!forms::mainWindowLoaded());
    QVERIFY(intro.isVisible());
    QCOMPARE(m_program->ended, 0);
}

void TestStartup::mouseReleaseOnAccettoOpensMainWindow()
{
    // A QPointer, because the intro form is deleted rather than hidden, and a plain reference
    // would dangle.
    QPointer<frmIntro> intro = &forms::introWindow();
    intro->show();
    QTest::mouseClick(intro->cmdOK, Qt::LeftButton);
    QVERIFY(forms::mainWindowLoaded());
    QVERIFY(forms::mainWindow().isVisible());
    // QTRY_VERIFY keeps the event loop running until a deferred deletion has happened.
    QTRY_VERIFY(intro.isNull()); // unloaded, not just hidden
    QCOMPARE(m_program->ended, 0);
}

void TestStartup::rifiutoEndsWithoutMainWindow()
{
    frmIntro &intro = forms::introWindow();
    intro.show();
    // A mouse-release handler: any button does.
    QTest::mouseClick(intro.cmdNo, Qt::RightButton);
    // Exactly one end, and no main window was loaded on the way.
    QCOMPARE(m_program->ended, 1);
    QVERIFY(!forms::mainWindowLoaded());
}

void TestStartup::closingIntroEndsProgram()
{
    frmIntro &intro = forms::introWindow();
    intro.show();
    // Closing the intro counts as an end, the same as Rifiuto.
    intro.close();
    QCOMPARE(m_program->ended, 1);
    QVERIFY(!forms::mainWindowLoaded());
}

// Each row is a control name and its rectangle in twips (left, top, width, height), measured in
// its parent's coordinates.
void TestStartup::mainLayout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Image1") << "Image1" << QRect(390, 150, 3660, 2760);
    QTest::newRow("Image2") << "Image2" << QRect(4290, 150, 6705, 2760);
    QTest::newRow("Image3") << "Image3" << QRect(11430, 150, 3660, 4905);
    QTest::newRow("Image4") << "Image4" << QRect(11430, 5370, 3660, 4905);
    QTest::newRow("Command1") << "Command1" << QRect(630, 3240, 2655, 435);
    QTest::newRow("Command2") << "Command2" << QRect(3420, 3240, 2685, 435);
    QTest::newRow("Shape1") << "Shape1" << QRect(7290, 3180, 3405, 555);
    QTest::newRow("cmdDwn") << "cmdDwn" << QRect(7380, 3240, 675, 435);
    QTest::newRow("lblDate") << "lblDate" << QRect(8130, 3330, 1725, 285);
    QTest::newRow("cmdUp") << "cmdUp" << QRect(9960, 3240, 675, 435);
    QTest::newRow("Frame1") << "Frame1" << QRect(630, 3870, 10095, 5325);
    QTest::newRow("grd") << "grd" << QRect(210, 360, 9705, 4665);
    QTest::newRow("lstDebug") << "lstDebug" << QRect(600, 9420, 10155, 840);
}

void TestStartup::mainLayout()
{
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    Form1 &f = forms::mainWindow();
    // Maps row names to widgets. A name missing here would give a null pointer to compareTwips.
    const QHash<QString, QWidget *> controls = {
        {"Image1", f.Image1}, {"Image2", f.Image2},   {"Image3", f.Image3}, {"Image4", f.Image4},
        {"Command1", f.Command1}, {"Command2", f.Command2}, {"Shape1", f.Shape1}, {"cmdDwn", f.cmdDwn},
        {"lblDate", f.lblDate},  {"cmdUp", f.cmdUp}, {"Frame1", f.Frame1}, {"grd", f.grd},
        {"lstDebug", f.lstDebug}};
    compareTwips(controls.value(control), twips.x(), twips.y(), twips.width(), twips.height());
}

void TestStartup::mainLoadState()
{
    Form1 &f = forms::mainWindow();
    QCOMPARE(f.windowTitle(), QStringLiteral("Z.O.K. Dezorodeitoring data cloud v.1.01"));
    QCOMPARE(f.size(), QSize(1016, 702));
    QCOMPARE(f.Command1->text(), QStringLiteral("Apri la connessione al cloud ZOK"));
    QCOMPARE(f.Command2->text(), QStringLiteral("Chiudi la connessione"));
    QCOMPARE(f.cmdDwn->text(), QStringLiteral("<-"));
    QCOMPARE(f.cmdUp->text(), QStringLiteral("+>"));
    QVERIFY(f.cmdDwn->font().bold() && f.lblDate->font().bold());
    QCOMPARE(f.lblDate->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    QCOMPARE(f.Frame1->title(), QStringLiteral("Scelta record da visualizzare"));
    QCOMPARE(f.Frame1->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(f.lstDebug->palette().color(QPalette::Base), QColor(0, 0, 0x40));

    QCOMPARE(f.grd->Rows(), 22);
    QCOMPARE(f.grd->model()->columnCount(), 5);
    const QStringList header = {" Stazione di radiomonitoring", " Anno", " M", " Record - Sito", ""};
    // Widths are checked for the first four columns only; the fifth has a blank header.
    const int widths[] = {4000, 600, 400, 4000};
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(f.grd->TextMatrix(0, c), header[c]);
        // The comparison is exact, so it relies on the grid using the same conversion,
        // basic::twipsToPixels.
        if (c < 4)
            QCOMPARE(f.grd->columnWidth(c), basic::twipsToPixels(widths[c]));
    }

    // The fixed row: white text on dark blue, as tall as a row.
    const QImage shot = f.grd->grab().toImage();
    // The grabbed image may have more pixels than logical points, so every logical point is
    // multiplied by dpr. At dpr 2, point (100,10) reads pixel (200,20).
    const qreal dpr = shot.devicePixelRatio();
    const QHeaderView *fixedRow = f.grd->horizontalHeader();
    QCOMPARE(fixedRow->height(), f.grd->rowHeight(0));
    // Samples a point 10 px into the blank fifth section, at mid-height, mapped into grid
    // coordinates. Only the dark blue background should be there.
    const QPoint blank = fixedRow->mapTo(f.grd, QPoint(fixedRow->sectionPosition(4) + 10, fixedRow->height() / 2));
    QCOMPARE(QColor(shot.pixel(blank * dpr)), QColor(0, 0, 0x80));
    bool whiteText = false;
    // Scans the first section from x = 2 for any pixel with lightness above 200 and stops at the
    // first one, taking it as white header text.
    for (int x = 2; x < fixedRow->sectionSize(0) && !whiteText; ++x)
        for (int y = 0; y < fixedRow->height() && !whiteText; ++y)
            whiteText = QColor(shot.pixel(fixedRow->mapTo(f.grd, QPoint(x, y)) * dpr)).lightness() > 200;
    QVERIFY(whiteText);

    // After loading, the program is not connected and the image timer is idle with an interval of
    // 1800 ms.
    QCOMPARE(f.bConnesso, int16_t(0));
    QCOMPARE(f.lblDate->text(), QStringLiteral("Dicembre 2026"));
    QCOMPARE(f.iMese, int16_t(12));
    QVERIFY(!f.tmrImg.isActive());
    QCOMPARE(f.tmrImg.interval(), 1800);
    QVERIFY(f.List1.ListCount() == 0 && f.List2.isEmpty() && f.List3.isEmpty());
    // Loading makes a tmp folder under the application path.
    QVERIFY(QDir(m_program->appPath() + "/tmp").exists());
}

void TestStartup::januaryClock()
{
    // Set before the first mainWindow() call, because the form reads the date only while loading.
    m_program->today = QDate(2016, 1, 20);
    Form1 &f = forms::mainWindow();
    QCOMPARE(f.lblDate->text(), QStringLiteral("Gennaio 2016"));
    // Month names are looked up by iMese, and index 0 holds the same name as index 12.
    QCOMPARE(f.sNomiMese[0], QStringLiteral("Dicembre"));
    QCOMPARE(f.sNomiMese[12], QStringLiteral("Dicembre"));
    QCOMPARE(f.iMese, int16_t(1));
    QCOMPARE(f.sAnno, QStringLiteral("2016"));
    QCOMPARE(f.sMese, QStringLiteral("Gennaio"));
}

void TestStartup::logLineOnEveryStart()
{
    // Two loads in a row: on the second, tmp already exists, yet the same single log line still
    // appears.
    for (int start = 0; start < 2; ++start) {
        forms::destroyAll();
        Form1 &f = forms::mainWindow();
        QCOMPARE(f.lstDebug->count(), 1);
        QCOMPARE(f.lstDebug->item(0)->text(), QStringLiteral("Creata cartella \\tmp"));
    }
}

void TestStartup::uncreatableTmpFolderIsNotReported()
{
    // A plain file in the way makes the folder impossible to create, even for root.
    QFile blocker(m_program->appPath() + "/tmp");
    // A plain file named tmp takes the folder's place.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Form1 &f = forms::mainWindow();
    QCOMPARE(f.lstDebug->count(), 1);
    // The log line still claims the folder was made, and no box is shown, although tmp is not a
    // folder afterwards.
    QCOMPARE(f.lstDebug->item(0)->text(), QStringLiteral("Creata cartella \\tmp"));
    QVERIFY(m_program->boxes.isEmpty());
    QVERIFY(!QFileInfo(m_program->appPath() + "/tmp").isDir());
}

// Columns: whether the program runs installed; the settings file contents, null for no file; the
// expected export folder, with ~ standing for home; and how many settings are expected to be
// passed over.
void TestStartup::programFolder_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("exports"); // ~ the home folder; empty: the program's folder
    QTest::addColumn<int>("problems");
    // Not installed, the export setting is ignored and exports go to the program's own folder.
    QTest::newRow("run from its build folder") << false << QByteArray("[export]\nfolder=/elsewhere\n") << "" << 0;
    QTest::newRow("installed: the documents folder") << true << QByteArray() << "~/Documenti/Campovista" << 0;
    QTest::newRow("installed: the folder set") << true << QByteArray("[export]\nfolder=~/Grafici ZOK/\n")
                                               << "~/Grafici ZOK" << 0;
    QTest::newRow("installed: a folder set from /") << true << QByteArray("[export]\nfolder=/srv/zok\n")
                                                    << "/srv/zok" << 0;
    // A relative folder is rejected, so the default is used and one problem is reported.
    QTest::newRow("installed: a relative folder passed over")
        << true << QByteArray("[export]\nfolder=grafici\n") << "~/Documenti/Campovista" << 1;
}

// Installed, the program keeps its files in the user's data folder, made on
// first use, and exports charts where a file manager shows them; run from a
// folder, everything stays beside itself. A setting passed over is a line in
// the main window's log.
void TestStartup::programFolder()
{
    QFETCH(bool, installed);
    QFETCH(QByteArray, settings);
    QFETCH(QString, exports);
    QFETCH(int, problems);
    // The fake home lies under the fixture's folder, so the real user folders stay untouched.
    const QString home = m_program->appPath() + "/home/user";
    QStringList variables{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
    QHash<QString, QByteArray> old;
    for (const QString &name : variables)
        old[name] = qgetenv(name.toLatin1());
    qputenv("HOME", home.toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_DIRS", (home + "/site").toLocal8Bit());
    // Clears the application path and keeps the previous one so it can be restored.
    const QString installedFor = desktop::setAppPath({});
    desktop::setProgramHome(installed ? desktop::ProgramHome::UserDataFolder
                                      : desktop::ProgramHome::ExecutableFolder);
    // The guard also runs when a QVERIFY or QCOMPARE returns early, so a failing row still
    // restores the environment and the forms.
    const auto restore = qScopeGuard([&] {
        forms::destroyAll();
        desktop::setProgramHome(desktop::ProgramHome::ExecutableFolder);
        desktop::setAppPath(installedFor);
        for (const QString &name : variables) {
            if (old[name].isNull())
                qunsetenv(name.toLatin1());
            else
                qputenv(name.toLatin1(), old[name]);
        }
    });
    // The user's folders as xdg-user-dirs names them in an Italian session.
    QVERIFY(QDir().mkpath(home + "/.config/campovista"));
    // Documents map to ~/Documenti, which is where the default ~/Documenti/Campovista comes from.
    QFile dirs(home + "/.config/user-dirs.dirs");
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Scrivania\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n");
    dirs.close();
    // QByteArray() is null, so the first installed row runs with no settings file at all.
    if (!settings.isNull()) {
        // The file is closed when it goes out of scope, before anything reads it.
        QFile file(home + "/.config/campovista/campovista.conf");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }

    // With XDG_DATA_HOME unset, the data folder falls back to ~/.local/share.
    const QString expected = installed ? home + "/.local/share/campovista" : QCoreApplication::applicationDirPath();
    QCOMPARE(desktop::ProgramFolder(), expected);
    // ProgramFolder() only names the folder: an installed folder must not exist yet. AppPath()
    // then makes it.
    QCOMPARE(QDir(expected).exists(), !installed); // not made by asking
    QCOMPARE(desktop::AppPath(), expected);
    QVERIFY(QDir(expected).exists());
    QStringList passedOver;
    QCOMPARE(desktop::ExportHome(desktop::SettingsFilesInUse(), &passedOver),
             exports.isEmpty() ? expected : QDir::cleanPath(exports.replace(u'~', home)));
    QCOMPARE(passedOver.size(), problems);
    if (installed) {
        // Passed-over settings are handed over before the main window is created, so they land in
        // its log after the tmp line; item(1) is the first problem.
        forms::logOnLoad(passedOver);
        Form1 &f = forms::mainWindow();
        QVERIFY(QDir(expected + "/tmp").exists());
        QCOMPARE(f.lstDebug->count(), 1 + problems);
        if (problems)
            QVERIFY(f.lstDebug->item(1)->text().endsWith("export/folder \"grafici\" is no folder from / or ~/; passed over"));
    }
}

void TestStartup::closingMainWindowEndsProgram()
{
    Form1 &f = forms::mainWindow();
    f.show();
    f.close();
    // Closing the main window ends the program exactly once.
    QCOMPARE(m_program->ended, 1);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
