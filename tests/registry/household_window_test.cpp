/*
 * Drives HouseholdWindow through its fields, combo boxes and buttons against the fixture's
 * communities, buildings and households. The community and building filters are set either by
 * typing a number and leaving the field or by choosing in the combos, and the chosen pair controls
 * the joined list and which buttons are enabled. The add/modify dialog is run either by a scripted
 * edit runner or modally through ModalDriver. The tests check the order of save checks, amount
 * formatting, house types no longer in the list, deletion with accounts kept, search among the
 * listed rows and receiving the centre's file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "registry/community_registry.h"
#include "registry/household_registry.h"
#include "registry/household_window.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/modal_driver.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

using registry::HouseholdEditDialog;
using registry::HouseholdWindow;
using testing_support::DataRoot;
using testing_support::child;
using testing_support::choose;
using testing_support::click;
using testing_support::text;
using testing_support::type;

namespace {

// Two communities of one name (1 and 3), buildings 11 and 12 in community 1, 21 in 2, 31 in 3;
// households 101, 102 (building 11), 103 (12), 201 (21), and two whose building (901) or
// community (902) row is missing.
struct Fixture {
    DataRoot root;
    std::unique_ptr<HouseholdWindow> window;

    Fixture() {
        store::load_unit_identity(root.state, root.db);
        registry::CommunityRegistry communities(root.db, root.state);
        // Communities 1 and 3 share the name 阳光小区.
        for (auto [n, name] : {std::pair{1, "阳光小区"}, {2, "幸福家园"}, {3, "阳光小区"}}) communities.insert({n, name, ""});
        for (auto [zbh, zmc, xqbh] : {std::tuple{11, "1幢", 1}, {12, "2幢", 1}, {21, "1幢", 2}, {31, "9幢", 3}})
            root.db.prepare("INSERT INTO jbxx_zxxk (zbh, zmc, xqbh, dwdjh) VALUES (?1, ?2, ?3, '000001')")
                .bind(1, zbh).bind(2, zmc).bind(3, xqbh).run();
        registry::HouseholdRegistry households(root.db, root.state);
        // Household 901 points at building 99, and household 902 at community 77. Neither has a
        // matching row.
        for (auto [hbh, fhxm, xqbh, zbh] : {std::tuple{101, "1-1-101", 1, 11}, {102, "1-1-102", 1, 11},
                                          {103, "2-1-101", 1, 12}, {201, "1-1-101", 2, 21},
                                          {901, "1-1-901", 1, 99}, {902, "1-1-902", 77, 11}})
            households.insert({hbh, fhxm, "1", "1", "101", "商品房", "王伟", "公民身份证", "", 90, 1, 3000, 270000,
                               xqbh, zbh, ""});
        window = std::make_unique<HouseholdWindow>(root.session);
    }
    void edit_with(std::function<void(HouseholdEditDialog&, int showing)> script) {
        // The counter starts at 0 and is incremented before each call, so the first showing is 1.
        window->set_edit_runner([script, n = 0](HouseholdEditDialog& d) mutable { script(d, ++n); });
    }
    // Types a number and leaves the field.
    void enter(const char* field, const std::string& value) {
        type(window.get(), field, value);
        // Typing alone is not applied. Emitting editingFinished makes the window act as if the
        // field was left.
        emit child<QLineEdit>(window.get(), field)->editingFinished();
    }
    std::string count() { return text(window.get(), "EditZJL"); }
    bool enabled(const char* button) { return child<QPushButton>(window.get(), button)->isEnabled(); }
    long long households() { return root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk"); }
};

QComboBox* combo(QWidget* w, const char* name) { return child<QComboBox>(w, name); }

}  // namespace

// 99999999 in both number fields means no filter. Three communities, four buildings and four
// joined households are shown. Combo index 0 means all, followed by the three communities.
TEST(HouseholdWindow, CommunityThenBuildingFilterTheJoinedList) {
    Fixture f;
    QWidget* w = f.window.get();
    EXPECT_EQ(text(w, "EditXQBH"), "99999999");
    EXPECT_EQ(text(w, "EditZBH"), "99999999");
    EXPECT_EQ(text(w, "EditSXZS"), "3");
    EXPECT_EQ(text(w, "EditSXHS"), "4");
    EXPECT_EQ(combo(w, "ComboBoxZMC")->currentText().toStdString(), "所有下属幢");
    EXPECT_EQ(f.count(), "4");  // 901 and 902 lack their building or community
    EXPECT_FALSE(f.enabled("ButtonInsert"));
    EXPECT_FALSE(f.enabled("ButtonModify"));
    auto& model = f.window->list().model();
    EXPECT_EQ(model.text(0, "zmc") + "/" + model.text(0, "xqmc"), "1幢/阳光小区");

    // Both communities named 阳光小区 are in the list, each with its own number.
    auto* communities = combo(w, "ComboBoxXQMC");
    ASSERT_EQ(communities->count(), 4);
    EXPECT_EQ(communities->itemText(2), communities->itemText(3));
    // Community 3 has one building and no households.
    choose(w, "ComboBoxXQMC", 3);
    EXPECT_EQ(text(w, "EditXQBH"), "3");
    EXPECT_EQ(text(w, "EditSXHS"), "1");
    EXPECT_EQ(f.count(), "0");

    // Typing 1 selects combo index 2, so the number, not the shared name, decides the entry.
    f.enter("EditXQBH", "1");
    EXPECT_EQ(communities->currentIndex(), 2);
    EXPECT_EQ(text(w, "EditSXHS"), "2");
    EXPECT_EQ(f.count(), "3");
    EXPECT_FALSE(f.enabled("ButtonInsert"));  // a community alone: no adding

    // Building 21 belongs to community 2, so it is rejected and the building field is reset to
    // all.
    f.enter("EditZBH", "21");  // a building of another community is not chosen
    EXPECT_EQ(combo(w, "ComboBoxZMC")->currentIndex(), 0);
    EXPECT_EQ(text(w, "EditZBH"), "99999999");
    // With both a community and a building chosen, add, modify and delete are all enabled.
    f.enter("EditZBH", "12");
    EXPECT_EQ(combo(w, "ComboBoxZMC")->currentText().toStdString(), "2幢");
    EXPECT_EQ(f.count(), "1");
    EXPECT_TRUE(f.enabled("ButtonInsert"));
    EXPECT_TRUE(f.enabled("ButtonModify"));
    EXPECT_TRUE(f.enabled("ButtonDelete"));

    // An unknown community number returns to index 0 and all four buildings.
    f.enter("EditXQBH", "77");  // no such community: all of them again
    EXPECT_EQ(communities->currentIndex(), 0);
    EXPECT_EQ(text(w, "EditSXHS"), "4");
    // Without a community, choosing a building leaves the building filter at all and add disabled.
    choose(w, "ComboBoxZMC", 1);  // a building without its community has no effect
    EXPECT_EQ(text(w, "EditZBH"), "99999999");
    EXPECT_EQ(f.count(), "4");
    EXPECT_FALSE(f.enabled("ButtonInsert"));
}

// The save checks run in a fixed order: number, then name, then house type, then the four amounts.
// Each step fixes what the previous step was refused for and changes the next field.
TEST(HouseholdWindow, SaveChecksInOrderAndAddsToTheChosenBuilding) {
    Fixture f;
    f.enter("EditXQBH", "1");
    f.enter("EditZBH", "11");
    struct Step {
        std::string hbh, fhxm;
        int fwlx;  // index in ComboBoxFWLX
        std::array<std::string, 4> amounts;
        std::string message;
    };
    const std::vector<Step> steps = {
        {"", "1-2-201", 0, {"85.5", "1", "400", "34200"}, "户编号不能为空！"},
        {"12a", "1-2-201", 0, {"85.5", "1", "400", "34200"}, "户编号输入有误！"},
        {"101", "1-2-201", 0, {"85.5", "1", "400", "34200"}, "户编号重复！请重新录入！"},
        {"", "  ", 0, {"85.5", "1", "400", "34200"}, "分户姓名不能为空！"},
        {"", " 1-1-101 ", 0, {"85.5", "1", "400", "34200"}, "分户姓名重复！请重新录入！"},
        {"", "1-2-201", -1, {"85.5", "1", "400", "34200"}, "房屋类型不能为空！"},
        {"", "1-2-201", 0, {"", "", "", ""}, "建筑面积不能小于等于0！请重新录入！"},
        {"", "1-2-201", 0, {"85.5", "0", "", ""}, "房改成本价不能小于等于0！请重新录入！"},
        {"", "1-2-201", 0, {"85.5", "1", "-3", ""}, "单价不能小于等于0！请重新录入！"},
        {"", "1-2-201", 0, {"85.5", "1", "400", ""}, "总价价不能小于等于0！请重新录入！"},
    };
    std::string proposal;
    f.edit_with([&](HouseholdEditDialog& d, int) {
        proposal = text(&d, "EditHBH");
        for (const Step& s : steps) {
            // Every step with an empty number, except the first, retypes the proposal, so the
            // number checks pass and the later checks are reached.
            type(&d, "EditHBH", s.hbh.empty() && s.message != "户编号不能为空！" ? proposal : s.hbh);
            type(&d, "EditFHXM", s.fhxm);
            combo(&d, "ComboBoxFWLX")->setCurrentIndex(s.fwlx);
            const char* fields[] = {"EditJZMJ", "EditFGCBJ", "EditDJ", "EditZJ"};
            for (int i = 0; i < 4; ++i) type(&d, fields[i], s.amounts[i]);
            click(&d, "ButtonSave");
            EXPECT_EQ(f.root.prompter.last_text(), s.message);
            // Every refusal leaves the six fixture households untouched.
            EXPECT_EQ(f.households(), 6) << s.message;  // a refusal stores nothing
        }
        EXPECT_EQ(text(&d, "EditFHXM"), "1-2-201");
        EXPECT_EQ(text(&d, "EditZJ"), "0");  // an empty amount became 0
        type(&d, "EditZJ", "34200");
        click(&d, "ButtonSave");
        // After a successful save the dialog proposes the next number and clears the name.
        EXPECT_EQ(text(&d, "EditHBH"), "904");  // ready for the next one
        EXPECT_EQ(text(&d, "EditFHXM"), "");
        click(&d, "ButtonCancel");
    });
    click(f.window.get(), "ButtonInsert");
    // 903 is one past the largest stored number, 902.
    EXPECT_EQ(proposal, "903");
    // Only the ten refusals produced messages. The successful save showed none.
    EXPECT_EQ(f.root.prompter.messages.size(), steps.size());
    EXPECT_EQ(f.root.prompter.last_caption(), "警告");
    EXPECT_EQ(f.root.prompter.messages.back().icon, ui::Icon::Warning);
    auto row = registry::HouseholdRegistry(f.root.db, f.root.state).find(903);
    ASSERT_TRUE(row);
    // Index 0 of the house types is 房改房, and the row is stored in the chosen community 1 and
    // building 11.
    EXPECT_EQ(row->fhxm + " " + row->fwlx + " " + std::to_string(row->xqbh) + "/" + std::to_string(row->zbh),
              "1-2-201 房改房 1/11");
    EXPECT_DOUBLE_EQ(row->zj, 34200);
    EXPECT_EQ(f.window->list().model().current_integer("hbh"), 903);
}

// The dialog exists as a named child before any showing. Emitting focusChanged from the area field
// acts as leaving it, which puts two decimals on every amount and turns the empty cost price into
// 0.00. The total stays 0.00 until focus enters it.
TEST(HouseholdWindow, AmountsKeepTwoDecimalsAndTheTotalIsProposedOnEntering) {
    Fixture f;
    HouseholdEditDialog* d = f.window->findChild<HouseholdEditDialog*>("TfrmHXXLR_ZJXG");
    ASSERT_TRUE(d);
    d->show();
    auto* area = child<QLineEdit>(d, "EditJZMJ");
    auto* total = child<QLineEdit>(d, "EditZJ");
    type(d, "EditJZMJ", "85.5");
    type(d, "EditDJ", "400");
    type(d, "EditFGCBJ", "");
    emit qApp->focusChanged(area, child<QLineEdit>(d, "EditFGCBJ"));  // leaving the area
    EXPECT_EQ(text(d, "EditJZMJ") + " " + text(d, "EditFGCBJ") + " " + text(d, "EditZJ"), "85.50 0.00 0.00");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(total, &in);
    // Focus entering the total proposes 85.5 × 400.
    EXPECT_EQ(text(d, "EditZJ"), "34200.00");  // area × price; the cost price plays no part
    type(d, "EditZJ", "100");
    type(d, "EditJZMJ", "12.345");
    // A second focus-in rounds the area 12.345 to 12.35 but keeps the typed nonzero total.
    QApplication::sendEvent(total, &in);
    EXPECT_EQ(text(d, "EditZJ"), "100.00");  // a typed total stays
    EXPECT_EQ(text(d, "EditJZMJ"), "12.35");
    d->hide();
}

// 旧公房 is not among the house type items, so the combo shows index -1 and the first save is refused
// without storing the new owner. Choosing index 2 lets the save go through, and the walk moves to
// household 102, where the second showing cancels.
TEST(HouseholdWindow, ModifyShowsTheRowAndAnOutdatedHouseTypeBlocksTheSave) {
    Fixture f;
    f.root.db.exec("UPDATE jbxx_hxxk SET fwlx = '旧公房', jzmj = 85.5 WHERE hbh = 101");
    f.enter("EditXQBH", "1");
    f.enter("EditZBH", "11");
    std::vector<int> document_types;
    f.edit_with([&](HouseholdEditDialog& d, int showing) {
        document_types.push_back(combo(&d, "ComboBoxHZZJLX")->count());
        EXPECT_FALSE(child<QLineEdit>(&d, "EditHBH")->isEnabled());
        if (showing == 1) {
            EXPECT_EQ(text(&d, "EditHBH") + " " + text(&d, "EditJZMJ") + " " + text(&d, "EditZJ"), "101 85.5 270000");
            EXPECT_EQ(combo(&d, "ComboBoxFWLX")->currentIndex(), -1);
            EXPECT_EQ(combo(&d, "ComboBoxHZZJLX")->currentText().toStdString(), "公民身份证");
            type(&d, "EditHZXM", "李芳");
            click(&d, "ButtonSave");
            EXPECT_EQ(f.root.prompter.last_text(), "房屋类型不能为空！");
            EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk WHERE hzxm = '李芳'"), 0);
            combo(&d, "ComboBoxFWLX")->setCurrentIndex(2);
            click(&d, "ButtonSave");
            // An added document type appears in the second showing's combo, from 6 items to 7.
            f.root.db.exec("INSERT INTO zjlx (dm, dmmc) VALUES ('99', '临时身份证')");
            return;
        }
        click(&d, "ButtonCancel");
    });
    click(f.window.get(), "ButtonModify");
    EXPECT_EQ(document_types, (std::vector<int>{6, 7}));  // read again at every showing
    auto row = registry::HouseholdRegistry(f.root.db, f.root.state).find(101);
    EXPECT_EQ(row->hzxm + " " + row->fwlx, "李芳 商品房");
    EXPECT_EQ(f.window->list().model().current_integer("hbh"), 102);  // where 取消 stopped
}

// Deleting household 101 keeps its account row and makes 102 current.
TEST(HouseholdWindow, DeleteKeepsAccountsAndSearchLooksAmongTheListedRows) {
    Fixture f;
    f.root.db.exec("INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, hbh) VALUES (1, '6222', '到户', 101)");
    f.enter("EditXQBH", "1");
    f.enter("EditZBH", "11");
    f.root.prompter.answer(ui::Button::Yes);
    click(f.window.get(), "ButtonDelete");
    EXPECT_EQ(f.root.prompter.last_text(), "确定要删除编号为“101”的户信息吗？");
    EXPECT_EQ(f.households(), 5);
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_zhxxk WHERE hbh = 101"), 1);
    EXPECT_EQ(f.window->list().model().current_integer("hbh"), 102);

    choose(f.window.get(), "ComboBoxIndex", 2);  // 分户姓名
    // 2-1-101 is in building 12, so the search among building 11's rows finds nothing.
    f.root.prompter.answer_text("2-1-101");  // listed elsewhere, not in this building
    click(f.window.get(), "ButtonSearch");
    EXPECT_EQ(f.root.prompter.last_text(), "查无此分户姓名!");
    EXPECT_EQ(f.root.prompter.messages.back().icon, ui::Icon::Error);
    choose(f.window.get(), "ComboBoxIndex", 0);
    // A non-numeric number search is refused before anything is looked up.
    f.root.prompter.answer_text("x");
    click(f.window.get(), "ButtonSearch");
    EXPECT_EQ(f.root.prompter.last_text(), "输入有误：户编号必须是数值！");
}

// The window is built before any community exists. It receives a file from the test data directory
// after the file is picked and a Yes is given, and the message reports the counts for communities,
// buildings and households.
TEST(HouseholdWindow, ReceivingTheCentresDatabaseListsItsHouseholds) {
    DataRoot root;
    store::load_unit_identity(root.state, root.db);
    HouseholdWindow w(root.session);
    root.prompter.answer_file(std::string(PALVOR_SOURCE_DIR) + "/tests/data/households_small.mdb");
    click(&w, "ButtonXZWJ");
    root.prompter.answer(ui::Button::Yes);
    click(&w, "ButtonJSWJ");
    EXPECT_EQ(root.prompter.last_text(), "接收用户信息成功！共更新小区信息2条！\n\n 幢信息3条！户信息8条！");
    EXPECT_EQ(text(&w, "EditZJL"), "8");
    EXPECT_EQ(text(&w, "EditSXZS"), "0");  // the choice lists are filled when the window opens
}

// Button1 composes the name 2-5-501 from entrance, floor and room. Moving focus to the total and
// processing events delivers the focus change, so the proposed 34200.00 can be read before saving
// into building 12.
TEST(HouseholdWindow, TheRealAddWindowProposesTheTotalWhenTheFocusEntersIt) {
    Fixture f;
    f.enter("EditXQBH", "1");
    f.enter("EditZBH", "12");
    f.window->set_edit_runner([](HouseholdEditDialog& d) { d.exec(); });
    f.window->show();
    std::string total;
    testing_support::ModalDriver driver(
        [&](QWidget* d) {
            type(d, "EditDYH", "2");
            type(d, "EditCG", "5");
            type(d, "EditFH", "501");
            click(d, "Button1");
            child<QLineEdit>(d, "EditJZMJ")->setFocus();
            type(d, "EditJZMJ", "85.5");
            type(d, "EditFGCBJ", "1");
            type(d, "EditDJ", "400");
            child<QLineEdit>(d, "EditZJ")->setFocus();  // leaving the price, entering the total
            QApplication::processEvents();
            total = text(d, "EditZJ");
            click(d, "ButtonSave");
            click(d, "ButtonCancel");
        },
        "TfrmHXXLR_ZJXG");
    click(f.window.get(), "ButtonInsert");
    EXPECT_TRUE(driver.fired());
    EXPECT_FALSE(driver.timed_out());
    EXPECT_EQ(total, "34200.00");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk WHERE fhxm = '2-5-501' AND zbh = 12 AND zj = 34200"), 1);
}
