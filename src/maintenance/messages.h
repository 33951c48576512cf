#pragma once
// Message texts of system maintenance.

namespace maintenance::msg {

// Operating-system setting.
inline constexpr const char* kFileMissingPrefix = "文件";
inline constexpr const char* kFileMissingSuffix = "不存在，不能设置操作系统!";
inline constexpr const char* kDeleteFailedPrefix = "删除文件";
inline constexpr const char* kDeleteFailedSuffix = "时出错，不能设置操作系统!";
inline constexpr const char* kCopyFailedPrefix = "拷贝文件";
inline constexpr const char* kCopyFailedSuffix = "时出错，不能设置操作系统!";

// Users and rights.
inline constexpr const char* kUsersTitle = "用户管理";
inline constexpr const char* kUsersLabel = "现有用户一览:";
inline constexpr const char* kColumnNameId = "用户名";
inline constexpr const char* kColumnName = "用户真实姓名";
inline constexpr const char* kButtonChangeName = "修改真实姓名(&N)";
inline constexpr const char* kButtonChangePassword = "修改用户密码(&C)";
inline constexpr const char* kButtonAddUser = "增加新用户(&A)";
inline constexpr const char* kButtonDeleteUser = "删除该用户(&D)";
inline constexpr const char* kButtonEndUsers = "结束本次管理(&X)";
inline constexpr const char* kLoginNameCaption = "用户名输入";
inline constexpr const char* kLoginNamePrompt = "请输入用户名:";
inline constexpr const char* kRealNameCaption = "用户真实姓名输入";
inline constexpr const char* kRealNamePrompt = "请输入用户真实姓名:";
inline constexpr const char* kUserListed = "用户名输入错误:该用户已在名单之中!";
inline constexpr const char* kConfirmDeleteUser = "确定要删除该用户吗?";
inline constexpr const char* kNoRightPrefix = "你无权修改";
inline constexpr const char* kNoRightPasswordSuffix = "的密码!";
inline constexpr const char* kNoRightNameSuffix = "的真实姓名!";
inline constexpr const char* kPasswordChangedSuffix = "的密码已经成功修改!";
inline constexpr const char* kCaptionQuestion = "提问";
inline constexpr const char* kCaptionMessage = "信息";

}  // namespace maintenance::msg
