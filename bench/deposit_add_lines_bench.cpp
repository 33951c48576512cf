// palvorctl deposit add-lines' service: 10,000 CSV rows entered into an empty batch of a large
// unit (100,000 households with an account each), half of them first deposits opening fixed-term
// household accounts (新开户), half continued deposits into the households' current accounts by
// number. Each row: the names looked up, the account looked up, the field, registry and account
// checks, the uniqueness test, the inserts; then the batch totals. Every run is rolled back, so
// each starts from the same tables. Prints min/median/max in ms.
//   deposit_add_lines_bench [households] [lines]
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "bench_kit.h"
#include "business/deposit/deposit_line_commands.h"

using bench::ms;

constexpr int kRuns = 5;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const auto [households, lines] = bench::deposit_size(argc, argv);
    bench::BenchRoot root("palvor-add-lines-bench");
    if (!root.started()) return 1;
    tools::LargeUnitSize size;
    size.households = households;
    size.other_accounts = false;  // the households' new fixed-term accounts must be theirs alone
    std::printf("large unit of %d households written in %.0f ms\n", households, root.fill_large(size));
    const long long pzh = root.db.scalar_int("SELECT coalesce(max(pzh), 0) + 1 FROM ywcl_jcpzk1");
    root.db.prepare("INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, jczje, jzrq) VALUES (?1, '2024-03-01', '缴存', '现金', 0, '')")
        .bind(1, std::int64_t(pzh))
        .run();

    std::string csv = "zhlx,zhzt,zhlb,fwlx,xqmc,zmc,fhxm,zhbh,zh,dwjc_yjlx,dwbl,dwbje,grjc_yjlx,grbl,grbje\n";
    auto st = root.db.prepare(
        "SELECT a.xqmc, a.zmc, a.hmc, a.zhbh FROM jbxx_zhxxk a WHERE a.zhlx = '到户' ORDER BY a.hbh LIMIT ?1");
    st.bind(1, std::int64_t(lines));
    for (int n = 0; st.step(); ++n) {
        const std::string place = st.text(0) + "," + st.text(1) + "," + st.text(2) + ",";
        if (n % 2 == 0) csv += "到户,定期,三个月定期存款,商品房," + place + "新开户,,按比例,0,0,按比例,1,120.5\n";
        else csv += "到户,活期,活期存款,商品房," + place + std::to_string(st.integer(3)) + ",,按比例,0,0,按比例,1,80\n";
    }

    std::vector<double> t;
    for (int run = 0; run < kRuns; ++run) {
        store::Transaction outer(root.db);  // rolled back: every run starts alike
        std::optional<long long> added;
        t.push_back(ms([&] { added = business::add_deposit_lines(root.session, pzh, csv); }));
        if (!added) {
            std::fprintf(stderr, "refused: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
        if (run == 0)
            std::printf("%lld lines added, %lld new accounts\n", *added,
                        (long long)root.db.scalar_int(
                            "SELECT count(*) FROM ywcl_jcpzk2 WHERE jczt = '初存' AND pzh = " + std::to_string(pzh)));
    }
    std::sort(t.begin(), t.end());
    bench::report_header(kRuns);
    std::printf("%-44s %9.1f %9.1f %9.1f\n", "add-lines (10,000 rows, half new accounts)", t.front(), t[t.size() / 2],
                t.back());
    return 0;
}
