#pragma once
// Withdrawal lines entered without the dialog (palvorctl): rows of a CSV saved through the entry's
// 保存 alone, and one line's amounts changed as its modify walk saves them. UI-free apart from the
// prompter, which shows every warning and refusal once nothing is left open.
//
//   zhlx,zhzt,zhlb,xqmc,zmc,fhxm,zhbh,zh,zqbj_dw,zqbj_gr,zqbj_lx
//   到幢,活期,活期存款,阳光小区,1幢,,,,100,,
#include <optional>
#include <string>

namespace ui {
struct Session;
}

namespace business {

// Saves every row of `csv` into batch `pzh` (optional columns ywxh, zzrq, zqrq: the next number
// and today when absent or empty). Values of columns the row's type disables are ignored; a value
// the dialog's lists do not offer counts as none chosen. All rows or none: the first refusal shows
// "第n行：" and its text. Warnings show "第n行：" and their text after the rows are stored, then the
// batch's totals are stored. The number of lines added; nullopt when refused.
std::optional<long long> add_withdrawal_lines(ui::Session& session, long long pzh, const std::string& csv);

struct WithdrawalChanges {
    std::optional<std::string> unit, personal, interest;
};
// Modifies the amounts of line `ywxh` of batch `pzh` as the dialog's 保存 does (amounts not given
// keep theirs), then stores the batch's totals. False after the refusal's message.
bool modify_withdrawal_line(ui::Session& session, long long pzh, long long ywxh, const WithdrawalChanges& changes);

}  // namespace business
