#include "base/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <algorithm>
#include <vector>

namespace palvor {
namespace {

// The value as sign, 15 significant digits and a decimal exponent: value = 0.d1d2...d15 * 10^exp.
struct Decimal {
    bool negative = false;
    std::string digits;  // 15 digits, first non-zero unless the value is 0
    int exponent = 0;
};

Decimal to_decimal(double value) {
    Decimal d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    int e = *p == 'e' ? std::atoi(p + 1) : 0;
    d.exponent = e + 1;
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        d.negative = false;
        d.exponent = 1;
    }
    return d;
}

}  // namespace

std::string format_general(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    if (s == "-0") s = "0";
    return s;
}

std::string format_fixed(double value, int decimals) {
    if (!std::isfinite(value)) return format_general(value);
    Decimal d = to_decimal(value);
    // Integer digits followed by fraction digits, padded so that position `keep` exists.
    std::string all = d.digits;
    int int_len = d.exponent;  // digits before the point
    if (int_len <= 0) {
        all.insert(0, std::string(std::size_t(-int_len) + 1, '0'));
        int_len = 1;
    }
    std::size_t keep = std::size_t(int_len + decimals);
    if (all.size() < keep + 1) all.append(keep + 1 - all.size(), '0');
    bool round_up = all[keep] >= '5';
    all.resize(keep);
    if (round_up) {
        int i = int(keep) - 1;
        for (; i >= 0; --i) {
            if (all[std::size_t(i)] == '9') {
                all[std::size_t(i)] = '0';
            } else {
                ++all[std::size_t(i)];
                break;
            }
        }
        if (i < 0) {
            all.insert(0, "1");
            ++int_len;
        }
    }
    std::string int_part = all.substr(0, std::size_t(int_len));
    std::string frac = all.substr(std::size_t(int_len));
    auto nz = int_part.find_first_not_of('0');
    int_part = nz == std::string::npos ? "0" : int_part.substr(nz);
    bool zero = int_part == "0" && frac.find_first_not_of('0') == std::string::npos;
    std::string out = (d.negative && !zero) ? "-" : "";
    out += int_part;
    if (decimals > 0) out += "." + frac;
    return out;
}

double round_to(double value, int decimals) { return std::strtod(format_fixed(value, decimals).c_str(), nullptr); }

namespace {

// The value in units of 1e-9, from its decimal text: exact for every amount a unit books.
__int128 nano_units(double value) {
    const std::string text = format_fixed(value, 9);
    __int128 n = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return text[0] == '-' ? -n : n;
}

}  // namespace

bool within_cent(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    __int128 d = nano_units(a) - nano_units(b);
    if (d < 0) d = -d;
    return d < 10000000;
}

bool same_decimal(double a, double b) { return format_general(a) == format_general(b); }

int compare_difference(double a, double b, double tolerance) {
    const __int128 d = nano_units(a) - nano_units(b), t = nano_units(tolerance);
    return d < t ? -1 : d > t ? 1 : 0;
}

double decimal(double value) { return std::strtod(format_general(value).c_str(), nullptr); }

double decimal_sum(double a, double b) { return decimal(a + b); }

bool parse_number(std::string_view text, double& out) {
    std::string s(text);
    auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    auto e = s.find_last_not_of(" \t");
    s = s.substr(b, e - b + 1);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    // strtod accepts hex and "inf"/"nan"; a user's number is plain decimal.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    out = v;
    return true;
}

namespace {
// A fixed today: set by tests, or by PALVOR_TODAY ("yyyy-mm-dd") for scripted runs.
std::string& fixed_today() {
    static std::string today = [] {
        const char* env = std::getenv("PALVOR_TODAY");
        return env && is_date_text(env) ? std::string(env) : std::string();
    }();
    return today;
}
}  // namespace

void fix_today(const std::string& date) { fixed_today() = date; }

std::string today_text() {
    if (!fixed_today().empty()) return fixed_today();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return date_text(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int days_in_month(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

bool is_real_date(int y, int m, int d) { return m >= 1 && m <= 12 && d >= 1 && d <= days_in_month(y, m); }

bool is_date_text(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[std::size_t(i)] < '0' || s[std::size_t(i)] > '9') return false;
    return true;
}

std::string date_text(int year, int month, int day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d", year, month, day);
    return buf;
}

}  // namespace palvor

namespace palvor {
namespace {

const char* const kCapitalDigits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};

// One group of up to four digits (most significant first). Inside the group a run of zeros
// gives one 零 only when a non-zero digit follows; a 拾 always keeps its digit (壹拾).
std::string capital_group(std::string_view digits) {
    static const char* const kUnits[] = {"", "拾", "佰", "仟"};
    std::string out;
    bool zeros = false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        if (d == 0) {
            zeros = true;
            continue;
        }
        if (zeros) out += kCapitalDigits[0];
        zeros = false;
        out += kCapitalDigits[d];
        out += kUnits[digits.size() - 1 - i];
    }
    return out;
}

}  // namespace

std::string capital_amount(double value) {
    std::string text = format_fixed(value, 2);
    std::string out;
    if (!text.empty() && text[0] == '-') {
        out = "负";
        text.erase(0, 1);
    }
    const auto point = text.find('.');
    std::string yuan = text.substr(0, point);
    const int jiao = text[point + 1] - '0', fen = text[point + 2] - '0';
    if (yuan.find_first_not_of('0') == std::string::npos) yuan.clear();

    // Groups of four from the right: units, 万, 亿, 万亿; a group's mark only after a non-zero group.
    static const char* const kGroupMarks[] = {"", "万", "亿", "万亿"};
    std::vector<std::string> groups;
    for (std::size_t end = yuan.size(); end > 0;) {
        const std::size_t begin = end >= 4 ? end - 4 : 0;
        groups.push_back(yuan.substr(begin, end - begin));
        end = begin;
    }
    for (std::size_t g = groups.size(); g-- > 0;) {
        // Only inner groups are padded: leading zeros of the whole amount say nothing.
        std::string group = g + 1 == groups.size() ? groups[g] : std::string(4 - groups[g].size(), '0') + groups[g];
        std::string words = capital_group(group);
        if (words.empty()) continue;
        out += words;
        out += kGroupMarks[std::min<std::size_t>(g, 3)];
    }
    const bool has_yuan = !yuan.empty();
    if (has_yuan) out += "元";
    if (jiao == 0 && fen == 0) return has_yuan ? out + "整" : out + "零元整";
    if (jiao != 0) out += std::string(kCapitalDigits[jiao]) + "角";
    else if (has_yuan) out += kCapitalDigits[0];
    if (fen != 0) out += std::string(kCapitalDigits[fen]) + "分";
    else out += "整";
    return out;
}

}  // namespace palvor
