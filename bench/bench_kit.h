#pragma once
// What the benchmarks share: timing a call, the min/median/max row, and a fresh data root,
// installed and started as the program starts it, optionally filled with a large unit.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "large_unit.h"
#include "store/sqlite.h"
#include "ui/progress.h"
#include "ui/scripted_prompter.h"
#include "ui/session.h"

namespace bench {

// Milliseconds `f` took.
double ms(const std::function<void()>& f);

// The heading of the min/median/max rows, then one row of the sorted times.
void report_header(int runs);
void report(const char* what, std::vector<double> times);

// A data root in the temporary directory under `name` (emptied first), installed, with its tables
// prepared and the start-up sequence run. It is removed again at the end.
class BenchRoot {
public:
    explicit BenchRoot(const std::string& name);
    ~BenchRoot();
    BenchRoot(const BenchRoot&) = delete;
    BenchRoot& operator=(const BenchRoot&) = delete;

    // False when the start was refused (its message went to stderr).
    bool started() const { return started_; }

    // The large unit written into the live tables; milliseconds the writing took.
    double fill(const tools::LargeUnitSize& size);
    // As fill, then what the next start does: sort keys and indexes, the unit's identity.
    double fill_large(const tools::LargeUnitSize& size);

    const std::filesystem::path dir;
    palvor::AppState state;
    ui::ScriptedPrompter prompter;
    ui::NoProgress progress;
    store::Database db;
    ui::Session session{state, db, prompter, progress};

private:
    bool started_ = false;
};

}  // namespace bench
