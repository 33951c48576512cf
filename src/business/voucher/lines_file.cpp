/*
 * Reads a CSV file of entry lines into rows keyed by column name, and holds the per-character
 * typing checks the entry fields apply to its values. parse_csv splits the raw text into rows of
 * fields. read_lines_file checks the first row's column names against the required and optional
 * lists, then maps every later row onto those names. The *_typed helpers check a value only
 * character by character, not its meaning, so a value can pass them and still be refused later.
 */
#include "business/voucher/lines_file.h"

#include <algorithm>

#include "base/text_helpers.h"
#include "business/voucher/entry_messages.h"

namespace business {

// Fields of a CSV text: quotes around a field allow commas, quotes ("") and line breaks.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    // A leading UTF-8 byte order mark is skipped so it does not become part of the first column's
    // name.
    std::size_t i = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote and skips its twin. A single quote
            // ends the quoted part, but later characters still join the same field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            // A quote also marks the field as present. This way `""` gives a row with one empty
            // field, while a blank line gives no row.
            quoted = any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            // CRLF counts as one line break, so Windows line ends do not produce an extra blank
            // line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !field.empty()) row.push_back(std::move(field));
            // Lines with no content are dropped. For example, "a,b\n\nc" gives [[a,b],[c]]. A line
            // holding only "," gives a row of two empty fields.
            if (!row.empty()) rows.push_back(std::move(row));
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last line needs no trailing line break, so whatever is left in the field and row is
    // flushed here.
    if (any || !field.empty()) row.push_back(std::move(field));
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

bool digits_typed(const std::string& s, int max) {
    // An empty string passes, because all_of is true on an empty range.
    return palvor::char_count(s) <= max && std::all_of(s.begin(), s.end(), [](char c) { return palvor::is_digit_key(c); });
}

bool decimal_typed(const std::string& s) {
    if (palvor::char_count(s) > 20) return false;
    std::string typed;
    for (char c : s) {
        // Each character is checked against the prefix typed before it, as if the value were typed
        // key by key. An empty string passes.
        if (!palvor::is_decimal_key(typed, c)) return false;
        typed += c;
    }
    return true;
}

bool date_typed(const std::string& s) {
    // Only the shape is checked: digits with a dash at positions 4 and 7. Prefixes such as "12" or
    // "1234-5" pass, and whether the month or day exists is not checked.
    if (s.size() > 10) return false;
    for (std::size_t n = 0; n < s.size(); ++n) {
        const bool dash = n == 4 || n == 7;
        if (dash != (s[n] == '-') || (!dash && !palvor::is_digit_key(s[n]))) return false;
    }
    return true;
}

bool among(const std::vector<std::string>& items, const std::string& v) {
    return std::find(items.begin(), items.end(), v) != items.end();
}

std::string row_refusal(long long row, const std::string& message) { return "第" + std::to_string(row) + "行：" + message; }

std::optional<std::string> read_lines_file(const std::string& csv, const std::vector<std::string>& required,
                                           const std::vector<std::string>& optional, std::vector<LineValues>& rows) {
    auto table = parse_csv(csv);
    // A file with no non-blank line has no header, so it is refused before table[0] is read.
    if (table.empty()) return std::string(msg::kLinesFileEmpty);
    std::map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < table[0].size(); ++i) {
        const std::string name = palvor::trim(table[0][i]);
        // Names are trimmed before they are compared, so " zh " matches "zh". Any name outside
        // both lists refuses the whole file.
        if (!among(required, name) && !among(optional, name)) return msg::lines_file_column(name);
        // If a column name appears twice, the later position wins.
        at[name] = i;
    }
    for (const std::string& c : required)
        if (!at.count(c)) return msg::lines_file_missing(c);
    // `rows` is cleared only after the header has passed, so a refusal leaves the caller's
    // previous rows untouched.
    rows.clear();
    for (std::size_t r = 1; r < table.size(); ++r) {
        LineValues v;
        // A short row gives empty strings for its missing cells. Cells beyond the header's width
        // are ignored.
        for (const auto& [name, i] : at) v[name] = i < table[r].size() ? palvor::trim(table[r][i]) : std::string();
        rows.push_back(std::move(v));
    }
    return std::nullopt;
}

}  // namespace business
