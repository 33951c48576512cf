/*
 * Merges the centre's household DBF into jbxx_hxxk inside one transaction. It first refuses a file
 * whose first row without a house type names a household, then checks every row's community and
 * building by name against the registry before writing anything. Rows are then matched to existing
 * households by community number, building number and exact name: a match is updated in place,
 * anything else is inserted through HouseholdRegistry with the next free number. Code columns for
 * document and house type are turned into names, and the unit's household-received flag is set
 * before the commit.
 */
#include "registry/household_merge.h"

#include <unordered_map>

#include "base/app_state.h"
#include "base/format.h"
#include "registry/household_registry.h"
#include "registry/unit_merge.h"
#include "registry/unit_messages.h"
#include "store/code_tables.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "ui/progress.h"

namespace registry {
namespace {

// The 0x1f separator keeps parts from running together, so community 1 with name "2x" gives
// "1\x1f2x" and never collides with community 12 with name "x".
std::string key_of(long long a, const std::string& name) { return std::to_string(a) + '\x1f' + name; }
std::string key_of(long long a, long long b, const std::string& name) {
    return std::to_string(a) + '\x1f' + std::to_string(b) + '\x1f' + name;
}

// Column positions are looked up once by field name, so every row reads its fields by index.
struct Fields {
    explicit Fields(const store::DbfReader& f)
        : xqmc(f.require_field("xqmc")), zmc(f.require_field("zmc")), fhmc(f.require_field("fhmc")),
          hmc(f.require_field("hmc")), dy(f.require_field("dy")), cg(f.require_field("cg")), fh(f.require_field("fh")),
          xm(f.require_field("xm")), zjlx(f.require_field("zjlx")), sfzh(f.require_field("sfzh")),
          fwxz(f.require_field("fwxz")), jzmj(f.require_field("jzmj")), fgcbj(f.require_field("fgcbj")),
          dj(f.require_field("dj")) {}
    int xqmc, zmc, fhmc, hmc, dy, cg, fh, xm, zjlx, sfzh, fwxz, jzmj, fgcbj, dj;
};

}  // namespace

exchange::MergeCounts merge_household_rows(ui::Session& session, const store::DbfReader& file) {
    require_download_columns(exchange::DownloadKind::Hxx, file, false);
    const Fields c(file);
    store::Database& db = session.db;

    // Only the first row without a house type is looked at, and only when it names a household.
    for (const store::DbfRow& row : file) {
        if (!row.text(c.fwxz).empty()) continue;
        if (const std::string hmc = row.text(c.hmc); !hmc.empty())
            throw exchange::MergeRefused(msg::household_type_empty(hmc));
        // A first empty-type row that names no household ends the check, and later rows are not
        // examined at all, even those naming a household.
        break;
    }

    // The transaction is opened before the registry is read, so the reads, checks and writes all
    // happen inside it; a MergeRefused thrown before commit leaves nothing written.
    store::Transaction tx(db);
    // The registry's names read once; the first row of a name in number order is the one it means.
    std::unordered_map<std::string, long long> community, building, household;
    {
        // emplace keeps the first entry for a name, so with two communities named A numbered 3 and
        // 7, A means 3.
        auto q = db.prepare("SELECT xqbh, xqmc FROM jbxx_xqxxk ORDER BY xqbh");
        while (q.step()) community.emplace(q.text(1), q.integer(0));
        auto z = db.prepare("SELECT zbh, xqbh, zmc FROM jbxx_zxxk ORDER BY zbh");
        while (z.step()) building.emplace(key_of(z.integer(1), z.text(2)), z.integer(0));
    }
    {
        // The scope's total is one more than the row count, and one step is taken per row.
        ui::ProgressScope shown(session.progress, file.row_count() + 1, msg::kCheckingHouseholds);
        // A pass over every row before any write; the first row whose community name, or whose
        // building name inside that community, is unknown refuses the whole file.
        for (const store::DbfRow& row : file) {
            const std::string xqmc = row.text(c.xqmc), zmc = row.text(c.zmc);
            auto q = community.find(xqmc);
            if (q == community.end()) throw exchange::MergeRefused(msg::household_community_missing(xqmc));
            if (!building.count(key_of(q->second, zmc)))
                throw exchange::MergeRefused(msg::household_building_missing(xqmc, zmc));
            session.progress.step(1);
        }
    }
    {
        // Households are keyed by community number, building number and name, the same key the
        // merge loop builds for each row.
        auto h = db.prepare("SELECT hbh, xqbh, zbh, fhxm FROM jbxx_hxxk ORDER BY hbh");
        while (h.step()) household.emplace(key_of(h.integer(1), h.integer(2), h.text(3)), h.integer(0));
    }

    store::CodeTables codes(db);
    // A code's name once per distinct code, not once per household.
    std::unordered_map<std::string, std::string> document_types, house_types;
    // Each distinct code is looked up once and cached. The returned reference stays valid because
    // unordered_map keeps references to elements stable across later inserts.
    auto name_of = [&](std::unordered_map<std::string, std::string>& seen, store::NameTable table,
                       const std::string& code) -> const std::string& {
        auto it = seen.find(code);
        if (it == seen.end()) it = seen.emplace(code, codes.name_of(table, code)).first;
        return it->second;
    };
    HouseholdRegistry registry(db, session.state);
    // Taken once and then incremented for each insert, so the new rows get consecutive numbers.
    long long next = registry.next_number();
    auto update = db.prepare(
        "UPDATE jbxx_hxxk SET dyh = ?1, cg = ?2, fh = ?3, hzxm = ?4, hzzjlx = ?5, hzzjh = ?6, jzmj = ?7, fgcbj = ?8,"
        " dj = ?9, zj = ?10, fwlx = ?11, dwdjh = ?12, xqbh = ?13, zbh = ?14 WHERE hbh = ?15");
    exchange::MergeCounts counts;
    ui::ProgressScope shown(session.progress, file.row_count() + 1, msg::kUpdatingHouseholds);
    for (const store::DbfRow& row : file) {
        Household h;
        // at() cannot miss here, because the check pass found both names for every row.
        h.xqbh = community.at(row.text(c.xqmc));
        h.zbh = building.at(key_of(h.xqbh, row.text(c.zmc)));
        h.fhxm = row.text(c.fhmc);
        h.dyh = row.text(c.dy), h.cg = row.text(c.cg), h.fh = row.text(c.fh), h.hzxm = row.text(c.xm);
        h.hzzjlx = name_of(document_types, store::NameTable::Zjlx, row.text(c.zjlx));
        h.hzzjh = row.text(c.sfzh);
        h.jzmj = row.real(c.jzmj), h.fgcbj = row.real(c.fgcbj), h.dj = row.real(c.dj);
        // Only area times unit price, rounded to cents: 88.5 × 1234.56 = 109258.56. The cost price
        // does not enter the total.
        h.zj = palvor::round2(h.jzmj * h.dj);
        h.fwlx = name_of(house_types, store::NameTable::Fwlx, row.text(c.fwxz));
        const std::string key = key_of(h.xqbh, h.zbh, h.fhxm);
        // A match rewrites every column except the number and the name, and also stamps the unit's
        // dwdjh on the row.
        if (auto found = household.find(key); found != household.end()) {
            update.reset();
            update.bind(1, h.dyh).bind(2, h.cg).bind(3, h.fh).bind(4, h.hzxm).bind(5, h.hzzjlx).bind(6, h.hzzjh);
            update.bind(7, h.jzmj).bind(8, h.fgcbj).bind(9, h.dj).bind(10, h.zj).bind(11, h.fwlx);
            update.bind(12, session.state.unit_dwdjh).bind(13, std::int64_t(h.xqbh)).bind(14, std::int64_t(h.zbh));
            update.bind(15, std::int64_t(found->second)).run();
            ++counts.corrected;
        } else {
            // The new key is recorded, so a later row in the same file with the same community,
            // building and name updates this row instead of inserting a second one.
            h.hbh = next++;
            registry.insert(h);
            household.emplace(key, h.hbh);
            ++counts.added;
        }
        ++counts.rows;
        session.progress.step(1);
    }
    // No WHERE clause, so the flag is set on every row of jbxx_dwxxk.
    db.exec("UPDATE jbxx_dwxxk SET sbxzbz_hxx = '1'");
    tx.commit();
    return counts;
}

}  // namespace registry
