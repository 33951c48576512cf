#pragma once
// Which data root a start uses, and keeping the books in it readable by their user alone.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace store {

// Folders and files the process creates from now on are its user's alone (0700, 0600): the
// process umask becomes 077. Called first thing by both programs.
void keep_created_files_private();

// Takes the group's and others' rights away from `dir` and tells `log` so; never adds a right.
// Returns true when it changed the rights.
bool narrow_to_owner(const std::filesystem::path& dir, std::ostream& log);

// A directory `palvorctl init` or the installation has prepared.
bool is_data_root(const std::filesystem::path& dir);

// $XDG_DATA_HOME/palvor, or ~/.local/share/palvor without it.
std::filesystem::path user_data_root();

// The data root of a start of the desktop program: `data_option` when given; else the working
// directory when it is a data root; else the user's. A missing or empty one is installed, and a
// data root others may read is narrowed (logged to `log`).
std::filesystem::path choose_data_root(const std::string& data_option, const std::filesystem::path& working_dir,
                                       std::ostream& log);

}  // namespace store
