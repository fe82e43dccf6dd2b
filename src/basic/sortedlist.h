#pragma once
// An ordered list of texts that keeps itself sorted the way a sorted list box
// does: case-insensitive order, a new item goes after its equals, duplicates stay.

#include <QStringList>

namespace basic {

class SortedList {
public:
    void AddItem(const QString &item);
    void RemoveItem(qsizetype index) { m_items.removeAt(index); }
    void Clear() { m_items.clear(); }
    qsizetype ListCount() const { return m_items.size(); }
    const QString &List(qsizetype index) const { return m_items.at(index); }
    const QStringList &items() const { return m_items; }

private:
    QStringList m_items;
};

} // namespace basic
