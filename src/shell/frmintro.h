/*
 * Declares the start window's OK and No buttons, its picture label, mouse-up handlers for both
 * buttons, and a close handler with an unloading flag.
 */
#pragma once
// The terms-of-use window shown at start.

#include <QWidget>

class QLabel;

namespace shell {

class ReleaseButton;

class frmIntro : public QWidget {
    Q_OBJECT
public:
    explicit frmIntro(QWidget *parent = nullptr);

    ReleaseButton *cmdOK;
    ReleaseButton *cmdNo;
    QLabel *Picture1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdOK_MouseUp();
    void cmdNo_MouseUp();
    bool m_unloading = false;
};

} // namespace shell
