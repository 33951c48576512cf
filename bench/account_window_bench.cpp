// The account window over a large unit (tools' large unit, 100,000 household accounts): opening it
// with its first screen painted, changing a filter and the sort (余额, 类型状态, 银行帐号), a search
// by balance; then the whole list of 100,000 accounts to PDF. Prints min/median/max in ms.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "bench_kit.h"
#include "registry/account_report.h"
#include "registry/account_window.h"
#include "store/unit_identity.h"
#include "ui/record_list.h"

namespace fs = std::filesystem;
using bench::ms;
using bench::report;

namespace {

// Seven runs, so the median that report prints is the fourth fastest time, index 3.
constexpr int kRuns = 7;

// Clicks each radio button in the named group box whose text equals `item`. The label is read as
// UTF-8, so the Chinese labels passed below compare equal to the buttons' QString texts.
void pick(QWidget* w, const char* group, const char* item) {
    for (auto* b : w->findChild<QGroupBox*>(group)->findChildren<QRadioButton*>())
        if (b->text() == QString::fromUtf8(item)) b->click();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The household count comes from argv[1], else 100,000; a non-numeric argument gives 0 through
    // atoi.
    const int households = argc > 1 ? std::atoi(argv[1]) : 100000;
    bench::BenchRoot root("palvor-account-window-bench");
    if (!root.started()) return 1;
    tools::LargeUnitSize size;
    size.households = households;
    // fill, unlike fill_large, writes only the live tables. It builds no sort keys or indexes and
    // loads no unit identity; the identity is loaded further down, before the PDF report.
    std::printf("large unit of %d households written in %.0f ms\n", households, root.fill(size));

    bench::report_header(kRuns);
    std::vector<double> open, filter, unfilter, by_balance, by_type, by_bank, search;
    for (int run = 0; run < kRuns; ++run) {
        // A new window is built in every run so that opening is timed from nothing; the previous
        // one is destroyed when the loop body ends.
        std::unique_ptr<registry::AccountWindow> w;
        open.push_back(ms([&] {
            w = std::make_unique<registry::AccountWindow>(root.session);
            w->show();
            w->grab();  // paints the first screen
        }));
        // The list's count is printed once, from the first window.
        if (run == 0) std::printf("open: %d accounts listed\n", w->list().count());
        // The sort combo is driven by casting AccountSort values to indexes, so its items must
        // follow that enumeration's order.
        auto* sort = w->findChild<QComboBox*>("ComboBoxIndex");
        filter.push_back(ms([&] {
            // The filter is set and then cleared again, so the sorts and the search that follow
            // run over the whole list.
            pick(w.get(), "rgZHZT", "定期");
            w->grab();
        }));
        unfilter.push_back(ms([&] {
            pick(w.get(), "rgZHZT", "全部");
            w->grab();
        }));
        by_balance.push_back(ms([&] {
            sort->setCurrentIndex(int(registry::AccountSort::ByBalance));
            w->grab();
        }));
        search.push_back(ms([&] {
            root.prompter.answer_text("2018.50");  // no such balance: the whole list is read
            // The text answer is queued before the click so the search's question is answered.
            // invokeMethod calls the button's click slot, and no grab follows, so this time has no
            // painting in it.
            QMetaObject::invokeMethod(w->findChild<QWidget*>("ButtonSearch"), "click");
        }));
        by_type.push_back(ms([&] {
            sort->setCurrentIndex(int(registry::AccountSort::ByTypeState));
            w->grab();
        }));
        by_bank.push_back(ms([&] {
            sort->setCurrentIndex(int(registry::AccountSort::ByBankAccount));
            w->grab();
        }));
    }
    report("open + first screen (all accounts)", open);
    report("filter 定期 + screen", filter);
    report("filter back to 全部 + screen", unfilter);
    report("sort by 余额 + screen", by_balance);
    report("search 余额 2018.50 (sorted by 余额)", search);
    report("sort by 类型状态 + screen", by_type);
    report("sort by 银行帐号 + screen", by_bank);
    // Prints the last message any timed step raised, if one came.
    if (!root.prompter.messages.empty()) std::printf("messages: %s\n", root.prompter.last_text().c_str());

    // The report reads the unit identity from the state, which fill alone did not load.
    store::load_unit_identity(root.state, root.db);
    const fs::path pdf = root.dir / "accounts.pdf";
    long long pages = 0;
    const double to_pdf = ms([&] {
        auto r = registry::make_account_report(root.db, root.state, registry::AccountSort::ByNumber, {});
        // The page count is read before the PDF is written, and both are inside the timed call.
        pages = r->page_count();
        r->write_pdf(QString::fromStdString(pdf.string()));
    });
    std::printf("list of %d accounts to PDF: %lld pages, %.1f MB in %.0f ms\n", households, pages,
                double(fs::file_size(pdf)) / 1e6, to_pdf);
    return 0;
}
