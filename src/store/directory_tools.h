#pragma once
// Copying and deleting directory trees in-process, waited for and checked. Failures are thrown
// as palvor::Error with Chinese text.
#include <filesystem>
#include <string>
#include <vector>

namespace store {

// Copies every file and subdirectory of `source` into `target` (created when missing),
// overwriting files of the same name.
void copy_tree(const std::filesystem::path& source, const std::filesystem::path& target);
// Deletes a directory tree; a missing directory is nothing to do.
void remove_tree(const std::filesystem::path& directory);

// The files in `dir` named `name` in any letter case (archives made on DOS store upper-case
// names); none when the directory is missing.
std::vector<std::filesystem::path> files_named_any_case(const std::filesystem::path& dir, const std::string& name);
// Gives the file named `name` in any case that exact name; true when it exists afterwards.
bool settle_name_case(const std::filesystem::path& dir, const std::string& name);

}  // namespace store
