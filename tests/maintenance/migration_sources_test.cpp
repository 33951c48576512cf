// 导入旧版数据 from a backup set, and palvorctl migrate.
#include <gtest/gtest.h>

#include "maintenance/backup_set.h"
#include "maintenance/migration.h"
#include "store/archiver.h"
#include "support/ctl_runner.h"
#include "migration_fixture.h"

using namespace backup_testing;
using namespace migration_testing;
using test_paradox::Column;
using test_paradox::Row;

TEST(MigrationSources, TheVerbImportsOnlyWithYesAndWritesTheReport) {
    using testing_support::ctl;
    using testing_support::q;
    testing_support::TempDir dir;
    const fs::path root = dir / "unit", old = dir / "old";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    write_old(old);
    const auto source = tree_bytes(old);
    // Opens a new connection on each call and dumps passwd, so rows written by palvorctl are seen.
    auto users = [&] {
        store::Database db((root / "palvor_tables/palvor.sqlite3").string(), false);
        return dump(db, "passwd");
    };
    // Without --yes migrate exits 1 and imports nothing: lisi never appears.
    auto unasked = ctl({"--data", q(root), "migrate", q(old)});
    EXPECT_EQ(unasked.code, 1) << unasked.err;
    EXPECT_EQ(users().find("lisi"), std::string::npos);

    // The clerk's set of the day stays as it is: the import keeps the current data in a set of its own.
    ASSERT_EQ(ctl({"--data", q(root), "backup", "--yes"}).code, 0);
    const fs::path day = root / "palvor_bakfiles" / palvor::today_text();
    const auto clerks_set = tree_bytes(day);
    auto done = ctl({"--data", q(root), "migrate", q(old), "--yes", "--report", q(dir / "report.txt")});
    ASSERT_EQ(done.code, 0) << done.err;
    EXPECT_NE(done.out.find("passwd 用户权限信息库：读入2行，对应3列"), std::string::npos) << done.out;
    // The report file holds exactly what the verb printed.
    EXPECT_EQ(testing_support::read_file(dir / "report.txt"), done.out);
    EXPECT_NE(users().find("lisi|-42"), std::string::npos) << users();
    EXPECT_EQ(tree_bytes(day), clerks_set);
    fs::path kept;
    // Looks for the folder named today plus "_导入前_". If there is none, kept stays empty and the
    // exists check fails.
    for (const auto& e : fs::directory_iterator(root / "palvor_bakfiles"))
        if (e.path().filename().string().rfind(palvor::today_text() + "_导入前_", 0) == 0) kept = e.path();
    EXPECT_TRUE(fs::exists(kept / "palvorbak.d00")) << kept;
    EXPECT_NE(done.err.find("导入前的数据已保存为备份目录“" + kept.string() + "”"), std::string::npos) << done.err;
    // The old installation is only read: its bytes are the same.
    EXPECT_EQ(tree_bytes(old), source);

    // A faulty table: refused, every problem in the report.
    test_paradox::write(old / "palvor_tables/jzlxdmk.db", {{"lxbh", pxfAlpha, 4}}, {{"一"}, {"二"}});
    const std::string imported = users();
    auto refused = ctl({"--data", q(root), "migrate", q(old / "palvor_tables"), "--yes", "--report", q(dir / "bad.txt")});
    EXPECT_EQ(refused.code, 1);
    const std::string bad = testing_support::read_file(dir / "bad.txt");
    EXPECT_NE(bad.find("jzlxdmk 第2条记录 lxbh “二”：不是数字"), std::string::npos) << bad;
    EXPECT_EQ(users(), imported);

    // migrate with no source exits 2.
    EXPECT_EQ(ctl({"--data", q(root), "migrate"}).code, 2);
}

TEST(MigrationSources, ABackupSetImportsAsItsFolderDoes) {
    testing_support::TempDir old;
    write_old(old.path());
    const fs::path set = old / "set";
    fs::create_directories(set);
    // Builds a set without the backup service: the archiver packs the tables into volumes, they
    // are renamed to the set's volume names, and an info file records the volume count.
    const auto volumes = store::Archiver(fs::path()).pack_tree(old / "x.arj", old / "palvor_tables");
    for (std::size_t k = 0; k < volumes.size(); ++k)
        fs::rename(volumes[k], set / maintenance::set_volume_name("palvorbak", int(k)));
    const maintenance::SetInfo info{int(volumes.size()), kTitle, "palvor_tables", "palvor_bakfiles\\2020-01-01",
                                    "palvorbak", "2020-01-01"};
    testing_support::write_file(set / "palvorfileinfo.dat", maintenance::info_file_bytes(info));
    const auto set_bytes = tree_bytes(set);

    Unit from_folder, from_set;
    for (Unit* u : {&from_folder, &from_set}) {
        // Each unit gets one Yes, for its import question.
        u->prompter.answer(ui::Button::Yes);
    }
    // The same tables imported once from the folder and once from the set's first volume must give
    // equal rows.
    ASSERT_TRUE(maintenance::migrate(from_folder.session, shell_start_up(), kTitle, old.str(), false));
    ASSERT_TRUE(maintenance::migrate(from_set.session, shell_start_up(), kTitle, (set / "palvorbak.d00").string(), false))
        << from_set.prompter.last_text();
    for (const char* table : {"jbxx_xqxxk", "passwd", "jzlxdmk"})
        EXPECT_EQ(dump(from_set.db, table), dump(from_folder.db, table)) << table;
    // Importing from the set leaves its bytes alone and removes its staging folder tempmig.000.
    EXPECT_EQ(tree_bytes(set), set_bytes);
    EXPECT_FALSE(fs::exists(from_set.root() / "tempmig.000"));

    // A set missing a volume is refused before anything changes.
    testing_support::write_file(set / "palvorfileinfo.dat",
                                maintenance::info_file_bytes({info.volumes + 1, kTitle, "palvor_tables",
                                                              "palvor_bakfiles\\2020-01-01", "palvorbak", "2020-01-01"}));
    Unit u;
    const std::string before = dump(u.db, "passwd");
    EXPECT_FALSE(maintenance::migrate(u.session, shell_start_up(), kTitle, set.string(), false));
    EXPECT_EQ(u.prompter.last_text(), "备份数据文件不完整，有文件已被丢失，不能导入！当前数据没有被改动。");
    EXPECT_EQ(dump(u.db, "passwd"), before);
}
