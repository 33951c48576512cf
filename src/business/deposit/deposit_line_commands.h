#pragma once
// Deposit lines entered without the dialog (palvorctl): rows of a CSV entered as a user types
// them into the line entry dialog, and one line's changeable fields. UI-free apart from the
// prompter, which shows every refusal.
//
//   zhlx,zhzt,zhlb,fwlx,xqmc,zmc,fhxm,zhbh,zh,dwjc_yjlx,dwbl,dwbje,grjc_yjlx,grbl,grbje
//   到幢,活期,活期存款,房改房,阳光小区,1幢,,新开户,,按比例,0,100,,0,0
#include <optional>
#include <string>

namespace ui {
struct Session;
}

namespace business {

// The columns a lines file must name, and those it may (ywxh, zzrq, skrq; absent or empty they
// are the next number and today).
const char* const* line_file_columns();

// Enters every row of `csv` (UTF-8, a header line first) into batch `pzh`: the names looked up
// (rewritten as stored, refused with the dialog's texts), then the account (its number, "新开户"
// for a new one, or its bank account; a found account sets the deposit state and fills empty
// bases, ratios and house type), then 保存. All rows or none: the first refusal shows "第n行："
// and its text (n counting data rows from 1). The batch's totals are stored afterwards. The
// number of lines added; nullopt when refused.
std::optional<long long> add_deposit_lines(ui::Session& session, long long pzh, const std::string& csv);

// What 修改 may change; absent fields keep the line's value. A new state without a category
// takes the state's first category, as the dialog's list does.
struct LineChanges {
    std::optional<std::string> zhzt, zhlb, fwlx, dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje;
};
// Modifies line `ywxh` of batch `pzh` as the dialog's 保存 does, then stores the batch's totals.
// False after the refusal's message.
bool modify_deposit_line(ui::Session& session, long long pzh, long long ywxh, const LineChanges& changes);

}  // namespace business
