// The withdrawal business at scale, in a large unit (100,000 households with their accounts,
// building accounts of every state, posted withdrawal batches): palvorctl withdrawal add-lines'
// service entering 10,000 household lines into an empty batch (each row: the names, the account
// resolved, the limits and checks, the insert; then the totals; every run rolled back), and
// posting and un-posting an open batch of 20,000 lines (the posting check of every line against
// its building and household, the actual total, the stamps). Prints min/median/max in ms.
//   withdrawal_bench [households] [lines]
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "bench_kit.h"
#include "business/voucher/batch_book.h"
#include "business/withdrawal/withdrawal_line_commands.h"
#include "large_unit.h"

using bench::ms;
using bench::report;

constexpr int kRuns = 5;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const auto [households, lines] = bench::deposit_size(argc, argv);
    bench::BenchRoot root("palvor-withdrawal-bench");
    if (!root.started()) return 1;
    tools::LargeUnitSize size;
    size.households = households;
    std::printf("large unit of %d households written in %.0f ms\n", households, root.fill_large(size));
    root.db.exec("INSERT INTO ywcl_zqpzk1 (pzh, zzrq, pzlx, jcfs, jczje, jzrq) VALUES (9000, '2024-07-01', '支取',"
                 " '主动付款', 0, '')");
    std::string csv = "zhlx,zhzt,zhlb,xqmc,zmc,fhxm,zhbh,zh,zqbj_dw,zqbj_gr,zqbj_lx\n";
    auto st = root.db.prepare("SELECT xqmc, zmc, hmc FROM jbxx_zhxxk WHERE zhlx = '到户' AND zhzt = '活期'"
                              " ORDER BY hbh DESC LIMIT ?1");
    st.bind(1, std::int64_t(lines));
    while (st.step()) csv += "到户,活期,活期存款," + st.text(0) + "," + st.text(1) + "," + st.text(2) + ",,,1,2.5,0\n";

    std::vector<double> add;
    for (int run = 0; run < kRuns; ++run) {
        store::Transaction outer(root.db);  // rolled back: every run starts alike
        std::optional<long long> added;
        add.push_back(ms([&] { added = business::add_withdrawal_lines(root.session, 9000, csv); }));
        if (!added) {
            std::fprintf(stderr, "refused: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
    }
    const long long pzh = tools::add_withdrawal_batch(root.db, 2 * lines);
    business::BatchBook book(root.session, business::withdrawal_kind());
    std::vector<double> post, unpost;
    for (int run = 0; run < kRuns; ++run) {
        bool done = false;
        root.prompter.answer(ui::Button::Yes);
        post.push_back(ms([&] { done = book.post(pzh); }));
        if (!done) {
            std::fprintf(stderr, "not posted: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
        root.prompter.answer(ui::Button::Yes);
        unpost.push_back(ms([&] { done = book.unpost(pzh); }));
        if (!done) return std::fprintf(stderr, "not un-posted: %s\n", root.prompter.last_text().c_str()), 1;
    }
    bench::report_header(kRuns);
    std::sort(add.begin(), add.end());
    report("add-lines (10,000 household rows)", add);
    report("post (20,000 lines: check, totals, stamps)", post);
    report("un-post (20,000 lines)", unpost);
    return 0;
}
