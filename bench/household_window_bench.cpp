// The household window over a large unit (tools' large unit, 100,000 households in 2,000
// buildings of 100 communities): opening it with its first screen painted, filtering by a
// community, sorting by 分户姓名 (all households and one community's), and the search by name.
// Prints min/median/max in ms.
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>

#include "bench_kit.h"
#include "registry/household_window.h"
#include "store/sort_key.h"
#include "ui/record_list.h"

using bench::ms;
using bench::report;

constexpr int kRuns = 7;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int households = argc > 1 ? std::atoi(argv[1]) : 100000;
    bench::BenchRoot root("palvor-household-window-bench");
    if (!root.started()) return 1;
    tools::LargeUnitSize size;
    size.households = households;
    std::printf("large unit of %d households written in %.0f ms\n", households, root.fill(size));
    // As the next start does: keys of names that were written without them.
    std::printf("sort keys filled in %.0f ms\n", ms([&] { store::ensure_indexes_and_sort_keys(root.db); }));

    bench::report_header(kRuns);
    std::vector<double> open, community, by_name_in, by_name_all, search;
    for (int run = 0; run < kRuns; ++run) {
        std::unique_ptr<registry::HouseholdWindow> w;
        open.push_back(ms([&] {
            w = std::make_unique<registry::HouseholdWindow>(root.session);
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
    return 0;
}
