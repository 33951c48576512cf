// Importing an older installation of 100,000 households (100,000 accounts, 300,000 journal rows,
// 10,000 deposit lines), written by the older-installation generator, through palvorctl migrate,
// against reading every record of the same files with pxlib alone.
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_kit.h"
#include "old_installation.h"
#include "paradox_writer.h"

namespace fs = std::filesystem;

namespace {

// Every record of every table with pxlib's own reading, values fetched through its records.
long long bare_read(const fs::path& dir) {
    long long values = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string ext = e.path().extension().string();
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".db") continue;  // the tables, not their primary indexes
        pxdoc_t* px = PX_new();
        if (PX_open_file(px, e.path().c_str()) < 0) continue;
        const int n = PX_get_num_records(px);
        const int fields = PX_get_num_fields(px);
        for (int i = 0; i < n; ++i) {
            pxval_t** rec = PX_retrieve_record(px, i);
            if (!rec) continue;
            for (int f = 0; f < fields; ++f) {
                if (!rec[f]->isnull) ++values;
                if (rec[f]->type == pxfAlpha || rec[f]->type == pxfBCD) px->free(px, rec[f]->value.str.val);
                px->free(px, rec[f]);
            }
            px->free(px, rec);
        }
        PX_close(px);
        PX_delete(px);
    }
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    // An optional divisor makes a smaller installation (for looking at how the figures scale).
    const int d = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);  // the model's data root draws its background picture
    const fs::path base = fs::temp_directory_path() / "palvor-migration-bench";
    fs::remove_all(base);
    const fs::path old = base / "old" / "palvor_tables";
    auto t0 = std::chrono::steady_clock::now();
    const tools::OldInstallationSize size{.households = 100000 / d, .journal = 300000 / d, .batches = std::max(1, 20 / d)};
    tools::make_old_installation(base / "old", size, tools::OldVariant::Full, false, base / "model");
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(old)) bytes += e.file_size();
    std::printf("old installation written in %.0f ms (%.1f MB)\n", bench::ms_since(t0), double(bytes) / 1048576.0);

    t0 = std::chrono::steady_clock::now();
    const long long values = bare_read(old);
    const double bare = bench::ms_since(t0);
    std::printf("pxlib alone: every record read in %.0f ms (%lld values)\n", bare, values);

    const std::string ctl = PALVOR_CTL;
    const fs::path root = base / "unit";
    if (bench::run_child({ctl, "init", root.string()}, {}, false).status != 0) return 1;
    const bench::ChildRun import =
        bench::run_child({ctl, "--data", root.string(), "migrate", (base / "old").string(), "--yes"}, {}, false);
    if (import.status != 0) {
        std::printf("migrate failed (exit %d)\n", import.status);
        return 1;
    }
    std::printf("palvorctl migrate (check, backup, import, start-up): %.0f ms, peak %.0f MB\n", import.ms,
                import.peak_mb);
    std::printf("ratio to pxlib alone: %.2f\n", import.ms / bare);
    if (!std::getenv("PALVOR_BENCH_KEEP")) fs::remove_all(base);
    return 0;
}
