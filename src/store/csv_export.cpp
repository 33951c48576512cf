/*
 * Writes one catalogue table as CSV: a header of the column names a user sees, then every row,
 * selected by those names in key_order order. Internal columns are dropped from both the header
 * and the SELECT, so header and rows line up.
 */
#include "store/csv_export.h"

#include "store/catalogue.h"
#include "store/messages.h"
#include "store/sqlite.h"

namespace store {
namespace {

void put_field(std::ostream& out, const std::string& v) {
    // Only a value containing a comma, quote, CR or LF is quoted, and its quotes are doubled: a"b
    // becomes "a""b".
    if (v.find_first_of(",\"\r\n") == std::string::npos) {
        out << v;
        return;
    }
    out << '"';
    for (char c : v) {
        if (c == '"') out << '"';
        out << c;
    }
    out << '"';
}

// The columns a user sees: internal ones (sort keys) stay in the database.
std::vector<std::string> exported_columns(const TableDef& def) {
    std::vector<std::string> names;
    for (const Column& c : def.columns)
        if (!c.internal()) names.push_back(c.name);
    return names;
}

// The exported columns in key order.
std::string select_in_key_order(const TableDef& def, const std::vector<std::string>& columns) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quote_identifier(columns[i]);
    return sql + " FROM " + quote_identifier(def.name) + " ORDER BY " + key_order(def);
}

}  // namespace

void export_table_csv(Database& db, const std::string& name, std::ostream& out) {
    const TableDef& def = table(name);
    if (!db.table_exists(def.name)) throw palvor::Error(msg::export_no_table(def.name));
    const std::vector<std::string> columns = exported_columns(def);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) out << ',';
        put_field(out, columns[i]);
    }
    out << "\n";
    auto st = db.prepare(select_in_key_order(def, columns));
    const int n = st.column_count();
    while (st.step()) {
        for (int i = 0; i < n; ++i) {
            if (i) out << ',';
            put_field(out, st.text(i));
        }
        out << "\n";
    }
    // The stream is checked once, after the last row, because a failed write leaves the stream's
    // error state set.
    if (!out) throw palvor::Error(msg::kExportWriteFailed);
}

}  // namespace store
