#pragma once
// A roster print file written from its template: rows are set field by field, then written to the
// dBase file beside its target and, with the same values the file holds, into a temporary SQL
// table that the choice lists and the forms query. Nothing replaces the previous file before
// close(), and the table is filled inside the caller's transaction, so a failed build leaves the
// previous file and table as they were.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/dbf_field.h"
#include "store/dbf_writer.h"
#include "store/sqlite.h"
#include "ui/report/record.h"

namespace palvor {
struct AppState;
}

namespace rosters {

// The field layout of a template file; throws palvor::Error when it cannot be read.
std::vector<store::DbfField> template_layout(const std::string& path);

class PrintRow {
public:
    explicit PrintRow(const std::vector<store::DbfField>& fields);
    PrintRow(const PrintRow&) = delete;  // names_ views its own strings
    PrintRow& operator=(const PrintRow&) = delete;

    // By field name (without regard to case); an unknown name throws palvor::Error.
    PrintRow& set(std::string_view field, std::string text);
    PrintRow& set(std::string_view field, const char* text) { return set(field, std::string(text)); }
    PrintRow& set(std::string_view field, double value);
    PrintRow& set(std::string_view field, std::int64_t value);
    PrintRow& set(std::string_view field, int value) { return set(field, std::int64_t(value)); }
    void clear();

private:
    friend class PrintFileWriter;
    struct Cell {
        enum class Kind { Blank, Text, Real, Integer } kind = Kind::Blank;
        std::string text;
        double real = 0;
        std::int64_t integer = 0;
    };
    int index(std::string_view field) const;

    std::vector<Cell> cells_;
    std::vector<std::string> lower_names_;
    std::unordered_map<std::string_view, int> names_;  // views of lower_names_
};

class PrintFileWriter {
public:
    // Creates the file beside `target` and the temporary table `table` (dropped first when it
    // exists); throws palvor::Error.
    PrintFileWriter(store::Database& db, std::vector<store::DbfField> fields, const std::string& target,
                    const std::string& table);

    PrintRow& row() { return row_; }
    // Writes the row to the file and the table, and blanks it for the next one.
    void append();
    // Puts the file in place.
    void close() { writer_.close(); }
    long long rows() const { return writer_.rows_written(); }

private:
    std::vector<store::DbfField> fields_;
    store::DbfWriter writer_;
    PrintRow row_;
    store::Statement insert_;
};

// The temporary table of a print file as SQL text: temp."name".
std::string temp_table(const std::string& name);

// The registry rows a line names, looked up once per key in a row.
class PlaceLookup {
public:
    explicit PlaceLookup(store::Database& db);
    const ui::report::Record& community(std::int64_t xqbh);
    const ui::report::Record& building(std::int64_t zbh);
    const ui::report::Record& household(std::int64_t hbh);

private:
    struct Cached {
        store::Statement query;
        std::int64_t key = -1;
        ui::report::Record row;
    };
    const ui::report::Record& find(Cached& c, std::int64_t key);
    Cached community_, building_, household_;
};

// What the line mapping of a roster kind reads.
struct LineContext {
    const palvor::AppState& state;
    const ui::report::Record& line;
    const ui::report::Record& batch;  // empty when the line's batch is missing
    PlaceLookup& places;
};

}  // namespace rosters
