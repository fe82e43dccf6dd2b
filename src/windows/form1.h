#pragma once
// The main window: connection buttons, month selector, record grid, status log
// and slideshow, plus the hidden buffers the transfer code works in.

#include "catalogue/mainstate.h"
#include "desktop/statuslog.h"
#include "diruz/transfer.h"

#include <QListWidget>
#include <QTimer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QFrame;

namespace windows {

class FlexGrid;
class ReleaseButton;

class DebugList : public QListWidget, public desktop::StatusLog {
public:
    using QListWidget::QListWidget;
    void AddItem(const QString &line) override { addItem(line); }
};

class Form1 : public QWidget, public catalogue::MainState {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    void Form_Load();

    // Event handlers; the program connects them to their controls.
    void Command1_Click();
    void Command2_MouseUp();
    void cmdDwn_MouseUp();
    void cmdUp_MouseUp();
    void tmrImg_Timer();
    void Inet1_StateChanged(int State);
    void grd_Click(int row);

    // A record saved from the server, shown as if its row had been clicked;
    // `month` 0 lets the file's folder or header tell. A file that is no
    // record gets the failure box of a bad download.
    void OpenRecordFile(const QString &path, int month);

    QLabel *Image1;
    QLabel *Image2;
    QLabel *Image3;
    QLabel *Image4;
    QPushButton *Command1;
    ReleaseButton *Command2;
    QFrame *Shape1;
    ReleaseButton *cmdDwn;
    QLabel *lblDate;
    ReleaseButton *cmdUp;
    QGroupBox *Frame1;
    FlexGrid *grd;
    DebugList *lstDebug;
    QTimer tmrImg;
    diruz::Transfer Inet1;

    // Set while the connection is being opened, a month requested or a record
    // downloaded, so that no other request can start in the middle of it.
    bool requestRunning = false;

signals:
    // The record buffer holds the chosen record: the report window is due.
    void showReport();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QStringList recordCells(int row) const;
    // Gives the previous row back its normal colours and marks `row` as chosen.
    void highlightRow(int row);
    void addDecorationLines();
    void afterMonthChange();
};

} // namespace windows
