/*
 * Tests how a community download is received into jbxx_xqxxk. Rows are matched by name: an
 * existing community is corrected, and a new one is added with the next free number. An archive is
 * unpacked into download/xzjbxx first, and the copy staged there can itself be received again. A
 * refusal (wrong unit, bad field layout, wrong file type, missing or unreadable file, declined
 * confirmation) changes neither the table nor the unit's sbxzbz_xqxx flag. A failure part way
 * rolls back every row. Each test builds a fresh Fixture whose receive queues a Yes answer before
 * calling DownloadReception.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "store/unit_identity.h"
#include "store/archiver.h"
#include "exchange/download_reception.h"
#include "base/errors.h"
#include "centre_download.h"
#include "support/data_root_fixture.h"
#include "ui/progress.h"

namespace fs = std::filesystem;
using exchange::DownloadKind;
using testing_support::DataRoot;

namespace {

const auto kXqxx = tools::DownloadKind::Xqxx;

// The centre's picture of unit 000001 holding just these communities.
tools::CentreDownload centre(std::vector<tools::CentreCommunity> communities) {
    tools::CentreModel model = tools::build_centre_model({"000001", "测试单位", "0101"}, {.communities = 0});
    model.communities = std::move(communities);
    return tools::CentreDownload(std::move(model));
}

// A community file as the centre writes it; `variant` lets a test break it.
fs::path write_xqxx(const fs::path& path, std::vector<tools::CentreCommunity> communities,
                    const tools::FileVariant& variant = {}) {
    return centre(std::move(communities)).write_file(kXqxx, path, variant);
}

struct Fixture {
    DataRoot root;
    ui::NoProgress progress;
    exchange::DownloadReception reception{root.session};
    Fixture() { store::load_unit_identity(root.state, root.db); }  // unit 000001

    // The Yes answer is queued first, because every reception asks for confirmation before it
    // changes anything.
    bool receive(const fs::path& file) {
        root.prompter.answer(ui::Button::Yes);
        return reception.receive(DownloadKind::Xqxx, file.string());
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto st = root.db.prepare("SELECT xqbh, xqmc, xqdz, dwdjh FROM jbxx_xqxxk ORDER BY xqbh");
        while (st.step()) out.push_back(st.text(0) + "|" + st.text(1) + "|" + st.text(2) + "|" + st.text(3));
        return out;
    }
    long long flagged() { return root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE sbxzbz_xqxx = '1'"); }
};

}  // namespace

TEST(CommunityReception, MergesByNameAddingAndCorrecting) {
    Fixture f;
    f.root.db.exec("INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqdz, dwdjh) VALUES (5, '阳光小区', '旧地址', '000001')");
    fs::path file = f.root.dir / "000001_xqxx.dbf";
    // The names include an apostrophe and one address is empty, which shows that quoted text and
    // blanks pass through the merge unchanged.
    write_xqxx(file, {{"阳光小区", "中山路1号"}, {"O'Brien 花园", "解放路2号"}, {"幸福家园", ""}});
    ASSERT_TRUE(f.receive(file)) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.prompter.messages.front().text,
              "注意：执行此功能会将本系统中的现有小区信息全部更新！！！请谨慎处理。确定要接收吗？");
    // The confirmation defaults to No, so merely dismissing it does not start the update.
    EXPECT_EQ(f.root.prompter.messages.front().default_button, ui::Button::No);
    EXPECT_EQ(f.root.prompter.last_text(), "接收小区信息成功！共更新小区信息3条！\n\n(其中添加2条，修正1条)");
    EXPECT_EQ(f.root.prompter.last_caption(), "提示信息");
    // 阳光小区 keeps its number 5 and gets the new address, while the new communities are numbered on
    // from it as 6 and 7.
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"5|阳光小区|中山路1号|000001", "6|O'Brien 花园|解放路2号|000001",
                                                  "7|幸福家园||000001"}));
    EXPECT_EQ(f.flagged(), 1);

    // The same file again adds nothing.
    ASSERT_TRUE(f.receive(file));
    EXPECT_EQ(f.root.prompter.last_text(), "接收小区信息成功！共更新小区信息3条！\n\n(其中添加0条，修正3条)");
    EXPECT_EQ(f.rows().size(), 3u);
}

TEST(CommunityReception, AnArchiveIsUnpackedFirst) {
    // The archive member is written in lower case and then in upper case, and both must be found.
    for (bool upper_case : {false, true}) {
        SCOPED_TRACE(upper_case ? "ZFZJ_DWJK_XZ_XQXX.DBF" : "zfzj_dwjk_xz_xqxx.dbf");
        Fixture f;
        // Without the arj tool the archive cases cannot run, so they are skipped rather than
        // failed.
        if (!store::Archiver(f.root.state.data_root).available()) GTEST_SKIP() << "arj not installed";
        centre({{"翠苑一区", "文三路"}, {"翠苑二区", "文二路"}})
            .write_archive(kXqxx, f.root.dir / "000001_xqxx.arj", {.upper_case_member = upper_case});
        ASSERT_TRUE(f.receive(f.root.dir / "000001_xqxx.arj")) << f.root.prompter.last_text();
        EXPECT_EQ(f.rows(), (std::vector<std::string>{"1|翠苑一区|文三路|000001", "2|翠苑二区|文二路|000001"}));
        // After reception the archive is kept under download/xzjbxx, and the table is exported to
        // palvor_tables.
        EXPECT_TRUE(fs::exists(f.root.dir / "download/xzjbxx/000001_xqxx.arj"));
        EXPECT_TRUE(fs::exists(f.root.dir / "palvor_tables/jsjbxx_xqxxk.dbf"));
    }
}

TEST(CommunityReception, AnEarlierExtractedFileDoesNotStandInForAMissingOne) {
    Fixture f;
    if (!store::Archiver(f.root.state.data_root).available()) GTEST_SKIP() << "arj not installed";
    // A stale extracted file sits where an unpacked community file would go, while the archive
    // holds only a building file; the reception refuses, and the empty table shows the stale file
    // was not read.
    write_xqxx(f.root.dir / "download/xzjbxx/data/ZFZJ_DWJK_XZ_XQXX.DBF", {{"旧小区", ""}});
    centre({{"翠苑一区", ""}}).write_archive(tools::DownloadKind::Zxx, f.root.dir / "000001_xqxx.arj");
    EXPECT_FALSE(f.receive(f.root.dir / "000001_xqxx.arj"));
    EXPECT_EQ(f.root.prompter.last_text(), "磁盘中的数据不是可下载的数据！");
    EXPECT_TRUE(f.rows().empty());
}

TEST(CommunityReception, TheStagedCopyItselfCanBeChosen) {
    for (std::string ext : {"dbf", "arj"}) {
        SCOPED_TRACE(ext);
        Fixture f;
        if (ext == "arj" && !store::Archiver(f.root.state.data_root).available()) GTEST_SKIP() << "arj not installed";
        auto download = centre({{"翠苑一区", "文三路"}});
        const fs::path first = f.root.dir / ("000001_xqxx." + ext);
        if (ext == "arj")
            download.write_archive(kXqxx, first);
        else
            download.write_file(kXqxx, first);
        // The first reception leaves a staged copy: the archive itself, or the extracted dbf in
        // the data folder.
        ASSERT_TRUE(f.receive(first)) << f.root.prompter.last_text();

        const fs::path staged = f.root.dir / (ext == "arj" ? "download/xzjbxx/000001_xqxx.arj"
                                                           : "download/xzjbxx/data/zfzj_dwjk_xz_xqxx.dbf");
        // Receiving the staged copy again corrects the one community (0 added, 1 corrected) and
        // does not delete the file it was read from.
        ASSERT_TRUE(f.receive(staged)) << f.root.prompter.last_text();
        EXPECT_EQ(f.root.prompter.last_text(), "接收小区信息成功！共更新小区信息1条！\n\n(其中添加0条，修正1条)");
        EXPECT_TRUE(fs::exists(staged));
    }
}

TEST(CommunityReception, RefusedFilesChangeNothing) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> make;
        std::string message;
        // The receiving unit's number is set per case, so the file's unit is checked against a
        // blank or a letter-bearing number too.
        std::string unit = "000001";  // the receiving unit's number
    };
    static const auto names = tools::download_field_names(kXqxx);
    const std::vector<Case> cases = {
        {"other_xqxx.dbf", [](const fs::path& p) { write_xqxx(p, {{"别家小区", ""}}, {.unit_number = "000002"}); },
         "磁盘数据中单位登记号非法，不能下载数据！"},
        // Neither a blank nor a number with letters reads as some number that might match.
        {"blank_unit_xqxx.dbf", [](const fs::path& p) { write_xqxx(p, {{"无号小区", ""}}, {.unit_number = ""}); },
         "磁盘数据中单位登记号非法，不能下载数据！", ""},
        {"letters_unit_xqxx.dbf",
         [](const fs::path& p) {
             // blz10 is retyped as a 10-character text field so that "12ab" can be written at all.
             write_xqxx(p, {{"字母小区", ""}}, {.unit_number = "12ab", .retyped = {store::DbfField::text("blz10", 10)}});
         },
         "磁盘数据中单位登记号非法，不能下载数据！", "000012"},
        {"order_xqxx.dbf",
         [](const fs::path& p) {
             write_xqxx(p, {{"阳光小区", "中山路"}}, {.fields = tools::swap_fields(names, "xqmc", "xqdz")});
         },
         "磁盘中数据不是合法数据(2.字段顺序不符)，不能下载数据！"},
        {"text_for_number_xqxx.dbf",  // the name stands where the unit's number belongs
         [](const fs::path& p) {
             write_xqxx(p, {{"阳光小区", "中山路"}}, {.fields = tools::swap_fields(names, "blz10", "xqmc")});
         },
         "磁盘中数据不是合法数据(2.字段顺序不符)，不能下载数据！"},
        {"memo_xqxx.dbf",
         [](const fs::path& p) {
             write_xqxx(p, {{"阳光小区", ""}}, {.retyped = {store::DbfField::opaque("xqdz", 'M', 10)}});
         },
         "磁盘中数据不是合法数据(字段xqdz的类型“M”不能读取)，不能下载数据！"},
        {"count_xqxx.dbf",
         [](const fs::path& p) {
             auto more = names;
             more.push_back("bz");
             write_xqxx(p, {{"阳光小区", ""}}, {.fields = more});
         },
         "磁盘中数据不是合法数据(1.字段数目不符)，不能下载数据！"},
        {"notes.txt", [](const fs::path& p) { testing_support::write_file(p, "x"); }, "文件类型错误，不能下载数据！"},
        {"missing_xqxx.dbf", [](const fs::path&) {}, "下载文件不存在！"},
        {"damaged_xqxx.dbf", [](const fs::path& p) { testing_support::write_file(p, std::string(40, '\x03')); },
         "磁盘中的数据不是可下载的数据！"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.root.db.exec("INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqdz, dwdjh) VALUES (1, '阳光小区', '旧地址', '000001')");
        // The unit is changed after the fixture loaded its identity, so each case checks against
        // its own number.
        f.root.state.unit_dwdjh = c.unit;
        fs::path file = f.root.dir / c.name;
        c.make(file);
        EXPECT_FALSE(f.receive(file)) << c.name;
        // Only the start of the message is compared, so any text the reception adds after the
        // fixed wording does not fail the case.
        EXPECT_EQ(f.root.prompter.last_text().substr(0, c.message.size()), c.message) << c.name;
        EXPECT_EQ(f.rows(), (std::vector<std::string>{"1|阳光小区|旧地址|000001"})) << c.name;
        EXPECT_EQ(f.flagged(), 0) << c.name;
    }
}

TEST(CommunityReception, NoFileOrNoConfirmationDoesNothing) {
    Fixture f;
    // An empty file name is refused before any confirmation is asked.
    EXPECT_FALSE(f.reception.receive(DownloadKind::Xqxx, ""));
    EXPECT_EQ(f.root.prompter.last_text(), "请先选择接收文件名称！");
    EXPECT_EQ(f.root.prompter.last_caption(), "提示");
    fs::path file = f.root.dir / "a_xqxx.dbf";
    write_xqxx(file, {{"阳光小区", ""}});
    f.root.prompter.answer(ui::Button::No);
    bool confirmed = false;
    // The third argument runs only once the user confirms; answering No must skip it and change no
    // rows.
    EXPECT_FALSE(f.reception.receive(DownloadKind::Xqxx, file.string(), [&] { confirmed = true; }));
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(f.rows().empty());
}

TEST(CommunityReception, AFailurePartWayRollsEverythingBack) {
    Fixture f;
    fs::path file = f.root.dir / "bad_xqxx.dbf";
    write_xqxx(file, {{"甲小区", ""}, {"乙小区", ""}, {"丙小区", ""}});
    // Break the GBK text of the third row's name.
    std::string bytes = testing_support::read_file(file);
    // Searches from the end so the last occurrence of the two bytes, the third row's name, is
    // overwritten.
    auto pos = bytes.rfind(std::string("\xB1\xFB", 2));  // 丙
    ASSERT_NE(pos, std::string::npos);
    bytes[pos] = '\xFF';
    bytes[pos + 1] = '\xFF';
    testing_support::write_file(file, bytes);
    f.root.prompter.answer(ui::Button::Yes);
    // The unreadable name throws palvor::Error instead of returning false, and the empty table
    // shows that the two rows read before it were not kept either.
    EXPECT_THROW(f.reception.receive(DownloadKind::Xqxx, file.string()), palvor::Error);
    EXPECT_TRUE(f.rows().empty());
    EXPECT_EQ(f.flagged(), 0);
}
