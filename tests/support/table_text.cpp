/*
 * Renders query results as text, one line per row. tables_text runs a SELECT per table and puts
 * the table name before each of its lines.
 */
#include "support/table_text.h"

namespace testing_support {

namespace {

void append_rows(store::Database& db, const std::string& sql, const std::string& lead, std::string& out) {
    auto st = db.prepare(sql);
    while (st.step()) {
        out += lead;
        // The separator goes before every value but the first, so a row of a, b, c gives "a|b|c".
        for (int i = 0; i < st.column_count(); ++i) out += (i ? "|" : "") + st.text(i);
        out += "\n";
    }
}

}  // namespace

std::string rows_text(store::Database& db, const std::string& sql) {
    std::string out;
    append_rows(db, sql, "", out);
    return out;
}

std::string tables_text(store::Database& db, std::initializer_list<const char*> tables, const std::string& order_by) {
    std::string out;
    for (const char* table : tables)
        append_rows(db, std::string("SELECT * FROM ") + table + " ORDER BY " + order_by, std::string(table) + "|", out);
    return out;
}

}  // namespace testing_support
