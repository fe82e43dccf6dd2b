/*
 * Tests how picture names are judged safe, how pictures are fetched from a local HTTP server into
 * the picture folder, and how the slideshow steps through the stored names. initTestCase fills the
 * server with pictures encoded in memory. Before each test, init makes a fresh ProgramFixture,
 * points the base address at the server and makes the application folder. DownloadImages reads
 * names from LinkState::List2, stores what it can and shrinks List2 to the stored names. NextSlide
 * reads List2 and moves LinkState::iImg.
 */
#include "basic/filenames.h"
#include "diruz/gallery.h"
#include "diruz/transfer.h"
#include "diruz/urls.h"
#include "support/loopbackserver.h"
#include "support/programfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace diruz;

class TestGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void safeNames_data();
    void safeNames();
    void downloadStoresWhatItCan_data();
    void downloadStoresWhatItCan();
    void unwritableFolderStoresNothing();
    void oversizedPictureRefused();
    void slideshowOrder();
    void singlePictureRepeats();
    void slideshowPositionNeverLeaves16Bits();

private:
    // Kept one level below the fixture's path, so downloadStoresWhatItCan can check both this
    // folder and its parent for files written outside the picture folder.
    QString appFolder() const { return m_program->appPath() + "/app"; }

    LoopbackServer m_server;
    Transfer m_inet;
    std::unique_ptr<ProgramFixture> m_program;
};

// Returns a picture of one colour, encoded in the given format, as the bytes the server sends.
static std::string encoded(const char *format, QColor colour, QSize size = QSize(40, 30),
                           QImage::Format pixels = QImage::Format_RGB32)
{
    QImage image(size, pixels);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Qt reads GIF but does not write it: one pixel, by hand.
static const std::string SmallestGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                     ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35);

void TestGallery::initTestCase()
{
    // Static, so the handler reaches it without a capture and it outlives this function.
    static const std::map<std::string, std::string> files = {
        // Small files of many pixels: just within the bound and just beyond it.
        {"/topic/my_img/IMG_1big.png", encoded("PNG", Qt::white, QSize(4096, 4096), QImage::Format_Mono)},
        {"/topic/my_img/IMG_1huge.png", encoded("PNG", Qt::white, QSize(4097, 4096), QImage::Format_Mono)},
        {"/topic/my_img/IMG_1a.jpg", encoded("JPEG", Qt::red)},
        {"/topic/my_img/IMG_2b.png", encoded("PNG", Qt::green)},
        {"/topic/my_img/IMG_3c.bmp", encoded("BMP", Qt::blue)},
        {"/topic/my_img/IMG_1d.gif", SmallestGif},
        {"/topic/my_img/text.jpg", "this is not a picture"},
    };
    m_server.server.Get(".*", [](const httplib::Request &req, httplib::Response &res) {
        const auto it = files.find(req.path);
        // Any name not in the map, such as IMG_9z.jpg, gets a 404 page.
        if (it == files.end()) {
            res.status = 404;
            res.set_content("<html>Not Found</html>", "text/html");
            return;
        }
        res.set_content(it->second, "application/octet-stream");
    });
    m_server.start();
}

void TestGallery::init()
{
    // The previous test's fixture is destroyed before the next is made, so two never exist at
    // once.
    m_program.reset();
    m_program = std::make_unique<ProgramFixture>();
    // Every download goes to the loopback server, and pictures are stored under the application
    // folder made below.
    setBaseUrl(m_server.url());
    desktop::setAppPath(appFolder());
    QDir().mkpath(appFolder());
}

void TestGallery::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "IMG_1a.jpg" << true;
    QTest::newRow("blank inside") << "IMG 1a.jpg" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("parent") << "../x.jpg" << false;
    QTest::newRow("two dots only") << ".." << false;
    QTest::newRow("subfolder") << "a/b.jpg" << false;
    QTest::newRow("backslash") << "a\\b.jpg" << false;
    QTest::newRow("root") << "/etc/x.jpg" << false;
    QTest::newRow("drive") << "C:x.jpg" << false;
    QTest::newRow("control character") << QString("a\nb.jpg") << false;
    // Names that are devices or that Windows would trim: unsafe on some platform.
    QTest::newRow("device") << "CON" << false;
    QTest::newRow("device with extension") << "nul.jpg" << false;
    QTest::newRow("printer") << "Prn.bmp" << false;
    QTest::newRow("serial port") << "COM1" << false;
    QTest::newRow("parallel port") << "lpt9.gif" << false;
    QTest::newRow("console input") << "CONIN$" << false;
    // A superscript digit after COM counts as a port number, just as an ASCII one does.
    QTest::newRow("superscript port") << QString::fromUtf8("COM¹.jpg") << false;
    QTest::newRow("device, blank before extension") << "NUL .txt" << false;
    QTest::newRow("device-like name") << "CONSOLE.jpg" << true;
    QTest::newRow("port 0 is no device") << "COM0.jpg" << true;
    QTest::newRow("trailing blank") << "IMG_1a.jpg " << false;
    QTest::newRow("trailing dot") << "IMG_1a.jpg." << false;
}

void TestGallery::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(basic::SafeFileName(name), safe);
}

void TestGallery::downloadStoresWhatItCan_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("names leaving the folder") << QStringList{"../x.jpg", "a/b.jpg", "IMG_1a.jpg"}
                                              << QStringList{"IMG_1a.jpg"};
    QTest::newRow("second cannot be fetched") << QStringList{"IMG_1a.jpg", "IMG_9z.jpg", "IMG_2b.png"}
                                              << QStringList{"IMG_1a.jpg", "IMG_2b.png"};
    QTest::newRow("every format") << QStringList{"IMG_1a.jpg", "IMG_2b.png", "IMG_3c.bmp", "IMG_1d.gif"}
                                  << QStringList{"IMG_1a.jpg", "IMG_2b.png", "IMG_3c.bmp", "IMG_1d.gif"};
    QTest::newRow("not a picture") << QStringList{"text.jpg"} << QStringList{};
    QTest::newRow("empty name") << QStringList{""} << QStringList{};
}

void TestGallery::downloadStoresWhatItCan()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, stored);
    LinkState form;
    form.List2 = names;
    // The return value is the number of pictures stored, and List2 keeps only their names, in the
    // order they had.
    QCOMPARE(int(DownloadImages(form, m_inet)), int(stored.size()));
    QCOMPARE(form.List2, stored);
    QDir folder(PictureFolder());
    QStringList expected = stored;
    expected.sort();
    // The folder listing is sorted by name, so the expectation is sorted too.
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), expected);
    // Nothing written outside the picture folder.
    QCOMPARE(QDir(appFolder()).entryList(QDir::Files), QStringList{});
    QVERIFY(!QFile::exists(m_program->appPath() + "/x.jpg"));
    // Each stored file must decode as a picture; a reply that is no picture, like text.jpg, is
    // never kept.
    for (const QString &name : stored)
        QVERIFY2(!LoadPictureFromURL(m_inet, PictureFolder() + name).isNull(), qPrintable(name));
}

void TestGallery::unwritableFolderStoresNothing()
{
    // A plain file under the picture folder's name keeps the folder from being made.
    QFile blocker(appFolder() + "/immagini");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LinkState form;
    form.List2 = QStringList{"IMG_1a.jpg", "IMG_2b.png"};
    QCOMPARE(int(DownloadImages(form, m_inet)), 0);
    // With nothing stored, List2 is emptied rather than left holding names without a file.
    QVERIFY(form.List2.isEmpty());
}

void TestGallery::oversizedPictureRefused()
{
    LinkState form;
    // IMG_1huge.png is one column wider than the 4096 by 4096 IMG_1big.png, enough to be refused;
    // the refusal does not stop the picture after it.
    form.List2 = QStringList{"IMG_1huge.png", "IMG_1big.png"};
    QCOMPARE(int(DownloadImages(form, m_inet)), 1);
    QCOMPARE(form.List2, QStringList{"IMG_1big.png"});
    QCOMPARE(QDir(PictureFolder()).entryList(QDir::Files), QStringList{"IMG_1big.png"});
}

void TestGallery::slideshowOrder()
{
    LinkState form;
    form.List2 = QStringList{"IMG_1a.jpg", "IMG_2b.jpg", "IMG_3c.jpg"};
    // From iImg 0 the first tick shows the second name in slot 2; a tick with no slide counts as
    // slot 0, and the path is checked only when a slide comes.
    const QList<int> tickSlots = {2, 0, 1, 2, 0, 1};
    const QStringList shown = {"IMG_2b.jpg", "", "IMG_1a.jpg", "IMG_2b.jpg", "", "IMG_1a.jpg"};
    for (int tick = 0; tick < tickSlots.size(); ++tick) {
        const std::optional<Slide> slide = NextSlide(form);
        QCOMPARE(slide ? slide->slot : 0, tickSlots[tick]);
        if (slide)
            QCOMPARE(slide->path, PictureFolder() + shown[tick]);
    }
}

void TestGallery::singlePictureRepeats()
{
    LinkState form;
    QVERIFY(!NextSlide(form)); // an empty list does nothing
    form.List2 = QStringList{"IMG_1a.jpg"};
    for (int tick = 0; tick < 3; ++tick) {
        const std::optional<Slide> slide = NextSlide(form);
        QVERIFY(slide);
        QCOMPARE(slide->slot, 1);
        // With a single name the position wraps back to 0 on every tick.
        QCOMPARE(form.iImg, int16_t(0));
    }
}

void TestGallery::slideshowPositionNeverLeaves16Bits()
{
    LinkState form;
    for (int i = 0; i < 40000; ++i)
        form.List2 << QStringLiteral("IMG_1%1.jpg").arg(i);
    // From 32766 the next tick moves to 32767 and shows that index, the name IMG_1 followed by
    // 32767.
    form.iImg = 32766;
    QCOMPARE(NextSlide(form)->path, PictureFolder() + "IMG_132767.jpg");
    QCOMPARE(form.iImg, int16_t(32767));
    // The next position would leave 16 bits: the show starts over.
    QCOMPARE(NextSlide(form)->path, PictureFolder() + "IMG_10.jpg");
    QCOMPARE(form.iImg, int16_t(0));
}

// QTEST_MAIN rather than the GUI-less form of the other tests, so a GUI application object exists
// while pictures are encoded and decoded.
QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
