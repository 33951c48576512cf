/*
 * Checks typed dates and whole numbers for the line entries.
 */
#include "business/voucher/entry_checks.h"

#include <cstdlib>

#include "base/format.h"
#include "base/text_helpers.h"

namespace business {

bool is_real_date(const std::string& text) {
    if (!palvor::is_date_text(text)) return false;
    // Reads the year from characters 0-3, the month from 5-6 and the day from 8-9 of the
    // "yyyy-mm-dd" text.
    const int y = std::atoi(text.substr(0, 4).c_str()), m = std::atoi(text.substr(5, 2).c_str()),
              d = std::atoi(text.substr(8, 2).c_str());
    return palvor::is_real_date(y, m, d);
}

std::optional<long long> whole_number(const std::string& text) {
    const std::string t = palvor::trim(text);
    // At most 18 digits keeps stoll in range, since a long long holds any 18-digit number; signs
    // and decimal points are refused.
    if (t.empty() || t.size() > 18) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(t);
}

}  // namespace business
