#include "diruz/gallery.h"
#include "diruz/transfer.h"
#include "diruz/urls.h"
#include "shell/environment.h"
#include "shell/pause.h"
#include "support/loopbackserver.h"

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
    void slideshowOrder();
    void singlePictureRepeats();

private:
    LoopbackServer m_server;
    Transfer m_inet;
    std::unique_ptr<QTemporaryDir> m_dir;
};

static std::string encoded(const char *format, QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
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
    shell::Pauses::picture = std::chrono::milliseconds(0);
    static const std::map<std::string, std::string> files = {
        {"/topic/my_img/IMG_1a.jpg", encoded("JPEG", Qt::red)},
        {"/topic/my_img/IMG_2b.png", encoded("PNG", Qt::green)},
        {"/topic/my_img/IMG_3c.bmp", encoded("BMP", Qt::blue)},
        {"/topic/my_img/IMG_1d.gif", SmallestGif},
        {"/topic/my_img/text.jpg", "this is not a picture"},
    };
    m_server.server.Get(".*", [](const httplib::Request &req, httplib::Response &res) {
        const auto it = files.find(req.path);
        if (it == files.end()) {
            res.status = 404;
            res.set_content("<html>Not Found</html>", "text/html");
            return;
        }
        res.set_content(it->second, "application/octet-stream");
    });
    m_server.start();
    setBaseUrl(m_server.url());
}

void TestGallery::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    shell::setAppPath(m_dir->path() + "/app");
    QDir().mkpath(m_dir->path() + "/app");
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
}

void TestGallery::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(SafePictureName(name), safe);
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
    shell::Form1Vars form;
    form.List2 = names;
    QCOMPARE(int(DownloadImages(form, m_inet)), int(stored.size()));
    QCOMPARE(form.List2, stored);
    QDir folder(PictureFolder());
    QStringList expected = stored;
    expected.sort();
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), expected);
    // Nothing written outside the picture folder.
    QCOMPARE(QDir(m_dir->path() + "/app").entryList(QDir::Files), QStringList{});
    QVERIFY(!QFile::exists(m_dir->path() + "/x.jpg"));
    for (const QString &name : stored)
        QVERIFY2(!LoadPictureFromURL(m_inet, PictureFolder() + name).isNull(), qPrintable(name));
}

void TestGallery::unwritableFolderStoresNothing()
{
    QFile blocker(m_dir->path() + "/app/immagini");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    shell::Form1Vars form;
    form.List2 = QStringList{"IMG_1a.jpg", "IMG_2b.png"};
    QCOMPARE(int(DownloadImages(form, m_inet)), 0);
    QVERIFY(form.List2.isEmpty());
}

void TestGallery::slideshowOrder()
{
    shell::Form1Vars form;
    form.List2 = QStringList{"IMG_1a.jpg", "IMG_2b.jpg", "IMG_3c.jpg"};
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
    shell::Form1Vars form;
    QVERIFY(!NextSlide(form)); // an empty list does nothing
    form.List2 = QStringList{"IMG_1a.jpg"};
    for (int tick = 0; tick < 3; ++tick) {
        const std::optional<Slide> slide = NextSlide(form);
        QVERIFY(slide);
        QCOMPARE(slide->slot, 1);
        QCOMPARE(form.iImg, int16_t(0));
    }
}

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
