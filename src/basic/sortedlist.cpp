/*
 * Orders texts in three levels. The first is a key of per-character weights that ignores case,
 * accents, hyphens and apostrophes. The second compares accents letter by letter, and the third
 * compares every character, with hyphens and apostrophes weighed after all others. SortedList
 * keeps each added item's first-level key in one shared buffer. items() sorts again only after new
 * additions, and uses the later levels only to break ties between equal keys.
 */
#include "sortedlist.h"

#include <algorithm>
#include <string_view>

namespace basic {

namespace {
// Weight classes of the first level: punctuation, then digits, then letters.
constexpr char32_t Punctuation = 0x10000;
// The class offsets put every punctuation mark before every digit and every digit before every
// letter, whatever their code points.
constexpr char32_t Digit = 0x20000;
constexpr char32_t Letter = 0x30000;

bool ignorable(char16_t c)
{
    return c == u'-' || c == u'\'';
}

struct Weight {
    char32_t primary; // 0: ignored at the first level
    char16_t accent;  // the combining mark of an accented letter, 0 for none
};

Weight weigh(char16_t c)
{
    if (ignorable(c))
        return {0, 0};
    if (c >= u'0' && c <= u'9')
        return {Digit + c, 0};
    if ((c >= u'a' && c <= u'z'))
        return {Letter + c, 0};
    // Upper case weighs the same as lower case, so "Rome" and "rome" tie at the first level.
    if (c >= u'A' && c <= u'Z')
        return {Letter + c + (u'a' - u'A'), 0};
    if (c < 0x80)
        return {Punctuation + c, 0};
    const QChar ch(c);
    if (!ch.isLetter())
        return {Punctuation + c, 0};
    char16_t base = c;
    char16_t accent = 0;
    // A canonically decomposed letter weighs as its base letter and keeps its first mark as the
    // accent, so "è" weighs as "e" with U+0300.
    if (ch.decompositionTag() == QChar::Canonical) {
        const QString parts = ch.decomposition();
        if (parts.size() >= 2 && QChar(parts[0]).isLetter()) {
            base = parts[0].unicode();
            accent = parts[1].unicode();
        }
    }
    return {Letter + QChar(base).toCaseFolded().unicode(), accent};
}

void appendPrimaryKey(const QString &text, std::u32string &out)
{
    for (const QChar ch : text)
        if (const char32_t w = weigh(ch.unicode()).primary)
            out += w;
}

// Second level: the accents, letter by letter.
int compareAccents(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    for (;;) {
        while (i < a.size() && ignorable(a[i].unicode()))
            ++i;
        while (j < b.size() && ignorable(b[j].unicode()))
            ++j;
        if (i == a.size() || j == b.size())
            return int(i < a.size()) - int(j < b.size());
        const char16_t x = weigh(a[i++].unicode()).accent;
        const char16_t y = weigh(b[j++].unicode()).accent;
        // An unaccented letter, with accent 0, sorts before an accented one: "e" comes before "é".
        if (x != y)
            return x < y ? -1 : 1;
    }
}

// Third level: hyphens and apostrophes count, after every other character.
int compareWithIgnorables(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        // 0x40000 lies above the Letter class, so a hyphen or apostrophe sorts after any other
        // character in the same position.
        const char32_t wx = ignorable(x) ? 0x40000 + x : weigh(x).primary;
        const char32_t wy = ignorable(y) ? 0x40000 + y : weigh(y).primary;
        if (wx != wy)
            return wx < wy ? -1 : 1;
    }
    // When the start is equal, the shorter text sorts first.
    return int(a.size() > n) - int(b.size() > n);
}

int compareAfterFirstLevel(const QString &a, const QString &b)
{
    if (const int c = compareAccents(a, b))
        return c;
    return compareWithIgnorables(a, b);
}
} // namespace

int compareListTexts(const QString &a, const QString &b)
{
    std::u32string ka, kb;
    appendPrimaryKey(a, ka);
    appendPrimaryKey(b, kb);
    if (const int c = ka.compare(kb))
        return c;
    return compareAfterFirstLevel(a, b);
}

void SortedList::AddItem(const QString &item)
{
    // m_keyStart gets a leading 0 so that item i's key spans m_keyStart[i] to m_keyStart[i+1] in
    // m_keys.
    if (m_keyStart.empty())
        m_keyStart.push_back(0);
    appendPrimaryKey(item, m_keys);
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
    // The sorted list is reused while nothing has been added since the last sort; Clear empties
    // both lists.
    if (m_items.size() == m_added.size())
        return m_items;
    struct SortKey {
        std::u32string_view key;
        uint32_t index;
    };
    std::vector<SortKey> order(size_t(m_added.size()));
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = SortKey{std::u32string_view(m_keys.data() + m_keyStart[i], m_keyStart[i + 1] - m_keyStart[i]), i};
    std::sort(order.begin(), order.end(), [this](const SortKey &x, const SortKey &y) {
        int c = x.key.compare(y.key);
        if (c == 0)
            c = compareAfterFirstLevel(m_added.at(x.index), m_added.at(y.index));
        // Equals keep the order in which they were added.
        return c != 0 ? c < 0 : x.index < y.index;
    });
    m_items.clear();
    m_items.reserve(m_added.size());
    for (const SortKey &k : order)
        m_items.append(m_added.at(k.index));
    return m_items;
}

} // namespace basic
