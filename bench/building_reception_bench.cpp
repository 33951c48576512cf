// Receiving the centre's building file of 20,000 rows into a registry of 20,000 buildings in 200
// communities: half of the file's buildings are known (corrected), half are new (added).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <QGuiApplication>

#include "bench_kit.h"
#include "centre_download.h"
#include "exchange/download_reception.h"
#include "registry/building_registry.h"
#include "registry/community_registry.h"
#include "registry/receptions.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // 200 communities of 100 buildings give 20,000 buildings in the file.
    const int communities = 200, per_community = 100, n = communities * per_community;
    bench::BenchRoot root("palvor-building-reception-bench");
    if (!root.started()) return 1;
    store::load_unit_identity(root.state, root.db);

    tools::CentreDownload centre({"000001", "滨江市阳光物业管理有限公司", "0101"},
                                 {.communities = communities, .buildings_per_community = per_community,
                                  .households_per_building = 0, .unit_accounts = 0, .accounts_per_building = 0,
                                  .accounts_per_household = 0, .journal_rows = 0});
    const fs::path file = root.dir / "000001_zxx.dbf";
    centre.write_file(tools::DownloadKind::Zxx, file);

    // The registry: the communities, the first half of the file's buildings and as many others.
    {
        store::Transaction tx(root.db);
        registry::CommunityRegistry c(root.db, root.state);
        // Communities are numbered 1 to 200 and take the model's names, so the buildings'
        // community + 1 refers to them.
        for (int i = 0; i < communities; ++i) c.insert({i + 1, centre.model().communities[std::size_t(i)].xqmc, ""});
        registry::BuildingRegistry b(root.db, root.state);
        for (int i = 0; i < n; ++i) {
            const auto& cb = centre.model().buildings[std::size_t(i)];
            // Buildings 1 to n: the first n/2, 10,000, keep the model's names. The other 10,000
            // get names made from 旧楼 and their index, so half the file's buildings match the
            // registry.
            b.insert({i + 1, i < n / 2 ? cb.zmc : "旧楼" + std::to_string(i), "多层", 6, 1, 1, 1, cb.community + 1});
        }
        tx.commit();
    }
    // The setup's write-ahead log is checkpointed and truncated before the timed runs.
    root.db.exec("PRAGMA wal_checkpoint(TRUNCATE)");

    registry::register_receptions();
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        // Buildings numbered above n are what a previous reception added. They are deleted before
        // each run, so every reception starts from the same 20,000 rows.
        root.db.exec("DELETE FROM jbxx_zxxk WHERE zbh > " + std::to_string(n));
        root.prompter.answer(ui::Button::Yes);
        exchange::DownloadReception reception(root.session);
        auto t0 = std::chrono::steady_clock::now();
        bool ok = reception.receive(exchange::DownloadKind::Zxx, file.string());
        // The time is recorded before the result is checked, so a refused run's time is never
        // reported because the program exits.
        times.push_back(bench::ms_since(t0));
        if (!ok) {
            std::fprintf(stderr, "refused: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
    }
    // Seven runs, so the median printed is index 3.
    std::sort(times.begin(), times.end());
    std::printf("building file of %d rows into %d buildings (%s)\n", n, n, root.prompter.last_text().c_str());
    std::printf("reception ms: min %.1f  median %.1f  max %.1f  (%zu runs)\n", times.front(), times[times.size() / 2],
                times.back(), times.size());
    return 0;
}
