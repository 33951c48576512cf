// palvorctl deposit add-lines' service: 10,000 CSV rows entered into an empty batch of a large
// unit (100,000 households with an account each), half of them first deposits opening fixed-term
// household accounts (新开户), half continued deposits into the households' current accounts by
// number. Each row: the names looked up, the account looked up, the field, registry and account
// checks, the uniqueness test, the inserts; then the batch totals. Every run is rolled back, so
// each starts from the same tables. Prints min/median/max in ms.
//   deposit_add_lines_bench [households] [lines]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "base/app_state.h"
#include "business/deposit_line_commands.h"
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

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const int households = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 10000;
    fs::path dir = fs::temp_directory_path() / "palvor-add-lines-bench";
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
    store::ensure_indexes_and_sort_keys(db);
    store::load_unit_identity(state, db);
    state.received_all = true;
    const long long pzh = db.scalar_int("SELECT coalesce(max(pzh), 0) + 1 FROM ywcl_jcpzk1");
    db.prepare("INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, jczje, jzrq) VALUES (?1, '2024-03-01', '缴存', '现金', 0, '')")
        .bind(1, std::int64_t(pzh))
        .run();

    std::string csv = "zhlx,zhzt,zhlb,fwlx,xqmc,zmc,fhxm,zhbh,zh,dwjc_yjlx,dwbl,dwbje,grjc_yjlx,grbl,grbje\n";
    auto st = db.prepare(
        "SELECT a.xqmc, a.zmc, a.hmc, a.zhbh FROM jbxx_zhxxk a WHERE a.zhlx = '到户' ORDER BY a.hbh LIMIT ?1");
    st.bind(1, std::int64_t(lines));
    for (int n = 0; st.step(); ++n) {
        const std::string place = st.text(0) + "," + st.text(1) + "," + st.text(2) + ",";
        if (n % 2 == 0) csv += "到户,定期,三个月定期存款,商品房," + place + "新开户,,按比例,0,0,按比例,1,120.5\n";
        else csv += "到户,活期,活期存款,商品房," + place + std::to_string(st.integer(3)) + ",,按比例,0,0,按比例,1,80\n";
    }

    ui::Session session{state, db, prompter, progress};
    std::vector<double> t;
    for (int run = 0; run < kRuns; ++run) {
        store::Transaction outer(db);  // rolled back: every run starts alike
        std::optional<long long> added;
        t.push_back(ms([&] { added = business::add_deposit_lines(session, pzh, csv); }));
        if (!added) {
            std::fprintf(stderr, "refused: %s\n", prompter.last_text().c_str());
            return 1;
        }
        if (run == 0)
            std::printf("%lld lines added, %lld new accounts\n", *added,
                        (long long)db.scalar_int("SELECT count(*) FROM ywcl_jcpzk2 WHERE jczt = '初存' AND pzh = " +
                                                 std::to_string(pzh)));
    }
    std::sort(t.begin(), t.end());
    std::printf("%-44s %9s %9s %9s   (ms, %d runs)\n", "", "min", "median", "max", kRuns);
    std::printf("%-44s %9.1f %9.1f %9.1f\n", "add-lines (10,000 rows, half new accounts)", t.front(), t[t.size() / 2],
                t.back());
    return 0;
}
