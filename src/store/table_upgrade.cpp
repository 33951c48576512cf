/*
 * Copies a table's column layout into a new table, and rebuilds a live table into its template's
 * layout. create_table_like reads the columns through Database::columns and writes a CREATE TABLE
 * with each column's type and default, plus a primary key in key order. upgrade_table uses it
 * twice. The first copy is the blank table under the live name in the template schema. The second
 * is a staging table in main that receives the live rows and is then renamed over the live table.
 */
#include "store/table_upgrade.h"

#include <algorithm>

#include "store/messages.h"
#include "store/sqlite.h"

namespace store {

using store::quote_identifier;

void create_table_like(store::Database& db, const std::string& src_schema, const std::string& src,
                       const std::string& dst_schema, const std::string& dst) {
    auto cols = db.columns(src, src_schema);
    // A source that reports no columns is treated as absent. No statement is run for it.
    if (cols.empty()) throw store::DbError(store::msg::no_table(src));
    std::string sql = "CREATE TABLE " + quote_identifier(dst_schema) + "." + quote_identifier(dst) + " (";
    std::vector<std::pair<int, std::string>> key;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const auto& c = cols[i];
        if (i) sql += ", ";
        sql += quote_identifier(c.name) + " " + c.type;
        if (!c.default_value.empty()) sql += " DEFAULT " + c.default_value;
        // A pk_order above zero marks a key member. Sorting the pairs orders the key, so b (pk 2)
        // and a (pk 1) give PRIMARY KEY ("a", "b").
        if (c.pk_order > 0) key.emplace_back(c.pk_order, c.name);
    }
    if (!key.empty()) {
        std::sort(key.begin(), key.end());
        sql += ", PRIMARY KEY (";
        for (std::size_t i = 0; i < key.size(); ++i) sql += (i ? ", " : "") + quote_identifier(key[i].second);
        sql += ")";
    }
    db.exec(sql + ")");
}

UpgradeResult upgrade_table(store::Database& db, const std::string& live, const std::string& tmpl,
                            const std::function<void()>& before_compare) {
    const std::string tpl = kTemplateSchema;
    const std::string tpl_table = quote_identifier(tpl) + "." + quote_identifier(tmpl);

    // A template keeps no rows between starts.
    auto tmpl_cols = db.columns(tmpl, tpl);
    if (db.scalar_int("SELECT EXISTS (SELECT 1 FROM " + tpl_table + ")")) db.exec("DELETE FROM " + tpl_table);

    if (before_compare) before_compare();

    auto live_cols = db.columns(live);
    // Only the column counts are compared. Equal counts return Unchanged without looking at names
    // or types.
    if (live_cols.size() == tmpl_cols.size()) return UpgradeResult::Unchanged;
    if (live_cols.size() > tmpl_cols.size()) return UpgradeResult::Downgrade;

    store::Transaction tx(db);
    // The blank copy under the live name gets the new layout.
    if (db.table_exists(live, tpl)) db.exec("DROP TABLE " + quote_identifier(tpl) + "." + quote_identifier(live));
    create_table_like(db, tpl, tmpl, tpl, live);

    // Rows move by position: the n-th live column fills the n-th template column.
    const std::string staging = live + "__upgrade";
    // A staging table left by an earlier run is dropped first, so the CREATE below does not fail.
    if (db.table_exists(staging)) db.exec("DROP TABLE " + quote_identifier(staging));
    create_table_like(db, tpl, tmpl, "main", staging);
    std::string into, from;
    // The loop runs over the live columns, which are fewer than the template's here. Template
    // columns past them are left to their defaults.
    for (std::size_t i = 0; i < live_cols.size(); ++i) {
        if (i) into += ", ", from += ", ";
        into += quote_identifier(tmpl_cols[i].name);
        from += quote_identifier(live_cols[i].name);
    }
    // ORDER BY rowid keeps the rows in their original insertion order in the new table.
    db.exec("INSERT INTO " + quote_identifier(staging) + " (" + into + ") SELECT " + from + " FROM " +
            quote_identifier(live) + " ORDER BY rowid");
    db.exec("DROP TABLE " + quote_identifier(live));
    db.exec("ALTER TABLE " + quote_identifier(staging) + " RENAME TO " + quote_identifier(live));
    tx.commit();
    return UpgradeResult::Upgraded;
}

}  // namespace store
