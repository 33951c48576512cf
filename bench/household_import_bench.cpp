// Receiving a household database of 50,000 rows (20 communities, 400 buildings): reading the
// Access table alone, the whole reception into an empty registry, and the same file again over
// itself (nothing to add, every row checked). The database is the first argument or
// $PALVOR_HOUSEHOLD_MDB; without one the benchmark is skipped.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include <QGuiApplication>

#include "bench_kit.h"
#include "registry/household_import.h"
#include "store/mdb_reader.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"

namespace fs = std::filesystem;

namespace {

// Runs `work` `runs` times after `prepare`, timing the work only; prints min and median.
bool measure(const char* what, int runs, const std::function<void()>& prepare, const std::function<bool()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        auto t0 = std::chrono::steady_clock::now();
        if (!work()) return false;
        times.push_back(bench::ms_since(t0));
    }
    std::sort(times.begin(), times.end());
    std::printf("%-34s ms: min %8.1f  median %8.1f  (%d runs)\n", what, times.front(), times[times.size() / 2], runs);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* env = std::getenv("PALVOR_HOUSEHOLD_MDB");
    const std::string file = argc > 1 ? argv[1] : env ? env : "";
    if (file.empty() || !fs::is_regular_file(file)) {
        std::printf("household database reception: skipped (give the .mdb as argument or PALVOR_HOUSEHOLD_MDB)\n");
        return 0;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    bench::BenchRoot root("palvor-household-import-bench");
    if (!root.started()) return 1;
    store::load_unit_identity(root.state, root.db);

    std::size_t rows = 0;
    auto nothing = [] {};
    auto read = [&] {
        store::AccessTable table(file, "公共维修基金基本信息");
        rows = table.row_count();
        return table.complete();
    };
    auto receive = [&] {
        root.prompter.answer(ui::Button::Yes);
        if (registry::receive_household_database(root.session, file)) return true;
        std::fprintf(stderr, "refused: %s\n", root.prompter.last_text().c_str());
        return false;
    };
    auto empty_registry = [&] { root.db.exec("DELETE FROM jbxx_hxxk; DELETE FROM jbxx_zxxk; DELETE FROM jbxx_xqxxk;"); };

    if (!measure("read the Access table", 5, nothing, read)) return 1;
    std::printf("  %zu rows\n", rows);
    auto outcome = [&] {
        std::string text = root.prompter.last_text();
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::printf("  %s\n", text.c_str());
    };
    if (!measure("receive into an empty registry", 5, empty_registry, receive)) return 1;
    outcome();
    if (!measure("receive again over itself", 5, nothing, receive)) return 1;
    outcome();
    return 0;
}
