/*
 * Checks the text and number helpers, the checked Int16 and the sorted list against fixed rows. It
 * covers Val's parsing, CInt's even rounding and range, Int, 1-based Mid, Left and Right, Format's
 * zero padding, Str's sign column and Int16's overflow checks. Each _data slot adds named rows
 * that QtTest passes one by one to the slot of the same name. Errors from the helpers arrive as
 * RuntimeError.
 */
#include "basic/int16.h"
#include "basic/sortedlist.h"
#include "basic/vbtext.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace basic;

class TestVbText : public QObject {
    Q_OBJECT
private slots:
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
    void int16Arithmetic();
    void sortedListOrder();
};

void TestVbText::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // A number ends at a second point, a blank or a letter. "000000" is plain zero, and "-" alone
    // gives 0.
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
}

void TestVbText::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Val(text), expected);
}

void TestVbText::cint_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Ties go to the even neighbour, and the result must fit 16 bits: -32768.5 becomes -32768,
    // which fits.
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

void TestVbText::cint()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(CInt(value)), expected);
}

void TestVbText::cintOverflow_data()
{
    QTest::addColumn<double>("value");
    // 32767.5 rounds to even 32768, one past the top, so it overflows like 40000 does.
    QTest::newRow("half above top") << 32767.5;
    QTest::newRow("below bottom") << -32768.51;
    QTest::newRow("far above") << 40000.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestVbText::cintOverflow()
{
    QFETCH(double, value);
    // Reaching QFAIL means CInt returned a value; any thrown RuntimeError, NaN included, must
    // carry Overflow.
    try {
        CInt(value);
        QFAIL("no overflow raised");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.code(), RuntimeError::Overflow);
    }
}

void TestVbText::intRoundsDown()
{
    QCOMPARE(Int(2.7), 2.0);
    // -2.3 gives -3: Int rounds down rather than towards zero.
    QCOMPARE(Int(-2.3), -3.0);
    QCOMPARE(Int(5.0), 5.0);
}

void TestVbText::substrings_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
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

void TestVbText::substrings()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestVbText::substringInvalidCalls()
{
    // A start of 0 or a negative count throws, while over-long counts and starts past the end are
    // clipped.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Mid("abc", 0, 1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Left("abc", -1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Right("abc", -1));
}

void TestVbText::format_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // The zeros give a minimum width: 123 with "00" stays "123", and -5 becomes "-05" with the
    // sign outside the padding.
    QTest::newRow("month") << 3LL << "00" << "03";
    QTest::newRow("two digits") << 12LL << "00" << "12";
    QTest::newRow("zero") << 0LL << "00" << "00";
    QTest::newRow("day sample") << 7LL << "000" << "007";
    QTest::newRow("year") << 2015LL << "0000" << "2015";
    QTest::newRow("short year") << 15LL << "0000" << "0015";
    QTest::newRow("wider than pattern") << 123LL << "00" << "123";
    QTest::newRow("negative") << -5LL << "00" << "-05";
}

void TestVbText::format()
{
    QFETCH(qlonglong, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}

void TestVbText::str_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Non-negative values carry a blank where a minus sign would stand.
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("positive") << 1530.0 << " 1530";
    QTest::newRow("negative") << -7.0 << "-7";
    QTest::newRow("fraction") << 2.5 << " 2.5";
    QTest::newRow("negative fraction") << -0.25 << "-0.25";
}

void TestVbText::str()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Str(value), expected);
}

void TestVbText::int16Arithmetic()
{
    // 100 * 144 = 14400 fits, while 250 * 144 = 36000 exceeds 32767 and throws.
    QCOMPARE((Int16(100) * Int16(144)).value(), int16_t(14400));
    QCOMPARE((Int16(-32767) - Int16(1)).value(), int16_t(-32768));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16(32767) + Int16(1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16(-32768) - Int16(1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16(250) * Int16(144));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Int16::from(40000));
    Int16 acc(32000);
    // The overflowing += throws without storing, so acc keeps 32000.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, acc += Int16(1000));
    QCOMPARE(acc.value(), int16_t(32000));
}

void TestVbText::sortedListOrder()
{
    // Case is ignored and equal texts keep their adding order, so the later "A/1" goes after
    // "a/1", and "0" comes before the letters.
    SortedList list;
    for (const char *item : {"b/2", "A/1", "a/1", "C/3", "b/2", "B/1"})
        list.AddItem(QString::fromLatin1(item));
    QCOMPARE(list.items(), QStringList({"A/1", "a/1", "B/1", "b/2", "b/2", "C/3"}));
    // Added after a read: still in order, after their equals.
    list.AddItem("A/1");
    list.AddItem("0");
    QCOMPARE(list.List(0), QStringLiteral("0"));
    QCOMPARE(list.items(), QStringList({"0", "A/1", "a/1", "A/1", "B/1", "b/2", "b/2", "C/3"}));
    list.Clear();
    QCOMPARE(list.ListCount(), 0);
}

QTEST_APPLESS_MAIN(TestVbText)
#include "tst_vbtext.moc"
