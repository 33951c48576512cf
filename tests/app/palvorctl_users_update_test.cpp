/*
 * Tests the user and update commands of palvorctl. The user cases run in order against one unit,
 * so each relies on those before it, and the passwd table is then compared through passwd_rows.
 * The update test serves a GBK-encoded list of three files from a local HTTP server, only two of
 * which exist. It checks listing, downloading into the unit's update folder, and the bad-server
 * and offline cases.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/gbk.h"
#include "store/sqlite.h"
#include "support/ctl_runner.h"
#include "support/http_test_server.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::CtlRun;
using testing_support::ctl;
using testing_support::q;
using testing_support::HttpTestServer;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// Renders each passwd row in rowid order as nameid|name|passwd, adding +argon2id when passwd_hash
// starts with $argon2id$. A set password therefore shows without its salted hash text: SYSTEM
// after a change reads SYSTEM|SYSTEM|-1+argon2id.
std::string passwd_rows(const fs::path& root) {
    store::Database db((root / "palvor_tables/palvor.sqlite3").string());
    std::string out;
    auto st = db.prepare("SELECT nameid, name, passwd, passwd_hash FROM passwd ORDER BY rowid");
    while (st.step())
        out += st.text(0) + "|" + st.text(1) + "|" + std::to_string(st.integer(2)) +
               (st.text(3).rfind("$argon2id$", 0) == 0 ? "+argon2id" : "") + "\n";
    return out;
}

}  // namespace

TEST(PalvorctlUsers, AddNamePasswordAndDelete) {
    TempDir dir;
    const fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    const QStringList data = {"--data", q(root)};
    struct Case {
        QStringList args;
        QByteArray input;
        int code;
        std::string says;  // on stderr
    };
    // Names are trimmed: " 王五 " is stored as 王五 and "王总 " as 王总. passwd reads the password twice
    // from stdin; a mismatch is refused, and a single line is a usage error. An empty says matches
    // any stderr.
    const std::vector<Case> cases = {
        {{"user", "add", " 王五 ", " 王经理"}, {}, 0, ""},
        {{"user", "add", "USER"}, {}, 1, "提示: 用户名输入错误:该用户已在名单之中!"},
        {{"user", "add", "SYSTEM"}, {}, 1, "用户名输入错误:该用户已在名单之中!"},
        {{"user", "name", "王五", "王总 "}, {}, 0, ""},
        {{"user", "passwd", "SYSTEM"}, "abc\nabc\n", 0, "信息: SYSTEM的密码已经成功修改!"},
        {{"user", "passwd", "王五"}, "abc\nabd\n", 1, "警告: 密码输入错误:两次输入的密码不匹配!"},
        {{"user", "passwd", "王五"}, "abc\n", 2, "passwd 需要从标准输入读两行"},
        {{"user", "passwd", "李四"}, "abc\nabc\n", 1, "没有该用户：李四"},
        {{"user", "delete", "SYSTEM", "--yes"}, {}, 1, "系统管理员SYSTEM不能删除"},
        {{"user", "delete", "USER"}, {}, 1, "确定要删除该用户吗? （自动回答：否）"},
        {{"user", "frob"}, {}, 2, "palvorctl: user 需要 list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        CtlRun r = ctl(data + c.args, c.input);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Only SYSTEM has a hash after the run, because 王五's password change was refused.
    EXPECT_EQ(passwd_rows(root), "SYSTEM|SYSTEM|-1+argon2id\nUSER||0\n王五|王总|0\n");
    EXPECT_EQ(ctl(data + QStringList{"user", "list"}).out, "SYSTEM\tSYSTEM\nUSER\t\n王五\t王总\n");
    EXPECT_EQ(ctl(data + QStringList{"user", "delete", "王五", "--yes"}).code, 0);
    EXPECT_EQ(passwd_rows(root), "SYSTEM|SYSTEM|-1+argon2id\nUSER||0\n");
}

TEST(PalvorctlUpdate, CheckThenDownloadEveryOfferedRow) {
    TempDir dir, site;
    const fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    HttpTestServer server(site.path());
    std::string text;
    for (const char* name : {"setuppalvor.exe", "readme.txt", "missing.txt"})
        text += std::string("[") + name + "]\r\nName=" + name + "\r\nSize=1K\r\nDate=2027-01-01\r\nURL=" +
                server.url(std::string("/") + name) + "\r\n";
    // The list is written in GBK, and each section gives Name, Size, Date and URL. missing.txt is
    // listed but never written, so its download fails.
    write_file(site / "updatepalvor.txt", gbk::from_utf8(text));
    write_file(site / "setuppalvor.exe", "#!/bin/sh\ntouch installer-ran\n");
    write_file(site / "readme.txt", "readme");
    const QStringList data = {"--data", q(root), "update"};
    const QStringList at = {"--server", server.base_url()};

    CtlRun check = ctl(data + QStringList{"check"} + at);
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_EQ(check.out, "setuppalvor.exe\t1K\t2027-01-01\t" + server.url("/setuppalvor.exe") + "\nreadme.txt\t1K\t2027-01-01\t" +
                             server.url("/readme.txt") + "\nmissing.txt\t1K\t2027-01-01\t" + server.url("/missing.txt") + "\n");
    EXPECT_NE(check.err.find("检测文件成功！有可下载的升级文件列表！"), std::string::npos);

    // download fetches every offered row, reports each as 完成 or 失败, and returns 1 if any row
    // failed.
    CtlRun download = ctl(data + QStringList{"download"} + at);
    EXPECT_EQ(download.code, 1);  // a row failed
    EXPECT_EQ(download.out, "setuppalvor.exe\t完成\nreadme.txt\t完成\nmissing.txt\t失败\n");
    EXPECT_NE(download.err.find("以下文件下载失败：missing.txt"), std::string::npos) << download.err;
    EXPECT_EQ(read_file(root / "update/readme.txt"), "readme");
    EXPECT_TRUE(fs::exists(root / "update/setuppalvor.exe"));
    EXPECT_FALSE(fs::exists(root / "installer-ran"));  // never started here

    // Files already downloaded are no longer offered; only the failed row remains.
    CtlRun again = ctl(data + QStringList{"check"} + at);
    EXPECT_EQ(again.out, "missing.txt\t1K\t2027-01-01\t" + server.url("/missing.txt") + "\n");

    // A non-HTTP server URL and an unknown subcommand are usage errors; a refused connection is a
    // failure with code 1.
    EXPECT_EQ(ctl(data + QStringList{"check", "--server", "ftp://x"}).code, 2);
    EXPECT_EQ(ctl(data + QStringList{"frob"}).code, 2);
    CtlRun offline = ctl(data + QStringList{"check", "--server", "http://127.0.0.1:1"});
    EXPECT_EQ(offline.code, 1);
    EXPECT_NE(offline.err.find("警告信息: 检测文件失败！"), std::string::npos);
}
