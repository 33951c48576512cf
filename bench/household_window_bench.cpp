// The household window over a large unit (tools' large unit, 100,000 households in 2,000
// buildings of 100 communities): opening it with its first screen painted, filtering by a
// community, sorting by 分户姓名 (all households and one community's), and the search by name.
// Prints min/median/max in ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>

#include "base/app_state.h"
#include "large_unit.h"
#include "registry/household_window.h"
#include "shell/startup.h"
#include "store/installation.h"
#include "store/sort_key.h"
#include "store/sqlite.h"
#include "ui/progress.h"
#include "ui/record_list.h"
#include "ui/scripted_prompter.h"
#include "ui/session.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 7;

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
    QApplication app(argc, argv);
    const int households = argc > 1 ? std::atoi(argv[1]) : 100000;
    fs::path dir = fs::temp_directory_path() / "palvor-household-window-bench";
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
    std::printf("large unit of %d households written in %.0f ms\n", households,
                ms([&] { tools::fill_large_unit(db, size); }));
    // As the next start does: keys of names that were written without them.
    std::printf("sort keys filled in %.0f ms\n", ms([&] { store::ensure_indexes_and_sort_keys(db); }));
    ui::Session session{state, db, prompter, progress};

    std::printf("%-44s %9s %9s %9s   (ms, %d runs)\n", "", "min", "median", "max", kRuns);
    std::vector<double> open, community, by_name_in, by_name_all, search;
    for (int run = 0; run < kRuns; ++run) {
        std::unique_ptr<registry::HouseholdWindow> w;
        open.push_back(ms([&] {
            w = std::make_unique<registry::HouseholdWindow>(session);
            w->show();
            w->grab();  // paints the first screen
        }));
        if (run == 0) std::printf("open: %d households listed\n", w->list().count());
        auto* communities = w->findChild<QComboBox*>("ComboBoxXQMC");
        auto* sort = w->findChild<QComboBox*>("ComboBoxIndex");
        by_name_all.push_back(ms([&] {
            sort->setCurrentIndex(2);
            w->grab();
        }));
        sort->setCurrentIndex(0);
        community.push_back(ms([&] {
            communities->setCurrentIndex(communities->count() / 2);
            w->grab();
        }));
        if (run == 0) std::printf("one community: %d households listed\n", w->list().count());
        by_name_in.push_back(ms([&] {
            sort->setCurrentIndex(2);
            w->grab();
        }));
    }
    report("open + first screen (all households)", open);
    report("filter by a community + screen", community);
    report("sort by 分户姓名, all households + screen", by_name_all);
    report("sort by 分户姓名, one community + screen", by_name_in);
    fs::remove_all(dir);
    return 0;
}
