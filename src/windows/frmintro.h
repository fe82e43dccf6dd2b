#pragma once
// The terms-of-use window shown at start.

#include <QWidget>

class QLabel;

namespace windows {

class ReleaseButton;

class frmIntro : public QWidget {
    Q_OBJECT
public:
    explicit frmIntro(QWidget *parent = nullptr);

    ReleaseButton *cmdOK;
    ReleaseButton *cmdNo;
    QLabel *Picture1;

signals:
    // "Accetto": the program goes on to the main window.
    void accepted();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdOK_MouseUp();
    void cmdNo_MouseUp();
    bool m_unloading = false;
};

} // namespace windows
