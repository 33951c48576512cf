/*
 * Tests the user management window against the passwd table of a temporary data root. The fixture
 * inserts extra rows before it builds the window so that the grid loads them. Scripted prompter
 * answers are queued and taken in order by the window's questions. The administrator adds, deletes
 * and edits rows. An ordinary user may change only their own name and password. Passwords are
 * stored as argon2id hashes with passwd set to -1, and opening the window from the main menu
 * disables other menu items until it closes.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "maintenance/users_window.h"
#include "shell/main_window.h"
#include "shell/work_windows.h"
#include "store/passwd.h"
#include "support/data_root_fixture.h"
#include "support/modal_driver.h"
#include "support/widget_helpers.h"
#include "ui/dialogs/password_input_dialog.h"

using maintenance::UsersWindow;
using testing_support::child;
using testing_support::click;
using testing_support::DataRoot;

namespace {

// Rows of passwd as "nameid|name|passwd", in table order.
std::vector<std::string> users(store::Database& db) {
    std::vector<std::string> out;
    // Ordering by rowid keeps insertion order, and duplicate names stay as separate rows.
    auto st = db.prepare("SELECT nameid, name, passwd, passwd_hash FROM passwd ORDER BY rowid");
    while (st.step()) {
        const std::string hash = st.text(3);
        // Appends "+argon2id" when the hash has that prefix, "+?" for any other non-empty hash and
        // nothing when it is empty, for example "USER|张三|-1+argon2id".
        out.push_back(st.text(0) + "|" + st.text(1) + "|" + std::to_string(st.integer(2)) +
                      (hash.empty() ? "" : hash.rfind("$argon2id$", 0) == 0 ? "+argon2id" : "+?"));
    }
    return out;
}

// True when `password` logs `nameid` in.
bool opens(DataRoot& root, const std::string& nameid, const std::string& password) {
    // check_credentials takes the state by reference; a copy keeps the fixture's login fields
    // untouched.
    palvor::AppState state = root.state;
    return shell::check_credentials(state, root.db, {nameid, password});
}

struct Fixture {
    DataRoot root;
    std::unique_ptr<UsersWindow> window;

    // Extra rows get passwd 0 and are inserted before the window is constructed, so its model
    // includes them.
    explicit Fixture(const std::string& login, std::vector<std::pair<std::string, std::string>> extra = {}) {
        for (const auto& [id, name] : extra) {
            auto st = root.db.prepare("INSERT INTO passwd (nameid, passwd, name) VALUES (?1, 0, ?2)");
            st.bind(1, id);
            st.bind(2, name);
            st.run();
        }
        root.state.login_nameid = login;
        root.state.is_system_user = login == "SYSTEM";
        window = std::make_unique<UsersWindow>(root.session);
    }
    QWidget* w() { return window.get(); }
    QTableView* grid() { return child<QTableView>(w(), "DBGrid1"); }
    QAbstractItemModel* model() { return grid()->model(); }
    std::string cell(int row, int column) { return model()->index(row, column).data().toString().toStdString(); }
    void select(int row) { grid()->setCurrentIndex(model()->index(row, 0)); }
};

}  // namespace

TEST(UsersWindow, ListsEveryUserButSystem) {
    Fixture f("SYSTEM", {{"王五", "王经理"}});
    // The database holds SYSTEM, USER and one extra row; SYSTEM is hidden, leaving 2.
    ASSERT_EQ(f.model()->rowCount(), 2);
    EXPECT_EQ(f.cell(0, 0), "USER");
    EXPECT_EQ(f.cell(1, 0), "王五");
    EXPECT_EQ(f.cell(1, 1), "王经理");
    EXPECT_EQ(f.model()->headerData(0, Qt::Horizontal).toString().toStdString(), "用户名");
    EXPECT_EQ(f.model()->headerData(1, Qt::Horizontal).toString().toStdString(), "用户真实姓名");
    EXPECT_EQ(f.w()->windowTitle().toStdString(), "用户管理");
    EXPECT_EQ(child<QPushButton>(f.w(), "ButtonAddUser")->text().toStdString(), "增加新用户(&A)");
}

TEST(UsersWindow, AdministratorAddsTrimmedUsersAndNoNameTwice) {
    Fixture f("SYSTEM");
    auto& p = f.root.prompter;
    // Both answers carry surrounding spaces; the stored row shows they are trimmed.
    p.answer_text("  王五 ");
    p.answer_text(" 王经理  ");
    click(f.w(), "ButtonAddUser");
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(users(f.root.db).back(), "王五|王经理|0");
    EXPECT_EQ(f.model()->rowCount(), 2);

    // A name any row has, SYSTEM's included, is refused before the real name is asked.
    const auto before = users(f.root.db);
    // " 王五" and "SYSTEM " match existing rows only after trimming, so the check trims first, and
    // it also counts the hidden SYSTEM row.
    for (const char* taken : {"USER", " 王五", "SYSTEM "}) {
        SCOPED_TRACE(taken);
        p.clear();
        p.answer_text(taken);
        p.answer_text("never asked");
        click(f.w(), "ButtonAddUser");
        EXPECT_EQ(p.texts(), std::vector<std::string>{"用户名输入错误:该用户已在名单之中!"});
        EXPECT_EQ(p.last_caption(), "提示");
        EXPECT_EQ(users(f.root.db), before);
        // The leftover "never asked" answer is taken here as a user name, and the cancelled real
        // name drops it, emptying the queue for the next pass.
        p.answer_text("", false);  // the unused answer becomes a name whose real name is cancelled
        click(f.w(), "ButtonAddUser");
    }
    // Cancelling either question adds nothing.
    p.answer_text("李四");
    // Cancels the real-name question after a valid new name.
    p.answer_text("", false);
    click(f.w(), "ButtonAddUser");
    EXPECT_EQ(users(f.root.db), before);
}

TEST(UsersWindow, DeleteAsksAndTakesTheSelectedRowOnly) {
    Fixture f("SYSTEM", {{"王五", "甲"}, {"李四", "乙"}});
    // Inserted directly, past the window's duplicate check; the window is rebuilt so its model
    // sees the row.
    f.root.db.exec("INSERT INTO passwd (nameid, passwd, name) VALUES ('王五', 0, '丙')");  // an old duplicate
    f.w()->close();
    f.window = std::make_unique<UsersWindow>(f.root.session);
    // Grid rows are USER, 王五 (甲), 李四, 王五 (丙), so row 1 is the first 王五.
    f.select(1);
    auto& p = f.root.prompter;
    p.answer(ui::Button::No);
    const auto before = users(f.root.db);
    click(f.w(), "ButtonDeleteUser");
    EXPECT_EQ(p.last_text(), "确定要删除该用户吗?");
    EXPECT_EQ(p.last_caption(), "提问");
    EXPECT_EQ(users(f.root.db), before);

    p.answer(ui::Button::Yes);
    click(f.w(), "ButtonDeleteUser");
    // Only the selected 王五 row goes, so the delete acts on the row, not on every row with that
    // name.
    EXPECT_EQ(users(f.root.db), (std::vector<std::string>{"SYSTEM|SYSTEM|0", "USER||0", "李四|乙|0", "王五|丙|0"}));
    EXPECT_EQ(f.cell(f.grid()->currentIndex().row(), 0), "李四");  // the next row
}

TEST(UsersWindow, OvertypedRowIsStoredWhenTheCursorLeavesIt) {
    Fixture f("SYSTEM", {{"王五", "甲"}});
    ASSERT_TRUE(f.model()->flags(f.model()->index(0, 0)) & Qt::ItemIsEditable);
    f.grid()->edit(f.model()->index(0, 0));
    auto* editor = f.grid()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 20);  // what the column holds
    QTest::keyClick(editor, Qt::Key_Escape);
    f.select(1);
    // setData bypasses the editor; the spaces are trimmed when the row is stored.
    f.model()->setData(f.model()->index(1, 0), " 王六 ");
    f.model()->setData(f.model()->index(1, 1), "丁 ");
    // Index 2 because SYSTEM and USER come first in rowid order; edits are written only when the
    // current row changes.
    EXPECT_EQ(users(f.root.db)[2], "王五|甲|0");  // not yet
    f.select(0);
    EXPECT_EQ(users(f.root.db)[2], "王六|丁|0");
    EXPECT_EQ(f.cell(1, 0), "王六");

    // A taken name is refused and the row shows what is stored.
    const auto before = users(f.root.db);
    for (const char* taken : {"USER", "SYSTEM"}) {
        SCOPED_TRACE(taken);
        f.root.prompter.clear();
        f.select(1);
        // SYSTEM is refused even though it is not shown in the grid.
        f.model()->setData(f.model()->index(1, 0), taken);
        f.select(0);
        EXPECT_EQ(f.root.prompter.last_text(), "用户名输入错误:该用户已在名单之中!");
        EXPECT_EQ(users(f.root.db), before);
        // After a refusal the cell reverts to the stored value.
        EXPECT_EQ(f.cell(1, 0), "王六");
    }
}

TEST(UsersWindow, OrdinaryUserChangesOnlyTheOwnRow) {
    Fixture f("USER", {{"王五", "甲"}});
    // Cleared so the later check shows the own-name change writes login_name.
    f.root.state.login_name = "";
    EXPECT_FALSE(child<QPushButton>(f.w(), "ButtonAddUser")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f.w(), "ButtonDeleteUser")->isEnabled());
    EXPECT_FALSE(f.model()->flags(f.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(f.grid()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The answers queued for a refused change are taken by the own row's change after it, so
    // the refusal opened no dialog.
    auto& p = f.root.prompter;
    // Queued before the refused clicks; the refusals open no dialog, so this answer and the name
    // below are used by the own-row changes.
    p.answer_password("abc");
    // For USER, row 1 is again 王五, another user's row.
    f.select(1);
    click(f.w(), "ButtonChangPasswd");
    EXPECT_EQ(p.texts(), std::vector<std::string>{"你无权修改王五的密码!"});
    EXPECT_EQ(p.last_caption(), "警告");
    EXPECT_EQ(p.messages.back().icon, ui::Icon::Error);
    p.answer_text("  张三 ");
    click(f.w(), "ButtonChangName");
    EXPECT_EQ(p.last_text(), "你无权修改王五的真实姓名!");
    EXPECT_EQ(users(f.root.db), (std::vector<std::string>{"SYSTEM|SYSTEM|0", "USER||0", "王五|甲|0"}));

    f.select(0);
    click(f.w(), "ButtonChangName");
    EXPECT_EQ(users(f.root.db)[1], "USER|张三|0");
    EXPECT_EQ(f.root.state.login_name, "张三");
    click(f.w(), "ButtonChangPasswd");
    // Setting the password stores passwd -1 and an argon2id hash.
    EXPECT_EQ(users(f.root.db)[1], "USER|张三|-1+argon2id");
    EXPECT_TRUE(opens(f.root, "USER", "abc"));
    EXPECT_EQ(p.last_text(), "USER的密码已经成功修改!");
    EXPECT_EQ(p.last_caption(), "信息");
}

namespace {

// Messages scripted, the password dialog real.
class DialogPasswords : public ui::ScriptedPrompter {
public:
    // Messages stay scripted, but password entry goes through the real dialog.
    bool input_password(std::string& password) override { return ui::input_password(*this, password); }
};

void type_twice(QWidget* dialog, const char* first, const char* second) {
    dialog->findChild<QLineEdit*>("Edit1")->setText(QString::fromUtf8(first));
    dialog->findChild<QLineEdit*>("Edit2")->setText(QString::fromUtf8(second));
    dialog->findChild<QPushButton*>("ButtonOk")->click();
}

}  // namespace

TEST(UsersWindow, PasswordTypedTwiceIsStoredAsItsHash) {
    DataRoot root;
    DialogPasswords p;
    ui::Session session{root.state, root.db, p, root.progress};
    root.state.login_nameid = "SYSTEM";
    root.state.is_system_user = true;
    UsersWindow w(session);
    struct Case {
        const char* first;
        const char* second;
        std::string stored;
        std::string says;
        const char* opens_with;
        const char* not_with;
    };
    // "bcb" has the old digest of "abc": the hash tells them apart.
    const std::vector<Case> cases = {
        {"abc", "abc", "USER||-1+argon2id", "USER的密码已经成功修改!", "abc", "bcb"},
        {"abc ", "abc ", "USER||-1+argon2id", "USER的密码已经成功修改!", "abc ", "abc"},
        {"xyz", "xy", "USER||-1+argon2id", "密码输入错误:两次输入的密码不匹配!", "abc ", "xyz"},
        {"", "", "USER||0", "USER的密码已经成功修改!", "", "abc "},
    };
    // Cases run in order on the same row. The mismatched entry leaves case two's "abc " in place,
    // and an empty password stores passwd 0 with no hash.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The driver fills the dialog named TfrmInputPasswd when it opens modally.
        testing_support::ModalDriver driver([&](QWidget* d) { type_twice(d, c.first, c.second); }, "TfrmInputPasswd");
        click(&w, "ButtonChangPasswd");
        EXPECT_TRUE(driver.fired());
        EXPECT_EQ(users(root.db)[1], c.stored);
        EXPECT_EQ(p.last_text(), c.says);
        EXPECT_TRUE(opens(root, "USER", c.opens_with));
        EXPECT_FALSE(opens(root, "USER", c.not_with));
    }
    EXPECT_EQ(store::password_digest("bcb"), 151040);
}

TEST(UsersWindow, OpensFromItsMenuItemWithItsMenusOff) {
    DataRoot root;
    root.state.login_nameid = "SYSTEM";
    root.state.is_system_user = true;
    shell::MainWindow main(root.state, root.db, root.prompter);
    shell::install_work_windows(main, root.session);
    main.menu_item("MItemXTWH_QXSZ")->trigger();
    ASSERT_EQ(main.work_window_count(), 1);
    // Items expected disabled while the users window is open.
    const char* off[] = {"MItemCSH", "MItemYWCL", "MItemCXTJ", "MItemGDBB", "MItemXTWH_QXSZ", "MItemXTWH_SJWH",
                         "MItemXTWH_JSBJKH"};
    const char* on[] = {"MItemXTWH", "MItemXTWH_SJBF1", "MItemXTWH_SJHF1", "MItemXTWH_BBSJ", "MItemBZ", "MItemTC"};
    for (const char* name : off) EXPECT_FALSE(main.menu_item(name)->isEnabled()) << name;
    for (const char* name : on) EXPECT_TRUE(main.menu_item(name)->isEnabled()) << name;
    auto* w = main.findChild<UsersWindow*>("TfrmUserSetPage");
    ASSERT_NE(w, nullptr);
    click(w, "ButtonExit");
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.work_window_count(), 0);
    // On close each disabled item comes back, except MItemXTWH_SJWH, which this check skips.
    for (const char* name : off)
        if (std::string(name) != "MItemXTWH_SJWH") EXPECT_TRUE(main.menu_item(name)->isEnabled()) << name;
}
