// 数据备份: the set's volumes and information file, the snapshot of the live database, a second
// backup of the same day, and copying a set onward.
#include <gtest/gtest.h>

#include "backup_fixture.h"
#include "base/gbk.h"
#include "maintenance/backup_set.h"
#include "maintenance/copy_set.h"
#include "store/archiver.h"

using namespace backup_testing;
using testing_support::read_file;
using testing_support::TempDir;

namespace {

// Six CRLF lines: volume count, the title in GBK, the tables directory, the set directory with a
// backslash, the volume stem, and the day.
std::string expected_info(int volumes) {
    const std::string day = palvor::today_text();
    return std::to_string(volumes) + "\r\n" + gbk::from_utf8(kTitle) + "\r\npalvor_tables\r\npalvor_bakfiles\\" + day +
           "\r\npalvorbak\r\n" + day + "\r\n";
}

// Sorted so comparisons do not depend on directory order.
std::vector<std::string> set_files(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Unpacks a set as the archiver names it and opens its database.
store::Database open_set_database(const fs::path& set, const TempDir& scratch) {
    // Copies d00, d01 and so on until one is missing, renaming each to the archiver's own volume
    // path for t.arj.
    for (int k = 0; fs::exists(set / maintenance::set_volume_name("palvorbak", k)); ++k)
        fs::copy_file(set / maintenance::set_volume_name("palvorbak", k), store::volume_path(scratch / "t.arj", k));
    // Only palvor_tables is extracted, keeping its paths, so the database lands under
    // out/palvor_tables.
    store::Archiver(fs::path()).extract_with_paths(scratch / "t.arj", scratch / "out", {"palvor_tables"});
    return store::Database((scratch / "out/palvor_tables/palvor.sqlite3").string(), false);
}

}  // namespace

// Three backups on one day go into the same dated directory: noise pushes the second to two
// volumes, and the third shrinks back to one.
TEST(Backup, OneVolumeThenTwoThenOneAgainTheSameDay) {
    Unit u;
    ASSERT_TRUE(u.backup()) << u.prompter.last_text();
    EXPECT_EQ(set_files(u.today_set()), (std::vector<std::string>{"palvorbak.d00", "palvorfileinfo.dat"}));
    EXPECT_EQ(read_file(u.today_set() / "palvorfileinfo.dat"), expected_info(1));
    EXPECT_EQ(u.prompter.texts(), (std::vector<std::string>{"确定要对当前数据进行备份吗?", "是否将备份数据拷贝到磁盘?",
                                                            "请记住在以后的某个时间将备份数据拷贝到软盘以便长久保存。",
                                                            "当前数据已被成功备份！"}));
    EXPECT_EQ(u.prompter.messages.back().caption, "信息");
    // The work directory is gone after a successful backup.
    EXPECT_FALSE(fs::exists(u.work()));

    // Every other file of the data directory goes into the set as it is.
    write_noise(u.tables() / "extra.bin", 1600 * 1024);
    ASSERT_TRUE(u.backup()) << u.prompter.last_text();
    EXPECT_EQ(set_files(u.today_set()),
              (std::vector<std::string>{"palvorbak.d00", "palvorbak.d01", "palvorfileinfo.dat"}));
    EXPECT_EQ(read_file(u.today_set() / "palvorfileinfo.dat"), expected_info(2));
    for (const char* v : {"palvorbak.d00", "palvorbak.d01"}) EXPECT_LE(fs::file_size(u.today_set() / v), 1440u * 1024);

    // A shorter set replaces the longer one whole: no stale .d01 for copy_set to refuse.
    fs::remove(u.tables() / "extra.bin");
    ASSERT_TRUE(u.backup());
    EXPECT_EQ(set_files(u.today_set()), (std::vector<std::string>{"palvorbak.d00", "palvorfileinfo.dat"}));
    // Still a single dated directory: the same day's backup reuses it.
    EXPECT_EQ(set_files(u.today_set().parent_path()), (std::vector<std::string>{palvor::today_text()}));
    TempDir disk;
    // copy_set refuses a set whose volume count disagrees with its information file, so this
    // success shows no stale d01 was left.
    EXPECT_TRUE(maintenance::copy_set(u.prompter, u.root(), "palvor_bakfiles\\" + palvor::today_text(), "palvorbak",
                                      disk.str(), kTitle));
    EXPECT_EQ(u.prompter.last_text(), "恭喜你，数据文件已完全拷贝成功！");
}

// The snapshot must hold a committed row that sits only in the WAL, and leave out another
// connection's open transaction.
TEST(Backup, SnapshotHoldsCommittedLogButNoOpenTransaction) {
    Unit u;
    store::Database writer(u.state.tables_db_path());
    // With autocheckpoint off, the committed insert stays in the -wal file instead of reaching the
    // main database file.
    writer.exec("PRAGMA wal_autocheckpoint=0");
    writer.exec("INSERT INTO passwd (nameid, passwd, name) VALUES ('COMMITTED', 0, '')");
    store::Database other(u.state.tables_db_path());
    other.exec("BEGIN; INSERT INTO passwd (nameid, passwd, name) VALUES ('UNCOMMITTED', 0, '')");
    // Confirms the log is not empty, so the test really covers rows that are outside the main
    // file.
    ASSERT_GT(fs::file_size(u.state.tables_db_path() + "-wal"), 0u);

    ASSERT_TRUE(u.backup()) << u.prompter.last_text();
    // Rolled back only after the backup, so the transaction was open while the backup ran.
    other.exec("ROLLBACK");
    TempDir scratch;
    store::Database set_db = open_set_database(u.today_set(), scratch);
    EXPECT_TRUE(set_db.prepare("SELECT 1 FROM passwd WHERE nameid = 'COMMITTED'").step());
    EXPECT_FALSE(set_db.prepare("SELECT 1 FROM passwd WHERE nameid = 'UNCOMMITTED'").step());
    // The set carries one plain database file, no log beside it.
    EXPECT_EQ(set_files(scratch / "out/palvor_tables"), (std::vector<std::string>{"palvor.sqlite3"}));
}

TEST(Backup, CopySetToADirectoryAndItsCountCheck) {
    Unit u;
    write_noise(u.tables() / "extra.bin", 1600 * 1024);
    ASSERT_TRUE(u.backup());
    const std::string set = "palvor_bakfiles\\" + palvor::today_text();

    TempDir disk;
    u.prompter.clear();
    ASSERT_TRUE(maintenance::copy_set(u.prompter, u.root(), set, "palvorbak", disk.str(), kTitle));
    // The copy has the same file names with byte-identical content.
    EXPECT_EQ(set_files(disk.path()), set_files(u.today_set()));
    for (const auto& name : set_files(disk.path()))
        EXPECT_EQ(read_file(disk / name), read_file(u.today_set() / name)) << name;
    EXPECT_EQ(u.prompter.texts(), (std::vector<std::string>{"备份数据中的内容显示它在" + palvor::today_text() +
                                                                "日备份的数据，确定要将它拷入磁盘吗？",
                                                            "恭喜你，数据文件已完全拷贝成功！"}));

    // A volume left beside the set by other means: the count no longer matches.
    fs::copy_file(u.today_set() / "palvorbak.d01", u.today_set() / "palvorbak.d02");
    // A fresh target, so the emptiness check below reflects only this attempt.
    TempDir other_disk;
    EXPECT_FALSE(maintenance::copy_set(u.prompter, u.root(), set, "palvorbak", other_disk.str(), kTitle));
    EXPECT_EQ(u.prompter.last_text(),
              "严重错误：备份数据文件与内部信息不符，不能拷贝到磁盘！原因可能是备份数据不完全，解决办法：找到完整的备份数据文件，或者重新进行一次数据备份。");
    // The refusal comes before any file is copied.
    EXPECT_TRUE(fs::is_empty(other_disk.path()));
}

TEST(Backup, CopyToAFloppyLabelsEveryDiskButTheLast) {
    Unit u;
    write_noise(u.tables() / "extra.bin", 1600 * 1024);
    ASSERT_TRUE(u.backup());
    const std::string set = "palvor_bakfiles\\" + palvor::today_text();
    // A target whose name starts with the drive letter A is taken for the floppy drive.
    TempDir drive;
    // copy_set is given the bare name "A", which resolves against the working directory set below,
    // so the files land in drive/A.
    fs::create_directories(drive / "A");
    const fs::path cwd = fs::current_path();
    fs::current_path(drive.path());
    u.prompter.clear();
    const bool copied = maintenance::copy_set(u.prompter, u.root(), set, "palvorbak", "A", kTitle);
    // The working directory is restored before the ASSERT can end the test.
    fs::current_path(cwd);
    ASSERT_TRUE(copied);
    // With two volumes, the label prompt appears after disk 1 only, followed by the final success
    // note.
    EXPECT_EQ(u.prompter.texts(),
              (std::vector<std::string>{
                  "备份数据中的内容显示它在" + palvor::today_text() + "日备份的数据，确定要将它拷入磁盘吗？",
                  "数据文件拷贝成功！请将软盘取出，关上写保护开关，在标签上写上：\"Palvor - 单位版B V1.03系统的备份数据盘  标志名为'" +
                      set + "'（备份日期：" + palvor::today_text() + "  盘号：1）\"，妥善存放以备查用。然后准备好下一张软盘。",
                  "恭喜你，数据文件已完全拷贝成功！"}));
    EXPECT_EQ(set_files(drive / "A"), set_files(u.today_set()));
}

TEST(Backup, CopyOnwardFromTheBackupItself) {
    Unit u;
    TempDir disk;
    u.prompter.answer(ui::Button::Yes);  // back up
    u.prompter.answer(ui::Button::Yes);  // copy to a disk
    u.prompter.answer_file(disk.str());  // the chosen folder
    u.prompter.answer(ui::Button::Yes);  // the set's date
    ASSERT_TRUE(maintenance::backup_command(u.session, kTitle));
    EXPECT_EQ(set_files(disk.path()), (std::vector<std::string>{"palvorbak.d00", "palvorfileinfo.dat"}));
    const auto texts = u.prompter.texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "备份目录“palvor_bakfiles\\" + palvor::today_text() +
                                           "”下的备份数据已经成功拷贝到磁盘（“" + disk.str() + "”）！");
    // The chosen folder is kept in state.xzcp_dir.
    EXPECT_EQ(u.state.xzcp_dir, disk.str());
    EXPECT_FALSE(fs::exists(u.work()));
}

TEST(Backup, SetNamesAndInformationFile) {
    EXPECT_EQ(maintenance::set_volume_name("palvorbak", 0), "palvorbak.d00");
    EXPECT_EQ(maintenance::set_volume_name("palvorbak", 99), "palvorbak.d99");
    // Past 99 the suffix simply grows to three digits.
    EXPECT_EQ(maintenance::set_volume_name("palvorbak", 100), "palvorbak.d100");

    TempDir dir;
    struct Case {
        std::string bytes;
        bool readable;
    };
    // Lines four to six, shared by the cases.
    const std::string tail = "palvor_bakfiles\\2016-09-30\r\npalvorbak\r\n2016-09-30\r\n";
    // A readable file has six LF or CRLF lines, a positive integer count, a single plain directory
    // name on line three, and GBK text. Counts 0, -1 and x are refused, as are names '.', '..',
    // empty, or containing / or \.
    const std::vector<Case> cases = {
        {"3\r\nT\r\npalvor_tables\r\n" + tail, true},
        {"3\nT\npalvor_tables\n" + tail, true},
        {"3\r\nT\r\npalvor_tables\r\npalvor_bakfiles\\2016-09-30\r\npalvorbak\r\n", false},  // five lines
        {"0\r\nT\r\npalvor_tables\r\n" + tail, false},
        {"-1\r\nT\r\npalvor_tables\r\n" + tail, false},
        {"x\r\nT\r\npalvor_tables\r\n" + tail, false},
        {"1\r\nT\r\n..\r\n" + tail, false},
        {"1\r\nT\r\n.\r\n" + tail, false},
        {"1\r\nT\r\n\r\n" + tail, false},
        {"1\r\nT\r\na/b\r\n" + tail, false},
        {"1\r\nT\r\na\\b\r\n" + tail, false},
        {"1\r\n\xff\xff\r\npalvor_tables\r\n" + tail, false},  // not GBK
    };
    for (const auto& c : cases) {
        testing_support::write_file(dir / "info", c.bytes);
        // Only whether parsing succeeds is checked, not the values read.
        EXPECT_EQ(maintenance::read_info_file(dir / "info").has_value(), c.readable) << c.bytes;
    }
}
