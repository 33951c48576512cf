/*
 * Drives JournalWindow through its widgets against six inserted journal entries. The tests cover
 * the opening layout, radio filters, the two linked business-type combos, sort orders, search
 * prompts and their warnings, opening from the main menu and receiving a sample file. Each test
 * builds a Fixture, which loads the unit identity, inserts kEntries, builds indexes and sort keys,
 * and only then creates the window. Listed rows are read back by zlsh through the list's
 * GridModel, while the scripted prompter supplies answers and records every dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "business/journal/journal_window.h"
#include "shell/main_window.h"
#include "shell/work_windows.h"
#include "store/sort_key.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

using business::JournalWindow;
using testing_support::child;
using testing_support::choose;
using testing_support::click;
using testing_support::DataRoot;
using testing_support::text;

namespace {

// One journal row in the order insert binds it. An empty zph is stored as an empty string.
struct Entry {
    long long zlsh;
    const char *zxlsh, *yhzh, *zhlx, *zhzt, *zhlb, *ywlx, *fsfs;
    long long zhbh;
    double fsje;
    const char *jzrq, *zph;
};

// Six entries: levels, states and categories mixed so that every filter and order tells them apart.
const std::vector<Entry> kEntries = {
    {1, "L001", "A11", "到户", "活期", "活期存款", "01", "zz", 11, 100, "2024-01-02", "Z1"},
    {2, "L002", "A12", "到幢", "定期", "三个月定期存款", "01", "xj", 12, 200.5, "2024-01-03", ""},
    {3, "L003", "A13", "到单位", "封存", "封存存款", "02", "zz", 13, 0, "2024-01-04", "Z3"},
    {4, "L004", "A11", "到小区", "活期", "活期存款", "04", "zz", 11, 12.34, "2024-01-05", ""},
    {5, "L005", "A14", "到户", "定期", "五年定期存款", "03", "zz", 14, 50, "2024-02-01", "Z5"},
    {6, "L006", "A12", "到幢", "定期", "一年定期存款", "01", "xj", 12, 75, "2024-02-02", ""},
};

// Prepares a fresh statement per row and binds all twelve columns by position. zlsh and zhbh go in
// as 64-bit integers and fsje as a double.
void insert(store::Database& db, const Entry& e) {
    db.prepare("INSERT INTO ywcl_ywls_zx (zlsh, zxlsh, yhzh, zhlx, zhzt, zhlb, ywlx, fsfs, zhbh, fsje, jzrq, zph)"
               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
        .bind(1, std::int64_t(e.zlsh)).bind(2, e.zxlsh).bind(3, e.yhzh).bind(4, e.zhlx).bind(5, e.zhzt)
        .bind(6, e.zhlb).bind(7, e.ywlx).bind(8, e.fsfs).bind(9, std::int64_t(e.zhbh)).bind(10, e.fsje)
        .bind(11, e.jzrq).bind(12, e.zph).run();
}

// Records the search prompt and its key filter as well.
struct Prompter : ui::ScriptedPrompter {
    // Hold the caption, prompt and mode of the latest input_text call. mode stays -1 until a
    // prompt has been shown.
    std::string caption, prompt;
    int mode = -1;
    // Records the arguments first, then returns whatever ScriptedPrompter was scripted to answer,
    // so the recording does not change the outcome.
    bool input_text(const std::string& c, const std::string& p, std::string& value, int m) override {
        caption = c, prompt = p, mode = m;
        return ScriptedPrompter::input_text(c, p, value, m);
    }
};

struct Fixture {
    DataRoot root;
    Prompter prompter;
    ui::Session session{root.state, root.db, prompter, root.progress};
    std::unique_ptr<JournalWindow> window;

    Fixture() {
        store::load_unit_identity(root.state, root.db);
        for (const Entry& e : kEntries) insert(root.db, e);
        store::ensure_indexes_and_sort_keys(root.db);  // as the start-up does for rows written elsewhere
        window = std::make_unique<JournalWindow>(session);
    }
    QWidget* w() { return window.get(); }
    ui::GridModel& model() { return window->list().model(); }
    // zlsh of every listed row in display order. Comparing these vectors therefore checks both the
    // filter and the sort order.
    std::vector<long long> listed() {
        std::vector<long long> out;
        for (int r = 0; r < model().row_count(); ++r) out.push_back(model().integer(r, "zlsh"));
        return out;
    }
    long long current() { return model().current_integer("zlsh"); }
    void radio(const char* name) { child<QRadioButton>(w(), name)->click(); }
    QComboBox* combo(const char* name) { return child<QComboBox>(w(), name); }
    // Makes the entry with that zlsh current, giving the tests a known starting row for checking
    // which entry stays current.
    void show(long long zlsh) { model().locate("zlsh", std::int64_t(zlsh)); }
};

QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

}  // namespace

TEST(JournalWindow, OpensWithTheJournalsColumnsAndNoEditing) {
    Fixture f;
    EXPECT_EQ(f.w()->objectName(), "TfrmJSYWLS");
    EXPECT_EQ(f.w()->windowTitle(), "接收业务流水窗口");
    // EditZJL shows the number of listed rows.
    EXPECT_EQ(text(f.w(), "EditZJL"), "6");
    EXPECT_EQ(f.listed(), (std::vector<long long>{1, 2, 3, 4, 5, 6}));
    QStringList headings;
    for (int c = 0; c < f.model().columnCount(); ++c) headings << f.model().headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings.join(","),
              "中心帐流水号,存款帐户编号,存款账户帐号,存款类型,存款状态,存款类别,业务类型代码,业务类型名称,发生方式代码,"
              "发生方式名称,发生金额,余额,本金,支取本金额,转存本金额,支取利息额,转存利息额,记帐日期,支票号,操作时间,"
              "操作员,转出转入帐号2,转出转入帐号3,转出转入帐号4,转存标志,打印标志,资金性质,发生原因,转帐去向,冲账标记,"
              "备注信息,总流水号");
    // Insert, modify and delete are hidden, leaving the journal read-only in this window.
    for (const char* name : {"ButtonInsert", "ButtonModify", "ButtonDelete"})
        EXPECT_TRUE(child<QPushButton>(f.w(), name)->isHidden()) << name;
    for (const char* name : {"ButtonFirst", "ButtonLast", "ButtonSearch", "ButtonYL", "ButtonDY", "ButtonExit",
                             "ButtonXZWJ", "ButtonJSWJ"})
        EXPECT_FALSE(child<QPushButton>(f.w(), name)->isHidden()) << name;
    EXPECT_EQ(child<QPushButton>(f.w(), "ButtonJSWJ")->text(), "接收业务流水");
    EXPECT_EQ(child<QGroupBox>(f.w(), "rgZHLB")->title(), "请选择存款类别：");
    EXPECT_EQ(items(f.combo("ComboBoxIndex")).join(","),
              "总流水号,帐户编号,存款帐号,类型状态,状态类型,业务类型,发生方式,发生金额,记帐日期,支票号");
    // Index 0 is 全部类型 and indexes 1 to 6 are the codes 01 to 06. The later choose calls rely on
    // these indexes.
    EXPECT_EQ(items(f.combo("ComboBoxYWLXDM")).join(","), "全部类型,01,02,03,04,05,06");
    // Names in pinyin order: 冲账 缴存 结息 销户 支取 转存.
    EXPECT_EQ(items(f.combo("ComboBoxYWLXMC")).join(","), "全部类型,冲账,缴存,结息,销户,支取,转存");
}

TEST(JournalWindow, EachFilterListsItsEntriesAndKeepsTheCurrentOne) {
    struct Case {
        const char* radio;
        std::vector<long long> listed;
    };
    // Each case starts from a fresh Fixture with no filter, so exactly one radio applies. For
    // example, rgZHZT_2 lists 2, 5 and 6, the three 定期 entries.
    const std::vector<Case> cases = {
        {"rgZHLX_4", {1, 5}}, {"rgZHLX_2", {4}},    {"rgZHLX_1", {3}},    {"rgZHLX_3", {2, 6}},
        {"rgZHZT_2", {2, 5, 6}}, {"rgZHZT_3", {3}}, {"rgZHLB_3", {2}},    {"rgZHLB_8", {5}},
        {"rgZHLB_2", {3}},    {"rgZHLB_5", {6}},    {"rgZHLB_1", {1, 4}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.radio(c.radio);
        EXPECT_EQ(f.listed(), c.listed) << c.radio;
        EXPECT_EQ(text(f.w(), "EditZJL"), std::to_string(c.listed.size())) << c.radio;
    }
    // Filters in different groups combine. 到户 together with 定期 leaves only entry 5.
    Fixture f;
    f.show(5);
    f.radio("rgZHLX_4");  // 到户: 5 is still listed
    EXPECT_EQ(f.current(), 5);
    f.radio("rgZHZT_2");  // and 定期
    EXPECT_EQ(f.listed(), (std::vector<long long>{5}));
    // Once the current entry drops out of the list, the first listed row becomes current. Clearing
    // both groups with their _0 radios restores all six rows and keeps 1 current.
    f.radio("rgZHZT_1");  // 活期: 5 is gone, the first row shows
    EXPECT_EQ(f.listed(), (std::vector<long long>{1}));
    EXPECT_EQ(f.current(), 1);
    f.radio("rgZHZT_0");
    f.radio("rgZHLX_0");
    EXPECT_EQ(f.listed().size(), 6u);
    EXPECT_EQ(f.current(), 1);
}

TEST(JournalWindow, TheTwoBusinessTypeListsFollowEachOther) {
    Fixture f;
    f.show(6);
    // Choosing a code selects the matching name and the reverse. Entry 6 has type 01, so it stays
    // current through this filter.
    choose(f.w(), "ComboBoxYWLXDM", 1);  // 01
    EXPECT_EQ(f.combo("ComboBoxYWLXMC")->currentText(), "缴存");
    EXPECT_EQ(f.listed(), (std::vector<long long>{1, 2, 6}));
    EXPECT_EQ(f.current(), 6);
    choose(f.w(), "ComboBoxYWLXMC", 3);  // 结息
    EXPECT_EQ(f.combo("ComboBoxYWLXDM")->currentText(), "04");
    EXPECT_EQ(f.listed(), (std::vector<long long>{4}));
    // Code 06 is offered even though no entry has it. The name list still follows to 销户, and the
    // count drops to 0.
    choose(f.w(), "ComboBoxYWLXDM", 6);  // 06: no entry of that type
    EXPECT_EQ(f.combo("ComboBoxYWLXMC")->currentText(), "销户");
    EXPECT_TRUE(f.listed().empty());
    EXPECT_EQ(text(f.w(), "EditZJL"), "0");
    choose(f.w(), "ComboBoxYWLXMC", 0);  // 全部类型 in one is 全部类型 in the other
    EXPECT_EQ(f.combo("ComboBoxYWLXDM")->currentText(), "全部类型");
    EXPECT_EQ(f.listed().size(), 6u);
}

TEST(JournalWindow, OrdersKeepTheCurrentEntryAndSortChineseInPinyin) {
    Fixture f;
    f.show(4);
    choose(f.w(), "ComboBoxIndex", 3);  // 类型状态: 到幢 到单位 到户 到小区, then state and category
    // Ties on type fall to state and then category. Entries 2 and 6 are both 到幢 定期, and 三个月 sorts
    // before 一年 (san before yi).
    EXPECT_EQ(f.listed(), (std::vector<long long>{2, 6, 3, 5, 1, 4}));
    EXPECT_EQ(f.current(), 4);
    choose(f.w(), "ComboBoxIndex", 4);  // 状态类型: 定期 封存 活期
    EXPECT_EQ(f.listed(), (std::vector<long long>{2, 5, 6, 3, 1, 4}));
    EXPECT_EQ(f.current(), 4);
    choose(f.w(), "ComboBoxIndex", 7);  // 发生金额
    // Amounts ascend as 0, 12.34, 50, 75, 100, 200.5. First and Last move to the ends of this
    // order, not to the lowest and highest zlsh.
    EXPECT_EQ(f.listed(), (std::vector<long long>{3, 4, 5, 6, 1, 2}));
    click(f.w(), "ButtonFirst");
    EXPECT_EQ(f.current(), 3);
    click(f.w(), "ButtonLast");
    EXPECT_EQ(f.current(), 2);
}

TEST(JournalWindow, SearchFindsTheFirstListedEntryOrSaysWhy) {
    struct Case {
        int sort;
        const char* typed;
        long long found;       // 0: not found
        const char* message;   // shown when not found
    };
    // A search finds the first match in the current order. Under 类型状态 (order 2, 6, 3, 5, 1, 4), 定期
    // finds 2. Under 状态类型 (order 2, 5, 6, 3, 1, 4), 到户 finds 5. Non-numeric input for the numeric
    // keys gets an input-error message instead of a search.
    const std::vector<Case> cases = {
        {0, "L004", 4, ""},  {0, "4", 0, "查无此总流水号!"},  // the centre's number, not zlsh
        {1, "12", 2, ""},    {1, "abc", 0, "输入有误：帐户编号必须是数值！"}, {1, "", 0, "输入有误：帐户编号必须是数值！"},
        {1, "99", 0, "查无此帐户编号!"},
        {2, "A14", 5, ""},   {2, "X", 0, "查无此存款帐号!"},
        {3, "定期", 2, ""},  {3, "五年定期存款", 5, ""}, {3, "zz", 0, "查无此类型状态!"},
        {4, "到户", 5, ""},  {4, "x", 0, "查无此状态类型!"},
        {5, "04", 4, ""},    {5, "09", 0, "查无此业务类型!"},
        {6, "xj", 2, ""},    {6, "qq", 0, "查无此发生方式!"},
        {7, "12.34", 4, ""}, {7, "1.2.3", 0, "输入有误：发生金额必须是数值！"}, {7, "7", 0, "查无此发生金额!"},
        {8, "2024-02-01", 5, ""}, {8, "2024-9-9", 0, "查无此记帐日期!"},
        {9, "Z3", 3, ""},    {9, "Z9", 0, "查无此支票号!"},
    };
    Fixture f;
    // The prompt mode expected for each sort index 0 to 9: 0 for the first two, 1 for the amount,
    // 2 for the rest.
    const std::vector<int> modes = {0, 0, 2, 2, 2, 2, 2, 1, 2, 2};
    for (const Case& c : cases) {
        choose(f.w(), "ComboBoxIndex", c.sort);
        // Each case restarts at entry 6, so a failed search can be shown to leave 6 current.
        f.show(6);
        f.prompter.clear();
        f.prompter.answer_text(c.typed);
        click(f.w(), "ButtonSearch");
        const std::string item = f.combo("ComboBoxIndex")->currentText().toStdString();
        EXPECT_EQ(f.prompter.caption, "查找参数输入");
        EXPECT_EQ(f.prompter.prompt, "请输入要查找的“" + item + "”：");
        EXPECT_EQ(f.prompter.mode, modes[std::size_t(c.sort)]) << item;
        if (c.found) {
            EXPECT_TRUE(f.prompter.messages.empty()) << item << " " << c.typed;
            EXPECT_EQ(f.current(), c.found) << item << " " << c.typed;
        } else {
            EXPECT_EQ(f.prompter.last_text(), c.message) << item << " " << c.typed;
            EXPECT_EQ(f.prompter.last_caption(), "警告");
            EXPECT_EQ(f.current(), 6) << item << " " << c.typed;
        }
    }
    // Cancelled: nothing said, nothing moved.
    f.prompter.clear();
    // Scripts a cancelled prompt, with the typed text ignored.
    f.prompter.answer_text("", false);
    click(f.w(), "ButtonSearch");
    EXPECT_TRUE(f.prompter.messages.empty());
    EXPECT_EQ(f.current(), 6);
}

TEST(JournalWindow, OpensFromItsMenuItemWithTheWorkMenusOff) {
    DataRoot root;
    shell::MainWindow main(root.state, root.db, root.prompter);
    shell::install_work_windows(main, root.session);
    // Opening a work window disables the work menus. They must come back once the window closes.
    main.menu_item("MItemYWCL_JSYWLS")->trigger();
    EXPECT_EQ(main.work_window_count(), 1);
    EXPECT_FALSE(main.menu_item("MItemYWCL")->isEnabled());
    EXPECT_FALSE(main.menu_item("MItemCSH_XQXX")->isEnabled());
    auto* w = main.findChild<JournalWindow*>("TfrmJSYWLS");
    ASSERT_NE(w, nullptr);
    click(w, "ButtonExit");
    // Exit deletes the window through deferred deletion, so posted DeferredDelete events are
    // flushed several times before counting windows.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.work_window_count(), 0);
    EXPECT_TRUE(main.menu_item("MItemYWCL")->isEnabled());
    EXPECT_TRUE(main.menu_item("MItemYWCL_JSYWLS")->isEnabled());
}

TEST(JournalWindow, ReceivingReplacesTheListedJournal) {
    Fixture f;
    // answer_file supplies the path for the file dialog behind ButtonXZWJ. The sample's 100 rows
    // then replace the six fixture entries, and the first becomes current.
    f.prompter.answer_file((std::filesystem::path(PALVOR_SOURCE_DIR) / "samples" / "000001_ywls.dbf").string());
    click(f.w(), "ButtonXZWJ");
    EXPECT_NE(text(f.w(), "EditXZWJ").find("000001_ywls.dbf"), std::string::npos);
    // Yes confirms the question asked before receiving.
    f.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonJSWJ");
    EXPECT_EQ(f.prompter.last_text(), "接收中心业务流水成功！共接收信息100条！");
    EXPECT_EQ(text(f.w(), "EditZJL"), "100");
    EXPECT_EQ(f.current(), 1);
}
