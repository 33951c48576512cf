/*
 * Imports a household file, read as an Access table, into the community, building and household
 * tables. The table's shape is checked first, then that every registered household appears exactly
 * once. Each row is then read into a Planned entry and checked against the registry, loaded into
 * maps, and against the rows before it; the first bad row refuses the whole file with a message.
 * Only when every row passes does one transaction insert the communities, buildings and households
 * the plan marks as new, so a refused file writes nothing.
 */
#include "registry/household_import.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/app_state.h"
#include "base/text_helpers.h"
#include "registry/building_registry.h"
#include "registry/community_registry.h"
#include "registry/household_registry.h"
#include "registry/household_import_messages.h"
#include "store/mdb_reader.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/progress.h"

namespace registry {
namespace {

// The columns the import reads, found by name once.
struct Columns {
    int id, hbh, dyh, xqbh, xqmc, xqdz, zbh, zmc, zcs, slzmj, sldj, slzje, lb, cg, fh, hzxm, hzzjlx, hzzjh, jzmj,
        dj, zj, fwlx;
    explicit Columns(const store::AccessTable& t)
        : id(t.require_column("ID")),
          hbh(t.require_column("字段1")),
          dyh(t.require_column("单元")),
          xqbh(t.require_column("小区编号")),
          xqmc(t.require_column("所居小区")),
          xqdz(t.require_column("小区地址")),
          zbh(t.require_column("幢编号")),
          zmc(t.require_column("所居幢")),
          zcs(t.require_column("层数")),
          slzmj(t.require_column("售楼总面积")),
          sldj(t.require_column("售楼单价")),
          slzje(t.require_column("售楼总金额")),
          lb(t.require_column("类别")),
          cg(t.require_column("所在楼层")),
          fh(t.require_column("房号")),
          hzxm(t.require_column("户主姓名")),
          hzzjlx(t.require_column("户主证件类型")),
          hzzjh(t.require_column("户主证件号")),
          jzmj(t.require_column("建筑面积")),
          dj(t.require_column("单价")),
          zj(t.require_column("总价")),
          fwlx(t.require_column("房屋类型")) {}
};

// A record number: a whole number that fits the registry's integer columns. "05" is 5.
bool record_number(const store::AccessRow& row, int column, long long& out) {
    double v = 0;
    // Refuses a missing or non-numeric value, a fraction, and anything outside the 32-bit signed
    // range: 3.0 passes as 3, while 3.5 fails.
    if (!row.try_number(column, v) || v != std::trunc(v) || v < -2147483648.0 || v > 2147483647.0) return false;
    out = (long long)v;
    return true;
}

// An amount: NULL or a blank text reads as 0.
bool amount(const store::AccessRow& row, int column, double& out) {
    out = 0;
    // A NULL or blank cell passes as 0. Any other text must parse as a finite number, so infinity
    // and NaN are refused.
    if (row.is_null(column) || palvor::trim(row.text(column)).empty()) return true;
    return row.try_number(column, out) && std::isfinite(out);
}

// One row of the file, checked, with what it adds.
struct Planned {
    std::size_t row;
    long long hbh, xqbh, zbh, zcs;
    double slzmj, sldj, slzje, jzmj, dj, zj;
    bool adds_community = false, adds_building = false, adds_household = false;
};

// What the registry holds, loaded once: 50,000 rows are checked against maps, not by queries.
struct Registered {
    std::unordered_set<long long> communities;
    std::unordered_map<long long, long long> building_community;                // zbh -> xqbh
    std::unordered_map<long long, std::pair<long long, long long>> household_at;  // hbh -> (xqbh, zbh)

    // Three full-table scans, made once. Planning then adds each new community and building to
    // these maps, so later rows are checked against earlier ones as well.
    explicit Registered(store::Database& db) {
        auto c = db.prepare("SELECT xqbh FROM jbxx_xqxxk");
        while (c.step()) communities.insert(c.integer(0));
        auto b = db.prepare("SELECT zbh, xqbh FROM jbxx_zxxk");
        while (b.step()) building_community.emplace(b.integer(0), b.integer(1));
        auto h = db.prepare("SELECT hbh, xqbh, zbh FROM jbxx_hxxk");
        while (h.step()) household_at.emplace(h.integer(0), std::make_pair(h.integer(1), h.integer(2)));
    }
};

// Reads the numbers of one row into `p`; the column that holds no valid number, or -1.
int read_numbers(const store::AccessRow& row, const Columns& col, Planned& p) {
    // Checked in order: household, community and building numbers, then storeys, then the six
    // amounts. The first failure returns that column's index for the message.
    if (!record_number(row, col.hbh, p.hbh)) return col.hbh;
    if (!record_number(row, col.xqbh, p.xqbh)) return col.xqbh;
    if (!record_number(row, col.zbh, p.zbh)) return col.zbh;
    double storeys = 0;
    // Storeys read as an amount, so a blank gives 0, but the value must be whole and within
    // ±2147483647.
    if (!amount(row, col.zcs, storeys) || storeys != std::trunc(storeys) || std::fabs(storeys) > 2147483647.0)
        return col.zcs;
    p.zcs = (long long)storeys;
    const std::pair<int, double*> amounts[] = {{col.slzmj, &p.slzmj}, {col.sldj, &p.sldj}, {col.slzje, &p.slzje},
                                               {col.jzmj, &p.jzmj},   {col.dj, &p.dj},     {col.zj, &p.zj}};
    for (const auto& [column, out] : amounts)
        if (!amount(row, column, *out)) return column;
    return -1;
}

// The household a row adds: its name is 单元-所在楼层-房号 with both dashes, also around an
// empty floor, and 单价 is both of its prices.
Household household_of(const store::AccessRow& row, const Columns& col, const Planned& p) {
    Household h;
    h.hbh = p.hbh;
    h.dyh = row.text(col.dyh);
    h.cg = row.text(col.cg);
    h.fh = row.text(col.fh);
    // Both dashes are always written, so "2", "", "501" gives "2--501", where
    // compose_household_name would give "2".
    h.fhxm = h.dyh + "-" + h.cg + "-" + h.fh;
    h.fwlx = row.text(col.fwlx);
    h.hzxm = row.text(col.hzxm);
    h.hzzjlx = row.text(col.hzzjlx);
    h.hzzjh = row.text(col.hzzjh);
    h.jzmj = p.jzmj;
    // The file's 单价 fills both the cost price and the price.
    h.fgcbj = h.dj = p.dj;
    h.zj = p.zj;
    h.xqbh = p.xqbh;
    h.zbh = p.zbh;
    return h;
}

}  // namespace

std::string household_import_success_text(const HouseholdImportCounts& c) {
    // The counts are spliced between the fixed message parts in the order communities, buildings,
    // households.
    return msg::kHouseholdDbReceived + std::to_string(c.communities) + msg::kHouseholdDbReceivedBuildings +
           std::to_string(c.buildings) + msg::kHouseholdDbReceivedHouseholds + std::to_string(c.households) +
           msg::kHouseholdDbReceivedEnd;
}

std::optional<HouseholdImportCounts> import_household_table(ui::Session& session, const store::AccessTable& table) {
    auto refuse = [&](const std::string& text) -> std::optional<HouseholdImportCounts> {
        session.prompter.inform(ui::caption::kInfo, text, ui::Icon::Information);
        return std::nullopt;
    };
    // Exactly 25 columns, and the first three must be ID, 字段1, 单元 in that order. The message gives
    // the zero-based position of the first column out of place.
    if (table.column_count() != 25) return refuse(msg::kColumnCountWrong);
    const char* leading[] = {"ID", "字段1", "单元"};
    for (int i = 0; i < 3; ++i)
        if (table.columns()[std::size_t(i)].name != leading[i])
            return refuse(msg::kColumnOrderWrongPrefix + std::to_string(i) + msg::kColumnOrderWrongSuffix);
    const Columns col(table);
    store::Database& db = session.db;
    const std::size_t rows = table.row_count();

    // Every registered household must be listed, and none twice; numbers compare as numbers.
    std::unordered_map<long long, int> listed;
    for (std::size_t i = 0; i < rows; ++i) {
        long long h = 0;
        // Rows without a valid household number are not counted here; planning refuses them later.
        if (record_number(table.row(i), col.hbh, h)) ++listed[h];
    }
    {
        ui::ProgressScope shown(session.progress, 2, msg::kCheckingRegistered);
        // Numbers are compared as integers, so "05" in the file matches household 5. With ORDER
        // BY, the lowest missing number is the one reported.
        auto st = db.prepare("SELECT hbh FROM jbxx_hxxk ORDER BY hbh");
        while (st.step())
            if (!listed.count(st.integer(0)))
                return refuse(msg::kHouseholdMissingPrefix + std::to_string(st.integer(0)) + msg::kClosingParen);
    }
    {
        ui::ProgressScope shown(session.progress, (long long)rows + 1, msg::kCheckingDuplicates);
        // Rows are walked in file order, so the report names the earliest row whose number occurs
        // more than once, in the file's own spelling.
        for (std::size_t i = 0; i < rows; ++i) {
            long long h = 0;
            if (record_number(table.row(i), col.hbh, h) && listed[h] > 1)
                return refuse(msg::kHouseholdDuplicatePrefix + table.row(i).text(col.hbh) + msg::kClosingParen);
            session.progress.step(1);
        }
    }

    // Every value the inserts need must be a number, and no number may stand for a building or
    // household that exists elsewhere: the whole file is checked before anything is written.
    Registered known(db);
    std::vector<Planned> plan;
    plan.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const store::AccessRow row = table.row(i);
        // All numbers start at 0 and the three add flags start false, so only the checks below
        // mark anything to add.
        Planned p{i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        if (int bad = read_numbers(row, col, p); bad >= 0)
            return refuse(msg::kNotNumberPrefix + row.text(col.id) + msg::kNotNumberMiddle +
                          table.columns()[std::size_t(bad)].name + msg::kNotNumberSuffix);
        // insert is true only for a number not yet known, so the first row naming a new community
        // adds it and later rows reuse it.
        if (known.communities.insert(p.xqbh).second) p.adds_community = true;
        // emplace both tests and records. A new building is tied to this row's community, so a
        // later row that names it under another community is refused, just as one already
        // registered elsewhere is: building 7 in community 1, then building 7 in community 2,
        // refuses.
        auto [building, new_building] = known.building_community.emplace(p.zbh, p.xqbh);
        if (!new_building && building->second != p.xqbh)
            return refuse(msg::kBuildingElsewherePrefix + std::to_string(p.zbh) + msg::kBuildingElsewhereSuffix);
        p.adds_building = new_building;
        auto household = known.household_at.find(p.hbh);
        // A registered household must keep its community and building; an unknown one is inserted.
        // Two new rows cannot share a number, since duplicates were refused above.
        if (household == known.household_at.end())
            p.adds_household = true;
        else if (household->second != std::make_pair(p.xqbh, p.zbh))
            return refuse(msg::kHouseholdElsewherePrefix + row.text(col.hbh) + msg::kHouseholdElsewhereSuffix);
        plan.push_back(p);
    }

    HouseholdImportCounts counts;
    store::Transaction tx(db);
    // CommunityRegistry keeps its insert statement, so it is prepared once for the whole import.
    CommunityRegistry communities(db, session.state);
    BuildingRegistry buildings(db, session.state);
    HouseholdRegistry households(db, session.state);
    // The building owner's insert leaves the category empty; this file gives one.
    auto set_category = db.prepare("UPDATE jbxx_zxxk SET fwlx = ?1 WHERE zbh = ?2");
    ui::ProgressScope shown(session.progress, (long long)plan.size() + 1, msg::kUpdatingHouseholdDb);
    for (const Planned& p : plan) {
        const store::AccessRow row = table.row(p.row);
        if (p.adds_community) {
            // A new community takes its name and address from the first row that names it.
            communities.insert({p.xqbh, row.text(col.xqmc), row.text(col.xqdz)});
            ++counts.communities;
        }
        if (p.adds_building) {
            buildings.insert({p.zbh, row.text(col.zmc), msg::kHouseholdBuildingType, p.zcs, p.slzmj, p.sldj, p.slzje,
                              p.xqbh});
            // The statement is reset before it is bound again for the next building.
            set_category.reset();
            set_category.bind(1, row.text(col.lb)).bind(2, std::int64_t(p.zbh)).run();
            ++counts.buildings;
        }
        if (p.adds_household) {
            households.insert(household_of(row, col, p));
            ++counts.households;
        }
        session.progress.step(1);
    }
    // Nothing is committed until every planned row has been written.
    tx.commit();
    return counts;
}

}  // namespace registry
