// Backup and restore of a large unit (100,000 households): the snapshot, the packing, the whole
// backup with its volume count and set size, the whole restore, and the most disk space either
// took beyond the data root's size before it started.
#include <QGuiApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "bench_kit.h"
#include "maintenance/backup_engine.h"
#include "maintenance/restore_engine.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "store/archiver.h"

namespace fs = std::filesystem;

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Bytes on the disk under `dir`, a file with several names counted once.
std::uintmax_t tree_size(const fs::path& dir) {
    std::uintmax_t total = 0;
    std::set<std::pair<dev_t, ino_t>> seen;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat st;
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (seen.insert({st.st_dev, st.st_ino}).second) total += std::uintmax_t(st.st_size);
    }
    return total;
}

// Samples the size of a tree while a job runs; the peak above the size at the start.
template <class Job>
std::uintmax_t peak_extra(const fs::path& dir, Job job) {
    const std::uintmax_t base = tree_size(dir);
    std::atomic<bool> done{false};
    std::atomic<std::uintmax_t> peak{base};
    std::thread sampler([&] {
        while (!done) {
            std::uintmax_t now = tree_size(dir);
            if (now > peak) peak = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    job();
    done = true;
    sampler.join();
    return peak - base;
}

double mb(std::uintmax_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    bench::BenchRoot bench_root("palvor-backup-bench");
    if (!bench_root.started()) return 1;
    const fs::path& root = bench_root.dir;
    auto& prompter = bench_root.prompter;
    ui::Session& s = bench_root.session;
    const maintenance::StartUp start_up{shell::prepare_tables, shell::run_startup_sequence, {}};
    bench_root.fill_large(tools::LargeUnitSize{});
    std::printf("data directory: %.1f MB\n", mb(tree_size(root / "palvor_tables")));

    // The parts on their own.
    const fs::path parts = fs::temp_directory_path() / "palvor-backup-bench-parts";
    fs::remove_all(parts);
    auto t0 = std::chrono::steady_clock::now();
    maintenance::snapshot_tree(root / "palvor_tables", parts / "palvor_tables");
    std::printf("snapshot:        %6.2f s\n", seconds_since(t0));
    t0 = std::chrono::steady_clock::now();
    auto volumes = store::Archiver(root).pack_tree(parts / "palvorbak.arj", parts / "palvor_tables");
    std::printf("packing:         %6.2f s (%zu volumes)\n", seconds_since(t0), volumes.size());
    fs::remove_all(parts);

    // The whole backup, as the menu runs it.
    maintenance::BackupOutcome outcome;
    double backup_s = 0;
    bool ok = false;
    const std::uintmax_t backup_peak = peak_extra(root, [&] {
        prompter.answer(ui::Button::Yes);
        prompter.answer(ui::Button::No);
        t0 = std::chrono::steady_clock::now();
        ok = maintenance::backup_command(s, shell::msg::kWindowTitle, &outcome);
        backup_s = seconds_since(t0);
    });
    if (!ok) {
        std::fprintf(stderr, "backup failed: %s\n", prompter.last_text().c_str());
        return 1;
    }
    std::printf("backup:          %6.2f s, %d volumes, set %.1f MB, peak extra disk %.1f MB\n", backup_s,
                outcome.volumes, mb(tree_size(outcome.set_dir)), mb(backup_peak - tree_size(outcome.set_dir)));

    double restore_s = 0;
    const std::uintmax_t restore_peak = peak_extra(root, [&] {
        prompter.answer(ui::Button::Yes);
        t0 = std::chrono::steady_clock::now();
        ok = maintenance::restore_set(s, start_up, outcome.set_dir.string());
        restore_s = seconds_since(t0);
    });
    if (!ok) {
        std::fprintf(stderr, "restore failed: %s\n", prompter.last_text().c_str());
        return 1;
    }
    std::printf("restore:         %6.2f s, peak extra disk %.1f MB, %lld households back\n", restore_s,
                mb(restore_peak), static_cast<long long>(bench_root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk")));
    return 0;
}
