/*
 * Picks the data root for a start and narrows its rights. choose_data_root takes the option, the
 * working directory or the per-user folder, installs a missing or empty one, then removes group
 * and other rights from it. A directory is a data root when it holds palvor_emptydb or
 * palvor_tables.
 */
#include "store/data_root.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ostream>

#include "store/installation.h"
#include "store/messages.h"

namespace fs = std::filesystem;

namespace store {

void keep_created_files_private() { ::umask(077); }

bool narrow_to_owner(const fs::path& dir, std::ostream& log) {
    const auto before = fs::status(dir).permissions();
    const auto wider = before & (fs::perms::group_all | fs::perms::others_all);
    if (wider == fs::perms::none) return false;
    // Only the bits found wider are removed, so owner bits stay as they were: 0755 and 0750 both
    // become 0700.
    fs::permissions(dir, wider, fs::perm_options::remove);
    const auto after = fs::status(dir).permissions();
    log << "palvor: " << msg::rights_narrowed(dir.string(), unsigned(before), unsigned(after)) << std::endl;
    return true;
}

bool is_data_root(const fs::path& dir) {
    std::error_code ec;
    // The error_code overloads return false for a missing or unreadable path instead of throwing.
    return fs::is_directory(dir / "palvor_emptydb", ec) || fs::is_directory(dir / "palvor_tables", ec);
}

fs::path user_data_root() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only when it is an absolute path; a relative one is ignored.
    if (xdg && *xdg == '/') return fs::path(xdg) / "palvor";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the root is /.local/share/palvor.
    return fs::path(home && *home ? home : "/") / ".local/share/palvor";
}

fs::path choose_data_root(const std::string& data_option, const fs::path& working_dir, std::ostream& log) {
    fs::path root;
    // A relative option is resolved against the process's current directory, not against
    // `working_dir`.
    if (!data_option.empty())
        root = fs::absolute(data_option);
    else if (is_data_root(working_dir))
        root = working_dir;
    else
        root = user_data_root();
    root = root.lexically_normal();
    // A folder holding something else is left alone: the start-up checks then name what is missing.
    std::error_code ec;
    if (!is_data_root(root) && (!fs::exists(root, ec) || fs::is_empty(root, ec))) install_data_root(root.string());
    // This runs for a found root as well as for a newly installed one.
    narrow_to_owner(root, log);
    return root;
}

}  // namespace store
