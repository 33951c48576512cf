// Posting and un-posting one open deposit batch of 10,000 lines (到幢 and 到户) in a large unit
// (100,000 households and accounts, 200,000 posted lines): post = the posting check of every
// line against its building and household, the actual total recomputed and stored, the stamps;
// un-post = the stamps emptied. Prints min/median/max in ms.
//   deposit_post_bench [households] [lines]
#include <cstdio>
#include <vector>

#include <QGuiApplication>

#include "bench_kit.h"
#include "business/voucher/batch_book.h"

using bench::ms;
using bench::report;

constexpr int kRuns = 5;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    bench::BenchRoot root("palvor-deposit-post-bench");
    if (!root.started()) return 1;
    const long long pzh = root.fill_with_open_batch(bench::deposit_size(argc, argv));
    business::BatchBook book(root.session, business::deposit_kind());

    bench::report_header(kRuns);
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
        if (!done) {
            std::fprintf(stderr, "not un-posted: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
    }
    report("post (check, totals, stamps)", post);
    report("un-post", unpost);
    return 0;
}
