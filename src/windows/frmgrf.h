#pragma once
// The report window: a top bar with the report's year, month and record and
// four buttons, and the page-sized chart canvas moved by a scroll bar.

#include "charts/chartpage.h"
#include "report/reportstate.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

class QGroupBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace windows {

class PicView;
class ReleaseButton;

class frm_Grf : public QWidget, public report::ReportState {
    Q_OBJECT
public:
    // The record's lines are the main window's record buffer.
    explicit frm_Grf(const QStringList &List3, QWidget *parent = nullptr);

    // Shows the window modeless and runs the activation once: the main
    // window, where the user clicked, hands over to it.
    void Show();

    // Event handlers; the program connects them to their controls.
    void Form_Activate();
    void cmdTorna_MouseUp();
    void Command1_Click();
    void scrFatt_Change(int value);
    void Pic_MouseMove(double X, double Y);
    void Pic_MouseUp(double Y);
    void Pic_Click();
    void cmd_Salva_Click();
    void cmd_Print_Click();

    QGroupBox *Frame1;
    QLabel *Label1;
    QLabel *lblAnno;
    QLabel *lblMese;
    QLabel *lblRecord;
    ReleaseButton *cmdTorna;
    QPushButton *cmd_Salva;
    QPushButton *cmd_Print;
    QPushButton *Command1;
    QFrame *Frame2;
    PicView *Pic;
    QScrollBar *scrFatt;

    charts::ChartPage page;

private:
    bool drawOverview();
    void reportFailure();

    const QStringList &m_List3;
};

} // namespace windows
