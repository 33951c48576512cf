// The account chooser over a large unit (tools' large unit, 100,000 household accounts): preset
// to one household's accounts near the end of the table, to one building's, and to all accounts,
// each shown with its first screen painted and a row chosen; and the one household's list without
// a dialog (the query and the chosen row's values). Prints min/median/max in ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>

#include "base/app_state.h"
#include "large_unit.h"
#include "registry/dialog_choosers.h"
#include "registry/scripted_choosers.h"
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

constexpr int kRuns = 9;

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
    fs::path dir = fs::temp_directory_path() / "palvor-account-chooser-bench";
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
    std::printf("large unit of %d households and accounts written in %.0f ms\n", households,
                ms([&] { tools::fill_large_unit(db, size); }));
    store::ensure_indexes_and_sort_keys(db);
    ui::Session session{state, db, prompter, progress};

    // A household near the end of the table, as a business window presets it: everything switched off.
    auto st = db.prepare("SELECT xqmc, zmc, hmc FROM jbxx_zhxxk WHERE zhbh = ?1");
    st.bind(1, std::int64_t(households - 50));
    if (!st.step()) return 1;
    registry::AccountPreset household;
    household.community_names = {st.text(0)};
    household.building_names = {st.text(1)};
    household.household_names = {st.text(2)};
    household.community = st.text(0);
    household.building = st.text(1);
    household.household = st.text(2);
    household.type = "到户";
    household.state = "活期";
    household.names_enabled = household.choices_enabled = false;
    registry::AccountPreset building = household;
    building.household.clear();
    registry::AccountPreset all;

    registry::DialogChoosers choosers(session, nullptr);
    int listed = 0;
    choosers.set_runner([&](registry::ChooserDialog& d) {
        d.show();
        d.grab();  // paints the first screen
        listed = d.list().count();
        d.findChild<QPushButton*>("ButtonOk")->click();
    });
    std::printf("%-44s %9s %9s %9s   (ms, %d runs)\n", "", "min", "median", "max", kRuns);
    struct Case {
        const char* what;
        const registry::AccountPreset* preset;
    } cases[] = {{"one household's accounts, shown and chosen", &household},
                 {"one building's accounts, shown and chosen", &building},
                 {"all accounts, shown and chosen", &all}};
    for (const auto& c : cases) {
        std::vector<double> t;
        bool chosen = true;
        for (int run = 0; run < kRuns; ++run) t.push_back(ms([&] { chosen = choosers.account(*c.preset).chosen() && chosen; }));
        report(c.what, t);
        std::printf("  %d listed, %s\n", listed, chosen ? "a row chosen" : "NOTHING CHOSEN");
    }
    // The service without a dialog: the list's query and the chosen row's values only.
    registry::ScriptedChoosers scripted(db);
    std::vector<double> t;
    for (int run = 0; run < kRuns; ++run) {
        scripted.answer_key(households - 50);
        t.push_back(ms([&] { scripted.account(household); }));
    }
    report("one household's accounts, query only", t);
    fs::remove_all(dir);
    return 0;
}
