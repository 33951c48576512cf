#pragma once
// Writes small Paradox tables with pxlib's own writer, for tests of reading an older
// installation's tables. A cell is given as text ("2023-03-15", "8229.87", "1") or nullopt for NULL.
extern "C" {  // the header declares no C linkage of its own
#include <paradox.h>
}

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/gbk.h"

namespace test_paradox {

struct Column {
    std::string name;
    char type;         // pxfAlpha, pxfNumber, ...
    int size = 0;      // 0: the type's own size
    int decimals = 0;  // BCD
};
using Row = std::vector<std::optional<std::string>>;

inline int natural_size(char type) {
    switch (type) {
    case pxfShort: return 2;
    case pxfLogical: return 1;
    case pxfLong: case pxfAutoInc: case pxfDate: case pxfTime: return 4;
    case pxfNumber: case pxfCurrency: case pxfTimestamp: return 8;
    case pxfBCD: return 17;
    default: return 10;
    }
}

inline long day_number(const std::string& date) {
    return PX_GregorianToSdn(std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2))) -
           1721425;
}

inline long milliseconds(const std::string& time) {
    return (std::stol(time.substr(0, 2)) * 3600 + std::stol(time.substr(3, 2)) * 60 + std::stol(time.substr(6, 2))) * 1000;
}

// `code_page` 0 writes a header that names none. Alpha text is written as GBK.
// A non-empty `password` writes an encrypted table.
inline void write(const std::filesystem::path& path, const std::vector<Column>& columns, const std::vector<Row>& rows,
                  int code_page = 936, const std::string& password = {}) {
    PX_boot();
    pxdoc_t* px = PX_new();
    // pxlib owns the field list it is given and frees it with the document.
    auto* fields = static_cast<pxfield_t*>(std::calloc(columns.size(), sizeof(pxfield_t)));
    std::vector<int> sizes;
    int record = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        fields[i].px_fname = strdup(c.name.c_str());
        fields[i].px_ftype = c.type;
        fields[i].px_flen = c.size ? c.size : natural_size(c.type);
        fields[i].px_fdc = c.decimals;
        sizes.push_back(fields[i].px_flen);
        record += fields[i].px_flen;
    }
    if (PX_create_file(px, fields, int(columns.size()), path.string().c_str(), pxfFileTypNonIndexDB) < 0)
        throw std::runtime_error("cannot create " + path.string());
    px->px_head->px_doscodepage = code_page;  // PX_set_value refuses 0
    if (!password.empty()) PX_set_parameter(px, "password", password.c_str());
    std::vector<char> data(std::size_t(record), 0);
    for (const Row& row : rows) {
        std::memset(data.data(), 0, data.size());
        int at = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            char* p = data.data() + at;
            const int n = sizes[i];
            at += n;
            if (!row[i]) continue;
            const std::string& v = *row[i];
            switch (columns[i].type) {
            case pxfAlpha: {
                std::string g = gbk::from_utf8(v);
                PX_put_data_alpha(px, p, n, g.data());
                break;
            }
            case pxfNumber: case pxfCurrency: PX_put_data_double(px, p, n, std::stod(v)); break;
            case pxfShort: PX_put_data_short(px, p, n, short(std::stoi(v))); break;
            case pxfLong: case pxfAutoInc: PX_put_data_long(px, p, n, std::stoi(v)); break;
            case pxfLogical: PX_put_data_byte(px, p, n, v == "1" ? 1 : 0); break;
            case pxfDate: PX_put_data_long(px, p, n, int(day_number(v))); break;
            case pxfTime: PX_put_data_long(px, p, n, int(milliseconds(v))); break;
            case pxfTimestamp:
                PX_put_data_double(px, p, n, double(day_number(v)) * 86400000.0 + double(milliseconds(v.substr(11))));
                break;
            case pxfBCD: {
                std::string s = v;
                PX_put_data_bcd(px, p, columns[i].decimals, s.data());
                break;
            }
            default: std::memcpy(p, v.data(), std::min<std::size_t>(v.size(), std::size_t(n))); break;
            }
        }
        PX_put_record(px, data.data());
    }
    PX_close(px);
    PX_delete(px);
}

}  // namespace test_paradox
