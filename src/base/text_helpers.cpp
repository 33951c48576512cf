/*
 * Cuts, measures and searches UTF-8 text by characters, and filters typed keys. char_starts gives
 * the byte offset of each character plus the end offset, and right_part, left_part, last_pos and
 * char_count all index that list. A character index k therefore lies between starts[k] and
 * starts[k+1].
 */
#include "base/text_helpers.h"

#include <cctype>

#include <algorithm>

#include <vector>

namespace palvor {
namespace {

// Byte offsets where each character starts, plus the end. A byte that cannot start a valid
// sequence is a character of its own, so no text is ever cut inside a character.
std::vector<std::size_t> char_starts(std::string_view s) {
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < s.size()) {
        starts.push_back(i);
        unsigned char c = static_cast<unsigned char>(s[i]);
        // A lead byte whose sequence would run past the end, or whose following bytes are not
        // continuation bytes, counts as a one-byte character.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > s.size()) len = 1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        i += len;
    }
    starts.push_back(s.size());
    return starts;
}

}  // namespace

// The list always ends with the end offset, so the empty text has one entry and a count of 0.
int char_count(std::string_view s) { return int(char_starts(s).size()) - 1; }

std::string right_part(std::string_view s, int n) {
    auto starts = char_starts(s);
    int count = int(starts.size()) - 1;
    if (n < 1) n = 1;
    if (n >= count) return std::string(s);
    // For "小区A", starts is {0, 3, 6, 7} and count is 3. With n = 2, the cut is at starts[1] = 3,
    // which gives "区A".
    return std::string(s.substr(starts[std::size_t(count - n)]));
}

std::string left_part(std::string_view s, int n) {
    auto starts = char_starts(s);
    int count = int(starts.size()) - 1;
    if (n < 1) n = 1;
    if (n >= count) return std::string(s);
    // For "小区A" with n = 2, the cut is at starts[2] = 6, which gives "小区".
    return std::string(s.substr(0, starts[std::size_t(n)]));
}

int last_pos(std::string_view s, std::string_view sub) {
    if (sub.empty() || sub.size() > s.size()) return 0;
    auto starts = char_starts(s);
    // Search backwards over character starts only, so a match never begins inside a character.
    for (std::size_t k = starts.size() - 1; k-- > 0;)
        if (s.compare(starts[k], sub.size(), sub) == 0) return int(k) + 1;
    return 0;
}

std::string dir_part(std::string_view path) {
    std::size_t p = path.rfind('\\');
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

bool is_digit_key(int key) { return (key >= '0' && key <= '9') || key == kKeyEnter || key == kKeyBackspace; }

bool is_decimal_key(std::string_view text, int key) {
    if (is_digit_key(key)) return true;
    // A second point is refused once the field already holds one.
    return key == '.' && text.find('.') == std::string_view::npos;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes are compared first, because std::equal only reads as far as a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return "";
    auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace palvor
