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

}  // namespace maintenance::msg
