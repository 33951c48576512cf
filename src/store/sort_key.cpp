#include "store/sort_key.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/gbk.h"
#include "store/catalogue.h"
#include "store/sqlite.h"

namespace store {
namespace {

// Length of the UTF-8 character at i, split as the GBK conversion splits it: an invalid or cut
// sequence counts as one byte.
std::size_t char_length(std::string_view s, std::size_t i) {
    auto c = std::uint8_t(s[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    return len == 0 || i + len > s.size() ? 1 : len;
}

const std::string kOutsideGbk = "\xFF\xFF";  // no GBK lead byte is 0xFF

bool has_column(Database& db, const std::string& table, const std::string& column) {
    for (const auto& c : db.columns(table))
        if (c.name == column) return true;
    return false;
}

// Columns of an index in index order; empty when there is no such index.
std::vector<std::string> indexed_columns(Database& db, const std::string& index) {
    std::vector<std::string> cols;
    auto st = db.prepare("SELECT name FROM main.pragma_index_info(?1) ORDER BY seqno");
    st.bind(1, index);
    while (st.step()) cols.push_back(st.text(0));
    return cols;
}

void fill_sort_keys(Database& db, const TableDef& def, const Column& key) {
    if (!has_column(db, def.name, key.name) || !has_column(db, def.name, key.key_of)) return;
    const std::string t = quote_identifier(def.name), k = quote_identifier(key.name), src = quote_identifier(key.key_of);
    // Empty keys of non-empty names, and keys that are not BLOBs (NULL, or numbers and text written
    // by another client, which all sort before X''): each term reads the index, not the table.
    auto rows = db.prepare("SELECT rowid, " + src + " FROM " + t + " WHERE " + k + " IS NULL OR " + k + " < X'' OR (" +
                           k + " = X'' AND " + src + " <> '')");
    auto update = db.prepare("UPDATE " + t + " SET " + k + " = " + sort_key_param(1) + " WHERE rowid = ?2");
    while (rows.step()) {
        update.reset();
        update.bind(1, sort_key(rows.text(1))).bind(2, rows.integer(0)).run();
    }
}

}  // namespace

std::string sort_key(std::string_view utf8) {
    std::string bytes = gbk::from_utf8(utf8);
    // The conversion writes '?' for a character outside GBK; only then is the slow path needed.
    if (std::count(bytes.begin(), bytes.end(), '?') == std::count(utf8.begin(), utf8.end(), '?')) return bytes;
    std::string key;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = char_length(utf8, i);
        std::string_view ch = utf8.substr(i, n);
        std::string b = gbk::from_utf8(ch);
        key += b == "?" && ch != "?" ? kOutsideGbk : b;
        i += n;
    }
    return key;
}

void ensure_indexes_and_sort_keys(Database& db) {
    Transaction tx(db);
    for (const TableDef& def : catalogue()) {
        if (!db.table_exists(def.name)) continue;
        for (const Column& c : def.columns)
            if (c.type == ColumnType::SortKey) fill_sort_keys(db, def, c);
        for (const Index& index : def.indexes) {
            std::vector<std::string> wanted = index_columns(def, index);
            if (!std::all_of(wanted.begin(), wanted.end(), [&](const auto& c) { return has_column(db, def.name, c); }))
                continue;
            std::vector<std::string> present = indexed_columns(db, index.name);
            if (present == wanted) continue;
            // Missing, or made by a version whose table had other columns.
            if (!present.empty()) db.exec("DROP INDEX main." + quote_identifier(index.name));
            db.exec(create_index_sql(def, index));
        }
    }
    tx.commit();
}

}  // namespace store
