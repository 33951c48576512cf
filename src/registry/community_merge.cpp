/*
 * Merges a DBF community file into jbxx_xqxxk in one transaction. Names already stored are loaded
 * into a map; each file row either updates the matching community's address and unit code or is
 * inserted under the next free number. The map also learns each new name, so a name repeated in
 * the file updates the row inserted for it instead of inserting twice. The unit table's flag is
 * set at the end, just before the commit.
 */
#include "registry/community_merge.h"

#include <unordered_map>

#include "base/app_state.h"
#include "exchange/reception_messages.h"
#include "registry/community_registry.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "ui/progress.h"

namespace registry {

exchange::MergeCounts merge_community_rows(ui::Session& session, const store::DbfReader& file) {
    exchange::MergeCounts counts;
    store::Database& db = session.db;
    CommunityRegistry registry(db, session.state);
    // Only the commit at the end makes the merge's changes final.
    store::Transaction tx(db);
    // One pass over the live names instead of a lookup query per row.
    std::unordered_map<std::string, long long> by_name;
    {
        auto st = db.prepare("SELECT xqbh, xqmc FROM jbxx_xqxxk ORDER BY xqbh");
        while (st.step()) by_name.emplace(st.text(1), st.integer(0));
    }
    // Read once and then counted up locally, since the registry is not asked again during the
    // loop.
    long long next = registry.next_number();
    auto update = db.prepare("UPDATE jbxx_xqxxk SET xqdz = ?1, dwdjh = ?2 WHERE xqbh = ?3");
    const int xqmc = file.require_field("xqmc");
    const int xqdz = file.require_field("xqdz");

    ui::ProgressScope shown(session.progress, file.row_count() + 1, exchange::msg::kUpdatingCommunities);
    for (const store::DbfRow& row : file) {
        std::string name = row.text(xqmc);
        std::string address = row.text(xqdz);
        auto found = by_name.find(name);
        if (found != by_name.end()) {
            // The update statement is reused for every matched row, so it is reset before new
            // values are bound.
            update.reset();
            update.bind(1, address).bind(2, session.state.unit_dwdjh).bind(3, std::int64_t(found->second)).run();
            ++counts.corrected;
        } else {
            registry.insert({next, name, address});
            // E.g. with next at 12, a new name gets 12 and next becomes 13; a later row with the
            // same name updates 12 and counts as corrected.
            by_name.emplace(name, next++);
            ++counts.added;
        }
        ++counts.rows;
        session.progress.step(1);
    }
    // Sets the flag on every row of jbxx_dwxxk, even for a file with no rows.
    db.exec("UPDATE jbxx_dwxxk SET sbxzbz_xqxx = '1'");
    tx.commit();
    return counts;
}

std::string merge_communities(ui::Session& session, const store::DbfReader& file) {
    return community_success_text(merge_community_rows(session, file));
}

// E.g. rows 5, added 2, corrected 3 reads "共更新小区信息5条" and "(其中添加2条，修正3条)".
std::string community_success_text(const exchange::MergeCounts& c) {
    return "接收小区信息成功！共更新小区信息" + std::to_string(c.rows) + "条！\n\n(其中添加" + std::to_string(c.added) +
           "条，修正" + std::to_string(c.corrected) + "条)";
}

}  // namespace registry
