#pragma once
// The report window's canvas on screen: the chart image, then the lines and
// the day label that float over it.

#include "charts/chartpage.h"

#include <QWidget>

namespace windows {

class PicView : public QWidget {
    Q_OBJECT
public:
    PicView(charts::ChartPage &page, QWidget *parent = nullptr);

signals:
    // Positions in canvas twips.
    void mouseMoved(double X, double Y);
    void mouseUp(double X, double Y);
    // A left button pressed and released over the canvas; after mouseUp.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    charts::ChartPage &m_page;
    bool m_pressed = false;
};

} // namespace windows
