/*
 * Draws the windows' pictures with QPainter rather than loading them: the terms text on a pale
 * page, and four coloured variants of a mast emblem. Each picture is sized to the box the caller
 * passes in.
 */
#include "pictures.h"

#include "basic/fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

namespace windows {

using basic::uiFont;

QImage termsPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 248, 236));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    // Inset so that the 2-pixel border stays entirely inside the image.
    p.drawRect(image.rect().adjusted(2, 2, -3, -3));

    p.setFont(uiFont(12, true));
    const QRect title(12, 10, size.width() - 24, 28);
    p.drawText(title, Qt::AlignCenter, QStringLiteral("Condizioni d'uso del servizio cloud ZOK"));

    static const char *const lines[] = {
        "1. I dati di radiomonitoring sono forniti a solo scopo informativo.",
        "2. Le misure sono rilevate ogni 10 minuti e possono contenere lacune.",
        "3. E' vietata la diffusione dei dati a terzi senza autorizzazione.",
        "4. Il servizio puo' essere sospeso o modificato senza preavviso.",
        "5. Nessuna garanzia e' data sull'esattezza e sulla completezza dei dati.",
        "Premendo \"Accetto\" si dichiara di aver letto e accettato le condizioni.",
    };
    p.setFont(uiFont(9.75));
    p.setPen(Qt::black);
    int y = title.bottom() + 16;
    // The height left below the title is split evenly among the six lines. For example, a height
    // of 271 gives a title bottom of 37, y = 53 and step = (271 - 53 - 8) / 6 = 35.
    const int step = (size.height() - y - 8) / int(std::size(lines));
    for (const char *line : lines) {
        p.drawText(QRect(24, y, size.width() - 48, step), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(line));
        y += step;
    }
    return image;
}

QImage designPicture(int index, QSize size)
{
    static const QColor tops[] = {QColor(20, 60, 140), QColor(10, 90, 120), QColor(40, 40, 110),
                                  QColor(70, 20, 90)};
    static const char *const captions[] = {"Radiomonitoring FM", "Diruz ZOK", "Campo e deviazione",
                                           "Stereo e RDS"};
    // Out-of-range indexes are clamped, so 0 draws the first variant and 7 draws the fourth.
    const int i = qBound(1, index, 4) - 1;

    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, tops[i]);
    sky.setColorAt(1, QColor(200, 220, 240));
    p.fillRect(image.rect(), sky);

    // A mast with radio waves, the service's emblem.
    const QPointF top(size.width() / 2.0, size.height() * 0.35);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.drawLine(top, QPointF(top.x() - size.width() * 0.08, size.height() * 0.9));
    p.drawLine(top, QPointF(top.x() + size.width() * 0.08, size.height() * 0.9));
    p.setPen(QPen(Qt::white, 2));
    for (int r = 1; r <= 3; ++r) {
        // The three arcs have radii of 8%, 16% and 24% of the shorter side. Qt angles are in
        // sixteenths of a degree, so each arc spans 30° to 150°, above the mast's top.
        const qreal radius = r * qMin(size.width(), size.height()) * 0.08;
        p.drawArc(QRectF(top.x() - radius, top.y() - radius, 2 * radius, 2 * radius), 30 * 16, 120 * 16);
    }
    p.setFont(uiFont(10, true));
    p.drawText(QRect(0, 6, size.width(), 24), Qt::AlignCenter, QString::fromUtf8(captions[i]));
    return image;
}

} // namespace windows
