#pragma once
// Small rules of the line entries shared by every voucher kind.
#include <optional>
#include <string>

namespace business {

// A real calendar date written "yyyy-mm-dd".
bool is_real_date(const std::string& text);
// A whole number as the digit keys let it be typed (blanks around allowed).
std::optional<long long> whole_number(const std::string& text);

}  // namespace business
