/*
 * Turns each record of an old Paradox table into one MigratedValue per catalogue column, recording
 * every value that cannot be taken over as a MigrationProblem. `read_old_table` matches catalogue
 * columns to file fields by name and reads records in order. It converts each matched field with
 * `convert_value`, which relies on `field_text`, `date_from_text` and `whole_integer`. Then it
 * fills SortKey columns from their source text, checks the table key for duplicates, and passes
 * only fully converted rows to the sink. The conversion chosen depends on the pair of live column
 * type and Paradox field type.
 */
#include "maintenance/migration_rows.h"


#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "base/format.h"
#include "base/text_helpers.h"
#include "base/gbk.h"
#include "maintenance/messages.h"
#include "store/catalogue.h"
#include "store/paradox_reader.h"
#include "store/sort_key.h"

namespace maintenance {
namespace {

using store::ColumnType;
using store::ParadoxType;

// Strips only trailing spaces and tabs, the padding of fixed-width fields; leading blanks stay.
std::string trim_right(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// The whole trimmed text must be consumed: " +7 " gives 7, "-3" gives -3, and "12.0" or "" give
// false. A leading '+' is skipped by hand because from_chars does not take it.
bool whole_integer(const std::string& text, std::int64_t& out) {
    const std::string t = palvor::trim(text);
    if (t.empty()) return false;
    const char* b = t.data() + (t[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(b, t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size();
}

// "yyyy-mm-dd", "yyyy/mm/dd" or "yyyymmdd" naming a real day, as "yyyy-mm-dd".
bool date_from_text(const std::string& text, std::string& out) {
    // Both separators must be the same character at positions 4 and 7, so mixed separators are
    // refused; any other length than 8 or 10 is refused outright.
    const std::string t = palvor::trim(text);
    std::string digits;
    if (t.size() == 10 && (t[4] == '-' || t[4] == '/') && t[7] == t[4])
        digits = t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2);
    else if (t.size() == 8)
        digits = t;
    else
        return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    // stoi cannot fail here because every character was checked to be a digit; year 0 is refused
    // by `y < 1`.
    const int y = std::stoi(digits.substr(0, 4)), m = std::stoi(digits.substr(4, 2)), d = std::stoi(digits.substr(6, 2));
    if (y < 1 || !palvor::is_real_date(y, m, d)) return false;
    out = digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
    return true;
}

// The text a field holds, for a text column; false when it has none to give.
bool field_text(const store::ParadoxField& f, const store::ParadoxValue& v, std::string& out, std::string& why) {
    switch (f.type) {
    case ParadoxType::Alpha: out = trim_right(v.text); return true;
    case ParadoxType::Number: case ParadoxType::Money: out = palvor::format_general(v.number); return true;
    case ParadoxType::Short: case ParadoxType::Long: case ParadoxType::AutoIncrement: case ParadoxType::Logical:
        out = std::to_string(v.integer);
        return true;
    case ParadoxType::Bcd: case ParadoxType::Date: case ParadoxType::Time: case ParadoxType::Timestamp:
        out = v.text;
        return true;
    case ParadoxType::Bytes: {
        const auto end = v.text.find('\0');
        if (gbk::try_to_utf8(v.text.substr(0, end), out)) {
            out = trim_right(out);
            return true;
        }
        why = msg::kMigrateNotText;
        return false;
    }
    case ParadoxType::Memo:
        if (v.incomplete) {
            why = msg::kMigrateMemoTooLong;
            return false;
        }
        if (gbk::try_to_utf8(v.text, out)) {
            out = trim_right(out);
            return true;
        }
        why = msg::kMigrateNotText;
        return false;
    default: break;
    }
    why = msg::kMigrateWrongType;
    return false;
}

}  // namespace

bool convert_value(const store::Column& c, const store::ParadoxField& f, const store::ParadoxValue& v,
                   MigratedValue& out, std::string& why) {
    // The kind is set from the column before the null check, so a null field yields the column's
    // empty value of the right kind.
    out = MigratedValue{};
    const bool numeric = c.type == ColumnType::Integer || c.type == ColumnType::Bool || c.type == ColumnType::Float;
    out.kind = c.type == ColumnType::Float ? MigratedValue::Real : numeric ? MigratedValue::Integer : MigratedValue::Text;
    if (v.null) return true;  // the column's empty value
    switch (c.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::SortKey:
        if (!field_text(f, v, out.text, why)) return false;
        // Width counts characters, not bytes, and a width of 0 means no limit.
        if (c.width > 0 && palvor::char_count(out.text) > c.width) {
            why = msg::migrate_too_long(c.width);
            return false;
        }
        return true;
    case ColumnType::Date:
        if (f.type == ParadoxType::Date) out.text = v.text;
        else if (f.type == ParadoxType::Timestamp) out.text = v.text.substr(0, 10);
        else if (f.type == ParadoxType::Alpha) {
            // A blank alpha field becomes an empty date rather than a problem.
            if (palvor::trim(v.text).empty()) return true;
            if (!date_from_text(v.text, out.text)) {
                why = msg::kMigrateNotDate;
                return false;
            }
        } else {
            why = msg::kMigrateNotDate;
            return false;
        }
        return true;
    case ColumnType::Integer:
    case ColumnType::Bool: {
        double d = 0;
        switch (f.type) {
        case ParadoxType::Short: case ParadoxType::Long: case ParadoxType::AutoIncrement: case ParadoxType::Logical:
            out.integer = v.integer;
            return true;
        case ParadoxType::Number: case ParadoxType::Money: d = v.number; break;
        case ParadoxType::Bcd:
        case ParadoxType::Alpha:
            // Bcd and Alpha share this path, but only an Alpha field may be blank.
            if (f.type == ParadoxType::Alpha && palvor::trim(v.text).empty()) return true;
            // Exact integer text is taken directly. Otherwise "3.0" parses to 3.0 and is accepted
            // as 3, while "3.5" is refused below as not an integer.
            if (whole_integer(v.text, out.integer)) return true;
            if (!palvor::parse_number(v.text, d)) {
                why = msg::kMigrateNotNumber;
                return false;
            }
            break;
        default: why = msg::kMigrateNotNumber; return false;
        }
        // NaN fails `d != floor(d)`. The 9e15 bound stays below 2^53, where every whole double is
        // exact, and keeps the cast within int64.
        if (d != std::floor(d) || std::fabs(d) > 9e15) {
            why = msg::kMigrateNotInteger;
            return false;
        }
        out.integer = static_cast<std::int64_t>(d);
        return true;
    }
    case ColumnType::Float:
        switch (f.type) {
        case ParadoxType::Number: case ParadoxType::Money: out.real = v.number; return true;  // as stored
        // Logical is not accepted for a Float column and falls through to the not-a-number
        // problem.
        case ParadoxType::Short: case ParadoxType::Long: case ParadoxType::AutoIncrement:
            out.real = double(v.integer);
            return true;
        case ParadoxType::Bcd:
        case ParadoxType::Alpha:
            if (f.type == ParadoxType::Alpha && palvor::trim(v.text).empty()) return true;
            if (palvor::parse_number(v.text, out.real)) return true;
            break;
        default: break;
        }
        why = msg::kMigrateNotNumber;
        return false;
    }
    // Column types not handled above are accepted with their empty value.
    return true;
}

// A missing file gives an unfound table and adds no problem. A file error outside a single record
// read becomes one problem with record 0 and stops the table.
MigrationTable read_old_table(const std::filesystem::path& folder, const store::TableDef& def,
                              std::vector<MigrationProblem>& problems,
                              const std::function<void(const MigratedRow&)>& sink) {
    MigrationTable t;
    t.name = def.name;
    t.title = def.title;
    const auto path = store::find_paradox_table(folder, def.name);
    if (path.empty()) return t;
    t.found = true;
    auto problem = [&](int record, const std::string& column, const std::string& value, const std::string& what) {
        problems.push_back({def.name, record, column, value, what});
    };
    try {
        store::ParadoxFile file(path);
        const auto& fields = file.header().fields;
        // -1 marks internal columns and catalogue columns the file lacks; both always get their
        // empty value.
        std::vector<int> source(def.columns.size(), -1);  // file field of each catalogue column
        for (std::size_t i = 0; i < def.columns.size(); ++i) {
            const auto& c = def.columns[i];
            if (c.internal()) continue;
            source[i] = file.field_index(c.name);
            if (source[i] < 0) t.missing.push_back(c.name);
            else ++t.matched;
        }
        for (const auto& f : fields)
            if (!def.column(f.name)) t.unknown.push_back(f.name);
        // Catalogue indexes of the key columns, used to build each row's key string.
        std::vector<int> key;
        for (const auto& k : def.key) key.push_back(def.column_index(k));
        std::unordered_set<std::string> keys;

        std::vector<store::ParadoxValue> values;
        MigratedRow row(def.columns.size());
        // A failed read records a problem for that record; a truncated file stops reading, while
        // other errors skip only that record.
        for (int r = 0; r < file.header().record_count; ++r) {
            try {
                file.read(r, values);
            } catch (const store::ParadoxError& e) {
                problem(r + 1, "", "", e.what());
                if (e.kind() == store::ParadoxError::Truncated) break;
                continue;
            }
            bool whole = true;
            for (std::size_t i = 0; i < def.columns.size(); ++i) {
                const auto& c = def.columns[i];
                // The empty value's kind follows the column type, so Integer and Bool get Integer,
                // Float gets Real and all others get Text.
                if (c.internal() || source[i] < 0) {
                    row[i] = MigratedValue{};
                    const bool numeric = c.type == ColumnType::Integer || c.type == ColumnType::Bool;
                    row[i].kind = c.type == ColumnType::Float ? MigratedValue::Real
                                  : numeric                   ? MigratedValue::Integer
                                                              : MigratedValue::Text;
                    continue;
                }
                std::string why;
                const auto& v = values[std::size_t(source[i])];
                if (!convert_value(c, fields[std::size_t(source[i])], v, row[i], why)) {
                    // No value is shown for null, memo or bytes fields; otherwise the text is
                    // shown, or the formatted number when there is no text.
                    std::string shown;
                    if (!v.null && fields[std::size_t(source[i])].type != ParadoxType::Memo &&
                        fields[std::size_t(source[i])].type != ParadoxType::Bytes)
                        shown = v.text.empty() ? palvor::format_general(v.number) : v.text;
                    problem(r + 1, c.name, shown, why);
                    whole = false;
                }
            }
            // Runs after all columns are converted, so a sort key reads its source column's
            // converted text regardless of column order.
            for (std::size_t i = 0; i < def.columns.size(); ++i)
                if (def.columns[i].type == ColumnType::SortKey)
                    row[i].text = store::sort_key(row[std::size_t(def.column_index(def.columns[i].key_of))].text);
            if (!key.empty()) {
                std::string k;
                for (int i : key) {
                    const auto& v = row[std::size_t(i)];
                    k += v.kind == MigratedValue::Text ? v.text
                         : v.kind == MigratedValue::Integer ? std::to_string(v.integer)
                                                            : palvor::format_general(v.real);
                    // The 0x1f separator keeps ("ab","c") and ("a","bc") distinct.
                    k += '\x1f';
                }
                // A duplicate is reported under the first key column with its parts joined by '/',
                // so key parts "A" and 12 show as "A/12".
                if (!keys.insert(k).second) {
                    k.pop_back();
                    for (auto& ch : k)
                        if (ch == '\x1f') ch = '/';
                    problem(r + 1, def.key.front(), k, msg::kMigrateDuplicateKey);
                    whole = false;
                }
            }
            // `rows` counts every record read, including those with problems, but not records that
            // failed to read.
            ++t.rows;
            // Rows with any problem never reach the sink, so they are never written.
            if (whole && sink) sink(row);
        }
    } catch (const store::ParadoxError& e) {
        problem(0, "", "", e.what());
    }
    return t;
}

}  // namespace maintenance
