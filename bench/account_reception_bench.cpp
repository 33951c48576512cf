// Receiving the centre's account file of 100,000 accounts over 100,000 accounts: a registry of 100
// communities, 1,000 buildings and 100,000 households whose accounts the file names by owner.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <QGuiApplication>

#include "bench_kit.h"
#include "centre_download.h"
#include "exchange/download_reception.h"
#include "registry/receptions.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"

namespace fs = std::filesystem;

namespace {

// Sorts its own copy of the times so the minimum, median and maximum are the first, middle and
// last entries; with the five timed runs kept below, the median is index 2, the third fastest. The
// vector must not be empty, since front() and back() are read.
void summary(const char* what, std::vector<double> t) {
    std::sort(t.begin(), t.end());
    std::printf("%s ms: min %.1f  median %.1f  max %.1f  (%zu runs)\n", what, t.front(), t[t.size() / 2], t.back(),
                t.size());
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps any platform already set in the environment, so the offscreen platform is
    // used only when none is named and the bench runs without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    bench::BenchRoot root("palvor-account-reception-bench");
    if (!root.started()) return 1;
    // Loads the unit identity from the freshly started database into root.state, the state that
    // the session handed to each reception shares.
    store::load_unit_identity(root.state, root.db);

    // 100 communities x 10 buildings x 100 households, one account each: 100,000 household accounts.
    tools::CentreDownload centre({"000001", "滨江市阳光物业管理有限公司", "0101"},
                                 {.communities = 100, .buildings_per_community = 10, .households_per_building = 100,
                                  .unit_accounts = 0, .accounts_per_building = 0, .accounts_per_household = 1,
                                  .journal_rows = 0});
    const fs::path file = root.dir / "000001_ckzhxx.dbf";
    auto t0 = std::chrono::steady_clock::now();
    centre.write_file(tools::DownloadKind::Ckzhxx, file);
    const tools::CentreModel& m = centre.model();
    std::printf("account file of %zu rows written in %.0f ms (%.1f MB)\n", m.accounts.size(), bench::ms_since(t0),
                double(fs::file_size(file)) / 1e6);
    {
        store::Transaction tx(root.db);
        // Numbers are 1-based: community i of the model becomes xqbh i+1. The buildings and
        // households below name their community and building with the same +1, so the model's
        // indexes line up with the rows inserted here.
        auto q = root.db.prepare("INSERT INTO jbxx_xqxxk (xqbh, xqmc, dwdjh) VALUES (?1, ?2, '000001')");
        for (std::size_t i = 0; i < m.communities.size(); ++i) {
            // The prepared statement is reset before each new set of bindings so it can run again.
            q.reset();
            q.bind(1, std::int64_t(i + 1)).bind(2, m.communities[i].xqmc).run();
        }
        auto z = root.db.prepare("INSERT INTO jbxx_zxxk (zbh, xqbh, zmc, dwdjh) VALUES (?1, ?2, ?3, '000001')");
        for (std::size_t i = 0; i < m.buildings.size(); ++i) {
            z.reset();
            z.bind(1, std::int64_t(i + 1)).bind(2, std::int64_t(m.buildings[i].community + 1)).bind(3, m.buildings[i].zmc);
            z.run();
        }
        auto h = root.db.prepare("INSERT INTO jbxx_hxxk (hbh, xqbh, zbh, fhxm, dwdjh) VALUES (?1, ?2, ?3, ?4, '000001')");
        for (std::size_t i = 0; i < m.households.size(); ++i) {
            const auto& ho = m.households[i];
            h.reset();
            h.bind(1, std::int64_t(i + 1)).bind(2, std::int64_t(ho.community + 1)).bind(3, std::int64_t(ho.building + 1));
            h.bind(4, ho.fhmc).run();
        }
        // All 101,100 registry rows go in under one transaction, committed before the checkpoint.
        tx.commit();
    }
    // Copies the write-ahead log back into the database file and truncates it, so the timed
    // receptions do not start behind the setup's log.
    root.db.exec("PRAGMA wal_checkpoint(TRUNCATE)");

    registry::register_receptions();
    std::vector<double> times;
    for (int run = 0; run < 6; ++run) {
        // A Yes is queued before every run, so each reception's question is answered without a
        // person.
        root.prompter.answer(ui::Button::Yes);
        exchange::DownloadReception reception(root.session);
        t0 = std::chrono::steady_clock::now();
        bool ok = reception.receive(exchange::DownloadKind::Ckzhxx, file.string());
        const double t = bench::ms_since(t0);
        if (!ok) {
            std::fprintf(stderr, "refused: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
        // The first run fills an empty account table and is printed on its own. Only runs 1 to 5
        // enter the summary, so its median is taken over receptions into 100,000 existing
        // accounts.
        if (run == 0)
            std::printf("first reception into an empty table: %.1f ms\n", t);
        else
            times.push_back(t);
    }
    // The counts are read after the sixth reception; an account counts as having its household
    // when its hbh is above zero.
    std::printf("%lld accounts, %lld with their household found (%s)\n",
                static_cast<long long>(root.db.scalar_int("SELECT count(*) FROM jbxx_zhxxk")),
                static_cast<long long>(root.db.scalar_int("SELECT count(*) FROM jbxx_zhxxk WHERE hbh > 0")),
                root.prompter.last_text().c_str());
    summary("reception over 100,000 accounts (stage, check, merge)", times);

    return 0;
}
