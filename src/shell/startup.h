#pragma once
// What the program does before anyone can work: make every live table exist with the layout of
// this version, add the default records, apply the data correction. UI-free: every message goes
// through the prompter.
#include <string>
#include <vector>

#include "store/root_lock.h"

namespace palvor {
struct AppState;
}
namespace store {
class Database;
}
namespace ui {
class Prompter;
}

namespace shell {


// Takes the data root for this process, before its tables open: the shared lock (waiting a few
// seconds for a restore or an import another program runs, then throwing palvor::Error naming
// it); and, when no other program works in the root, finishes or undoes what a stopped job left
// there, one line per repair in `done`. Held until the returned lock ends.
store::RootLock claim_data_root(const std::string& data_root, std::vector<std::string>& done);

// At window creation: refuses with the first template message, creating nothing, when the
// templates database is missing (not a data directory); else opens the live database into `db`
// (creating palvor_tables/ when missing),
// makes sure the unit table and the user table exist, loads the unit identity. False after the
// failure has been shown.
bool prepare_tables(palvor::AppState& state, store::Database& db, ui::Prompter& prompter);

// The start-up sequence after the main window first shows: template check, missing live tables,
// table upgrade with default records, the building-type correction. False after the failure has
// been shown; tables already done stay as they are.
bool run_startup_sequence(palvor::AppState& state, store::Database& db, ui::Prompter& prompter);

// Adds the default users "SYSTEM" and "USER" where missing (exact name match). The start-up
// calls it only for a user table that is empty or was rebuilt at this start.
void add_default_users(store::Database& db);
// Adds the unit record to jbxx_dwdjk or jbxx_dwxxk when that table has no rows.
void add_unit_record(store::Database& db, const char* table);

}  // namespace shell
