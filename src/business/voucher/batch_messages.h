#pragma once
#include <string>

// Texts of the batch windows, their entry dialog, posting and un-posting. Texts that name the
// voucher kind live in its VoucherKind.

namespace business::msg {

inline constexpr const char* kChooseRange = "请选择浏览范围：";

// Batch entry.
inline constexpr const char* kNumberEmpty = "大流水号不能为空！";
inline constexpr const char* kNumberInvalid = "大流水号输入有误！";
inline constexpr const char* kNumberTaken = "大流水号重复！请重新录入！";
inline constexpr const char* kDateEmpty = "大流水日期不能为空！";
inline constexpr const char* kOperatorEmpty = "操作员不能为空！";
inline constexpr const char* kOperationDateEmpty = "操作时间不能为空！";
inline constexpr const char* kTransferTicket = "11111111";
// "缴存大流水库中无大流水号为“N”的信息，不能修改保存！"
inline std::string no_batch_to_modify(const std::string& table_title, long long pzh) {
    return table_title + "中无大流水号为“" + std::to_string(pzh) + "”的信息，不能修改保存！";
}
// A batch number that does not exist (palvorctl names batches by number).
inline std::string no_batch(const std::string& table_title, long long pzh) {
    return table_title + "中无大流水号为“" + std::to_string(pzh) + "”的信息！";
}

// Batch states.
inline constexpr const char* kPostedNoDelete = "该笔大流水帐已经记帐，不能删除！";
inline constexpr const char* kPostedNoModify = "该笔大流水帐已经记帐，不能在修改！";
inline constexpr const char* kPostedNoPost = "该笔大流水帐已经记帐，不能在进行记账确认！";
inline constexpr const char* kNotPostedNoUnpost = "该笔大流水帐尚未进行记帐确认，不能在进行取消记账！";
inline constexpr const char* kBatchHasLines = "该大流水号下有明细信息，不能删除！";
inline std::string delete_batch_question(long long pzh) {
    return "确定要删除大流水号为“" + std::to_string(pzh) + "”的大流水信息吗？";
}
inline std::string post_question(long long pzh) {
    return "确定要对大流水号为“" + std::to_string(pzh) + "”的大流水信息进行记帐确认吗？";
}
inline std::string unpost_question(long long pzh) {
    return "确定要对大流水号为“" + std::to_string(pzh) + "”的大流水信息进行取消记帐吗？";
}
inline constexpr const char* kPostCaption = "记帐确认";
inline constexpr const char* kUnpostCaption = "取消记帐";

// The posting check of the lines.
inline constexpr const char* kCheckingLines = "正在检测小流水数据，请稍候...";

// 查找 by a sort item.
inline std::string search_prompt(const std::string& item) { return "请输入要查找的“" + item + "”："; }
inline std::string not_an_integer(const std::string& item) { return "输入有误：" + item + "必须是数值！"; }
inline std::string not_a_number(const std::string& item) { return "输入有误：" + item + "必须是浮点数数值！"; }
inline std::string search_not_found(const std::string& item) { return "查无此" + item + "!"; }

}  // namespace business::msg
