/*
 * Merges a received building file into jbxx_zxxk inside one transaction. Community names are
 * resolved to numbers through an in-memory map, and a first pass checks every row's community
 * before anything is written. A second pass updates buildings matched by community and exact name,
 * or inserts the others under fresh numbers, counting each outcome. The success text is built from
 * those counts.
 */
#include "registry/building_merge.h"

#include <unordered_map>

#include "base/app_state.h"
#include "base/format.h"
#include "registry/building_registry.h"
#include "registry/messages.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "ui/progress.h"

namespace registry {

namespace {

// A building is known by its community and its name.
std::string building_key(long long xqbh, const std::string& zmc) { return std::to_string(xqbh) + '\x1f' + zmc; }

}  // namespace

// Only these two codes are translated; any other text, including an empty one, is stored as it
// came.
std::string building_type(const std::string& code) {
    if (code == "gc") return "高层";
    if (code == "dc") return "多层";
    return code;
}

exchange::MergeCounts merge_building_rows(ui::Session& session, const store::DbfReader& file) {
    exchange::MergeCounts counts;
    store::Database& db = session.db;
    BuildingRegistry registry(db, session.state);
    store::Transaction tx(db);
    const int xqmc = file.require_field("xqmc");
    const int zmc = file.require_field("zmc");
    const int zlx = file.require_field("zlx");
    const int cs = file.require_field("cs");
    const int slzmj = file.require_field("slzmj");
    const int sldj = file.require_field("sldj");

    // One pass over the live names instead of a lookup query per row; the first community of a
    // name (in number order) is the one a name means.
    std::unordered_map<std::string, long long> community_of;
    {
        auto st = db.prepare("SELECT xqbh, xqmc FROM jbxx_xqxxk ORDER BY xqbh");
        while (st.step()) community_of.emplace(st.text(1), st.integer(0));
    }
    {
        // The check pass ends in a throw before the merge's first write, so a refused file leaves
        // no updated or added rows behind. The progress runs to row_count() + 1.
        ui::ProgressScope shown(session.progress, file.row_count() + 1, msg::kCheckingBuildings);
        for (const store::DbfRow& row : file) {
            const std::string name = row.text(xqmc);
            if (!community_of.count(name))
                throw exchange::MergeRefused("要接收的幢信息库中小区名称(" + name + ")不存在，不能下载数据！");
            session.progress.step(1);
        }
    }

    std::unordered_map<std::string, long long> building_of;
    {
        // Keys join community number and name with a separator character. emplace keeps the first
        // entry, so when two rows share a community and name, only the one with the lowest zbh is
        // updated.
        auto st = db.prepare("SELECT zbh, xqbh, zmc FROM jbxx_zxxk ORDER BY zbh");
        while (st.step()) building_of.emplace(building_key(st.integer(1), st.text(2)), st.integer(0));
    }
    // New numbers continue from the table's maximum taken once here and are advanced locally for
    // each added row.
    long long next = registry.next_number();
    auto update = db.prepare(
        "UPDATE jbxx_zxxk SET zlx = ?1, zcs = ?2, slzmj = ?3, sldj = ?4, slzje = ?5, dwdjh = ?6, xqbh = ?7 "
        "WHERE zbh = ?8");

    ui::ProgressScope shown(session.progress, file.row_count() + 1, msg::kUpdatingBuildings);
    for (const store::DbfRow& row : file) {
        Building b;
        // at() finds every name here because the first pass rejected any row whose community is
        // not in the map.
        b.xqbh = community_of.at(row.text(xqmc));
        b.zmc = row.text(zmc);
        b.zlx = building_type(row.text(zlx));
        b.zcs = row.integer(cs);
        b.slzmj = row.real(slzmj);
        b.sldj = row.real(sldj);
        // For example, area 120.5 and price 3000 store 361500, whatever total the file carries.
        b.slzje = palvor::round2(b.slzmj * b.sldj);  // the file's own total is not taken
        const std::string key = building_key(b.xqbh, b.zmc);
        auto found = building_of.find(key);
        if (found != building_of.end()) {
            // One prepared update serves every matched row, so it is reset before each rebinding.
            update.reset();
            update.bind(1, b.zlx).bind(2, std::int64_t(b.zcs)).bind(3, b.slzmj).bind(4, b.sldj).bind(5, b.slzje);
            // A matched row also takes the importing unit's dwdjh and the resolved community; its
            // number, name and sequence stay.
            update.bind(6, session.state.unit_dwdjh).bind(7, std::int64_t(b.xqbh)).bind(8, std::int64_t(found->second));
            update.run();
            ++counts.corrected;
        } else {
            b.zbh = next++;
            registry.insert(b);
            // Registering the new key makes a later file row with the same community and name
            // update this building instead of adding a second one.
            building_of.emplace(key, b.zbh);
            ++counts.added;
        }
        ++counts.rows;
        session.progress.step(1);
    }
    // Sets the unit's flag for the building reception inside the same transaction, after all rows
    // are in.
    db.exec("UPDATE jbxx_dwxxk SET sbxzbz_zxx = '1'");
    tx.commit();
    return counts;
}

std::string merge_buildings(ui::Session& session, const store::DbfReader& file) {
    return building_success_text(merge_building_rows(session, file));
}

// For example, 5 rows with 2 added and 3 corrected read 共更新幢信息5条 and (其中添加2条，修正3条).
std::string building_success_text(const exchange::MergeCounts& c) {
    return "接收幢信息成功！共更新幢信息" + std::to_string(c.rows) + "条！\n\n(其中添加" + std::to_string(c.added) +
           "条，修正" + std::to_string(c.corrected) + "条)";
}

}  // namespace registry
