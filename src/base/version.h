#pragma once
// The release number, set once in the top CMakeLists.txt (project VERSION).
namespace palvor {

const char* version();

}  // namespace palvor
