/*
 * Holds the helpers every benchmark shares: steady-clock timing, min/median/max rows, running a
 * child under /usr/bin/time to learn its peak memory, and BenchRoot, a fresh data root installed
 * in the temporary directory and started as the program starts. BenchRoot's members are built in
 * declaration order, so the session is built last over the state, database, prompter and progress.
 * The fill methods stack: fill_with_open_batch calls fill_large, which calls fill and then builds
 * sort keys and indexes and loads the unit identity. The destructor closes the database before the
 * directory is removed.
 */
#include "bench_kit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "shell/startup.h"
#include "store/installation.h"
#include "store/sort_key.h"
#include "store/unit_identity.h"

// The spawned child inherits this process's environment through environ.
extern char** environ;
namespace fs = std::filesystem;

namespace bench {

double ms(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void report_header(int runs) { std::printf("%-44s %9s %9s %9s   (ms, %d runs)\n", "", "min", "median", "max", runs); }

// The median is the entry at size/2, the upper middle for an even count: with 6 times it is index
// 3.
void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-44s %9.2f %9.2f %9.2f\n", what, times.front(), times[times.size() / 2], times.back());
}

DepositSize deposit_size(int argc, char** argv) {
    // A missing argument falls back to 100,000 households and 10,000 lines.
    return {argc > 1 ? std::atoi(argv[1]) : 100000, argc > 2 ? std::atoi(argv[2]) : 10000};
}

ChildRun run_child(std::vector<std::string> args, const std::string& input, bool quiet) {
    const fs::path peak_file = fs::temp_directory_path() / "palvor-bench-child.peak";
    // The command becomes /usr/bin/time -f %M -o <peak file> followed by the program. time writes
    // the child's maximum resident size, in kilobytes, to that file.
    args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", peak_file.string()});
    const auto t0 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is redirected only when an input file is given; stdout always goes to
    // /dev/null.
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // When the spawn fails, the default ChildRun comes back: 0 ms, 0 MB and status -1.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return {};
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double took = ms_since(t0);
    double peak_kb = 0;
    if (std::FILE* f = std::fopen(peak_file.c_str(), "r")) {
        // A missing or unreadable peak file leaves the peak at 0.
        if (std::fscanf(f, "%lf", &peak_kb) != 1) peak_kb = 0;
        std::fclose(f);
    }
    // Kilobytes are divided by 1024 to give megabytes, so 51,200 kB gives 50 MB. The status is -1
    // when the child ended by a signal rather than by exiting.
    return {took, peak_kb / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

BenchRoot::BenchRoot(const std::string& name) : dir(fs::temp_directory_path() / name) {
    // The directory is emptied first so nothing left from an earlier run is counted or started.
    fs::remove_all(dir);
    store::install_data_root(dir.string());
    state.set_directories(dir.string());
    // The && means the start-up sequence runs only when preparing the tables succeeded.
    started_ = shell::prepare_tables(state, db, prompter) && shell::run_startup_sequence(state, db, prompter);
    if (!started_) std::fprintf(stderr, "%s\n", prompter.last_text().c_str());
}

BenchRoot::~BenchRoot() {
    db = store::Database();  // closed before its files go
    std::error_code ec;
    // The error_code overload does not throw, so a failed removal cannot escape the destructor.
    fs::remove_all(dir, ec);
}

double BenchRoot::fill(const tools::LargeUnitSize& size) {
    return ms([&] { tools::fill_large_unit(db, size); });
}

long long BenchRoot::fill_with_open_batch(const DepositSize& size) {
    tools::LargeUnitSize unit;
    unit.households = size.households;
    unit.deposit_batch_lines = size.lines;
    std::printf("large unit of %d households and a batch of %d lines written in %.0f ms\n", size.households,
                size.lines, fill_large(unit));
    // The batch's number is taken as the highest pzh in ywcl_jcpzk1 of the freshly filled unit.
    return db.scalar_int("SELECT max(pzh) FROM ywcl_jcpzk1");
}

double BenchRoot::fill_large(const tools::LargeUnitSize& size) {
    const double t = fill(size);
    store::ensure_indexes_and_sort_keys(db);
    store::load_unit_identity(state, db);
    state.received_all = true;
    return t;
}

}  // namespace bench
