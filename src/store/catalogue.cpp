/*
 * Implements lookups and SQL text over the table catalogue. It finds a table or a column by a name
 * given in any letter case. It also writes the CREATE TABLE and CREATE INDEX statements and the
 * key ORDER BY list from a TableDef. table and caption throw palvor::Error where find_table and
 * column return null.
 */
#include "store/catalogue.h"

#include <strings.h>

#include <algorithm>

#include "base/errors.h"
#include "store/sqlite.h"

namespace store {

// The pointer is into this definition's columns vector, so it lives as long as the definition.
const Column* TableDef::column(std::string_view n) const {
    int i = column_index(n);
    return i < 0 ? nullptr : &columns[std::size_t(i)];
}

// Sizes are compared first, so "xq" does not match "xqmc". strncasecmp is bounded because a
// string_view need not be null-terminated.
int TableDef::column_index(std::string_view n) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.size() == n.size() && strncasecmp(columns[i].name.c_str(), n.data(), n.size()) == 0)
            return int(i);
    return -1;
}

// "jbxx_xqxxk.DB" gives "jbxx_xqxxk". A name that is exactly ".db" is kept, since it must be
// longer than three characters.
std::string table_name(std::string_view name) {
    std::string n(name);
    if (n.size() > 3 && strcasecmp(n.c_str() + n.size() - 3, ".db") == 0) n.resize(n.size() - 3);
    return n;
}

// A linear search over the catalogue, comparing names without regard to case.
const TableDef* find_table(std::string_view name) {
    std::string n = table_name(name);
    for (const auto& t : catalogue())
        if (strcasecmp(t.name.c_str(), n.c_str()) == 0) return &t;
    return nullptr;
}

const TableDef& table(std::string_view name) {
    const TableDef* t = find_table(name);
    if (!t) throw palvor::Error("未知的数据表：" + std::string(name));
    return *t;
}

// Text, Date and Memo all reach the default case and map to TEXT.
const char* sql_type(ColumnType type) {
    switch (type) {
        case ColumnType::Integer:
        case ColumnType::Bool:
            return "INTEGER";
        case ColumnType::Float:
            return "REAL";
        case ColumnType::SortKey:
            return "BLOB";
        default:
            return "TEXT";
    }
}

std::string key_order(const TableDef& def) {
    if (def.key.empty()) return "rowid";
    std::string order;
    for (const std::string& k : def.key) order += (order.empty() ? "" : ", ") + quote_identifier(k);
    return order;
}

// A covering index adds the table's remaining columns in stored order. std::find compares exactly,
// so only a name spelled with the same case counts as already present.
std::vector<std::string> index_columns(const TableDef& def, const Index& index) {
    std::vector<std::string> cols = index.columns;
    if (index.covering)
        for (const Column& c : def.columns)
            if (std::find(cols.begin(), cols.end(), c.name) == cols.end()) cols.push_back(c.name);
    return cols;
}

std::string create_index_sql(const TableDef& def, const Index& index) {
    std::string cols;
    for (const std::string& c : index_columns(def, index)) cols += (cols.empty() ? "" : ", ") + quote_identifier(c);
    return "CREATE INDEX main." + quote_identifier(index.name) + " ON " + quote_identifier(def.name) + " (" + cols + ")";
}

// Each column gets a default: X'' for a sort key, '' for Text, Date and Memo, and 0 for Integer,
// Float and Bool.
std::string create_table_sql(const TableDef& def, const std::string& name, const std::string& schema) {
    std::string sql = "CREATE TABLE " + quote_identifier(schema) + "." + quote_identifier(name) + " (";
    for (std::size_t i = 0; i < def.columns.size(); ++i) {
        const Column& c = def.columns[i];
        if (i) sql += ", ";
        sql += quote_identifier(c.name) + " " + sql_type(c.type);
        bool text = c.type == ColumnType::Text || c.type == ColumnType::Date || c.type == ColumnType::Memo;
        sql += c.type == ColumnType::SortKey ? " DEFAULT X''" : text ? " DEFAULT ''" : " DEFAULT 0";
    }
    // Tables without a key get no PRIMARY KEY clause, and key_order then reads them by rowid.
    if (!def.key.empty()) {
        sql += ", PRIMARY KEY (";
        for (std::size_t i = 0; i < def.key.size(); ++i) sql += (i ? ", " : "") + quote_identifier(def.key[i]);
        sql += ")";
    }
    return sql + ")";
}

const std::string& caption(std::string_view table_name, std::string_view column) {
    const Column* c = table(table_name).column(column);
    // Reached only for a known table; an unknown table has already thrown inside table().
    if (!c) throw palvor::Error("数据表" + std::string(table_name) + "中没有列" + std::string(column));
    return c->caption;
}

}  // namespace store
