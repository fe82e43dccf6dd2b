#include "gallery.h"

#include "basic/filenames.h"
#include "basic/vbtext.h"
#include "desktop/environment.h"
#include "desktop/pause.h"
#include "transfer.h"
#include "urls.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

namespace diruz {

namespace {
QImage readPicture(QImageReader &reader)
{
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        return QImage();
    // For a format that does not tell its size up front, the decoder's own
    // allocation limit still refuses anything larger.
    reader.setAllocationLimit(int(MaxPicturePixels * 4 / (1024 * 1024)));
    return reader.read();
}
} // namespace

QString PictureFolder()
{
    return desktop::AppPath() + QStringLiteral("/immagini/");
}

QImage LoadPictureFromURL(Transfer &inet, const QString &url)
{
    if (url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        || url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        std::optional<QByteArray> bytes = inet.Fetch(url);
        if (!bytes)
            return QImage();
        QBuffer buffer(&*bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return readPicture(reader);
    }
    // Stored pictures may carry any extension; trust their content.
    QImageReader reader(url);
    return readPicture(reader);
}

int16_t DownloadImages(LinkState &link, Transfer &inet)
{
    const QString folder = PictureFolder();
    QDir().mkpath(folder);
    qsizetype k = 0;
    while (k < link.List2.size()) {
        desktop::DoEvents();
        if (k >= link.List2.size()) // the list may change while events run
            break;
        const QString name = link.List2.at(k);
        bool stored = false;
        if (basic::SafeFileName(name)) {
            desktop::Pause(desktop::Pauses::picture);
            link.Image5 = LoadPictureFromURL(inet, PictureUrl(name));
            stored = !link.Image5.isNull() && link.Image5.save(folder + name, "BMP");
        }
        if (stored)
            ++k;
        else if (k < link.List2.size())
            link.List2.removeAt(k);
    }
    return static_cast<int16_t>(qMin<qsizetype>(k, INT16_MAX));
}

std::optional<Slide> NextSlide(LinkState &link)
{
    const qsizetype n = link.List2.size();
    if (n == 0)
        return std::nullopt;
    // Counted in a wider integer: the position wraps before it could leave 16 bits.
    const qsizetype next = qsizetype(link.iImg) + 1;
    link.iImg = (next >= n || next > INT16_MAX) ? int16_t(0) : int16_t(next);
    const QString name = link.List2.at(link.iImg);
    const int slot = int(basic::Val(basic::Mid(name, 5, 1)));
    if (slot != 1 && slot != 2)
        return std::nullopt;
    return Slide{slot, PictureFolder() + name};
}

} // namespace diruz
