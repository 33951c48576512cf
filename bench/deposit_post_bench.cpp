// Posting and un-posting one open deposit batch of 10,000 lines (到幢 and 到户) in a large unit
// (100,000 households and accounts, 200,000 posted lines): post = the posting check of every
// line against its building and household, the actual total recomputed and stored, the stamps;
// un-post = the stamps emptied. Prints min/median/max in ms.
//   deposit_post_bench [households] [lines]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "base/app_state.h"
#include "business/batch_book.h"
#include "large_unit.h"
#include "shell/startup.h"
#include "store/installation.h"
#include "store/sort_key.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"
#include "ui/progress.h"
#include "ui/scripted_prompter.h"
#include "ui/session.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;

double ms(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void report(const char* what, std::vector<double> t) {
    std::sort(t.begin(), t.end());
    std::printf("%-44s %9.2f %9.2f %9.2f\n", what, t.front(), t[t.size() / 2], t.back());
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const int households = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 10000;
    fs::path dir = fs::temp_directory_path() / "palvor-deposit-post-bench";
    fs::remove_all(dir);
    store::install_data_root(dir.string());
    palvor::AppState state;
    state.set_directories(dir.string());
    ui::ScriptedPrompter prompter;
    ui::NoProgress progress;
    store::Database db;
    if (!shell::prepare_tables(state, db, prompter) || !shell::run_startup_sequence(state, db, prompter)) {
        std::fprintf(stderr, "%s\n", prompter.last_text().c_str());
        return 1;
    }
    tools::LargeUnitSize size;
    size.households = households;
    size.deposit_batch_lines = lines;
    std::printf("large unit of %d households and a batch of %d lines written in %.0f ms\n", households, lines,
                ms([&] { tools::fill_large_unit(db, size); }));
    store::ensure_indexes_and_sort_keys(db);
    store::load_unit_identity(state, db);
    state.received_all = true;
    const long long pzh = db.scalar_int("SELECT max(pzh) FROM ywcl_jcpzk1");
    ui::Session session{state, db, prompter, progress};
    business::BatchBook book(session);

    std::printf("%-44s %9s %9s %9s   (ms, %d runs)\n", "", "min", "median", "max", kRuns);
    std::vector<double> post, unpost;
    for (int run = 0; run < kRuns; ++run) {
        bool done = false;
        prompter.answer(ui::Button::Yes);
        post.push_back(ms([&] { done = book.post(pzh); }));
        if (!done) {
            std::fprintf(stderr, "not posted: %s\n", prompter.last_text().c_str());
            return 1;
        }
        prompter.answer(ui::Button::Yes);
        unpost.push_back(ms([&] { done = book.unpost(pzh); }));
        if (!done) {
            std::fprintf(stderr, "not un-posted: %s\n", prompter.last_text().c_str());
            return 1;
        }
    }
    report("post (check, totals, stamps)", post);
    report("un-post", unpost);
    return 0;
}
