/*
 * Drives the upgrade window as the user meets it, through a real main window. The fixture triggers
 * the menu item, finds the window by object name, points it at a local HTTP server that serves a
 * temporary directory, and swaps the installer launch for a recorder. publish writes a GBK release
 * listing plus the files it names. Check fills the list only with entries dated after the
 * installed release. Download fetches the checked rows into the update folder under the data root,
 * and an installer is started only after the exit question is answered Yes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeWidget>

#include "base/gbk.h"
#include "maintenance/update_window.h"
#include "shell/main_window.h"
#include "shell/work_windows.h"
#include "support/data_root_fixture.h"
#include "support/http_test_server.h"
#include "support/widget_helpers.h"

namespace fs = std::filesystem;
using maintenance::UpdateWindow;
using testing_support::child;
using testing_support::click;
using testing_support::DataRoot;
using testing_support::HttpTestServer;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// The upgrade window opened from its menu item in a main window, pointed at a local server.
struct Fixture {
    DataRoot root;
    TempDir site;
    // Declared after site because it serves site's directory; members are built in declaration
    // order.
    HttpTestServer server{site.path()};
    // Built after root because it takes root's state, database and prompter.
    shell::MainWindow main{root.state, root.db, root.prompter};
    UpdateWindow* window = nullptr;
    std::vector<fs::path> started;  // installers started, with the data root as working directory

    Fixture() {
        root.state.login_nameid = "SYSTEM";
        root.state.is_system_user = true;
        root.state.confirm_exit = true;
        shell::install_work_windows(main, root.session);
        main.menu_item("MItemXTWH_BBSJ")->trigger();
        window = main.findChild<UpdateWindow*>("TBBZDSJForm");
        window->set_server(server.base_url().toStdString());
        // Records the installer instead of launching it, checks that the working directory is the
        // data root, and returns true as a successful start would.
        window->set_start_installer([this](const fs::path& installer, const fs::path& dir) {
            EXPECT_EQ(dir, fs::path(root.state.data_root));
            started.push_back(installer);
            return true;
        });
    }
    fs::path update() const { return fs::path(root.state.data_root) / "update"; }
    // A release of the given files, all dated `date`, published on the server.
    void publish(const std::vector<std::string>& names, const std::string& date) {
        std::string text;
        for (const auto& n : names) {
            // One bracketed section per file with Name, Size, Date and URL keys; Size is always
            // "1K", which then shows in the size column.
            text += "[" + n + "]\r\nName=" + n + "\r\nSize=1K\r\nDate=" + date + "\r\nURL=" + server.url("/" + n) + "\r\n";
            write_file(site / n, "content of " + n);
        }
        // The listing is served in GBK, so the window has to decode GBK to read the Chinese-free
        // keys and any names.
        write_file(site / "updatepalvor.txt", gbk::from_utf8(text));
    }
    QTreeWidget* list() { return child<QTreeWidget>(window, "ListView1"); }
    bool download_enabled() { return child<QPushButton>(window, "ButtonXZ")->isEnabled(); }
    std::vector<std::string> row(int r) {
        std::vector<std::string> cells;
        // Five columns: name, size, date, URL and download state, as row(1) below shows.
        for (int c = 0; c < 5; ++c) cells.push_back(list()->topLevelItem(r)->text(c).toStdString());
        return cells;
    }
};

}  // namespace

TEST(UpdateWindow, OpensWithItsMenuItemOffAndPreparesTheFolder) {
    Fixture f;
    ASSERT_NE(f.window, nullptr);
    EXPECT_EQ(f.window->windowTitle().toStdString(), "版本升级管理窗口");
    EXPECT_FALSE(f.main.menu_item("MItemXTWH_BBSJ")->isEnabled());
    EXPECT_TRUE(f.main.menu_item("MItemXTWH_QXSZ")->isEnabled());
    // Opening the window alone writes updatepalvor.ini into the update folder, before any check.
    EXPECT_TRUE(fs::exists(f.update() / "updatepalvor.ini"));
    EXPECT_FALSE(f.download_enabled());
    EXPECT_EQ(f.list()->headerItem()->text(4).toStdString(), "状态");
    click(f.window, "ButtonTC");
    // Posted deletions are flushed a few times so a window closed with deleteLater is gone before
    // the work windows are counted.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.main.work_window_count(), 0);
    EXPECT_TRUE(f.main.menu_item("MItemXTWH_BBSJ")->isEnabled());
}

TEST(UpdateWindow, CheckListsNewerFilesAndDownloadShowsEachRowsState) {
    Fixture f;
    // The installed release is dated 2026-12-01: an equal date offers nothing.
    f.publish({"setuppalvor.exe", "readme.txt"}, "2026-12-01");
    click(f.window, "ButtonJC");
    EXPECT_EQ(f.root.prompter.last_text(), "检测文件成功！没有可下载的升级文件列表！");
    EXPECT_EQ(f.list()->topLevelItemCount(), 0);
    EXPECT_FALSE(f.download_enabled());

    // A date after the installed one makes both published files newer, so both are listed.
    f.publish({"setuppalvor.exe", "readme.txt"}, "2026-12-24");
    click(f.window, "ButtonJC");
    EXPECT_EQ(f.root.prompter.last_text(), "检测文件成功！有可下载的升级文件列表！");
    ASSERT_EQ(f.list()->topLevelItemCount(), 2);
    EXPECT_EQ(f.row(1), (std::vector<std::string>{"readme.txt", "1K", "2026-12-24", f.server.url("/readme.txt"), "未下载"}));
    // Rows arrive checked; row 0 is setuppalvor.exe, in publish order, and unchecking it leaves
    // only the readme to fetch.
    EXPECT_EQ(f.list()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(f.download_enabled());

    // Only the readme: the program goes on.
    f.list()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    click(f.window, "ButtonXZ");
    EXPECT_EQ(f.row(0)[4], "未下载");
    EXPECT_EQ(f.row(1)[4], "完成");
    // With no installer among the downloads, no exit question is asked and nothing is started.
    EXPECT_EQ(f.root.prompter.last_text(), "下载文件成功！本次下载程序无需升级！");
    EXPECT_EQ(read_file(f.update() / "readme.txt"), "content of readme.txt");
    EXPECT_TRUE(f.started.empty());

    // No server: the list empties, the download button stays as it was.
    f.window->set_server("http://127.0.0.1:1");
    click(f.window, "ButtonJC");
    EXPECT_EQ(f.root.prompter.last_text(), "检测文件失败！");
    EXPECT_EQ(f.list()->topLevelItemCount(), 0);
    // A failed check clears the list but leaves the button enabled from the previous successful
    // check.
    EXPECT_TRUE(f.download_enabled());
}

TEST(UpdateWindow, TheInstallerStartsOnlyWhenTheProgramEnds) {
    // Runs once with each answer to the exit question, each on a fresh fixture.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Fixture f;
        f.publish({"setuppalvor.exe"}, "2026-12-24");
        click(f.window, "ButtonJC");
        f.root.prompter.clear();
        f.root.prompter.answer(yes ? ui::Button::Yes : ui::Button::No);
        click(f.window, "ButtonXZ");
        // The exit question is the only message; the download succeeds without a separate notice.
        EXPECT_EQ(f.root.prompter.texts(), std::vector<std::string>{"确定要退出系统吗?"});
        EXPECT_EQ(read_file(f.update() / "setuppalvor.exe"), "content of setuppalvor.exe");
        if (yes)
            EXPECT_EQ(f.started, std::vector<fs::path>{f.update() / "setuppalvor.exe"});
        else
            EXPECT_TRUE(f.started.empty());
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Yes closes the work window along with the program; No leaves it open.
        EXPECT_EQ(f.main.work_window_count(), yes ? 0 : 1);
    }
}
