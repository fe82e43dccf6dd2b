#pragma once
// The main window's side of the link to the data server: the link flag, the
// reply buffer and the picture state, and the request primitive on them.

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace diruz {

class Transfer;

struct LinkState {
    int16_t bConnesso = 0; // 0 link down, -1 link up
    QString RichTBox1;     // text of the last reply
    QStringList List2;     // slideshow picture names
    int16_t iImg = 0;      // slideshow position in List2
    QImage Image5;         // the picture just downloaded
};

// Empties the reply buffer, fetches the URL into it and lets the state events
// run. False when the link is down afterwards. The HTTP status goes to
// `status` when given.
bool Request(LinkState &link, Transfer &Inet1, const QString &url, int *status = nullptr);

} // namespace diruz
