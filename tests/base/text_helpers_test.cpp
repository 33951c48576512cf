/*
 * Tests the palvor text helpers. left_part and right_part count characters, not bytes. last_pos
 * returns the 1-based character position of the last match, or 0. dir_part keeps text up to and
 * including the last backslash, and the key filters decide which key codes an entry field accepts.
 */
#include <gtest/gtest.h>

#include "base/text_helpers.h"

using namespace palvor;

TEST(TextHelpers, CutByCharacters) {
    struct Case {
        const char* s;
        int n;
        const char* right;
        const char* left;
    } cases[] = {
        {"2004-03-15", 2, "15", "20"},
        {"2004-03-15", 20, "2004-03-15", "2004-03-15"},
        {"abc", 0, "c", "a"},
        {"abc", -5, "c", "a"},
        {"abc", 3, "abc", "abc"},
        {"", 3, "", ""},
        {"", 0, "", ""},
        {"小区信息", 2, "信息", "小区"},  // characters, not bytes
        {"小区a", 1, "a", "小"},
    };
    // A count below 1 is treated as 1, so 0 and -5 still give one character; a count past the
    // length returns the whole text.
    for (const auto& c : cases) {
        EXPECT_EQ(right_part(c.s, c.n), c.right) << c.s << " " << c.n;
        EXPECT_EQ(left_part(c.s, c.n), c.left) << c.s << " " << c.n;
    }
}

TEST(TextHelpers, LastPosAndDirPart) {
    struct Case {
        const char* s;
        const char* sub;
        int pos;
    } cases[] = {
        {"a\\b\\c", "\\", 4}, {"abc", "x", 0}, {"abc", "", 0},      {"", "a", 0},
        {"abab", "ab", 3},    {"aaa", "aa", 2}, {"小区\\幢", "\\", 3}, {"ab", "abc", 0},
    };
    // Matches may overlap: "aa" in "aaa" is found last at position 2. An empty needle, or one
    // longer than the text, gives 0.
    for (const auto& c : cases) EXPECT_EQ(last_pos(c.s, c.sub), c.pos) << c.s << " / " << c.sub;

    EXPECT_EQ(dir_part("c:\\x\\y.arj"), "c:\\x\\");
    EXPECT_EQ(dir_part("y.arj"), "");
    EXPECT_EQ(dir_part("/home/u/y.arj"), "");  // only a backslash ends a directory part
    EXPECT_EQ(dir_part("下载\\数据.arj"), "下载\\");
}

TEST(TextHelpers, KeyFilters) {
    // Key codes 13 and 8 pass along with the digits; 9, 127, '.', '-' and non-ASCII codes do not.
    for (int key : std::initializer_list<int>{'0', '5', '9', 13, 8}) EXPECT_TRUE(is_digit_key(key)) << key;
    for (int key : std::initializer_list<int>{'.', 'a', ' ', '-', 0x4E00, 127, 9}) EXPECT_FALSE(is_digit_key(key)) << key;

    // A second '.' is refused once the text holds one. Digits and key codes 13 and 8 pass
    // regardless, and other characters never do.
    EXPECT_FALSE(is_decimal_key("1.5", '.'));
    EXPECT_TRUE(is_decimal_key("15", '.'));
    EXPECT_TRUE(is_decimal_key("", '.'));
    for (int key : std::initializer_list<int>{'7', 13, 8}) EXPECT_TRUE(is_decimal_key("1.5", key)) << key;
    for (int key : std::initializer_list<int>{'a', '-', ','}) EXPECT_FALSE(is_decimal_key("15", key)) << key;
}
