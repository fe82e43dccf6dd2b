#pragma once
// The main window's status log, line by line.

#include "app/forms.h"
#include "windows/form1.h"

#include <QListWidget>
#include <QStringList>

inline QStringList logLines()
{
    QStringList lines;
    const windows::Form1 &f = forms::mainWindow();
    for (int i = 0; i < f.lstDebug->count(); ++i)
        lines << f.lstDebug->item(i)->text();
    return lines;
}
