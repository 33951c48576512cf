#pragma once
// 数据恢复: a backup set replaces the data directory, and the program goes on working on the
// restored data. The set is checked whole (every volume, the unpacked tree, the database, the
// start-up table checks) before anything changes; the swap keeps the current data as a safety copy
// until the restored data has been opened, and puts it back on any failure; the data replaced is
// kept as a backup set of its own. Nobody else works in the root meanwhile. UI-free.
#include <functional>
#include <string>

namespace palvor {
struct AppState;
}
namespace store {
class Database;
}
namespace ui {
class Prompter;
struct Session;
}

namespace maintenance {

// What the program does with its tables at start, lent to the restore (the start-up lives above
// this layer).
struct StartUp {
    using Step = std::function<bool(palvor::AppState&, store::Database&, ui::Prompter&)>;
    Step open_tables;   // opens state.tables_db_path() into the database, loads the unit identity
    Step check_tables;  // the start-up table checks and upgrade on an open database
    std::function<void()> close_windows;  // every window working on the tables; may be empty
    std::string app_title;                // written into the set that keeps the current data
};

// The menu command: the file chooser, restore_engine on the chosen file's directory, the result.
bool restore_command(ui::Session& s, const StartUp& start_up);
// The same for a set directory or one of its volumes, without the chooser.
bool restore_set(ui::Session& s, const StartUp& start_up, const std::string& set);

// Restores the set in `backup_dir` under `target` (the data root, passed as "."). The data it
// replaces is kept first as a set of its own (keep_current_data), whose directory goes to `kept`.
bool restore_engine(ui::Session& s, const StartUp& start_up, const std::string& target,
                    const std::string& backup_dir, const std::string& base, std::string* kept = nullptr);

}  // namespace maintenance
