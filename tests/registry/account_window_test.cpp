/*
 * Drives AccountWindow as a user would, through its radio groups, the sort combo, the search
 * button with an answer typed through the test prompter, and receiving a sample file. Results are
 * read back from the window's list model and the count field EditZJL. Each Fixture inserts six
 * accounts before building the window, so the window lists them from the start.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <filesystem>

#include "registry/account_test_rows.h"
#include "registry/account_window.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

using registry::AccountWindow;
using testing_support::AccountRow;
using testing_support::child;
using testing_support::click;

namespace {

struct Fixture {
    testing_support::DataRoot root;
    std::unique_ptr<AccountWindow> window;

    // Accounts 1-6 of every type and state; balances 1000.30 and 1000.
    Fixture() {
        store::load_unit_identity(root.state, root.db);
        auto add = [&](long long n, const char* lx, const char* zt, const char* lb, double ye, const char* khrq) {
            AccountRow a;
            a.zhbh = n, a.zhlx = lx, a.zhzt = zt, a.zhlb = lb, a.ye = ye, a.khrq = khrq;
            testing_support::insert_account(root.db, a);
        };
        add(1, "到幢", "活期", "活期存款", 500, "2024-03-01");
        add(2, "到户", "定期", "一年定期存款", 1000.3, "2024-01-02");
        add(3, "到单位", "封存", "封存存款", 0, "2024-02-01");
        add(4, "到户", "活期", "活期存款", 1000, "2024-01-02");
        add(5, "到小区", "定期", "五年定期存款", 70, "2023-12-31");
        add(6, "到户", "定期", "三个月定期存款", 1000.004, "2024-05-05");
        // Built after the inserts, since the first test expects the count 6 without a refresh.
        window = std::make_unique<AccountWindow>(root.session);
    }
    void pick(const char* group, const char* item) {
        // Clicks the radio button with that caption; an unknown caption records a failure and does
        // not stop the test.
        for (auto* b : child<QGroupBox>(window.get(), group)->findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(item)) return b->click();
        ADD_FAILURE() << group << " has no " << item;
    }
    void sort(const char* caption) {
        auto* combo = child<QComboBox>(window.get(), "ComboBoxIndex");
        // Selecting by caption changes the index, which re-sorts the list.
        combo->setCurrentIndex(combo->findText(QString::fromUtf8(caption)));
    }
    std::vector<long long> listed() {
        std::vector<long long> out;
        auto& m = window->list().model();
        for (int r = 0; r < m.row_count(); ++r) out.push_back(m.integer(r, "zhbh"));
        return out;
    }
    // Returns the account number of the model's current row.
    long long current() { return window->list().model().current_integer("zhbh"); }
};

}  // namespace

TEST(AccountWindow, ReadOnlyListWithTheGridColumnsInOrder) {
    Fixture f;
    EXPECT_EQ(f.window->windowTitle().toStdString(), "帐户信息录入窗口");
    EXPECT_EQ(f.window->objectName(), "TfrmZHXXLR");
    for (const char* name : {"ButtonInsert", "ButtonModify", "ButtonDelete"})
        EXPECT_TRUE(child<QPushButton>(f.window.get(), name)->isHidden()) << name;
    EXPECT_EQ(testing_support::text(f.window.get(), "EditZJL"), "6");
    EXPECT_EQ(child<QComboBox>(f.window.get(), "ComboBoxIndex")->count(), 10);
    const auto& m = f.window->list().model();
    QStringList headings;
    for (int c = 0; c < m.columnCount(); ++c) headings << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings.join(',').toStdString(),
              "帐户编号,存款帐号,存款类型,存款状态,存款类别,小区名称,幢名称,户名称,利率,余额,单位缴存依据类型,"
              "单位利息滚本余额,单位分配比例或标准,单位部分本金额,个人缴存依据类型,个人利息滚本余额,"
              "个人分配比例或标准,个人部分本金额,开户日期,起息日期,到期日期,存储证明发放标志,xqbh,zbh,hbh");
    // Row 1 is account 2 in the default number order, and its 1000.3 shows with two decimals.
    EXPECT_EQ(m.data(m.index(1, m.view_column("ye"))).toString().toStdString(), "1000.30");
}

TEST(AccountWindow, RadioGroupsFilterTheList) {
    struct Case {
        const char* type;
        const char* state;
        const char* category;
        std::vector<long long> expected;
    };
    // 全部 in any group adds no condition.
    const std::vector<Case> cases = {
        {"到户", "定期", "全部存款", {2, 6}},
        {"全部", "活期", "五年定期", {}},  // a category the state forbids
        {"全部", "全部", "三月定期", {6}},
        {"到户", "全部", "全部存款", {2, 4, 6}},
        {"全部", "封存", "全部存款", {3}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.pick("rgZHLX", c.type);
        f.pick("rgZHZT", c.state);
        f.pick("rgZHLB", c.category);
        EXPECT_EQ(f.listed(), c.expected) << c.type << c.state << c.category;
        EXPECT_EQ(testing_support::text(f.window.get(), "EditZJL"), std::to_string(c.expected.size()));
    }
}

TEST(AccountWindow, SortKeysOrderTextsInPinyin) {
    Fixture f;
    const std::vector<std::pair<const char*, std::vector<long long>>> cases = {
        {"帐户编号", {1, 2, 3, 4, 5, 6}},
        // GBK order: 到幢 (幢 read chuang) 到单位 到户 到小区; within 到户: 定期 before 活期.
        {"类型状态", {1, 3, 2, 6, 4, 5}},
        // 定期 封存 活期; within 定期: 到户 before 到小区.
        {"状态类型", {2, 6, 5, 3, 1, 4}},
        {"余额", {3, 5, 1, 4, 6, 2}},
        {"开户日期", {5, 2, 4, 3, 1, 6}},
    };
    // One window is re-sorted again and again, and each key change moves the current row to the
    // first listed account.
    for (const auto& [caption, expected] : cases) {
        f.sort(caption);
        EXPECT_EQ(f.listed(), expected) << caption;
        EXPECT_EQ(f.current(), expected.front()) << caption;
    }
}

// Search asks for a value, matches it against the current sort key from the top of the list and
// moves to the first match. Bad or unmatched input warns with an error icon and leaves the current
// row where it was.
TEST(AccountWindow, SearchFindsTheFirstListedMatch) {
    struct Case {
        const char* sort;
        const char* typed;
        long long found;        // 0: not found
        const char* message;    // after a refusal or a miss
    };
    const std::vector<Case> cases = {
        {"帐户编号", "4", 4, ""},
        {"帐户编号", "4x", 0, "输入有误：帐户编号必须是数值！"},
        {"帐户编号", "9", 0, "查无此编号!"},
        // No type is "活期": the first listed account whose state is.
        {"类型状态", "活期", 1, ""},
        {"类型状态", "封存存款", 3, ""},
        {"类型状态", "到季", 0, "查无此类型状态!"},
        {"状态类型", "到幢", 1, ""},
        {"余额", "1000", 4, ""},     // 1000.00; 1000.004 shows as 1000.00 too but lists later
        {"余额", "1000.3", 2, ""},   // 1000.30
        {"余额", "abc", 0, "输入有误：余额必须是数值！"},
        {"余额", "999", 0, "查无此余额!"},
        {"单位利息余额", "x", 0, "输入有误：单位利息余额必须是数值！"},
        {"开户日期", "2024-01-02", 2, ""},  // 2 and 4 share the date; ties by number
        {"到期日期", "2030-01-01", 0, "查无此到期日期!"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sort(c.sort);
        // Starting on the last row tells a row that stayed put apart from one that was found.
        f.window->list().last();
        const long long before = f.current();
        f.root.prompter.answer_text(c.typed);
        click(f.window.get(), "ButtonSearch");
        if (c.found) {
            EXPECT_TRUE(f.root.prompter.messages.empty()) << c.sort << c.typed << f.root.prompter.last_text();
        } else {
            EXPECT_EQ(f.root.prompter.last_text(), c.message) << c.sort << c.typed;
            EXPECT_EQ(f.root.prompter.last_caption(), "警告");
            EXPECT_EQ(f.root.prompter.messages.back().icon, ui::Icon::Error);
        }
        EXPECT_EQ(f.current(), c.found ? c.found : before) << c.sort << c.typed;
    }
}

// After confirmation the sample file adds 67 accounts and corrects none. The list then shows those
// 67, not 73, and returns to its first row.
TEST(AccountWindow, ReceivingTheCentresFileShowsItsAccountsFromTheFirst) {
    Fixture f;
    f.sort("余额");
    // Sorting by balance and moving to the end makes the return to row 0 visible.
    f.window->list().last();
    const auto sample = std::filesystem::path(PALVOR_SOURCE_DIR) / "samples" / "000001_ckzhxx.dbf";
    testing_support::type(f.window.get(), "EditXZWJ", sample.string());
    // Yes answers the confirmation asked before receiving.
    f.root.prompter.answer(ui::Button::Yes);
    click(f.window.get(), "ButtonJSWJ");
    EXPECT_EQ(f.root.prompter.last_text(), "接收账户信息成功！共更新账户信息67条！\n\n(其中添加67条，修正0条)");
    EXPECT_EQ(testing_support::text(f.window.get(), "EditZJL"), "67");
    EXPECT_EQ(f.window->list().model().current_row(), 0);
}
