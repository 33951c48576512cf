// 接收所有下载信息 of a large unit: 100 communities, 1,000 buildings, 100,000 households with one
// household account each and 300,000 journal rows, from its archive (unpacking included), run as
// palvorctl in a child process into a fresh root and again into the same root, measured beside one
// sqlite3 process loading the same households, accounts and journal rows from CSV with .import.
// A third run in this process times the unpacking and each merge.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "base/app_state.h"
#include "bench_kit.h"
#include "centre_download.h"
#include "registry/receive_all.h"
#include "registry/receptions.h"
#include "shell/startup.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"
#include "ui/progress.h"
#include "ui/scripted_prompter.h"
#include "ui/session.h"

namespace fs = std::filesystem;
using bench::ChildRun;
using bench::run_child;

namespace {

// Records when each step (each progress title) began and ended.
class StepClock : public ui::Progress {
public:
    void begin(long long, long long, long long, const std::string& title) override {
        title_ = title;
        t0_ = std::chrono::steady_clock::now();
    }
    void step(long long) override {}
    void set(long long) override {}
    void end() override { std::printf("  %-40s %8.0f ms\n", title_.c_str(), bench::ms_since(t0_)); }

private:
    std::string title_;
    std::chrono::steady_clock::time_point t0_;
};

fs::path fresh_root(const fs::path& dir) {
    fs::remove_all(dir);
    store::install_data_root(dir.string());
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const fs::path base = fs::temp_directory_path() / "palvor-receive-all-bench";
    fs::remove_all(base);
    fs::create_directories(base / "centre");
    const fs::path ctl = fs::path(PALVOR_CTL);

    auto t0 = std::chrono::steady_clock::now();
    const fs::path archive = base / "centre" / "000001_all.arj";
    const fs::path script_file = base / "import.sql";
    {
        tools::CentreDownload centre({"000001", "滨江市阳光物业管理有限公司", "0101"},
                                     {.communities = 100, .buildings_per_community = 10, .households_per_building = 100,
                                      .unit_accounts = 0, .accounts_per_building = 0, .accounts_per_household = 1,
                                      .journal_rows = 300000});
        const auto volumes = centre.write_all_archive(archive);
        std::printf("archive of %d households, %d accounts, %d journal rows: %zu volumes, written in %.0f ms\n",
                    centre.row_count(tools::DownloadKind::Hxx), centre.row_count(tools::DownloadKind::Ckzhxx),
                    centre.row_count(tools::DownloadKind::Ywls), volumes.size(), bench::ms_since(t0));

        // The baseline: the same rows as CSV into one sqlite3 process.
        const std::map<tools::DownloadKind, std::string> csv = {
            {tools::DownloadKind::Hxx, "hxx"}, {tools::DownloadKind::Ckzhxx, "ckzhxx"}, {tools::DownloadKind::Ywls, "ywls"}};
        std::string script = ".mode csv\n";
        for (const auto& [kind, name] : csv) {
            const fs::path file = base / "centre" / (name + ".csv");
            centre.write_csv(kind, file);
            script += ".import " + file.string() + " " + name + "\n";
        }
        std::FILE* out = std::fopen(script_file.c_str(), "w");
        std::fputs(script.c_str(), out);
        std::fclose(out);
    }  // the model is not kept: this process's memory is no part of what is measured
    fs::remove(base / "baseline.sqlite3");
    const ChildRun baseline = run_child({"sqlite3", (base / "baseline.sqlite3").string()}, script_file.string());
    std::printf("sqlite3 .import of households, accounts and journal: %.0f ms, peak %.0f MB\n", baseline.ms,
                baseline.peak_mb);

    const fs::path root = fresh_root(base / "root");
    if (run_child({ctl.string(), "--data", root.string(), "upgrade"}).status != 0) return 1;
    for (const char* when : {"into a fresh root", "again into the same root"}) {
        const ChildRun r = run_child({ctl.string(), "--data", root.string(), "receive", "all", archive.string(), "--yes"});
        if (r.status != 0) {
            std::fprintf(stderr, "palvorctl receive all failed (%d)\n", r.status);
            return 1;
        }
        std::printf("palvorctl receive all %s: %.0f ms (%.2f x sqlite3), peak %.0f MB\n", when, r.ms, r.ms / baseline.ms,
                    r.peak_mb);
    }

    // The steps, in this process, into the same root once more.
    registry::register_receptions();
    palvor::AppState state;
    state.set_directories(root.string());
    ui::ScriptedPrompter prompter;
    store::Database db;
    if (!shell::prepare_tables(state, db, prompter) || !shell::run_startup_sequence(state, db, prompter)) return 1;
    store::load_unit_identity(state, db);
    StepClock clock;
    ui::Session session{state, db, prompter, clock};
    prompter.answer(ui::Button::Yes);
    std::printf("the steps of a third run:\n");
    t0 = std::chrono::steady_clock::now();
    const auto outcome = registry::receive_all(session, "000001", archive.string());
    std::printf("  %-40s %8.0f ms (%s)\n", "in all", bench::ms_since(t0), prompter.last_text().c_str());
    std::printf("%lld households, %lld accounts, %lld journal rows\n",
                static_cast<long long>(db.scalar_int("SELECT count(*) FROM jbxx_hxxk")),
                static_cast<long long>(db.scalar_int("SELECT count(*) FROM jbxx_zhxxk")),
                static_cast<long long>(db.scalar_int("SELECT count(*) FROM ywcl_ywls_zx")));
    fs::remove_all(base);
    return outcome == registry::ReceiveAllOutcome::Received ? 0 : 1;
}
