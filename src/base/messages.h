#pragma once
// Message texts of the base layer that the user sees.

#include <string>

namespace palvor::msg {

inline constexpr const char* kNoGbkConverter =
    "系统不能进行GBK编码转换（缺少iconv的GBK字符集），无法读写中文文本！请与系统管理员联系!";
inline constexpr const char* kNotGbk = "文本不是有效的GBK编码！";

inline std::string file_cannot_create(const std::string& path, const std::string& why) {
    return "无法创建文件" + path + "：" + why;
}
inline std::string file_write_failed(const std::string& path, const std::string& why) {
    return "写入文件" + path + "时出错：" + why;
}

}  // namespace palvor::msg
