#include "sortedlist.h"

#include <algorithm>

namespace basic {

void SortedList::AddItem(const QString &item)
{
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), item,
                                     [](const QString &a, const QString &b) {
                                         return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                                     });
    m_items.insert(at, item);
}

} // namespace basic
