/*
 * Checks the basic helpers against fixed expectations: number parsing and rounding (Val, CInt,
 * Int, Str, Format), 1-based substrings, the overflow-checked Int16, the sorted list and its text
 * order, the Windows-1252 code page, file and folder name cleaning, UTF-8 prefixes and line
 * splitting. Each slot named X_data adds named rows that QtTest feeds one at a time to slot X,
 * where QFETCH reads the columns by name. Failures inside the helpers arrive as RuntimeError, and
 * some tests also compare its code().
 */
#include "basic/filenames.h"
#include "basic/int16.h"
#include "basic/runtimeerror.h"
#include "basic/sortedlist.h"
#include "basic/vbtext.h"
#include "basic/lines.h"
#include "basic/windows1252.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <type_traits>

using namespace basic;

class TestBasic : public QObject {
    Q_OBJECT
private slots:
    void codePage();
    void val_data();
    void val();
    void cint_data();
    void cint();
    void cintOverflow_data();
    void cintOverflow();
    void intRoundsDown();
    void substrings_data();
    void substrings();
    void substringInvalidCalls();
    void format_data();
    void format();
    void str_data();
    void str();
    void formatBeyondItsType();
    void int16Arithmetic();
    void int16AtTheChartEdges_data();
    void int16AtTheChartEdges();
    void sortedListOrder();
    void listControlOrder_data();
    void listControlOrder();
    void fileNamePieces_data();
    void fileNamePieces();
    void utf8Prefix_data();
    void utf8Prefix();
    void lines_data();
    void lines();
};

// Val reads a number after leading blanks, made of an optional sign, digits and one point, and
// stops at the first character that can't continue it. So "1.2.3" gives 1.2, "1 2" gives 1, and
// text with no digits gives 0.
void TestBasic::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("leading blanks") << "   12" << 12.0;
    QTest::newRow("zero padded") << "055" << 55.0;
    QTest::newRow("negative fraction") << "-3.5" << -3.5;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("trailing text") << "12abc" << 12.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("bare fraction") << ".5" << 0.5;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("blank inside ends") << "1 2" << 1.0;
    QTest::newRow("filler block") << "000000" << 0.0;
    QTest::newRow("fifteen digits") << " 999999999999999x" << 999999999999999.0;
    // 2^53 + 1 has no double: rounded once, to even.
    QTest::newRow("sixteen digits") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("negative whole") << "-0042" << -42.0;
}

void TestBasic::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Val(text), expected);
}

void TestBasic::cint_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // CInt rounds a half to the nearest even number (0.5 → 0, 1.5 → 2, 2.5 → 2) and must land in
    // -32768..32767. That is why -32768.5, rounding to even -32768, still fits.
    QTest::newRow("half down to even") << 0.5 << 0;
    QTest::newRow("half up to even") << 1.5 << 2;
    QTest::newRow("2.5 to even") << 2.5 << 2;
    QTest::newRow("negative half") << -0.5 << 0;
    QTest::newRow("negative 1.5") << -1.5 << -2;
    QTest::newRow("above half") << 2.51 << 3;
    QTest::newRow("top") << 32767.0 << 32767;
    QTest::newRow("just below top") << 32767.4 << 32767;
    QTest::newRow("bottom") << -32768.0 << -32768;
    QTest::newRow("bottom half to even") << -32768.5 << -32768;
}

void TestBasic::cint()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(CInt(value)), expected);
}

void TestBasic::cintOverflow_data()
{
    QTest::addColumn<double>("value");
    // 32767.5 rounds to even 32768 and -32768.51 rounds to -32769, each one past the range; NaN
    // has no integer and reports the same code.
    QTest::newRow("half above top") << 32767.5;
    QTest::newRow("below bottom") << -32768.51;
    QTest::newRow("far above") << 40000.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestBasic::cintOverflow()
{
    QFETCH(double, value);
    // A CInt that returns instead of throwing reaches QFAIL; the catch then insists on Overflow
    // and not some other RuntimeError code.
    try {
        CInt(value);
        QFAIL("no overflow raised");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.code(), RuntimeError::Overflow);
    }
}

// Int rounds down, not towards zero: -2.3 gives -3.
void TestBasic::intRoundsDown()
{
    QCOMPARE(Int(2.7), 2.0);
    QCOMPARE(Int(-2.3), -3.0);
    QCOMPARE(Int(5.0), 5.0);
}

void TestBasic::substrings_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // Mid counts from 1 and clips to the text: Mid("abc", 3, 10) gives "c", and a start past the
    // end gives "" rather than an error.
    QTest::newRow("mid inside") << Mid("abcdef", 2, 3) << "bcd";
    QTest::newRow("mid to end") << Mid("abcdef", 4) << "def";
    QTest::newRow("mid clipped") << Mid("abc", 3, 10) << "c";
    QTest::newRow("mid past end") << Mid("abc", 5, 2) << "";
    QTest::newRow("mid zero length") << Mid("abc", 1, 0) << "";
    QTest::newRow("left clipped") << Left("abc", 5) << "abc";
    QTest::newRow("left") << Left("abc", 2) << "ab";
    QTest::newRow("right") << Right("abc", 2) << "bc";
    QTest::newRow("right clipped") << Right("abc", 9) << "abc";
    QTest::newRow("right none") << Right("abc", 0) << "";
}

void TestBasic::substrings()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestBasic::substringInvalidCalls()
{
    // Only a start below 1 or a negative length throws; zero and over-long lengths are clipped.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Mid("abc", 0, 1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Left("abc", -1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Right("abc", -1));
}

// The pattern's zeros set a minimum digit count. Longer values are never cut (123 with "00" stays
// "123"), and the sign goes outside the padding, so -5 gives "-05".
void TestBasic::format_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("month") << 3LL << "00" << "03";
    QTest::newRow("two digits") << 12LL << "00" << "12";
    QTest::newRow("zero") << 0LL << "00" << "00";
    QTest::newRow("day sample") << 7LL << "000" << "007";
    QTest::newRow("year") << 2015LL << "0000" << "2015";
    QTest::newRow("short year") << 15LL << "0000" << "0015";
    QTest::newRow("wider than pattern") << 123LL << "00" << "123";
    QTest::newRow("negative") << -5LL << "00" << "-05";
}

void TestBasic::format()
{
    QFETCH(qlonglong, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}

void TestBasic::str_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Zero and positive values get a blank in the place of the minus sign.
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("positive") << 1530.0 << " 1530";
    QTest::newRow("negative") << -7.0 << "-7";
    QTest::newRow("fraction") << 2.5 << " 2.5";
    QTest::newRow("negative fraction") << -0.25 << "-0.25";
}

void TestBasic::str()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Str(value), expected);
}

// The long long extremes print in full. The double values pad like integers, and 1e19, above the
// long long maximum, prints all 20 digits. -1e300 - 1 is the same double as -1e300: its 301 digits
// plus the sign make 302 characters.
void TestBasic::formatBeyondItsType()
{
    QCOMPARE(Format(std::numeric_limits<long long>::min(), "00"), QStringLiteral("-9223372036854775808"));
    QCOMPARE(Format(std::numeric_limits<long long>::max(), "0000"), QStringLiteral("9223372036854775807"));
    QCOMPARE(Format(2014.0, "0000"), QStringLiteral("2014"));
    QCOMPARE(Format(-1.0, "0000"), QStringLiteral("-0001"));
    QCOMPARE(Format(1e19, "0000"), QStringLiteral("10000000000000000000"));
    QCOMPARE(Format(-1e300 - 1, "0000").size(), 302);
}

// Only constants that fit make an Int16 without a check; anything wider goes through from().
static_assert(!std::is_constructible_v<Int16, long long>);
static_assert(!std::is_constructible_v<Int16, double>);
static_assert(!std::is_convertible_v<long, Int16>);

// Each operator checks its 16-bit result: 100 * 144 = 14400 fits, while 250 * 144 = 36000 throws.
// from() checks wider integers, signed or unsigned, so 40000, -32769 and 65536u throw while
// -32768LL fits.
void TestBasic::int16Arithmetic()
{
    QCOMPARE((Int16(100) * Int16(144)).value(), int16_t(14400));
    QCOMPARE((Int16(-32767) - Int16(1)).value(), int16_t(-32768));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16(32767) + Int16(1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16(-32768) - Int16(1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16(250) * Int16(144));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16::from(40000));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16::from(40001LL));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16::from(-32769));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16::from(65536u));
    QCOMPARE(Int16::from(-32768LL).value(), int16_t(-32768));
    Int16 acc(32000);
    // The failing += throws before storing, so acc still holds 32000 afterwards.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, acc += Int16(1000));
    QCOMPARE(acc.value(), int16_t(32000));

    // Division truncates towards zero, as the integer division of the charts does.
    QCOMPARE((Int16(7) / Int16(2)).value(), int16_t(3));
    QCOMPARE((Int16(-7) / Int16(2)).value(), int16_t(-3));
    QCOMPARE((Int16(7) / Int16(-2)).value(), int16_t(-3));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16(1) / Int16(0));
    // -32768 / -1 would be 32768, one above the top; negating -32768 fails the same way.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16(-32768) / Int16(-1));
    // The QVERIFY above already shows this throws; this part checks that the code is
    // DivisionByZero.
    try {
        Int16(5) / Int16(0);
    } catch (const RuntimeError &e) {
        QCOMPARE(e.code(), RuntimeError::DivisionByZero);
    }
    QCOMPARE((-Int16(32767)).value(), int16_t(-32767));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, -Int16(-32768));
    QVERIFY(Int16(-1) < Int16(0));
    QVERIFY(Int16(560) == Int16(560));
    QVERIFY(Int16(3) >= Int16(3) && Int16(4) > Int16(3) && Int16(4) != Int16(3));
}

void TestBasic::int16AtTheChartEdges_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected"); // 0: overflow
    // base + factor * (value - offset), each step in 16 bits.
    QTest::newRow("overview field strength 835") << 560 << 40 << 835 << 30 << 32760;
    QTest::newRow("overview field strength 836") << 560 << 40 << 836 << 30 << 0;
    QTest::newRow("day cursor magnitude 395") << 3560 << 80 << 395 << 30 << 32760;
    QTest::newRow("day cursor magnitude 396") << 3560 << 80 << 396 << 30 << 0;
    QTest::newRow("day x at sample 503") << 1640 << 62 << 503 << 1 << 32764;
    QTest::newRow("day x at sample 504") << 1640 << 62 << 504 << 1 << 0;
    QTest::newRow("scroll at 0") << 390 << -220 << 0 << 0 << 390;
    QTest::newRow("scroll at 30") << 390 << -220 << 30 << 0 << -6210;
}

void TestBasic::int16AtTheChartEdges()
{
    QFETCH(int, base);
    QFETCH(int, factor);
    QFETCH(int, value);
    QFETCH(int, offset);
    QFETCH(int, expected);
    auto compute = [&] {
        // Every operand goes through from(), so each step is a checked Int16 that throws on its
        // own overflow.
        return Int16::from(base) + Int16::from(factor) * (Int16::from(value) - Int16::from(offset));
    };
    if (expected == 0) {
        QVERIFY_THROWS_EXCEPTION(RuntimeError, compute());
    } else {
        QCOMPARE(int(compute().value()), expected);
    }
}

// AddItem keeps the list ordered and ignores case, and equal texts stay in the order they were
// added. "0" sorts before letters, and "Forlì/1" lands between "C/3" and "G/3", next to its plain
// letter. List counts from 0.
void TestBasic::sortedListOrder()
{
    SortedList list;
    for (const char *item : {"b/2", "A/1", "a/1", "C/3", "b/2", "B/1"})
        list.AddItem(QString::fromLatin1(item));
    QCOMPARE(list.items(), QStringList({"A/1", "a/1", "B/1", "b/2", "b/2", "C/3"}));
    // Added after a read: still in order, after their equals.
    list.AddItem("A/1");
    list.AddItem("0");
    list.AddItem("G/3");
    list.AddItem(QString::fromUtf8("Forlì/1"));
    QCOMPARE(list.List(0), QStringLiteral("0"));
    QCOMPARE(list.items(), QStringList({"0", "A/1", "a/1", "A/1", "B/1", "b/2", "b/2", "C/3",
                                        QString::fromUtf8("Forlì/1"), "G/3"}));
    list.Clear();
    QCOMPARE(list.ListCount(), 0);
}

void TestBasic::listControlOrder_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("sorted");
    // The texts compare as if hyphens and apostrophes were absent: "FM10Roma" against "FM1Roma"
    // puts FM10 first because '0' precedes 'R'. When only a hyphen differs, the text without it
    // comes first ("coop" before "co-op"). Texts that differ only in case keep their adding order.
    QTest::newRow("hyphen ignored: digits before letters") << QStringList{"FM1-Roma", "FM10-Roma"}
                                                          << QStringList{"FM10-Roma", "FM1-Roma"};
    QTest::newRow("accent next to its letter") << QStringList{"Ezio", QString::fromUtf8("Èrba")}
                                               << QStringList{QString::fromUtf8("Èrba"), "Ezio"};
    QTest::newRow("accent after the plain letter") << QStringList{QString::fromUtf8("Forlì"), "Forli"}
                                                   << QStringList{"Forli", QString::fromUtf8("Forlì")};
    QTest::newRow("accented capital folded") << QStringList{QString::fromUtf8("FORLÌ/2"), "forli/1"}
                                             << QStringList{"forli/1", QString::fromUtf8("FORLÌ/2")};
    QTest::newRow("capital beyond ASCII folded") << QStringList{QString::fromUtf8("ÆRØ/2"), QString::fromUtf8("ærø/1")}
                                                 << QStringList{QString::fromUtf8("ærø/1"), QString::fromUtf8("ÆRØ/2")};
    QTest::newRow("hyphen ignored: shorter first") << QStringList{"ROMA-2", "ROMA"} << QStringList{"ROMA", "ROMA-2"};
    QTest::newRow("apostrophe ignored") << QStringList{"L'AQUILA", "LAMEZIA"} << QStringList{"LAMEZIA", "L'AQUILA"};
    QTest::newRow("differ only by hyphen") << QStringList{"co-op", "coop"} << QStringList{"coop", "co-op"};
    QTest::newRow("punctuation, digits, letters") << QStringList{"ax", "1x", "_x"} << QStringList{"_x", "1x", "ax"};
    QTest::newRow("blank before slash") << QStringList{"A/1", "A 1"} << QStringList{"A 1", "A/1"};
    QTest::newRow("case ignored, order of adding kept") << QStringList{"roma", "ROMA", "Roma"}
                                                       << QStringList{"roma", "ROMA", "Roma"};
}

void TestBasic::listControlOrder()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, sorted);
    SortedList list;
    for (const QString &item : added)
        list.AddItem(item);
    QCOMPARE(list.items(), sorted);
    // Each adjacent pair is also checked with compareListTexts itself, so the list's order and
    // that comparison must agree.
    for (qsizetype i = 0; i + 1 < sorted.size(); ++i)
        QVERIFY(compareListTexts(sorted[i], sorted[i + 1]) <= 0);
}

// All 256 byte values are decoded in one call, one character each. Bytes outside 0x80–0x9F keep
// their own value as code point, and that block takes its characters from the table.
// windows1252Byte must map every such character back to its byte and give nothing for characters
// outside the code page.
void TestBasic::codePage()
{
    // Windows-1252 as published, the five unassigned bytes kept as their own code point.
    const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = basic::decodeWindows1252(all);
    QCOMPARE(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        const char16_t expected = b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b);
        QCOMPARE(text[b].unicode(), expected);
        QCOMPARE(basic::windows1252Byte(expected), std::optional<unsigned char>(b));
    }
    QCOMPARE(basic::windows1252Byte(u'\u4e2d'), std::nullopt);
    QCOMPARE(basic::windows1252Byte(u'\u0100'), std::nullopt);
}

void TestBasic::fileNamePieces_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("inName");   // inside a file name
    QTest::addColumn<QString>("asFolder"); // as a whole folder name
    // Both functions replace each separator, Windows-forbidden character and C0, DEL or C1 control
    // with one '_'. FolderName also makes the piece stand alone as a folder: trailing dots and
    // blanks become '_' ("2015. " → "2015__"), ".." becomes "__", an empty piece becomes "_", and
    // a device name gets a leading '_'.
    QTest::newRow("plain") << "ZK1 Monte" << "ZK1 Monte" << "ZK1 Monte";
    QTest::newRow("separators") << "a/b\\c" << "a_b_c" << "a_b_c";
    QTest::newRow("the Windows set") << "a:*?\"<>|" << "a_______" << "a_______";
    QTest::newRow("C0, DEL and C1") << QStringLiteral("a\x1f\x7f\u0085b") << "a___b" << "a___b";
    QTest::newRow("trailing dot and blank") << "2015. " << "2015. " << "2015__";
    QTest::newRow("a folder step") << ".." << ".." << "__";
    QTest::newRow("empty") << "" << "" << "_";
    QTest::newRow("a device") << "nul.txt" << "nul.txt" << "_nul.txt";
}

void TestBasic::fileNamePieces()
{
    QFETCH(QString, piece);
    QFETCH(QString, inName);
    QFETCH(QString, asFolder);
    QCOMPARE(basic::FileNamePiece(piece), inName);
    QCOMPARE(basic::FolderName(piece), asFolder);
}

void TestBasic::utf8Prefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("prefix");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // four bytes, a surrogate pair
    // Only whole characters are kept within the byte limit. Three U+0080 characters take 2 bytes
    // each, so 5 bytes keep two. "a" plus the four-byte pair is 5 bytes, so a limit of 4 keeps
    // only "a".
    QTest::newRow("fits") << "abc" << 3 << "abc";
    QTest::newRow("ASCII cut") << "abcdef" << 4 << "abcd";
    QTest::newRow("two bytes, not halved") << QString(3, QChar(0x80)) << 5 << QString(2, QChar(0x80));
    QTest::newRow("three bytes") << QStringLiteral("\u20ac\u20ac") << 5 << QStringLiteral("\u20ac");
    QTest::newRow("a pair whole or not at all") << "a" + emoji << 4 << "a";
    QTest::newRow("a pair whole") << "a" + emoji + "b" << 5 << "a" + emoji;
}

void TestBasic::utf8Prefix()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(QString, prefix);
    QCOMPARE(basic::Utf8Prefix(text, bytes), prefix);
    // The row's own prefix must fit the limit as well.
    QVERIFY(prefix.toUtf8().size() <= bytes);
}

void TestBasic::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("expected");
    // CRLF, a lone CR and a lone LF each end one line, and a final break starts no further line.
    // So "\n\r\r\n\n" reads as LF, CR, CRLF, LF: four empty lines. LF then CR counts as two
    // breaks. A limit of -1 reads every line.
    QTest::newRow("nothing") << "" << -1 << QStringList();
    QTest::newRow("no break") << "a" << -1 << QStringList{"a"};
    QTest::newRow("a final break ends the line") << "a\r\n" << -1 << QStringList{"a"};
    QTest::newRow("CRLF, CR and LF alike") << "a\r\nb\rc\nd" << -1 << QStringList{"a", "b", "c", "d"};
    QTest::newRow("empty lines") << "\n\r\r\n\n" << -1 << QStringList{"", "", "", ""};
    QTest::newRow("CR before CRLF") << "a\r\r\nb" << -1 << QStringList{"a", "", "b"};
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << -1 << QStringList{"a", "", "b"};
    QTest::newRow("up to the limit") << "a\nb\nc\n" << 2 << QStringList{"a", "b"};
}

void TestBasic::lines()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QStringList, expected);
    QStringList lines;
    // Returning true asks for the next line; the returned count is the number of lines handed to
    // the callback.
    const qsizetype count = basic::ForEachLine(text, limit, [&](QStringView line) {
        lines << line.toString();
        return true;
    });
    QCOMPARE(lines, expected);
    QCOMPARE(count, expected.size());
}

// The slots run without any application object.
QTEST_APPLESS_MAIN(TestBasic)
#include "tst_basic.moc"
