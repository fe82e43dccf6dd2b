#include "sortedlist.h"

#include <algorithm>
#include <string_view>

namespace basic {

void SortedList::AddItem(const QString &item)
{
    if (m_keyStart.empty())
        m_keyStart.push_back(0);
    const size_t start = m_keys.size();
    m_keys.resize(start + size_t(item.size()));
    char *out = m_keys.data() + start;
    const auto *in = reinterpret_cast<const char16_t *>(item.constData());
    for (qsizetype i = 0; i < item.size(); ++i) {
        const char16_t c = in[i];
        if (c >= 0x80) { // rare: the full Unicode folding
            m_keys.resize(start);
            m_keys += item.toCaseFolded().toStdString();
            break;
        }
        out[i] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    m_keyStart.push_back(uint32_t(m_keys.size()));
    m_added.append(item);
}

void SortedList::Clear()
{
    m_added.clear();
    m_keys.clear();
    m_keyStart.clear();
    m_items.clear();
}

const QStringList &SortedList::items() const
{
    if (m_items.size() == m_added.size())
        return m_items;
    struct SortKey {
        std::string_view key;
        uint32_t index;
        // Equal keys keep the order in which they were added.
        bool operator<(const SortKey &o) const
        {
            const int c = key.compare(o.key);
            return c != 0 ? c < 0 : index < o.index;
        }
    };
    std::vector<SortKey> order(size_t(m_added.size()));
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = SortKey{std::string_view(m_keys.data() + m_keyStart[i], m_keyStart[i + 1] - m_keyStart[i]), i};
    std::sort(order.begin(), order.end());
    m_items.clear();
    m_items.reserve(m_added.size());
    for (const SortKey &k : order)
        m_items.append(m_added.at(k.index));
    return m_items;
}

} // namespace basic
