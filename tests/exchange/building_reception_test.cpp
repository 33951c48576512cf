/*
 * Tests how a building download is received into jbxx_zxxk. The reception matches each row by its
 * community, looked up by name to get the registry's number, and by building name, then corrects
 * an existing row or adds a new one. It translates the type codes "gc" and "dc" and keeps an
 * unknown code as it is, and it always computes the total from area and price. A refused file
 * leaves the table and the unit's flag untouched, and the merge obeys the caller's transaction.
 * The fixture registers 阳光小区 as 1 and 幸福家园 as 2.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "centre_download.h"
#include "exchange/download_reception.h"
#include "registry/building_merge.h"
#include "registry/community_registry.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

namespace fs = std::filesystem;
using exchange::DownloadKind;
using testing_support::DataRoot;

namespace {

const auto kZxx = tools::DownloadKind::Zxx;

// The centre's picture of unit 000001: communities by name and these buildings.
tools::CentreDownload centre(std::vector<std::string> communities, std::vector<tools::CentreBuilding> buildings) {
    // The model starts with no communities and then gets exactly the given names with empty
    // addresses; a CentreBuilding's community index refers to this order.
    tools::CentreModel model = tools::build_centre_model({"000001", "测试单位", "0101"}, {.communities = 0});
    for (auto& name : communities) model.communities.push_back({name, ""});
    model.buildings = std::move(buildings);
    return tools::CentreDownload(std::move(model));
}

struct Fixture {
    DataRoot root;
    // One reception is reused, so a test can receive twice through the same object.
    exchange::DownloadReception reception{root.session};
    // The registry knows 阳光小区 (1) and 幸福家园 (2).
    Fixture() {
        store::load_unit_identity(root.state, root.db);
        registry::CommunityRegistry communities(root.db, root.state);
        communities.insert({1, "阳光小区", ""});
        communities.insert({2, "幸福家园", ""});
    }
    fs::path write(std::vector<std::string> communities, std::vector<tools::CentreBuilding> buildings,
                   const tools::FileVariant& variant = {}) {
        return centre(std::move(communities), std::move(buildings))
            .write_file(kZxx, root.dir / "000001_zxx.dbf", variant);
    }
    bool receive(const fs::path& file) {
        root.prompter.answer(ui::Button::Yes);
        return reception.receive(DownloadKind::Zxx, file.string());
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto st = root.db.prepare(
            "SELECT zbh, xqbh, zmc, zlx, zcs, slzmj, sldj, slzje, dwdjh FROM jbxx_zxxk ORDER BY zbh");
        while (st.step()) {
            std::string r;
            // Reads exactly the nine columns the SELECT names.
            for (int i = 0; i < 9; ++i) r += (i ? "|" : "") + st.text(i);
            out.push_back(r);
        }
        return out;
    }
    long long flagged() { return root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE sbxzbz_zxx = '1'"); }
};

}  // namespace

TEST(BuildingReception, MergesByCommunityAndNameTranslatingTypes) {
    Fixture f;
    // Building 7 of community 2 already exists with an empty unit number; the file's 1号楼 in 幸福家园
    // corrects it, and dwdjh becomes 000001.
    f.root.db.exec("INSERT INTO jbxx_zxxk (zbh, zmc, zlx, zcs, xqbh, dwdjh) VALUES (7, '1号楼', '多层', 5, 2, '')");
    const fs::path file = f.write({"阳光小区", "幸福家园"}, {{0, "1号楼", "gc", 18, 1250.5, 4000},
                                                            {1, "1号楼", "dc", 6, 800, 3000},
                                                            {1, "2号楼", "xx", 3, 100, 10}});
    ASSERT_TRUE(f.receive(file)) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.prompter.messages.front().text,
              "注意：执行此功能会将本系统中的现有幢信息全部更新！！！请谨慎处理。确定要接收吗？");
    EXPECT_EQ(f.root.prompter.last_text(), "接收幢信息成功！共更新幢信息3条！\n\n(其中添加2条，修正1条)");
    EXPECT_EQ(f.root.prompter.last_caption(), "提示信息");
    // The totals are area × price: 800 × 3000 = 2400000, 1250.5 × 4000 = 5002000 and 100 × 10 =
    // 1000. New rows are numbered on from 7, and the unknown code "xx" is stored as it is.
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"7|2|1号楼|多层|6|800|3000|2400000|000001",
                                                  "8|1|1号楼|高层|18|1250.5|4000|5002000|000001",
                                                  "9|2|2号楼|xx|3|100|10|1000|000001"}));
    // The unit's download flag is set once for the whole reception.
    EXPECT_EQ(f.flagged(), 1);

    // The same file again: every row corrected, nothing added.
    ASSERT_TRUE(f.receive(file));
    EXPECT_EQ(f.root.prompter.last_text(), "接收幢信息成功！共更新幢信息3条！\n\n(其中添加0条，修正3条)");
    EXPECT_EQ(f.rows().size(), 3u);
}

TEST(BuildingReception, TheTotalIsAreaTimesPriceRoundedNeverTheFilesOwn) {
    Fixture f;
    // slzmj is retyped with 3 decimals so 100.125 fits. The file's slzje of 99 is written but
    // ignored: 100.125 × 1 rounds to 100.13.
    const fs::path file = f.write({"阳光小区"}, {{0, "1号楼", "gc", 18, 0, 1}},
                                  {.retyped = {store::DbfField::number("slzmj", 12, 3)},
                                   .edit = [](int, tools::DownloadRow& r) {
                                       r.set("slzmj", 100.125);
                                       r.set("slzje", 99.0);
                                   }});
    ASSERT_TRUE(f.receive(file)) << f.root.prompter.last_text();
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"1|1|1号楼|高层|18|100.125|1|100.13|000001"}));
}

TEST(BuildingReception, FieldsAreReadByNameWhateverTheirOrder) {
    Fixture f;
    // Area and price stand in each other's place; the positions checked (1, 3, 8) still hold.
    const fs::path file = f.write({"阳光小区"}, {{0, "1号楼", "dc", 6, 120.5, 3000}},
                                  {.fields = tools::swap_fields(tools::download_field_names(kZxx), "slzmj", "sldj")});
    ASSERT_TRUE(f.receive(file)) << f.root.prompter.last_text();
    // The swapped columns still land right: 120.5 × 3000 = 361500.
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"1|1|1号楼|多层|6|120.5|3000|361500|000001"}));
}

TEST(BuildingReception, RefusedFilesChangeNothing) {
    struct Case {
        std::string name;
        std::vector<std::string> communities;
        tools::FileVariant variant;
        std::string message;
        std::string caption;
    };
    const auto names = tools::download_field_names(kZxx);
    // Every case writes the same two buildings and differs only in its communities or in its
    // variant.
    const std::vector<Case> cases = {
        // The unknown community is the last row's: the rows before it are not merged either.
        {"unknown community", {"阳光小区", "无名小区"}, {}, "要接收的幢信息库中小区名称(无名小区)不存在，不能下载数据！", "警告"},
        {"another unit", {"阳光小区", "幸福家园"}, {.unit_number = "000002"}, "磁盘数据中单位登记号非法，不能下载数据！", "警告"},
        {"names swapped", {"阳光小区", "幸福家园"}, {.fields = tools::swap_fields(names, "xqmc", "zmc")},
         "磁盘中数据不是合法数据(2.字段顺序不符)，不能下载数据！", "警告"},
        {"a field less", {"阳光小区", "幸福家园"}, {.fields = tools::drop_field(names, "zlx")},
         "磁盘中数据不是合法数据(1.字段数目不符)，不能下载数据！", "警告"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.root.db.exec("INSERT INTO jbxx_zxxk (zbh, zmc, zlx, zcs, slzmj, sldj, slzje, xqbh, dwdjh) "
                       "VALUES (1, '1号楼', '多层', 5, 1, 1, 1, 1, '000001')");
        const auto before = f.rows();
        // The first building belongs to 阳光小区 and the second to the case's second community, so the
        // unknown community appears only on the last row.
        const fs::path file = f.write(c.communities, {{0, "1号楼", "gc", 18, 10, 10}, {1, "2号楼", "dc", 6, 10, 10}},
                                      c.variant);
        EXPECT_FALSE(f.receive(file)) << c.name;
        EXPECT_EQ(f.root.prompter.last_text(), c.message) << c.name;
        EXPECT_EQ(f.root.prompter.last_caption(), c.caption) << c.name;
        EXPECT_EQ(f.rows(), before) << c.name;
        // The flag staying 0 shows that a refusal marks nothing on the unit either.
        EXPECT_EQ(f.flagged(), 0) << c.name;
    }
}

TEST(BuildingReception, TheMergeRunsInsideItsCallersTransaction) {
    Fixture f;
    const fs::path good = f.write({"阳光小区"}, {{0, "1号楼", "gc", 18, 10, 10}});
    store::DbfReader good_file(good.string());
    {
        // The outer Transaction is dropped without a commit, so the building added inside it must
        // vanish and the flag must stay unset.
        store::Transaction outer(f.root.db);
        EXPECT_EQ(registry::merge_building_rows(f.root.session, good_file).added, 1);
        EXPECT_EQ(f.rows().size(), 1u);
    }  // the caller gives up: nothing stays
    EXPECT_TRUE(f.rows().empty());
    EXPECT_EQ(f.flagged(), 0);

    // A refusal undoes the merge alone; what the caller did before stays its own to keep.
    const fs::path bad = f.write({"无名小区"}, {{0, "1号楼", "gc", 18, 10, 10}});
    store::DbfReader bad_file(bad.string());
    store::Transaction outer(f.root.db);
    f.root.db.exec("UPDATE jbxx_xqxxk SET xqdz = '已改' WHERE xqbh = 1");
    EXPECT_THROW(registry::merge_building_rows(f.root.session, bad_file), exchange::MergeRefused);
    outer.commit();
    // The caller's own community update, made before the refused merge, survives the commit, while
    // no building row does.
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk WHERE xqdz = '已改'"), 1);
    EXPECT_TRUE(f.rows().empty());
}
