#pragma once
#include <string>

// Texts of the lines windows, their delete flow and the printed lists, for every voucher kind.

namespace business::msg {

inline constexpr const char* kHeaderPzh = "大流水号:";
inline constexpr const char* kHeaderZzrq = "大流水日期:";
inline constexpr const char* kNotPosted = "未记帐";
inline constexpr const char* kPosted = "已记帐";
inline constexpr const char* kRecordCount = "总记录数：";
// The main window's text for what this version does not do yet (line entry comes later).
inline constexpr const char* kNotYetAvailable = "本功能在当前版本中尚未提供。";

// Delete.
inline constexpr const char* kDeleteCaption = "删除提示";
inline constexpr const char* kLinePostedNoDelete = "该笔大流水帐已经记帐，不能再进行删除操作！";
inline std::string ask_delete_line(long long ywxh) {
    return "确定要删除小流水号为“" + std::to_string(ywxh) + "”的小流水信息吗？";
}
inline std::string ask_delete_orphan_line(long long zhbh) {
    return "该笔小流水帐（帐户编号为“" + std::to_string(zhbh) + "”）的帐户在帐户信息库中不存在！是否仍然删除该笔小流水？";
}
// Ours: the account a first deposit opened is still named by other lines, so neither goes.
inline std::string account_still_used(long long zhbh) {
    return "帐户编号为“" + std::to_string(zhbh) +
           "”的帐户由该笔小流水开户，但仍有其他缴存、支取或转存小流水使用该帐户，不能删除该笔小流水！";
}
inline constexpr const char* kNoSuchLine = "该大流水号下无此小流水号！";
inline constexpr const char* kNoSuchBatch = "无此大流水号！";

// The printed lists.
inline constexpr const char* kBatchSubtotalCount = "大流水数目小计：";
inline constexpr const char* kBatchGrandTotalCount = "大流水数目合计：";
inline constexpr const char* kLineSubtotalCount = "小流水数目小计：";
inline constexpr const char* kLineGrandTotalCount = "小流水数目合计：";

}  // namespace business::msg
