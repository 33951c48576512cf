/*
 * Opens a Paradox .db table through pxlib and rejects it when it is encrypted, shorter than its
 * header claims, or has fields wider than its record. It then decodes each record's bytes itself.
 * The ParadoxFile constructor fills the header, the per-field byte offsets and one shared record
 * buffer. read() has pxlib copy a record into that buffer, and decode() turns each field's slice
 * into a ParadoxValue by type. BCD values are formatted by pxlib, memo bodies too long for the
 * record come from the matching .mb file, and pxlib's complaints are captured in a string instead
 * of being printed.
 */
#include "store/paradox_reader.h"


#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

#include "base/gbk.h"
#include "base/text_helpers.h"
#include "store/directory_tools.h"
#include "store/messages.h"
#include "store/pxlib.h"
#include "store/quiet_stderr.h"

namespace store {
namespace fs = std::filesystem;

namespace {

// pxlib reports through a callback; keep its last complaint instead of letting it print.
void keep_error(pxdoc_t*, int, const char* message, void* data) {
    // Each call overwrites the string, so only the latest message survives. `data` is the pointer
    // given to PX_new3.
    if (data && message) *static_cast<std::string*>(data) = message;
}

}  // namespace

// call_once runs PX_boot exactly once, even across threads, before any document is made.
// `last_error` must outlive the document; Doc keeps it beside the handle for that.
pxdoc_t* new_pxdoc(std::string* last_error) {
    static std::once_flag once;
    std::call_once(once, [] { PX_boot(); });
    return PX_new3(keep_error, nullptr, nullptr, nullptr, last_error);
}

namespace {

// Every blob-like kind maps to Memo, and unknown codes map to Other, which decode copies as raw
// bytes.
ParadoxType type_of(char code) {
    switch (code) {
    case pxfAlpha: return ParadoxType::Alpha;
    case pxfDate: return ParadoxType::Date;
    case pxfShort: return ParadoxType::Short;
    case pxfLong: return ParadoxType::Long;
    case pxfCurrency: return ParadoxType::Money;
    case pxfNumber: return ParadoxType::Number;
    case pxfLogical: return ParadoxType::Logical;
    case pxfMemoBLOb: case pxfBLOb: case pxfFmtMemoBLOb: case pxfOLE: case pxfGraphic: return ParadoxType::Memo;
    case pxfTime: return ParadoxType::Time;
    case pxfTimestamp: return ParadoxType::Timestamp;
    case pxfAutoInc: return ParadoxType::AutoIncrement;
    case pxfBCD: return ParadoxType::Bcd;
    case pxfBytes: return ParadoxType::Bytes;
    default: return ParadoxType::Other;
    }
}

bool all_zero(const unsigned char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

// Integers are stored big-endian with the sign bit flipped; all zero bytes are NULL.
bool stored_integer(const unsigned char* p, int n, std::int64_t& out) {
    // Example, a 2-byte short: 1 is stored as 80 01, so v=0x8001, flipping 0x8000 gives 0x0001,
    // which is 1. For -1, 7F FF becomes 0xFFFF with the sign set, and 0xFFFF-0x10000 = -1. Zero is
    // stored as 80 00, so all-zero bytes are free to mean NULL.
    if (all_zero(p, n)) return false;
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    const std::uint64_t sign = std::uint64_t(1) << (8 * n - 1);
    v ^= sign;
    out = (v & sign) ? std::int64_t(v) - std::int64_t(sign << 1) : std::int64_t(v);
    return true;
}

// Doubles: big-endian; a positive value has its sign bit set, a negative one all bits inverted.
bool stored_double(const unsigned char* p, double& out) {
    // Example: 1.0 has bits 3FF0… and is stored as BFF0…; the top bit is set, so clearing it
    // restores 3FF0…. -1.0 (BFF0…) is stored inverted as 400F FF…; the top bit is clear, so
    // inverting again restores it.
    if (all_zero(p, 8)) return false;
    unsigned char b[8];
    std::memcpy(b, p, 8);
    if (b[0] & 0x80) b[0] &= 0x7f;
    else for (auto& c : b) c = static_cast<unsigned char>(~c);
    std::uint64_t bits = 0;
    for (unsigned char c : b) bits = (bits << 8) | c;
    std::memcpy(&out, &bits, 8);
    return true;
}

// Pads to at least two digits; values of 100 or more print in full.
std::string two(long v) {
    char s[24];
    std::snprintf(s, sizeof s, "%02ld", v);
    return s;
}

// Milliseconds are truncated to whole seconds, and hours do not wrap: 90000000 ms gives
// "25:00:00".
std::string time_text(std::int64_t ms) {
    const long s = long(ms / 1000);
    return two(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
}

// Little-endian, unlike the record's big-endian numbers. n must be at most 4, since the result is
// 32 bits.
std::uint32_t little(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// A memo body from the .mb file, read here: pxlib's own blob reader overruns its stack on 64-bit.
// `pointer` is the field's last 10 bytes: block offset with the entry's index in its low byte, the
// length, the change count. Index 0xff: a block of its own (type 2: chunks, length, change count,
// then the body); otherwise an entry of a shared block (type 3) whose table at +12 holds five
// bytes an entry: body offset / 16, length / 16 rounded up, change count, length % 16.
bool read_blob(const std::string& path, const unsigned char* pointer, std::uint32_t length, std::string& out) {
    // The file is opened anew for each memo and closed before return on every path once opened.
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Example: at = 0x00001203 gives block 0x1200 and index 3.
    const std::uint32_t at = little(pointer, 4);
    const std::uint32_t block = at & 0xffffff00u;
    const unsigned index = at & 0xffu;
    // Every read seeks first. A failed seek or a short read yields false, which leaves `ok` false.
    auto read_at = [&](long offset, void* into, std::size_t n) {
        return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(into, 1, n, f) == n;
    };
    bool ok = false;
    unsigned char head[9];
    // A block offset of zero counts as no body, as does an unreadable 9-byte block head.
    if (block > 0 && read_at(long(block), head, sizeof head)) {
        long body = -1;
        // A block of its own is used only when its stored length matches the record's length; the
        // body starts right after the 9-byte head.
        if (index == 0xff && head[0] == 2 && little(head + 3, 4) == length) {
            body = long(block) + 9;
        } else if (index < 64 && head[0] == 3) {
            unsigned char entry[5];
            // Entry check, e.g. length 40: rounded up it is 3 sixteens with remainder 8, and
            // (3-1)*16+8 = 40. The body starts at block + offset*16.
            if (read_at(long(block) + 12 + long(index) * 5, entry, sizeof entry) && entry[1] > 0 &&
                std::uint32_t(entry[1] - 1) * 16 + entry[4] == length)
                body = long(block) + long(entry[0]) * 16;
        }
        if (body >= 0) {
            // `out` is sized before the read, so a failed read can leave it holding zero bytes
            // while `ok` is false.
            out.assign(length, '\0');
            ok = read_at(body, out.data(), length);
        }
    }
    std::fclose(f);
    return ok;
}

// Used for code pages other than GBK, where only plain ASCII passes unconverted.
bool ascii_only(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string paradox_date_text(std::int64_t days) {
    // Days since 1970-01-01, then the civil date (proleptic Gregorian).
    std::int64_t z = days - 719163 + 719468;
    // Shifting to days since 0000-03-01 puts the leap day at the end of each year. The era is
    // floored so negative day numbers work too. Example: day 719163 gives z = 719468, era 4, doe
    // 135080, yoe 369, doy 306, mp 10, so the result is 1970-01-01.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char s[64];
    std::snprintf(s, sizeof s, "%04lld-%02lld-%02lld", static_cast<long long>(y), static_cast<long long>(m),
                  static_cast<long long>(d));
    return s;
}

// The destructor closes the handle before the members are destroyed, so `error` is still alive for
// any callback.
struct ParadoxFile::Doc {
    pxdoc_t* px = nullptr;
    std::string blob_path;  // the table's .mb file; empty when there is none
    std::string error;
    ~Doc() {
        if (!px) return;
        PX_close(px);
        PX_delete(px);
    }
};

// doc_ is built first. A throw later in this constructor still destroys Doc and releases the pxlib
// handle.
ParadoxFile::ParadoxFile(const fs::path& path) : doc_(std::make_unique<Doc>()), path_(path.string()) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw ParadoxError(ParadoxError::Unreadable, msg::kFileUnreadable + path_);
    doc_->px = new_pxdoc(&doc_->error);
    if (!doc_->px) throw ParadoxError(ParadoxError::Unreadable, msg::kParadoxNoDocument + path_);
    int opened = -1;
    {
        QuietStderr quiet;
        opened = PX_open_file(doc_->px, path_.c_str());
    }
    // A null px_head means pxlib parsed no header, which is treated like a failed open.
    if (opened < 0 || !doc_->px->px_head)
        throw ParadoxError(ParadoxError::NotParadox, msg::kNotParadox + path_);
    const pxhead_t* head = doc_->px->px_head;
    if (head->px_encryption != 0) throw ParadoxError(ParadoxError::Encrypted, msg::kParadoxEncrypted + path_);
    // A truncated copy: pxlib reads the missing blocks as empty records, so the size is checked.
    const auto size = fs::file_size(path, ec);
    // Expected size = header + blocks × block size in KiB. Example: header 2048, 3 blocks of size
    // 2 gives 2048+3*2*1024 = 8192. A shorter file, or a size that cannot be read, is Truncated.
    const auto whole = std::uintmax_t(head->px_headersize) +
                       std::uintmax_t(head->px_fileblocks) * std::uintmax_t(head->px_maxtablesize) * 0x400;
    if (ec || size < whole)
        throw ParadoxError(ParadoxError::Truncated, msg::kParadoxShort + path_);
    header_.record_count = head->px_numrecords;
    header_.code_page = head->px_doscodepage;
    header_.record_size = head->px_recordsize;
    // Fields lie one after another from byte 0. Sizes 10, 4, 8 give offsets 0, 10, 14, and the
    // total of 22 must not exceed record_size, or decode would read past the buffer.
    int offset = 0;
    for (int i = 0; i < head->px_numfields; ++i) {
        const pxfield_t& f = head->px_fields[i];
        header_.fields.push_back({f.px_fname ? f.px_fname : "", type_of(f.px_ftype), f.px_flen, f.px_fdc});
        offsets_.push_back(offset);
        offset += f.px_flen;
    }
    if (offset > header_.record_size)
        throw ParadoxError(ParadoxError::NotParadox, msg::kParadoxBadLayout + path_);
    // One buffer, reused by every read(), so values must be decoded before the next read.
    record_.assign(std::size_t(header_.record_size), 0);
    // Memos longer than their head in the record live in the table's .mb file.
    const auto blobs = files_named_any_case(path.parent_path(), path.stem().string() + ".mb");
    if (!blobs.empty()) doc_->blob_path = blobs.front().string();
}

ParadoxFile::~ParadoxFile() = default;

int ParadoxFile::field_index(std::string_view name) const {
    for (std::size_t i = 0; i < header_.fields.size(); ++i)
        if (palvor::same_ignoring_case(header_.fields[i].name, name)) return int(i);
    return -1;
}

void ParadoxFile::read(int number, std::vector<ParadoxValue>& values) {
    // An out-of-range number and a pxlib failure are both reported as Truncated, with the record
    // numbered from 1.
    if (number < 0 || number >= header_.record_count ||
        !PX_get_record(doc_->px, number, record_.data()))
        throw ParadoxError(ParadoxError::Truncated, msg::paradox_record_missing(number + 1, header_.record_count) + path_);
    // Every slot is overwritten, so earlier contents of `values` never leak into this record.
    values.resize(header_.fields.size());
    for (std::size_t i = 0; i < header_.fields.size(); ++i) values[i] = decode(int(i), record_.data());
}

// `record` must hold record_size bytes and `field` must be a valid index; neither is checked here.
ParadoxValue ParadoxFile::decode(int field, const char* record) const {
    const ParadoxField& f = header_.fields[std::size_t(field)];
    const auto* p = reinterpret_cast<const unsigned char*>(record + offsets_[std::size_t(field)]);
    ParadoxValue v;
    std::int64_t i = 0;
    switch (f.type) {
    case ParadoxType::Alpha: {
        // Text ends at the first zero byte or at the field's full width. An empty result stays
        // NULL.
        const auto* end = static_cast<const unsigned char*>(std::memchr(p, 0, std::size_t(f.size)));
        const std::string_view raw(reinterpret_cast<const char*>(p), end ? std::size_t(end - p) : std::size_t(f.size));
        if (raw.empty()) return v;
        // Code page 0 or 936 is read as GBK. Other pages pass only when the bytes are ASCII and
        // otherwise throw.
        if (header_.code_page == 0 || header_.code_page == 936) {
            if (!gbk::try_to_utf8(raw, v.text))
                throw ParadoxError(ParadoxError::BadText, msg::paradox_bad_gbk(f.name) + path_);
        } else if (ascii_only(raw)) {
            v.text = std::string(raw);
        } else {
            throw ParadoxError(ParadoxError::BadText, msg::paradox_code_page(header_.code_page) + path_);
        }
        break;
    }
    case ParadoxType::Number:
    case ParadoxType::Money:
        // A Number or Money field that is not 8 bytes reads as NULL, as do all-zero bytes.
        if (f.size != 8 || !stored_double(p, v.number)) return v;
        break;
    case ParadoxType::Timestamp: {
        double ms = 0;
        if (f.size != 8 || !stored_double(p, ms)) return v;
        // The milliseconds are truncated to an integer. Division by 86400000 splits them into a
        // day number and the time of day.
        const auto total = static_cast<std::int64_t>(ms);
        v.number = ms;
        v.integer = total;
        v.text = paradox_date_text(total / 86400000) + " " + time_text(total % 86400000);
        break;
    }
    case ParadoxType::Short:
    case ParadoxType::Long:
    case ParadoxType::AutoIncrement:
        if (!stored_integer(p, f.size, i)) return v;
        v.integer = i;
        break;
    case ParadoxType::Logical:
        if (p[0] == 0) return v;
        // A zero byte is NULL. Otherwise the low seven bits decide, so 0x80 gives 0 and 0x81 gives
        // 1.
        v.integer = (p[0] & 0x7f) ? 1 : 0;
        break;
    case ParadoxType::Date:
        if (!stored_integer(p, f.size, i)) return v;
        v.integer = i;
        v.text = paradox_date_text(i);
        break;
    case ParadoxType::Time:
        if (!stored_integer(p, f.size, i)) return v;
        v.integer = i;
        v.text = time_text(i);
        break;
    case ParadoxType::Bcd: {
        if (all_zero(p, f.size)) return v;
        char* text = nullptr;
        const int rc = PX_get_data_bcd(doc_->px, const_cast<unsigned char*>(p), f.decimals, &text);
        if (rc <= 0 || !text) {
            // pxlib's text is released with the document's own free function, on failure as well
            // as success.
            if (text) doc_->px->free(doc_->px, text);
            return v;
        }
        v.text = text;
        doc_->px->free(doc_->px, text);
        break;
    }
    case ParadoxType::Memo: {
        // The record keeps the memo's head, then a 10-byte pointer: block and index, length, change count.
        if (f.size < 10 || all_zero(p, f.size)) return v;
        // Example: a 20-byte field has a 10-byte head. The length is read little-endian from bytes
        // 14 to 17, and a length up to 10 is taken from the record itself.
        const std::size_t head = std::size_t(f.size) - 10;
        std::uint32_t length = 0;
        for (int k = 3; k >= 0; --k) length = (length << 8) | p[head + 4 + std::size_t(k)];
        if (length == 0) return v;
        if (length <= head) {
            v.text.assign(reinterpret_cast<const char*>(p), length);
        } else if (!read_blob(doc_->blob_path, p + head, length, v.text)) {
            // An unreadable body still returns a non-NULL value, with `incomplete` set.
            v.incomplete = true;
        }
        break;
    }
    default:
        if (all_zero(p, f.size)) return v;
        // Bytes and Other fields are copied at full width, trailing zeros included.
        v.text.assign(reinterpret_cast<const char*>(p), std::size_t(f.size));
        break;
    }
    // Only cases that break reach here; every early return leaves the value NULL.
    v.null = false;
    return v;
}

fs::path find_paradox_table(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    // Only a regular file counts, so a directory with a matching name is skipped. The first match
    // is returned.
    for (const fs::path& found : files_named_any_case(folder, std::string(name) + ".db"))
        if (fs::is_regular_file(found, ec)) return found;
    return {};
}

}  // namespace store
