/*
 * Builds a data root that mirrors a tools::CentreModel for deposit-import tests. The constructor
 * loads the unit identity, builds the model and adds its import records. It then copies the
 * model's communities, buildings, households and accounts into the registry tables, each numbered
 * by its position in the model plus one. write and write_arj produce the import file from the
 * current model through tools::CentreDownload, so edits made through records() before writing
 * reach the file. The database keeps what the constructor inserted. snapshot and text turn rows
 * into text for before-and-after comparisons.
 */
#pragma once
// A data root of unit 000001 whose registry and accounts are those of a small centre model (two
// communities of one building with two households; one current account per building and per
// household), an open batch 1 whose largest line is 5, and the import file written from the
// model's import records, which a test may change before writing.
#include <filesystem>
#include <string>
#include <vector>

#include "centre_download.h"
#include "centre_import.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/table_text.h"

namespace testing_support {

struct ImportFixture {
    DataRoot root;
    tools::CentreModel model;

    ImportFixture();

    // The model's import records: 阳光小区 1幢 续存 (Z), 1-1-101 续存 (H), 1-1-101 封存 初存 (H),
    // then 新城家园1期 1幢 初存 (Z) with 1-1-101 and 1-1-102 初存 (H).
    std::vector<tools::CentreImportRecord>& records() { return model.import_records; }
    std::filesystem::path write(const std::string& name = "palvor_jcyw.dbf", const tools::FileVariant& variant = {});
    std::filesystem::path write_arj(const std::string& name = "jcyw.arj");

    // Every row of the tables the import may touch, as text.
    std::string snapshot();
    std::string text(const std::string& sql);
};


namespace import_fixture {

// Any state code other than "hq" or "fc" becomes 定期.
inline std::string state_name(const std::string& code) {
    return code == "hq" ? "活期" : code == "fc" ? "封存" : "定期";
}

// Any category code other than the two named ones becomes 三个月定期存款.
inline std::string category_name(const std::string& code) {
    return code == "wxjj_hq" ? "活期存款" : code == "wxjj_fc" ? "封存存款" : "三个月定期存款";
}

}  // namespace import_fixture

inline ImportFixture::ImportFixture() {
    // The unit identity is loaded into state from the database before anything else in the
    // constructor.
    store::load_unit_identity(root.state, root.db);
    root.state.is_system_user = true;
    model = tools::build_centre_model({"000001", "测试单位", "0101"},
                                      {.communities = 2, .buildings_per_community = 1, .households_per_building = 2,
                                       .unit_accounts = 0, .accounts_per_community = 0, .accounts_per_building = 1,
                                       .accounts_per_household = 1, .journal_rows = 0});
    tools::add_import_records(model, {.new_communities = 1, .new_buildings = 1, .new_households = 2, .continued = 2,
                                      .sealed = 1});
    store::Database& db = root.db;
    // Community c is stored as xqbh c + 1. Buildings, households and accounts refer to their
    // community with the same shift.
    for (std::size_t c = 0; c < model.communities.size(); ++c)
        db.prepare("INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqdz, dwdjh) VALUES (?1, ?2, ?3, '000001')")
            .bind(1, std::int64_t(c + 1)).bind(2, model.communities[c].xqmc).bind(3, model.communities[c].xqdz).run();
    // Building type "gc" is stored as 高层 and any other code as 多层; slzje is taken from the model's
    // own calculation.
    for (std::size_t b = 0; b < model.buildings.size(); ++b) {
        const auto& bu = model.buildings[b];
        db.prepare("INSERT INTO jbxx_zxxk (zbh, zmc, zlx, zcs, slzmj, sldj, slzje, xqbh, dwdjh)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, '000001')")
            .bind(1, std::int64_t(b + 1)).bind(2, bu.zmc).bind(3, bu.zlx == "gc" ? "高层" : "多层").bind(4, bu.cs)
            .bind(5, bu.slzmj).bind(6, bu.sldj).bind(7, bu.slzje()).bind(8, bu.community + 1).run();
    }
    for (std::size_t h = 0; h < model.households.size(); ++h) {
        const auto& ho = model.households[h];
        db.prepare("INSERT INTO jbxx_hxxk (hbh, fhxm, xqbh, zbh, jzmj, dj, dwdjh) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '000001')")
            .bind(1, std::int64_t(h + 1)).bind(2, ho.fhmc).bind(3, ho.community + 1).bind(4, ho.building + 1)
            .bind(5, ho.jzmj).bind(6, ho.dj).run();
    }
    // Account numbers come straight from the model (ckbh). A non-negative household index makes
    // the row 到户 with hbh index + 1. A building account gets 到幢, hbh 0 and an empty household
    // name.
    for (const auto& a : model.accounts) {
        const bool household = a.household >= 0;
        db.prepare("INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqbh, xqmc, zbh, zmc, hbh, hmc, ye, dwbje, grbje)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)")
            .bind(1, a.ckbh).bind(2, a.zh).bind(3, household ? "到户" : "到幢").bind(4, import_fixture::state_name(a.ckzt))
            .bind(5, import_fixture::category_name(a.cklb)).bind(6, a.community + 1)
            .bind(7, model.communities[std::size_t(a.community)].xqmc).bind(8, a.building + 1)
            .bind(9, model.buildings[std::size_t(a.building)].zmc).bind(10, household ? a.household + 1 : 0)
            .bind(11, household ? model.households[std::size_t(a.household)].fhmc : std::string())
            .bind(12, a.ye).bind(13, a.dwbje).bind(14, a.grbje).run();
    }
    // Written by plain SQL after the registry rows. The header has no jzrq and the single line is
    // worth 10 against a planned 100, the starting state an import into batch 1 is compared with.
    db.exec("INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, jczje, czy) VALUES (1, '2024-03-01', '缴存', '现金送款薄', 100, 'SYSTEM');"
            "INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhbh, zh, jczt, dwbje, grbje)"
            " VALUES (1, 5, '2024-03-01', '缴存', '到幢', 1, 'x', '续存', 10, 0);");
}

// Each call builds a fresh CentreDownload from the model as it stands, and the file is placed
// directly under the root directory.
inline std::filesystem::path ImportFixture::write(const std::string& name, const tools::FileVariant& variant) {
    return tools::CentreDownload(model).write_file(tools::DownloadKind::Jcyw, root.dir / name, variant);
}

inline std::filesystem::path ImportFixture::write_arj(const std::string& name) {
    // Archives go into a "centre" subdirectory, created on demand, apart from files written by
    // write().
    const std::filesystem::path archive = root.dir / "centre" / name;
    std::filesystem::create_directories(archive.parent_path());
    tools::CentreDownload(model).write_archive(tools::DownloadKind::Jcyw, archive);
    return archive;
}

inline std::string ImportFixture::snapshot() {
    // Covers the registry and deposit batch tables only; the withdrawal tables are not included.
    return tables_text(root.db, {"jbxx_xqxxk", "jbxx_zxxk", "jbxx_hxxk", "jbxx_zhxxk", "ywcl_jcpzk1", "ywcl_jcpzk2"});
}

// Any query's result rows are returned as text through rows_text.
inline std::string ImportFixture::text(const std::string& sql) { return rows_text(root.db, sql); }

}  // namespace testing_support
