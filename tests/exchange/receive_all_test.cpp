/*
 * Drives registry::receive_all end to end against a temporary data root whose identity is unit
 * 000001. The Fixture queues a Yes on the scripted prompter and calls receive_all with an archive
 * path. It also renders the identity plus seven tables as text, so a test can compare state before
 * and after. Archives come from the checked-in samples, or from tools::CentreDownload, which
 * writes the unit's files with per-kind variants. Tests that unpack archives skip when Archiver
 * reports the arj tool unavailable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "centre_download.h"
#include "registry/receive_all.h"
#include "store/archiver.h"
#include "store/dbf_reader.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/table_text.h"

namespace fs = std::filesystem;
using registry::ReceiveAllOutcome;
using testing_support::DataRoot;
using K = tools::DownloadKind;

namespace {

// The sample archive, and the .dbf files whose row counts it is checked against, are read from the
// samples directory under PALVOR_SOURCE_DIR rather than from the data root.
const fs::path kSamples = fs::path(PALVOR_SOURCE_DIR) / "samples";

struct Fixture {
    DataRoot root;
    // Loads the identity from the database into root.state, so everything() has a number and name
    // to print from the start.
    Fixture() { store::load_unit_identity(root.state, root.db); }  // unit 000001
    // Probes for the external arj tool under the data root; tests that unpack archives skip rather
    // than fail when it is missing.
    bool arj() const { return store::Archiver(root.state.data_root).available(); }

    // Clears earlier prompts first, so texts() and last_text() show only this call's messages;
    // with yes=false no answer is queued for the confirmation.
    ReceiveAllOutcome receive(const fs::path& archive, const std::string& unit = "000001", bool yes = true) {
        root.prompter.clear();
        if (yes) root.prompter.answer(ui::Button::Yes);
        return registry::receive_all(root.session, unit, archive.string());
    }
    // The table name is concatenated into the SQL, so callers pass only literal table names.
    long long count(const char* table) { return root.db.scalar_int(std::string("SELECT count(*) FROM ") + table); }
    // Every row the receive-all may change, and the unit identity in memory.
    std::string everything() {
        // The identity line comes first, so a refusal that changed only the in-memory number or
        // name still shows as a difference; ordering by rowid keeps the text stable between calls.
        return root.state.unit_dwdjh + "|" + root.state.unit_dwmc + "\n" +
               testing_support::tables_text(root.db,
                                            {"jbxx_dwdjk", "jbxx_dwxxk", "jbxx_xqxxk", "jbxx_zxxk", "jbxx_hxxk",
                                             "jbxx_zhxxk", "ywcl_ywls_zx"},
                                            "rowid");
    }
    // The archive of unit 000001 from the generator, with the given files changed or left out.
    fs::path archive(const std::map<K, tools::FileVariant>& variants = {},
                     const std::vector<K>& kinds = tools::download_kinds()) {
        // Every call writes to this same path, so a later archive overwrites the earlier one.
        const fs::path path = root.dir / "centre" / "000001_all.arj";
        fs::create_directories(path.parent_path());
        // Variants alter chosen kinds' files and kinds selects which files go in; leaving K::Hxx
        // out, for instance, gives the missing-household case below.
        tools::CentreDownload({"000001", "滨江市阳光物业管理有限公司", "0101"}, {}).write_all_archive(path, variants, kinds);
        return path;
    }
};

// Row count of a sample member: the size expected for the table filled from it.
int rows_of(const char* name) { return store::DbfReader((kSamples / name).string()).row_count(); }

}  // namespace

// Two runs in one root give counts equal to the sample files' rows both times, so a repeat
// replaces rows rather than appending them.
TEST(ReceiveAll, TheSampleArchiveFillsAFreshRootAndASecondRunAddsNothing) {
    Fixture f;
    if (!f.arj()) GTEST_SKIP() << "arj not installed";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // The ASSERT stops the loop on failure, and the streamed last_text shows which refusal
        // caused an outcome other than Received.
        ASSERT_EQ(f.receive(kSamples / "000001_all.arj"), ReceiveAllOutcome::Received) << f.root.prompter.last_text();
        // Exactly two prompts: the warning question, which the queued Yes answers, then the
        // success note.
        EXPECT_EQ(f.root.prompter.texts(),
                  (std::vector<std::string>{"注意：执行此功能会将本系统中的现有的基本信息全部清除！！！请谨慎处理。确定要接收吗？",
                                            "接收基本信息成功！"}));
        EXPECT_EQ(f.count("jbxx_xqxxk"), rows_of("000001_xqxx.dbf"));
        EXPECT_EQ(f.count("jbxx_zxxk"), rows_of("000001_zxx.dbf"));
        EXPECT_EQ(f.count("jbxx_hxxk"), rows_of("000001_hxx.dbf"));
        EXPECT_EQ(f.count("jbxx_zhxxk"), rows_of("000001_ckzhxx.dbf"));
        EXPECT_EQ(f.count("ywcl_ywls_zx"), rows_of("000001_ywls.dbf"));
        // Every household account found its household.
        EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_zhxxk WHERE zhlx = '到户' AND hbh = 0"), 0);
        // Concatenates the seven flag columns; one unit row reading '1111111' means every part of
        // the archive was marked as received.
        EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE sbxzbz_dwdj || sbxzbz_dwkh || sbxzbz_xqxx"
                                       " || sbxzbz_zxx || sbxzbz_hxx || sbxzbz_zhxx || sbxzbz_ywls = '1111111'"),
                  1);
        EXPECT_EQ(f.root.state.unit_dwmc, "滨江市阳光物业管理有限公司");
    }
    // After two runs there is still one registration row and one unit row, so repeats do not
    // duplicate them.
    EXPECT_EQ(f.count("jbxx_dwdjk"), 1);
    EXPECT_EQ(f.count("jbxx_dwxxk"), 1);
}

// The cases follow the order the checks run in, so each passes every earlier check: a five-digit
// number, no file, an unaccepted name, a missing file, and a file named for another unit.
TEST(ReceiveAll, TheWindowsChecksRefuseInOrderBeforeTheQuestion) {
    Fixture f;
    // The name carries 000123 while the case asks for 000124, so the file exists but names another
    // unit; its content is a single byte.
    const fs::path other = f.root.dir / "000123_all.arj";
    testing_support::write_file(other, "x");
    struct Case {
        std::string unit, path, message;
    };
    const std::vector<Case> cases = {
        {"00001", "", "单位登记号非法！请先请输入要接收单位的合法的单位登记号！"},
        {"000001", "", "请先选择接收文件名称！"},
        {"000001", "/a/b.arj", "接收文件名称非法！请先选择合法的接收文件名称！"},
        {"000001", (f.root.dir / "000001_all.arj").string(), "下载文件不存在！"},
        {"000124", other.string(), "磁盘数据中单位登记号非法，不能下载数据！"},
    };
    // One snapshot serves all cases, so any case that changed something would also break the cases
    // after it.
    const std::string before = f.everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        f.root.prompter.clear();
        const auto outcome = registry::receive_all(f.root.session, c.unit, c.path);
        // Only the five-character number returns UnitRefused; "00001" gives UnitRefused, while
        // "000124", like every six-digit case, gives Refused.
        EXPECT_EQ(outcome, c.unit.size() == 6 ? ReceiveAllOutcome::Refused : ReceiveAllOutcome::UnitRefused);
        EXPECT_EQ(f.root.prompter.texts(), std::vector<std::string>{c.message});  // no question asked
        EXPECT_EQ(f.everything(), before);
    }
}

TEST(ReceiveAll, ARefusalAtAnyStepLeavesEverythingAsItWas) {
    Fixture f;
    if (!f.arj()) GTEST_SKIP() << "arj not installed";
    ASSERT_EQ(f.receive(kSamples / "000001_all.arj"), ReceiveAllOutcome::Received);
    // Clearing two flags makes the snapshot differ from what a fresh receive writes, so a refusal
    // that went on to rewrite the tables would be caught.
    f.root.db.exec("UPDATE jbxx_dwxxk SET sbxzbz_xqxx = '0', sbxzbz_ywls = '0'");  // as after a business report
    const std::string before = f.everything();

    // Builds a variant whose edit sets field to value on every row, or only on rows whose zhlx
    // equals only_type; the row index is ignored.
    auto edit = [](const char* field, const char* value, const char* only_type = nullptr) {
        return tools::FileVariant{.edit = [=](int, tools::DownloadRow& r) {
            if (!only_type || r.text("zhlx") == only_type) r.set(field, std::string(value));
        }};
    };
    struct Case {
        const char* what;
        std::map<K, tools::FileVariant> variants;
        std::vector<K> kinds;
        std::string message;  // its beginning
        // Defaults to empty, and find("") returns 0, so cases without a second fragment always
        // pass that check.
        std::string also = {};  // further on in it
    };
    // Covers a missing household file, another unit's number in two kinds, a journal without zh, a
    // building and a household that are not in the archive, and a blank house type.
    const std::vector<Case> cases = {
        {"no household file", {}, {K::Dwdjxx, K::Dwkhxx, K::Xqxx, K::Zxx, K::Ckzhxx, K::Ywls},
         "磁盘中无单位登记数据“download/xzjbxx/data/zfzj_dwjk_xz_hxx.dbf”！不是可下载的数据！"},
        {"another unit's communities", {{K::Xqxx, {.unit_number = "000002"}}}, {}, "磁盘数据中单位登记号非法，不能下载数据！"},
        {"another unit's registration", {{K::Dwdjxx, {.unit_number = "000002"}}}, {}, "磁盘数据中单位登记号非法，不能下载数据！"},
        {"a journal without zh", {{K::Ywls, {.fields = tools::drop_field(tools::download_field_names(K::Ywls), "zh")}}}, {},
         "磁盘中的数据不是可下载的数据！"},
        {"a household of a missing building", {{K::Hxx, edit("zmc", "九号楼")}}, {},
         "要接收的户信息库中小区(", ")下\n\n幢名称(九号楼)不存在，不能下载数据！"},
        {"an account of a missing household", {{K::Ckzhxx, edit("fhmc", "9-9-909", "H")}}, {},
         "要接收的账户信息库中账户类型为(H)的账户:\n\n小区名称(", "下\n\n户名称(9-9-909)不存在\n\n不能下载数据！"},
        {"a household without a house type", {{K::Hxx, edit("fwxz", "")}}, {}, "磁盘中户名称‘"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty kinds list means every kind, so the kinds argument is passed only when a case
        // lists some.
        const fs::path archive = c.kinds.empty() ? f.archive(c.variants) : f.archive(c.variants, c.kinds);
        EXPECT_EQ(f.receive(archive), ReceiveAllOutcome::Refused);
        // Only the message's prefix is compared, with also searched further in, because the text
        // between them (the community name) is not spelled out by the case.
        EXPECT_EQ(f.root.prompter.last_text().substr(0, c.message.size()), c.message) << f.root.prompter.last_text();
        EXPECT_NE(f.root.prompter.last_text().find(c.also), std::string::npos) << f.root.prompter.last_text();
        // Every case is compared with the same snapshot, so no earlier refused case may have
        // leaked a change either.
        EXPECT_EQ(f.everything(), before);
    }
}

// The registration file carries 0101 and the account-opening file 0309; the registration row ends
// up with 0309. A journal with row_limit 0 empties the journal table, while its flag still becomes
// '1'.
TEST(ReceiveAll, TheRegistrationTakesTheAccountOpeningFilesInstitutionAndAnEmptyJournalEmptiesTheJournal) {
    Fixture f;
    if (!f.arj()) GTEST_SKIP() << "arj not installed";
    ASSERT_EQ(f.receive(kSamples / "000001_all.arj"), ReceiveAllOutcome::Received);
    auto institution = [](const char* value) {
        return tools::FileVariant{.edit = [=](int, tools::DownloadRow& r) { r.set("jbjgbh", std::string(value)); }};
    };
    const fs::path archive =
        f.archive({{K::Dwdjxx, institution("0101")}, {K::Dwkhxx, institution("0309")}, {K::Ywls, {.row_limit = 0}}});
    ASSERT_EQ(f.receive(archive), ReceiveAllOutcome::Received) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_dwdjk WHERE jbjgbh = '0309'"), 1);
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE jbjgbh = '0309' AND sbxzbz_ywls = '1'"), 1);
    EXPECT_EQ(f.count("ywcl_ywls_zx"), 0);
}

// The six files are written one by one, so one can be cut short before packing.
TEST(ReceiveAll, AFileDamagedAfterItsFirstRowIsRefusedWithNothingChanged) {
    Fixture f;
    if (!f.arj()) GTEST_SKIP() << "arj not installed";
    ASSERT_EQ(f.receive(kSamples / "000001_all.arj"), ReceiveAllOutcome::Received);
    const std::string before = f.everything();
    // The journal loses the end of its last record: its header and first row are sound.
    tools::CentreDownload centre({"000001", "滨江市阳光物业管理有限公司", "0101"}, {});
    const fs::path scratch = f.root.dir / "scratch";
    std::vector<fs::path> files;
    // files.back() is treated as the journal, so download_kinds must list the journal last.
    for (K kind : tools::download_kinds()) files.push_back(centre.write_file(kind, scratch / tools::download_file_name(kind)));
    std::string journal = testing_support::read_file(files.back());
    // Dropping the last 40 bytes cuts into the final record but leaves the header and first row
    // readable, so only a full read finds the damage.
    testing_support::write_file(files.back(), journal.substr(0, journal.size() - 40));
    const fs::path archive = f.root.dir / "centre2" / "000001_all.arj";
    fs::create_directories(archive.parent_path());
    // Packs with the Archiver directly, so the damaged bytes go into the archive unchanged.
    store::Archiver(f.root.state.data_root).pack_files(archive, files);
    EXPECT_EQ(f.receive(archive), ReceiveAllOutcome::Refused);
    const std::string refusal = "磁盘中的数据不是可下载的数据！";
    EXPECT_EQ(f.root.prompter.last_text().substr(0, refusal.size()), refusal) << f.root.prompter.last_text();
    EXPECT_EQ(f.everything(), before);
}
