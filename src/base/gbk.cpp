/*
 * Converts between UTF-8 and GBK bytes, measures and cuts UTF-8 text by its GBK length, and orders
 * texts by their GBK bytes. It works from two 64K-entry tables that build_tables fills by asking
 * iconv to convert each BMP code point. tables() builds them on first use, so the first call that
 * needs a lookup may throw palvor::Error. Encoding walks the UTF-8 text with next_code_point and
 * looks each code point up in encode. Decoding reads GBK byte pairs through decode and writes
 * UTF-8 with append_utf8.
 */
#include "base/gbk.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "base/errors.h"
#include "base/messages.h"

namespace gbk {
namespace detail {

std::unique_ptr<Tables> build_tables(const char* code_set) {
    // Without the converter every Chinese character would silently become '?'.
    iconv_t cd = iconv_open(code_set, "UTF-32LE");
    if (cd == iconv_t(-1)) throw palvor::Error(palvor::msg::kNoGbkConverter);
    auto tab = std::make_unique<Tables>();
    tab->encode.assign(0x10000, 0);
    tab->decode.assign(0x10000, 0);
    // ASCII below 0x80 keeps its table entries at 0; the callers handle it before any lookup.
    for (std::uint32_t cp = 0x80; cp < 0x10000; ++cp) {
        // Surrogates are not characters, so iconv is never asked about them and they keep code 0.
        if (cp >= 0xD800 && cp < 0xE000) continue;
        // Each code point below 0x10000 is sent as four UTF-32LE bytes, low byte first, with the
        // top two bytes zero.
        char in[4] = {char(cp & 0xff), char((cp >> 8) & 0xff), 0, 0};
        char out[8];
        char* ip = in;
        char* op = out;
        size_t il = 4, ol = sizeof out;
        // Resets the converter's shift state, so a code point that failed before leaves nothing
        // behind for this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // A code point iconv cannot convert keeps code 0, which from_utf8 writes as '?'.
        if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1)) continue;
        if (op - out == 2) {
            auto code = std::uint16_t((std::uint8_t(out[0]) << 8) | std::uint8_t(out[1]));
            tab->encode[cp] = code;
            // When several code points map to one GBK code, decode keeps the lowest, because the
            // loop runs upward and later ones are ignored.
            if (tab->decode[code] == 0) tab->decode[code] = std::uint16_t(cp);
        } else if (op - out == 1 && std::uint8_t(out[0]) >= 0x80) {
            // single-byte euro sign of code page 936
            tab->encode[cp] = std::uint8_t(out[0]);
        }
    }
    iconv_close(cd);
    // A converter under that name that is not GBK (中 is D6 D0) is no converter either.
    if (tab->encode[0x4E2D] != 0xD6D0) throw palvor::Error(palvor::msg::kNoGbkConverter);
    return tab;
}

}  // namespace detail

namespace {

const detail::Tables& tables() {
    // A failure is thrown to the caller and the next call tries again.
    static std::unique_ptr<detail::Tables> t;
    static std::once_flag once;
    std::call_once(once, [] { t = detail::build_tables("GBK"); });
    // call_once has returned normally, so t is set.
    return *t;
}

// Decodes one UTF-8 character; returns its length (at least 1). Invalid bytes give U+FFFD.
std::size_t next_code_point(std::string_view s, std::size_t i, std::uint32_t& cp) {
    auto c = std::uint8_t(s[i]);
    // len 0 marks a byte that cannot start a sequence, such as a stray continuation byte; a
    // sequence running past the end is also refused, and each such byte costs one position.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (std::uint8_t(s[i + k]) & 0x3f);
    return len;
}

// GBK code of a code point: 1 byte (< 0x80), 2 bytes, or 0 when GBK has no such character.
std::uint16_t encode_cp(std::uint32_t cp) {
    // ASCII passes through unchanged without touching the tables, so all-ASCII text never builds
    // them.
    if (cp < 0x80) return std::uint16_t(cp);
    if (cp >= 0x10000) return 0;
    return tables().encode[cp];
}

// Only code points below 0x10000 arrive here, all of them from the decode table, so at most three
// UTF-8 bytes are written.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

}  // namespace

std::string from_utf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp;
        i += next_code_point(utf8, i, cp);
        std::uint16_t code = encode_cp(cp);
        // ASCII is written as itself. Other characters become '?' when GBK has no code, one byte
        // for the single-byte euro, and otherwise the lead byte followed by the trail byte.
        if (cp < 0x80) {
            out += char(cp);
        } else if (code == 0) {
            out += '?';
        } else if (code < 0x100) {
            out += char(code);
        } else {
            out += char(code >> 8);
            out += char(code & 0xff);
        }
    }
    return out;
}

bool try_to_utf8(std::string_view bytes, std::string& out) {
    out.clear();
    // Two GBK bytes become at most three UTF-8 bytes, so one and a half times the input is enough
    // for Chinese text.
    out.reserve(bytes.size() * 3 / 2);
    const auto& dec = tables().decode;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = std::uint8_t(bytes[i]);
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        if (c == 0x80) {  // euro sign in code page 936
            append_utf8(out, 0x20AC);
            continue;
        }
        // A lead byte at the very end has no trail byte, so the text is refused; out keeps what
        // was converted before that point.
        if (i + 1 >= bytes.size()) return false;
        // For example, D6 D0 gives code 0xD6D0, decodes to U+4E2D and is written as E4 B8 AD.
        auto code = std::uint16_t((c << 8) | std::uint8_t(bytes[i + 1]));
        std::uint16_t cp = dec[code];
        if (cp == 0) return false;
        append_utf8(out, cp);
        ++i;
    }
    return true;
}

std::string to_utf8(std::string_view bytes) {
    std::string out;
    if (!try_to_utf8(bytes, out)) throw palvor::Error(palvor::msg::kNotGbk);
    return out;
}

std::size_t byte_length(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp;
        i += next_code_point(utf8, i, cp);
        std::uint16_t code = encode_cp(cp);
        // Each character counts as it is written by from_utf8: 1 for ASCII, for the single-byte
        // euro and for the '?' of an unmapped character, and 2 otherwise.
        n += (cp < 0x80 || (code != 0 && code < 0x100)) ? 1 : code == 0 ? 1 : 2;
    }
    return n;
}

std::string cut(std::string_view utf8, std::size_t max_bytes) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::uint32_t cp;
        std::size_t len = next_code_point(utf8, i, cp);
        std::uint16_t code = encode_cp(cp);
        // Widths match byte_length. The character that would overflow max_bytes stops the loop
        // before i moves past it.
        std::size_t w = (cp < 0x80 || code == 0 || code < 0x100) ? 1 : 2;
        if (n + w > max_bytes) break;
        n += w;
        i += len;
    }
    return std::string(utf8.substr(0, i));
}

int compare(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        auto ca = std::uint8_t(a[i]), cb = std::uint8_t(b[j]);
        if (ca < 0x80 && cb < 0x80) {  // fast path for ASCII
            if (ca != cb) return ca < cb ? -1 : 1;
            ++i, ++j;
            continue;
        }
        std::uint32_t pa, pb;
        i += next_code_point(a, i, pa);
        j += next_code_point(b, j, pb);
        // Compare as GBK byte sequences: a lead byte >= 0x81 sorts after every ASCII byte.
        std::uint32_t ka = pa < 0x80 ? pa << 8 : encode_cp(pa);
        std::uint32_t kb = pb < 0x80 ? pb << 8 : encode_cp(pb);
        if (ka == 0) ka = 0xFFFF;  // characters outside GBK sort last
        if (kb == 0) kb = 0xFFFF;
        // A single-byte euro (0x80) is shifted to 0x8000, so it sorts after ASCII and before every
        // two-byte code.
        if (ka < 0x100 && pa >= 0x80) ka <<= 8;
        if (kb < 0x100 && pb >= 0x80) kb <<= 8;
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    // When one text is a prefix of the other, the longer one is greater.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace gbk
