#pragma once
// The report window: a top bar with the report's year, month and record and
// four buttons, and the page-sized chart canvas moved by a scroll bar.

#include "charts/chartpage.h"
#include "report/recordmodel.h"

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

class frm_Grf : public QWidget {
    Q_OBJECT
public:
    // The record's lines are the main window's record buffer.
    explicit frm_Grf(const QStringList &List3, QWidget *parent = nullptr);

    // Shows the window modeless; coming to it from another window of the
    // program runs the activation once.
    void Show();

    // Event handlers; the program connects them to their controls.
    void Form_Activate();
    void cmdTorna_MouseUp();
    void Command1_Click();
    void scrFatt_Change(int value);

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

    // The report's state.
    report::RecordModel model; // lst_item_month, lst_item_day, sIntest0, sCampoOK
    QString sRecord;
    QString sSito;
    QString sNomeMese;
    int16_t iGiorno = 0;
    int16_t iMouseY = 0;
    // 0 nothing yet, 1 overview, 2 field-strength day, 3 modulation day, -1 switching.
    int16_t iGrafico = 0;
    charts::ChartPage page;

private:
    bool drawOverview();
    void reportFailure();

    const QStringList &m_List3;
};

} // namespace windows
