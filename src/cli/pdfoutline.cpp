/*
 * Builds bytes to append to a PDF as an incremental update that adds an outline of bookmarks. The
 * startxref value near the file's end leads to a single classic cross-reference table and its
 * trailer, the trailer leads to the catalogue, and the catalogue leads to the page tree. From
 * these it writes a new catalogue revision under the same number, an outline root with one object
 * per item numbered from the old /Size, a cross-reference section for them and a trailer chained
 * by /Prev. It returns nothing when the file is not in this simple layout, already has outlines,
 * or an item names a page that is not there.
 */
#include "pdfoutline.h"

#include <QByteArrayView>
#include <QRegularExpression>

namespace cli {

namespace {

// The whole number after the last `key` in `text`, such as "/Size 27".
std::optional<qint64> numberAfter(QByteArrayView text, QByteArrayView key)
{
    const qsizetype at = text.lastIndexOf(key);
    if (at < 0)
        return std::nullopt;
    qsizetype i = at + key.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    qint64 value = 0;
    const qsizetype start = i;
    // At most 12 digits are read, so the value cannot overflow a qint64.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 12)
        value = value * 10 + (text[i++] - '0');
    return i > start ? std::optional<qint64>(value) : std::nullopt;
}

QByteArray readAt(QIODevice &pdf, qint64 offset, qint64 size)
{
    // A negative offset or a failed seek gives an empty read, which later checks treat as not
    // found.
    return offset >= 0 && pdf.seek(offset) ? pdf.read(size) : QByteArray();
}

// A text string any reader shows: UTF-16 with its byte-order mark, in hex.
QByteArray pdfText(const QString &text)
{
    QByteArray bytes("FEFF");
    // Each UTF-16 unit becomes four uppercase hex digits. For example, "Ab" gives <FEFF00410062>.
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return '<' + bytes + '>';
}

QByteArray reference(qint64 number)
{
    return QByteArray::number(number) + " 0 R";
}

// A single-section classic cross-reference table ("xref", "0 N", N entries
// of 20 bytes) and the trailer after it.
struct CrossReference {
    qint64 at = 0;
    qint64 count = 0;
    qint64 entries = 0; // where the first entry starts
    QByteArray trailer;
};

std::optional<CrossReference> crossReference(QIODevice &pdf)
{
    const qint64 size = pdf.size();
    // startxref has to lie in the last 1024 bytes of the file.
    const QByteArray tail = readAt(pdf, std::max<qint64>(0, size - 1024), 1024);
    const std::optional<qint64> at = numberAfter(tail, "startxref");
    if (!at || *at >= size)
        return std::nullopt;
    const QByteArray head = readAt(pdf, *at, 64);
    // Only a table whose single section starts at object 0 matches.
    static const QRegularExpression section(QStringLiteral("^xref\\s+0\\s+(\\d+)\\s"));
    const QRegularExpressionMatch m = section.match(QString::fromLatin1(head));
    if (!m.hasMatch())
        return std::nullopt;
    // The match takes in the whitespace after the count, so `entries` points at the first entry
    // itself.
    CrossReference x{*at, m.captured(1).toLongLong(), *at + m.capturedLength(0), {}};
    // An entry is ten digits, five digits and a letter with their line end: 20 bytes.
    x.trailer = readAt(pdf, x.entries + 20 * x.count, 1024);
    if (!x.trailer.startsWith("trailer"))
        return std::nullopt;
    return x;
}

// Object `number`'s text between "obj" and "endobj".
QByteArray objectText(QIODevice &pdf, const CrossReference &x, qint64 number)
{
    // Object 0 is the free head of the table, and numbers at or beyond count have no entry.
    if (number <= 0 || number >= x.count)
        return {};
    bool read = false;
    // The first 10 bytes of an entry are the object's offset.
    const qint64 offset = readAt(pdf, x.entries + 20 * number, 10).toLongLong(&read);
    if (!read)
        return {};
    QByteArray text;
    // The object is read in 64 KiB pieces until "endobj" appears, giving up after 16 MiB.
    for (qint64 from = offset; text.size() < (1 << 24);) {
        const QByteArray more = readAt(pdf, from, 65536);
        if (more.isEmpty())
            return {};
        text += more;
        from += more.size();
        const qsizetype end = text.indexOf("endobj");
        if (end >= 0) {
            const qsizetype start = text.indexOf("obj");
            return start >= 0 && start < end ? text.mid(start + 3, end - start - 3) : QByteArray();
        }
    }
    return {};
}

} // namespace

std::optional<QByteArray> OutlineUpdate(QIODevice &pdf, const std::vector<OutlineItem> &items)
{
    const qint64 size = pdf.size();
    const std::optional<CrossReference> x = crossReference(pdf);
    if (!x)
        return std::nullopt;
    const std::optional<qint64> objects = numberAfter(x->trailer, "/Size");
    const std::optional<qint64> root = numberAfter(x->trailer, "/Root");
    const std::optional<qint64> info = numberAfter(x->trailer, "/Info");
    // /Size must equal the table's count, so the table covers every object and the new numbers
    // start just past it.
    if (!objects || !root || *objects != x->count)
        return std::nullopt;

    const QByteArray catalogue = objectText(pdf, *x, *root);
    const qsizetype close = catalogue.lastIndexOf(">>");
    const std::optional<qint64> tree = numberAfter(catalogue, "/Pages");
    // A catalogue that already has /Outlines is refused rather than replaced.
    if (close < 0 || !tree || catalogue.contains("/Outlines"))
        return std::nullopt;
    // The pages in their order, as the tree's one level of kids gives them.
    const QByteArray pages = objectText(pdf, *x, *tree);
    const qsizetype kidsAt = pages.indexOf("/Kids");
    const qsizetype kidsEnd = pages.indexOf(']', kidsAt);
    if (kidsAt < 0 || kidsEnd < 0)
        return std::nullopt;
    std::vector<QByteArray> kids;
    static const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
    const QString kidText = QString::fromLatin1(pages.mid(kidsAt, kidsEnd - kidsAt));
    for (auto m = kid.globalMatch(kidText); m.hasNext();)
        kids.push_back(m.next().captured(1).toLatin1());

    // Written after the file's last byte and a line end.
    QByteArray update("\n");
    std::vector<qint64> offsets; // of the outline's objects
    // With /Size 27 and three items, the outline root is 27 and the items are 28, 29 and 30.
    const qint64 outline = *objects;
    const auto object = [&](qint64 number, const QByteArray &body) {
        // The offset is taken before the object is appended; the leading line end is already
        // counted in update.size().
        const qint64 offset = size + update.size();
        update += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
        return offset;
    };
    // The catalogue is rewritten under its own number, with its closing >> cut off so /Outlines
    // and /PageMode can be added.
    const qint64 catalogueOffset = object(*root, catalogue.left(close).trimmed() + " /Outlines "
                                                     + reference(outline) + " /PageMode /UseOutlines >>");
    const qint64 count = qint64(items.size());
    // An empty list gives a root with no /First or /Last and a /Count of 0.
    offsets.push_back(object(outline, "<< /Type /Outlines"
                                          + (count ? " /First " + reference(outline + 1) + " /Last "
                                                         + reference(outline + count)
                                                   : QByteArray())
                                          + " /Count " + QByteArray::number(count) + " >>"));
    // Item i is object outline+1+i, its previous item is outline+i and its next is outline+i+2.
    // With the numbers above, item 1 (29) links to 28 and 30.
    for (qint64 i = 0; i < count; ++i) {
        const OutlineItem &item = items[size_t(i)];
        if (item.page < 0 || size_t(item.page) >= kids.size())
            return std::nullopt;
        QByteArray body = "<< /Title " + pdfText(item.title) + " /Parent " + reference(outline);
        if (i > 0)
            body += " /Prev " + reference(outline + i);
        if (i + 1 < count)
            body += " /Next " + reference(outline + i + 2);
        body += " /Dest [" + kids[size_t(item.page)] + " 0 R /Fit] >>";
        offsets.push_back(object(outline + 1 + i, body));
    }

    const qint64 table = size + update.size();
    const auto entry = [](qint64 offset) { return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n"; };
    // The table has three sections: the free entry 0, the catalogue's single entry, and the
    // outline's count+1 entries, in the order their offsets were pushed.
    update += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(*root) + " 1\n" + entry(catalogueOffset)
              + QByteArray::number(outline) + ' ' + QByteArray::number(count + 1) + '\n';
    for (qint64 offset : offsets)
        update += entry(offset);
    // /Size grows past the last new object (31 in the example), and /Prev points readers back to
    // the old table for every object not rewritten.
    update += "trailer\n<< /Size " + QByteArray::number(outline + count + 1) + " /Root " + reference(*root)
              + (info ? " /Info " + reference(*info) : QByteArray()) + " /Prev " + QByteArray::number(x->at)
              + " >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return update;
}

} // namespace cli
