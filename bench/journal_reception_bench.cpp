// Receiving a centre journal of 300,000 rows, beside the stock sqlite3 tool loading the same rows
// from a CSV file with .import (the target: at most three times as long). The file is written by
// a child process, so the peak memory printed is the reception's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The journal file and the same rows as CSV, written in a child process.
bool write_files(const fs::path& dbf, const fs::path& csv, int rows) {
    // The child leaves through _exit, so stdio buffers copied from the parent are not flushed
    // twice and static destructors do not run in the child.
    pid_t child = fork();
    if (child == 0) {
        try {
            // 20 communities × 10 buildings × 50 households give 10,000 households for the journal
            // rows.
            tools::CentreDownload centre({"000001", "滨江市阳光物业管理有限公司", "0101"},
                                         {.communities = 20, .buildings_per_community = 10, .households_per_building = 50,
                                          .journal_rows = rows});
            centre.write_file(tools::DownloadKind::Ywls, dbf);
            centre.write_csv(tools::DownloadKind::Ywls, csv);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The result is true only when the child ended normally with status 0. A child killed by a
    // signal also gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The stock tool: a table of the CSV's columns, then .import.
double sqlite3_import_ms(const fs::path& dir, const fs::path& csv) {
    const fs::path db = dir / "import.sqlite3", script = dir / "import.sql";
    // The database is removed before each run, so CREATE TABLE t starts fresh every time instead
    // of failing on the table left by the run before.
    fs::remove(db);
    std::ifstream in(csv);
    std::string header;
    std::getline(in, header);
    // The CSV header line is pasted as the column list, so the columns are untyped. --skip 1 then
    // keeps that header out of the imported rows.
    std::ofstream(script) << "PRAGMA journal_mode=WAL;\nCREATE TABLE t (" << header << ");\n.import --csv --skip 1 '"
                          << csv.string() << "' t\n";
    const std::string command = "sqlite3 '" + db.string() + "' < '" + script.string() + "' > /dev/null";
    auto t0 = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    // The time includes starting the sqlite3 process and the shell.
    return bench::ms_since(t0);
}

}  // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 300000;
    const fs::path dir = fs::temp_directory_path() / "palvor-journal-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "000001_ywls.dbf", csv = dir / "ywls.csv";
    // The files are written before QGuiApplication exists, so the fork happens before Qt starts
    // any threads.
    if (!write_files(file, csv, rows)) return 1;

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    bench::BenchRoot root("palvor-journal-bench/root");
    if (!root.started()) return 1;
    store::load_unit_identity(root.state, root.db);
    registry::register_receptions();

    std::vector<double> ours, stock;
    for (int run = 0; run < 3; ++run) {
        root.prompter.answer(ui::Button::Yes);
        auto t0 = std::chrono::steady_clock::now();
        if (!exchange::DownloadReception(root.session).receive(exchange::DownloadKind::Ywls, file.string())) {
            std::fprintf(stderr, "refused: %s\n", root.prompter.last_text().c_str());
            return 1;
        }
        ours.push_back(bench::ms_since(t0));
        // The stock import runs straight after each reception, so the two are measured in
        // alternation.
        stock.push_back(sqlite3_import_ms(dir, csv));
    }
    rusage usage{};
    // ru_maxrss is the peak over the whole process, across all three receptions. On Linux it is in
    // kilobytes, so dividing by 1024 gives MB.
    getrusage(RUSAGE_SELF, &usage);
    std::sort(ours.begin(), ours.end());
    std::sort(stock.begin(), stock.end());
    std::printf("centre journal of %d rows (%s), file %.1f MB\n", rows, root.prompter.last_text().c_str(),
                double(fs::file_size(file)) / 1e6);
    // Index 1 is the median only because there are exactly three runs.
    std::printf("reception ms: min %.0f  median %.0f  max %.0f\n", ours.front(), ours[1], ours.back());
    std::printf("sqlite3 .import of the CSV ms: min %.0f  median %.0f  max %.0f\n", stock.front(), stock[1], stock.back());
    std::printf("ratio of medians: %.2f (target <= 3)\n", ours[1] / stock[1]);
    std::printf("peak memory of the receiving process: %.0f MB (target < 300)\n", double(usage.ru_maxrss) / 1024);
    fs::remove_all(dir);
    return 0;
}
