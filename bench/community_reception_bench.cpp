// Receiving the centre's community file of 20,000 rows into a registry of 20,000 communities:
// half of the file's names are known (corrected), half are new (added).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <QGuiApplication>

#include "bench_kit.h"
#include "store/unit_identity.h"
#include "centre_download.h"
#include "exchange/download_reception.h"
#include "registry/receptions.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // The registry starts with as many communities as the file has rows.
    const int n = 20000;
    bench::BenchRoot root("palvor-reception-bench");
    if (!root.started()) return 1;
    store::load_unit_identity(root.state, root.db);

    tools::CentreDownload centre({"000001", "滨江市阳光物业管理有限公司", "0101"},
                                 {.communities = n, .buildings_per_community = 0, .unit_accounts = 0});
    const fs::path file = root.dir / "000001_xqxx.dbf";
    centre.write_file(tools::DownloadKind::Xqxx, file);

    // The registry: the first half of the file's communities and as many others.
    {
        // The names are read back from the written file, so the first half of the registry holds
        // exactly the text the file carries.
        store::DbfReader names(file.string());
        store::Transaction tx(root.db);
        auto insert = root.db.prepare("INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqdz, dwdjh) VALUES (?1, ?2, '', '000001')");
        for (int i = 0; i < n; ++i) {
            insert.reset();
            // Rows 0 to 9,999 take the file's names; rows 10,000 to 19,999 get 旧小区 and their
            // index, so only half the file's names are known.
            insert.bind(1, i + 1).bind(2, i < n / 2 ? names.row(i).text("xqmc") : "旧小区" + std::to_string(i)).run();
        }
        tx.commit();
    }
    const fs::path saved = root.dir / "registry.sqlite3";
    root.db.exec("PRAGMA wal_checkpoint(TRUNCATE)");

    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        // Removes the communities a previous reception added above n, so every run receives into
        // the same 20,000 rows.
        root.db.exec("DELETE FROM jbxx_xqxxk WHERE xqbh > " + std::to_string(n));
        root.prompter.answer(ui::Button::Yes);
        // The receptions are registered again before each one is built.
        registry::register_receptions();
        exchange::DownloadReception reception(root.session);
        auto t0 = std::chrono::steady_clock::now();
        bool ok = reception.receive(exchange::DownloadKind::Xqxx, file.string());
        times.push_back(bench::ms_since(t0));
        if (!ok) {
            std::fprintf(stderr, "refused: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
    }
    // Seven sorted times, so the median is index 3.
    std::sort(times.begin(), times.end());
    std::printf("community file of %d rows into %d communities (%s)\n", n, n, root.prompter.last_text().c_str());
    std::printf("reception ms: min %.1f  median %.1f  max %.1f  (%zu runs)\n", times.front(), times[times.size() / 2],
                times.back(), times.size());
    return 0;
}
