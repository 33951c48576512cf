// 导入旧版数据 from the main window's menu: SYSTEM only, and the frame goes on with the imported unit.
#include <gtest/gtest.h>

#include <QLabel>

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>

#include "migration_fixture.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "shell/work_windows.h"

using namespace migration_testing;

namespace {

// Builds a main window over a fresh data root. The credential source always answers the given user
// with an empty password, so run_startup logs in without a dialog; the work windows are installed
// before the window starts.
struct Frame {
    testing_support::DataRoot root{false};
    std::unique_ptr<shell::MainWindow> window;
    explicit Frame(const char* user) {
        EXPECT_TRUE(shell::prepare_tables(root.state, root.db, root.prompter));
        window = std::make_unique<shell::MainWindow>(root.state, root.db, root.prompter);
        window->set_credential_source([user](shell::Credentials& c) {
            c = {user, ""};
            return true;
        });
        shell::install_work_windows(*window, root.session);
        window->show();
        window->run_startup();
    }
};

}  // namespace

TEST(MigrationMenu, SystemImportsAndTheFrameGoesOnWithTheImportedUnit) {
    Frame user("USER");
    ASSERT_TRUE(user.window->startup_done());
    // For a user other than SYSTEM the import item is both hidden and disabled.
    EXPECT_FALSE(user.window->menu_item("MItemXTWH_DRJBSJ")->isVisible());
    EXPECT_FALSE(user.window->menu_item("MItemXTWH_DRJBSJ")->isEnabled());

    Frame f("SYSTEM");
    ASSERT_TRUE(f.window->startup_done());
    QAction* item = f.window->menu_item("MItemXTWH_DRJBSJ");
    ASSERT_TRUE(item->isVisible());
    EXPECT_EQ(item->text().toStdString(), "导入旧版数据");

    testing_support::TempDir old;
    const fs::path tables = write_old(old.path());
    // Adds a unit table with one name, so the import's effect shows in the unit name kept in state
    // and in the status label.
    test_paradox::write(tables / "jbxx_dwxxk.db", {{"dwdjh", pxfAlpha, 6}, {"dwmc", pxfAlpha, 60}},
                        {{"000123", "喆园物业管理处"}});
    f.root.prompter.answer_file((tables / "passwd.db").string());  // a table stands for its folder
    f.root.prompter.answer(ui::Button::Yes);  // import
    // The trigger runs the whole import; the queued file choice and Yes are used in that order.
    item->trigger();
    EXPECT_EQ(f.root.prompter.last_caption(), "导入旧版数据");
    EXPECT_EQ(f.root.prompter.last_text().rfind("旧版数据已导入。", 0), 0u) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.state.unit_dwmc, "喆园物业管理处");
    EXPECT_NE(f.window->findChild<QLabel*>("UnitStatus")->text().toStdString().find("喆园物业管理处"), std::string::npos);
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk"), 2);
    // After the import the menu bar and the item are enabled again, so the frame is ready for more
    // work.
    EXPECT_TRUE(f.window->menuBar()->isEnabled());
    EXPECT_TRUE(item->isEnabled());

    // Cancelling the choice changes nothing and asks nothing.
    f.root.prompter.clear();
    item->trigger();
    // No message at all means the import stops at the unanswered file choice, before any summary
    // or question.
    EXPECT_TRUE(f.root.prompter.messages.empty());
}
