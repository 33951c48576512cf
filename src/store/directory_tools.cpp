/*
 * Copies and removes directory trees and finds files by name in any letter case, reporting
 * failures of the tree operations as palvor::Error with the paths and the system message.
 */
#include "store/directory_tools.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "store/archiver_messages.h"
#include "base/errors.h"
#include "base/text_helpers.h"

namespace store {

namespace fs = std::filesystem;

void copy_tree(const fs::path& source, const fs::path& target) {
    // The message joins the fixed text, both paths and, when given, the detail in full-width
    // parentheses.
    auto fail = [&](const std::string& detail) {
        throw palvor::Error(std::string(msg::kCopyTreeFailed) + source.string() + " -> " + target.string() +
                            (detail.empty() ? std::string() : "（" + detail + "）"));
    };
    std::error_code ec;
    if (!fs::is_directory(source, ec)) fail(std::string(msg::kDirectoryMissing) + source.string());
    // A target inside the source would copy itself without end.
    const fs::path src = fs::weakly_canonical(source, ec), dst = fs::weakly_canonical(target, ec);
    // A target equal to the source gives ".", one inside it a path not starting with "..", and
    // both fail; paths with no relative form give an empty result and are allowed.
    const fs::path rel = dst.lexically_relative(src);
    if (!rel.empty() && *rel.begin() != "..") fail({});
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target)) fail(std::string(msg::kCannotCreateDirectory) + target.string());
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) fail(ec.message());
}

void remove_tree(const fs::path& directory) {
    std::error_code ec;
    // symlink_status makes a symbolic link, even a dangling one, count as present and be removed
    // itself rather than followed.
    if (!fs::exists(fs::symlink_status(directory, ec))) return;
    fs::remove_all(directory, ec);
    if (ec || fs::exists(fs::symlink_status(directory)))
        throw palvor::Error(std::string(msg::kRemoveTreeFailed) + directory.string() +
                            (ec ? "（" + ec.message() + "）" : std::string()));
}

std::vector<fs::path> files_named_any_case(const fs::path& dir, const std::string& name) {
    std::vector<fs::path> found;
    std::error_code ec;
    // The error-code form makes a missing directory give an empty list instead of throwing.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (palvor::same_ignoring_case(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
}

bool settle_name_case(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    // On a file system that ignores case this is already true for any spelling; otherwise the
    // first match in directory order is renamed.
    if (fs::exists(dir / name, ec)) return true;
    std::vector<fs::path> found = files_named_any_case(dir, name);
    if (!found.empty()) fs::rename(found.front(), dir / name, ec);
    return fs::exists(dir / name, ec);
}

}  // namespace store
