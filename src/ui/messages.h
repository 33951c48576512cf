#pragma once
// Texts of the user-interface adapter: message box buttons, the default error report, the terminal.

namespace ui::msg {

inline constexpr const char* kButtonOk = "确定";
inline constexpr const char* kButtonCancel = "取消";
inline constexpr const char* kButtonYes = "是(&Y)";
inline constexpr const char* kButtonNo = "否(&N)";

// The date dialog's title and prompt.
inline constexpr const char* kDateTitle = "日期输入";
inline constexpr const char* kDatePrompt = "请输入相应的年、月、日：";

// The default error report of a command that failed.
inline constexpr const char* kInternalError = "程序内部错误：";
inline constexpr const char* kUnknownError = "发生未知错误，操作没有完成。";

// The terminal cannot show dialogs.
inline constexpr const char* kNoInputOnTerminal = "（命令行方式下不能输入，操作取消）";
inline constexpr const char* kAnsweredYes = "（自动回答：是）";
inline constexpr const char* kAnsweredNo = "（自动回答：否）";

// Shared small dialogs.
inline constexpr const char* kNumberWrong = "数字输入有误！";
inline constexpr const char* kNumberInvalid = "数字输入无效！";
inline constexpr const char* kPasswordMismatch = "密码输入错误:两次输入的密码不匹配!";

// Copying to removable disks.
inline constexpr const char* kSourceMissingPrefix = "源文件";
inline constexpr const char* kSourceMissingSuffix = "不存在!";
inline constexpr const char* kConfirmOverwrite = "目标文件与软盘上的一个文件重名,确定要将该文件覆盖吗?";
inline constexpr const char* kDiskWriteFailed = "向磁盘写入时发生错误,原因可能是磁盘的剩余空间不足,或者磁盘已损坏。";

// List windows refuse to change the registry before the centre's data has been received.
inline constexpr const char* kNotReceived = "尚未接收基本信息及业务流水，不能进行任何业务操作！";
inline constexpr const char* kCaptionSearch = "查找参数输入";

}  // namespace ui::msg
