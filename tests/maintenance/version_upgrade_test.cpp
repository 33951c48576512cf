/*
 * Exercises VersionUpgrade in its call order of prepare, then check, then download, against an
 * HttpTestServer that serves a temporary folder. It also exercises HttpFetcher and start_installer
 * on their own. The Fixture builds GBK descriptors from Section lists and writes them either as
 * the local update/updatepalvor.ini or as the published updatepalvor.txt. It then reads back what
 * check offered and what download left in update/. Tests assert both the files on disk and the
 * last prompter message and caption, and faults set per path on the server drive the failure
 * cases.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <filesystem>

#include "base/gbk.h"
#include "maintenance/update_descriptor.h"
#include "maintenance/update_service.h"
#include "support/data_root_fixture.h"
#include "support/http_test_server.h"

namespace fs = std::filesystem;
using maintenance::UpdateOffer;
using maintenance::VersionUpgrade;
using testing_support::DataRoot;
using testing_support::HttpTestServer;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// One section as descriptor() writes it: a bracketed section name, then Name, Date and URL lines,
// with the same Size line given to every section.
struct Section {
    std::string section;
    std::string name;
    std::string date;
    std::string url;  // empty: the file of that name on the test server
};

struct Fixture {
    DataRoot root;
    TempDir site;
    // Declared after site because members are built in declaration order, so the folder the server
    // serves must already exist.
    HttpTestServer server{site.path()};
    // Built last because it takes root.session and the server's base address, so both must exist
    // first.
    VersionUpgrade upgrade{root.session, server.base_url().toStdString(), std::chrono::milliseconds(300)};

    fs::path update() const { return fs::path(root.state.data_root) / "update"; }
    // Returns the raw GBK bytes, so comparisons with descriptor() are byte for byte.
    std::string local() const { return read_file(update() / "updatepalvor.ini"); }

    // A descriptor in GBK, sections in the order given.
    std::string descriptor(const std::vector<Section>& sections) const {
        // The comment line and the Chinese text make every descriptor depend on the GBK
        // conversion, and lines end in CRLF.
        std::string text = "; 公共维修基金 upgrade list\r\n";
        // An empty url points the section at the test server, e.g. the name b.txt becomes
        // server.url("/b.txt").
        for (const auto& s : sections)
            text += "[" + s.section + "]\r\nName=" + s.name + "\r\nSize=1.2兆\r\nDate=" + s.date + "\r\nURL=" +
                    (s.url.empty() ? server.url("/" + s.name) : s.url) + "\r\n\r\n";
        // Converted once at the end, so section names such as 说明.txt are GBK bytes too.
        return gbk::from_utf8(text);
    }
    void set_local(const std::vector<Section>& sections) {
        write_file(update() / "updatepalvor.ini", descriptor(sections));
    }
    // The server copy is the .txt name that check fetches; the local copy is the .ini.
    void publish(const std::vector<Section>& sections) { write_file(site / "updatepalvor.txt", descriptor(sections)); }

    std::vector<std::string> offered() {
        std::vector<std::string> names;
        // Keeps the order of offers(), which the check cases require to be the remote file's
        // order.
        for (const UpdateOffer& o : upgrade.offers()) names.push_back(o.name);
        return names;
    }
    // Files in update/ but the descriptors, with their content.
    std::map<std::string, std::string> downloads() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(update())) {
            const std::string name = e.path().filename().string();
            // tmp.ini is skipped because check stores the fetched remote descriptor there.
            if (name != "updatepalvor.ini" && name != "tmp.ini") files[name] = read_file(e.path());
        }
        return files;
    }
};

}  // namespace

// prepare copies emptydb_dir/updatepalvor.txt into a new update/ folder when no local descriptor
// exists and leaves an existing one alone. With no copy source, or with a file where the folder
// should be, it fails with its own message.
TEST(VersionUpgrade, PrepareCreatesTheFolderAndTheLocalDescriptorOnce) {
    Fixture f;
    // Removing the folder sends prepare down its create-and-copy path.
    fs::remove_all(f.update());
    EXPECT_TRUE(f.upgrade.prepare());
    EXPECT_EQ(f.local(), read_file(fs::path(f.root.state.emptydb_dir) / "updatepalvor.txt"));
    const auto installed = maintenance::parse_descriptor(f.local());
    ASSERT_EQ(installed.sections.size(), 2u);
    EXPECT_EQ(installed.sections[0].name, "setuppalvor.exe");

    f.set_local({{"A", "a.txt", "2026-01-01", ""}});
    EXPECT_TRUE(f.upgrade.prepare());  // an existing one is kept
    EXPECT_EQ(maintenance::parse_descriptor(f.local()).sections.size(), 1u);

    // With neither the local descriptor nor the shipped copy, prepare has nothing to copy and must
    // fail.
    fs::remove(f.update() / "updatepalvor.ini");
    fs::remove(fs::path(f.root.state.emptydb_dir) / "updatepalvor.txt");
    EXPECT_FALSE(f.upgrade.prepare());
    EXPECT_EQ(f.root.prompter.last_text(), "拷贝原始升级文件(update\\update.ini)出错，请与系统管理员联系！");

    fs::remove_all(f.update());
    // A plain file named update blocks the folder, which gives the folder warning instead of the
    // copy one.
    write_file(f.update(), "a file where the folder goes");
    EXPECT_FALSE(f.upgrade.prepare());
    EXPECT_EQ(f.root.prompter.last_text(), "创建工作目录‘update’时出错，请手动创建该目录！");
    EXPECT_EQ(f.root.prompter.last_caption(), "警告");
}

// A remote section is offered when its date is later than the local section at the same position,
// or when the local list has no section at that position. Offers follow the remote order.
TEST(VersionUpgrade, CheckOffersTheSectionsNewerThanTheLocalOneAtTheirPlace) {
    struct Case {
        const char* what;
        std::vector<Section> local;
        std::vector<Section> remote;
        std::vector<std::string> offered;
    };
    // In the one-newer case B's 2026-02-02 beats the local 2026-02-01 and is offered. A section
    // past the end of the local list is offered whatever its date, as c.txt of 2020 shows.
    const std::vector<Case> cases = {
        {"equal dates", {{"A", "a.txt", "2026-01-01", ""}, {"B", "b.txt", "2026-02-01", ""}},
         {{"A", "a.txt", "2026-01-01", ""}, {"B", "b.txt", "2026-02-01", ""}}, {}},
        {"one newer", {{"A", "a.txt", "2026-01-01", ""}, {"B", "b.txt", "2026-02-01", ""}},
         {{"A", "a.txt", "2026-01-01", ""}, {"B", "b.txt", "2026-02-02", ""}}, {"b.txt"}},
        {"older is not offered", {{"A", "a.txt", "2026-05-01", ""}}, {{"A", "a.txt", "2026-04-30", ""}}, {}},
        {"a section with no local one", {{"A", "a.txt", "2026-01-01", ""}},
         {{"A", "a.txt", "2026-01-01", ""}, {"C", "c.txt", "2020-01-01", ""}}, {"c.txt"}},
        // Sorted by section name, A would meet M and Z would meet N: the other file.
        {"file order, not sorted", {{"M", "m.txt", "2026-01-01", ""}, {"N", "n.txt", "2026-06-01", ""}},
         {{"Z", "z.txt", "2026-03-01", ""}, {"A", "a.txt", "2026-05-01", ""}}, {"z.txt"}},
        {"a missing date is today", {{"A", "a.txt", "", ""}}, {{"A", "a.txt", "2000-01-01", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Each case starts from a fresh Fixture and a prepared folder, then overwrites the local
        // descriptor.
        ASSERT_TRUE(f.upgrade.prepare());
        f.set_local(c.local);
        f.publish(c.remote);
        const std::string before = f.local();
        EXPECT_TRUE(f.upgrade.check());
        EXPECT_EQ(f.offered(), c.offered);
        EXPECT_EQ(f.root.prompter.last_text(),
                  c.offered.empty() ? "检测文件成功！没有可下载的升级文件列表！" : "检测文件成功！有可下载的升级文件列表！");
        EXPECT_EQ(f.root.prompter.last_caption(), "提示信息");
        EXPECT_EQ(f.local(), before);  // a check alone never changes it
        // check keeps the fetched remote descriptor verbatim as update/tmp.ini.
        EXPECT_EQ(read_file(f.update() / "tmp.ini"), f.descriptor(c.remote));
        // The request's Accept header is checked as well.
        EXPECT_EQ(f.server.last_accept(), "text/html, */*");
    }
}

TEST(VersionUpgrade, CheckWithoutServerFails) {
    Fixture f;
    ASSERT_TRUE(f.upgrade.prepare());
    // A server built and destroyed in the inner scope leaves a port with nothing behind it, so the
    // request cannot connect.
    int port = 0;
    {
        TempDir empty;
        HttpTestServer gone(empty.path());
        port = QUrl(gone.base_url()).port();
    }
    f.upgrade.set_server("http://127.0.0.1:" + std::to_string(port));
    EXPECT_FALSE(f.upgrade.check());
    EXPECT_EQ(f.root.prompter.last_text(), "检测文件失败！");
    EXPECT_EQ(f.root.prompter.last_caption(), "警告信息");
    // A failed check leaves no offers.
    EXPECT_TRUE(f.upgrade.offers().empty());
    // A server without the descriptor fails the same way.
    f.upgrade.set_server(f.server.base_url().toStdString());
    EXPECT_FALSE(f.upgrade.check());
    EXPECT_EQ(f.root.prompter.last_text(), "检测文件失败！");
    // The second failure, a missing descriptor, leaves no tmp.ini behind.
    EXPECT_FALSE(fs::exists(f.update() / "tmp.ini"));
}

// Both rows start checked and marked 未下载. download reports each state change, replaces the stale
// a.txt, writes the file with a Chinese name and adopts the remote descriptor, so a second check
// offers nothing.
TEST(VersionUpgrade, DownloadTakesTheCheckedRowsAndRecordsThem) {
    Fixture f;
    ASSERT_TRUE(f.upgrade.prepare());
    f.set_local({{"A", "a.txt", "2026-01-01", ""}, {"B", "说明.txt", "2026-01-01", ""}});
    const std::vector<Section> remote = {{"A", "a.txt", "2026-02-01", ""}, {"B", "说明.txt", "2026-02-01", ""}};
    f.publish(remote);
    write_file(f.site / "a.txt", "new a");
    write_file(f.site / "说明.txt", "新的说明");
    // A stale copy that the download must overwrite.
    write_file(f.update() / "a.txt", "old a");
    ASSERT_TRUE(f.upgrade.check());
    ASSERT_EQ(f.offered(), (std::vector<std::string>{"a.txt", "说明.txt"}));
    EXPECT_TRUE(f.upgrade.offers()[0].checked);
    EXPECT_EQ(f.upgrade.offers()[0].state, "未下载");
    EXPECT_EQ(f.upgrade.offers()[1].size, "1.2兆");

    std::vector<std::string> states;
    // The callback gets the row index twice per row, once at its start and once at its end, which
    // gives four states for two rows.
    const auto outcome = f.upgrade.download([&](std::size_t i) { states.push_back(f.upgrade.offers()[i].state); });
    EXPECT_EQ(states, (std::vector<std::string>{"下载中", "完成", "下载中", "完成"}));
    EXPECT_TRUE(outcome.failed.empty());
    // No installer was among the names, so installer stays false and the no-upgrade message shows.
    EXPECT_FALSE(outcome.installer);
    EXPECT_EQ(f.root.prompter.last_text(), "下载文件成功！本次下载程序无需升级！");
    EXPECT_EQ(f.downloads(), (std::map<std::string, std::string>{{"a.txt", "new a"}, {"说明.txt", "新的说明"}}));
    EXPECT_EQ(f.local(), f.descriptor(remote));

    ASSERT_TRUE(f.upgrade.check());
    EXPECT_TRUE(f.offered().empty());
}

// In every case row A downloads, row C is unchecked and row B fails in its own way. B's old file
// and local section stay, A and C take the new dates, and the next check offers B alone.
TEST(VersionUpgrade, AFailedRowLeavesItsFileAndIsOfferedAgain) {
    using Fault = HttpTestServer::Fault;
    struct Case {
        const char* what;
        std::string name;
        std::string url;  // empty: the test server's file
        Fault fault;
    };
    // The last four cases set no server fault; folder parts in the name and file or ftp addresses
    // must fail on their own.
    const std::vector<Case> cases = {
        {"cut body", "b.txt", "", Fault::CutShort},
        {"404", "b.txt", "", Fault::NotFound},
        {"stall", "b.txt", "", Fault::Stall},
        {"a folder in the name", "../b.txt", "", Fault::None},
        {"a path in the name", "sub/b.txt", "", Fault::None},
        {"not a web address", "b.txt", "file:///etc/hostname", Fault::None},
        {"another scheme", "b.txt", "ftp://127.0.0.1/b.txt", Fault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        ASSERT_TRUE(f.upgrade.prepare());
        f.set_local({{"A", "a.txt", "2026-01-01", ""}, {"B", c.name, "2026-01-01", c.url}});
        const std::string local_before = f.local();
        const std::vector<Section> remote = {{"A", "a.txt", "2026-02-01", ""},
                                             {"B", c.name, "2026-02-01", c.url},
                                             {"C", "c.txt", "2026-02-01", ""}};
        f.publish(remote);
        write_file(f.site / "a.txt", "new a");
        write_file(f.site / "b.txt", std::string(4096, 'b'));
        write_file(f.site / "c.txt", "new c");
        // The old b.txt must survive every failure unchanged.
        write_file(f.update() / "b.txt", "old b");
        f.server.set_fault("/b.txt", c.fault);
        ASSERT_TRUE(f.upgrade.check());
        ASSERT_EQ(f.offered().size(), 3u);
        f.upgrade.offers()[2].checked = false;  // unchecked: skipped, its new date recorded

        const auto outcome = f.upgrade.download();
        EXPECT_EQ(outcome.failed, std::vector<std::string>{c.name});
        EXPECT_EQ(f.upgrade.offers()[0].state, "完成");
        EXPECT_EQ(f.upgrade.offers()[1].state, "失败");
        EXPECT_EQ(f.upgrade.offers()[2].state, "未下载");
        EXPECT_EQ(f.root.prompter.last_text(), "以下文件下载失败：" + c.name + "。请稍后重新检测并下载这些文件！");
        // c.txt is absent because it was unchecked, and b.txt still holds its old content.
        EXPECT_EQ(f.downloads(), (std::map<std::string, std::string>{{"a.txt", "new a"}, {"b.txt", "old b"}}));
        // Checks that the name ../b.txt did not write a file beside update/.
        EXPECT_FALSE(fs::exists(f.root.state.data_root + "b.txt"));

        // The failed row keeps its old section; the others take the new one.
        const auto local = maintenance::parse_descriptor(f.local());
        ASSERT_EQ(local.sections.size(), 3u);
        EXPECT_EQ(local.sections[0].date, "2026-02-01");
        // Compares the raw lines, so the failed section keeps every line it had, not just its
        // date.
        EXPECT_EQ(local.sections[1].lines, maintenance::parse_descriptor(local_before).sections[1].lines);
        EXPECT_EQ(local.sections[2].date, "2026-02-01");
        ASSERT_TRUE(f.upgrade.check());
        EXPECT_EQ(f.offered(), std::vector<std::string>{c.name});
    }
}

// A new section that fails must be offered again. It has no old section to keep, so the local
// descriptor cannot have taken the remote one with its equal date.
TEST(VersionUpgrade, AFailedRowWithoutALocalSectionIsOfferedAgain) {
    Fixture f;
    ASSERT_TRUE(f.upgrade.prepare());
    f.set_local({{"A", "a.txt", "2026-01-01", ""}});
    f.publish({{"A", "a.txt", "2026-01-01", ""}, {"B", "b.txt", "2020-01-01", ""}});
    ASSERT_TRUE(f.upgrade.check());
    ASSERT_EQ(f.offered(), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(f.upgrade.download().failed, std::vector<std::string>{"b.txt"});  // not on the server
    ASSERT_TRUE(f.upgrade.check());
    EXPECT_EQ(f.offered(), std::vector<std::string>{"b.txt"});
}

// download reports installer only when setuppalvor.exe came down in full, and a cut body leaves
// nothing at installer_path.
TEST(VersionUpgrade, TheInstallerCountsOnlyWhenItCameDownComplete) {
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut);
        Fixture f;
        ASSERT_TRUE(f.upgrade.prepare());
        f.set_local({{"Setup", "setuppalvor.exe", "2026-01-01", ""}});
        f.publish({{"Setup", "setuppalvor.exe", "2026-03-01", ""}});
        write_file(f.site / "setuppalvor.exe", "#!/bin/sh\npwd > installer-ran\n");
        if (cut) f.server.set_fault("/setuppalvor.exe", HttpTestServer::Fault::CutShort);
        ASSERT_TRUE(f.upgrade.check());
        // Cleared so the emptiness check below sees only the messages from download.
        f.root.prompter.clear();
        const auto outcome = f.upgrade.download();
        EXPECT_EQ(outcome.installer, !cut);
        if (!cut) EXPECT_TRUE(f.root.prompter.messages.empty());  // the exit question comes next
        EXPECT_EQ(fs::exists(f.upgrade.installer_path()), !cut);
    }
}

// start_installer runs the file with the given folder as its working directory, and the script
// writes pwd into a marker file there.
TEST(VersionUpgrade, TheInstallerStartsInTheDataRoot) {
    DataRoot root;
    const fs::path installer = fs::path(root.state.data_root) / "update" / "setuppalvor.exe";
    write_file(installer, "#!/bin/sh\npwd > installer-ran\n");
    ASSERT_TRUE(maintenance::start_installer(installer, root.state.data_root));
    const fs::path marker = fs::path(root.state.data_root) / "installer-ran";
    QElapsedTimer waited;
    waited.start();
    // Polls with event processing for up to 20000 ms, since the file can exist before pwd's output
    // reaches it.
    while (!fs::exists(marker) || read_file(marker).empty()) {
        ASSERT_LT(waited.elapsed(), 20000) << "the installer did not run";
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Drops pwd's newline. data_root ends in a separator, so lexically_normal leaves an empty last
    // element and parent_path gives the folder itself.
    EXPECT_EQ(fs::path(read_file(marker).substr(0, read_file(marker).size() - 1)),
              fs::path(root.state.data_root).lexically_normal().parent_path());
}

// Each fault must fail with last_error containing its reason, keep the old target and leave no
// .part file. The None case succeeds with the whole 100000-byte body.
TEST(HttpFetcher, EachFaultFailsForItsReasonAndKeepsTheTarget) {
    using Fault = HttpTestServer::Fault;
    struct Case {
        Fault fault;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {Fault::None, ""},
        {Fault::CutShort, "closed"},
        {Fault::NotFound, "Not Found"},
        {Fault::Stall, "no data"},
    };
    TempDir site, out;
    HttpTestServer server(site.path());
    write_file(site / "f.bin", std::string(100000, 'x'));
    maintenance::HttpFetcher fetcher(std::chrono::milliseconds(300));
    ui::NoProgress progress;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Rewritten each round so an earlier success cannot hide a failed overwrite.
        write_file(out / "f.bin", "old");
        server.set_fault("/f.bin", c.fault);
        const bool ok = fetcher.fetch(server.url("/f.bin"), out / "f.bin", progress);
        EXPECT_EQ(ok, c.reason.empty());
        // find of an empty reason returns 0, so the success case passes whatever last_error holds.
        EXPECT_NE(fetcher.last_error().find(c.reason), std::string::npos) << fetcher.last_error();
        EXPECT_EQ(read_file(out / "f.bin"), ok ? std::string(100000, 'x') : "old");
        EXPECT_FALSE(fs::exists(out / "f.bin.part"));
    }

    // The progress counts the bytes against the length + 1 under the request's address.
    struct Recorder : ui::Progress {
        std::vector<std::pair<long long, std::string>> begun;
        long long last = -1;
        bool ended = false;
        // Keeps the maximum and title of each begin call.
        void begin(long long maximum, long long, long long, const std::string& title) override { begun.push_back({maximum, title}); }
        void step(long long) override {}
        void set(long long position) override { last = position; }
        void end() override { ended = true; }
    } recorder;
    server.set_fault("/f.bin", Fault::None);
    ASSERT_TRUE(fetcher.fetch(server.url("/f.bin"), out / "f.bin", recorder));
    ASSERT_FALSE(recorder.begun.empty());
    // For the 100000-byte file the maximum is 100001, while the last position set below is 100000.
    EXPECT_EQ(recorder.begun.back(), std::make_pair(100001LL, "正在下载\"" + server.url("/f.bin") + "\"，请稍候..."));
    EXPECT_EQ(recorder.last, 100000);
    EXPECT_TRUE(recorder.ended);
}
