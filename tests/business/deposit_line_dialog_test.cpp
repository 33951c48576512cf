/*
 * Tests DepositLineDialog, the entry form over DepositLineBook, by driving its widgets by object
 * name with testing_support helpers. ScriptedChoosers answers chooser requests with queued keys or
 * a cancel and records each request; the prompter records every message. The Fixture opens the
 * dialog in create mode for batch 5. The tests check which controls are enabled for each mode and
 * type, what fills in when a field is left, what each chooser puts into the form, and what gets
 * saved. The last tests run the dialog from LinesWindow through a runner callback that drives it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "business/deposit/deposit_line_dialog.h"
#include "business/deposit/deposit_window.h"
#include "business/voucher/lines_window.h"
#include "line_entry_fixture.h"
#include "registry/scripted_choosers.h"
#include "support/widget_helpers.h"
#include "ui/record_list.h"

using business::DepositLineDialog;
using registry::ChooserKind;
using testing_support::child;
using testing_support::choose;
using testing_support::click;
using testing_support::text;
using testing_support::type;

namespace {

struct Fixture : testing_support::LineEntryFixture {
    // Declared before dialog, so it is constructed first; the dialog is handed choosers at
    // construction.
    registry::ScriptedChoosers choosers{root.db};
    DepositLineDialog dialog{root.session, choosers, 5};

    Fixture() { dialog.preset_create(); }
    QWidget* w() { return &dialog; }
    QComboBox* combo(const char* name) { return child<QComboBox>(w(), name); }
    bool enabled(const char* name) { return child<QWidget>(w(), name)->isEnabled(); }
    std::string current(const char* name) { return combo(name)->currentText().toStdString(); }
    // Returns an empty name when nothing has focus, so comparisons never dereference null.
    std::string focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : ""; }
    // Qt gives focus only to widgets in the active window, so the leave-checks driven by setFocus
    // need this first.
    void show_active() {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Types into a field and moves the focus on, as a user leaves it.
    void leave(const char* name, const std::string& value, const char* next = "ComboBoxFWLX") {
        // The text is set while the field has focus, so the check run when focus moves to next
        // sees the new value.
        auto* e = child<QLineEdit>(w(), name);
        e->setFocus();
        e->setText(QString::fromStdString(value));
        child<QWidget>(w(), next)->setFocus();
    }
};

}  // namespace

TEST(DepositLineDialog, ControlStatesFollowModeAndType) {
    Fixture f;
    EXPECT_EQ(f.dialog.windowTitle().toStdString(), "增加修改缴存业务明细（小流水）信息窗口");
    EXPECT_EQ(text(f.w(), "EditYWXH"), "1");
    EXPECT_EQ(f.current("ComboBoxZHLX") + f.current("ComboBoxZHZT") + f.current("ComboBoxZHLB") + f.current("ComboBoxFWLX"),
              "到幢活期活期存款房改房");
    EXPECT_EQ(text(f.w(), "EditLL"), "0.35");
    EXPECT_EQ(child<QPushButton>(f.w(), "ButtonKH")->text().toStdString(), "新开户");

    // Matched by position with each case's state string.
    const char* names[] = {"EditYWXH", "ButtonXZYHZH", "EditXQMC", "ButtonXZZ", "EditHMC", "ButtonXZH", "EditCKZHBH",
                           "EditDWBJE", "ComboBoxDWCCYJ", "EditGRBJE", "EditGRBL", "ComboBoxZHZT", "EditXQDZ", "EditJCZT"};
    struct Case {
        bool modify;
        int type;  // 0 到幢, 1 到户
        std::string states;  // one letter per name: e enabled, d disabled
    } cases[] = {
        {false, 0, "eeeeddeeeddedd"},
        {false, 1, "eeeeeeeddeeedd"},
        {true, 0, "dddddddeeddedd"},
        {true, 1, "dddddddeeeeedd"},
    };
    auto line = testing_support::LineEntryFixture::building_line();  // a line to modify
    ASSERT_FALSE(business::DepositLineBook(f.root.session, 5).save_line(line));
    // Reading the strings: in create mode EditHMC, ButtonXZH, EditGRBJE and EditGRBL are on only
    // for 到户; in modify mode the first seven controls (number, place and account) are off;
    // EditXQDZ and EditJCZT are always off.
    for (const auto& c : cases) {
        if (c.modify) ASSERT_TRUE(f.dialog.preset_modify(1));
        else f.dialog.preset_create();
        choose(f.w(), "ComboBoxZHLX", c.type);
        std::string got;
        for (const char* n : names) got += f.enabled(n) ? "e" : "d";
        EXPECT_EQ(got, c.states) << c.modify << c.type;
        // Labels go with their fields.
        for (QLabel* label : f.dialog.findChildren<QLabel*>())
            if (label->buddy()) EXPECT_EQ(label->isEnabled(), label->buddy()->isEnabled()) << label->text().toStdString();
    }
}

TEST(DepositLineDialog, TheStateRefillsTheCategoriesAndTheCategorySetsTheRate) {
    Fixture f;
    // Index 1 of the state combo is 定期.
    choose(f.w(), "ComboBoxZHZT", 1);  // 定期
    QStringList items;
    for (int i = 0; i < f.combo("ComboBoxZHLB")->count(); ++i) items << f.combo("ComboBoxZHLB")->itemText(i);
    EXPECT_EQ(items.join(",").toStdString(), "三个月定期存款,六个月定期存款,一年定期存款,二年定期存款,三年定期存款,五年定期存款");
    // Refilling the categories selects the first one and sets its rate.
    EXPECT_EQ(f.current("ComboBoxZHLB"), "三个月定期存款");
    EXPECT_EQ(text(f.w(), "EditLL"), "1.1");
    choose(f.w(), "ComboBoxZHLB", 2);
    EXPECT_EQ(text(f.w(), "EditLL"), "1.5");
    // With the 封存存款 rate row gone, choosing 封存 leaves the rate at 0 instead of keeping the old
    // one.
    f.root.db.exec("DELETE FROM jzlxdmk WHERE lllb = '封存存款'");
    choose(f.w(), "ComboBoxZHZT", 2);
    EXPECT_EQ(f.current("ComboBoxZHLB") + text(f.w(), "EditLL"), "封存存款0");
}

TEST(DepositLineDialog, NamesAreCheckedOnLeavingExceptTowardsCancel) {
    Fixture f;
    f.show_active();
    // An unknown community is reported and the focus stays in the field.
    f.leave("EditXQMC", "无名小区");
    EXPECT_EQ(f.root.prompter.last_text(), "无此小区名称！请重新录入！");
    EXPECT_EQ(f.root.prompter.last_caption(), "错误信息");
    EXPECT_EQ(f.focused(), "EditXQMC");
    f.root.prompter.clear();
    // Moving focus to the cancel button runs no check, so the user can leave the dialog with a bad
    // value.
    child<QPushButton>(f.w(), "ButtonCancel")->setFocus();  // nothing checked on the way to 取消
    EXPECT_TRUE(f.root.prompter.messages.empty());

    f.leave("EditXQMC", "阳光小区");
    // A known community fills in its address.
    EXPECT_EQ(text(f.w(), "EditXQDZ"), "和平路1号");
    f.leave("EditZMC", "1幢");
    EXPECT_EQ(text(f.w(), "EditZCS") + "|" + text(f.w(), "EditSLMJ") + "|" + f.current("ComboBoxZLX"), "6|900.5|多层");
    choose(f.w(), "ComboBoxZHLX", 1);
    // A household name with a quote is found like any other.
    f.leave("EditHMC", "O'Brien");
    EXPECT_TRUE(f.root.prompter.messages.empty());
    f.leave("EditHMC", "1-101");
    EXPECT_EQ(text(f.w(), "EditHZXM") + "|" + f.current("ComboBoxHZZJLX") + "|" + f.current("ComboBoxFWLX"), "张三|护照|商品房");
    f.leave("EditHMC", "9-909");
    EXPECT_EQ(f.root.prompter.last_text(), "该小区该幢下无此分户名称！请重新录入！");

    // The line number on leaving, and an account typed that does not fit the line.
    f.root.prompter.clear();
    // save() is called only to run the field checks; with no household it saves nothing.
    f.dialog.save();  // not saved (no household), but the fields are checked first
    // Taking number 3 in batch 5 makes the next leave on EditYWXH a duplicate.
    f.root.db.exec("INSERT INTO ywcl_jcpzk2 (pzh, ywxh) VALUES (5, 3)");
    f.leave("EditYWXH", "3");
    EXPECT_EQ(f.root.prompter.last_text(), "该大流水号下该小流水号已存在！请重新录入！");
    EXPECT_EQ(f.focused(), "EditYWXH");
    child<QLineEdit>(f.w(), "EditYWXH")->setText("4");
    choose(f.w(), "ComboBoxZHLX", 0);
    // Index 2 of the state combo is 封存, which does not match account 50's 活期.
    choose(f.w(), "ComboBoxZHZT", 2);  // 封存
    f.leave("EditCKZHBH", "50");
    EXPECT_EQ(f.root.prompter.last_text(), "该编号的存款帐户的帐户状态(活期)与当前帐户状态不匹配！请重新输入");
    EXPECT_EQ(f.root.prompter.last_caption(), "警告信息");
    EXPECT_EQ(f.focused(), "EditCKZHBH");
    choose(f.w(), "ComboBoxZHZT", 0);
    // Typing a known bank account fills in its number, 续存, its balance and its unit basis and
    // ratio.
    f.leave("EditCKZH", "B50");
    EXPECT_EQ(text(f.w(), "EditCKZHBH") + "|" + text(f.w(), "EditJCZT") + "|" + text(f.w(), "EditZHYE") + "|" +
                  f.current("ComboBoxDWCCYJ") + "|" + text(f.w(), "EditDWBL"),
              "50|续存|500|按标准|2");
    // An unknown account number means a new account, so the state becomes 初存.
    f.leave("EditCKZHBH", "77");
    EXPECT_EQ(text(f.w(), "EditJCZT"), "初存");
}

TEST(DepositLineDialog, ChoosersPlaceTheLineOrSayWhyNot) {
    Fixture f;
    // Cancelled: nothing changes; chosen: the building chooser follows, and for 到户 the household's.
    f.choosers.answer_cancel();
    click(f.w(), "ButtonXZXQ");
    EXPECT_EQ(text(f.w(), "EditXQMC"), "");
    choose(f.w(), "ComboBoxZHLX", 1);
    // Queued in chooser order: community 1, then building 11, then household 101, as one click
    // chains all three for 到户.
    f.choosers.answer_key(1);
    f.choosers.answer_key(11);
    f.choosers.answer_key(101);
    click(f.w(), "ButtonXZXQ");
    EXPECT_EQ(text(f.w(), "EditXQMC") + "|" + text(f.w(), "EditXQDZ") + "|" + text(f.w(), "EditZMC") + "|" +
                  text(f.w(), "EditSLZJE") + "|" + text(f.w(), "EditHMC") + "|" + text(f.w(), "EditJZMJ") + "|" +
                  f.current("ComboBoxFWLX"),
              "阳光小区|和平路1号|1幢|1801000|1-101|90|商品房");
    // Four requests: the cancelled one plus the three of the chain.
    ASSERT_EQ(f.choosers.requests.size(), 4u);
    EXPECT_EQ(f.choosers.requests[2].query.sql, "SELECT * FROM jbxx_zxxk WHERE xqbh = ?1 ORDER BY zbh");
    // The household chooser is filtered by the chosen community and building.
    EXPECT_EQ(f.choosers.requests[3].query.params, (ui::SqlValues{std::int64_t(1), std::int64_t(11)}));

    // The account chooser is locked to the line.
    f.choosers.answer_key(60);
    choose(f.w(), "ComboBoxZHZT", 1);
    choose(f.w(), "ComboBoxZHLB", 2);  // 一年定期存款
    click(f.w(), "ButtonXZYHZH");
    // The account chooser gets the line's type, state, category and place, with names and choices
    // locked.
    const auto& preset = *f.choosers.requests.back().preset;
    EXPECT_EQ(preset.type + preset.state + preset.category + preset.community + preset.building + preset.household,
              "到户定期一年定期存款阳光小区1幢1-101");
    EXPECT_EQ(preset.household_names, (std::vector<std::string>{"1-101", "O'Brien"}));
    EXPECT_FALSE(preset.names_enabled || preset.choices_enabled);
    EXPECT_EQ(text(f.w(), "EditCKZHBH") + "|" + text(f.w(), "EditCKZH") + "|" + text(f.w(), "EditJCZT") + "|" +
                  text(f.w(), "EditZHYE"),
              "60|H60|续存|80");

    // Empty lists: the message, no chooser shown.
    f.root.db.exec("DELETE FROM jbxx_hxxk; DELETE FROM jbxx_zxxk WHERE zbh = 12;");
    f.root.db.exec("INSERT INTO jbxx_zxxk (zbh, zmc, xqbh) VALUES (21, '3幢', 2)");
    struct Case {
        const char* sql;
        const char* button;
        std::string message;
    } cases[] = {
        {"", "ButtonXZH", "该幢下无任何户信息！请先设置户信息后再作业务！"},
        {"DELETE FROM jbxx_zxxk WHERE xqbh = 1", "ButtonXZZ", "该小区下无任何幢信息！请先设置幢信息后再作业务！"},
        {"DELETE FROM jbxx_xqxxk", "ButtonXZXQ", "无任何小区信息！请先设置小区信息后再作业务！"},
    };
    // The cases build on each other: each deletion empties the next level up, and the message
    // comes in place of a chooser.
    for (const auto& c : cases) {
        f.root.db.exec(c.sql);
        click(f.w(), c.button);
        EXPECT_EQ(f.root.prompter.last_text(), c.message);
        EXPECT_EQ(f.root.prompter.last_caption(), "提示信息");
        EXPECT_EQ(f.root.prompter.messages.back().icon, ui::Icon::Error);
        EXPECT_FALSE(f.choosers.requests.back().shown);
    }
}

TEST(DepositLineDialog, NewAccountIsProposedAndUndone) {
    Fixture f;
    f.show_active();
    click(f.w(), "ButtonKH");
    // ButtonKH proposes next_zhbh (61) and its derived bank account.
    EXPECT_EQ(text(f.w(), "EditCKZHBH") + "|" + text(f.w(), "EditCKZH"), "61|XKH1000061");
    EXPECT_EQ(child<QPushButton>(f.w(), "ButtonKH")->text().toStdString(), "取消开户");
    EXPECT_TRUE(child<QLineEdit>(f.w(), "EditCKZHBH")->isReadOnly() && child<QLineEdit>(f.w(), "EditCKZH")->isReadOnly());
    EXPECT_FALSE(f.enabled("ButtonXZYHZH"));
    // A second click undoes the proposal, unlocks the fields and hands the focus to the account
    // chooser button.
    click(f.w(), "ButtonKH");
    EXPECT_EQ(text(f.w(), "EditCKZHBH") + "|" + text(f.w(), "EditCKZH"), "|");
    EXPECT_FALSE(child<QLineEdit>(f.w(), "EditCKZHBH")->isReadOnly());
    EXPECT_TRUE(f.enabled("ButtonXZYHZH"));
    EXPECT_EQ(f.focused(), "ButtonXZYHZH");
}

TEST(DepositLineDialog, SavingAHouseholdLinePreparesTheNext) {
    Fixture f;
    f.show_active();
    choose(f.w(), "ComboBoxZHLX", 1);
    f.leave("EditXQMC", "阳光小区");
    f.leave("EditZMC", "1幢");
    f.leave("EditHMC", "1-101");
    // Another account chosen first shows its balance; the new account's balance is this line's.
    choose(f.w(), "ComboBoxZHZT", 1);
    choose(f.w(), "ComboBoxZHLB", 2);
    // Account 60 is chosen first only to show its balance, 80, before the new account replaces it.
    f.choosers.answer_key(60);
    click(f.w(), "ButtonXZYHZH");
    EXPECT_EQ(text(f.w(), "EditZHYE"), "80");
    choose(f.w(), "ComboBoxZHZT", 0);
    click(f.w(), "ButtonKH");
    type(f.w(), "EditGRBJE", "12.5");
    // Saving with the new account 61 stores a balance equal to this line's 12.5.
    click(f.w(), "ButtonSave");
    EXPECT_TRUE(f.root.prompter.messages.empty()) << f.root.prompter.last_text();
    EXPECT_EQ(f.row("SELECT ye, jczt FROM jbxx_zhxxk JOIN ywcl_jcpzk2 USING (zhbh) WHERE zhbh = 61"), "12.5|初存");
    EXPECT_EQ(f.dialog.last_saved(), 1);
    // After a save, community and building stay, the household and account are cleared, and the
    // line number moves on to 2.
    EXPECT_EQ(text(f.w(), "EditYWXH") + "|" + text(f.w(), "EditXQMC") + "|" + text(f.w(), "EditZMC") + "|" +
                  text(f.w(), "EditHMC") + "|" + text(f.w(), "EditCKZHBH") + "|" + text(f.w(), "EditCKZH") + "|" +
                  text(f.w(), "EditGRBJE") + "|" + text(f.w(), "EditJCZT") + "|" + text(f.w(), "EditZHYE"),
              "2|阳光小区|1幢||||0||0");
    EXPECT_EQ(f.current("ComboBoxZHLX") + f.current("ComboBoxGRCCYJ"), "到户按比例");
    EXPECT_EQ(child<QPushButton>(f.w(), "ButtonKH")->text().toStdString(), "新开户");
    EXPECT_EQ(f.focused(), "ComboBoxZHLX");

    // A refusal puts the focus on its field and keeps the dialog as it was.
    click(f.w(), "ButtonSave");
    EXPECT_EQ(f.root.prompter.last_text(), "户名称不能为空！请重新录入！");
    EXPECT_EQ(f.focused(), "EditHMC");
    click(f.w(), "ButtonCancel");
    EXPECT_FALSE(f.dialog.keep_going());
}

TEST(DepositLineDialog, TheModifyWalkPresetsEachLineAndStoresWhatMayChange) {
    testing_support::LineEntryFixture f;
    business::DepositLineBook book(f.root.session, 5);
    auto h = testing_support::LineEntryFixture::household_line();
    auto b = testing_support::LineEntryFixture::building_line();
    b.ywxh = "2";
    ASSERT_FALSE(book.save_line(h));
    ASSERT_FALSE(book.save_line(b));
    registry::ScriptedChoosers choosers(f.root.db);
    business::LinesWindow window(f.root.session, business::deposit_kind(), business::make_deposit_line_dialog, 5);
    window.set_choosers(choosers);
    std::vector<std::string> seen;
    window.set_dialog_runner([&](business::LineDialog& ld) {
        auto& d = static_cast<DepositLineDialog&>(ld);
        seen.push_back(text(&d, "EditYWXH") + "|" + text(&d, "EditHMC") + "|" + text(&d, "EditDYH") + "|" +
                       text(&d, "EditZHYE") + "|" + text(&d, "EditGRBJE") + "|" + text(&d, "EditJCZT") + "|" +
                       d.findChild<QComboBox*>("ComboBoxZHLB")->currentText().toStdString());
        if (seen.size() == 1) {
            type(&d, "EditGRBJE", "");
            click(&d, "ButtonSave");
        } else {
            click(&d, "ButtonCancel");
        }
    });
    window.list().locate(std::int64_t(1));
    click(&window, "ButtonModify");
    EXPECT_EQ(seen, (std::vector<std::string>{"1|O'Brien|1|0.3|0.2|初存|活期存款", "2|||100|0|初存|活期存款"}));
    EXPECT_EQ(f.row("SELECT grbje FROM ywcl_jcpzk2 WHERE ywxh = 1"), "0");
    // The empty amount is stored as 0 and the account's balance becomes 0.1 + 0 = 0.1.
    EXPECT_EQ(f.row("SELECT ye FROM jbxx_zhxxk WHERE zhbh = 2"), "0.1");
}

TEST(DepositLineDialog, DatesTakeTheirKeysAndTheDateDialog) {
    Fixture f;
    auto* date = child<QLineEdit>(f.w(), "EditZZRQ");
    date->clear();
    // Letters are dropped as typed, and dashes are kept only after the year and the month, giving
    // 2024-03-15.
    QTest::keyClicks(date, "2024x3-0-3a-15");  // a dash only after the year and the month
    EXPECT_EQ(date->text().toStdString(), "2024-03-15");
    // Double-clicking the date field opens the date dialog, answered here through the prompter.
    f.root.prompter.answer_text("2024-04-01");
    QTest::mouseDClick(child<QLineEdit>(f.w(), "EditSKRQ"), Qt::LeftButton);
    EXPECT_EQ(text(f.w(), "EditSKRQ"), "2024-04-01");
    auto* amount = child<QLineEdit>(f.w(), "EditDWBJE");
    amount->clear();
    // The letter and the second dot are dropped, leaving 12.50.
    QTest::keyClicks(amount, "1a2.5.0");
    EXPECT_EQ(amount->text().toStdString(), "12.50");
    // Enter in the line number or the account number checks the line number.
    f.root.db.exec("INSERT INTO ywcl_jcpzk2 (pzh, ywxh) VALUES (5, 1)");
    QTest::keyClick(child<QLineEdit>(f.w(), "EditCKZHBH"), Qt::Key_Return);
    EXPECT_EQ(f.root.prompter.last_text(), "该大流水号下该小流水号已存在！请重新录入！");
    EXPECT_EQ(f.root.prompter.last_caption(), "警告");
}

TEST(DepositLineDialog, AddingFromTheLinesWindowSavesInSeriesAndSelectsTheLastLine) {
    testing_support::LineEntryFixture f;
    registry::ScriptedChoosers choosers(f.root.db);
    business::LinesWindow window(f.root.session, business::deposit_kind(), business::make_deposit_line_dialog, 5);
    window.set_choosers(choosers);
    window.set_dialog_runner([&](business::LineDialog& ld) {
        auto& d = static_cast<DepositLineDialog&>(ld);
        // 2幢 opens its account; 1幢 already has a current one, so its line is refused.
        for (const char* building : {"2幢", "1幢"}) {
            type(&d, "EditXQMC", "阳光小区");
            type(&d, "EditZMC", building);
            type(&d, "EditDWBJE", "10");
            click(&d, "ButtonKH");
            click(&d, "ButtonSave");
        }
        click(&d, "ButtonCancel");
    });
    click(&window, "ButtonInsert");
    EXPECT_EQ(f.root.prompter.last_text(), "本单位本小区本幢已有到幢活期帐号(B50)！不能再增加新的账号！请重新录入！");
    // Only the first line was stored.
    EXPECT_EQ(f.row("SELECT group_concat(ywxh) FROM ywcl_jcpzk2"), "1");
    // The window selects the last line saved and shows its unit amount as the total.
    EXPECT_EQ(window.list().current_key(), ui::SqlValue(std::int64_t(1)));
    EXPECT_EQ(text(&window, "EditSJZJCE"), "10");
}
