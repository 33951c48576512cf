/*
 * Builds a roster print file and its SQL copy together. PrintRow collects one row's cells by field
 * name, without regard to case. PrintFileWriter::append converts each cell to the field's dBase
 * and SQL forms, writes it to both, then blanks the row. The temporary table takes the lowered
 * field names as columns and its types from the dBase layout, so queries on it see the values the
 * file holds after cutting and rounding. PlaceLookup reads community, building and household
 * registry rows, caching the last row of each.
 */
#include "rosters/print_file.h"

#include <cctype>
#include <cmath>

#include "base/errors.h"
#include "base/format.h"
#include "base/gbk.h"
#include "store/dbf_reader.h"

namespace rosters {

using store::DbfField;
using store::DbfType;

std::vector<DbfField> template_layout(const std::string& path) { return store::DbfReader(path).fields(); }

// The temp. prefix makes the name resolve only in the temporary schema, never to a main table of
// the same name.
std::string temp_table(const std::string& name) { return "temp." + store::quote_identifier(name); }

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Numeric fields without decimals and logical fields become INTEGER columns, other numeric fields
// REAL, and everything else TEXT; append binds values to match these choices.
const char* column_type(const DbfField& f) {
    if (f.type == DbfType::Numeric && f.decimals == 0) return "INTEGER";
    if (f.type == DbfType::Logical) return "INTEGER";
    return f.is_numeric() ? "REAL" : "TEXT";
}

// A text as the file keeps it: cut to the field on a character boundary, without trailing blanks.
std::string stored_text(const std::string& text, int width) {
    // Width is counted in GBK bytes: a 12-byte text in a 10-byte field is cut to at most 10 bytes
    // without splitting a two-byte character, then trailing blanks are dropped.
    std::string s = gbk::byte_length(text) > std::size_t(width) ? gbk::cut(text, std::size_t(width)) : text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

// Every name is lowered before any view is taken, because views into lower_names_ taken while it
// still grows would dangle once the vector reallocates. With duplicate names, emplace keeps the
// first field's index.
PrintRow::PrintRow(const std::vector<DbfField>& fields) : cells_(fields.size()) {
    for (const auto& f : fields) lower_names_.push_back(lower(f.name));
    for (std::size_t i = 0; i < lower_names_.size(); ++i) names_.emplace(lower_names_[i], int(i));
}

int PrintRow::index(std::string_view field) const {
    // Mappings name fields in lower case; another spelling costs a copy.
    auto it = names_.find(field);
    if (it == names_.end()) it = names_.find(lower(field));
    if (it == names_.end()) throw palvor::Error("打印库中没有字段 " + std::string(field));
    return it->second;
}

PrintRow& PrintRow::set(std::string_view field, std::string text) {
    Cell& c = cells_[std::size_t(index(field))];
    c.kind = Cell::Kind::Text;
    c.text = std::move(text);
    return *this;
}

PrintRow& PrintRow::set(std::string_view field, double value) {
    Cell& c = cells_[std::size_t(index(field))];
    c.kind = Cell::Kind::Real;
    c.real = value;
    return *this;
}

PrintRow& PrintRow::set(std::string_view field, std::int64_t value) {
    Cell& c = cells_[std::size_t(index(field))];
    c.kind = Cell::Kind::Integer;
    c.integer = value;
    return *this;
}

void PrintRow::clear() {
    for (Cell& c : cells_) c.kind = Cell::Kind::Blank;
}

PrintFileWriter::PrintFileWriter(store::Database& db, std::vector<DbfField> fields, const std::string& target,
                                 const std::string& table)
    : fields_(std::move(fields)), writer_(target, fields_), row_(fields_), insert_([&]() -> store::Statement {
          db.exec("DROP TABLE IF EXISTS " + temp_table(table));
          std::string create = "CREATE TEMP TABLE " + store::quote_identifier(table) + " (";
          std::string insert = "INSERT INTO " + temp_table(table) + " VALUES (";
          for (std::size_t i = 0; i < fields_.size(); ++i) {
              create += (i ? ", " : "") + store::quote_identifier(lower(fields_[i].name)) + " " + column_type(fields_[i]);
              insert += (i ? ", ?" : "?") + std::to_string(i + 1);
          }
          db.exec(create + ")");
          return db.prepare(insert + ")");
      }()) {}

void PrintFileWriter::append() {
    // Resetting first lets the statement run again after the previous row; every parameter is
    // bound again below, so no value from the last row remains.
    insert_.reset();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const DbfField& f = fields_[i];
        const PrintRow::Cell& c = row_.cells_[i];
        const int k = int(i);
        const int p = k + 1;
        switch (c.kind) {
            case PrintRow::Cell::Kind::Blank:
                // A blank text reads as empty, a blank number as 0 (null, which sums leave out).
                if (f.is_numeric()) insert_.bind_null(p);
                else insert_.bind(p, "");
                break;
            case PrintRow::Cell::Kind::Text:
                writer_.set(k, c.text);
                if (f.is_numeric()) {
                    double v = 0;
                    palvor::parse_number(c.text, v);
                    if (f.decimals == 0) insert_.bind(p, std::int64_t(std::llround(palvor::round_to(v, 0))));
                    else insert_.bind(p, palvor::round_to(v, f.decimals));
                } else {
                    // Character fields are cut and trimmed the way the file stores them; other
                    // non-numeric types are bound unchanged.
                    insert_.bind(p, f.type == DbfType::Character ? stored_text(c.text, f.length) : c.text);
                }
                break;
            case PrintRow::Cell::Kind::Real:
                writer_.set(k, c.real);
                // A real placed in a text field is formatted and cut to the field width, so the
                // table holds the same characters as the file.
                if (f.type == DbfType::Numeric && f.decimals == 0)
                    insert_.bind(p, std::int64_t(std::llround(palvor::round_to(c.real, 0))));
                else if (f.is_numeric())
                    insert_.bind(p, palvor::round_to(c.real, f.decimals));
                else
                    insert_.bind(p, stored_text(palvor::format_general(c.real), f.length));
                break;
            case PrintRow::Cell::Kind::Integer:
                writer_.set(k, c.integer);
                if (f.is_numeric() && f.decimals > 0) insert_.bind(p, double(c.integer));
                else if (f.is_numeric()) insert_.bind(p, c.integer);
                else insert_.bind(p, stored_text(std::to_string(c.integer), f.length));
                break;
        }
    }
    // The file row is written before the table row, and the row is blanked only after both
    // succeed; a throw leaves the cells set.
    writer_.append();
    insert_.run();
    row_.clear();
}

// Each cache starts at key -1 with an empty row, so a lookup of -1 returns that empty row without
// running a query.
PlaceLookup::PlaceLookup(store::Database& db)
    : community_{db.prepare("SELECT * FROM jbxx_xqxxk WHERE xqbh = ?1"), -1, {}},
      building_{db.prepare("SELECT * FROM jbxx_zxxk WHERE zbh = ?1"), -1, {}},
      household_{db.prepare("SELECT * FROM jbxx_hxxk WHERE hbh = ?1"), -1, {}} {}

// Only the last key per table is cached. A missing row clears the record, and the query is reset
// afterwards so no read stays open between lines.
const ui::report::Record& PlaceLookup::find(Cached& c, std::int64_t key) {
    if (c.key == key) return c.row;
    c.key = key;
    c.query.reset();
    c.query.bind(1, key);
    if (c.query.step()) c.row.read(c.query);
    else c.row.clear();
    c.query.reset();
    return c.row;
}

const ui::report::Record& PlaceLookup::community(std::int64_t xqbh) { return find(community_, xqbh); }
const ui::report::Record& PlaceLookup::building(std::int64_t zbh) { return find(building_, zbh); }
const ui::report::Record& PlaceLookup::household(std::int64_t hbh) { return find(household_, hbh); }

}  // namespace rosters
