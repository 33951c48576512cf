/*
 * Tests registry::merge_household_rows, which merges the rows of a generated household DBF into
 * jbxx_hxxk. The Fixture writes centre files with tools::CentreDownload and merges the community
 * and building files first, because household rows refer to those records. Each test edits the
 * generated rows through a FileVariant, merges them, and checks the stored households, the
 * returned counts and the sbxzbz_hxx flag on the unit row.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "centre_download.h"
#include "exchange/download_kinds.h"
#include "registry/building_merge.h"
#include "registry/community_merge.h"
#include "registry/household_merge.h"
#include "store/dbf_reader.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

namespace fs = std::filesystem;
using testing_support::DataRoot;
using K = tools::DownloadKind;

namespace {

// One community with one building of three households, its community and building received.
struct Fixture {
    DataRoot root;
    tools::CentreDownload centre{{"000001", "测试单位", "0101"},
                                 {.communities = 1, .buildings_per_community = 1, .households_per_building = 3}};
    // Communities and buildings have to be in place before a household file is merged, or the
    // merge refuses as in the "a missing community" case.
    Fixture() {
        store::load_unit_identity(root.state, root.db);
        registry::merge_community_rows(root.session, read(K::Xqxx));
        registry::merge_building_rows(root.session, read(K::Zxx));
    }
    // Writes the file under the name download_file_name gives for the kind and opens it for
    // reading; each call overwrites the earlier file of that kind.
    store::DbfReader read(K kind, const tools::FileVariant& variant = {}) {
        const fs::path path = root.dir / tools::download_file_name(kind);
        centre.write_file(kind, path, variant);
        return store::DbfReader(path.string());
    }
    std::vector<std::string> households() {
        std::vector<std::string> out;
        auto st = root.db.prepare("SELECT hbh, fhxm, hzzjlx, fwlx, zj, dwdjh FROM jbxx_hxxk ORDER BY hbh");
        while (st.step())
            out.push_back(st.text(0) + "|" + st.text(1) + "|" + st.text(2) + "|" + st.text(3) + "|" + st.text(4) + "|" +
                          st.text(5));
        return out;
    }
};

// Wraps a per-row edit, called with the zero-based row index, as a FileVariant.
tools::FileVariant rows(std::function<void(int, tools::DownloadRow&)> edit) { return {.edit = std::move(edit)}; }

}  // namespace

TEST(HouseholdMerge, MergesByNameWithCodesTranslatedAndTotalsRounded) {
    Fixture f;
    auto file = f.read(K::Hxx, rows([](int i, tools::DownloadRow& r) {
                           r.set("fhmc", "1-1-10" + std::to_string(i + 1));
                           // 100.125 × 1.0 is stored as 100.13, rounded to two places.
                           r.set("jzmj", 100.125);
                           r.set("dj", 1.0);
                           // Row 0 uses known codes, row 1 unknown ones, and row 2 an empty house
                           // type with an empty name, which is let through.
                           if (i == 0) r.set("zjlx", std::string("01")), r.set("fwxz", std::string("03"));
                           if (i == 1) r.set("zjlx", std::string("77")), r.set("fwxz", std::string("99"));
                           if (i == 2) r.set("fwxz", std::string("")), r.set("hmc", std::string(""));
                       }));
    auto counts = registry::merge_household_rows(f.root.session, file);
    EXPECT_EQ(counts.added, 3);
    EXPECT_EQ(f.households()[0], "1|1-1-101|公民身份证|商品房|100.13|000001");
    EXPECT_EQ(f.households()[1], "2|1-1-102|||100.13|000001");  // unknown codes give empty names
    // One merge sets the household flag on the unit's row.
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE sbxzbz_hxx = '1'"), 1);

    // Merging the same file again matches all three rows by name, so they count as corrected and
    // no row is added.
    counts = registry::merge_household_rows(f.root.session, file);
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(counts.corrected, 3);
    EXPECT_EQ(f.households().size(), 3u);
}

TEST(HouseholdMerge, OnlyTheFirstRowWithoutAHouseTypeIsLookedAt) {
    struct Case {
        const char* what;
        std::function<void(int, tools::DownloadRow&)> edit;
        std::string refusal;  // empty: merged
    };
    const std::vector<Case> cases = {
        {"first without type names a household",
         [](int i, tools::DownloadRow& r) {
             // The second row is the first one without a type, and since it has a name the refusal
             // quotes it.
             if (i == 1) r.set("fwxz", std::string("")), r.set("hmc", std::string("二号户"));
         },
         "磁盘中户名称‘二号户’的房屋类型为空，不能下载数据！"},
        {"first without type is nameless, a later one is not",
         [](int i, tools::DownloadRow& r) {
             // Rows 1 and 2 both lack a type, but only row 1 is checked and it is nameless, so all
             // three rows are merged.
             if (i >= 1) r.set("fwxz", std::string(""));
             if (i == 1) r.set("hmc", std::string(""));
         },
         ""},
        {"a missing community",
         [](int i, tools::DownloadRow& r) {
             if (i == 2) r.set("xqmc", std::string("无名小区"));
         },
         "要接收的户信息库中小区名称(无名小区)不存在，不能下载数据！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        auto file = f.read(K::Hxx, rows(c.edit));
        if (c.refusal.empty()) {
            EXPECT_EQ(registry::merge_household_rows(f.root.session, file).added, 3);
            continue;
        }
        try {
            registry::merge_household_rows(f.root.session, file);
            ADD_FAILURE() << "merged";
        } catch (const exchange::MergeRefused& e) {
            EXPECT_EQ(e.what(), c.refusal);
        }
        // A refused merge leaves no household and no flag.
        EXPECT_TRUE(f.households().empty());
        EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE sbxzbz_hxx = '1'"), 0);
    }
}
