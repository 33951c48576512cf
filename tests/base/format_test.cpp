/*
 * Tests palvor's number and date text. Money is rounded half away from zero on the decimal value
 * as written rather than on the binary double. General text is the shortest form within 15
 * significant digits. Number and date parsing is strict, within_cent compares amounts, and amounts
 * can be written in Chinese capital numerals. Several inputs, such as 2.675 and 1.005, have a
 * nearest double just below the half, so rounding the binary value directly would give the lower
 * cent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/format.h"

TEST(Format, MoneyRoundsTheDecimalHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // A result that rounds to zero loses its sign: -0.001 gives "0.00", while -0.005 rounds away
    // to "-0.01". 999999.995 carries into a seventh integer digit.
    for (auto c : std::vector<Case>{{100.125, "100.13"}, {2.675, "2.68"}, {1.005, "1.01"}, {-0.005, "-0.01"},
                                    {10.004 + 20.004, "30.01"}, {0, "0.00"}, {-0.001, "0.00"}, {0.995, "1.00"},
                                    {999999.995, "1000000.00"}, {1234567.8, "1234567.80"}, {1e-9, "0.00"}})
        EXPECT_EQ(palvor::format_money(c.value), c.text) << c.value;
    // With zero decimals the same rule applies: 2.5 goes to 3 and -2.5 to -3, not to the even
    // neighbour.
    EXPECT_EQ(palvor::format_fixed(2.5, 0), "3");
    EXPECT_EQ(palvor::format_fixed(-2.5, 0), "-3");
    // round2 returns the double nearest the rounded decimal: 10.004 + 20.004 becomes 30.01.
    EXPECT_DOUBLE_EQ(palvor::round2(10.004 + 20.004), 30.01);
}

TEST(Format, GeneralFormatIsTheShortest15DigitText) {
    EXPECT_EQ(palvor::format_general(30.008), "30.008");
    // 0.1 + 0.2 is not exactly 0.3 in binary, but at 15 significant digits the tail vanishes and
    // "0.3" remains.
    EXPECT_EQ(palvor::format_general(0.1 + 0.2), "0.3");
    EXPECT_EQ(palvor::format_general(1500), "1500");
    // Negative zero prints without a sign, and whole values such as 1500 get neither a decimal
    // point nor an exponent.
    EXPECT_EQ(palvor::format_general(-0.0), "0");
    EXPECT_EQ(palvor::format_general(123456789.12), "123456789.12");
}

TEST(Format, NumbersAndDates) {
    double v = 0;
    EXPECT_TRUE(palvor::parse_number(" 12.5 ", v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    for (const char* bad : {"", "  ", "12a", "0x10", "inf", "1,5"}) EXPECT_FALSE(palvor::parse_number(bad, v)) << bad;
    EXPECT_TRUE(palvor::is_date_text("2004-03-15"));
    // Month and day must each have two digits; date_text pads them, as 5 becomes "05".
    EXPECT_FALSE(palvor::is_date_text("2004-3-15"));
    EXPECT_EQ(palvor::date_text(2004, 3, 5), "2004-03-05");
    // today_text must itself pass is_date_text, so the two agree on shape.
    EXPECT_TRUE(palvor::is_date_text(palvor::today_text()));
}

TEST(Format, WithinACentIsDecidedOnDecimals) {
    struct Case {
        double a, b;
        bool within;
    };
    // Amounts exactly one cent apart are not within a cent, in either order. Differences of 0.005
    // and 0.009 are within, and so are 0.1 + 0.2 and 0.3.
    for (const Case& c : std::vector<Case>{{10.02, 10.01, false},
                                           {100.00, 99.995, true},
                                           {100.00, 99.99, false},
                                           {99.99, 100.00, false},
                                           {0.1 + 0.2, 0.3, true},
                                           {1e6 + 0.009, 1e6, true}})
        EXPECT_EQ(palvor::within_cent(c.a, c.b), c.within) << c.a << " " << c.b;
    EXPECT_TRUE(palvor::same_decimal(0.1 + 0.2, 0.3));
    EXPECT_FALSE(palvor::same_decimal(10.01, 10.02));
}

// A single 零 marks a run of zero digits, even across a 万 or 亿 boundary: 1005 gives 壹仟零伍元整 and
// 100100000 gives 壹亿零壹拾万元整. When the next group starts at its 仟 digit no 零 is added, so 1001000
// gives 壹佰万壹仟元整. 整 closes text without fen; a zero jiao before fen is written 零, as in 60.012 →
// 陆拾元零壹分. Values under one yuan omit 元, and anything rounding to zero gives 零元整.
TEST(Format, CapitalAmountsAsCertificatesWriteThem) {
    struct Case {
        double value;
        const char* text;
    };
    for (auto c : std::vector<Case>{{100.125, "壹佰元壹角叁分"},
                                    {60.012, "陆拾元零壹分"},
                                    {12345.67, "壹万贰仟叁佰肆拾伍元陆角柒分"},
                                    {16409.02, "壹万陆仟肆佰零玖元零贰分"},
                                    {10, "壹拾元整"},
                                    {100000, "壹拾万元整"},
                                    {100010, "壹拾万零壹拾元整"},
                                    {1000001, "壹佰万零壹元整"},
                                    {100100000, "壹亿零壹拾万元整"},
                                    {1005, "壹仟零伍元整"},
                                    {1000100, "壹佰万零壹佰元整"},
                                    {1001000, "壹佰万壹仟元整"},
                                    {100001000, "壹亿壹仟元整"},
                                    {100000001, "壹亿零壹元整"},
                                    {60, "陆拾元整"},
                                    {100.5, "壹佰元伍角整"},
                                    {0.5, "伍角整"},
                                    {0.05, "伍分"},
                                    {0, "零元整"},
                                    {0.004, "零元整"},
                                    {999999999999.99, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"}})
        EXPECT_EQ(palvor::capital_amount(c.value), c.text) << c.value;
}
