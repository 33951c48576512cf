// palvorctl backup and restore: the same services headless, Yes only with --yes.
#include <gtest/gtest.h>

#include "base/format.h"
#include "store/sqlite.h"
#include "support/ctl_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::CtlRun;
using testing_support::ctl;
using testing_support::q;
using testing_support::TempDir;

namespace {

// Opens a new connection to the unit's SQLite file on each call, so it sees what the separate
// palvorctl process last wrote; step() is true only when a passwd row has that nameid.
bool has_user(const fs::path& root, const char* nameid) {
    store::Database db((root / "palvor_tables/palvor.sqlite3").string(), false);
    return db.prepare("SELECT 1 FROM passwd WHERE nameid = ?1").bind(1, nameid).step();
}

}  // namespace

TEST(BackupVerbs, BackupCopyAndRestore) {
    TempDir dir;
    const fs::path root = dir / "unit", disk = dir / "disk";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    // The set folder is named by today's date under palvor_bakfiles; the backup and both restores
    // below are checked against this one path.
    const fs::path set = root / "palvor_bakfiles" / palvor::today_text();

    // Without --yes the backup verb exits 1 and writes no volume, so the day's set folder stays
    // empty.
    CtlRun unasked = ctl({"--data", q(root), "backup"});
    EXPECT_EQ(unasked.code, 1);
    EXPECT_FALSE(fs::exists(set / "palvorbak.d00"));

    CtlRun backup = ctl({"--data", q(root), "backup", "--copy-to", q(disk), "--yes"});
    ASSERT_EQ(backup.code, 0) << backup.err;
    EXPECT_EQ(backup.out, "备份目录：" + set.string() + "\n分卷数：1\n");
    EXPECT_NE(backup.err.find("恭喜你，数据文件已完全拷贝成功！"), std::string::npos) << backup.err;
    EXPECT_TRUE(fs::exists(disk / "palvorbak.d00"));
    EXPECT_TRUE(fs::exists(disk / "palvorfileinfo.dat"));

    {
        // The inner scope closes this connection before palvorctl runs. LATER is added after the
        // backup, so any restore that really ran must remove it.
        store::Database db((root / "palvor_tables/palvor.sqlite3").string(), false);
        db.exec("INSERT INTO passwd (nameid, passwd, name) VALUES ('LATER', 0, '')");
    }
    // Names the first volume but has no --yes: the restore stops with its message, exit code 1,
    // and LATER is still there.
    CtlRun refused = ctl({"--data", q(root), "restore", q(set / "palvorbak.d00")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("数据恢复过程被迫终止！"), std::string::npos) << refused.err;
    EXPECT_TRUE(has_user(root, "LATER"));

    // Here the set folder is given instead of its volume; the restore prints the same folder and
    // volume count as the backup did.
    CtlRun restore = ctl({"--data", q(root), "restore", q(set), "--yes"});
    ASSERT_EQ(restore.code, 0) << restore.err;
    EXPECT_EQ(restore.out, "备份目录：" + set.string() + "\n分卷数：1\n");
    EXPECT_FALSE(has_user(root, "LATER"));
    EXPECT_TRUE(has_user(root, "SYSTEM"));

    // A restore with no source exits 2, which is kept apart from the refusal's 1.
    EXPECT_EQ(ctl({"--data", q(root), "restore"}).code, 2);
}
