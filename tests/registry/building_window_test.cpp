/*
 * Drives the building entry window and its add/modify dialog through their named child widgets.
 * Choosing a community by combo or by typed number filters the list and switches the change
 * buttons; the dialog checks fields in a fixed order; amount fields are rounded when focus moves;
 * delete, search, name order, file receipt and opening from the shell menu are also exercised.
 * Fixture seeds three communities and four buildings before building the window. set_edit_runner
 * replaces the dialog's modal loop with a script, while TheRealAddWindowSavesAndCancels answers a
 * real exec() through ModalDriver.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "registry/building_registry.h"
#include "registry/building_window.h"
#include "registry/community_registry.h"
#include "shell/main_window.h"
#include "shell/work_windows.h"
#include "store/dbf_writer.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/modal_driver.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

using registry::BuildingEditDialog;
using registry::BuildingWindow;
using testing_support::child;
using testing_support::click;
using testing_support::DataRoot;
using testing_support::text;
using testing_support::type;

namespace {

struct Fixture {
    DataRoot root;
    std::unique_ptr<BuildingWindow> window;

    // Communities 1 阳光小区, 2 幸福家园, 3 阳光小区 (a second one of that name); buildings
    // 1 "1号楼" and 4 "3号楼" (9999 storeys) in 1, 2 "1号楼" in 2, 3 "2号楼" in 1 with 10000 storeys.
    Fixture() {
        store::load_unit_identity(root.state, root.db);
        registry::CommunityRegistry communities(root.db, root.state);
        communities.insert({1, "阳光小区", ""});
        communities.insert({2, "幸福家园", ""});
        communities.insert({3, "阳光小区", ""});
        registry::BuildingRegistry buildings(root.db, root.state);
        buildings.insert({1, "1号楼", "高层", 18, 1250.5, 4000, 5002000, 1});
        buildings.insert({2, "1号楼", "多层", 6, 800, 3000, 2400000, 2});
        buildings.insert({3, "2号楼", "多层", 10000, 1, 1, 1, 1});
        buildings.insert({4, "3号楼", "gc", 9999, 1, 1, 1, 1});
        // The window is made after the rows exist, so its first list already holds them.
        window = std::make_unique<BuildingWindow>(root.session);
    }
    QWidget* w() { return window.get(); }
    QComboBox* communities() { return child<QComboBox>(w(), "ComboBoxXQMC"); }
    // Chooses the community by its number in the name list.
    void choose(long long xqbh) { communities()->setCurrentIndex(communities()->findData(qlonglong(xqbh))); }
    // Return follows the typing so the window acts on the number as it would for a user.
    void type_number(const char* number) {
        type(w(), "EditXQBH", number);
        QTest::keyClick(child<QLineEdit>(w(), "EditXQBH"), Qt::Key_Return);
    }
    bool enabled(const char* button) { return child<QPushButton>(w(), button)->isEnabled(); }
    // The lambda's own counter starts at 1 and rises with each showing, so a script can tell the
    // first row of a modify walk from the next.
    void edit_with(std::function<void(BuildingEditDialog&, int showing)> script) {
        window->set_edit_runner([script, n = 0](BuildingEditDialog& d) mutable { script(d, ++n); });
    }
    // The condition is spliced into the SQL as text; passing "1" counts every building.
    long long count(const std::string& where) {
        return root.db.scalar_int("SELECT count(*) FROM jbxx_zxxk WHERE " + where);
    }
    // Reads the zbh column of each list row in display order.
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        auto& m = window->list().model();
        for (int r = 0; r < m.row_count(); ++r) out.push_back(m.text(r, "zbh"));
        return out;
    }
};

// Shows a dialog as the active window so that focus moves as it does for a user.
void show_active(QWidget& w) {
    w.show();
    w.activateWindow();
    // An ASSERT failing here only returns from this helper; the calling test carries on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

}  // namespace

TEST(BuildingWindow, CommunityChoiceFiltersTheListAndEnablesChanges) {
    Fixture f;
    EXPECT_EQ(f.w()->windowTitle().toStdString(), "幢信息录入窗口");
    // With no community chosen the number field shows 99999999, the same all-communities number
    // the report prints.
    EXPECT_EQ(text(f.w(), "EditXQBH"), "99999999");
    EXPECT_EQ(f.communities()->currentText().toStdString(), "所有下属小区");
    EXPECT_EQ(text(f.w(), "EditSXZS"), "3");
    EXPECT_EQ(f.listed(), (std::vector<std::string>{"1", "2", "4"}));  // 10000 storeys hidden, 9999 listed
    for (const char* b : {"ButtonInsert", "ButtonModify", "ButtonDelete"}) EXPECT_FALSE(f.enabled(b)) << b;

    f.choose(1);
    EXPECT_EQ(text(f.w(), "EditXQBH"), "1");
    EXPECT_EQ(f.listed(), (std::vector<std::string>{"1", "4"}));
    // EditZJL counts the listed rows: buildings 1 and 4 of community 1.
    EXPECT_EQ(text(f.w(), "EditZJL"), "2");
    for (const char* b : {"ButtonInsert", "ButtonModify", "ButtonDelete"}) EXPECT_TRUE(f.enabled(b)) << b;

    // The second 阳光小区 is its own choice: empty, but open to adding.
    f.choose(3);
    EXPECT_EQ(text(f.w(), "EditXQBH"), "3");
    EXPECT_TRUE(f.listed().empty());
    EXPECT_TRUE(f.enabled("ButtonInsert"));
    // Modify needs a row to work on, while insert only needs a chosen community.
    EXPECT_FALSE(f.enabled("ButtonModify"));

    // A typed known number selects its community in the combo, the reverse of choose().
    f.type_number("2");
    EXPECT_EQ(f.communities()->currentText().toStdString(), "幸福家园");
    EXPECT_EQ(f.listed(), (std::vector<std::string>{"2"}));
    f.type_number("77");  // no such community: all again
    EXPECT_EQ(f.communities()->currentIndex(), 0);
    EXPECT_EQ(text(f.w(), "EditXQBH"), "99999999");
    // Back on all communities insert is off again, and the unknown number raised no message.
    EXPECT_FALSE(f.enabled("ButtonInsert"));
    EXPECT_TRUE(f.root.prompter.messages.empty());
}

TEST(BuildingWindow, AddSeriesChecksInOrderAndKeepsNamesPerCommunity) {
    Fixture f;
    f.choose(1);
    // Each step fills every field, then saves; an empty message means the save passed without any
    // prompt.
    struct Step {
        std::string zbh, zmc, zcs, slzmj, sldj, slzje, message;
    };
    // Each row fails one check, in the dialog's order: number empty, number taken, name blank,
    // name taken, storeys, area, price, total; the next row mends only the field that failed. The
    // ninth saves, and the tenth hits the hidden 2号楼.
    const std::vector<Step> steps = {
        {"", "5号楼", "6", "100", "10", "1000", "幢编号不能为空！"},
        {"1", "5号楼", "6", "100", "10", "1000", "幢编号重复！请重新录入！"},
        {"5", " ", "6", "100", "10", "1000", "幢名称不能为空！"},
        {"5", "1号楼", "6", "100", "10", "1000", "幢名称重复！请重新录入！"},
        {"5", " 5号楼 ", "", "", "", "", "幢层数不能小于等于0！请重新录入！"},
        {"5", "5号楼", "6", "0", "", "", "售楼总面积不能小于等于0！请重新录入！"},
        {"5", "5号楼", "6", "100", "0", "", "售楼单价不能小于等于0！请重新录入！"},
        {"5", "5号楼", "6", "100", "10", "", "售楼总金额不能小于等于0！请重新录入！"},
        {"5", "5号楼", "6", "100", "10", "1000", ""},
        {"6", "2号楼", "1", "1", "1", "1", "幢名称重复！请重新录入！"},  // hidden with 10000 storeys, yet taken
    };
    std::vector<std::string> proposals;
    f.edit_with([&](BuildingEditDialog& d, int) {
        for (const Step& s : steps) {
            // The number shown before typing is the dialog's proposal: 5 after buildings 1 to 4,
            // then 6 once 5 is saved, as the dialog stays open.
            proposals.push_back(text(&d, "EditZBH"));
            type(&d, "EditZBH", s.zbh);
            type(&d, "EditZMC", s.zmc);
            type(&d, "EditZCS", s.zcs);
            type(&d, "EditSLZMJ", s.slzmj);
            type(&d, "EditSLDJ", s.sldj);
            type(&d, "EditSLZJE", s.slzje);
            // Counting messages before the click tells a new warning apart from the one left by
            // the previous step.
            const std::size_t before = f.root.prompter.messages.size();
            click(&d, "ButtonSave");
            EXPECT_EQ(f.root.prompter.messages.size() == before ? "" : f.root.prompter.last_text(), s.message) << s.zmc;
            if (s.message == "幢层数不能小于等于0！请重新录入！" && s.zbh == "5") {
                EXPECT_EQ(text(&d, "EditZMC"), "5号楼");  // trimmed
                // The empty storeys, area and total fields now each read 0, so their texts join to
                // "000".
                EXPECT_EQ(text(&d, "EditZCS") + text(&d, "EditSLZMJ") + text(&d, "EditSLZJE"), "000");
            }
        }
        click(&d, "ButtonCancel");
    });
    click(f.w(), "ButtonInsert");
    EXPECT_EQ(proposals.front(), "5");
    EXPECT_EQ(proposals.back(), "6");  // the next number after the save
    // The last warning, the clash with the hidden 2号楼, carries the caption 警告.
    EXPECT_EQ(f.root.prompter.last_caption(), "警告");
    // The saved row has community 1, the unit code 000001 and the type 高层, although the script
    // never touched the type combo.
    EXPECT_EQ(f.count("zbh = 5 AND zmc = '5号楼' AND xqbh = 1 AND zlx = '高层' AND zcs = 6 AND slzje = 1000 "
                      "AND dwdjh = '000001'"),
              1);
    // Four seeded buildings plus 5号楼: only the ninth step stored a row.
    EXPECT_EQ(f.count("1"), 5);
    // After saving, the list's current row is the new building.
    EXPECT_EQ(f.window->list().model().current_integer("zbh"), 5);

    // 1号楼 is taken in 阳光小区 but free in the second community of that name.
    f.choose(3);
    f.edit_with([&](BuildingEditDialog& d, int) {
        // The same name is saved twice with the proposed number: the first save stores it in
        // community 3, the second meets that row and warns.
        for (const char* name : {"1号楼", "1号楼"}) {
            type(&d, "EditZMC", name);
            for (const char* field : {"EditZCS", "EditSLZMJ", "EditSLDJ", "EditSLZJE"}) type(&d, field, "1");
            click(&d, "ButtonSave");
        }
        click(&d, "ButtonCancel");
    });
    // Cleared first, so texts() holds only the messages of this second script.
    f.root.prompter.clear();
    click(f.w(), "ButtonInsert");
    EXPECT_EQ(f.root.prompter.texts(), (std::vector<std::string>{"幢名称重复！请重新录入！"}));
    // Three 1号楼 rows: those of communities 1 and 2 and the new one in 3.
    EXPECT_EQ(f.count("zmc = '1号楼'"), 3);
    EXPECT_EQ(f.count("zmc = '1号楼' AND xqbh = 3"), 1);
}

TEST(BuildingWindow, AmountsAreRoundedOnLeavingAndTheTotalProposedOnEntering) {
    // The arithmetic itself, as a table: area, price, total in; the fields after leaving one of
    // them, and the total after entering it.
    struct Case {
        std::string area, price, total, left_area, left_price, left_total, entered_total;
    };
    // amounts_left writes all three fields with two decimals, an empty one as 0.00; total_entered
    // replaces a total only when it is empty or zero, with area × price rounded to two places. Row
    // three: 12.345 × 2.675 = 33.0229 → 33.02, taken from the fields as typed, not from the
    // rounded 12.35 and 2.68.
    const std::vector<Case> cases = {
        {"120.5", "3000", "", "120.50", "3000.00", "0.00", "361500.00"},
        {"120.5", "3000", "100", "120.50", "3000.00", "100.00", "100"},
        {"12.345", "2.675", "", "12.35", "2.68", "0.00", "33.02"},
        {"12.344", "", "0", "12.34", "0.00", "0.00", "0.00"},
        {"100.125", "1", "0.00", "100.13", "1.00", "0.00", "100.13"},
    };
    for (const Case& c : cases) {
        std::string a = c.area, p = c.price, t = c.total;
        registry::amounts_left(a, p, t);
        EXPECT_EQ(a + "|" + p + "|" + t, c.left_area + "|" + c.left_price + "|" + c.left_total) << c.area;
        // The fields are reset, so total_entered sees the raw inputs and not those amounts_left
        // rewrote.
        a = c.area, p = c.price, t = c.total;
        registry::total_entered(a, p, t);
        EXPECT_EQ(t, c.entered_total) << c.area;
    }

    // Through the focus of the real window.
    DataRoot root;
    registry::BuildingRegistry reg(root.db, root.state);
    registry::BuildingEditState state{.mode = 1, .go_on = 1, .xqbh = 1};
    // The dialog is built straight on a registry and an edit state for community 1, with no window
    // around it.
    BuildingEditDialog d(reg, root.prompter, state);
    d.prepare_add(1);
    // Focus changes only reach an active window, so the dialog is shown and activated before any
    // setFocus.
    show_active(d);
    auto* area = child<QLineEdit>(&d, "EditSLZMJ");
    auto* price = child<QLineEdit>(&d, "EditSLDJ");
    auto* total = child<QLineEdit>(&d, "EditSLZJE");
    area->setFocus();
    area->setText("120.5");
    price->setFocus();
    price->setText("3000");
    total->setFocus();  // leaving the price rewrites, entering the total proposes
    EXPECT_EQ(area->text() + "|" + price->text() + "|" + total->text(), "120.50|3000.00|361500.00");
    total->setText("100");
    area->setFocus();
    area->setText("12.344");
    price->setFocus();
    EXPECT_EQ(area->text() + "|" + total->text(), "12.34|100.00");  // a typed total is never recomputed
    total->setFocus();
    EXPECT_EQ(total->text(), "100.00");
    // Moving to 取消 checks nothing.
    area->setFocus();
    area->setText("7");
    child<QPushButton>(&d, "ButtonCancel")->setFocus();
    EXPECT_EQ(area->text(), "7");
    EXPECT_TRUE(root.prompter.messages.empty());
}

TEST(BuildingWindow, ModifyWalkShowsTheRowAndStoresWhatTheFieldsHold) {
    Fixture f;
    f.choose(1);
    std::vector<std::string> shown;
    f.edit_with([&](BuildingEditDialog& d, int showing) {
        auto* zlx = child<QComboBox>(&d, "ComboBoxZLX");
        shown.push_back(text(&d, "EditZBH") + "|" + zlx->currentText().toStdString() + "|" + text(&d, "EditZCS") + "|" +
                        text(&d, "EditSLZMJ") + "|" + text(&d, "EditSLZJE"));
        // While modifying, the number field is locked.
        EXPECT_FALSE(child<QLineEdit>(&d, "EditZBH")->isEnabled());
        // Only the first showing renames; the second saves building 4 with what its fields already
        // hold.
        if (showing == 1) type(&d, "EditZMC", "一号楼");
        click(&d, "ButtonSave");
    });
    click(f.w(), "ButtonModify");
    // Building 4's type gc matches no combo entry, so the combo shows nothing; amounts appear in
    // their shortest form, 1250.5 rather than 1250.50.
    EXPECT_EQ(shown, (std::vector<std::string>{"1|高层|18|1250.5|5002000", "4||9999|1|1"}));
    EXPECT_EQ(f.count("zbh = 1 AND zmc = '一号楼' AND xqbh = 1"), 1);
    EXPECT_EQ(f.count("zbh = 4 AND zlx = ''"), 1);  // a centre code not chosen again is stored empty
}

TEST(BuildingWindow, DeleteRefusesABuildingWithHouseholdsAndSearchStaysInTheList) {
    Fixture f;
    f.choose(1);
    // A household in building 1, so deleting that building must be refused.
    f.root.db.exec("INSERT INTO jbxx_hxxk (hbh, fhxm, xqbh, zbh) VALUES (1, '1-1-101', 1, 1)");
    // Yes answers the delete confirmation, so the refusal comes after it.
    f.root.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonDelete");
    EXPECT_EQ(f.root.prompter.texts(),
              (std::vector<std::string>{"确定要删除编号为“1”的幢信息吗？", "该幢名称下有户信息，不能删除！"}));
    // Nothing was deleted: four buildings remain.
    EXPECT_EQ(f.count("1"), 4);

    f.root.prompter.clear();
    f.root.prompter.answer_text("2");  // a building of 幸福家园: not listed here
    click(f.w(), "ButtonSearch");
    EXPECT_EQ(f.root.prompter.last_text(), "查无此编号!");
    f.root.prompter.answer_text("4");
    click(f.w(), "ButtonSearch");
    // A found number becomes the list's current row, and delete then acts on it.
    EXPECT_EQ(f.window->list().model().current_integer("zbh"), 4);

    f.root.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonDelete");
    EXPECT_EQ(f.count("zbh = 4"), 0);
    EXPECT_EQ(f.listed(), (std::vector<std::string>{"1"}));
}

TEST(BuildingWindow, NameOrderIsPinyinWithinTheCommunity) {
    Fixture f;
    registry::BuildingRegistry reg(f.root.db, f.root.state);
    reg.insert({11, "张家楼", "多层", 6, 1, 1, 1, 3});
    reg.insert({12, "安居楼", "多层", 6, 1, 1, 1, 3});
    reg.insert({13, "博雅楼", "多层", 6, 1, 1, 1, 3});
    f.choose(3);
    testing_support::choose(f.w(), "ComboBoxIndex", 2);  // 幢名称
    // Pinyin order 安 (an), 博 (bo), 张 (zhang) gives 12, 13, 11; number order would give 11, 12, 13
    // and code-point order 13, 12, 11.
    EXPECT_EQ(f.listed(), (std::vector<std::string>{"12", "13", "11"}));
}

TEST(BuildingWindow, TheRealAddWindowSavesAndCancels) {
    Fixture f;
    f.choose(2);
    // This runner uses the dialog's real modal loop, which the driver below answers.
    f.window->set_edit_runner([](BuildingEditDialog& d) { d.exec(); });
    f.window->show();
    testing_support::ModalDriver driver(
        [](QWidget* d) {
            type(d, "EditZMC", "2号楼");
            for (const char* field : {"EditZCS", "EditSLZMJ", "EditSLDJ"}) type(d, field, "12");
            child<QLineEdit>(d, "EditSLZJE")->setFocus();  // proposes 144.00
            click(d, "ButtonSave");
            click(d, "ButtonCancel");
        },
        "TfrmZXXLR_ZJXG");
    click(f.w(), "ButtonInsert");
    EXPECT_TRUE(driver.fired());
    EXPECT_FALSE(driver.timed_out());
    // 12 × 12 = 144, and 5 is the next number after buildings 1 to 4.
    EXPECT_EQ(f.count("zbh = 5 AND zmc = '2号楼' AND xqbh = 2 AND slzje = 144"), 1);
    EXPECT_EQ(f.listed(), (std::vector<std::string>{"2", "5"}));
}

TEST(BuildingWindow, ReceivingTheCentresFileKeepsTheCurrentRow) {
    Fixture f;
    f.choose(1);
    // Building 4 is made current first, to see that it stays current after the receipt.
    f.window->list().locate(std::int64_t(4));
    using store::DbfField;
    const std::string path = (f.root.dir / "000001_zxx.dbf").string();
    store::DbfWriter file(path, {DbfField::number("blz10", 10), DbfField::text("xqmc", 60), DbfField::text("zmc", 60),
                                 DbfField::text("zlx", 4), DbfField::number("cs", 3), DbfField::number("slzmj", 12, 2),
                                 DbfField::number("sldj", 10, 2), DbfField::number("slzje", 16, 2)});
    // The file names its community by name and its type by the code dc; the received row is stored
    // with the type 多层.
    file.set("blz10", 1).set("xqmc", "阳光小区").set("zmc", "0号楼").set("zlx", "dc").set("cs", 6);
    // The file's total of 1.0 is not kept: the stored total is 250 = 100 × 2.5.
    file.set("slzmj", 100.0).set("sldj", 2.5).set("slzje", 1.0).append();
    file.close();
    f.root.prompter.answer_file(path);
    click(f.w(), "ButtonXZWJ");
    EXPECT_EQ(text(f.w(), "EditXZWJ"), path);
    f.root.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonJSWJ");
    EXPECT_EQ(f.root.prompter.last_text(), "接收幢信息成功！共更新幢信息1条！\n\n(其中添加1条，修正0条)");
    // The received building takes number 5 and joins community 1, the one listed.
    EXPECT_EQ(f.listed(), (std::vector<std::string>{"1", "4", "5"}));
    EXPECT_EQ(f.window->list().model().current_integer("zbh"), 4);
    EXPECT_EQ(f.count("zbh = 5 AND zlx = '多层' AND slzje = 250"), 1);
}

TEST(BuildingWindow, OpensFromItsMenuItem) {
    DataRoot root;
    shell::MainWindow main(root.state, root.db, root.prompter);
    shell::install_work_windows(main, root.session);
    main.menu_item("MItemCSH_ZXX")->trigger();
    EXPECT_EQ(main.work_window_count(), 1);
    // The menu item stays off while its window is open.
    EXPECT_FALSE(main.menu_item("MItemCSH_ZXX")->isEnabled());
    auto* w = main.findChild<BuildingWindow*>("TfrmZXXLR");
    ASSERT_NE(w, nullptr);
    click(w, "ButtonExit");
    // Exit only schedules deletion; several DeferredDelete passes let deletions posted during
    // deletion finish before the count is read.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.work_window_count(), 0);
    EXPECT_TRUE(main.menu_item("MItemCSH_ZXX")->isEnabled());
}
