// The model's tables written as the older installation kept them: one Paradox table per live and
// code table, text as GBK alpha fields of the column's width in bytes, integers as long (the rate
// table's number as short), money and areas as number, dates as date, flags as logical, notes as
// memo; keyed tables in key order with their .px primary index, the user table without one.
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

#include "base/format.h"
#include "base/gbk.h"
#include "old_installation.h"
#include "paradox_writer.h"
#include "store/catalogue.h"
#include "store/sqlite.h"

namespace tools {
namespace fs = std::filesystem;

namespace {

// A live column and the field that holds it; `as_text`: a number or date kept in an alpha field.
struct Field {
    const store::Column* column;
    paradox::Column px;
    bool as_text = false;
};

bool is(OldVariant v, OldVariant want, const store::TableDef& def, const char* table) {
    return v == want && def.name == table;
}

std::vector<Field> layout(const store::TableDef& def, OldVariant v) {
    std::vector<Field> out;
    for (const auto& c : def.columns) {
        if (c.internal()) continue;
        paradox::Column px{c.name, pxfAlpha, std::clamp(c.width, 1, 255)};
        switch (c.type) {
        case store::ColumnType::Integer: px = {c.name, char(def.name == "jzlxdmk" ? pxfShort : pxfLong)}; break;
        case store::ColumnType::Float: px = {c.name, pxfNumber}; break;
        case store::ColumnType::Date: px = {c.name, pxfDate}; break;
        case store::ColumnType::Bool: px = {c.name, pxfLogical}; break;
        case store::ColumnType::Memo: px = {c.name, pxfMemoBLOb}; break;
        default: break;
        }
        const bool as_text = (is(v, OldVariant::BadDate, def, "jbxx_zhxxk") && c.name == "khrq") ||
                             (is(v, OldVariant::TextInNumber, def, "jbxx_hxxk") && c.name == "jzmj");
        if (as_text) px = {c.name, pxfAlpha, 20};
        out.push_back({&c, px, as_text});
    }
    if (is(v, OldVariant::OlderLayout, def, "jbxx_zhxxk")) out.pop_back();
    return out;
}

int key_fields(const store::TableDef& def) {
    for (std::size_t i = 0; i < def.key.size(); ++i)
        if (def.columns[i].name != def.key[i]) throw std::runtime_error("key of " + def.name + " does not lead");
    return int(def.key.size());
}

std::string file_name(const std::string& table, const char* ext, OldVariant v) {
    std::string name = table + ext;
    if (v == OldVariant::UpperCase)
        for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

// The text a faulty variant puts in place of record `record`'s (1-based) value, or empty.
std::string fault(const store::TableDef& def, OldVariant v, int record, const store::Column& c) {
    if (record == 2 && is(v, OldVariant::BadDate, def, "jbxx_zhxxk") && c.name == "khrq") return "2024-02-30";
    if (record == 3 && is(v, OldVariant::TextInNumber, def, "jbxx_hxxk") && c.name == "jzmj") return "八十九点五";
    return {};
}

void write_table(store::Database& model, const store::TableDef& def, const fs::path& path, OldVariant v) {
    const std::vector<Field> fields = layout(def, v);
    std::vector<paradox::Column> columns;
    std::string select;
    for (const auto& f : fields) {
        columns.push_back(f.px);
        select += (select.empty() ? "" : ", ") + store::quote_identifier(f.column->name);
    }
    paradox::Options options;
    options.key_fields = key_fields(def);
    if (is(v, OldVariant::Encrypted, def, "passwd")) options.password = "palvor";
    paradox::TableWriter w(path, columns, options);
    auto q = model.prepare("SELECT " + select + " FROM " + store::quote_identifier(def.name) + " ORDER BY " +
                           store::key_order(def));
    std::int64_t first_key = 0;
    for (int record = 1; q.step(); ++record) {
        w.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field& f = fields[i];
            const int at = int(i);
            if (q.is_null(at)) continue;
            if (const std::string bad = fault(def, v, record, *f.column); !bad.empty()) {
                w.text(at, bad);
                continue;
            }
            switch (f.column->type) {
            case store::ColumnType::Integer:
            case store::ColumnType::Bool: {
                std::int64_t n = q.integer(at);
                if (i == 0 && record == 1) first_key = n;
                if (i == 0 && record == 2 && is(v, OldVariant::DuplicateKey, def, "jbxx_hxxk")) n = first_key;
                w.integer(at, n);
                break;
            }
            case store::ColumnType::Float:
                if (f.as_text) w.text(at, palvor::format_general(q.real(at)));
                else w.number(at, q.real(at));
                break;
            case store::ColumnType::Date:
                if (f.as_text) w.text(at, q.text(at));
                else w.date(at, q.text(at));
                break;
            default: {
                const std::string text = q.text(at);
                const int room = f.px.type == pxfAlpha ? f.px.size : paradox::natural_size(f.px.type) - 10;
                if (int(gbk::byte_length(text)) > room)
                    throw std::runtime_error(def.name + "." + f.column->name + " too long for its field: " + text);
                w.text(at, text);
            }
            }
        }
        w.add();
    }
    w.finish();
}

}  // namespace

void write_old_tables(store::Database& model, const fs::path& tables_dir, OldVariant v) {
    std::error_code ec;
    fs::create_directories(tables_dir, ec);
    for (const auto& def : store::catalogue()) {
        if (v == OldVariant::MissingTable && def.name == "jbxx_hxxk") continue;
        write_table(model, def, tables_dir / file_name(def.name, ".db", v), v);
    }
    if (v == OldVariant::Truncated) {
        // A copy that stopped part-way: the last kilobyte of the journal is missing.
        const fs::path cut = tables_dir / file_name("ywcl_ywls_dw", ".db", v);
        const auto size = fs::file_size(cut);
        fs::resize_file(cut, size - std::min<std::uintmax_t>(size / 2, 1024));
    }
}

}  // namespace tools
