/*
 * Holds the fixed captions, search refusals and report labels of the account window, and builds
 * the refusal texts of the account file's checks by inserting the offending code, number or repeat
 * count into a fixed sentence.
 */
#pragma once
// Message texts and captions of the account window and the reception of the account file.
#include <string>

namespace registry::msg {

inline constexpr const char* kAccountWindowTitle = "帐户信息录入窗口";
inline constexpr const char* kReceiveAccounts = "接收账户信息";
inline constexpr const char* kTypeLabel = "请选择存款类型：";
inline constexpr const char* kStateLabel = "请选择存款状态：";
inline constexpr const char* kCategoryLabel = "请选择存款类别：";

// Search.
inline constexpr const char* kZhbhNotNumber = "输入有误：帐户编号必须是数值！";
inline constexpr const char* kYeNotNumber = "输入有误：余额必须是数值！";
inline constexpr const char* kGblxDwNotNumber = "输入有误：单位利息余额必须是数值！";
inline constexpr const char* kGblxGrNotNumber = "输入有误：个人利息余额必须是数值！";
inline constexpr const char* kNoSuchAccountNumber = "查无此编号!";
inline constexpr const char* kNoSuchBankAccount = "查无此银行帐户!";
inline constexpr const char* kNoSuchTypeState = "查无此类型状态!";
inline constexpr const char* kNoSuchStateType = "查无此状态类型!";
inline constexpr const char* kNoSuchBalance = "查无此余额!";
inline constexpr const char* kNoSuchInterest = "查无此利息余额!";
inline constexpr const char* kNoSuchOpeningDate = "查无此开户日期!";
inline constexpr const char* kNoSuchValueDate = "查无此起息日期!";
inline constexpr const char* kNoSuchMaturityDate = "查无此到期日期!";

// The printed list.
inline constexpr const char* kAccountReportTitle = "账  户  信  息  表";
inline constexpr const char* kAccountSubtotal = "账户数目小计：";
inline constexpr const char* kAccountGrandTotal = "账户数目合计：";

// Reception of the centre's account file.
inline constexpr const char* kCheckingAccounts = "正在检测要接收的帐户信息库，请稍候...";
inline constexpr const char* kUpdatingAccounts = "正在更新账户信息库，请稍候...";

// The number is inserted exactly as the file holds it, so a non-integer such as "12a" appears
// unchanged inside the parentheses.
inline std::string ckbh_not_integer(const std::string& ckbh) {
    return "要接收的账户信息库中存款编号(" + ckbh + ")不是整数，不能下载数据！";
}
// The count is printed as passed, e.g. ckbh "105" seen 3 times gives "存款编号(105)有重复(3)".
inline std::string ckbh_repeated(const std::string& ckbh, int count) {
    return "要接收的账户信息库中存款编号(" + ckbh + ")有重复(" + std::to_string(count) + ")，不能下载数据！";
}
inline std::string zh_repeated(const std::string& zh, int count) {
    return "要接收的账户信息库中帐号(" + zh + ")有重复(" + std::to_string(count) + ")，不能下载数据！";
}
inline std::string type_invalid(const std::string& code) {
    return "要接收的账户信息库中账户类型(" + code + ")非法，不能下载数据！";
}
inline std::string state_invalid(const std::string& ckzt) {
    return "要接收的账户信息库中账户状态(" + ckzt + ")非法，不能下载数据！";
}
inline std::string state_category_mismatch(const std::string& ckzt, const std::string& cklb) {
    return "要接收的账户信息库中账户状态(" + ckzt + ")与账户类别(" + cklb + ")不匹配，不能下载数据！";
}

// The receive-all's owner check: the owner that is missing, down to its level.
inline std::string owner_missing(const std::string& code, const std::string& xqmc, const std::string* zmc,
                                 const std::string* fhmc) {
    // The text grows one level for each non-null pointer: a set zmc adds the building's name and a
    // set fhmc adds the household's name.
    std::string text = "要接收的账户信息库中账户类型为(" + code + ")的账户:\n\n小区名称(" + xqmc + ")";
    if (zmc) text += "下\n\n幢名称(" + *zmc + ")";
    if (fhmc) text += "下\n\n户名称(" + *fhmc + ")";
    // "不存在" always follows the last level added, e.g. a community and a building give "…小区名称(A)下
    // 幢名称(B)不存在".
    return text + "不存在\n\n不能下载数据！";
}

}  // namespace registry::msg
