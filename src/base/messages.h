#pragma once
// Message texts of the base layer that the user sees.

namespace palvor::msg {

inline constexpr const char* kNoGbkConverter =
    "系统不能进行GBK编码转换（缺少iconv的GBK字符集），无法读写中文文本！请与系统管理员联系!";
inline constexpr const char* kNotGbk = "文本不是有效的GBK编码！";

}  // namespace palvor::msg
