#pragma once
// 数据备份: a consistent snapshot of the data directory packed into a set of floppy-sized ARJ
// volumes with its information file, stored in the day's directory under palvor_bakfiles, and
// offered for copying onward. UI-free: questions and messages go through the session's prompter.
#include <filesystem>
#include <optional>
#include <string>

namespace ui {
struct Session;
}

namespace maintenance {

struct BackupOutcome {
    std::filesystem::path set_dir;  // where the set was stored
    int volumes = 0;
};

// The menu command: asks, makes palvor_bakfiles and the day's directory, runs backup_engine and
// shows the overall result. `app_title` goes into the information file.
bool backup_command(ui::Session& s, const std::string& app_title, BackupOutcome* outcome = nullptr);

// Backs `source` (a directory under the data root) up into `destination` ("palvor_bakfiles\\" +
// day, written into the information file as passed) as volumes base + ".d00" …. The set is
// assembled beside the destination and replaces an older set there whole. True when stored.
bool backup_engine(ui::Session& s, const std::string& app_title, const std::string& source,
                   const std::string& destination, const std::string& base, BackupOutcome* outcome = nullptr);

// The set part of backup_engine, in the work directory `work`: no question, no copy onward; the
// work directory stays for the caller to remove. False after its message.
bool store_set(ui::Session& s, const std::string& app_title, const std::string& source,
               const std::string& destination, const std::string& base, const std::filesystem::path& work,
               BackupOutcome* outcome);

// Before a restore or an import replaces the data: the current data kept as a set of its own,
// "yyyy-mm-dd_" + label + "_hhmmss" under palvor_bakfiles (beside the day sets, sorting with them,
// never replacing one). The set's directory, or nullopt after the failure has been shown.
std::optional<std::filesystem::path> keep_current_data(ui::Session& s, const std::string& app_title,
                                                       const std::string& label);
// The name keep_current_data gives a set made now in `bakfiles`.
std::string kept_set_name(const std::filesystem::path& bakfiles, const std::string& label);

// Copies a data directory as it is, except that SQLite databases ("*.sqlite3") are copied through
// SQLite's online backup from their committed state (what their write-ahead log holds included,
// an open transaction of another connection not), and their -wal, -shm and -journal files are left.
void snapshot_tree(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace maintenance
