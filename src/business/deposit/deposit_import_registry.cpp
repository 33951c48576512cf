/*
 * Finds or adds the community, building and household a record names, and returns their numbers
 * for pass 2. Each lookup is by name within the parent numbers already found, so the community
 * must be resolved before its building, and the building before its household. A found row is
 * overwritten with the record's details, so the last record for a place in import order decides
 * what is stored. A missing row gets the next number from its table object and is inserted.
 */
#include "business/deposit/deposit_import_registry.h"

#include "business/deposit/deposit_import_record.h"
#include "business/voucher/kept_statement.h"
#include "store/sqlite.h"

namespace business {

ImportRegistry::ImportRegistry(store::Database& db, const palvor::AppState& state)
    : db_(db), communities_(db, state), buildings_(db, state), households_(db, state) {}

ImportRegistry::~ImportRegistry() = default;

// The community by name, its address brought up to date; a new one when missing.
long long ImportRegistry::community(const ImportRecord& r) {
    // Communities are matched by name alone, and the update rewrites only the address.
    auto kept_find = kept_statement(find_community_, db_, "SELECT xqbh FROM jbxx_xqxxk WHERE xqmc = ?1");
    auto& find = *kept_find;
    find.bind(1, r.xqmc);
    if (find.step()) {
        const long long q = find.integer(0);
        (*kept_statement(update_community_, db_, "UPDATE jbxx_xqxxk SET xqdz = ?2 WHERE xqmc = ?1"))
            .bind(1, r.xqmc)
            .bind(2, r.xqdz)
            .run();
        return q;
    }
    const long long q = communities_.next_number();
    communities_.insert({q, r.xqmc, r.xqdz});
    return q;
}

long long ImportRegistry::building(const ImportRecord& r, long long q) {
    auto kept_find = kept_statement(find_building_, db_, "SELECT zbh FROM jbxx_zxxk WHERE xqbh = ?1 AND zmc = ?2");
    auto& find = *kept_find;
    find.bind(1, std::int64_t(q)).bind(2, r.zmc);
    // The storey count is truncated toward zero, so 5.9 becomes 5, both for the update and for the
    // insert.
    const long long cs = (long long)r.cs;
    if (find.step()) {
        const long long z = find.integer(0);
        (*kept_statement(update_building_, db_,
             "UPDATE jbxx_zxxk SET zlx = ?3, zcs = ?4, slzmj = ?5, sldj = ?6, slzje = ?7 WHERE xqbh = ?1 AND zmc = ?2"))
            .bind(1, std::int64_t(q)).bind(2, r.zmc).bind(3, r.zlx).bind(4, std::int64_t(cs))
            .bind(5, r.slzmj).bind(6, r.sldj).bind(7, r.slzje).run();
        return z;
    }
    registry::Building b;
    b.zbh = buildings_.next_number();
    b.zmc = r.zmc;
    b.zlx = r.zlx;
    b.zcs = cs;
    b.slzmj = r.slzmj;
    b.sldj = r.sldj;
    b.slzje = r.slzje;
    b.xqbh = q;
    buildings_.insert(b);
    return b.zbh;
}

long long ImportRegistry::household(const ImportRecord& r, long long q, long long z) {
    // The household name column fhxm receives the record's fhmc. The match also needs the
    // community and building numbers, so equal household names in different buildings stay
    // separate.
    auto kept_find = kept_statement(find_household_, db_, "SELECT hbh FROM jbxx_hxxk WHERE xqbh = ?1 AND zbh = ?2 AND fhxm = ?3");
    auto& find = *kept_find;
    find.bind(1, std::int64_t(q)).bind(2, std::int64_t(z)).bind(3, r.fhmc);
    if (find.step()) {
        const long long h = find.integer(0);
        (*kept_statement(update_household_, db_,
             "UPDATE jbxx_hxxk SET dyh = ?4, cg = ?5, fh = ?6, fwlx = ?7, hzxm = ?8, hzzjlx = ?9, hzzjh = ?10,"
             " jzmj = ?11, fgcbj = ?12, dj = ?13, zj = ?14 WHERE xqbh = ?1 AND zbh = ?2 AND fhxm = ?3"))
            .bind(1, std::int64_t(q)).bind(2, std::int64_t(z)).bind(3, r.fhmc).bind(4, r.dy).bind(5, r.cg)
            .bind(6, r.fh).bind(7, r.house).bind(8, r.xm).bind(9, r.id_type).bind(10, r.sfzh).bind(11, r.jzmj)
            .bind(12, r.fgcbj).bind(13, r.dj).bind(14, r.zj).run();
        return h;
    }
    registry::Household h;
    h.hbh = households_.next_number();
    h.fhxm = r.fhmc;
    h.dyh = r.dy;
    h.cg = r.cg;
    h.fh = r.fh;
    h.fwlx = r.house;
    h.hzxm = r.xm;
    h.hzzjlx = r.id_type;
    h.hzzjh = r.sfzh;
    h.jzmj = r.jzmj;
    h.fgcbj = r.fgcbj;
    h.dj = r.dj;
    h.zj = r.zj;
    h.xqbh = q;
    h.zbh = z;
    households_.insert(h);
    return h.hbh;
}

}  // namespace business
