#pragma once
// Reading one table of a Microsoft Access database (.mdb, Jet 3 or 4), read only. The whole table
// is read when it is opened. Names and text come out as UTF-8; numbers and dates are taken from
// their stored bytes, never through a locale-dependent text, so 8229.87 stays 8229.87. NULL is
// told apart from an empty text.
//
// A truncated database reads as fewer rows without any error from the underlying library, so the
// table keeps its own row count beside the rows read: complete() says whether they agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace store {

enum class AccessType { Text, Integer, Real, Date, Boolean, Other };

struct AccessColumn {
    std::string name;
    AccessType type;
};

// A database that cannot be read, or lacks the table. kind_name() names the kind of failure in a
// few words, for messages that name it.
class AccessError : public palvor::Error {
public:
    enum Kind { Unreadable, NotAccess, NoTable };
    AccessError(Kind kind, const std::string& message) : palvor::Error(message), kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* kind_name() const;

private:
    Kind kind_;
};

class AccessTable;

// One row of a table read into memory; valid while its table lives.
class AccessRow {
public:
    bool is_null(int column) const;
    // Text columns as stored; numbers in the general format; dates "yyyy-mm-dd hh:mm:ss"; NULL "".
    std::string text(int column) const;
    // Numeric, date and boolean columns: the stored value (a date as days since 1899-12-30);
    // NULL and text columns read as 0.
    double number(int column) const;
    // The value as a number: a numeric column's value, or a text column's text read as a number
    // (blanks around allowed). False for NULL, a blank text or a text that is no number.
    bool try_number(int column, double& out) const;

    bool is_null(std::string_view name) const;
    std::string text(std::string_view name) const;
    double number(std::string_view name) const;
    bool try_number(std::string_view name, double& out) const;

private:
    friend class AccessTable;
    AccessRow(const AccessTable* table, std::size_t index) : table_(table), index_(index) {}
    const AccessTable* table_;
    std::size_t index_;
};

class AccessTable {
public:
    // Opens the database at `path` and reads table `name` (matched as the database matches it:
    // ASCII letters without regard to case). Throws AccessError.
    AccessTable(const std::string& path, const std::string& name);

    const std::string& name() const { return name_; }
    const std::vector<AccessColumn>& columns() const { return columns_; }
    int column_count() const { return int(columns_.size()); }
    // The column's position (0-based), -1 when absent. ASCII letters match without regard to case.
    int column_index(std::string_view name) const;
    // As column_index, but an absent column throws palvor::Error naming it.
    int require_column(std::string_view name) const;

    std::size_t row_count() const { return rows_; }                 // rows actually read
    std::size_t declared_row_count() const { return declared_rows_; }  // the table's own count
    bool complete() const { return rows_ == declared_rows_; }
    AccessRow row(std::size_t index) const { return AccessRow(this, index); }

private:
    friend class AccessRow;
    struct Cell {
        double number = 0;
        std::uint32_t text_at = 0;
        std::uint32_t text_size = 0;
        bool null = true;
    };
    const Cell& cell(std::size_t row, int column) const;
    void read(const std::string& path);

    std::string name_;
    std::vector<AccessColumn> columns_;
    std::vector<Cell> cells_;  // row-major
    std::string texts_;        // the text values, one after the other
    std::size_t rows_ = 0;
    std::size_t declared_rows_ = 0;
};

// The names of the user tables of a database. Throws AccessError.
std::vector<std::string> access_table_names(const std::string& path);

}  // namespace store
