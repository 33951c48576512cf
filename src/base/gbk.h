#pragma once
// GBK text: the program keeps text as UTF-8 and converts at the file boundary. Ordering of
// Chinese text follows GBK bytes, which gives pinyin order for the common characters.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gbk {

// Every function throws palvor::Error when the system has no GBK converter (iconv).

// UTF-8 to GBK bytes. A character GBK cannot hold becomes '?'.
std::string from_utf8(std::string_view utf8);
// GBK bytes to UTF-8. Throws palvor::Error on bytes that are not valid GBK.
std::string to_utf8(std::string_view bytes);
// As to_utf8, but reports failure instead of throwing.
bool try_to_utf8(std::string_view bytes, std::string& out);

// Length in GBK bytes of a UTF-8 text.
std::size_t byte_length(std::string_view utf8);
// The longest prefix of a UTF-8 text whose GBK form fits in max_bytes; never splits a character.
std::string cut(std::string_view utf8, std::size_t max_bytes);

// Compares two UTF-8 texts by their GBK bytes (<0, 0, >0).
int compare(std::string_view a, std::string_view b);

namespace detail {
// Code point <-> GBK tables built once from iconv, so conversions and comparisons need no
// allocation and no iconv call per character.
struct Tables {
    std::vector<std::uint16_t> encode;  // code point (BMP) -> GBK code, 0 when none
    std::vector<std::uint16_t> decode;  // (lead << 8 | trail) -> code point, 0 when invalid
};
// Builds the tables through iconv's `code_set`; throws palvor::Error when it cannot.
std::unique_ptr<Tables> build_tables(const char* code_set);
}  // namespace detail

}  // namespace gbk
