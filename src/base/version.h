#pragma once
// The release number, set once in the top CMakeLists.txt (project VERSION).
namespace palvor {

// The program's Chinese name, as the background picture, the about box and the manual pages show it.
inline constexpr const char* kProductName = "公共维修基金管理系统";

const char* version();

}  // namespace palvor
