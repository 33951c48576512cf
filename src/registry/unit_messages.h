/*
 * Collects the fixed texts of the unit windows, their receptions, the printed forms and the
 * receive-all. Most are constexpr C strings, and the few that embed a household, community or
 * building name or a path are inline functions that build a std::string. Callers show the texts as
 * written, so the spacing in the form titles and the blank line in the building message appear
 * exactly as given here.
 */
#pragma once
// Message texts and captions of the unit's own windows, their receptions and the receive-all.
#include <string>

namespace registry::msg {

inline constexpr const char* kUnitRegistrationTitle = "单位登记信息录入窗口";
inline constexpr const char* kUnitAccountTitle = "单位开户信息录入窗口";
inline constexpr const char* kReceiveRegistration = "接收单位登记信息";
inline constexpr const char* kReceiveUnitAccount = "接收单位开户信息";

// The merge functions return these two texts after a successful write.
inline constexpr const char* kUnitAccountReceived = "接收单位开户信息成功！";
inline constexpr const char* kUnitRegistrationReceived = "接收单位登记信息成功！";
// What the receptions write as the contact person's document type.
inline constexpr const char* kContactDocumentType = "公民身份证";

// The registration window.
inline constexpr const char* kDwdjhEmpty = "单位登记号不能为空！";
inline constexpr const char* kDwmcEmpty = "单位名称不能为空！";
inline constexpr const char* kSaveRegistrationQuestion = "你已对单位登记信息进行了修改，要保存所作的修改吗？";

// The forms.
inline constexpr const char* kRegistrationFormTitle = "单  位  登  记  信  息  表";
// Form uses each title both as the report's name and as the text of the centred title label.
inline constexpr const char* kUnitAccountFormTitle = "单  位  开  户  信  息  表";
inline constexpr const char* kDocumentsHeading = "申请资料信息";

// Households (receive-all only).
inline constexpr const char* kCheckingHouseholds = "正在检测要接收的户信息库，请稍候...";
inline constexpr const char* kUpdatingHouseholds = "正在更新户信息库，请稍候...";
// The name is inserted between the quote marks unchanged; an empty hmc leaves the quotes empty.
inline std::string household_type_empty(const std::string& hmc) {
    return "磁盘中户名称‘" + hmc + "’的房屋类型为空，不能下载数据！";
}
inline std::string household_community_missing(const std::string& xqmc) {
    return "要接收的户信息库中小区名称(" + xqmc + ")不存在，不能下载数据！";
}
inline std::string household_building_missing(const std::string& xqmc, const std::string& zmc) {
    // The two line feeds put a blank line between the community part and the building part.
    return "要接收的户信息库中小区(" + xqmc + ")下\n\n幢名称(" + zmc + ")不存在，不能下载数据！";
}

// The receive-all window.
inline constexpr const char* kReceiveAllTitle = "接收所有下载信息窗口窗口";
inline constexpr const char* kReceiveAllUnitLabel = "请输入要接收单位的单位登记号：";
inline constexpr const char* kReceiveAllText1 = "接收所有下载信息，包括：1.单位登记信息, 2.单位开户信息, 3.小区信息,";
inline constexpr const char* kReceiveAllText2 = "4.幢信息, 5.户信息, 6.账户信息, 7.业务流水信息.";
inline constexpr const char* kReceiveAllBackupNote = "注意：用户在执行此功能前，一定要备份数据！";
inline constexpr const char* kUnitNumberInvalid = "单位登记号非法！请先请输入要接收单位的合法的单位登记号！";
inline constexpr const char* kFileNameInvalid = "接收文件名称非法！请先选择合法的接收文件名称！";
inline constexpr const char* kReceiveAllQuestion =
    "注意：执行此功能会将本系统中的现有的基本信息全部清除！！！请谨慎处理。确定要接收吗？";
// The path is inserted between the quote marks as given.
inline std::string working_file_missing(const std::string& path) {
    return "磁盘中无单位登记数据“" + path + "”！不是可下载的数据！";
}
inline constexpr const char* kReceiveAllDone = "接收基本信息成功！";

}  // namespace registry::msg
