#pragma once
// The centre's two files about the unit itself. The account-opening file fills the first row of
// jbxx_dwxxk; the registration file fills the first row of jbxx_dwdjk, copies the number, name and
// handling institution into jbxx_dwxxk and rewrites the unit number of every community, building
// and household. Each writes its rows in one transaction (a savepoint inside a caller's).
#include <optional>
#include <string>

#include "exchange/download_kinds.h"

namespace store {
class DbfReader;
}
namespace ui {
struct Session;
}

namespace registry {

// Refuses (exchange::MergeRefused, "磁盘中的数据不是可下载的数据！") a file without rows or lacking
// a column the merge of its kind reads.
void require_download_columns(exchange::DownloadKind kind, const store::DbfReader& file, bool need_rows);

// The account-opening row; with `into_registration` the registration row's jbjgbh too (the
// receive button does that; the receive-all writes it with the registration).
void write_unit_account(ui::Session& session, const store::DbfReader& file, bool into_registration);
// The merge of the reception "dwkhxx": "接收单位开户信息成功！".
std::string merge_unit_account(ui::Session& session, const store::DbfReader& file);

struct UnitName {
    std::string dwdjh;
    std::string dwmc;
};
// The registration row and what follows from it, without touching the unit identity in memory.
// `jbjgbh`: the handling institution to store instead of the file's own (the receive-all takes
// the account-opening file's).
UnitName write_unit_registration(ui::Session& session, const store::DbfReader& file,
                                 const std::optional<std::string>& jbjgbh = std::nullopt);
// The merge of the reception "dwdjxx": writes, then takes the new number and name into the unit
// identity. Returns "接收单位登记信息成功！"; the program must then end.
std::string merge_unit_registration(ui::Session& session, const store::DbfReader& file);

// The centre's unit number as the six digits stored: 123 -> "000123"; a longer text is cut.
std::string six_digit_unit_number(long long dwbh);
// The account-opening file's handling institution (first row).
std::string unit_account_jbjgbh(const store::DbfReader& file);

}  // namespace registry
