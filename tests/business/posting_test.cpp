/*
 * Tests BatchBook posting and unposting for the deposit and withdrawal voucher kinds. The cases
 * cover the registry checks that stop a post, the confirmation question, stamping and clearing
 * jzrq, comparing the planned total against the lines, and rollback when the batch update fails.
 * PostingFixture adds batch 1 and two lines on top of BatchFixture, and on() swaps placeholder
 * words for the kind's table names so one SQL text serves both kinds. Failing cases compare
 * snapshots taken before and after to show that nothing was written.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "business/voucher/batch_messages.h"
#include "business/batch_fixture.h"
#include "ui/captions.h"

using testing_support::BatchFixture;

namespace {

// Batch 1: a 到幢 line and a 到户 line, planned 30 = 10 + 10 + 10.
struct PostingFixture : BatchFixture {
    // Defaults to the deposit kind, which is what AnsweringNoChangesNothing uses.
    explicit PostingFixture(const business::VoucherKind& k = business::deposit_kind()) : BatchFixture(k) {
        batch(1, 30);
        line(1, 1, "到幢", 10);
        line(1, 2, "到户", 10, 10);
    }
};

// Every case runs for each kind whose posting checks its lines against the registry.
const std::vector<const business::VoucherKind*> kKinds = {&business::deposit_kind(), &business::withdrawal_kind()};

// The SQL with "LINES" and "BATCHES" naming the kind's tables.
std::string on(const business::VoucherKind& kind, std::string sql) {
    // For each word, find is repeated until no occurrence is left, so every occurrence is
    // replaced. For example, "UPDATE LINES SET …" becomes an update of kind.line_table.
    for (auto [word, table] : {std::pair{std::string("LINES"), kind.line_table}, {"BATCHES", kind.batch_table}})
        for (std::size_t at; (at = sql.find(word)) != std::string::npos;) sql.replace(at, word.size(), table);
    return sql;
}

const std::string P2 = "小流水号为\"2\"小区编号为\"1\"幢编号为\"11\"";

TEST(PostingCheckTest, EachFailingTestStopsPostingWithItsText) {
    struct Case {
        const char* sql;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"UPDATE LINES SET xqbh = 2 WHERE ywxh = 2",
         "幢信息库中无小流水号为\"2\"记录的小区编号\"2\"或幢编号\"11\"！不能进行记账确认！"},
        {"UPDATE jbxx_zxxk SET zcs = 0", "小流水号为\"1\"小区编号为\"1\"幢编号为\"11\"记录的撞信息中幢层数小于等于0！不能进行记账确认！"},
        {"UPDATE jbxx_zxxk SET slzmj = 0", "小流水号为\"1\"小区编号为\"1\"幢编号为\"11\"记录的撞信息中建筑面积小于等于0！不能进行记账确认！"},
        {"UPDATE jbxx_zxxk SET sldj = -1", "小流水号为\"1\"小区编号为\"1\"幢编号为\"11\"记录的撞信息中售楼单价小于等于0！不能进行记账确认！"},
        {"UPDATE jbxx_zxxk SET slzje = 0", "小流水号为\"1\"小区编号为\"1\"幢编号为\"11\"记录的撞信息中售楼总金额小于等于0！不能进行记账确认！"},
        {"UPDATE LINES SET hbh = 999 WHERE ywxh = 2",
         "户信息库中无小流水号为\"2\"记录的小区编号\"1\"或幢编号\"11\"或户编号\"999\"！不能进行记账确认！"},
        {"UPDATE jbxx_hxxk SET jzmj = 0", P2 + "户编号为\"101\"记录的户信息中建筑面积小于等于0！不能进行记账确认！"},
        {"UPDATE jbxx_hxxk SET fgcbj = 0", P2 + "户编号为\"101\"记录的户信息中房改成本价小于等于0！不能进行记账确认！"},
        {"UPDATE jbxx_hxxk SET dj = 0", P2 + "户编号为\"101\"记录的户信息中单价小于等于0！不能进行记账确认！"},
        {"UPDATE jbxx_hxxk SET zj = 0", P2 + "户编号为\"101\"记录的户信息中总价小于等于0！不能进行记账确认！"},
    };
    for (const auto* kind : kKinds)
    for (const Case& c : cases) {
        PostingFixture f(*kind);
        f.root.db.exec(on(*kind, c.sql));
        const std::string before = f.snapshot();
        f.root.prompter.answer(ui::Button::Yes);
        EXPECT_FALSE(f.book.post(1)) << c.sql;
        ASSERT_EQ(f.root.prompter.messages.size(), 1u) << c.sql;  // no question after a failed check
        EXPECT_EQ(f.root.prompter.last_caption(), "错误信息");
        EXPECT_EQ(f.root.prompter.last_text(), c.text);
        EXPECT_EQ(f.snapshot(), before) << c.sql;
    }
}

TEST(PostingCheckTest, FirstFailingLineInKeyOrderAndHouseholdsOnlyForHouseholdLines) {
    for (const auto* kind : kKinds) {
    BatchFixture f(*kind);
    f.batch(1, 30);
    f.line(1, 3, "到幢", 10, 0, 1, 99);
    f.line(1, 2, "到幢", 10, 0, 1, 98, 555);  // a 到幢 line's household is not looked for
    f.line(1, 1, "到幢", 10, 0, 1, 11, 555);
    EXPECT_FALSE(f.book.post(1));
    EXPECT_EQ(f.root.prompter.last_text(), "幢信息库中无小流水号为\"2\"记录的小区编号\"1\"或幢编号\"98\"！不能进行记账确认！");
    }
}

TEST(PostingTest, StampsTodayOnBatchAndLinesAndUnpostingEmptiesThem) {
    for (const auto* kind : kKinds) {
    PostingFixture f(*kind);
    f.batch(2, 10);
    f.line(2, 1, "到幢", 10);
    auto accounts = [&] {
        std::string s = f.snapshot();
        return s.substr(s.find("jbxx_zhxxk"));
    };
    const std::string registry = accounts();
    f.root.prompter.answer(ui::Button::Yes);
    ASSERT_TRUE(f.book.post(1));
    EXPECT_EQ(f.root.prompter.messages.front().text, "确定要对大流水号为“1”的大流水信息进行记帐确认吗？");
    EXPECT_EQ(f.root.prompter.messages.front().default_button, ui::Button::No);
    const std::string today = palvor::today_text();
    EXPECT_EQ(f.jzrq(kind->batch_table, 1), today);
    EXPECT_EQ(f.jzrq(kind->line_table, 1), today);
    EXPECT_EQ(f.jzrq(kind->line_table, 2), "");
    // Posting stores the lines' actual total and their count on the batch: 10 + 20 = 30 over two
    // lines.
    EXPECT_EQ(f.book.find(1)->sjjczje, 30);
    EXPECT_EQ(f.book.find(1)->jzbs, 2);
    // The account registry is the same after both post and unpost.
    EXPECT_EQ(accounts(), registry);

    EXPECT_FALSE(f.book.post(1));
    EXPECT_EQ(f.root.prompter.last_text(), business::msg::kPostedNoPost);
    f.root.prompter.answer(ui::Button::Yes);
    ASSERT_TRUE(f.book.unpost(1));
    EXPECT_EQ(f.jzrq(kind->batch_table, 1), "");
    EXPECT_EQ(f.jzrq(kind->line_table, 1), "");
    EXPECT_EQ(accounts(), registry);
    EXPECT_FALSE(f.book.unpost(1));
    EXPECT_EQ(f.root.prompter.last_text(), business::msg::kNotPostedNoUnpost);
    }
}

TEST(PostingTest, PlannedAndActualCompareOnDecimalsAgainstTheLinesOwnTotal) {
    struct Case {
        double planned, stored, line;
        bool posts;
    };
    // In {100, 0, 99.995}, the stored total of 0 does not matter, and 99.995 compares equal to 100
    // at two decimals. In {10.02, 10.01}, the difference is 0.01, so the post is refused. In {30,
    // 30, 20}, the stored total matches but the lines sum to 20, so it is refused.
    for (const auto* k : kKinds)
    for (const Case& c : std::vector<Case>{{10.02, 10.01, 10.01, false},
                                           {100, 0, 99.995, true},
                                           {100, 99.99, 99.99, false},
                                           {30, 30, 20, false},  // a stale stored total never posts
                                           {0, 0, 0, false}}) {
        const auto& kind = *k;
        BatchFixture f(kind);
        f.batch(1, c.planned, "", c.stored);
        f.line(1, 1, "到幢", c.line);
        const std::string before = f.snapshot();
        f.root.prompter.answer(ui::Button::Yes);
        EXPECT_EQ(f.book.post(1), c.posts) << c.planned << " " << c.line;
        if (c.posts) continue;
        // A planned total of 0 or less gets the not-positive text. Any other mismatch gets the
        // planned-not-actual text.
        EXPECT_EQ(f.root.prompter.last_text(),
                  c.planned > 0 ? kind.post_planned_not_actual : kind.post_planned_not_positive);
        EXPECT_EQ(f.snapshot(), before);
    }
}

TEST(PostingTest, AFailedBatchUpdateLeavesEveryLineUnposted) {
    for (const auto* kind : kKinds) {
        PostingFixture f(*kind);
        // The trigger aborts any update of the batch's jzrq, so post throws partway through.
        f.root.db.exec(on(*kind, "CREATE TRIGGER fail_post BEFORE UPDATE OF jzrq ON BATCHES"
                                 " BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        const std::string before = f.snapshot();
        f.root.prompter.answer(ui::Button::Yes);
        EXPECT_ANY_THROW(f.book.post(1));
        // The unchanged snapshot shows that no line stamp from the failed post remains.
        EXPECT_EQ(f.snapshot(), before);
        EXPECT_EQ(f.jzrq(kind->line_table, 1), "");
    }
}

TEST(PostingTest, AnsweringNoChangesNothing) {
    PostingFixture f;
    const std::string before = f.snapshot();
    // No answer is scripted here, unlike in the other tests. The post returns false and writes
    // nothing.
    EXPECT_FALSE(f.book.post(1));
    EXPECT_EQ(f.snapshot(), before);
}

}  // namespace
