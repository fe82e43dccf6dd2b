#pragma once
// The picture gallery: download of the listed pictures into the local picture
// folder and the slideshow step that picks the next one.

#include "link.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace diruz {

class Transfer;

// Pictures of more pixels than this are refused before they are decoded: a
// small file can unpack into a huge bitmap.
inline constexpr qint64 MaxPicturePixels = 4096 * 4096;

// The folder the pictures are stored in, with its trailing separator.
QString PictureFolder();

// A picture from an HTTP address or a local file; a null image on failure.
QImage LoadPictureFromURL(Transfer &inet, const QString &url);

// Stores every picture of List2; names that fail are removed from it.
// Returns the number stored.
int16_t DownloadImages(LinkState &link, Transfer &inet);

struct Slide {
    int slot;     // 1 or 2: the image box to show it in
    QString path; // the stored picture
};

// Advances iImg; the picture to show, if its name names a slot.
std::optional<Slide> NextSlide(LinkState &link);

} // namespace diruz
