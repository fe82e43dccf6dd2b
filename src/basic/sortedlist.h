#pragma once
// An ordered list of texts that keeps itself sorted the way a sorted list box
// does: case-insensitive order, a new item goes after its equals, duplicates stay.
// Items are put in order when first read after a change, so filling the list
// costs O(n log n) rather than a shift per insertion.

#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace basic {

class SortedList {
public:
    void AddItem(const QString &item);
    void Clear();
    qsizetype ListCount() const { return m_added.size(); }
    const QString &List(qsizetype index) const { return items().at(index); }
    const QStringList &items() const;

private:
    QStringList m_added;              // in the order they were added
    std::string m_keys;               // case-folded UTF-8 keys, back to back
    std::vector<uint32_t> m_keyStart; // where key i begins in m_keys; one extra at the end
    mutable QStringList m_items;      // the items in list order
};

} // namespace basic
