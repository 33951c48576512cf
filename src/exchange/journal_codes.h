#pragma once
// The centre's journal codes and the texts the unit keeps for them. Codes the centre may add
// later are kept as received where the unit shows the column as text; the account level, state
// and category become empty, as the unit's filters only know the listed texts.
#include <string>
#include <string_view>

namespace exchange::journal_codes {

// The first character, in upper case: W 到单位, Q 到小区, Z 到幢, H 到户; else "".
std::string level(std::string_view code);
// hq 活期, fc 封存, dq 定期; else "".
std::string state(std::string_view code);
// wxjj_hq 活期存款 … wxjj_50 五年定期存款; else "".
std::string category(std::string_view code);
// Kept as received when not listed.
std::string transfer_side(std::string_view code);  // zcbz: zc 转出方, zr 转入方
std::string credit_state(std::string_view code);   // dzbz: wdz 未到帐, qr 已确认, dz 已到帐
std::string printed(std::string_view code);        // dybz: ydy 已打印
std::string fund_kind(std::string_view code);      // zjxz: zfjj 住房基金, palvor 公共维修基金
std::string destination(std::string_view code);    // ywfs: zfbt 住房补贴, palvor 公共维修基金, zfjj 住房基金
std::string reversal(std::string_view code);       // czbj: cz 冲帐, zc 正常

}  // namespace exchange::journal_codes
