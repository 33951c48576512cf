/*
 * Tests the main window around start-up. It checks the menu tree and title, the data-maintenance
 * item shown only to SYSTEM, the exit question, the end of the program after three failed logins,
 * and how work windows switch menu items off and give them back. Frame reproduces the order a real
 * start follows: prepare the tables, create the window, set the credential source, show the
 * window, then run the start-up with its login. Answers to prompts come from the fixture's
 * scripted prompter.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include "shell/main_window.h"
#include "shell/startup.h"
#include "support/data_root_fixture.h"
#include "support/modal_driver.h"

using testing_support::DataRoot;

namespace {

struct Frame {
    // The data root is created with false, and the frame runs prepare_tables itself before the
    // window exists.
    DataRoot root{false};
    std::unique_ptr<shell::MainWindow> window;
    explicit Frame(std::initializer_list<shell::Credentials> list) {
        std::vector<shell::Credentials> attempts(list);
        shell::prepare_tables(root.state, root.db, root.prompter);
        window = std::make_unique<shell::MainWindow>(root.state, root.db, root.prompter);
        // The same source as in the login tests: attempts are handed out in order, and the end of
        // the list acts as a cancel.
        window->set_credential_source([attempts, i = std::size_t(0)](shell::Credentials& c) mutable {
            if (i >= attempts.size()) return false;
            c = attempts[i++];
            return true;
        });
        window->show();
        window->run_startup();
    }
};

}  // namespace

TEST(MainWindow, MenuTreeAndTitle) {
    Frame f({{"USER", ""}});
    EXPECT_EQ(f.window->windowTitle().toStdString(), "Palvor - 单位版B V1.03");
    std::vector<std::string> top;
    for (QAction* a : f.window->menuBar()->actions()) top.push_back(a->text().toStdString());
    EXPECT_EQ(top, (std::vector<std::string>{"基本信息", "业务处理", "查询统计", "固定报表", "系统维护", "帮助", "退出"}));
    std::vector<std::string> items;
    // Separators are recorded as "-" so the expected list shows where they fall.
    for (QAction* a : f.window->menu_item("MItemCSH")->menu()->actions())
        items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"单位登记信息", "单位开户信息", "小区信息管理", "幢信息管理", "户信息管理",
                                               "账户信息管理", "-", "接收所有下载信息"}));
    for (const char* name : {"MItemYWCL_JSYWLS", "MItemGDBB_ZCQC", "MItemXTWH_QXSZ", "MItemXTWH_SJBF1", "MItemXTWH_SJHF1",
                             "MItemXTWH_Windwos98", "MItemXTWH_Windwos2000", "MItemXTWH_WindwosXP", "MItemXTWH_BBSJ",
                             "MItemBZ_GYBRJ", "MItemTC"})
        EXPECT_NE(f.window->menu_item(name), nullptr) << name;
}

TEST(MainWindow, DataMaintenanceOnlyForSystem) {
    Frame user({{"USER", ""}});
    ASSERT_TRUE(user.window->startup_done());
    // The item stays hidden for USER, and for SYSTEM it is both visible and enabled.
    EXPECT_FALSE(user.window->menu_item("MItemXTWH_SJWH")->isVisible());
    Frame system({{"SYSTEM", ""}});
    ASSERT_TRUE(system.window->startup_done());
    EXPECT_TRUE(system.window->menu_item("MItemXTWH_SJWH")->isVisible());
    EXPECT_TRUE(system.window->menu_item("MItemXTWH_SJWH")->isEnabled());
}

TEST(MainWindow, ExitAsksAndNoKeepsTheProgramRunning) {
    Frame f({{"USER", ""}});
    // Answering No makes close() return false and keeps the window shown. The question defaults to
    // No, and a later Yes lets the window close.
    f.root.prompter.answer(ui::Button::No);
    EXPECT_FALSE(f.window->close());
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_EQ(f.root.prompter.last_text(), "确定要退出系统吗?");
    EXPECT_EQ(f.root.prompter.messages.back().default_button, ui::Button::No);
    f.root.prompter.answer(ui::Button::Yes);
    EXPECT_TRUE(f.window->close());
}

TEST(MainWindow, ThreeWrongPasswordsEndTheProgramWithoutAQuestion) {
    // The fourth credential is never used. The window hides without the exit question, because
    // confirm_exit is cleared.
    Frame f({{"USER", "1"}, {"USER", "2"}, {"USER", "3"}, {"USER", ""}});
    EXPECT_FALSE(f.window->startup_done());
    EXPECT_FALSE(f.window->isVisible());
    EXPECT_EQ(f.root.prompter.texts(), (std::vector<std::string>(3, "登录失败!")));
    EXPECT_FALSE(f.root.state.confirm_exit);
}

TEST(MainWindow, WorkMenusAreSwitchedOffAndBackOnByActivation) {
    Frame f({{"USER", ""}});
    // Switching work menus off leaves help enabled, and apply_title_and_menus turns the work items
    // back on.
    f.window->set_work_menus_enabled(false);
    EXPECT_FALSE(f.window->menu_item("MItemCSH_XQXX")->isEnabled());
    EXPECT_FALSE(f.window->menu_item("MItemYWCL")->isEnabled());
    EXPECT_TRUE(f.window->menu_item("MItemBZ")->isEnabled());
    f.window->apply_title_and_menus();
    EXPECT_TRUE(f.window->menu_item("MItemCSH_XQXX")->isEnabled());
    EXPECT_TRUE(f.window->menu_item("MItemYWCL")->isEnabled());
}

TEST(MainWindow, CommandWithoutWindowSaysSo) {
    Frame f({{"USER", ""}});
    f.window->menu_item("MItemGDBB_JCQC")->trigger();
    EXPECT_EQ(f.root.prompter.last_text(), "本功能在当前版本中尚未提供。");
}

TEST(MainWindow, MenusAnOpenWindowSwitchedOffStayOffWhenADialogCloses) {
    Frame f({{"USER", ""}});
    auto* work = new QWidget;
    auto* upgrade = new QWidget;
    f.window->open_work_window(work);
    // Each work window can hold off its own list of items. The first window is opened without one,
    // so the items it holds come from the window itself, while the second holds MItemXTWH_BBSJ.
    f.window->open_work_window(upgrade, {"MItemXTWH_BBSJ"});
    const char* held[] = {"MItemCSH_HXX", "MItemCSH_JSSYXZXX", "MItemYWCL", "MItemXTWH", "MItemXTWH_BBSJ"};

    // A dialog over the windows; closing it activates the frame again.
    QDialog dialog(f.window.get());
    // The driver accepts the modal dialog as soon as it runs, so exec() returns. The frame is then
    // activated, and its menus are reapplied as they would be when a dialog closes.
    testing_support::ModalDriver driver([](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
    dialog.exec();
    ASSERT_TRUE(driver.fired());
    f.window->activateWindow();
    QApplication::processEvents();
    f.window->apply_title_and_menus();
    // Reapplying the menus must not turn on items that an open window still holds.
    for (const char* name : held) EXPECT_FALSE(f.window->menu_item(name)->isEnabled()) << name;
    EXPECT_TRUE(f.window->menu_item("MItemBZ")->isEnabled());
    EXPECT_TRUE(f.window->menu_item("MItemCSH")->isEnabled());

    // Each window gives back only its own items.
    work->close();
    // Deferred deletions are flushed before checking, so anything tied to the closed window's
    // destruction has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.window->menu_item("MItemCSH_HXX")->isEnabled());
    EXPECT_TRUE(f.window->menu_item("MItemXTWH")->isEnabled());
    // Only the first window's items come back; MItemXTWH_BBSJ stays off while the second window is
    // open.
    EXPECT_FALSE(f.window->menu_item("MItemXTWH_BBSJ")->isEnabled());
    upgrade->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* name : held) EXPECT_TRUE(f.window->menu_item(name)->isEnabled()) << name;
}
