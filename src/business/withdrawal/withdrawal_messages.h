/*
 * Message texts for the withdrawal batch entry, the line dialog and the command-line line
 * commands, shown through the prompter or returned as refusal text.
 */
#pragma once
#include <string>

// Texts of the withdrawal business: the batch entry's method rule, the line entry and palvorctl.

namespace business::msg {

// Batch entry.
inline constexpr const char* kWithdrawalMethodEmpty = "支取方式不能为空！";
// Ticket rules depend on the method: this length rule and the empty-ticket rule below cover
// opposite cases.
inline constexpr const char* kWithdrawalTicketLength = "支取方式是“支票”或“内部转帐”时，票号的长度必须是8！请重新录入！";
inline constexpr const char* kWithdrawalTicketNotEmpty =
    "支取方式既不是“支票”也不是“内部转帐”时，票号必须是空白！请重新录入！";
inline constexpr const char* kWithdrawalDestination = "支取方式是“内部转帐”时，支取去向必须是“住房基金”！请重新录入！";
// palvorctl, ours.
inline constexpr const char* kWithdrawalPurposeNotOffered = "支取用途必须是代码为09、11或99的用途！请重新录入！";
inline constexpr const char* kWithdrawalMethodNotOffered = "支取方式只能是“主动付款”或“内部转帐”！请重新录入！";

// Line entry.
inline constexpr const char* kWithdrawalEntryTitle = "增加修改支取业务明细（小流水）信息窗口";
inline constexpr const char* kNoWithdrawalAccount = "该幢或该户无相应支取的存款帐户！不能进行支取操作！";
inline constexpr const char* kWithdrawalNotDue = "该定期支取帐户尚未到期！若强行支取将损失定期利息！";
inline constexpr const char* kUnitAbovePrincipal = "单位支取额不能大于帐户单位本金！请重新录入！";
inline constexpr const char* kUnitBelowZero = "单位支取额不能小于0！请重新录入！";
// There are two lower bounds for the unit amount: the one above refuses only negatives, this one
// refuses zero as well.
inline constexpr const char* kUnitNotPositive = "单位支取额不能小于等于0！请重新录入！";
inline constexpr const char* kPersonalAbovePrincipal = "个人支取额不能大于帐户个人本金！请重新录入！";
inline constexpr const char* kInterestAboveCapitalised = "利息支取额不能大于帐户滚本利息！请重新录入！";
inline constexpr const char* kWithdrawalDateEmpty = "支取日期不能为空！请重新录入！";
// Ours: a withdrawal date that is not a real date.
inline constexpr const char* kWithdrawalDateBad = "支取日期输入有误！请重新录入！";
inline constexpr const char* kWithdrawalStateEmpty = "支取状态不能是空白！请重新录入！";
inline constexpr const char* kBankAccountMissing = "该存款帐号不存在！请重新录入！";
// These two are short labels, not sentences like the messages around them.
inline constexpr const char* kCloses = "销户支取";
inline constexpr const char* kPartial = "部分支取";
// The batch and line numbers appear in decimal; this is the text for a modify whose line is no
// longer stored.
inline std::string withdrawal_line_gone(long long pzh, long long ywxh) {
    return "支取小流水库中无大流水号为“" + std::to_string(pzh) + "”小流水号为“" + std::to_string(ywxh) +
           "”的信息，不能修改保存！";
}

}  // namespace business::msg
