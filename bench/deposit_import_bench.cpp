// The deposit import of a centre file of 10,000 records into an open batch of a large unit
// (100,000 households and accounts): 5,000 continued deposits into household accounts, 4,990
// first deposits of sealed household accounts and 10 first deposits of a new community's
// buildings. Timed from staging the .dbf to the batch totals. The first runs are rolled back
// (an outer transaction around the import's own), the last one is committed. Prints ms.
//   deposit_import_bench [households] [records]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "base/format.h"
#include "bench_kit.h"
#include "business/deposit/deposit_import.h"
#include "centre_download.h"

namespace fs = std::filesystem;
using bench::ms;

namespace {

// The rolled-back runs that come before the one committed run; with three, the median printed
// later is the element at index 1 of the sorted times.
constexpr int kRuns = 3;

// Records over the unit's households: the first half continue their current accounts, the rest
// open sealed ones; the last ten open accounts of new buildings.
std::vector<tools::CentreImportRecord> records_of(store::Database& db, int count) {
    std::vector<tools::CentreImportRecord> out;
    auto st = db.prepare(
        "SELECT a.yhzh, x.xqmc, x.xqdz, z.zmc, h.fhxm, h.dyh, h.cg, h.fh, h.hzxm, h.hzzjh, h.jzmj, h.fgcbj, h.dj, h.zj,"
        " z.zlx, z.zcs, z.slzmj, z.sldj, z.slzje"
        " FROM jbxx_zhxxk a JOIN jbxx_hxxk h ON h.hbh = a.hbh JOIN jbxx_zxxk z ON z.zbh = h.zbh"
        " JOIN jbxx_xqxxk x ON x.xqbh = h.xqbh WHERE a.zhlx = '到户' ORDER BY a.zhbh LIMIT ?1");
    // Ten places are kept for the building records added after the loop, so for 10,000 records the
    // query reads 9,990 household accounts.
    st.bind(1, std::int64_t(count - 10));
    while (st.step()) {
        // The index of the record about to be added, which is also the number of household rows
        // read so far.
        const int i = int(out.size());
        // With count 10,000, rows 0 to 4,999 continue their accounts and the remaining 4,990
        // household rows are first deposits.
        const bool continued = i < count / 2;
        tools::CentreImportRecord r;
        r.jcmxfl = "H";
        r.ckzt = continued ? "hq" : "fc";
        r.cklb = continued ? "wxjj_hq" : "wxjj_fc";
        r.jczt = continued ? "xc" : "cc";
        r.jcfs = i % 2 ? "zffs_xjskb" : "ZFFS_ZP";
        // Only even rows carry a ph: i = 4 gives "20241004". Because of i % 9000, values repeat
        // after 9,000 rows, so i = 9,004 gives "20241004" again.
        r.ph = i % 2 ? "" : "2024" + std::to_string(1000 + i % 9000);
        // Continued records reuse the registry's own account number from column 0. First deposits
        // get a number built from i, so each one is distinct: i = 5,000 gives "3309700005000".
        r.zh = continued ? st.text(0) : "3309" + std::to_string(700000000LL + i);
        r.xqmc = st.text(1);
        r.xqdz = st.text(2);
        r.zmc = st.text(3);
        r.fhmc = st.text(4);
        r.dy = st.text(5);
        r.cg = st.text(6);
        r.fh = st.text(7);
        r.xm = st.text(8);
        r.zjlx = "01";
        r.sfzh = st.text(9) + "18";  // the large unit's numbers have 16 characters
        r.jzmj = st.real(10);
        r.fgcbj = st.real(11);
        r.dj = st.real(12);
        r.zj = st.real(13);
        r.fwfl = "spf";
        // Only "高层" maps to gc. Any other building type, including an empty one, becomes dc.
        r.zlx = st.text(14) == "高层" ? "gc" : "dc";
        r.cs = int(st.integer(15));
        r.slzmj = st.real(16);
        r.sldj = st.real(17);
        r.slzje = st.real(18);
        r.dwjc_yjlx = r.grjc_yjlx = "abl";
        r.dwbl = r.grbl = 0.02;
        // The shares cycle over 37 values from 100 to 190 in steps of 2.5. For i = 40, i % 37 is
        // 3, so each share is 107.5 and jczje is 215.
        r.dw_jce = r.gr_jce = 100 + (i % 37) * 2.5;
        r.jczje = r.dw_jce + r.gr_jce;
        out.push_back(std::move(r));
    }
    // These ten records name a community that no registry row holds. Their account numbers run
    // from 3308700000000 to 3308700000009.
    for (int b = 0; b < 10; ++b) {
        tools::CentreImportRecord r;
        r.jcmxfl = "Z";
        r.ckzt = "hq";
        r.jczt = "cc";
        r.jcfs = "zffs_xjskb";
        r.zh = "3308" + std::to_string(700000000LL + b);
        r.xqmc = "新城家园1期";
        r.xqdz = "城南区安居路6号";
        r.zmc = std::to_string(b + 1) + "幢";
        r.zlx = "dc";
        r.cs = 6;
        r.slzmj = 2400;
        r.sldj = 5200;
        // 2,400 × 5,200 = 12,480,000. This still fits in an int before it is stored.
        r.slzje = 2400 * 5200;
        r.fwfl = "fgf";
        r.dwjc_yjlx = "abl";
        r.dwbl = 0.02;
        // Building records carry only the unit's share, so the record total equals dw_jce.
        r.dw_jce = r.jczje = 12000;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const auto [households, count] = bench::deposit_size(argc, argv);
    bench::BenchRoot root("palvor-deposit-import-bench");
    if (!root.started()) return 1;
    tools::LargeUnitSize size;
    size.households = households;
    std::printf("large unit of %d households written in %.0f ms\n", households, root.fill_large(size));
    // The batch row is written once before any run. Every rolled-back run and the final committed
    // run import into the same pzh.
    root.db.exec("INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, jczje, czy) VALUES (999001, '2024-03-01', '缴存', '转账', 1, 'SYSTEM')");

    tools::CentreModel model;
    // If the root's state holds no unit number, "000001" is used.
    model.unit.dwdjh = root.state.unit_dwdjh.empty() ? "000001" : root.state.unit_dwdjh;
    model.import_records = records_of(root.db, count);
    // The .dbf is written once, outside the timed runs. Every import reads the same file.
    const fs::path file = root.dir / "centre" / "palvor_jcyw.dbf";
    fs::create_directories(file.parent_path());
    std::printf("import file of %zu records written in %.0f ms\n", model.import_records.size(), ms([&] {
                    tools::CentreDownload(model).write_file(tools::DownloadKind::Jcyw, file);
                }));

    std::vector<double> rolled_back;
    for (int run = 0; run < kRuns; ++run) {
        // This outer transaction is not committed, so each import's changes are undone when it
        // goes out of scope at the end of the iteration.
        store::Transaction outer(root.db);
        bool done = false;
        rolled_back.push_back(ms([&] { done = business::import_deposit_lines(root.session, 999001, file.string()); }));
        if (!done) {
            std::fprintf(stderr, "refused: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
    }
    std::sort(rolled_back.begin(), rolled_back.end());
    bool done = false;
    // This run has no outer transaction, so its lines and totals stay. The batch figures queried
    // below come from this run.
    const double committed = ms([&] { done = business::import_deposit_lines(root.session, 999001, file.string()); });
    if (!done) {
        std::fprintf(stderr, "refused: %s\n", root.prompter.last_text().c_str());
        return 1;
    }
    std::printf("import of %d records (rolled back, %d runs): min %.0f median %.0f max %.0f ms\n", count, kRuns,
                rolled_back.front(), rolled_back[rolled_back.size() / 2], rolled_back.back());
    std::printf("import of %d records, committed: %.0f ms (%s)\n", count, committed, root.prompter.last_text().c_str());
    auto& db = root.db;
    // jzbs and sjjczje are read from the batch row after the committed import has stored them.
    std::printf("batch: %lld lines, actual total %s\n", (long long)db.scalar_int("SELECT jzbs FROM ywcl_jcpzk1 WHERE pzh = 999001"),
                palvor::format_money(db.scalar_double("SELECT sjjczje FROM ywcl_jcpzk1 WHERE pzh = 999001")).c_str());
    return 0;
}
