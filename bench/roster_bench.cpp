// The deposit roster of the large unit: 400 posted batches, 200,000 lines. In this process: the
// print file built over the whole range, each list changed once (to its last value), one
// building's household roster laid out and written as PDF. Then the same as one `palvorctl print
// roster` run in a child process (build, lists, that roster), its wall time and peak memory.
//   roster_bench [households]
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_kit.h"
#include "rosters/roster.h"
#include "ui/report/report_pdf.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    tools::LargeUnitSize size;
    if (argc > 1) size.households = std::atoi(argv[1]);
    bench::BenchRoot root("palvor-roster-bench");
    if (!root.started()) return 1;
    std::printf("large unit of %d households written in %.0f ms\n", size.households, root.fill_large(size));

    rosters::Roster roster(root.session, rosters::deposit_roster());
    rosters::Range range;
    range.from = "1";
    range.to = "99999999";
    const double build = bench::ms([&] { roster.build(range); });
    std::printf("print file of %lld batches, %lld lines built in %.0f ms (%.1f MB)\n", roster.totals().batches,
                roster.totals().lines, build, double(fs::file_size(fs::path(root.state.tables_dir) / "dyxx_jc.dbf")) / 1e6);
    const auto& kind = roster.kind();
    for (std::size_t level = 0; level < kind.levels.size(); ++level) {
        const int last = int(roster.lists()[level].values.size()) - 1;
        const double t = bench::ms([&] { roster.choose(level, last); });
        std::printf("  list %-28s %4zu values, changed in %6.1f ms\n", kind.levels[level].caption.c_str(),
                    roster.lists()[level].values.size(), t);
    }
    std::shared_ptr<const ui::report::Document> doc;
    const double layout = bench::ms([&] { doc = roster.roster().document; });
    const fs::path pdf = root.dir / "roster.pdf";
    const double write = bench::ms([&] { ui::report::write_pdf(*doc, QString::fromStdString(pdf.string())); });
    std::printf("household roster of %lld rows, %d pages: layout %.0f ms, PDF %.0f ms\n", roster.record_count(),
                doc->page_count(), layout, write);

    const bench::ChildRun run = bench::run_child({PALVOR_CTL, "--data", root.dir.string(), "print", "roster", "jc",
                                                  "--from", "1", "--to", "99999999", "--pdf", pdf.string()});
    std::printf("palvorctl print roster jc (build, lists, one building's roster): %.0f ms, peak %.0f MB, exit %d\n",
                run.ms, run.peak_mb, run.status);
    return run.status == 0 ? 0 : 1;
}
