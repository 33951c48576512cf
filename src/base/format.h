#pragma once
// Numbers and dates as the program shows and stores them. Money is a double; what the user sees
// is the 15-significant-digit decimal of it, rounded half away from zero where two decimals show.
#include <string>
#include <string_view>

namespace palvor {

// General format: the shortest text with up to 15 significant digits, a point, no grouping.
std::string format_general(double value);
// Fixed decimals ("0.00" is decimals = 2), rounding the 15-digit decimal half away from zero:
// 100.125 -> "100.13", 2.675 -> "2.68", -0.005 -> "-0.01".
std::string format_fixed(double value, int decimals);
inline std::string format_money(double value) { return format_fixed(value, 2); }
// The value rounded as format_fixed rounds it (money totals: 10.004 + 20.004 -> 30.01).
double round_to(double value, int decimals);
inline double round2(double value) { return round_to(value, 2); }
// Money compared as the user sees it, on the 15-significant-digit decimals rather than the
// binary difference: |a - b| < 0.01 (10.02 against 10.01 is not within, 100 against 99.995 is).
bool within_cent(double a, double b);
// The same number once both are written with 15 significant digits (0.1 + 0.2 equals 0.3).
bool same_decimal(double a, double b);
// a − b against a tolerance, all three taken as their decimals (exact to 1e-9): -1, 0 or 1 as
// a − b is below, equal to or above it. "unit − principal ≥ 0.01" is compare_difference(u, p, 0.01) >= 0.
int compare_difference(double a, double b, double tolerance);
// The value as its 15-significant-digit decimal, as a stored sum is kept (30.008000000000003 -> 30.008).
double decimal(double value);
// a + b stored as the decimal of the sum (0.1 + 0.2 is 0.3).
double decimal_sum(double a, double b);
// The amount in capital Chinese numerals as cheques and certificates write it, rounded to fen as
// format_money rounds: 100.125 -> "壹佰元壹角叁分", 1005 -> "壹仟零伍元整", 0.5 -> "伍角整".
std::string capital_amount(double value);
// Parses a number typed by a user or read from a file ("", blanks -> false).
bool parse_number(std::string_view text, double& out);

// Today as "yyyy-mm-dd": the clock's, or the date fixed by fix_today (tests; "" frees it again) or
// by the environment variable PALVOR_TODAY.
std::string today_text();
void fix_today(const std::string& date);
// True for a ten-character "yyyy-mm-dd" text with digits in the right places.
bool is_date_text(std::string_view text);
// Days of month m (1-12) of year y in the Gregorian calendar.
int days_in_month(int y, int m);
// A month 1-12 and a day that month has (the year only decides February).
bool is_real_date(int y, int m, int d);
// year, month, day -> "yyyy-mm-dd" (year as many digits as it has, month and day two).
std::string date_text(int year, int month, int day);

}  // namespace palvor
