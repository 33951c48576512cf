/*
 * Opens a dBase III file held whole in memory. The constructor or from_bytes fills bytes_, then
 * parse checks the header and field descriptors, records each field's offset within a record and
 * lists the records not marked deleted. A DbfRow is a pointer into bytes_ read through the
 * reader's fields_ and offsets_, so it depends on its reader staying alive and unmoved. The typed
 * getters decode raw field bytes with the dbf_value parsers, and every failure throws
 * palvor::Error through damaged or bad, naming the file and, for rows, the record and field.
 */
#include "store/dbf_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "base/format.h"
#include "store/dbf_values.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "store/messages.h"

namespace store {

using dbf_value::Parsed;

namespace {

// Little-endian 16-bit read; the caller must make sure bytes at and at + 1 exist.
std::uint32_t u16(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}

// Little-endian 32-bit value built from two 16-bit halves; bytes at through at + 3 must exist.
std::uint32_t u32(const std::string& b, std::size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

// Stored bytes as a message can show them: GBK text, or hex when they are not text.
std::string shown(std::string_view raw) {
    // Text is shown only when it decodes as GBK and every output byte is at least 0x20. UTF-8
    // multibyte bytes pass that test, but control characters force the hex form; for example,
    // bytes 0x01 0x41 are shown as "0x01 0x41".
    std::string out;
    if (gbk::try_to_utf8(raw, out)) {
        bool printable = true;
        for (char c : out) printable = printable && std::uint8_t(c) >= 0x20;
        if (printable) return out;
    }
    out.clear();
    for (char c : raw) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%s0x%02X", out.empty() ? "" : " ", unsigned(std::uint8_t(c)));
        out += hex;
    }
    return out;
}

std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw palvor::Error(msg::dbf_cannot_open(path, std::strerror(errno)));
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    // A negative tellg means the size could not be found.
    if (size < 0) throw palvor::Error(msg::dbf_cannot_open(path, std::strerror(errno)));
    std::string bytes(std::size_t(size), '\0');
    in.seekg(0);
    // A short read fails the stream and is reported like a failure to open.
    if (!in.read(bytes.data(), size)) throw palvor::Error(msg::dbf_cannot_open(path, std::strerror(errno)));
    return bytes;
}

}  // namespace

// parse runs in the constructor, so any reader that exists has passed every check.
DbfReader::DbfReader(const std::string& path) : path_(path), bytes_(read_whole_file(path)) { parse(); }

// Fills a default-constructed reader before parse, so bytes in memory pass the same checks as a
// file.
DbfReader DbfReader::from_bytes(std::string bytes, const std::string& name) {
    DbfReader r;
    r.path_ = name;
    r.bytes_ = std::move(bytes);
    r.parse();
    return r;
}

void DbfReader::damaged(const std::string& what) const { throw palvor::Error(msg::dbf_damaged(path_, what)); }

void DbfReader::parse() {
    const std::string& b = bytes_;
    if (b.size() < 32) damaged(msg::dbf_header_short);
    // Header fields read here: bytes 4 to 7 hold the record count, 8 and 9 the header length, 10
    // and 11 the record length, and 29 the language driver.
    std::size_t stated_records = u32(b, 4);
    header_length_ = u16(b, 8);
    record_length_ = u16(b, 10);
    language_driver_ = std::uint8_t(b[29]);
    // Checked before the descriptor loop, so every descriptor read below stays inside b.
    if (header_length_ > b.size()) damaged(msg::dbf_header_too_long);

    // Field descriptors follow the 32-byte header, 32 bytes each, up to the 0x0D terminator.
    std::size_t pos = 32;
    std::size_t data_width = 0;
    for (;;) {
        // The position test comes before reading b[pos], so a header that ends without the 0x0D
        // byte is reported instead of being read past.
        if (pos >= header_length_) damaged(msg::dbf_no_terminator);
        if (b[pos] == '\x0D') break;
        // A descriptor must fit wholly in the header. With header_length_ 65, the descriptor at 32
        // ends at 64 and passes, but a non-terminator byte at 64 would need 96 bytes and is
        // refused.
        if (pos + 32 > header_length_) damaged(msg::dbf_no_terminator);
        // Capped at 255 fields, the same limit check_dbf_layout keeps for writing.
        if (fields_.size() == 255) damaged(msg::dbf_too_many_fields);
        int position = int(fields_.size()) + 1;
        std::string_view raw_name(b.data() + pos, 11);
        // The name is the 11 bytes cut at the first NUL (or all 11 when there is none), then
        // trimmed of spaces and NULs.
        raw_name = dbf_value::trim(raw_name.substr(0, std::min(raw_name.find('\0'), raw_name.size())));
        std::string name;
        if (raw_name.empty() || !gbk::try_to_utf8(raw_name, name)) damaged(msg::dbf_bad_field_name(position));
        // Lowered in ASCII only, so GBK bytes keep their values; matching by dbf_field_index still
        // ignores case.
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (dbf_field_index(fields_, name) >= 0) damaged(msg::dbf_duplicate_field(name));

        char type = b[pos + 11];
        // Length and decimals are single unsigned bytes, so length is 0 to 255 and only 0 is
        // refused for C, N, F and opaque types.
        int length = std::uint8_t(b[pos + 16]);
        int decimals = std::uint8_t(b[pos + 17]);
        // Other types (memo, binary) are kept as bytes; a type byte that is no letter is damage.
        if (!dbf_type_letter(type)) damaged(msg::dbf_unknown_type(name, shown(std::string_view(&type, 1))));
        bool width_ok = length >= 1 && (type != 'D' || length == 8) && (type != 'L' || length == 1);
        if (!width_ok) damaged(msg::dbf_bad_field_width(name, length));
        if (type != 'N' && type != 'F') decimals = 0;  // FoxPro puts other things there
        fields_.push_back({name, DbfType(type), length, decimals});
        // Offsets start at 1 because byte 0 of each record is the deletion flag; for example,
        // fields of lengths 10 and 8 sit at 1 and 11.
        offsets_.push_back(int(1 + data_width));
        data_width += std::size_t(length);
        pos += 32;
    }
    if (fields_.empty()) damaged(msg::dbf_no_fields);
    // A record may be wider than its fields but not narrower, so raw() stays inside the record.
    // Since there is at least one field of length at least 1, record_length_ is then at least 2
    // and the division below never divides by zero.
    if (record_length_ < 1 + data_width) damaged(msg::dbf_bad_record_length);

    // Every record the header counts must be in the file; a short file has lost rows.
    std::size_t room = (b.size() - header_length_) / record_length_;
    // room counts whole records after the header, ignoring a trailing partial record or end
    // marker. For example, 1000 bytes after the header with 100-byte records give a room of 10, so
    // a header claiming 11 records is refused.
    if (stated_records > room) damaged(msg::dbf_records_missing((long long)stated_records, (long long)room));
    record_count_ = int(stated_records);  // bounded by the file size, which fits in memory
    live_.reserve(stated_records);
    // A record whose first byte is '*' is deleted; the others are kept by index in live_, which
    // row() and the iterator go through.
    for (std::size_t i = 0; i < stated_records; ++i)
        if (b[header_length_ + i * record_length_] != '*') live_.push_back(int(i));
}

int DbfReader::require_field(std::string_view name) const {
    int i = field_index(name);
    if (i < 0) throw palvor::Error(msg::dbf_no_such_field(path_, std::string(name)));
    return i;
}

std::string DbfReader::last_update() const {
    // Byte 1 counts years from 1900, so years up to 2155 can be stored; bytes 2 and 3 hold month
    // and day.
    int year = 1900 + std::uint8_t(bytes_[1]);
    return palvor::date_text(year, std::uint8_t(bytes_[2]), std::uint8_t(bytes_[3]));
}

DbfRow DbfReader::record(int index) const {
    if (index < 0 || index >= record_count_) throw std::out_of_range("dbf record index");
    // The number given to the row is index + 1, so messages count records from 1.
    return DbfRow(this, bytes_.data() + header_length_ + std::size_t(index) * record_length_, index + 1);
}

DbfRow DbfReader::row(int index) const {
    if (index < 0 || index >= row_count()) throw std::out_of_range("dbf row index");
    // Maps the row index through live_ to a record index, which skips deleted records.
    return record(live_[std::size_t(index)]);
}

// ---- DbfRow ----

int DbfRow::index(std::string_view name) const { return reader_->require_field(name); }

const DbfField& DbfRow::field(int i) const {
    // A position out of range is named in the message as "#" with its 1-based number.
    if (i < 0 || i >= reader_->field_count())
        throw palvor::Error(msg::dbf_no_such_field(reader_->path_, "#" + std::to_string(i + 1)));
    return reader_->fields_[std::size_t(i)];
}

void DbfRow::bad(int i, const std::string& what) const {
    throw palvor::Error(msg::dbf_bad_value(reader_->path_, number_, field(i).name, what));
}

std::string_view DbfRow::raw(int i) const {
    const DbfField& f = field(i);
    // A view of f.length bytes at the field's offset within this record; parse has already made
    // sure the range lies inside bytes_.
    return std::string_view(data_ + reader_->offsets_[std::size_t(i)], std::size_t(f.length));
}

// A field holding only spaces or NULs counts as blank, whatever its type.
bool DbfRow::is_blank(int i) const { return dbf_value::trim(raw(i)).empty(); }

void DbfRow::require_decoded(int i) const {
    // Opaque fields can only be read through raw(), so every typed getter calls this first.
    if (field(i).is_opaque()) bad(i, msg::dbf_opaque_value(char(field(i).type)));
}

// For N and F, a whole number is shown without a point, for example "  12" gives "12". Other
// numbers, such as "1.50", go through parse_number and format_general. A blank N, F or D gives ""
// and true, while an opaque type falls to false.
bool DbfRow::try_text(int i, std::string& out) const {
    std::string_view r = raw(i);
    switch (field(i).type) {
        case DbfType::Character:
            out.clear();
            return gbk::try_to_utf8(dbf_value::trim_right(r), out);
        case DbfType::Numeric:
        case DbfType::Float: {
            std::int64_t n = 0;
            double v = 0;
            switch (dbf_value::parse_integer(r, n)) {
                case Parsed::Blank:
                    out.clear();
                    return true;
                case Parsed::Value:
                    out = std::to_string(n);
                    return true;
                case Parsed::Bad:
                    break;
            }
            if (dbf_value::parse_number(r, v) != Parsed::Value) return false;
            out = palvor::format_general(v);
            return true;
        }
        case DbfType::Date:
            out.clear();
            return dbf_value::parse_date(r, out) != Parsed::Bad;
        case DbfType::Logical:
            out = std::string(dbf_value::trim(r));
            return true;
    }
    return false;
}

// When try_text fails, real() or date() is called only for the more precise error it throws for a
// bad N, F or D value. An opaque field is stopped by require_decoded, so only a C field that is
// not GBK reaches the last line.
std::string DbfRow::text(int i) const {
    std::string out;
    if (try_text(i, out)) return out;
    require_decoded(i);
    switch (field(i).type) {
        case DbfType::Numeric:
        case DbfType::Float:
            real(i);
            break;
        case DbfType::Date:
            date(i);
            break;
        default:
            break;
    }
    bad(i, msg::dbf_not_gbk);
}

// Order of steps: opaque and D fields are refused, then any value parse_integer accepts is
// returned as is, with a blank reading as 0. A bad N or F is read as real and rounded by llround,
// for example "2.5" gives 3. An L field gives 1 or 0.
std::int64_t DbfRow::integer(int i) const {
    require_decoded(i);
    std::string_view r = raw(i);
    if (field(i).type == DbfType::Date) bad(i, msg::dbf_not_integer(shown(dbf_value::trim(r))));
    std::int64_t n = 0;
    Parsed p = dbf_value::parse_integer(r, n);
    if (p != Parsed::Bad) return n;
    switch (field(i).type) {
        case DbfType::Numeric:
        case DbfType::Float: {
            double v = real(i);
            // 9.2e18 lies just under the int64 limit, so any value llround could not hold is
            // refused first.
            if (std::fabs(v) >= 9.2e18) bad(i, msg::dbf_not_integer(std::string(dbf_value::trim(r))));
            return std::llround(v);
        }
        case DbfType::Logical:
            return boolean(i) ? 1 : 0;
        default:
            bad(i, msg::dbf_not_integer(text(i)));
    }
}

// An L field gives 1 or 0, with blank or '?' reading as 0. A blank C, N or F also gives 0, since
// only Bad returns false. D and opaque fields always return false.
bool DbfRow::try_real(int i, double& out) const {
    const DbfField& f = field(i);
    std::string_view r = raw(i);
    if (f.type == DbfType::Logical) {
        bool v = false;
        if (dbf_value::parse_logical(r, v) == Parsed::Bad) return false;
        out = v ? 1.0 : 0.0;
        return true;
    }
    double v = 0;
    if (f.type == DbfType::Date || f.is_opaque() || dbf_value::parse_number(r, v) == Parsed::Bad) return false;
    out = v;
    return true;
}

// An L field goes through boolean so that a bad logical is reported as such. For other types, an
// opaque field is reported by require_decoded and anything else as not a number.
double DbfRow::real(int i) const {
    const DbfField& f = field(i);
    if (f.type == DbfType::Logical) return boolean(i) ? 1.0 : 0.0;
    double v = 0;
    if (try_real(i, v)) return v;
    require_decoded(i);
    bad(i, msg::dbf_not_number(shown(dbf_value::trim(raw(i)))));
}

// A C field is first turned by date_bytes into 8 digits or 8 spaces, then C and D share
// parse_date. A blank becomes 8 spaces, which parse_date reads as blank, giving "". N and F fields
// are refused.
std::string DbfRow::date(int i) const {
    require_decoded(i);
    std::string_view r = raw(i);
    std::string bytes;
    if (field(i).type == DbfType::Character) {
        // A date kept in a text field, as "yyyy-mm-dd" or "yyyymmdd".
        if (!dbf_value::date_bytes(text(i), bytes)) bad(i, msg::dbf_not_date(shown(dbf_value::trim(r))));
        r = bytes;
    }
    std::string out;
    if ((field(i).type != DbfType::Date && field(i).type != DbfType::Character) ||
        dbf_value::parse_date(r, out) == Parsed::Bad)
        bad(i, msg::dbf_not_date(shown(dbf_value::trim(r))));
    return out;
}

// A blank or '?' logical leaves v false. N and F are true when nonzero, with a blank reading as 0
// and so false. A C field is compared whole after trailing blanks are cut, so only the exact
// listed values are true.
bool DbfRow::boolean(int i) const {
    require_decoded(i);
    std::string_view r = raw(i);
    switch (field(i).type) {
        case DbfType::Logical: {
            bool v = false;
            if (dbf_value::parse_logical(r, v) == Parsed::Bad) bad(i, msg::dbf_not_logical(shown(r)));
            return v;
        }
        case DbfType::Numeric:
        case DbfType::Float:
            return real(i) != 0;
        case DbfType::Character: {
            std::string t = text(i);
            return t == "T" || t == "t" || t == "Y" || t == "y" || t == "1" || t == "是";
        }
        default:
            bad(i, msg::dbf_not_logical(shown(dbf_value::trim(r))));
    }
}

}  // namespace store
