#pragma once
// What the benchmarks share: timing a call, the min/median/max row, a child process's time and
// peak memory, and a fresh data root, installed and started as the program starts it, optionally
// filled with a large unit.
#include <chrono>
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
// Milliseconds since `t0`.
double ms_since(std::chrono::steady_clock::time_point t0);

// The heading of the min/median/max rows, then one row of the sorted times.
void report_header(int runs);
void report(const char* what, std::vector<double> times);

// The sizes the deposit benchmarks take: households (argv[1], else 100,000) and lines (argv[2],
// else 10,000).
struct DepositSize {
    int households;
    int lines;
};
DepositSize deposit_size(int argc, char** argv);

struct ChildRun {
    double ms = 0;
    double peak_mb = 0;
    int status = -1;  // the exit code, -1 when it did not exit
};

// Runs a program with its arguments (stdin from `input` when given, its output dropped, its errors
// too with `quiet`), waits, and returns its wall time and peak resident memory. The peak comes from
// /usr/bin/time, whose child starts as a copy of that small program, not of this one.
ChildRun run_child(std::vector<std::string> args, const std::string& input = {}, bool quiet = true);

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
    // As fill_large, with one open deposit batch of `size.lines` lines; the writing's time is
    // printed. The batch's number.
    long long fill_with_open_batch(const DepositSize& size);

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
