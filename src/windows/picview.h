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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    charts::ChartPage &m_page;
};

} // namespace windows
