/*
 * Holds the fixed texts, as null-terminated constants, that the roster windows show, that the
 * print-file builds report when they fail or are in progress, and that the printed forms carry.
 * Each constant is inline constexpr in a header, so it is one object shared by every file that
 * includes it.
 */
#pragma once
// Texts of the roster windows, their print files and forms.
namespace rosters::msg {

// Building the print files.
inline constexpr const char* kDepositCopyFailed = "清空缴存信息打印库失败！不能打印！";
inline constexpr const char* kHouseTypeCopyFailed = "清空房屋类型打印库失败！不能打印！";
inline constexpr const char* kDepositProgress = "正在生成缴存清册，请稍候...";

// Printing.
inline constexpr const char* kNothingToPrint = "没有符合打印条件的记录！";
inline constexpr const char* kCommunityLevelNotOpen = "对不起！到小区的功能尚未开通！不能打印！请您原谅！";

// The deposit roster window.
inline constexpr const char* kDepositWindowTitle = "缴存清册打印窗口";
inline constexpr const char* kDepositRangeGroup = "请选择要打印的缴存业务范围：";
inline constexpr const char* kByNumberPrint = "按大流水号打印：";
inline constexpr const char* kByDatePrint = "按大流水日期打印：";
inline constexpr const char* kBatchCount = "大流水帐笔数：";
inline constexpr const char* kLineCount = "小流水帐笔数：";
inline constexpr const char* kDepositTotal = "缴存总金额：";
inline constexpr const char* kRosterPreview = "交存清册预览";
inline constexpr const char* kRosterPrint = "交存清册打印";
inline constexpr const char* kDepositCertificatePreview = "交存书预览";
inline constexpr const char* kDepositCertificatePrint = "交存书打印";
inline constexpr const char* kQuit = "退出";

// Forms.
inline constexpr const char* kCentreLine = "住房公共维修基金管理中心";
inline constexpr const char* kDepositRosterTitle = "公共维修基金交存清册";
inline constexpr const char* kDepositRosterReformTitle = "公共维修基金交存清册（房改房）";
inline constexpr const char* kDepositUnitListTitle = "公共维修基金交存清册（未分配）";
inline constexpr const char* kDepositCertificateTitle = "公共维修基金交存书";
inline constexpr const char* kDepositDate = "交存日期：";
inline constexpr const char* kBusinessNumber = "业务流水号：";
inline constexpr const char* kDepartment = "部门编号：";
inline constexpr const char* kUnitFullName = "单位全称：";
inline constexpr const char* kUnitNumber = "单位登记号：";
inline constexpr const char* kYuan = "单位：元";
// The run of blanks is part of the constant and prints as it stands, so trimming it shortens this
// line on the form.
inline constexpr const char* kAttachedRosters = "附交存清册        张";
inline constexpr const char* kCounter = "接柜：";
inline constexpr const char* kManagementSeal = "管理部盖章：";
inline constexpr const char* kUnitSignature = "单位经办人签字：";
inline constexpr const char* kReformNote = "注：此表续存不打印户名和证件号两栏。";
inline constexpr const char* kBuildingsOnPage = "幢数小计：";
inline constexpr const char* kBuildingsInAll = "幢数合计：";
inline constexpr const char* kHouseholdsOnPage = "户数小计：";
inline constexpr const char* kHouseholdsInAll = "户数合计：";

}  // namespace rosters::msg
