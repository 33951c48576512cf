/*
 * Tests the deposit batch window: button states for the current batch, totals under the range
 * filters, adding and modifying through a scripted dialog, where the cursor lands after deletes,
 * posting and unposting, and searching by each sort mode. The Fixture adds the window and its
 * helpers to BatchFixture, which supplies the seeded data and the book. script() replaces the
 * modal dialog with a list of steps, one per showing, and records each showing's batch number in
 * shown. The lines opener is stubbed, so the lines button opens nothing.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/format.h"
#include "business/batch_fixture.h"
#include "business/voucher/batch_messages.h"
#include "business/deposit/deposit_window.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

using DepositBatchDialog = business::BatchDialog;
using business::DepositWindow;
using testing_support::child;
using testing_support::choose;
using testing_support::click;
using testing_support::text;
using testing_support::type;

namespace {

struct Fixture : testing_support::BatchFixture {
    std::unique_ptr<DepositWindow> window;
    std::vector<std::string> shown;  // the batch number of every showing of the dialog

    void open() {
        window = std::make_unique<DepositWindow>(root.session);
        window->set_lines_opener([](long long) {});
    }
    QWidget* w() { return window.get(); }
    ui::GridModel& model() { return window->list().model(); }
    std::vector<long long> listed() {
        std::vector<long long> out;
        for (int r = 0; r < model().row_count(); ++r) out.push_back(model().integer(r, "pzh"));
        return out;
    }
    long long current() { return model().current_integer("pzh"); }
    void show(long long pzh) { model().locate("pzh", std::int64_t(pzh)); }
    // 删除 修改 记帐确认 取消记帐 小流水明细帐管理, enabled or not.
    std::string states() {
        std::string s;
        for (const char* name : {"ButtonDelete", "ButtonModify", "ButtonJZQR", "ButtonQXJZ", "ButtonXLSMXZGL"})
            s += child<QPushButton>(w(), name)->isEnabled() ? '1' : '0';
        return s;
    }
    // Each showing of the dialog runs the next step of the script (the last one again if short).
    void script(std::vector<std::function<void(DepositBatchDialog&)>> steps) {
        // i is captured by value in a mutable lambda, so the counter survives between showings.
        // std::min repeats the last step once the script runs out.
        window->set_edit_runner([this, steps, i = std::size_t(0)](DepositBatchDialog& d) mutable {
            shown.push_back(text(&d, "EditPZH"));
            steps[std::min(i++, steps.size() - 1)](d);
        });
    }
};

TEST(DepositWindow, AnEmptyTableDisablesEverythingButAdding) {
    Fixture f;
    f.open();
    EXPECT_EQ(f.w()->objectName(), "TfrmJCYWBL");
    EXPECT_EQ(f.w()->windowTitle(), "缴存业务管理窗口（大流水帐管理）");
    EXPECT_EQ(f.states(), "00000");
    EXPECT_TRUE(child<QPushButton>(f.w(), "ButtonInsert")->isEnabled());
    EXPECT_EQ(text(f.w(), "EditJHJCZJEHJ"), "0");
    EXPECT_EQ(text(f.w(), "EditSJJCZJEHJ"), "0");
    EXPECT_EQ(text(f.w(), "EditZJL"), "0");
    EXPECT_FALSE(child<QPushButton>(f.w(), "ButtonDRJCYW")->isEnabled());  // not SYSTEM
}

TEST(DepositWindow, ButtonsFollowTheSelectedBatchAndTheRangeFilters) {
    Fixture f;
    f.batch(1, 10.5, "", 10.5);
    f.batch(2, 20.25, "2024-03-09", 20.25);
    f.batch(3, 0.1);
    f.open();
    // Planned 10.5 + 20.25 + 0.1 = 30.85. Batch 3 has no actual amount, so the actual total is
    // 10.5 + 20.25 = 30.75.
    EXPECT_EQ(text(f.w(), "EditJHJCZJEHJ"), "30.85");
    EXPECT_EQ(text(f.w(), "EditSJJCZJEHJ"), "30.75");
    EXPECT_EQ(f.states(), "11101");
    f.show(2);
    EXPECT_EQ(f.states(), "00011");
    // ButtonLast moves to batch 3, which is unposted, so its buttons match batch 1's.
    click(f.w(), "ButtonLast");
    EXPECT_EQ(f.states(), "11101");
    child<QRadioButton>(f.w(), "rgLLFW_1")->click();  // 未记帐
    EXPECT_EQ(f.listed(), (std::vector<long long>{1, 3}));
    // Only batches 1 and 3 remain, so 10.5 + 0.1 = 10.6.
    EXPECT_EQ(text(f.w(), "EditJHJCZJEHJ"), "10.6");
    child<QRadioButton>(f.w(), "rgLLFW_2")->click();  // 已记帐
    EXPECT_EQ(f.listed(), (std::vector<long long>{2}));
    EXPECT_EQ(text(f.w(), "EditZJL"), "1");
    EXPECT_EQ(f.states(), "00011");
}

TEST(DepositWindow, AddingInSeriesProposesTheNextNumberAndRefusalsKeepTheDialogOpen) {
    Fixture f;
    f.batch(7, 10);
    f.open();
    f.script({[&](DepositBatchDialog& d) {
        type(&d, "EditPZH", "3");
        type(&d, "EditPH", "12345678");
        click(&d, "ButtonSave");  // planned total empty
        EXPECT_EQ(f.root.prompter.last_text(), "计划缴存总金额不能为空！");
        EXPECT_EQ(text(&d, "EditPZH"), "3");
        // After the first save with number 3, the dialog stays open with the next number and a
        // cleared amount.
        type(&d, "EditJCZJE", "100");
        click(&d, "ButtonSave");
        EXPECT_EQ(text(&d, "EditPZH"), "8");  // one above the largest, not above 3
        EXPECT_EQ(text(&d, "EditJCZJE"), "");
        choose(&d, "ComboBoxJCFS", 1);  // 转账
        EXPECT_FALSE(child<QLineEdit>(&d, "EditPH")->isEnabled());
        type(&d, "EditJCZJE", "0.01");
        click(&d, "ButtonSave");
        click(&d, "ButtonCancel");
    }});
    click(f.w(), "ButtonInsert");
    // The dialog saved twice, as 3 and then as the proposed 8. The transfer was saved under 8 with
    // no number typed.
    EXPECT_EQ(f.listed(), (std::vector<long long>{3, 7, 8}));
    EXPECT_EQ(f.current(), 8);
    EXPECT_EQ(f.book.find(8)->ph, "11111111");
    EXPECT_EQ(f.book.find(3)->czy, "SYSTEM");
}

TEST(DepositWindow, ModifyWalkSkipsPostedBatchesAndStopsAtCancel) {
    Fixture f;
    // Batch 2 is the only posted one, and the modify walk must skip it.
    for (long long n = 1; n <= 5; ++n) f.batch(n, 10, n == 2 ? "2024-03-09" : "");
    f.open();
    auto save = [](DepositBatchDialog& d) {
        EXPECT_FALSE(child<QLineEdit>(&d, "EditPZH")->isEnabled());
        type(&d, "EditJCZJE", "66");
        click(&d, "ButtonSave");
    };
    f.script({save, save, [](DepositBatchDialog& d) { click(&d, "ButtonCancel"); }});
    click(f.w(), "ButtonModify");
    // Batch 1 and batch 3 are saved. Batch 2 is skipped, and the cancel at batch 4 ends the walk
    // before batch 5.
    EXPECT_EQ(f.shown, (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(f.book.find(1)->jczje, 66);
    // Saving a modification stamps czsj with today's date.
    EXPECT_EQ(f.book.find(1)->czsj, palvor::today_text());
    EXPECT_EQ(f.book.find(2)->jczje, 10);
    EXPECT_EQ(f.book.find(3)->jczje, 66);
    EXPECT_EQ(f.book.find(4)->jczje, 10);
    EXPECT_EQ(f.book.find(5)->jczje, 10);
    EXPECT_EQ(f.current(), 4);
}

TEST(DepositWindow, DeletingKeepsTheNextRowOrThePreviousAtTheEnd) {
    Fixture f;
    for (long long n = 1; n <= 3; ++n) f.batch(n, 10);
    f.open();
    f.root.prompter.answer(ui::Button::Yes);
    f.show(2);
    click(f.w(), "ButtonDelete");
    EXPECT_EQ(f.listed(), (std::vector<long long>{1, 3}));
    // Deleting a middle row makes the following row current. Deleting the last row falls back to
    // the previous one.
    EXPECT_EQ(f.current(), 3);
    f.root.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonDelete");
    EXPECT_EQ(f.current(), 1);
    f.root.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonDelete");
    EXPECT_TRUE(f.listed().empty());
    EXPECT_EQ(f.states(), "00000");
}

TEST(DepositWindow, PostingAndUnpostingThroughTheButtons) {
    Fixture f;
    f.batch(1, 20);
    // One line of 10 + 10 gives batch 1 an actual amount of 20 once it is posted.
    f.line(1, 1, "到户", 10, 10);
    f.open();
    f.root.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonJZQR");
    // Posting writes today's date into jzrq and turns the buttons to the posted pattern. Unposting
    // clears the date again.
    EXPECT_EQ(f.model().current_text("jzrq"), palvor::today_text());
    EXPECT_EQ(text(f.w(), "EditSJJCZJEHJ"), "20");
    EXPECT_EQ(f.states(), "00011");
    f.root.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonQXJZ");
    EXPECT_EQ(f.model().current_text("jzrq"), "");
    EXPECT_EQ(f.states(), "11101");
}

TEST(DepositWindow, SearchByEachKeyMode) {
    struct Case {
        int sort;
        const char* typed;
        long long found;  // 0: refused with `message`
        const char* message;
    };
    const std::vector<Case> cases = {
        {0, "3", 3, ""},
        {0, "9", 0, "查无此大流水号!"},
        {0, "1.5", 0, "输入有误：大流水号必须是数值！"},
        {3, "30.5", 3, ""},
        {3, "1..2", 0, "输入有误：计划缴存总金额必须是浮点数数值！"},
        {2, "支票", 1, ""},
        {2, "现金", 0, "查无此缴存方式!"},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (long long n = 1; n <= 3; ++n) f.batch(n, n == 3 ? 30.5 : 10);
        f.open();
        choose(f.w(), "ComboBoxIndex", c.sort);
        // Searches start from batch 2, so a refused or failed search must leave batch 2 current.
        f.show(2);
        f.root.prompter.answer_text(c.typed);
        click(f.w(), "ButtonSearch");
        EXPECT_EQ(f.current(), c.found ? c.found : 2) << c.typed;
        if (!c.found) {
            EXPECT_EQ(f.root.prompter.last_text(), c.message);
            EXPECT_EQ(f.root.prompter.last_caption(), "警告");
        }
    }
}

}  // namespace
