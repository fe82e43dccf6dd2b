/*
 * Shows the terms picture with accept and refuse buttons. Accepting marks the window as unloading
 * before emitting accepted, refusing ends the program, and closing it any other way also ends the
 * program unless it is already ending.
 */
#include "frmintro.h"

#include "desktop/environment.h"
#include "basic/fonts.h"
#include "pictures.h"
#include "releasebutton.h"
#include "window.h"

#include <QCloseEvent>
#include <QLabel>

namespace windows {

using basic::uiFont;

frmIntro::frmIntro(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Z.O.K. Dezorodeitoring cloud "));
    setClientTwips(this, 9735, 4830);
    setColors(this, FormGrey, Qt::black);
    setFont(uiFont());

    cmdOK = new ReleaseButton(QStringLiteral("Accetto"), this);
    placeTwips(cmdOK, 2310, 4290, 1755, 435);
    cmdNo = new ReleaseButton(QStringLiteral("Rifiuto"), this);
    placeTwips(cmdNo, 6240, 4290, 1755, 435);
    Picture1 = new QLabel(this);
    placeTwips(Picture1, 60, 90, 9585, 4065);
    // The picture is drawn at the label's size after placement, so it fills the label exactly.
    Picture1->setPixmap(QPixmap::fromImage(termsPicture(Picture1->size())));
    // Tab focus lets the picture be reached after the two buttons in the tab order.
    Picture1->setFocusPolicy(Qt::TabFocus);

    setTabOrder(cmdOK, cmdNo);
    setTabOrder(cmdNo, Picture1);
    cmdOK->setFocus();

    connect(cmdOK, &ReleaseButton::mouseUp, this, &frmIntro::cmdOK_MouseUp);
    connect(cmdNo, &ReleaseButton::mouseUp, this, &frmIntro::cmdNo_MouseUp);
}

void frmIntro::cmdOK_MouseUp()
{
    // Set before emitting, because a handler of accepted may close this window, and closeEvent
    // must then not end the program.
    m_unloading = true;
    emit accepted();
}

void frmIntro::cmdNo_MouseUp()
{
    desktop::EndProgram();
}

void frmIntro::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_unloading && !desktop::ProgramEnding())
        desktop::EndProgram();
}

} // namespace windows
