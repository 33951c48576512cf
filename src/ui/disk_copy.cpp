/*
 * Copies single files and multi-volume archive sets to a target path, and finds where the user's
 * removable disks are mounted. The Prompter asks before any overwrite and warns when a source is
 * missing or a write fails. copy_arj_set calls copy_with_confirm for each volume, and
 * copy_with_confirm calls copy_file_durably. Each stops and returns false at the first failure.
 */
#include "ui/disk_copy.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "ui/messages.h"
#include "store/archiver.h"
#include "ui/prompter.h"
#include "ui/captions.h"

namespace ui {

namespace fs = std::filesystem;

namespace {

// Copies source to target through the atomic file: a full or pulled disk never leaves a cut
// file under the target's name.
bool copy_file_durably(const fs::path& source, const fs::path& target) {
    // Binary mode, so the bytes are copied unchanged.
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    try {
        palvor::AtomicFile file(target);
        std::ostream& out = file.stream();
        char buf[1 << 16];
        // The last short read sets fail but still leaves gcount above zero, so its bytes are
        // written. Example: a 70,000-byte file gives 65,536 bytes, then 4,464 bytes, then a read
        // with gcount 0 that ends the loop.
        while (in.read(buf, sizeof buf) || in.gcount() > 0) {
            if (!out.write(buf, in.gcount())) return false;
        }
        // A short final read is normal at end of file; only bad() marks a real read error, and
        // returning here skips commit().
        if (in.bad()) return false;
        file.commit();
        return true;
    } catch (const palvor::Error&) {
        return false;
    }
}

// Only ASCII letters change, so the bytes of UTF-8 file names pass through untouched.
std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

bool copy_with_confirm(ui::Prompter& prompter, const fs::path& source, const fs::path& target) {
    std::error_code ec;
    // The error_code overload does not throw; an error while checking counts as a missing source
    // and gets the warning.
    if (!fs::exists(source, ec)) {
        prompter.warn(ui::caption::kWarning,
                      std::string(msg::kSourceMissingPrefix) + source.string() + msg::kSourceMissingSuffix);
        return false;
    }
    // Answering No returns false with no further message.
    if (fs::exists(target, ec) && !prompter.ask(ui::caption::kConfirm, msg::kConfirmOverwrite)) return false;
    if (!copy_file_durably(source, target)) {
        prompter.warn(ui::caption::kWarning, msg::kDiskWriteFailed);
        return false;
    }
    return true;
}

bool copy_arj_set(ui::Prompter& prompter, const fs::path& archive_path, const fs::path& target_dir) {
    const std::string archive = archive_path.string();
    // The suffix test ignores case, so "BACKUP.ARJ" passes. Names shorter than four characters
    // fail silently.
    if (archive.size() < 4 || lower_ascii(archive.substr(archive.size() - 4)) != ".arj") return false;
    const std::string name = archive_path.filename().string();
    // The first target volume always ends in lowercase ".arj", whatever the source's case.
    const fs::path target_first = target_dir / (name.substr(0, name.size() - 4) + ".arj");
    if (!copy_with_confirm(prompter, archive_path, target_first)) return false;
    // Further volumes: .a01 ... .a99, then .100 on, as the archiver names them.
    for (int k = 1; k <= 999; ++k) {
        const fs::path source = store::volume_path(archive_path, k);
        std::error_code ec;
        // The first missing volume number ends the set successfully, so volumes after a gap are
        // not copied.
        if (!fs::exists(source, ec)) return true;
        if (!copy_with_confirm(prompter, source, store::volume_path(target_first, k))) return false;
    }
    return true;
}

std::string removable_media_dir() {
    std::string user;
    // $USER and $HOME come first; the password entry only fills whichever is missing or empty.
    if (const char* u = std::getenv("USER"); u && *u) user = u;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) home = h;
    if (user.empty() || home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid())) {
            if (user.empty() && pw->pw_name) user = pw->pw_name;
            if (home.empty() && pw->pw_dir) home = pw->pw_dir;
        }
    }
    std::error_code ec;
    // /media/ is tried before /run/media/; with no user name known, neither is tried.
    if (!user.empty())
        for (const char* base : {"/media/", "/run/media/"})
            if (fs::is_directory(std::string(base) + user, ec)) return std::string(base) + user;
    // Falls back to "/" when no home directory is known either.
    return home.empty() ? std::string("/") : home;
}

}  // namespace ui
