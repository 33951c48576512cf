/*
 * Describes and checks dBase field layouts. is_opaque and layout classify a DbfField by its type
 * letter, and dbf_name_equal and dbf_field_index match names without regard to ASCII case.
 * check_dbf_layout applies the name and width rules field by field before a file is written, with
 * valid_width stricter for the five known types than for opaque ones.
 */
#include "store/dbf_field.h"

#include <strings.h>

#include "base/errors.h"
#include "store/messages.h"

namespace store {

// Any type letter outside the five listed cases, such as a memo 'M', counts as opaque; the switch
// has no default, so every other letter falls through to true.
bool DbfField::is_opaque() const {
    switch (type) {
        case DbfType::Character:
        case DbfType::Numeric:
        case DbfType::Float:
        case DbfType::Logical:
        case DbfType::Date:
            return false;
    }
    return true;
}

// Accepts printable ASCII from '!' to '~'. Space and control bytes fail, and so do bytes from 0x7F
// up, whether char is signed (they are negative) or unsigned (they exceed 0x7F).
bool dbf_type_letter(char type) { return type > ' ' && type < 0x7F; }

std::string DbfField::layout() const {
    std::string t(1, char(type));
    if (type == DbfType::Date || type == DbfType::Logical) return t;
    // Only N and F show decimals, so a C field gives just the length and a D or L field the letter
    // alone.
    if (is_numeric()) return t + "(" + std::to_string(length) + "," + std::to_string(decimals) + ")";
    return t + "(" + std::to_string(length) + ")";
}

bool dbf_name_equal(std::string_view a, std::string_view b) {
    // Sizes are compared first, so strncasecmp compares exactly size() bytes of each view and
    // never reads past the shorter one.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Linear search returning the first match; layouts passed by check_dbf_layout or parse hold at
// most one field per name.
int dbf_field_index(const std::vector<DbfField>& fields, std::string_view name) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (dbf_name_equal(fields[i].name, name)) return int(i);
    return -1;
}

namespace {

bool valid_name(const std::string& n) {
    // Names are 1 to 10 ASCII characters: a letter first, then letters, digits or underscores, so
    // bytes outside ASCII such as GBK text are refused.
    if (n.empty() || n.size() > 10) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(n[0])) return false;
    for (char c : n)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

bool valid_width(const DbfField& f) {
    switch (f.type) {
        case DbfType::Character:
            return f.length >= 1 && f.length <= 254 && f.decimals == 0;
        // Decimals must leave room for at least a digit and the point: N(4,2) passes and N(3,2)
        // does not, while zero decimals allow any length from 1 to 254.
        case DbfType::Numeric:
        case DbfType::Float:
            // dBase itself stops at 20 digits; wider ones other programs wrote are kept as they are.
            return f.length >= 1 && f.length <= 254 && f.decimals >= 0 && f.decimals <= 15 &&
                   (f.decimals == 0 || f.decimals <= f.length - 2);
        case DbfType::Date:
            return f.length == 8 && f.decimals == 0;
        case DbfType::Logical:
            return f.length == 1 && f.decimals == 0;
    }
    // Opaque types need only a printable type letter, a length of 1 to 254 and no decimals.
    return dbf_type_letter(char(f.type)) && f.length >= 1 && f.length <= 254 && f.decimals == 0;
}

}  // namespace

// Each field is compared with all earlier ones, so the error names the later of two duplicates;
// the order of checks means a bad name is reported before a bad width.
void check_dbf_layout(const std::vector<DbfField>& fields) {
    if (fields.empty() || fields.size() > 255) throw palvor::Error(msg::dbf_layout_count(int(fields.size())));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DbfField& f = fields[i];
        if (!valid_name(f.name)) throw palvor::Error(msg::dbf_layout_name(f.name));
        if (!valid_width(f)) throw palvor::Error(msg::dbf_layout_width(f.name));
        for (std::size_t j = 0; j < i; ++j)
            if (dbf_name_equal(fields[j].name, f.name)) throw palvor::Error(msg::dbf_layout_duplicate(f.name));
    }
}

}  // namespace store
