// The journal window over a received journal of 300,000 rows: opening it, 尾记录, re-sorting by
// 类型状态 (Chinese texts in pinyin order) and a 查找 of an entry near the end (target: each
// under a second).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "bench_kit.h"
#include "business/journal/journal_window.h"
#include "centre_download.h"
#include "exchange/journal_load.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

namespace fs = std::filesystem;

using bench::ms;

namespace {

void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-34s min %7.1f  median %7.1f  max %7.1f ms\n", what, times.front(), times[times.size() / 2],
                times.back());
}

}  // namespace

int main(int argc, char** argv) {
    // Row count from the first argument, 300,000 without one; a non-numeric argument gives 0 rows
    // through atoi.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 300000;
    const fs::path dir = fs::temp_directory_path() / "palvor-journal-window-bench";
    // Removing and recreating the folder means each run starts without an earlier run's journal
    // file.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "000001_ywls.dbf";
    // The download file is written in a forked child that leaves through _exit, so the parent's
    // atexit handlers and static destructors never run there; the parent stops with 1 unless the
    // child exited normally with status 0.
    if (pid_t child = fork(); child == 0) {
        tools::CentreDownload({"000001", "滨江市阳光物业管理有限公司", "0101"},
                              {.communities = 20, .buildings_per_community = 10, .households_per_building = 50,
                               .journal_rows = rows})
            .write_file(tools::DownloadKind::Ywls, file);
        _exit(0);
    } else {
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }

    // The last argument 0 keeps a platform already set in the environment; the variable must be
    // set before QApplication is built.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    bench::BenchRoot root("palvor-journal-window-bench/root");
    if (!root.started()) return 1;
    store::load_unit_identity(root.state, root.db);
    {
        store::DbfReader journal(file.string());
        // Only load_journal is timed; opening the reader is not, and the block closes the reader
        // once the load is done.
        std::printf("journal of %d rows loaded in %.0f ms\n", rows,
                    ms([&] { exchange::load_journal(root.session, journal); }));
    }
    // An entry near the end: its centre number and account.
    std::string zxlsh;
    long long zhbh = 0;
    {
        // With the default rows this picks zlsh 299,980; with no such row the bench ends with 1.
        auto st = root.db.prepare("SELECT zxlsh, zhbh FROM ywcl_ywls_zx WHERE zlsh = ?1");
        st.bind(1, std::int64_t(rows - 20));
        if (!st.step()) return 1;
        zxlsh = st.text(0);
        zhbh = st.integer(1);
    }

    std::vector<double> open, last, by_type, last_by_type, find_number, find_account;
    for (int run = 0; run < 5; ++run) {
        std::unique_ptr<business::JournalWindow> w;
        // Each run builds a fresh window, which the unique_ptr destroys at the end of the
        // iteration.
        open.push_back(ms([&] { w = std::make_unique<business::JournalWindow>(root.session); }));
        last.push_back(ms([&] { w->findChild<QPushButton*>("ButtonLast")->click(); }));
        by_type.push_back(ms([&] { w->findChild<QComboBox*>("ComboBoxIndex")->setCurrentIndex(3); }));
        // ButtonLast has just shown entry zlsh == rows, so after the re-sort the same entry must
        // still be the current one.
        if (w->list().model().current_integer("zlsh") != rows) {
            std::fprintf(stderr, "the re-sort lost the entry shown\n");
            return 1;
        }
        last_by_type.push_back(ms([&] { w->findChild<QPushButton*>("ButtonLast")->click(); }));
        // The switch back to index 0 is not timed; answer_text queues the reply the search prompt
        // will receive.
        w->findChild<QComboBox*>("ComboBoxIndex")->setCurrentIndex(0);
        root.prompter.answer_text(zxlsh);
        find_number.push_back(ms([&] { w->findChild<QPushButton*>("ButtonSearch")->click(); }));
        // A search by the centre number read above must land on entry rows - 20.
        if (w->list().model().current_integer("zlsh") != rows - 20) {
            std::fprintf(stderr, "search missed: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
        w->findChild<QComboBox*>("ComboBoxIndex")->setCurrentIndex(1);
        // The account search is timed but not checked for where it lands.
        root.prompter.answer_text(std::to_string(zhbh));
        find_account.push_back(ms([&] { w->findChild<QPushButton*>("ButtonSearch")->click(); }));
    }
    report("open the window", open);
    report("尾记录", last);
    report("re-sort by 类型状态", by_type);
    report("尾记录 in that order", last_by_type);
    report("查找 总流水号 near the end", find_number);
    report("查找 帐户编号", find_account);
    fs::remove_all(dir);
    return 0;
}
