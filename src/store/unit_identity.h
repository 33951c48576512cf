#pragma once
// Who the unit is, read from jbxx_dwxxk into the process state.
namespace palvor {
struct AppState;
}

namespace store {

class Database;

// Reloads the unit identity from jbxx_dwxxk, writes the combined received flag back into sbxzbz
// and sets received_all.
void load_unit_identity(palvor::AppState& state, Database& db);

}  // namespace store
