/*
 * Tests the gbk conversion layer: UTF-8 to GBK and back, length and cutting in GBK bytes, and
 * refusal of invalid byte sequences. It also covers the GBK collation available on a
 * store::Database and the error raised when no GBK converter can be built. byte_length and cut
 * count GBK bytes, not UTF-8 bytes, so each Chinese character counts as 2.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/gbk.h"
#include "store/sqlite.h"

TEST(Gbk, RoundTripAndLengths) {
    std::string text = "小区A-1号";
    std::string bytes = gbk::from_utf8(text);
    // 小 and 区 take 2 bytes each, "A-1" takes 3 and 号 takes 2, for 9 in all.
    EXPECT_EQ(bytes.size(), 9u);
    EXPECT_EQ(std::string("\xD0\xA1", 2), bytes.substr(0, 2));  // 小
    EXPECT_EQ(gbk::to_utf8(bytes), text);
    EXPECT_EQ(gbk::byte_length(text), 9u);
}

TEST(Gbk, CutNeverSplitsACharacter) {
    // cut keeps at most n bytes but backs off to a whole character. Five bytes of 小区名称 keep four
    // ("小区"), and a one-byte limit on 小 keeps nothing.
    EXPECT_EQ(gbk::cut("小区名称", 5), "小区");
    EXPECT_EQ(gbk::cut("a小区", 4), "a小");
    EXPECT_EQ(gbk::cut("abc", 10), "abc");
    EXPECT_EQ(gbk::cut("小", 1), "");
}

TEST(Gbk, InvalidBytesAreRefused) {
    std::string out;
    EXPECT_FALSE(gbk::try_to_utf8(std::string("\xD0", 1), out));         // truncated pair
    EXPECT_FALSE(gbk::try_to_utf8(std::string("\xFF\xFF", 2), out));     // no such code
    // to_utf8 throws palvor::Error where try_to_utf8 only returns false.
    EXPECT_THROW(gbk::to_utf8(std::string("a\xD0", 2)), palvor::Error);
}

TEST(Gbk, CollationOrdersByPinyin) {
    store::Database db(":memory:");
    db.exec("CREATE TABLE t (name TEXT); INSERT INTO t VALUES ('张家花园'),('阳光小区'),('安居苑'),('Zone'),('博雅园');");
    auto st = db.prepare("SELECT name FROM t ORDER BY name COLLATE GBK");
    std::vector<std::string> got;
    while (st.step()) got.push_back(st.text(0));
    // ASCII sorts before Chinese, and Chinese names follow their pinyin order.
    EXPECT_EQ(got, (std::vector<std::string>{"Zone", "安居苑", "博雅园", "阳光小区", "张家花园"}));
}

TEST(Gbk, WithoutAConverterTextIsAnErrorNeverQuestionMarks) {
    for (const char* code_set : {"NO-SUCH-CODE-SET", "ASCII"}) {
        try {
            // Both an unknown code set and an existing one that cannot hold Chinese must fail when
            // tables are built, with one fixed message, rather than turning text into '?'.
            gbk::detail::build_tables(code_set);
            ADD_FAILURE() << code_set << " gave tables";
        } catch (const palvor::Error& e) {
            EXPECT_STREQ(e.what(), "系统不能进行GBK编码转换（缺少iconv的GBK字符集），无法读写中文文本！请与系统管理员联系!");
        }
    }
    // With the converter only a character GBK cannot hold becomes '?'.
    EXPECT_EQ(gbk::from_utf8("小\xF0\x9F\x98\x80€"), std::string("\xD0\xA1?\x80", 4));
}
