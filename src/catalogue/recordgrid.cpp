#include "recordgrid.h"

namespace catalogue {

QStringList SplitRecordPath(const QString &item)
{
    QStringList cells(GridColumns);
    int c = 0;
    QString field;
    for (const QChar ch : item) {
        if (ch != u'/') {
            field += ch;
            continue;
        }
        if (c == 2)
            field.truncate(2);
        if (c < GridColumns)
            cells[c] = field;
        ++c;
        field.clear();
    }
    if (c < GridColumns)
        cells[c] = field.size() > 4 ? field.chopped(4) : QString();
    return cells;
}

} // namespace catalogue
