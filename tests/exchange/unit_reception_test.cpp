/*
 * Tests exchange::DownloadReception::receive for unit registration and account opening, and checks
 * registry::six_digit_unit_number. The Fixture loads unit 000001 and seeds one community, building
 * and household, so a registration for another number can be seen rewriting them. It queues a Yes
 * before each receive. Files come from tools::CentreDownload with no communities: a .dbf, or for
 * account opening an .arj that needs the archiver. Refusal cases snapshot the unit tables and
 * compare them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "centre_download.h"
#include "exchange/download_reception.h"
#include "registry/unit_merge.h"
#include "store/archiver.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/table_text.h"

namespace fs = std::filesystem;
using exchange::DownloadKind;
using testing_support::DataRoot;

namespace {

// Only the unit number and institution code vary between tests; the options fix communities at 0.
tools::CentreDownload centre(const std::string& dwdjh, const std::string& jbjgbh = "0101") {
    return tools::CentreDownload({dwdjh, "滨江市阳光物业管理有限公司", jbjgbh}, {.communities = 0});
}

struct Fixture {
    DataRoot root;
    Fixture() {
        store::load_unit_identity(root.state, root.db);  // unit 000001
        // One row each in the community, building and household tables, all under 000001, so the
        // registration test can check that dwdjh is rewritten in them too.
        root.db.exec(
            "INSERT INTO jbxx_xqxxk (xqbh, xqmc, dwdjh) VALUES (1, '阳光小区', '000001');"
            "INSERT INTO jbxx_zxxk (zbh, zmc, xqbh, dwdjh) VALUES (1, '1幢', 1, '000001');"
            "INSERT INTO jbxx_hxxk (hbh, fhxm, xqbh, zbh, dwdjh) VALUES (1, '1-1-101', 1, 1, '000001');");
    }
    // Queues Yes for the confirmation; a new DownloadReception is made on each call and shares
    // only the session.
    bool receive(DownloadKind kind, const fs::path& file) {
        root.prompter.answer(ui::Button::Yes);
        return exchange::DownloadReception(root.session).receive(kind, file.string());
    }
    // Joins the first result row's columns with '|' and returns "" when there is no row; columns
    // 'a' and '' give "a|".
    std::string row(const std::string& sql) {
        auto st = root.db.prepare(sql);
        std::string out;
        if (st.step())
            for (int i = 0; i < st.column_count(); ++i) out += (i ? "|" : "") + st.text(i);
        return out;
    }
    // Every row of the unit's tables and the registry, to compare before and after.
    std::string everything() {
        return testing_support::tables_text(root.db, {"jbxx_dwdjk", "jbxx_dwxxk", "jbxx_xqxxk", "jbxx_zxxk", "jbxx_hxxk"},
                                            "rowid");
    }
};

}  // namespace

TEST(UnitReception, RegistrationTeachesTheUnitItsNumberEverywhere) {
    Fixture f;
    const fs::path file = f.root.dir / "000123_dwdjxx.dbf";
    // Unit 123: a legal person with a further document; its registration date is left blank.
    centre("000123").write_file(tools::DownloadKind::Dwdjxx, file, {.edit = [](int, tools::DownloadRow& r) {
                                                                      // The blank djrq comes back as an empty dwdjrq,
                                                                      // which is the empty slot between 法人 and 0101 in the
                                                                      // expected row below.
                                                                      r.set("djrq", std::string());
                                                                  }});
    ASSERT_TRUE(f.receive(DownloadKind::Dwdjxx, file)) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.prompter.last_text(), "接收单位登记信息成功！");
    EXPECT_EQ(f.root.prompter.last_caption(), "提示信息");
    // group_concat(DISTINCT) yields exactly "000123" only when every row carries it; a leftover
    // 000001 would appear as a second value.
    for (const char* t : {"jbxx_dwdjk", "jbxx_dwxxk", "jbxx_xqxxk", "jbxx_zxxk", "jbxx_hxxk"})
        EXPECT_EQ(f.row(std::string("SELECT group_concat(DISTINCT dwdjh) FROM ") + t), "000123") << t;
    // The in-memory identity follows the new number and name.
    EXPECT_EQ(f.root.state.unit_dwdjh, "000123");
    EXPECT_EQ(f.root.state.unit_dwmc, "滨江市阳光物业管理有限公司");
    // The nature code whole and its three names; the crossed document and fund types.
    EXPECT_EQ(f.row("SELECT dwxzdm, dwxzmc1, dwxzmc2, dwxzmc3, dwdwzjlx, dwzjlx, dwfrzg, dwdjrq, jbjgbh FROM jbxx_dwdjk"),
              "300303|企业|市级|私营|营业执照|企业自有资金|法人||0101");
    EXPECT_EQ(f.row("SELECT dwzl1, dwzl2, dwzl3, dwzl4, dwzl5, dwzl6, dwzl6zm FROM jbxx_dwdjk"),
              "1|0|1|1|1|1|房屋产权证明复印件");
    EXPECT_EQ(f.row("SELECT dwmc, jbjgbh, sbxzbz_dwdj FROM jbxx_dwxxk"), "滨江市阳光物业管理有限公司|0101|1");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_dwdjk"), 1);
}

TEST(UnitReception, NumbersArePaddedOrCutToSixDigits) {
    EXPECT_EQ(registry::six_digit_unit_number(123), "000123");
    EXPECT_EQ(registry::six_digit_unit_number(0), "000000");
    EXPECT_EQ(registry::six_digit_unit_number(654321), "654321");
    // Longer numbers keep their first six digits, so 12345678 gives 123456, not 345678.
    EXPECT_EQ(registry::six_digit_unit_number(12345678), "123456");
}

TEST(UnitReception, AccountOpeningFillsTheUnitRowAndTheRegistrationsInstitution) {
    Fixture f;
    const fs::path file = f.root.dir / "000001_dwkhxx.arj";
    // Account opening arrives as an .arj, so without the archiver the test cannot run.
    if (!store::Archiver(f.root.state.data_root).available()) GTEST_SKIP() << "arj not installed";
    centre("000001", "0207").write_archive(tools::DownloadKind::Dwkhxx, file);
    ASSERT_TRUE(f.receive(DownloadKind::Dwkhxx, file)) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.prompter.last_text(), "接收单位开户信息成功！");
    EXPECT_EQ(f.row("SELECT dwdjh, dwjbbm, dwlxr, dwlxrzjlx, dwlxrzjh, dwlxrdh, jbjgbh, khyhjhh, khrq, sbxzbz_dwkh"
                    " FROM jbxx_dwxxk"),
              "000001|财务部|钱丽华|公民身份证|33010419800312402X|13905710123|0207|中国建设银行 105|2022-07-01|1");
    EXPECT_FALSE(f.row("SELECT yhzh FROM jbxx_dwxxk").empty());
    // The registration row's jbjgbh also becomes 0207, not just the unit row's.
    EXPECT_EQ(f.row("SELECT jbjgbh FROM jbxx_dwdjk"), "0207");
}

TEST(UnitReception, RefusedUnitFilesChangeNothing) {
    struct Case {
        const char* name;
        tools::DownloadKind kind;
        tools::FileVariant variant;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"000002_dwkhxx.dbf", tools::DownloadKind::Dwkhxx, {.unit_number = "000002"},
         "磁盘数据中单位登记号非法，不能下载数据！"},
        {"empty_dwdjxx.dbf", tools::DownloadKind::Dwdjxx, {.row_limit = 0}, "磁盘中的数据不是可下载的数据！"},
        {"noqt_dwdjxx.dbf", tools::DownloadKind::Dwdjxx,
         {.fields = [] {
              auto names = tools::download_field_names(tools::DownloadKind::Dwdjxx);
              // Replacing index 30 keeps the field count unchanged, so the refusal comes from the
              // missing name rather than from a count.
              names[30] = "blz4";  // 32 fields still, but no qt
              return names;
          }()},
         "磁盘中的数据不是可下载的数据！"},
    };
    for (const Case& c : cases) {
        // A fresh Fixture per case, so each starts from the same seeded tables.
        Fixture f;
        const std::string before = f.everything();
        const fs::path file = f.root.dir / c.name;
        centre("000001").write_file(c.kind, file, c.variant);
        // Maps the generator's kind onto the exchange enum; only these two kinds occur in the
        // cases.
        EXPECT_FALSE(f.receive(c.kind == tools::DownloadKind::Dwkhxx ? DownloadKind::Dwkhxx : DownloadKind::Dwdjxx, file))
            << c.name;
        EXPECT_EQ(f.root.prompter.last_text(), c.message) << c.name;
        EXPECT_EQ(f.everything(), before) << c.name;
        // The identity stays 000001, even for the file carrying 000002.
        EXPECT_EQ(f.root.state.unit_dwdjh, "000001") << c.name;
    }
}
