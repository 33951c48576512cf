#pragma once
// Option values of the generators' command lines.
#include <stdexcept>
#include <string>

namespace tools {

// The value of `option` as a non-negative whole number; std::invalid_argument otherwise.
inline int non_negative(const std::string& option, const std::string& text) {
    std::size_t used = 0;
    int n = -1;
    try {
        n = std::stoi(text, &used);
    } catch (...) {
    }
    if (used != text.size() || n < 0) throw std::invalid_argument(option + " 需要非负整数：" + text);
    return n;
}

}  // namespace tools
