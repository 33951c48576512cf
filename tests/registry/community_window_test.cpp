/*
 * Drives CommunityWindow through its named buttons and fields. Prompts are answered and recorded
 * by DataRoot's prompter. The add/modify dialog is run either by a scripted edit runner or, in two
 * tests, modally through ModalDriver. The tests check number proposals, duplicate refusals, the
 * modify walk over rows, row positioning after delete, search by sort key, pinyin name order and
 * save errors under a database lock. They also check that MainWindow disables its menus while the
 * window is open and cleans up after it, and how the community report splits into pages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <set>

#include "store/unit_identity.h"
#include "shell/main_window.h"
#include "registry/community_report.h"
#include "registry/community_window.h"
#include "support/data_root_fixture.h"
#include "support/modal_driver.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"
#include "ui/progress.h"

using registry::CommunityEditDialog;
using registry::CommunityWindow;
using testing_support::DataRoot;
using testing_support::child;
using testing_support::click;
using testing_support::text;
using testing_support::type;

namespace {

struct Fixture {
    DataRoot root;
    std::unique_ptr<CommunityWindow> window;

    // Communities 1..n, named 小区n, are inserted before the window is built, so its list starts
    // with them and the first row is current.
    explicit Fixture(int communities = 0) {
        store::load_unit_identity(root.state, root.db);  // unit 000001
        registry::CommunityRegistry registry(root.db, root.state);
        for (int i = 1; i <= communities; ++i) registry.insert({i, "小区" + std::to_string(i), ""});
        window = std::make_unique<CommunityWindow>(root.session);
    }
    // The add/modify window is driven by `script`, called once per showing.
    void edit_with(std::function<void(CommunityEditDialog&, int showing)> script) {
        // The mutable capture keeps n across showings and increments it before each call, so the
        // script sees 1 at the first showing.
        window->set_edit_runner([script, n = 0](CommunityEditDialog& d) mutable { script(d, ++n); });
    }
    // Reads xqbh from the list model's current row.
    long long current() { return window->list().model().current_integer("xqbh"); }
    std::string address(int xqbh) {
        auto st = root.db.prepare("SELECT xqdz FROM jbxx_xqxxk WHERE xqbh = ?1");
        st.bind(1, xqbh);
        // "(none)" tells a missing row apart from an empty address.
        return st.step() ? st.text(0) : "(none)";
    }
};

}  // namespace

// A single showing saves four times. Numbers 1 and 2 are proposed for the two accepted names. The
// repeated name and the empty name are refused, so 3 is proposed again. Only two rows are stored,
// and modify becomes enabled once rows exist.
TEST(CommunityWindow, AddSeriesProposesNumbersAndRefusesDuplicates) {
    Fixture f;
    EXPECT_FALSE(child<QPushButton>(f.window.get(), "ButtonModify")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f.window.get(), "ButtonDelete")->isEnabled());
    std::vector<std::string> proposals;
    f.edit_with([&](CommunityEditDialog& d, int) {
        for (const char* name : {"阳光小区", "  幸福家园 ", "阳光小区", ""}) {
            proposals.push_back(text(&d, "EditXQBH"));
            type(&d, "EditXQMC", name);
            type(&d, "EditXQDD", "中山路");
            click(&d, "ButtonSave");
        }
        click(&d, "ButtonCancel");
    });
    click(f.window.get(), "ButtonInsert");
    EXPECT_EQ(proposals, (std::vector<std::string>{"1", "2", "3", "3"}));
    EXPECT_EQ(f.root.prompter.texts(), (std::vector<std::string>{"小区名称重复！请重新录入！", "小区名称不能为空！"}));
    EXPECT_EQ(f.root.prompter.last_caption(), "警告");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk WHERE xqmc IN ('阳光小区', '幸福家园')"), 2);
    EXPECT_EQ(text(f.window.get(), "EditZJL"), "2");
    EXPECT_EQ(f.current(), 2);  // the last community added
    EXPECT_TRUE(child<QPushButton>(f.window.get(), "ButtonModify")->isEnabled());
}

// The walk starts at the current row and moves one row on after each save. A cancel on the third
// showing stops it, leaving community 3 current and its address untouched.
TEST(CommunityWindow, ModifyWalkStopsAtCancelOnTheThirdRow) {
    Fixture f(5);
    std::vector<std::string> shown;
    f.edit_with([&](CommunityEditDialog& d, int showing) {
        shown.push_back(text(&d, "EditXQBH"));
        EXPECT_FALSE(child<QLineEdit>(&d, "EditXQBH")->isEnabled());
        if (showing == 3) return click(&d, "ButtonCancel");
        type(&d, "EditXQDD", "新地址");
        click(&d, "ButtonSave");
    });
    click(f.window.get(), "ButtonModify");
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(f.address(1), "新地址");
    EXPECT_EQ(f.address(2), "新地址");
    EXPECT_EQ(f.address(3), "");
    EXPECT_EQ(f.current(), 3);
}

// Starting at row index 1 (xqbh 2), the walk ends after the last row without wrapping back to 1.
TEST(CommunityWindow, ModifyWalkWithSaveVisitsEveryRowFromTheCurrentOnce) {
    Fixture f(4);
    f.window->list().model().set_current_row(1);
    std::vector<std::string> shown;
    f.edit_with([&](CommunityEditDialog& d, int) {
        shown.push_back(text(&d, "EditXQBH"));
        click(&d, "ButtonSave");
    });
    click(f.window.get(), "ButtonModify");
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "3", "4"}));
}

// The first answer, No, keeps all three rows and checks the prompt text. Deleting middle row 2
// moves to 3. Deleting 3, now the last row, moves back to 1. Deleting the only row empties the
// list and disables delete.
TEST(CommunityWindow, DeletePositionsOnTheNextOrPreviousRow) {
    Fixture f(3);
    f.root.prompter.answer(ui::Button::No);
    click(f.window.get(), "ButtonDelete");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk"), 3);
    EXPECT_EQ(f.root.prompter.last_text(), "确定要删除编号为“1”的小区信息吗？");
    EXPECT_EQ(f.root.prompter.last_caption(), "删除提示");

    f.window->list().model().set_current_row(1);  // middle row: the next one follows
    f.root.prompter.answer(ui::Button::Yes);
    click(f.window.get(), "ButtonDelete");
    EXPECT_EQ(f.current(), 3);
    f.root.prompter.answer(ui::Button::Yes);  // last row: the previous one follows
    click(f.window.get(), "ButtonDelete");
    EXPECT_EQ(f.current(), 1);
    f.root.prompter.answer(ui::Button::Yes);  // the only row
    click(f.window.get(), "ButtonDelete");
    EXPECT_EQ(text(f.window.get(), "EditZJL"), "0");
    EXPECT_FALSE(child<QPushButton>(f.window.get(), "ButtonDelete")->isEnabled());
}

// Community 1, the current row, has a building, so the confirmed delete is still refused and both
// rows stay.
TEST(CommunityWindow, CommunityWithBuildingsIsKept) {
    Fixture f(2);
    f.root.db.exec("INSERT INTO jbxx_zxxk (zbh, zmc, xqbh) VALUES (1, '1幢', 1)");
    f.root.prompter.answer(ui::Button::Yes);
    click(f.window.get(), "ButtonDelete");
    EXPECT_EQ(f.root.prompter.last_text(), "该小区名称下有幢信息，不能删除！");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk"), 2);
}

// The default sort is by number. An empty answer shows an error. An unknown number leaves row 1
// current. Index 2 switches to name search, and a successful search adds no message, so only two
// messages exist.
TEST(CommunityWindow, SearchUsesTheSortKey) {
    Fixture f(5);
    f.root.prompter.answer_text("");
    click(f.window.get(), "ButtonSearch");
    EXPECT_EQ(f.root.prompter.last_text(), "输入有误：小区编号必须是数值！");
    EXPECT_EQ(f.root.prompter.messages.back().icon, ui::Icon::Error);
    f.root.prompter.answer_text("9");
    click(f.window.get(), "ButtonSearch");
    EXPECT_EQ(f.root.prompter.last_text(), "查无此编号!");
    EXPECT_EQ(f.current(), 1);
    child<QComboBox>(f.window.get(), "ComboBoxIndex")->setCurrentIndex(2);  // 小区名称
    f.root.prompter.answer_text("小区4");
    click(f.window.get(), "ButtonSearch");
    EXPECT_EQ(f.current(), 4);
    EXPECT_EQ(f.root.prompter.messages.size(), 2u);
}

// Index 2 sorts by name, so the rows come back as 安居苑, 博雅园, 张家花园 whatever their numbers.
TEST(CommunityWindow, NameOrderIsPinyin) {
    Fixture f;
    registry::CommunityRegistry registry(f.root.db, f.root.state);
    for (auto [n, name] : {std::pair{1, "张家花园"}, std::pair{2, "安居苑"}, std::pair{3, "博雅园"}})
        registry.insert({n, name, ""});
    child<QComboBox>(f.window.get(), "ComboBoxIndex")->setCurrentIndex(2);
    auto& list = f.window->list().model();
    EXPECT_EQ(list.text(0, "xqmc") + list.text(1, "xqmc") + list.text(2, "xqmc"), "安居苑博雅园张家花园");
}

// While the work window is open, the initialisation and business menus are disabled and the help
// menu stays enabled.
TEST(CommunityWindow, WorkMenusAreOffWhileOpen) {
    DataRoot root;
    shell::MainWindow main(root.state, root.db, root.prompter);
    auto* w = new CommunityWindow(root.session);
    main.open_work_window(w);
    EXPECT_FALSE(main.menu_item("MItemCSH_XQXX")->isEnabled());
    EXPECT_FALSE(main.menu_item("MItemYWCL")->isEnabled());
    EXPECT_TRUE(main.menu_item("MItemBZ")->isEnabled());
    // 退出 closes the window and its frame: nothing is left covering the main window.
    QPointer<CommunityWindow> alive(w);
    click(w, "ButtonExit");
    // The exit deletes objects later, through deleteLater. Several passes of deferred deletes let
    // the window and its frame both go, and the QPointer becomes null once the window is
    // destroyed.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(main.work_window_count(), 0);
    EXPECT_TRUE(main.menu_item("MItemCSH_XQXX")->isEnabled());
    EXPECT_EQ(main.windowTitle().toStdString(), "Palvor - 单位版B V1.03");
}

// 33 rows sorted by number make two pages. Every page carries the page total, the title, the unit
// number and the record count. 小区32 is still on page 1 and the 33rd row moves to page 2.
TEST(CommunityReport, ThirtyThreeRowsMakeTwoPages) {
    DataRoot root;
    store::load_unit_identity(root.state, root.db);
    for (int i = 1; i <= 33; ++i)
        root.db.prepare("INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqdz) VALUES (?1, ?2, '地址')").bind(1, i).bind(2, "小区" + std::to_string(i)).run();
    auto doc = registry::make_community_report(root.db, root.state, registry::CommunitySort::ByNumber)->build();
    ASSERT_EQ(doc->page_count(), 2);
    for (const auto& page : doc->pages) {
        EXPECT_TRUE(page.contains(QString::fromUtf8("共2页")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("小  区  信  息  表")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("单位登记号：000001")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("总记录数：33")));
    }
    EXPECT_TRUE(doc->pages[0].contains(QString::fromUtf8("小区32")));
    EXPECT_FALSE(doc->pages[0].contains(QString::fromUtf8("小区33")));
    EXPECT_TRUE(doc->pages[1].contains(QString::fromUtf8("第2页")));
    EXPECT_TRUE(doc->pages[1].contains(QString::fromUtf8("33")));
}

// The edit runner calls exec, so the dialog runs modally. ModalDriver fires its script when the
// widget named TfrmXQXXLR_ZJXG appears, saves with the proposed number 1 and cancels.
TEST(CommunityWindow, TheRealAddWindowSavesAndCancels) {
    Fixture f;
    f.window->set_edit_runner([](CommunityEditDialog& d) { d.exec(); });
    f.window->show();
    testing_support::ModalDriver driver(
        [](QWidget* d) {
            type(d, "EditXQMC", "明珠花园");
            click(d, "ButtonSave");
            click(d, "ButtonCancel");
        },
        "TfrmXQXXLR_ZJXG");
    click(f.window.get(), "ButtonInsert");
    EXPECT_TRUE(driver.fired());
    EXPECT_FALSE(driver.timed_out());
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk WHERE xqbh = 1 AND xqmc = '明珠花园'"), 1);
}

TEST(CommunityWindow, SaveUnderAHeldLockShowsTheErrorAndWorksOnceTheLockIsGone) {
    Fixture f;
    // A second connection to the same tables file takes an exclusive transaction, so the window's
    // save cannot write.
    store::Database other(f.root.state.tables_db_path(), false);
    other.exec("BEGIN EXCLUSIVE");
    // The failed save shows an error but keeps the dialog on number 1. After the rollback the same
    // save succeeds, leaving exactly one row.
    f.edit_with([&](CommunityEditDialog& d, int) {
        type(&d, "EditXQMC", "阳光小区");
        click(&d, "ButtonSave");  // the database is held by another program
        EXPECT_EQ(f.root.prompter.last_caption(), "错误信息");
        EXPECT_EQ(text(&d, "EditXQBH"), "1");  // still the same community, nothing lost
        other.exec("ROLLBACK");
        click(&d, "ButtonSave");
        click(&d, "ButtonCancel");
    });
    click(f.window.get(), "ButtonInsert");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk WHERE xqmc = '阳光小区'"), 1);
}

// 300 rows are sorted by name, and each save renames its row to 甲 followed by 1000 minus the
// showing, which moves the row elsewhere in name order. The walk must still show all 300 numbers
// exactly once. Any showing past 300 cancels, so a walk that revisits rows ends.
TEST(CommunityWindow, ModifyWalkOverRenamedRowsSortedByNameVisitsEachRowOnce) {
    Fixture f(300);
    testing_support::choose(f.window.get(), "ComboBoxIndex", 2);  // by name
    std::vector<std::string> shown;
    f.edit_with([&](CommunityEditDialog& d, int showing) {
        if (showing > 300) return click(&d, "ButtonCancel");
        shown.push_back(text(&d, "EditXQBH"));
        // The new name sorts elsewhere in the list.
        type(&d, "EditXQMC", "甲" + std::to_string(1000 - showing));
        click(&d, "ButtonSave");
    });
    click(f.window.get(), "ButtonModify");
    std::set<std::string> distinct(shown.begin(), shown.end());
    EXPECT_EQ(shown.size(), 300u);
    EXPECT_EQ(distinct.size(), 300u);
}

// Destroying MainWindow while a work window is open must not fail. SUCCEED only records that this
// point was reached.
TEST(CommunityWindow, MainWindowClosesWithAWorkWindowOpen) {
    DataRoot root;
    auto main = std::make_unique<shell::MainWindow>(root.state, root.db, root.prompter);
    main->open_work_window(new CommunityWindow(root.session));
    main.reset();  // the work window goes with the frame, without touching its menus
    SUCCEED();
}
