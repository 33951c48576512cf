/*
 * Drives the withdrawal batch window, its line window and the line report through their named
 * widgets over a test database, checking titles, combo lists, refused saves and what each save
 * leaves behind. The window calls the runner lambda set by set_edit_runner or set_dialog_runner
 * when ButtonInsert is clicked. That lambda types into the dialog, clicks its buttons and pushes
 * dialog text or the prompter's last message into `seen`, which is compared only after the click
 * returns. The fixtures supply the session, a prompter that records every message, and helpers
 * that insert batches and lines.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include "base/format.h"
#include "business/batch_fixture.h"
#include "business/voucher/lines.h"
#include "business/voucher/lines_window.h"
#include "business/voucher/list_reports.h"
#include "business/withdrawal/withdrawal_line_dialog.h"
#include "business/withdrawal/withdrawal_window.h"
#include "registry/scripted_choosers.h"
#include "shell/main_window.h"
#include "shell/work_windows.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

using testing_support::child;
using testing_support::choose;
using testing_support::click;
using testing_support::text;
using testing_support::type;

namespace {

// Collects every entry of the combo box in display order, so a whole list can be compared in one
// EXPECT_EQ.
std::vector<std::string> items(QComboBox* c) {
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
    return out;
}

TEST(WithdrawalWindow, OpensFromItsMenuItemWithTheWorkMenusOff) {
    testing_support::DataRoot root;
    shell::MainWindow main(root.state, root.db, root.prompter);
    shell::install_work_windows(main, root.session);
    // Opening the work window disables the whole "MItemYWCL" menu until the window is gone.
    main.menu_item("MItemYWCL_ZQYWGL")->trigger();
    ASSERT_NE(main.findChild<business::BatchWindow*>("TfrmZQYWBL"), nullptr);
    EXPECT_FALSE(main.menu_item("MItemYWCL")->isEnabled());
    click(main.findChild<business::BatchWindow*>("TfrmZQYWBL"), "ButtonExit");
    // The closed window's deletion is posted rather than immediate. Sending DeferredDelete events
    // more than once also runs any deletion posted during an earlier pass, before the count and
    // the menu are checked.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.work_window_count(), 0);
    EXPECT_TRUE(main.menu_item("MItemYWCL")->isEnabled());
}

TEST(WithdrawalWindow, TheBatchEntryFollowsTheMethodAndOffersThePurposesCoded091199) {
    testing_support::BatchFixture f(business::withdrawal_kind());
    std::unique_ptr<business::BatchWindow> window(business::make_withdrawal_window(f.root.session));
    EXPECT_EQ(window->objectName(), "TfrmZQYWBL");
    EXPECT_EQ(window->windowTitle().toStdString(), "支取业务管理窗口（大流水帐管理）");
    std::vector<std::string> seen;
    // The runner gets the dialog already built, and the whole sequence inside it happens during
    // the single ButtonInsert click.
    window->set_edit_runner([&](business::BatchDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "增加修改支取业务（大流水）信息窗口");
        auto* purpose = child<QComboBox>(&d, "ComboBoxZQYT");
        EXPECT_EQ(items(purpose), (std::vector<std::string>{"房屋维修", "住房基金转入", "其他支取"}));
        EXPECT_EQ(items(child<QComboBox>(&d, "ComboBoxJCFS")), (std::vector<std::string>{"主动付款", "内部转帐"}));
        // 主动付款: purpose on, destination off and empty.
        EXPECT_TRUE(purpose->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(&d, "EditZQQX")->isEnabled());
        // Account, bank and amount are valid; only the ticket number typed next makes the first
        // save fail.
        type(&d, "EditSKZH", "6222 0001");
        type(&d, "EditSKYHJHH", "工商银行滨江支行");
        type(&d, "EditJCZJE", "100");
        type(&d, "EditPH", "12345678");
        click(&d, "ButtonSave");  // a ticket with 主动付款 is refused, the dialog stays
        // The refusal message is taken from the prompter, since the dialog itself shows no error
        // field.
        seen.push_back(f.root.prompter.last_text());
        // Clearing the ticket number is the only change, so the second save is accepted with the
        // same account, bank and amount.
        type(&d, "EditPH", "");
        click(&d, "ButtonSave");
        // The series goes on: purpose, payee account and bank stay.
        seen.push_back(text(&d, "EditPZH") + "|" + text(&d, "EditSKZH") + "|" + text(&d, "EditJCZJE"));
        choose(&d, "ComboBoxJCFS", 1);  // 内部转帐: destination 住房基金, purpose off
        seen.push_back(text(&d, "EditZQQX") + "|" + (purpose->isEnabled() ? "on" : "off"));
        click(&d, "ButtonCancel");
    });
    click(window.get(), "ButtonInsert");
    // The middle entry, "2|6222 0001|", means the saved dialog moved to series 2 and emptied the
    // amount but kept the account.
    EXPECT_EQ(seen, (std::vector<std::string>{"支取方式既不是“支票”也不是“内部转帐”时，票号必须是空白！请重新录入！",
                                              "2|6222 0001|", "住房基金|off"}));
    // The first saved batch gets number 1 in the book, and it keeps the purpose chosen before 内部转帐
    // was picked, because cancel came after the save.
    auto b = f.book.find(1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->zqyt, "房屋维修");
    EXPECT_EQ(b->skyhjhh, "工商银行滨江支行");
    // The planned total sums the one saved amount of 100, while the actual total is still 0.00
    // because no lines were entered.
    EXPECT_EQ(text(window.get(), "EditJHJCZJEHJ"), "100");
    EXPECT_EQ(text(window.get(), "EditSJJCZJEHJ"), "0.00");
}

// The building of the fixture with a current and a fixed-term account; batch 5 unposted.
struct LinesFixture : testing_support::BatchFixture {
    registry::ScriptedChoosers choosers{root.db};
    LinesFixture() : BatchFixture(business::withdrawal_kind()) {
        // The UPDATE has no WHERE clause, so it changes every account the base fixture made.
        // Account 3 is added as a 到幢 account with hbh 0, so a household lookup by names can only
        // find the base account.
        root.db.exec(
            "UPDATE jbxx_zhxxk SET zhzt = '活期', zhlb = '活期存款', xqmc = '小区甲', zmc = '1幢', hmc = '1-101',"
            " dwbje = 100, grbje = 40, gblx_gr = 10, ye = 150;"
            "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqbh, zbh, hbh, xqmc, zmc, dwbje, ye) VALUES"
            " (3, 'B3', '到幢', '活期', '活期存款', 1, 11, 0, '小区甲', '1幢', 500, 500);");
        // Batch 5 is the number the line window and line list below open.
        batch(5, 100);
    }
};

TEST(WithdrawalWindow, TheLineEntryResolvesTheAccountChecksTheAmountsAndPreparesTheNextLine) {
    LinesFixture f;
    // The window builds each line dialog through make_withdrawal_line_dialog, for batch 5.
    business::LinesWindow window(f.root.session, business::withdrawal_kind(), business::make_withdrawal_line_dialog, 5);
    window.set_choosers(f.choosers);
    EXPECT_EQ(window.windowTitle().toStdString(), "支取业务明细管理窗口（小流水帐管理）");
    std::vector<std::string> seen;
    window.set_dialog_runner([&](business::LineDialog& ld) {
        // The downcast holds only because the window above was given make_withdrawal_line_dialog
        // as its factory.
        auto& d = static_cast<business::WithdrawalLineDialog&>(ld);
        EXPECT_EQ(items(child<QComboBox>(&d, "ComboBoxZHZT")), (std::vector<std::string>{"活期", "定期"}));
        choose(&d, "ComboBoxZHLX", 1);  // 到户
        type(&d, "EditXQMC", "小区甲");
        type(&d, "EditZMC", "1幢");
        type(&d, "EditHMC", "1-101");
        // Leaving a name does not resolve; a change of state does, quietly.
        seen.push_back(text(&d, "EditCKZHBH"));
        // Switching to 定期 and back to 活期 is the change of state that makes the dialog look up the
        // account from the typed names.
        choose(&d, "ComboBoxZHZT", 1);
        choose(&d, "ComboBoxZHZT", 0);
        // Expected "7|40|150": account 7, its personal principal grbje 40 and its balance ye 150,
        // all set by the fixture's UPDATE.
        seen.push_back(text(&d, "EditCKZHBH") + "|" + text(&d, "EditZHGRBJ") + "|" + text(&d, "EditZHYE"));
        type(&d, "EditDWZQE", "100");
        type(&d, "EditGRZQE", "40.01");  // above the personal principal: refused at 保存 too
        type(&d, "EditLXZQE", "10");
        // The save is refused because 40.01 exceeds the account's grbje of 40.
        click(&d, "ButtonSave");
        seen.push_back(f.root.prompter.last_text());
        type(&d, "EditGRZQE", "40");
        // With 40 the save passes, and 100 + 40 + 10 equals the account's whole balance of 150;
        // the stored row reads 销户支取.
        click(&d, "ButtonSave");
        // Expected "2||0|0|小区甲": the next line is number 2, the household name is emptied, the
        // amounts are reset to 0 and the community name stays.
        seen.push_back(text(&d, "EditYWXH") + "|" + text(&d, "EditHMC") + "|" + text(&d, "EditDWZQE") + "|" +
                       text(&d, "EditLXZQE") + "|" + text(&d, "EditXQMC"));
        click(&d, "ButtonCancel");
    });
    click(&window, "ButtonInsert");
    EXPECT_EQ(seen, (std::vector<std::string>{"", "7|40|150", "个人支取额不能大于帐户个人本金！请重新录入！", "2||0|0|小区甲"}));
    EXPECT_EQ(testing_support::rows_text(f.root.db, "SELECT zhbh, jczt, zqbj_dw, zqbj_gr, zqbj_lx FROM ywcl_zqpzk2"),
              "7|销户支取|100|40|10\n");
    // The window's total is 100 + 40 + 10 = 150.00 from the one saved line.
    EXPECT_EQ(text(&window, "EditSJZJCE"), "150.00");
}

TEST(WithdrawalWindow, TheLineListPrintsHouseholdCellsOnlyOnHouseholdRowsOverTwoPages) {
    LinesFixture f;
    for (long long y = 1; y <= 19; ++y) f.line(5, y, y == 19 ? "到幢" : "到户", 1, 2);
    // Every line gets 0.5 as its interest amount, so each household row totals 1 + 2 + 0.5 = 3.5,
    // and 18 × 3.5 = 63.
    f.root.db.exec("UPDATE ywcl_zqpzk2 SET zqbj_lx = 0.5");
    // The report is built from the same SQL and parameters the line list uses for batch 5.
    const auto list = business::line_list(business::withdrawal_kind(), 5, {}, 0);
    auto doc = business::make_line_report(f.root.db, f.root.state, business::withdrawal_kind(), list.sql, list.params)
                   ->build();
    ASSERT_EQ(doc->pages.size(), 2u);
    // Joins every text item on a page with '|', so one cell can be searched for together with its
    // separators, such as "|19|".
    auto page_text = [&](std::size_t p) {
        std::string all;
        for (const auto& item : doc->pages[p].texts) all += item.text.toStdString() + "|";
        return all;
    };
    const std::string first = page_text(0), second = page_text(1);
    EXPECT_NE(first.find("支  取  小  流  水  帐  明  细  表"), std::string::npos);
    EXPECT_NE(first.find("合计（首页填写）"), std::string::npos);
    EXPECT_EQ(second.find("合计（首页填写）"), std::string::npos);
    // 18 household rows: 18 + 36 + 9 = 63 on page 1; the grand total holds the building row's 1 more.
    EXPECT_NE(first.find("63.00"), std::string::npos) << first;
    EXPECT_NE(first.find("64.00"), std::string::npos) << first;
    // Page 2: the building row shows its unit amount as its total and no personal or interest cell.
    EXPECT_NE(second.find("|19|"), std::string::npos) << second;
    // Neither 2.00 nor 0.50 appears on page 2, so the building row prints no personal or interest
    // amount.
    EXPECT_EQ(second.find("2.00"), std::string::npos) << second;
    EXPECT_EQ(second.find("0.50"), std::string::npos) << second;
}

}  // namespace
