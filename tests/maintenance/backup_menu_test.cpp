// 数据备份 and 数据恢复 from the main window's menu: the frame goes on with the restored unit.
#include <gtest/gtest.h>

#include <QLabel>

#include <QAction>
#include <QStatusBar>

#include "base/format.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "shell/work_windows.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

namespace fs = std::filesystem;

// Uses the real main window with the work windows installed, so the two menu items reach backup
// and restore through the shell; the credential source always returns USER with an empty password.
TEST(BackupMenu, BackUpThenRestoreFromTheMenu) {
    testing_support::DataRoot root{false};
    ASSERT_TRUE(shell::prepare_tables(root.state, root.db, root.prompter));
    shell::MainWindow window(root.state, root.db, root.prompter);
    window.set_credential_source([](shell::Credentials& c) {
        c = {"USER", ""};
        return true;
    });
    shell::install_work_windows(window, root.session);
    window.show();
    window.run_startup();
    ASSERT_TRUE(window.startup_done());

    // Yes to back up, then No to copying onward.
    root.prompter.answer(ui::Button::Yes);
    root.prompter.answer(ui::Button::No);
    window.menu_item("MItemXTWH_SJBF1")->trigger();
    EXPECT_EQ(root.prompter.last_text(), "当前数据已被成功备份！");
    const fs::path set = root.dir / "palvor_bakfiles" / palvor::today_text();
    ASSERT_TRUE(fs::exists(set / "palvorbak.d00"));

    // Renames the unit and reloads the identity, so the restore has a change to undo.
    root.db.exec("UPDATE jbxx_dwxxk SET dwmc = '后来的名称'");
    store::load_unit_identity(root.state, root.db);
    root.prompter.answer_file((set / "palvorbak.d00").string());
    root.prompter.answer(ui::Button::Yes);
    window.menu_item("MItemXTWH_SJHF1")->trigger();
    EXPECT_EQ(root.prompter.last_text().rfind("备份目录“" + set.string() + "”下的备份数据已被成功恢复！\n恢复前的数据已保存为备份目录“", 0), 0u)
        << root.prompter.last_text();
    // The restored name is the one held at backup time, and both state and the status label show
    // it again.
    EXPECT_EQ(root.state.unit_dwmc, "Qorvane");
    EXPECT_NE(window.findChild<QLabel*>("UnitStatus")->text().toStdString().find("Qorvane"), std::string::npos);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE dwmc = 'Qorvane'"), 1);
    // Restore is still enabled after it has run.
    EXPECT_TRUE(window.menu_item("MItemXTWH_SJHF1")->isEnabled());
}
