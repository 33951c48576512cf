/*
 * Builds a dated backup set of the tables directory under the data root and can copy it to a
 * chosen disk. backup_command makes the day's folder and calls backup_engine. backup_engine takes
 * the exclusive lock on the sets and runs store_set. store_set snapshots the live tree into a work
 * folder (SQLite files through the online backup API, other files by durable copy), packs it with
 * the archiver, renames the volumes to the set's names, writes the info file, and swaps a fully
 * copied fresh folder in for the destination. keep_current_data runs store_set under a new unique
 * name from kept_set_name, with its own work folder.
 */
#include "maintenance/backup_engine.h"

#include <sqlite3.h>

#include <QDateTime>

#include <chrono>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "base/app_state.h"
#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/format.h"
#include "maintenance/backup_progress.h"
#include "maintenance/backup_set.h"
#include "maintenance/copy_set.h"
#include "maintenance/messages.h"
#include "maintenance/set_swap.h"
#include "store/archiver.h"
#include "store/directory_tools.h"
#include "store/root_lock.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/disk_copy.h"
#include "ui/progress.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace maintenance {

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void snapshot_database(const fs::path& source, const fs::path& target) {
    store::Database src(source.string(), false);
    sqlite3* dst = nullptr;
    // sqlite3_open_v2 can return a handle even when it fails, so the message is read from that
    // handle, which is then closed before the throw.
    if (sqlite3_open_v2(target.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string why = dst ? sqlite3_errmsg(dst) : "";
        sqlite3_close(dst);
        throw palvor::Error(target.string() + "：" + why);
    }
    // One read transaction over the whole copy: every committed change, nothing half-done.
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src.handle(), "main");
    int rc = SQLITE_ERROR;
    if (b) {
        // A step of -1 copies every page at once. Busy or locked answers are retried up to 100
        // times, 50 ms apart, about five seconds in all.
        for (int tries = 0; tries < 100; ++tries) {
            rc = sqlite3_backup_step(b, -1);
            if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // finish is called whether or not the steps succeeded, and the error text is read from the
        // target handle afterwards.
        sqlite3_backup_finish(b);
    }
    std::string why = sqlite3_errmsg(dst);
    // The set holds one plain file, readable by any SQLite client without its log.
    if (rc == SQLITE_DONE) sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(dst);
    // Any result other than SQLITE_DONE, including retries running out on SQLITE_BUSY, throws with
    // the source's path after the target is closed.
    if (rc != SQLITE_DONE) throw palvor::Error(source.string() + "：" + why);
}

// A copy that is on the disk when it returns.
void copy_durably(const fs::path& from, const fs::path& to) {
    // A copy error becomes a palvor::Error carrying the system's message.
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw palvor::Error(ec.message());
    palvor::sync_to_disk(to);
}

}  // namespace

void snapshot_tree(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    // A missing or unreadable source is refused before anything is created.
    if (!fs::is_directory(source, ec)) throw palvor::Error(source.string());
    fs::create_directories(target, ec);
    if (ec) throw palvor::Error(target.string() + "：" + ec.message());
    // The loop stops at the first iteration or directory error, and that error is thrown after the
    // loop together with the source path.
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // rel keeps each entry's place below the source, so the snapshot mirrors the source's
        // subfolders.
        const fs::path rel = it->path().lexically_relative(source);
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            fs::create_directories(target / rel, ec);
            if (ec) break;
            continue;
        }
        // The log and lock files belong to the live database; its snapshot needs neither.
        if (ends_with(name, "-wal") || ends_with(name, "-shm") || ends_with(name, "-journal")) continue;
        // Files ending in .sqlite3 are copied through the SQLite backup, and every other file is
        // copied byte for byte.
        if (ends_with(name, ".sqlite3"))
            snapshot_database(it->path(), target / rel);
        else
            copy_durably(it->path(), target / rel);
    }
    if (ec) throw palvor::Error(source.string() + "：" + ec.message());
}

bool backup_command(ui::Session& s, const std::string& app_title, BackupOutcome* outcome) {
    // Nothing is created until the user agrees.
    if (!s.prompter.ask(ui::caption::kConfirm, msg::kConfirmBackup, true, ui::Icon::Information)) return false;
    const fs::path root(s.state.data_root);
    const std::string day = palvor::today_text();
    std::error_code ec;
    fs::create_directories(root / kBakfilesName, ec);
    if (!fs::is_directory(root / kBakfilesName, ec)) {
        s.prompter.inform(msg::kCaptionInfo, msg::kCannotCreateBakfiles);
        return false;
    }
    // Errors from settle_set_swap on the day's folder are ignored, and the backup goes on.
    try {
        settle_set_swap(root / kBakfilesName / day);
    } catch (const palvor::Error&) {
    }
    fs::create_directories(root / kBakfilesName / day, ec);
    if (!fs::is_directory(root / kBakfilesName / day, ec)) {
        s.prompter.inform(msg::kCaptionInfo, msg::cannot_create_day_dir(day));
        return false;
    }
    // The destination is passed as the bakfiles name, a backslash and the day, and store_set
    // resolves it against the data root.
    const bool ok =
        backup_engine(s, app_title, kTablesName, std::string(kBakfilesName) + "\\" + day, kBaseName, outcome);
    // The done or failed message comes after backup_engine, which may already have shown its own
    // warning.
    s.prompter.inform(msg::kCaptionInfo, ok ? msg::kBackupDone : msg::kBackupFailed);
    return ok;
}

bool store_set(ui::Session& s, const std::string& app_title, const std::string& source,
               const std::string& destination, const std::string& base, const fs::path& work, BackupOutcome* outcome) {
    ui::Prompter& p = s.prompter;
    auto warn = [&](const std::string& text) {
        s.progress.end();  // the message must not open under the progress window
        p.warn(ui::caption::kWarning, text);
        return false;
    };
    const fs::path root(s.state.data_root);
    const fs::path source_dir = resolve_dir(root, source);
    const fs::path dest = resolve_dir(root, destination);
    // clean_up removes the work folder. A failure there only brings a warning and does not change
    // the result.
    auto clean_up = [&] {
        try {
            store::remove_tree(work);
        } catch (const palvor::Error&) {
            p.warn(ui::caption::kWarning, msg::kCannotRemoveWorkDirAfterBackup);
        }
    };

    std::error_code ec;
    // For a leftover work folder, a non-empty path from safety_copy_in stops the backup and names
    // that path; otherwise the folder is removed.
    if (fs::exists(work, ec)) {
        if (fs::path kept = safety_copy_in(work); !kept.empty()) return warn(msg::safety_copy_kept(kept.string()));
        try {
            store::remove_tree(work);
        } catch (const palvor::Error&) {
            return warn(msg::kCannotClearWorkDir);
        }
    }
    fs::create_directories(work, ec);
    if (!fs::is_directory(work, ec)) return warn(msg::kCannotCreateWorkDir);

    int volumes = 0;
    {
        // The progress window spans 100 steps: the snapshot covers 0 to 10, packing 10 to 85, and
        // the rest is set at the end.
        ui::ProgressScope shown(s.progress, 100, msg::kBackupProgress);
        store::Archiver arj(root);
        if (!arj.available()) {
            clean_up();
            return warn(msg::kCannotStartPacker);
        }
        // The snapshot keeps the source folder's own name below the snapshot folder.
        const fs::path snapshot = work / kSnapshotName / source_dir.filename();
        try {
            // Progress compares the bytes already under the snapshot with the source's byte total.
            run_with_progress(s.progress, 0, 10, [&] { return bytes_under(snapshot); }, bytes_under(source_dir),
                              [&] { snapshot_tree(source_dir, snapshot); });
        } catch (const std::exception& e) {
            clean_up();
            return warn(msg::kSnapshotFailed + std::string(e.what()));
        }

        const fs::path archive = work / (base + ".arj");
        const std::uintmax_t snapshot_bytes = bytes_under(snapshot);
        try {
            // The tables pack to about a fifth of their size.
            auto packed = [&] {
                const std::uintmax_t all = bytes_under(work);
                // This keeps the unsigned difference from wrapping if the work folder holds less
                // than the snapshot size. With 500 MB of tables, packing aims at about 100 MB
                // written.
                return all > snapshot_bytes ? all - snapshot_bytes : 0;
            };
            run_with_progress(s.progress, 10, 85, packed, snapshot_bytes / 5,
                              [&] { volumes = int(arj.pack_tree(archive, snapshot).size()); });
        } catch (const palvor::Error& e) {
            clean_up();
            return warn(e.what());
        }
        if (!fs::exists(archive, ec)) {
            clean_up();
            return warn(msg::kArchiveLost);
        }
        try {
            store::remove_tree(snapshot);  // packed: its space is free for the copies below
        } catch (const palvor::Error&) {
        }

        // The archiver's names (.arj, .a01 …, .100 …) become the set's (.d00, .d01 …, .d100 …),
        // the highest first so that no name is taken twice.
        for (int k = volumes - 1; k >= 0; --k) {
            std::string why;
            // For three volumes, k runs 2, 1, 0, so volume 2 is renamed to set_volume_name(base,
            // 2) before the lower ones.
            if (!durable_rename(store::volume_path(archive, k), work / set_volume_name(base, k), why)) {
                clean_up();
                return warn(msg::kCannotRename);
            }
        }
        const SetInfo info{volumes, app_title, source, destination, base, palvor::today_text()};
        try {
            // The info file records the volume count, title, source, destination, base and date.
            // It is written atomically once all volumes carry their final names.
            palvor::write_file_atomically(work / kInfoFileName, info_file_bytes(info));
        } catch (const palvor::Error&) {
            clean_up();
            return warn(msg::kInfoWriteFailed);
        }

        // Assembled beside the day's directory, so an earlier set stays whole until the new one is.
        const fs::path fresh = dest.string() + kFreshSuffix;
        try {
            // A fresh folder left from an earlier run is removed first; errors there are ignored,
            // and the creation is checked below.
            store::remove_tree(fresh);
        } catch (const palvor::Error&) {
        }
        fs::create_directories(fresh, ec);
        if (!fs::is_directory(fresh, ec)) return warn(msg::cannot_create_destination(destination));
        try {
            for (int k = 0; k < volumes; ++k)
                copy_durably(work / set_volume_name(base, k), fresh / set_volume_name(base, k));
            copy_durably(work / kInfoFileName, fresh / kInfoFileName);
            replace_set(fresh, dest, base);
        } catch (const palvor::Error&) {
            // After a failure the fresh folder is removed, and errors in that removal are ignored.
            try {
                store::remove_tree(fresh);
            } catch (const palvor::Error&) {
            }
            return warn(msg::cannot_store_set(destination));
        }
        s.progress.set(100);
    }
    // outcome is filled only on success and stays unchanged after any refusal.
    if (outcome) *outcome = {dest, volumes};
    return true;
}

bool backup_engine(ui::Session& s, const std::string& app_title, const std::string& source,
                   const std::string& destination, const std::string& base, BackupOutcome* outcome) {
    ui::Prompter& p = s.prompter;
    const fs::path root(s.state.data_root);
    // Two backups never build one day's set at once.
    store::RootLock sets;
    try {
        // The lock stays in sets until backup_engine returns, so it covers store_set and the
        // optional copy to disk.
        sets = store::RootLock(root, store::RootLock::Part::Sets, store::RootLock::Kind::Exclusive);
    } catch (const palvor::Error& e) {
        p.warn(ui::caption::kWarning, e.what());
        return false;
    }
    const fs::path work = root / kWorkDirName;
    // A failed store_set has already shown its warning.
    if (!store_set(s, app_title, source, destination, base, work, outcome)) return false;
    auto clean_up = [&] {
        try {
            store::remove_tree(work);
        } catch (const palvor::Error&) {
            p.warn(ui::caption::kWarning, msg::kCannotRemoveWorkDirAfterBackup);
        }
    };

    // In either branch the work folder is removed at the end. A chosen directory is remembered in
    // xzcp_dir as the next starting point.
    if (p.ask(ui::caption::kConfirm, msg::kAskCopyToDisk)) {
        // An empty remembered directory falls back to the removable-media folder.
        const std::string initial = s.state.xzcp_dir.empty() ? ui::removable_media_dir() : s.state.xzcp_dir;
        // A cancelled directory choice shows no message and copies nothing.
        if (auto target = p.choose_directory(initial)) {
            s.state.xzcp_dir = *target;
            const bool copied = copy_set(p, root, destination, base, *target, app_title);
            p.inform(msg::kCaptionInfo, copied ? msg::copied_to_disk(destination, *target)
                                               : msg::not_copied_to_disk(destination, *target));
        }
    } else {
        p.inform(ui::caption::kHint, msg::kRememberToCopy);
    }
    clean_up();
    return true;
}

std::optional<fs::path> keep_current_data(ui::Session& s, const std::string& app_title, const std::string& label) {
    const fs::path root(s.state.data_root);
    const std::string name = kept_set_name(root / kBakfilesName, label);
    const fs::path dest = root / kBakfilesName / name;
    std::error_code ec;
    // The folder is created before the lock is taken, and it is removed again on failure if it is
    // still empty.
    fs::create_directories(dest, ec);
    store::RootLock sets;
    bool ok = false;
    try {
        sets = store::RootLock(root, store::RootLock::Part::Sets, store::RootLock::Kind::Exclusive);
        // A work folder of its own: the restore that asks for this set holds tempabc.000.
        ok = fs::is_directory(dest, ec) &&
             store_set(s, app_title, kTablesName, std::string(kBakfilesName) + "\\" + name, kBaseName,
                       root / kKeepWorkDirName, nullptr);
    } catch (const palvor::Error& e) {
        s.prompter.warn(ui::caption::kWarning, e.what());
    }
    try {
        store::remove_tree(root / kKeepWorkDirName);
        // Only an empty dest is removed, so a failure never deletes files already in it.
        if (!ok && fs::is_empty(dest, ec)) fs::remove(dest, ec);
    } catch (const palvor::Error&) {
    }
    if (!ok) return std::nullopt;
    return dest;
}

// For the label "x" at 14:05:09, the name is the day's text followed by "_x_140509". If that
// folder exists, "_2", "_3" and so on are appended until a free name is found.
std::string kept_set_name(const fs::path& bakfiles, const std::string& label) {
    const QDateTime now = QDateTime::currentDateTime();
    const std::string stem = palvor::today_text() + "_" + label + "_" + now.toString("HHmmss").toStdString();
    std::error_code ec;
    std::string name = stem;
    // exists with an error code reports false on an error, which ends the search at that name.
    for (int n = 2; fs::exists(bakfiles / name, ec); ++n) name = stem + "_" + std::to_string(n);
    return name;
}

}  // namespace maintenance
