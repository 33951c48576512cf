#pragma once
// One record of the deposit import file read and translated: the centre's codes (in either
// letter case) become the names the live tables hold. The record checks that need no table.
#include <optional>
#include <string>
#include <vector>

namespace store {
class DbfReader;
}

namespace business {

struct ImportRecord {
    int file_row = 0;  // 1-based place in the file
    std::string dwbh;
    std::string type, state, category, deposit, method, ph, house, zh;
    std::string xqmc, xqdz, zmc, zlx, fhmc, dy, cg, fh, xm, id_type, sfzh;
    double cs = 0, slzmj = 0, sldj = 0, slzje = 0, jzmj = 0, fgcbj = 0, dj = 0, zj = 0;
    double jczje = 0;
    std::string unit_basis, personal_basis;
    double dwbl = 0, grbl = 0, dw_jce = 0, gr_jce = 0;
    bool household() const;
};

// The fields the import reads, by name.
const std::vector<std::string>& import_field_names();

// Every record of the file (deleted ones left out), translated; throws palvor::Error naming the
// record and field of a value that cannot be read.
std::vector<ImportRecord> read_import_records(const store::DbfReader& file);

// Pass 2's checks of one record before any table is read, in their order, up to the deposit
// state; then those after the account's existence. The text after "导入数据中第\"n", or nullopt.
std::optional<std::string> check_codes(const ImportRecord& r);
std::optional<std::string> check_values(const ImportRecord& r);

// Records in the import's order: community, building and household name in pinyin (GBK) order,
// ties in file order.
std::vector<const ImportRecord*> in_name_order(const std::vector<ImportRecord>& records);

}  // namespace business
