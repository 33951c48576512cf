#pragma once
// What every window, service and palvorctl verb works with: the process state, the live
// database, the prompter for questions and messages, and progress for long work.
namespace palvor {
struct AppState;
}
namespace store {
class Database;
}

namespace ui {

class Prompter;
class Progress;

struct Session {
    palvor::AppState& state;
    store::Database& db;
    Prompter& prompter;
    Progress& progress;
};

}  // namespace ui
