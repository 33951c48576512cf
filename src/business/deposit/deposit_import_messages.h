#pragma once
#include <string>

// Texts of the deposit import (导入缴存业务). Texts it shares with the receptions (work folders,
// copies, the archiver, field count and order) are exchange::msg's.

namespace business::msg {

inline constexpr const char* kImportFileCaption = "选择接收文件名称";
// The dBase entry first, so it is the one selected.
inline constexpr const char* kImportFileFilter = "DBF数据库文件 (*.dbf);;ARJ压缩文件 (*.arj)";
inline constexpr const char* kImportFileName = "palvor_jcyw.dbf";

// Preconditions (caption "提示") and the question.
inline constexpr const char* kChooseImportFile = "请先选择导入文件名称！";
inline constexpr const char* kNoBatchToImport = "当前尚无大流水帐！不能再导入数据！";
inline constexpr const char* kBatchPostedNoImport = "当前大流水帐已经记帐确认！不能再导入数据！";
inline constexpr const char* kImportConfirmCaption = "导入确认";
inline constexpr const char* kAskImport = "请您确认是否真的导入缴存业务数据？";

// Fetching and the file as a whole.
inline constexpr const char* kImportFileMissing = "导入文件不存在！";
inline constexpr const char* kNotImportData = "磁盘中的数据不是可导入的数据！";
inline constexpr const char* kNoImportRecords = "磁盘中的库中无数据数据！不能导入数据！";
inline std::string import_unit_wrong(const std::string& dwbh, const std::string& unit) {
    return "磁盘数据中单位登记号\"" + dwbh + "<>" + unit + "\"非法，不能下载数据！";
}

// Progress of the three passes.
inline constexpr const char* kImportPass1 = "正在自检导入信息，请稍候...";
inline constexpr const char* kImportPass2 = "正在检测导入信息2，请稍候...";
inline constexpr const char* kImportPass3 = "正在导入缴存业务信息，请稍候...";

// Record refusals: "导入数据中第\"" + n + the rest.
inline std::string import_record(long long n, const std::string& rest) {
    return "导入数据中第\"" + std::to_string(n) + rest;
}
inline std::string bad_value(const char* what, const std::string& v) {
    return std::string("条记录的") + what + "\"" + v + "\"非法，不能下载数据！";
}
inline constexpr const char* kZhEmpty = "条记录的存款账号不能是空，不能下载数据！";
inline std::string zh_repeated(const std::string& zh) { return "条记录的存款账号\"" + zh + "\"不是唯一的，不能下载数据！"; }
inline constexpr const char* kContinuedZhBlank = "条记录续存时存款账号不能是空白，不能下载数据！";
inline std::string continued_zh_missing(const std::string& zh) {
    return "条记录续存时存款账号(" + zh + ")不存在，不能下载数据！";
}
inline constexpr const char* kBuildingNumbersNegative =
    "条记录的售楼总面积、售楼单价、售楼总金额、幢层数均不能小于等于0，不能下载数据！";
inline constexpr const char* kHouseholdNumbersNegative =
    "条记录的建筑面积、房改成本价、单价、总价均不能小于等于0，不能下载数据！";
inline constexpr const char* kTotalNotPositive = "条记录的缴存总金额不能小于等于0，不能下载数据！";
inline constexpr const char* kPersonalRatio = "条记录的缴存到户时个人交存比率不能小于0，也不能大于1，不能下载数据！";
inline constexpr const char* kPersonalAmount = "条记录的缴存到户时个人交存额不能小于等于0，不能下载数据！";
inline constexpr const char* kUnitRatio = "条记录的非缴存到户时单位交存比率不能小于0，也不能大于1，不能下载数据！";
inline constexpr const char* kUnitAmount = "条记录的非缴存到户时单位交存额不能小于等于0，不能下载数据！";
// Ours: a negative unit amount on a household's record, a personal amount on a building's (it
// would count in the batch total but be neither printed nor reported).
inline constexpr const char* kHouseholdUnitAmountNegative = "条记录的缴存到户时单位交存额不能小于0，不能下载数据！";
inline constexpr const char* kBuildingPersonalAmount = "条记录的非缴存到户时个人交存额必须是0，不能下载数据！";
inline std::string first_zh_exists(const std::string& zh) { return "条记录初存时存款账号\"" + zh + "\"已存在，不能下载数据！"; }
inline std::string first_place_taken(bool household, const std::string& state, const std::string& zh) {
    return std::string(household ? "条记录初存到户时该户" : "条记录初存到幢时该幢") + "已有该存款状态\"" + state +
           "\"下的存款账号\"" + zh + "\"，不能下载数据！";
}
// what: "的存款类型", "的存款状态", "的存款类别", "的小区编号", "的幢编号", "的户编号".
inline std::string continued_mismatch(const std::string& zh, const char* what, const std::string& record,
                                      const std::string& stored) {
    return "条记录续存时存款账号\"" + zh + "\"" + what + "\"" + record + "\"与库中\"" + stored + "\"不匹配，不能下载数据！";
}

// Completion (caption "提示信息"): added = 初存 records, corrected = 续存 records.
inline std::string import_done(long long booked, long long added, long long corrected) {
    return "接收缴存业务信息成功！共更新缴存业务信息" + std::to_string(booked) + "条！\n\n(其中添加" +
           std::to_string(added) + "条，修正" + std::to_string(corrected) + "条)";
}

}  // namespace business::msg
