// The account chooser over a large unit (tools' large unit, 100,000 household accounts): preset
// to one household's accounts near the end of the table, to one building's, and to all accounts,
// each shown with its first screen painted and a row chosen; and the one household's list without
// a dialog (the query and the chosen row's values). Prints min/median/max in ms.
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>

#include "bench_kit.h"
#include "registry/dialog_choosers.h"
#include "registry/scripted_choosers.h"
#include "ui/record_list.h"

using bench::ms;
using bench::report;

constexpr int kRuns = 9;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int households = argc > 1 ? std::atoi(argv[1]) : 100000;
    bench::BenchRoot root("palvor-account-chooser-bench");
    if (!root.started()) return 1;
    tools::LargeUnitSize size;
    size.households = households;
    std::printf("large unit of %d households and accounts written in %.0f ms\n", households, root.fill_large(size));
    auto& db = root.db;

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

    registry::DialogChoosers choosers(root.session, nullptr);
    int listed = 0;
    choosers.set_runner([&](registry::ChooserDialog& d) {
        d.show();
        d.grab();  // paints the first screen
        listed = d.list().count();
        d.findChild<QPushButton*>("ButtonOk")->click();
    });
    bench::report_header(kRuns);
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
    return 0;
}
