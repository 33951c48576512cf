// A backup, restore or import stopped by a kill leaves its folders half-way; the next start
// finishes or undoes each, and backup, restore and import work again at once. The states are made
// here as the kill leaves them.
#include <gtest/gtest.h>

#include <QProcess>

#include "backup_fixture.h"
#include "maintenance/backup_set.h"
#include "maintenance/set_swap.h"
#include "store/root_lock.h"

using namespace backup_testing;
using testing_support::read_file;
using testing_support::write_file;

namespace {

// Assigning an empty Database closes the unit's connection before the root is claimed.
// claim_data_root appends what it repaired to repairs and holds the lock in held until return, so
// start_up runs under it. An empty result means nothing was repaired.
std::vector<std::string> start_again(Unit& u) {
    u.db = store::Database();
    std::vector<std::string> repairs;
    store::RootLock held = shell::claim_data_root(u.root().string(), repairs);
    EXPECT_TRUE(u.start_up()) << u.prompter.last_text();
    return repairs;
}

// Lists what a repair should have removed: root entries starting with "temp", except the names
// temp and temp1, and .new or .old entries in palvor_bakfiles. For example tempmig.001 is listed
// and temp1 is not.
std::vector<std::string> leftovers(const Unit& u) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(u.root())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("temp", 0) == 0 && name != "temp" && name != "temp1") out.push_back(name);
    }
    for (const auto& e : fs::directory_iterator(u.root() / "palvor_bakfiles")) {
        const std::string name = e.path().filename().string();
        // The size check keeps the four-character substr in range; "x.new" (size 5) is listed,
        // ".new" (size 4) is not.
        if (name.size() > 4 && (name.substr(name.size() - 4) == ".new" || name.substr(name.size() - 4) == ".old"))
            out.push_back(name);
    }
    return out;
}

// Backup, restore of the day's set: both work after the repair.
void backup_and_restore_work(Unit& u) {
    // Each job's prompter is cleared first, so a failure prints only that job's texts.
    u.prompter.clear();
    EXPECT_TRUE(u.backup()) << testing::PrintToString(u.prompter.texts());
    u.prompter.clear();
    EXPECT_TRUE(u.restore(u.today_set() / "palvorbak.d00")) << testing::PrintToString(u.prompter.texts());
}

}  // namespace

TEST(InterruptedJobs, LeftoversOfARestoreOrImportAreFinishedAtTheNextStart) {
    struct Case {
        const char* what;
        std::function<void(Unit&)> make;
    };
    const std::vector<Case> cases = {
        {"the clean-up after the swap cut: the copy half deleted",
         [](Unit& u) {
             // The work folder holds only a wal file, which is what is left when the copy was half
             // deleted.
             fs::create_directories(u.work() / "palvor_tables");
             write_file(u.work() / "palvor_tables" / "palvor.sqlite3-wal", "left");
         }},
        {"the clean-up after the swap cut: the copy whole",
         [](Unit& u) {
             fs::create_directories(u.work());
             // A whole recursive copy of the live tables sits in the work folder.
             fs::copy(u.tables(), u.work() / "palvor_tables", fs::copy_options::recursive);
         }},
        {"an empty work folder", [](Unit& u) { fs::create_directories(u.work()); }},
        {"staging folders of an import and of the backup before a restore",
         [](Unit& u) {
             // Two tempmig folders and one tempabc folder, one of them not empty; all must be gone
             // after the start.
             for (const char* name : {"tempmig.000", "tempmig.001/palvor_tables", "tempabc.001/snapshot"})
                 fs::create_directories(u.root() / name);
             write_file(u.root() / "tempmig.000" / "temp.arj", "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit u;
        // KEPT is added before the leftover is made. It must survive the repair and the backup and
        // restore that follow, which shows the live tables were never replaced.
        u.add_user("KEPT");
        c.make(u);
        const auto repairs = start_again(u);
        // Every case must report at least one repair.
        EXPECT_FALSE(repairs.empty());
        EXPECT_TRUE(leftovers(u).empty()) << testing::PrintToString(leftovers(u));
        EXPECT_TRUE(u.has_user("KEPT"));
        backup_and_restore_work(u);
        EXPECT_TRUE(u.has_user("KEPT"));
    }
}

TEST(InterruptedJobs, ABackupStoppedBetweenItsMovesIsCompletedOrRolledBack) {
    // Two sets of the day: the older without NEWER, the newer with it.
    Unit u;
    // Two backups on the same day. A copy of the day's set after each gives older (without NEWER)
    // and newer (with NEWER), which the cases place under the names a backup's moves use.
    ASSERT_TRUE(u.backup());
    const fs::path day = u.today_set();
    const fs::path older = u.root() / "older";
    fs::copy(day, older);
    u.add_user("NEWER");
    ASSERT_TRUE(u.backup());
    const fs::path newer = u.root() / "newer";
    fs::copy(day, newer);
    // fresh and old are the day's path with .new and .old appended.
    const fs::path fresh = day.string() + ".new";
    const fs::path old = day.string() + ".old";
    auto place = [](const fs::path& set, const fs::path& at) { fs::copy(set, at, fs::copy_options::recursive); };

    struct Case {
        const char* what;
        std::function<void()> make;
        bool newer_set;  // which set the day's directory holds afterwards
    };
    const std::vector<Case> cases = {
        {"old moved aside, the whole new one not yet in", [&] { place(older, old); place(newer, fresh); }, true},
        {"old moved aside, the new one not whole", [&] {
             place(older, old);
             place(newer, fresh);
             fs::remove(fresh / "palvorfileinfo.dat");
         },
         false},
        {"the new one in, the old one not yet removed", [&] { place(newer, day); place(older, old); }, true},
        {"the new one assembled whole beside the old", [&] { place(older, day); place(newer, fresh); }, true},
        {"the new one half copied beside the old", [&] {
             place(older, day);
             fs::create_directories(fresh);
             fs::copy_file(newer / "palvorbak.d00", fresh / "palvorbak.d00");
         },
         false},
        {"the day's folder left empty", [&] { fs::create_directories(day); place(older, old); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // u is shared, so all three paths are removed before each case; otherwise one case's
        // leftovers would feed the next.
        for (const fs::path& p : {day, fresh, old}) fs::remove_all(p);
        c.make();
        const auto repairs = start_again(u);
        // Exactly one repair per case: the day's set is either completed from .new or rolled back
        // to .old.
        EXPECT_EQ(repairs.size(), 1u) << testing::PrintToString(repairs);
        EXPECT_TRUE(leftovers(u).empty()) << testing::PrintToString(leftovers(u));
        // Completed when a whole new set exists; rolled back when the new one lacks
        // palvorfileinfo.dat or has only its volume, or when the day's folder is empty.
        EXPECT_EQ(read_file(day / "palvorbak.d00"), read_file((c.newer_set ? newer : older) / "palvorbak.d00"));
        // The day's set restores.
        u.prompter.clear();
        EXPECT_TRUE(u.restore(day / "palvorbak.d00")) << testing::PrintToString(u.prompter.texts());
        // The restore replaces the tables with the kept set, so NEWER exists exactly when the
        // newer set was kept.
        EXPECT_EQ(u.has_user("NEWER"), c.newer_set);
    }
}

// What another program works on is its own: a start beside it repairs nothing, and a restore
// waits for it, then refuses naming it, changing nothing.
TEST(InterruptedJobs, NothingIsTouchedWhileAnotherProgramWorksInTheRoot) {
    Unit u;
    ASSERT_TRUE(u.backup());
    u.add_user("CURRENT");
    // Another program holding the root as palvor and palvorctl do: a shared record lock on byte 0.
    QProcess other;
    // The child opens palvor.lock, takes a shared lockf lock on byte 0, prints "held" once it has
    // it, then sleeps. waitForReadyRead lets the test go on only after that line, waiting at most
    // 10 s.
    other.start("python3", {"-c", "import fcntl, os, sys, time\n"
                                  "fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o600)\n"
                                  "fcntl.lockf(fd, fcntl.LOCK_SH, 1, 0)\n"
                                  "print('held', flush=True)\n"
                                  "time.sleep(120)\n",
                            QString::fromStdString((u.root() / "palvor.lock").string())});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    // The pid is kept to match the refusal text below.
    const long pid = long(other.processId());

    // A staging folder that the next start would remove if the root were free.
    fs::create_directories(u.root() / "tempmig.001" / "palvor_tables");
    // While the other holder is there, the start repairs nothing and leaves the folder.
    EXPECT_TRUE(start_again(u).empty());
    EXPECT_TRUE(fs::exists(u.root() / "tempmig.001"));

    const auto before = tree_bytes(u.tables());
    u.prompter.clear();
    EXPECT_FALSE(u.restore(u.today_set() / "palvorbak.d00"));
    const auto texts = u.prompter.texts();
    ASSERT_GE(texts.size(), 3u);
    // rfind with position 0 is a prefix test: the second prompt must begin with the message naming
    // python3 and its pid.
    EXPECT_EQ(texts[1].rfind("数据目录正被其他程序使用（python3，进程号" + std::to_string(pid) + "），请关闭后再试！", 0), 0u)
        << texts[1];
    // The refused restore leaves every byte of the tables and the CURRENT user as they were.
    EXPECT_EQ(tree_bytes(u.tables()), before);
    EXPECT_TRUE(u.has_user("CURRENT"));

    // Once the child is killed and reaped its lock is gone, so the next start repairs the root and
    // removes tempmig.001.
    other.kill();
    other.waitForFinished();
    EXPECT_FALSE(start_again(u).empty());
    EXPECT_FALSE(fs::exists(u.root() / "tempmig.001"));
}
