// The lines window over one open deposit batch of 10,000 lines (到幢 and 到户) in a large unit
// (100,000 households and accounts, 200,000 posted lines): opening it with its first screen
// painted, the 类型状态 order, the 到户 filter, 查找 of a missing amount, closing (the batch's
// totals stored); then its list of 556 pages to PDF. Prints min/median/max in ms.
//   deposit_lines_bench [households] [lines]
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

#include "bench_kit.h"
#include "business/voucher/lines.h"
#include "business/deposit/deposit_window.h"
#include "business/voucher/lines_window.h"
#include "business/voucher/list_reports.h"
#include "ui/record_list.h"

namespace fs = std::filesystem;
using bench::ms;
using bench::report;

constexpr int kRuns = 5;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    bench::BenchRoot root("palvor-deposit-lines-bench");
    if (!root.started()) return 1;
    const long long pzh = root.fill_with_open_batch(bench::deposit_size(argc, argv));

    bench::report_header(kRuns);
    std::vector<double> open, by_type, household, search, close;
    for (int run = 0; run < kRuns; ++run) {
        std::unique_ptr<business::LinesWindow> w;
        open.push_back(ms([&] {
            w = std::make_unique<business::LinesWindow>(root.session, business::deposit_kind(), business::make_deposit_line_dialog, pzh);
            w->show();
            w->grab();  // paints the first screen
        }));
        if (run == 0) std::printf("open: %d lines listed\n", w->list().count());
        auto* sort = w->findChild<QComboBox*>("ComboBoxIndex");
        by_type.push_back(ms([&] {
            sort->setCurrentIndex(3);
            w->grab();
        }));
        household.push_back(ms([&] {
            w->findChild<QRadioButton*>("rgZHLX_4")->click();  // 到户
            w->grab();
        }));
        search.push_back(ms([&] {
            root.prompter.answer_text("99999");  // no such amount: every listed line is read
            sort->setCurrentIndex(6);
            QMetaObject::invokeMethod(w->findChild<QWidget*>("ButtonSearch"), "click");
        }));
        w->findChild<QRadioButton*>("rgZHLX_0")->click();
        close.push_back(ms([&] { w->close(); }));
    }
    report("open + first screen", open);
    report("sort by 类型状态 + screen", by_type);
    report("filter 到户 + screen", household);
    report("sort 单位本金额 + search 99999 (not found)", search);
    report("close (batch totals stored)", close);

    const fs::path pdf = root.dir / "lines.pdf";
    std::vector<double> to_pdf;
    int pages = 0;
    for (int run = 0; run < 3; ++run)
        to_pdf.push_back(ms([&] {
            auto q = business::line_list(business::deposit_kind(), pzh, {}, 0);
            auto r = business::make_line_report(root.db, root.state, business::deposit_kind(), q.sql, q.params);
            pages = r->page_count();
            r->write_pdf(QString::fromStdString(pdf.string()));
        }));
    std::printf("lines to PDF: %d pages, %.1f MB\n", pages, double(fs::file_size(pdf)) / 1e6);
    report("line list report to PDF (3 runs)", to_pdf);
    return 0;
}
