// The data server chosen at run time, from the options, the environment and
// the settings files; the programs refusing a bad server and saying which one
// they use and where it came from.

#include "diruz/serverchoice.h"
#include "diruz/urls.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using diruz::ChooseServer;

// choice calls ChooseServer with arguments and an environment value only; settingsOrder adds user
// and site settings files in a temporary folder; the last two run the built programs and read
// their output.
class TestServerChoice : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void settingsOrder_data();
    void settingsOrder();
    void programRefusesABadServer();
    void programsSayTheServerInUse_data();
    void programsSayTheServerInUse();
};

namespace {
// Writes a settings file in folder; "<folder>" makes a folder of its name
// instead (a file that cannot be read, even by root), "<pipe>" a named pipe
// that no one writes, "<dangling>" a link to nothing, "<loop>" a link to itself.
void writeSettings(const QString &folder, const QByteArray &content)
{
    // Files live at <folder>/campovista/campovista.conf, the layout SettingsFilesIn is given
    // folders for.
    const QString path = folder + QStringLiteral("/campovista/campovista.conf");
    // The parent folder is made first so the file, pipe or link below can be created in it.
    QDir().mkpath(folder + QStringLiteral("/campovista"));
    if (content == "<folder>") {
        QDir().mkpath(path);
        return;
    }
    if (content == "<pipe>") {
        // The settingsOrder rows expect this pipe to be passed over with one note, so the settings
        // reader must not wait for a writer.
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
        return;
    }
    if (content == "<dangling>" || content == "<loop>") {
        // "<loop>" links the path to itself; "<dangling>" links it to a "nowhere" entry that is
        // never created.
        QVERIFY(QFile::link(content == "<loop>" ? path : folder + QStringLiteral("/nowhere"), path));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are written as they are, so the NULs of the "not text at all" row reach the file.
    file.write(content);
}
} // namespace

void TestServerChoice::choice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("refused");
    // With no option and an empty environment value, the build-time BaseUrl is used and nothing is
    // refused.
    QTest::newRow("nothing: the build-time server") << QStringList{"campovista"} << "" << diruz::BaseUrl() << false;
    QTest::newRow("environment") << QStringList{"campovista"} << "http://zok.example:8080" << "http://zok.example:8080"
                                 << false;
    // --server wins over the environment, and the trailing slash is dropped from the path.
    QTest::newRow("argument over environment")
        << QStringList{"campovista", "--server", "https://data.example/base/"} << "http://other.example"
        << "https://data.example/base" << false;
    QTest::newRow("argument with =") << QStringList{"campovista", "--server=http://10.0.0.5"} << "" << "http://10.0.0.5"
                                     << false;
    // The scheme must be http or https, a host must follow it, and a bare host name without a
    // scheme is refused.
    QTest::newRow("other scheme") << QStringList{"campovista", "--server", "ftp://data.example"} << "" << "" << true;
    QTest::newRow("no host") << QStringList{"campovista", "--server", "http://"} << "" << "" << true;
    QTest::newRow("not a URL") << QStringList{"campovista", "--server", "data.example"} << "" << "" << true;
    // A bad environment value is refused outright; it does not fall back to the build's server.
    QTest::newRow("bad environment") << QStringList{"campovista"} << "localhost:8470" << "" << true;
    QTest::newRow("missing value") << QStringList{"campovista", "--server"} << "" << "" << true;
    // An empty --server= is refused even though a valid environment value is there: an empty value
    // is not treated as absent.
    QTest::newRow("empty value") << QStringList{"campovista", "--server="} << "http://zok.example" << "" << true;
    // A query or a fragment gets a URL refused, even with a valid scheme and host.
    QTest::newRow("a query swallowing the paths") << QStringList{"campovista", "--server", "http://h.example/?q=1"}
                                                  << "" << "" << true;
    QTest::newRow("a fragment") << QStringList{"campovista", "--server", "http://h.example/#top"} << "" << "" << true;
    // The value holds a line break and an escape sequence; the check below makes sure the error
    // text carries neither.
    QTest::newRow("a line break") << QStringList{"campovista"} << "http://a.example\n\x1b[2J" << "" << true;
}

void TestServerChoice::choice()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, url);
    QFETCH(bool, refused);
    const diruz::ServerChoice choice = ChooseServer(arguments, environment, {});
    QCOMPARE(choice.url, url);
    // A non-empty error is the refusal; every refused row also expects an empty url.
    QCOMPARE(!choice.error.isEmpty(), refused);
    QVERIFY(!choice.error.contains(u'\n') && !choice.error.contains(QChar(0x1b)));
}

void TestServerChoice::settingsOrder_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("site");
    QTest::addColumn<QString>("url");
    // "user", "site" and "build" are turned into the expected file paths or text through the hash
    // below; the other labels are compared as they are.
    QTest::addColumn<QString>("source"); // --server, ZOK_SERVER, user, site, build
    QTest::addColumn<int>("notes");
    const QByteArray user = "[server]\nurl=http://user.example:8470/\n";
    // A comment line, an indented key, spaces around "=" and a quoted value are all accepted: the
    // expected URL is s, unquoted and without the quotes.
    const QByteArray site = "# the site's server\n[server]\n  url = \"https://site.example/zok\"\n";
    const QString u = QStringLiteral("http://user.example:8470");
    const QString s = QStringLiteral("https://site.example/zok");
    const QString b = diruz::BaseUrl();
    QTest::newRow("option over everything") << "http://arg.example" << "http://env.example" << user << site
                                            << "http://arg.example" << "--server" << 0;
    QTest::newRow("environment over the files") << "" << "http://env.example" << user << site << "http://env.example"
                                                << "ZOK_SERVER" << 0;
    QTest::newRow("user's over site's") << "" << "" << user << site << u << "user" << 0;
    QTest::newRow("site's") << "" << "" << QByteArray() << site << s << "site" << 0;
    QTest::newRow("build's") << "" << "" << QByteArray() << QByteArray() << b << "build" << 0;
    // A user's file with no [server] url entry is passed over without a note, and the site's file
    // is used.
    QTest::newRow("user's without the entry") << "" << "" << QByteArray("[export]\nfolder=/tmp\n") << site << s
                                              << "site" << 0;
    // A url entry before any section, or inside another section, is ignored, so the build's server
    // is used.
    QTest::newRow("an entry of another section") << "" << "" << QByteArray("url=http://x.example\n[other]\nurl=http://y.example\n")
                                                 << QByteArray() << b << "build" << 0;
    // With two url entries in [server], the last one is taken.
    QTest::newRow("the last entry counts") << "" << "" << QByteArray("[server]\nurl=http://a.example\nurl=http://b.example\n")
                                           << QByteArray() << "http://b.example" << "user" << 0;
    // A refused entry in the user's file costs one note, and the choice moves on to the site's
    // file.
    QTest::newRow("user's refused: site's") << "" << "" << QByteArray("[server]\nurl=zok.example:8470\n") << site << s
                                            << "site" << 1;
    // An empty entry is refused with a note, unlike a missing one, which gives no note.
    QTest::newRow("empty entry refused") << "" << "" << QByteArray("[server]\nurl=\n") << QByteArray() << b << "build"
                                         << 1;
    // Each refused file adds a note: two here, with the build's server in the end.
    QTest::newRow("both refused: build's") << "" << "" << QByteArray("[server]\nurl=ftp://a.example\n")
                                           << QByteArray("[server]\nurl=http://h.example/?x=1\n") << b << "build" << 2;
    // A folder, a pipe, a dangling link and a self-link each give one note, and the site's file is
    // used.
    QTest::newRow("a folder for a file") << "" << "" << QByteArray("<folder>") << site << s << "site" << 1;
    QTest::newRow("a pipe for a file") << "" << "" << QByteArray("<pipe>") << site << s << "site" << 1;
    QTest::newRow("a link to nothing") << "" << "" << QByteArray("<dangling>") << site << s << "site" << 1;
    QTest::newRow("a link to itself") << "" << "" << QByteArray("<loop>") << site << s << "site" << 1;
    // The length 14 keeps the NULs; with no valid [server] entry found, the file gives no note and
    // the site's file is used.
    QTest::newRow("not text at all") << "" << "" << QByteArray("\x00\xff\xfe[server\x00url=\x01\n", 14) << site << s
                                     << "site" << 0;
    // Over 70000 bytes, the file is refused with a note even though a valid entry stands at its
    // start.
    QTest::newRow("far too large") << "" << "" << QByteArray("[server]\nurl=http://big.example\n") + QByteArray(70000, '#')
                                   << site << s << "site" << 1;
    // A refused environment value stops the choice: no url, no source and no notes, so the pipe in
    // the user's folder is never opened.
    QTest::newRow("refused environment is refused, files not read")
        << "" << "ftp://env.example" << QByteArray("<pipe>") << site << "" << "" << 0;
}

void TestServerChoice::settingsOrder()
{
    QFETCH(QString, argument);
    QFETCH(QString, environment);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, site);
    QFETCH(QString, url);
    QFETCH(QString, source);
    QFETCH(int, notes);
    QTemporaryDir dir;
    const QString userFolder = dir.filePath(QStringLiteral("config"));
    // The site's file is the first of the site folders that holds one.
    const QStringList siteFolders{dir.filePath(QStringLiteral("xdg-empty")), dir.filePath(QStringLiteral("xdg"))};
    // A null QByteArray means no file at all; the rows pass QByteArray() for that case.
    if (!user.isNull())
        writeSettings(userFolder, user);
    if (!site.isNull())
        writeSettings(siteFolders[1], site);
    const desktop::SettingsFiles files = desktop::SettingsFilesIn(userFolder, siteFolders);
    // The first argument is the program name that starts every note, as checked below.
    QStringList arguments{QStringLiteral("zok-report")};
    if (!argument.isEmpty())
        arguments << QStringLiteral("--server") << argument;
    const diruz::ServerChoice choice = ChooseServer(arguments, environment, files);
    QCOMPARE(choice.url, url);
    const QHash<QString, QString> sources{{QStringLiteral("user"), files.user},
                                          {QStringLiteral("site"), files.site},
                                          {QStringLiteral("build"), QStringLiteral("the build")}};
    // Labels missing from the hash, such as "--server" or "ZOK_SERVER", are expected as the source
    // text itself.
    QCOMPARE(choice.source, sources.value(source, source));
    QCOMPARE(choice.notes.size(), notes);
    for (const QString &note : choice.notes) {
        // Each note starts with the program name followed by a path in the temporary folder, and
        // ends in "passed over".
        QVERIFY2(note.startsWith(QStringLiteral("zok-report: ") + dir.path()) && note.endsWith(QStringLiteral("passed over")),
                 qPrintable(note));
        // No note may carry a line break or the control byte from the "not text at all" row.
        QVERIFY(!note.contains(u'\n') && !note.contains(QChar(1)));
    }
    // There is an error exactly when no URL was chosen.
    QCOMPARE(choice.error.isEmpty(), !url.isEmpty());
}

void TestServerChoice::programRefusesABadServer()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start without a display before it refuses the
    // server.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CAMPOVISTA), {QStringLiteral("--server"), QStringLiteral("ftp://data.example")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // A refused server ends the program normally with exit code 2.
    QCOMPARE(program.exitCode(), 2);
    // Only the last line of standard error is checked, so any lines printed before it do not
    // matter.
    const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
    QVERIFY(lines.last().startsWith("campovista: the server must be an http:// or https:// URL"));
}

void TestServerChoice::programsSayTheServerInUse_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("campovista") << QStringLiteral(CAMPOVISTA);
    QTest::newRow("zok-report") << QStringLiteral(ZOK_REPORT);
}

// Both programs read the same files: the user's is refused with one line on
// standard error, the site's is used and named in --help.
void TestServerChoice::programsSayTheServerInUse()
{
    QFETCH(QString, program);
    QTemporaryDir dir;
    // The user's file holds a URL with no scheme, which is refused; the site's file holds a valid
    // one.
    writeSettings(dir.filePath(QStringLiteral("home/.config")), "[server]\nurl=zok.example\n");
    writeSettings(dir.filePath(QStringLiteral("etc/xdg")), "[server]\nurl=http://site.example:8471\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ZOK_SERVER"));
    // A relative folder counts as none: the user's file is in ~/.config.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("relative"));
    // HOME points into the temporary folder, so the user's file is looked for in its .config.
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    // XDG_CONFIG_DIRS makes etc/xdg the only site folder.
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("etc/xdg")));
    const QString site = dir.filePath(QStringLiteral("etc/xdg/campovista/campovista.conf"));
    const QString user = dir.filePath(QStringLiteral("home/.config/campovista/campovista.conf"));

    // Each run must exit with code 0, even when it prints the note about a refused file.
    const auto run = [&](const QStringList &arguments, QString &out, QString &err) {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(program, arguments);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
    };
    QString out, err;
    run({QStringLiteral("--help")}, out, err);
    // --help names the URL in use and the file it came from.
    QVERIFY2(out.contains(QStringLiteral("\n  http://site.example:8471 (from %1)\n").arg(site)), qPrintable(out));
    // --help also lists both settings paths, the user's one first and the site's one after it.
    QVERIFY2(out.contains(QStringLiteral("\n  %1\n  %2\n").arg(user, site)), qPrintable(out));
    const QString program_ = QFileInfo(program).fileName();
    // The refused user's file gives exactly one line, made of the program name, the file path, the
    // value quoted and the reason.
    QCOMPARE(err, QStringLiteral("%1: %2: server/url \"zok.example\" is not an http:// or https:// URL with a host "
                                 "and no query; passed over\n")
                      .arg(program_, user));

    // The environment value is set now, but the --server option below still wins over it.
    environment.insert(QStringLiteral("ZOK_SERVER"), QStringLiteral("http://env.example"));
    // An escape in the address is printed as it is, not filled in.
    run({QStringLiteral("--help"), QStringLiteral("--server=https://arg.example/dati%3Azok/")}, out, err);
    QVERIFY2(out.contains(QStringLiteral("\n  https://arg.example/dati%3Azok (from --server)\n")), qPrintable(out));
    // With --server given, the refused user's file gives no line on standard error.
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestServerChoice)
#include "tst_serverchoice.moc"
