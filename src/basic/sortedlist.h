#pragma once
// An ordered list of texts that keeps itself sorted the way a sorted list box
// does. Its order is the list control's word order: case-insensitive, accented
// letters next to their base letter, hyphen and apostrophe ignored unless two
// texts differ only there, other punctuation before digits, digits before
// letters. A new item goes after its equals; duplicates stay.
// Items are put in order when first read after a change, so filling the list
// costs O(n log n) rather than a shift per insertion.

#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace basic {

// Negative, zero or positive as `a` sorts before, with or after `b` in the
// list control's order.
int compareListTexts(const QString &a, const QString &b);

class SortedList {
public:
    void AddItem(const QString &item);
    void Clear();
    qsizetype ListCount() const { return m_added.size(); }
    const QString &List(qsizetype index) const { return items().at(index); }
    const QStringList &items() const;

private:
    QStringList m_added;              // in the order they were added
    std::u32string m_keys;            // first-level sort keys, back to back
    std::vector<uint32_t> m_keyStart; // where key i begins in m_keys; one extra at the end
    mutable QStringList m_items;      // the items in list order
};

} // namespace basic
