#pragma once
// The table catalogue: every live table, its columns in stored order, types, widths, key and
// captions. Templates, the upgrade, grids, reports and exports all read it from here.
#include <string>
#include <string_view>
#include <vector>

namespace store {

// SortKey: an internal BLOB column holding the GBK bytes of another column, so that a list sorted
// by a Chinese name reads an ordinary index (the schema carries no custom collation).
enum class ColumnType { Integer, Float, Text, Date, Bool, Memo, SortKey };

struct Column {
    std::string name;
    ColumnType type;
    int width;            // longest text accepted (characters); 0 where no limit is set
    std::string caption;  // what windows and reports show; empty when never shown
    std::string key_of = {};  // for a sort key: the column whose order it keeps

    // Kept by the program for itself: never shown, never exported.
    bool internal() const { return type == ColumnType::SortKey; }
};

struct Index {
    std::string name;                  // unique in the database, e.g. "jbxx_xqxxk_xqmc_px"
    std::vector<std::string> columns;  // the order it keeps
    // Followed by every other column of the table, so that a list read in this order never
    // looks rows up in the table (at 100,000 rows those look-ups cost more than the reading).
    bool covering = false;
};

enum class TableKind { Registry, Voucher, Journal, User, Code };

struct TableDef {
    std::string name;           // live name, e.g. "jbxx_xqxxk"
    std::string template_name;  // "sjk_jbxx_xqxxk"; empty for tables that are not upgraded
    std::string title;          // Chinese name of the table
    TableKind kind;
    std::vector<Column> columns;
    std::vector<std::string> key;  // primary key columns; empty: no primary index
    // Secondary indexes of the live table. Templates do not carry them: they are made on the live
    // database at start-up (see store/sort_key.h).
    std::vector<Index> indexes = {};

    const Column* column(std::string_view name) const;
    int column_index(std::string_view name) const;  // -1 when absent
};

// All tables in a fixed order: the fifteen upgraded tables in start-up order, then the code tables.
const std::vector<TableDef>& catalogue();
// A table by name, with or without ".db", without regard to case; nullptr when unknown.
const TableDef* find_table(std::string_view name);
// Same, but throws palvor::Error naming the table when unknown.
const TableDef& table(std::string_view name);
// The caption of a column as windows and reports show it; throws palvor::Error when unknown.
const std::string& caption(std::string_view table_name, std::string_view column);

// The name without a trailing ".db" (tables may be named either way).
std::string table_name(std::string_view name);

// "CREATE TABLE" text for the definition under the given name (defaults: '' for texts, 0 for
// numbers, so that a new column reads as empty everywhere).
std::string create_table_sql(const TableDef& def, const std::string& name, const std::string& schema = "main");
// All columns of a secondary index, in index order.
std::vector<std::string> index_columns(const TableDef& def, const Index& index);
// "CREATE INDEX" text for a secondary index of the live table.
std::string create_index_sql(const TableDef& def, const Index& index);
// The ORDER BY list that reads a table in key order ("rowid" for tables without a key).
std::string key_order(const TableDef& def);
// SQL type of a column type.
const char* sql_type(ColumnType type);

}  // namespace store
