#include "gallery.h"

#include "basic/vbtext.h"
#include "shell/environment.h"
#include "shell/pause.h"
#include "transfer.h"
#include "urls.h"

#include <QDir>
#include <QImageReader>

namespace diruz {

QString PictureFolder()
{
    return shell::AppPath() + QStringLiteral("/immagini/");
}

bool SafePictureName(const QString &name)
{
    if (name.isEmpty() || name == u'.' || name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral(".."))
        || name.contains(u':'))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

QImage LoadPictureFromURL(Transfer &inet, const QString &url)
{
    if (url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        || url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        const std::optional<QByteArray> bytes = inet.Fetch(url);
        return bytes ? QImage::fromData(*bytes) : QImage();
    }
    // Stored pictures may carry any extension; trust their content.
    QImageReader reader(url);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

int16_t DownloadImages(shell::Form1Vars &form, Transfer &inet)
{
    const QString folder = PictureFolder();
    QDir().mkpath(folder);
    qsizetype k = 0;
    while (k < form.List2.size()) {
        shell::DoEvents();
        if (k >= form.List2.size()) // the list may change while events run
            break;
        const QString name = form.List2.at(k);
        bool stored = false;
        if (SafePictureName(name)) {
            shell::Pause(shell::Pauses::picture);
            form.Image5 = LoadPictureFromURL(inet, PictureUrl(name));
            stored = !form.Image5.isNull() && form.Image5.save(folder + name, "BMP");
        }
        if (stored)
            ++k;
        else if (k < form.List2.size())
            form.List2.removeAt(k);
    }
    return static_cast<int16_t>(qMin<qsizetype>(k, INT16_MAX));
}

std::optional<Slide> NextSlide(shell::Form1Vars &form)
{
    const qsizetype n = form.List2.size();
    if (n == 0)
        return std::nullopt;
    ++form.iImg;
    if (form.iImg >= n)
        form.iImg = 0;
    const QString name = form.List2.at(form.iImg);
    const int slot = int(basic::Val(basic::Mid(name, 5, 1)));
    if (slot != 1 && slot != 2)
        return std::nullopt;
    return Slide{slot, PictureFolder() + name};
}

} // namespace diruz
