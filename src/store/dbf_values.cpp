/*
 * Decodes and encodes the text stored in dBase fields. Each parse function trims spaces and NULs,
 * reports Blank, Value or Bad through Parsed, and writes out only on Value, so each caller decides
 * how a blank reads. number_text formats numbers with a fixed count of decimals, and date_bytes
 * turns date text back into the eight stored digits, checked by parse_date.
 */
#include "store/dbf_values.h"

#include <charconv>
#include <cmath>

#include "base/format.h"

namespace store::dbf_value {
namespace {

// NUL counts as blank as well as space, since a field may be padded with either.
bool blank(char c) { return c == ' ' || c == '\0'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Callers must first check that both characters are digits.
int two(std::string_view s, std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

}  // namespace

std::string_view trim(std::string_view raw) {
    std::size_t b = 0, e = raw.size();
    while (b < e && blank(raw[b])) ++b;
    while (e > b && blank(raw[e - 1])) --e;
    return raw.substr(b, e - b);
}

std::string_view trim_right(std::string_view raw) {
    std::size_t e = raw.size();
    while (e > 0 && blank(raw[e - 1])) --e;
    return raw.substr(0, e);
}

Parsed parse_number(std::string_view raw, double& out) {
    std::string_view s = trim(raw);
    if (s.empty()) return Parsed::Blank;
    // One leading '+' is dropped because from_chars does not accept it; a second sign still fails.
    if (s[0] == '+') s.remove_prefix(1);
    bool any_digit = false;
    // The filter lets only digits, points, signs and exponent letters through, and from_chars then
    // checks their order. For example, "1-2" passes the filter but from_chars stops after "1", so
    // it is Bad.
    for (char c : s) {
        if (digit(c)) {
            any_digit = true;
        } else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') {
            return Parsed::Bad;  // also keeps out "inf", "nan" and hex
        }
    }
    if (!any_digit) return Parsed::Bad;
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Out-of-range values make from_chars report an error, so overflow is Bad rather than
    // infinite.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return Parsed::Bad;
    out = v;
    return Parsed::Value;
}

Parsed parse_integer(std::string_view raw, std::int64_t& out) {
    std::string_view s = trim(raw);
    if (s.empty()) return Parsed::Blank;
    if (s[0] == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    // A point or exponent leaves ptr short of the end, so "1.50" is Bad here and callers fall back
    // to parse_number; values beyond int64 are Bad too.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return Parsed::Bad;
    out = v;
    return Parsed::Value;
}

Parsed parse_date(std::string_view raw, std::string& out) {
    std::string_view s = trim(raw);
    // Empty text or text of all zeros reads as blank; for example, "00000000" gives Blank.
    if (s.find_first_not_of('0') == std::string_view::npos) return Parsed::Blank;
    if (s.size() != 8) return Parsed::Bad;
    for (char c : s)
        if (!digit(c)) return Parsed::Bad;
    // The year comes from two digit pairs, so "0012" gives 0*100+12 = 12, and year 0 is refused.
    int year = two(s, 0) * 100 + two(s, 2);
    if (year < 1 || !palvor::is_real_date(year, two(s, 4), two(s, 6))) return Parsed::Bad;
    // Reuses the checked digits, adding dashes after the fourth and sixth.
    out.assign(s.substr(0, 4)).append("-").append(s.substr(4, 2)).append("-").append(s.substr(6, 2));
    return Parsed::Value;
}

Parsed parse_logical(std::string_view raw, bool& out) {
    std::string_view s = trim(raw);
    // A '?' counts as blank, like empty text.
    if (s.empty() || s == "?") return Parsed::Blank;
    if (s.size() != 1) return Parsed::Bad;
    switch (s[0]) {
        case 'T': case 't': case 'Y': case 'y':
            out = true;
            return Parsed::Value;
        case 'F': case 'f': case 'N': case 'n':
            out = false;
            return Parsed::Value;
        default:
            return Parsed::Bad;
    }
}

std::string number_text(double value, int decimals) { return palvor::format_fixed(value, decimals); }

// Keeps the exact integer digits and pads zeros, so 42 with 2 decimals gives "42.00".
std::string number_text(std::int64_t value, int decimals) {
    std::string s = std::to_string(value);
    if (decimals > 0) s += "." + std::string(std::size_t(decimals), '0');
    return s;
}

bool date_bytes(std::string_view text, std::string& out) {
    std::string_view s = trim(text);
    if (s.empty()) {
        // Eight spaces, which parse_date reads back as blank.
        out.assign(8, ' ');
        return true;
    }
    std::string digits;
    // Text in the form is_date_text accepts keeps its three digit groups, and any other
    // 8-character text is taken as it is.
    if (palvor::is_date_text(s)) {
        digits.assign(s.substr(0, 4)).append(s.substr(5, 2)).append(s.substr(8, 2));
    } else if (s.size() == 8) {
        digits.assign(s);
    } else {
        return false;
    }
    std::string check;
    // The digits must pass parse_date as a real date, so eight characters that are not digits are
    // refused here.
    if (parse_date(digits, check) != Parsed::Value) return false;
    out = digits;
    return true;
}

}  // namespace store::dbf_value
