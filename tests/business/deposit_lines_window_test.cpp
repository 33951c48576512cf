/*
 * Tests the lines window for deposit batch 5: which lines it lists, its filters and sort, the
 * read-only state of a batch with a non-empty jzrq, the refusals when data has not been received,
 * deleting lines together with the accounts they opened, and searching. Each test builds a fresh
 * Fixture, which seeds the three tables, opens the window and resets the three filter groups to
 * their first button. The window's grid model is read back through listed(), which gives the ywxh
 * values in display order. Prompter answers are queued before the click that asks the question.
 * delete_line is called directly where the buttons are disabled or the line is not listed.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "business/deposit/deposit_line_dialog.h"
#include "business/deposit/deposit_line_flows.h"
#include "business/voucher/line_messages.h"
#include "business/deposit/deposit_window.h"
#include "business/voucher/lines_window.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/table_text.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

using DepositLinesWindow = business::LinesWindow;
using testing_support::child;
using testing_support::choose;
using testing_support::click;
using testing_support::text;

namespace {

// Batch 5, planned 300, with four lines: 1 opened account 1 (初存), 2 pays into building account
// 2 (续存), 3 opened the fixed-term account 3, 4 names account 9, which is gone. Listed: 1, 2, 3
// with 100 each.
struct Fixture {
    testing_support::DataRoot root;
    std::unique_ptr<DepositLinesWindow> window;

    // An empty jzrq leaves the batch unposted and editable. APostedBatchIsReadOnly passes a date,
    // which disables the Insert, Modify and Delete buttons.
    explicit Fixture(const std::string& jzrq = "") {
        // Insert and Modify are allowed only while received_all is true.
        // NewAndModifyWaitForTheReceptionWithoutOpeningTheDialog clears it after opening to check
        // the refusal.
        root.state.received_all = true;
        store::load_unit_identity(root.state, root.db);
        root.db.exec(
            "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqmc, zmc, hmc) VALUES"
            " (1, 'A1', '到户', '活期', '活期存款', '小区甲', '1幢', '1-101'),"
            " (2, 'B2', '到幢', '活期', '活期存款', '小区甲', '1幢', ''),"
            " (3, 'A3', '到户', '定期', '三个月定期存款', '小区甲', '1幢', '1-102');");
        root.db.prepare("INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, jczje, jzrq) VALUES (5, '2024-03-01', '缴存', '支票', 300, ?1)")
            .bind(1, jzrq).run();
        line(1, "到户", "活期", "活期存款", 1, "A1", "初存", 50, 50);
        line(2, "到幢", "活期", "活期存款", 2, "B2", "续存", 100, 0);
        line(3, "到户", "定期", "三个月定期存款", 3, "A3", "初存", 40, 60);
        line(4, "到户", "活期", "活期存款", 9, "X9", "初存", 7, 7);
        open();
        // This runs after open() because the radio buttons are children of the window it creates.
        for (const char* all : {"rgZHLX_0", "rgZHZT_0", "rgZHLB_0"}) radio(all);  // the choice outlives windows
    }
    void line(long long ywxh, const char* zhlx, const char* zhzt, const char* zhlb, long long zhbh, const char* zh,
              const char* jczt, double dwbje, double grbje) {
        root.db.prepare("INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, zhbh, zh, jczt, dwbje, grbje, jzrq)"
                        " VALUES (5, ?1, '2024-03-01', '缴存', ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, '')")
            .bind(1, std::int64_t(ywxh)).bind(2, zhlx).bind(3, zhzt).bind(4, zhlb).bind(5, std::int64_t(zhbh))
            .bind(6, zh).bind(7, jczt).bind(8, dwbje).bind(9, grbje).run();
    }
    // Assigning a new window destroys the previous one. That is how
    // FiltersListTheirLinesAndAreKeptForTheNextOpening simulates a second opening, which must read
    // back the stored filter choices.
    void open() { window = std::make_unique<DepositLinesWindow>(root.session, business::deposit_kind(), business::make_deposit_line_dialog, 5); }
    QWidget* w() { return window.get(); }
    ui::GridModel& model() { return window->list().model(); }
    std::vector<long long> listed() {
        std::vector<long long> out;
        for (int r = 0; r < model().row_count(); ++r) out.push_back(model().integer(r, "ywxh"));
        return out;
    }
    void radio(const char* name) { child<QRadioButton>(w(), name)->click(); }
    // Red Text colour is how the window marks a mismatch between the actual total of the listed
    // lines and the batch's planned total.
    bool red(const char* name) { return child<QWidget>(w(), name)->palette().color(QPalette::Text) == QColor(Qt::red); }
    long long count(const std::string& sql) { return root.db.scalar_int(sql); }
    std::string snapshot() { return testing_support::tables_text(root.db, {"ywcl_jcpzk1", "ywcl_jcpzk2", "jbxx_zhxxk"}); }
};

}  // namespace

TEST(DepositLinesWindow, ListsTheLinesWithAnAccountUnderTheBatchHeader) {
    Fixture f;
    EXPECT_EQ(f.w()->objectName(), "TfrmJCYWBL_ZJXG_MX");
    EXPECT_EQ(f.w()->windowTitle(), "缴存业务明细管理窗口（小流水帐管理）");
    EXPECT_EQ(text(f.w(), "EditPZH"), "5");
    EXPECT_EQ(text(f.w(), "EditZZRQ"), "2024-03-01");
    EXPECT_EQ(text(f.w(), "EditJCZJE"), "300");
    EXPECT_EQ(child<QLabel>(f.w(), "LabelSFJZ")->text(), "未记帐");
    EXPECT_EQ(child<QLabel>(f.w(), "LabelSFJZ")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(f.listed(), (std::vector<long long>{1, 2, 3}));  // line 4's account is gone
    // Three listed lines at 100 each give 300. This equals the planned total, so EditSJZJCE stays
    // black.
    EXPECT_EQ(text(f.w(), "EditZJL"), "3");
    EXPECT_EQ(text(f.w(), "EditSJZJCE"), "300");
    EXPECT_FALSE(f.red("EditSJZJCE"));
    EXPECT_EQ(f.model().text(0, "xqmc"), "小区甲");
    QStringList headings;
    for (int c = 0; c < f.model().columnCount(); ++c) headings << f.model().headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings.join(","),
              "小流水号,小流水日期,存款帐户编号,存款帐号,存款类型,存款状态,存款类别,缴存状态,单位缴存额,个人缴存额,"
              "房屋类型,收款日期,单位登记号,小区编号,幢编号,户编号,记帐日期,操作员,操作时间,备注,小区名称,幢名称,户名称");
    for (const char* name : {"ButtonInsert", "ButtonModify", "ButtonDelete"})
        EXPECT_TRUE(child<QPushButton>(f.w(), name)->isEnabled()) << name;
    // The runner takes the place of the modal dialog. Cancelling it must leave the list exactly as
    // it was.
    f.window->set_dialog_runner([](business::LineDialog& d) { static_cast<business::DepositLineDialog&>(d).cancel(); });  // nothing entered
    click(f.w(), "ButtonInsert");
    EXPECT_EQ(f.listed(), (std::vector<long long>{1, 2, 3}));
}

TEST(DepositLinesWindow, FiltersListTheirLinesAndAreKeptForTheNextOpening) {
    Fixture f;
    f.radio("rgZHLB_3");  // 三月定期
    EXPECT_EQ(f.listed(), (std::vector<long long>{3}));
    EXPECT_EQ(text(f.w(), "EditSJZJCE"), "100");
    EXPECT_TRUE(f.red("EditSJZJCE"));
    EXPECT_TRUE(f.red("LabelSJZJCE"));
    f.radio("rgZHLB_0");
    f.radio("rgZHLX_3");  // 到幢
    EXPECT_EQ(f.listed(), (std::vector<long long>{2}));
    f.radio("rgZHLX_4");  // 到户 and 活期
    f.radio("rgZHZT_1");
    EXPECT_EQ(f.listed(), (std::vector<long long>{1}));
    // Sort index 3 is chosen before reopening to show that the sort order resets while the radio
    // choices persist.
    choose(f.w(), "ComboBoxIndex", 3);
    f.open();  // the next opening: same filters, sort back to 小流水号
    EXPECT_TRUE(child<QRadioButton>(f.w(), "rgZHLX_4")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(f.w(), "rgZHZT_1")->isChecked());
    EXPECT_EQ(f.window->sort_index(), 0);
    EXPECT_EQ(f.listed(), (std::vector<long long>{1}));
    for (const char* all : {"rgZHLX_0", "rgZHZT_0"}) f.radio(all);
    choose(f.w(), "ComboBoxIndex", 3);  // 类型状态: 到幢 before 到户; 定期 before 活期
    EXPECT_EQ(f.listed(), (std::vector<long long>{2, 3, 1}));
}

TEST(DepositLinesWindow, APostedBatchIsReadOnly) {
    Fixture f("2024-03-02");
    EXPECT_EQ(child<QLabel>(f.w(), "LabelSFJZ")->text(), "已记帐");
    for (const char* name : {"ButtonInsert", "ButtonModify", "ButtonDelete"})
        EXPECT_FALSE(child<QPushButton>(f.w(), name)->isEnabled()) << name;
    // The snapshot covers all three tables, so a refused delete must leave every row untouched.
    const std::string before = f.snapshot();
    EXPECT_FALSE(business::delete_line(f.root.session, business::deposit_kind(), 5, 2));
    EXPECT_EQ(f.root.prompter.last_text(), "该笔大流水帐已经记帐，不能再进行删除操作！");
    EXPECT_EQ(f.snapshot(), before);
}

TEST(DepositLinesWindow, NewAndModifyWaitForTheReceptionWithoutOpeningTheDialog) {
    Fixture f;
    // This is cleared after the window is open, so the check must happen on each click rather than
    // at opening.
    f.root.state.received_all = false;
    for (const char* name : {"ButtonInsert", "ButtonModify"}) {
        f.root.prompter.messages.clear();
        click(f.w(), name);
        EXPECT_EQ(f.root.prompter.last_text(), "尚未接收基本信息及业务流水，不能进行任何业务操作！") << name;
    }
    // No DepositLineDialog child exists, which shows that the refusal comes before any dialog is
    // built.
    EXPECT_EQ(f.w()->findChild<business::DepositLineDialog*>(), nullptr);
}

TEST(DepositLinesWindow, DeleteAsksKeepsTheNextLineAndClosingStoresTheTotals) {
    Fixture f;
    f.model().locate("ywxh", std::int64_t(1));
    f.root.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonDelete");
    const ui::Message& asked = f.root.prompter.messages.back();
    EXPECT_EQ(asked.caption, "删除提示");
    EXPECT_EQ(asked.text, "确定要删除小流水号为“1”的小流水信息吗？");
    // No is the default button, so pressing Enter at this question keeps the line.
    EXPECT_EQ(asked.default_button, ui::Button::No);
    EXPECT_EQ(f.listed(), (std::vector<long long>{2, 3}));
    // After the delete, the row that followed the deleted one becomes current.
    EXPECT_EQ(f.model().current_integer("ywxh"), 2);
    EXPECT_EQ(f.count("SELECT count(*) FROM jbxx_zhxxk WHERE zhbh = 1"), 0);  // the account it opened
    // The line whose account is gone: the other question.
    f.root.prompter.answer(ui::Button::Yes);
    EXPECT_TRUE(business::delete_line(f.root.session, business::deposit_kind(), 5, 4));
    EXPECT_EQ(f.root.prompter.last_text(),
              "该笔小流水帐（帐户编号为“9”）的帐户在帐户信息库中不存在！是否仍然删除该笔小流水？");
    f.window->close();
    EXPECT_EQ(f.count("SELECT jzbs FROM ywcl_jcpzk1 WHERE pzh = 5"), 2);
    EXPECT_DOUBLE_EQ(f.root.db.scalar_double("SELECT sjjczje FROM ywcl_jcpzk1 WHERE pzh = 5"), 200);
}

TEST(DepositLinesWindow, DeletingALineTakesTheAccountItOpenedOnlyWhenNothingElseNeedsIt) {
    struct Case {
        const char* what;
        long long ywxh;
        const char* setup;
        ui::Button answer;
        bool line_goes, account_goes;
        const char* refusal;
    };
    // An account goes with its line only when the line opened it and its yhzh still matches the
    // line's zh. Any withdrawal or transfer line that names the account refuses the whole delete.
    const std::vector<Case> cases = {
        {"continued deposit", 2, "", ui::Button::Yes, true, false, nullptr},
        {"No keeps both", 1, "", ui::Button::No, false, false, nullptr},
        {"number now another account's", 3, "UPDATE jbxx_zhxxk SET yhzh = 'Z3' WHERE zhbh = 3", ui::Button::Yes, true,
         false, nullptr},
        {"a withdrawal names it", 3, "INSERT INTO ywcl_zqpzk2 (pzh, ywxh, zhbh) VALUES (1, 1, 3)", ui::Button::Yes,
         false, false, "帐户编号为“3”的帐户由该笔小流水开户，但仍有其他缴存、支取或转存小流水使用该帐户，不能删除该笔小流水！"},
        {"a transfer names it", 3, "INSERT INTO ywcl_zcpzk2 (pzh, ywxh, zrckbh) VALUES (1, 1, 3)", ui::Button::Yes,
         false, false, "帐户编号为“3”的帐户由该笔小流水开户，但仍有其他缴存、支取或转存小流水使用该帐户，不能删除该笔小流水！"},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (*c.setup) f.root.db.exec(c.setup);
        // The account number is read before the delete, because the line's row may be gone
        // afterwards.
        const long long zhbh = f.count("SELECT zhbh FROM ywcl_jcpzk2 WHERE pzh = 5 AND ywxh = " + std::to_string(c.ywxh));
        const std::string before = f.snapshot();
        f.root.prompter.answer(c.answer);
        EXPECT_EQ(business::delete_line(f.root.session, business::deposit_kind(), 5, c.ywxh), c.line_goes) << c.what;
        EXPECT_EQ(f.count("SELECT count(*) FROM ywcl_jcpzk2 WHERE ywxh = " + std::to_string(c.ywxh)), c.line_goes ? 0 : 1)
            << c.what;
        EXPECT_EQ(f.count("SELECT count(*) FROM jbxx_zhxxk WHERE zhbh = " + std::to_string(zhbh)), c.account_goes ? 0 : 1)
            << c.what;
        if (c.refusal) EXPECT_EQ(f.root.prompter.last_text(), c.refusal) << c.what;
        // A refused or declined delete must leave all three tables exactly as they were.
        if (!c.line_goes) EXPECT_EQ(f.snapshot(), before) << c.what;
    }
}

TEST(DepositLinesWindow, SearchFindsTheFirstListedLineOrSaysWhy) {
    struct Case {
        int sort;
        const char* typed;
        long long found;  // 0: not found
        const char* message;
    };
    const std::vector<Case> cases = {
        {0, "3", 3, nullptr},
        {0, "x", 0, "输入有误：小流水号必须是数值！"},
        {3, "活期", 2, nullptr},  // no type 活期: the first 活期 state in 类型状态 order
        {3, "三个月定期存款", 3, nullptr},
        {4, "到户", 3, nullptr},  // 状态类型 falls back to the type
        {3, "无", 0, "查无此类型状态!"},
        {6, "40", 3, nullptr},  // 单位本金额 is dwbje
        {7, "60.00", 3, nullptr},
        {6, "1.2.3", 0, "输入有误：单位本金额必须是浮点数数值！"},
    };
    for (const Case& c : cases) {
        Fixture f;
        choose(f.w(), "ComboBoxIndex", c.sort);
        f.model().locate("ywxh", std::int64_t(1));
        f.root.prompter.answer_text(c.typed);
        click(f.w(), "ButtonSearch");
        if (c.found) {
            EXPECT_EQ(f.model().current_integer("ywxh"), c.found) << c.typed;
        } else {
            EXPECT_EQ(f.root.prompter.last_text(), c.message) << c.typed;
            EXPECT_EQ(f.root.prompter.last_caption(), "警告") << c.typed;
            EXPECT_EQ(f.model().current_integer("ywxh"), 1) << c.typed;
        }
    }
}
