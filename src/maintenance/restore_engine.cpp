/*
 * Restores a backup set over the data root in a fixed order. Every check on the set and the user's
 * confirmation come first, then an exclusive lock on the root's data. The volumes are then placed
 * in the work directory and unpacked into its staging folder, the staged database is checked, the
 * current data is kept as a set of its own, and swap_staged moves the unpacked folder in. Each
 * failure after the volumes are placed runs clean_up before its warning. restore_set and
 * restore_command only choose the directory and report the outcome.
 */
#include "maintenance/restore_engine.h"

#include <system_error>
#include <vector>

#include "base/app_state.h"
#include "base/errors.h"
#include "maintenance/backup_progress.h"
#include "maintenance/backup_set.h"
#include "maintenance/messages.h"
#include "maintenance/staged_tables.h"
#include "store/archiver.h"
#include "maintenance/backup_engine.h"
#include "store/directory_tools.h"
#include "store/root_lock.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/progress.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace maintenance {

namespace {

// A hard link cannot cross volumes, so when it fails the copy gives the same bytes at the cost of
// disk space.
bool link_or_copy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);  // the set's own bytes, no second copy on the disk
    if (!ec) return true;
    ec.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace

bool restore_engine(ui::Session& s, const StartUp& start_up, const std::string& target,
                    const std::string& backup_dir, const std::string& base, std::string* kept) {
    ui::Prompter& p = s.prompter;
    auto warn = [&](const std::string& text) {
        s.progress.end();  // the message must not open under the progress window
        p.warn(ui::caption::kWarning, text);
        return false;
    };
    const fs::path root = resolve_dir(fs::path(s.state.data_root), target);
    const fs::path work = root / kWorkDirName;
    const fs::path bdir = resolve_dir(root, backup_dir);
    // A work directory that cannot be removed only costs a warning here, because the restore's
    // result is already decided when this runs.
    auto clean_up = [&] {
        try {
            store::remove_tree(work);
        } catch (const palvor::Error&) {
            p.warn(ui::caption::kWarning, msg::kCannotRemoveRestoreWorkDir);
        }
    };

    // Everything about the set is checked before anything changes.
    std::error_code ec;
    if (!fs::is_directory(bdir, ec)) return warn(msg::kBackupDirMissing);
    const fs::path info_path = find_any_case(bdir, kInfoFileName);
    if (info_path.empty()) return warn(msg::info_file_missing(backup_dir));
    const auto info = read_info_file(info_path);
    if (!info) return warn(msg::info_read_error(backup_dir));
    if (!p.ask(msg::kCaptionRestore, msg::confirm_restore(info->date), true, ui::Icon::Question))
        return warn(msg::kRestoreAbandoned);
    // Nobody else may work in the root while its data folder is replaced.
    store::RootLock alone;
    // The lock lives in `alone` until the function returns, so it covers the swap; a root already
    // held by someone else stops the restore with the current data untouched.
    try {
        alone = store::RootLock(root, store::RootLock::Part::Data, store::RootLock::Kind::Exclusive);
    } catch (const palvor::Error& e) {
        return warn(e.what() + std::string(msg::kCurrentDataKept));
    }
    std::vector<fs::path> volumes;
    // Volumes are looked up under the caller's `base` name, while their count comes from the
    // information file.
    for (int k = 0; k < info->volumes; ++k) {
        volumes.push_back(find_any_case(bdir, set_volume_name(base, k)));
        if (volumes.back().empty()) return warn(msg::kSetIncomplete);
    }

    // A leftover work directory may still hold the safety copy of an interrupted restore; when
    // safety_copy_in finds one, the restore stops and names it instead of deleting it.
    if (fs::exists(work, ec)) {
        if (fs::path kept = safety_copy_in(work); !kept.empty()) return warn(msg::safety_copy_kept(kept.string()));
        try {
            store::remove_tree(work);
        } catch (const palvor::Error&) {
            return warn(msg::kCannotClearRestoreWorkDir);
        }
    }
    fs::create_directories(work, ec);
    if (!fs::is_directory(work, ec)) return warn(msg::kCannotCreateRestoreWorkDir);

    ui::ProgressScope shown(s.progress, 100, msg::kRestoreProgress);
    // The archiver finds further volumes by its own names: temp.arj, temp.a01 …, temp.100 ….
    const fs::path archive = work / "temp.arj";
    // Progress runs 0 to 5 for placing the volumes, 5 to 70 for unpacking and 70 to 90 inside
    // check_staged.
    for (int k = 0; k < info->volumes; ++k)
        if (!link_or_copy(volumes[std::size_t(k)], store::volume_path(archive, k))) {
            clean_up();
            return warn(msg::kCannotCopyVolumes);
        }
    s.progress.set(5);

    store::Archiver arj(root);
    if (!arj.available()) {
        clean_up();
        return warn(msg::kCannotStartUnpacker);
    }
    const fs::path staging = work / kStagingName;
    try {
        // Unpacking is tracked by the bytes appearing under staging, measured against five times
        // the packed size of all volumes as the expected total.
        std::uintmax_t packed = 0;
        for (const auto& v : volumes) packed += bytes_under(v);
        run_with_progress(s.progress, 5, 70, [&] { return bytes_under(staging); }, packed * 5,
                          [&] { arj.extract_with_paths(archive, staging, {info->source}); });
    } catch (const palvor::Error& e) {
        clean_up();
        return warn(msg::unpack_failed(e.what()) + msg::kCurrentDataKept);
    }
    const fs::path staged = staging / info->source;
    if (!fs::is_directory(staged, ec)) {
        clean_up();
        return warn(msg::set_tree_missing(info->source) + msg::kCurrentDataKept);
    }
    // The staged database is found under the same file name the live tables use, inside the
    // unpacked source folder.
    if (!check_staged(s, start_up, staged / fs::path(s.state.tables_db_path()).filename())) {
        clean_up();
        return false;
    }
    // What is replaced stays restorable: restoring the wrong set is undone by restoring this one.
    const auto kept_dir = keep_current_data(s, start_up.app_title, msg::kKeptBeforeRestore);
    if (!kept_dir) {
        clean_up();
        return warn(msg::kCannotKeepCurrentData);
    }
    if (kept) *kept = kept_dir->string();

    return swap_staged(s, start_up, root, work, staged, info->source, clean_up, msg::kCurrentDataPutBack);
}

bool restore_set(ui::Session& s, const StartUp& start_up, const std::string& set) {
    std::error_code ec;
    const fs::path chosen = resolve_dir(fs::path(s.state.data_root), set);
    const std::string dir = fs::is_directory(chosen, ec) ? chosen.string() : chosen.parent_path().string();
    std::string kept;
    // The target "." resolves to the data root itself, and `dir` is the chosen set directory or
    // the folder of a chosen volume.
    const bool ok = restore_engine(s, start_up, ".", dir, kBaseName, &kept);
    s.prompter.inform(msg::kCaptionInfo,
                      ok ? msg::restore_done(dir) + "\n" + msg::data_kept_as(kept) : msg::restore_failed(dir));
    return ok;
}

bool restore_command(ui::Session& s, const StartUp& start_up) {
    ui::FileChoice choice{msg::kChooseSetTitle, msg::kChooseSetFilter, "",
                          (fs::path(s.state.data_root) / kBakfilesName).string()};
    const auto chosen = s.prompter.choose_file(choice);
    if (!chosen) return false;
    return restore_set(s, start_up, *chosen);
}

}  // namespace maintenance
