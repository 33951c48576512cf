#pragma once
// Small rules of the line entry shared by its saving and modifying.
#include <optional>
#include <string>

namespace business {

// a + b stored as the 15-significant-digit decimal of the sum (0.1 + 0.2 is 0.3).
double decimal_sum(double a, double b);
// A real calendar date written "yyyy-mm-dd".
bool is_real_date(const std::string& text);
// A whole number as the digit keys let it be typed (blanks around allowed).
std::optional<long long> whole_number(const std::string& text);

}  // namespace business
