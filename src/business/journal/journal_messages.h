#pragma once
#include <string>

// Texts of the business subsystem: the centre journal window, its search and its printed list.

namespace business::msg {

inline constexpr const char* kJournalWindowTitle = "接收业务流水窗口";
inline constexpr const char* kReceiveJournal = "接收业务流水";
inline constexpr const char* kAllTypes = "全部类型";

inline constexpr const char* kChooseTypeCode = "请选择业务类型代码：";
inline constexpr const char* kChooseTypeName = "请选择业务类型名称：";

// The search: bad input and not found, by sort item.
inline constexpr const char* kSearchPromptPrefix = "请输入要查找的“";
inline constexpr const char* kSearchPromptSuffix = "”：";
inline constexpr const char* kAmountInvalid = "输入有误：发生金额必须是数值！";
// "查无此帐户编号!"
inline std::string not_found(const std::string& item) { return "查无此" + item + "!"; }

// The printed list.
inline constexpr const char* kJournalReportTitle = "中  心  流  水  帐  明  细  表";
inline constexpr const char* kSubtotalCount = "流水数目小计：";
inline constexpr const char* kGrandTotalCount = "流水数目合计：";

}  // namespace business::msg
