#pragma once
// Account files the reception refuses, one variant per check of its rows, for tests:
//
//   auto v = tools::account_fault(tools::AccountFault::ZhRepeated, 2);  // row 3 repeats row 1's zh
//   centre.write_file(tools::DownloadKind::Ckzhxx, dir / "000123_ckzhxx.dbf", v);
#include "centre_download.h"

namespace tools {

enum class AccountFault {
    CkbhNotInteger,         // "12a"
    CkbhOutOfRange,         // "4294967296": not a 32-bit number
    CkbhRepeated,           // "0" + the first row's number: the same account once read
    ZhRepeated,             // the first row's bank account
    BadType,                // "X"
    BadState,               // "xx"
    StateCategoryMismatch,  // "dq" with "wxjj_hq"
};

// The fault written into row `row` (0-based, at least 1 for the repeats) of the account file;
// the faulty ckbh, zh, zhlx or ckzt value is in `value` when not null.
FileVariant account_fault(AccountFault fault, int row, std::string* value = nullptr);

}  // namespace tools
