/*
 * Message texts for the line entry dialogs and their saving services. Most are fixed texts; the
 * functions build a message by joining the values passed to them into fixed wording.
 */
#pragma once
#include <string>

// Texts of the line entry dialogs of every voucher kind and of their saving services.

namespace business::msg {

inline constexpr const char* kEntryTitle = "增加修改缴存业务明细（小流水）信息窗口";
inline constexpr const char* kCaptionError = "错误信息";
inline constexpr const char* kCaptionWarningInfo = "警告信息";
inline constexpr const char* kCaptionHint = "提示信息";
inline constexpr const char* kNewAccount = "新开户";
inline constexpr const char* kUndoNewAccount = "取消开户";

// The line number.
inline constexpr const char* kLineNumberTaken = "该大流水号下该小流水号已存在！请重新录入！";

// Names typed and chosen.
inline constexpr const char* kNoCommunityName = "无此小区名称！请重新录入！";
inline constexpr const char* kNoBuildingName = "该小区下无此幢名称！请重新录入！";
inline constexpr const char* kNoHouseholdName = "该小区该幢下无此分户名称！请重新录入！";
inline constexpr const char* kNoCommunities = "无任何小区信息！请先设置小区信息后再作业务！";
inline constexpr const char* kNoBuildings = "该小区下无任何幢信息！请先设置幢信息后再作业务！";
inline constexpr const char* kNoHouseholds = "该幢下无任何户信息！请先设置户信息后再作业务！";
// Ours: 选择帐号 when no account fits the line.
inline constexpr const char* kNoMatchingAccounts = "没有符合当前存款类型、状态、类别及小区、幢、户的存款帐户！";

// An account typed: by number ("该编号的") or by bank account ("该帐号的").
inline std::string typed_account_differs(bool by_number, const char* what, const std::string& stored) {
    // by_number chooses the opening phrase, and what names the property twice around the stored
    // value: with what "W" and stored "S" the text reads "该编号的存款帐户的帐户W(S)与当前帐户W不匹配！请重新输入".
    return std::string(by_number ? "该编号的" : "该帐号的") + "存款帐户的帐户" + what + "(" + stored +
           ")与当前帐户" + what + "不匹配！请重新输入";
}

// The field checks of 保存.
inline constexpr const char* kLineNumberEmpty = "小流水号不能是空白！请重新录入！";
inline constexpr const char* kLineNumberBad = "小流水号输入有误！请重新录入！";
inline constexpr const char* kLineNumberRepeated = "小流水号重复！请重新录入！";
inline constexpr const char* kLineDateEmpty = "小流水日期不能为空！请重新录入！";
inline constexpr const char* kTypeEmpty = "帐户类型不能为空！请重新录入！";
inline constexpr const char* kStateEmpty = "帐户状态不能为空！请重新录入！";
inline constexpr const char* kCategoryEmpty = "帐户类别不能为空！请重新录入！";
inline constexpr const char* kHouseTypeEmpty = "房屋类型不能为空！请重新录入！";
// Raised when the house type and the deposit type do not agree.
inline constexpr const char* kHouseTypeNeedsHousehold = "如果房屋类型不是“房改房”则存款类型只能是“到户”！请重新录入！";
inline constexpr const char* kCollectionDateEmpty = "收款日期不能为空！请重新录入！";
inline constexpr const char* kCommunityEmpty = "小区名称不能为空！请重新录入！";
inline constexpr const char* kBuildingEmpty = "幢名称不能为空！请重新录入！";
inline constexpr const char* kHouseholdEmpty = "户名称不能为空！请重新录入！";
inline constexpr const char* kUnitAmountNotPositive = "单位缴存额不能小于等于0！请重新录入！";
inline constexpr const char* kPersonalAmountNotPositive = "个人缴存额不能小于等于0！请重新录入！";
inline constexpr const char* kAccountNumberEmpty = "存款帐户编号不能是空白！请重新录入！";
inline constexpr const char* kAccountNumberBad = "存款帐户编号输入有误！请重新录入！";
inline constexpr const char* kBankAccountEmpty = "存款帐号不能是空白！请重新录入！";
// Ours: a date that is not a real date, and an amount or ratio that is not a number.
inline constexpr const char* kLineDateBad = "小流水日期输入有误！请重新录入！";
inline constexpr const char* kCollectionDateBad = "收款日期输入有误！请重新录入！";
// Appends the shared "输入有误" suffix to any field label, for amounts and ratios that do not parse.
inline std::string number_bad(const std::string& label) { return label + "输入有误！请重新录入！"; }

// Registry numbers.
inline constexpr const char* kCommunityMissing = "该小区名称不存在！请重新录入！";
inline constexpr const char* kBuildingMissing = "该幢名称不存在！请重新录入！";
inline constexpr const char* kHouseholdMissing = "该户名称不存在！请重新录入！";

// The account.
inline std::string account_differs(const char* what, const std::string& stored) {
    // Puts the stored value in parentheses after the property named by what.
    return std::string("该存款帐户编号的") + what + "(" + stored + ")不匹配！请重新录入！";
}
inline constexpr const char* kFixedNoContinue = "对不起，定期帐户不允许续存！请重新录入！";
inline std::string bank_account_elsewhere(long long zhbh) {
    // Shows the account number that the typed bank account already belongs to.
    return "该存款帐号的存款帐户编号(" + std::to_string(zhbh) + ")不匹配！请重新录入！";
}
inline constexpr const char* kDepositStateEmpty = "缴存状态不能是空白！请重新录入！";
inline std::string account_exists(const std::string& prefix, const std::string& yhzh) {
    // The opening parenthesis is not part of this text, so the caller's prefix must end with it
    // before yhzh.
    return prefix + yhzh + ")！不能再增加新的账号！请重新录入！";
}
inline std::string accounts_illegal(const std::string& prefix, long long count) {
    // As with account_exists, the prefix must supply the opening parenthesis; count is the number
    // of accounts found.
    return prefix + std::to_string(count) +
           ")！已经非法(只应该有一个,请您先将其调整为一个,再作业务！！！)！不能再增加新的账号！请重新录入！";
}

// Modify.
inline std::string line_gone(long long pzh, long long ywxh) {
    // Quotes both the batch number and the line number of the line that could not be found.
    return "缴存小流水库中无大流水号为“" + std::to_string(pzh) + "”小流水号为“" + std::to_string(ywxh) +
           "”的信息，不能修改保存！";
}

// Lines entered from a file (palvorctl), ours.
inline std::string not_an_item(const std::string& label, const std::string& value) {
    // For a file value that is not one of the allowed items; label names the column.
    return label + "“" + value + "”不是可选的项目！请重新录入！";
}
inline constexpr const char* kLinesFileEmpty = "小流水文件中没有任何内容！";
// Names an unknown column of a lines file; lines_file_missing names a column the file lacks.
inline std::string lines_file_column(const std::string& name) { return "小流水文件中有不认识的列“" + name + "”！"; }
inline std::string lines_file_missing(const std::string& name) { return "小流水文件中缺少列“" + name + "”！"; }

// The lines window.
inline constexpr const char* kPostedNoAdd = "该笔大流水帐已经记帐，不能再增加小流水帐！";
// Used by the lines window when the batch has already been posted.
inline constexpr const char* kPostedNoModifyLine = "该笔大流水帐已经记帐，不能再修改小流水帐！";

}  // namespace business::msg
