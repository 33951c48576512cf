#include "bench_kit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "shell/startup.h"
#include "store/installation.h"
#include "store/sort_key.h"
#include "store/unit_identity.h"

namespace fs = std::filesystem;

namespace bench {

double ms(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void report_header(int runs) { std::printf("%-44s %9s %9s %9s   (ms, %d runs)\n", "", "min", "median", "max", runs); }

void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-44s %9.2f %9.2f %9.2f\n", what, times.front(), times[times.size() / 2], times.back());
}

BenchRoot::BenchRoot(const std::string& name) : dir(fs::temp_directory_path() / name) {
    fs::remove_all(dir);
    store::install_data_root(dir.string());
    state.set_directories(dir.string());
    started_ = shell::prepare_tables(state, db, prompter) && shell::run_startup_sequence(state, db, prompter);
    if (!started_) std::fprintf(stderr, "%s\n", prompter.last_text().c_str());
}

BenchRoot::~BenchRoot() {
    db = store::Database();  // closed before its files go
    std::error_code ec;
    fs::remove_all(dir, ec);
}

double BenchRoot::fill(const tools::LargeUnitSize& size) {
    return ms([&] { tools::fill_large_unit(db, size); });
}

double BenchRoot::fill_large(const tools::LargeUnitSize& size) {
    const double t = fill(size);
    store::ensure_indexes_and_sort_keys(db);
    store::load_unit_identity(state, db);
    state.received_all = true;
    return t;
}

}  // namespace bench
