// 数据恢复: a set brings its data back and the program goes on with it; every refusal and every
// failure leaves the current data as it was; a swap cut short is repaired at the next start.
#include <gtest/gtest.h>

#include <algorithm>

#include "backup_fixture.h"
#include "maintenance/backup_set.h"
#include "shell/login.h"
#include "store/archiver.h"
#include "store/passwd.h"
#include "store/unit_identity.h"

using namespace backup_testing;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

std::string set_text(const Unit& u) { return u.today_set().string(); }

// The sets kept before a restore or an import: "yyyy-mm-dd_" + label + "_hhmmss", sorted.
std::vector<fs::path> kept_sets(const Unit& u, const std::string& label) {
    std::vector<fs::path> out;
    const std::string prefix = palvor::today_text() + "_" + label + "_";
    for (const auto& e : fs::directory_iterator(u.root() / "palvor_bakfiles"))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

fs::path only_kept_set(const Unit& u, const std::string& label) {
    const auto sets = kept_sets(u, label);
    EXPECT_EQ(sets.size(), 1u);
    return sets.empty() ? fs::path() : sets.front();
}

}  // namespace

TEST(Restore, ReturnsTheSetsDataAndTheProgramGoesOn) {
    Unit u;
    u.add_user("BEFORE");
    // An older layout in the set: the restore upgrades it as the start-up would.
    u.db.exec("CREATE TABLE passwd_old AS SELECT nameid, passwd FROM passwd; DROP TABLE passwd;"
              "ALTER TABLE passwd_old RENAME TO passwd");
    ASSERT_TRUE(u.backup());
    u.db.exec("UPDATE jbxx_dwxxk SET dwmc = '后来的名称'");
    store::load_unit_identity(u.state, u.db);
    u.db.exec("INSERT INTO passwd (nameid, passwd) VALUES ('AFTER', 0)");

    u.prompter.clear();
    ASSERT_TRUE(u.restore(u.today_set() / "palvorbak.d00")) << testing::PrintToString(u.prompter.texts());
    // The data replaced is kept as a set of its own beside the day's, named in the message.
    const fs::path kept = only_kept_set(u, "恢复前");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(u.prompter.texts(),
              (std::vector<std::string>{"该备份数据是在" + palvor::today_text() + "进行的备份，确定要将其恢复吗？",
                                        "备份目录“" + set_text(u) + "”下的备份数据已被成功恢复！\n恢复前的数据已保存为备份目录“" +
                                            kept.string() + "”，如恢复错了，恢复该备份即可撤销本次恢复。"}));
    EXPECT_EQ(u.prompter.messages.front().caption, "恢复确认");
    EXPECT_TRUE(u.has_user("BEFORE"));
    EXPECT_FALSE(u.has_user("AFTER"));
    EXPECT_EQ(u.state.unit_dwmc, "Qorvane");
    EXPECT_EQ(u.db.columns("passwd").size(), 4u);
    u.add_user("NEXT");  // the reopened database takes work at once
    EXPECT_TRUE(u.has_user("NEXT"));
    EXPECT_FALSE(fs::exists(u.work()));
    EXPECT_FALSE(fs::exists(u.root() / "tempabc.001"));

    // Restoring the wrong set is undone by restoring the kept one.
    u.prompter.clear();
    ASSERT_TRUE(u.restore(kept / "palvorbak.d00")) << testing::PrintToString(u.prompter.texts());
    EXPECT_TRUE(u.has_user("AFTER"));
    EXPECT_FALSE(u.has_user("NEXT"));
    EXPECT_EQ(u.state.unit_dwmc, "后来的名称");
    // The day's set made by the clerk is untouched; each restore kept its own.
    EXPECT_TRUE(fs::exists(u.today_set() / "palvorbak.d00"));
    EXPECT_EQ(kept_sets(u, "恢复前").size(), 2u);
}

TEST(Restore, RefusalsBeforeAnyChange) {
    Unit u;
    write_noise(u.tables() / "extra.bin", 1600 * 1024);
    ASSERT_TRUE(u.backup());
    fs::remove(u.tables() / "extra.bin");
    u.add_user("CURRENT");
    const std::string tail = "palvor_bakfiles\\x\r\npalvorbak\r\n2016-09-30\r\n";
    const std::string read_error = "从数据文件\"" + set_text(u) +
                                   "\\palvorfileinfo.dat\"中读取数据时发生错误，原因可能是数据文件格式不正确。请指定正确的数据文件再重来。";
    struct Case {
        const char* what;
        std::string info;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"missing volume", "3\r\nT\r\npalvor_tables\r\n" + tail,
         "备份数据文件不完整，有文件已被丢失，不能进行恢复工作！解决办法：找到该备份数据的软盘，将备份数据从软盘中拷贝进来，再进行恢复工作。"},
        {"five lines", "2\r\nT\r\npalvor_tables\r\npalvor_bakfiles\\x\r\npalvorbak\r\n", read_error},
        {"count 0", "0\r\nT\r\npalvor_tables\r\n" + tail, read_error},
        {"count not a number", "two\r\nT\r\npalvor_tables\r\n" + tail, read_error},
        {"directory ..", "2\r\nT\r\n..\r\n" + tail, read_error},
        {"directory with a separator", "2\r\nT\r\n../palvor_tables\r\n" + tail, read_error},
    };
    const auto before = tree_bytes(u.tables());
    for (const auto& c : cases) {
        write_file(u.today_set() / "palvorfileinfo.dat", c.info);
        u.prompter.clear();
        EXPECT_FALSE(u.restore(u.today_set() / "palvorbak.d00")) << c.what;
        const auto texts = u.prompter.texts();
        ASSERT_GE(texts.size(), 2u) << c.what;
        EXPECT_EQ(texts[texts.size() - 2], c.says) << c.what;
        EXPECT_EQ(texts.back(), "试图恢复备份目录“" + set_text(u) + "”下的备份数据时没有成功！") << c.what;
        EXPECT_EQ(tree_bytes(u.tables()), before) << c.what;
        EXPECT_FALSE(fs::exists(u.work())) << c.what;
        EXPECT_TRUE(u.has_user("CURRENT")) << c.what;
    }
    // No chosen at the question: nothing changes either.
    write_file(u.today_set() / "palvorfileinfo.dat", "2\r\nT\r\npalvor_tables\r\n" + tail);
    u.prompter.clear();
    u.prompter.answer_file((u.today_set() / "palvorbak.d00").string());
    u.prompter.answer(ui::Button::No);
    EXPECT_FALSE(maintenance::restore_command(u.session, shell_start_up()));
    EXPECT_EQ(u.prompter.texts()[1], "数据恢复过程被迫终止！");
    EXPECT_EQ(tree_bytes(u.tables()), before);
}

// Sets that pass every check before unpacking but fail after it.
TEST(Restore, FailuresAfterUnpackingKeepTheCurrentData) {
    Unit u;
    u.add_user("CURRENT");
    TempDir sets;
    auto make_set = [&](const std::string& name, const std::function<void(const fs::path& tree)>& spoil) {
        // A tree packed as the backup packs it, spoiled first.
        const fs::path tree = sets / (name + "-tree") / "palvor_tables";
        fs::create_directories(tree);
        maintenance::snapshot_tree(u.tables(), tree);
        spoil(tree);
        const fs::path set = sets / name;
        auto volumes = store::Archiver(u.root()).pack_tree(set / "palvorbak.arj", tree);
        for (int k = int(volumes.size()) - 1; k >= 0; --k)
            fs::rename(volumes[std::size_t(k)], set / maintenance::set_volume_name("palvorbak", k));
        write_file(set / "palvorfileinfo.dat", std::to_string(volumes.size()) +
                                                   "\r\nT\r\npalvor_tables\r\npalvor_bakfiles\\x\r\npalvorbak\r\n2016-09-30\r\n");
        return set;
    };
    const fs::path damaged = make_set("damaged", [](const fs::path&) {});
    {
        std::string bytes = read_file(damaged / "palvorbak.d00");
        for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = char(~bytes[i]);
        write_file(damaged / "palvorbak.d00", bytes);
    }
    const fs::path no_database =
        make_set("no_database", [](const fs::path& tree) { fs::remove(tree / "palvor.sqlite3"); write_file(tree / "x.txt", "x"); });
    const fs::path newer = make_set("newer", [](const fs::path& tree) {
        store::Database db((tree / "palvor.sqlite3").string(), false);
        db.exec("ALTER TABLE passwd ADD COLUMN later TEXT");
    });
    const fs::path not_sqlite = make_set("not_sqlite", [](const fs::path& tree) {
        write_file(tree / "palvor.sqlite3", std::string(8192, 'x'));
    });

    const auto before = tree_bytes(u.tables());
    struct Case {
        fs::path set;
        std::string starts;
    };
    for (const Case& c : std::vector<Case>{{damaged, "数据恢复失败：解压缩备份数据时发生错误！"},
                                           {no_database, "数据恢复失败：备份数据中没有数据库文件“palvor.sqlite3”！"},
                                           {newer, "用户权限信息库的列数多于本版本的升级库"},
                                           {not_sqlite, "数据恢复失败：备份数据中的数据库已损坏！"}}) {
        u.prompter.clear();
        EXPECT_FALSE(u.restore(c.set / "palvorbak.d00")) << c.set;
        const auto texts = u.prompter.texts();
        ASSERT_GE(texts.size(), 3u) << c.set;
        EXPECT_EQ(texts[texts.size() - 2].rfind(c.starts, 0), 0u) << texts[texts.size() - 2];
        EXPECT_EQ(tree_bytes(u.tables()), before) << c.set;
        EXPECT_FALSE(fs::exists(u.work())) << c.set;
        EXPECT_TRUE(u.has_user("CURRENT")) << c.set;
    }
}

TEST(Restore, RestoredDataThatWillNotOpenIsSwappedBack) {
    Unit u;
    ASSERT_TRUE(u.backup());
    u.add_user("CURRENT");
    int opens = 0;
    maintenance::StartUp failing_once = shell_start_up();
    failing_once.open_tables = [&](palvor::AppState& st, store::Database& db, ui::Prompter& p) {
        if (opens++ == 0) {
            p.warn("警告", "打不开");
            return false;
        }
        return shell::prepare_tables(st, db, p);
    };
    u.prompter.clear();
    u.prompter.answer(ui::Button::Yes);
    EXPECT_FALSE(maintenance::restore_set(u.session, failing_once, u.today_set().string()));
    const auto texts = u.prompter.texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[texts.size() - 2], "恢复没有完成，原有数据已被自动恢复。");
    EXPECT_EQ(opens, 2);
    EXPECT_TRUE(u.has_user("CURRENT"));
    u.add_user("NEXT");
    EXPECT_TRUE(u.has_user("NEXT"));
    EXPECT_FALSE(fs::exists(u.work()));
}

TEST(Restore, ASwapCutShortIsRepairedAtTheNextStart) {
    Unit u;
    u.add_user("KEPT");
    u.db = store::Database();
    // The crash: the data directory moved aside as the safety copy, the restored one not yet in.
    fs::create_directories(u.work() / "staging");
    fs::rename(u.tables(), u.work() / "palvor_tables");
    std::vector<std::string> repairs;
    shell::claim_data_root(u.root().string(), repairs);
    EXPECT_EQ(repairs.size(), 2u) << testing::PrintToString(repairs);
    ASSERT_TRUE(u.start_up()) << u.prompter.last_text();
    EXPECT_TRUE(u.has_user("KEPT"));
    EXPECT_FALSE(fs::exists(u.work() / "palvor_tables"));

    // A safety copy beside live data is never deleted by a backup or a restore.
    write_file(u.work() / "palvor_tables" / "palvor.sqlite3", "older data");
    u.prompter.clear();
    EXPECT_FALSE(u.backup());
    const std::string kept = "临时工作目录中保存着上次恢复数据或导入旧版数据前的原有数据：“" + (u.work() / "palvor_tables").string() + "”";
    EXPECT_EQ(u.prompter.texts()[1].rfind(kept, 0), 0u) << u.prompter.texts()[1];
    EXPECT_EQ(u.prompter.last_text(), "备份工作没有成功！");
    EXPECT_EQ(read_file(u.work() / "palvor_tables" / "palvor.sqlite3"), "older data");

    // A set made before the safety copy appeared: the restore refuses the same way.
    fs::rename(u.work(), u.root() / "aside");
    ASSERT_TRUE(u.backup());
    fs::rename(u.root() / "aside", u.work());
    u.prompter.clear();
    EXPECT_FALSE(u.restore(u.today_set() / "palvorbak.d00"));
    EXPECT_EQ(u.prompter.texts()[1].rfind(kept, 0), 0u) << u.prompter.texts()[1];
    EXPECT_EQ(read_file(u.work() / "palvor_tables" / "palvor.sqlite3"), "older data");
    EXPECT_TRUE(u.has_user("KEPT"));
}

// A set made by an older version holds the weak password digests: they open their rows once and
// are replaced by hashes at that login.
TEST(Restore, AnOldSetsPasswordsAreHashedAtTheirFirstLogin) {
    Unit u;
    u.db.exec("CREATE TABLE passwd_old AS SELECT nameid, passwd, name FROM passwd; DROP TABLE passwd;"
              "ALTER TABLE passwd_old RENAME TO passwd; UPDATE passwd SET passwd = 151040 WHERE nameid = 'USER'");
    ASSERT_TRUE(u.backup());
    u.db.exec("DROP TABLE passwd");
    ASSERT_TRUE(u.start_up());  // the current data: this version's user table
    u.prompter.clear();
    ASSERT_TRUE(u.restore(u.today_set() / "palvorbak.d00")) << testing::PrintToString(u.prompter.texts());

    auto opens = [&](const std::string& password) {
        palvor::AppState state = u.state;
        return shell::check_credentials(state, u.db, {"USER", password});
    };
    EXPECT_EQ(store::password_digest("bcb"), 151040);
    EXPECT_TRUE(opens("abc"));
    EXPECT_FALSE(opens("bcb"));
    EXPECT_TRUE(opens("abc"));
    EXPECT_FALSE(opens(""));
    auto st = u.db.prepare("SELECT passwd, passwd_hash FROM passwd WHERE nameid = 'USER'");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.real(0), -1);
    EXPECT_EQ(st.text(1).rfind("$argon2id$", 0), 0u);
}
