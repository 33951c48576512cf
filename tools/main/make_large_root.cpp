// Creates a data directory holding a large unit, for trying the program and its lists at scale:
//   make_large_root DIR [--households 100000] [--deposit-batch N]
// --deposit-batch adds one unposted deposit batch of N lines that passes the posting check; on a
// root that already holds a unit, it adds only that batch.
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "base/app_state.h"
#include "cli_args.h"
#include "store/installation.h"
#include "store/sort_key.h"
#include "shell/startup.h"
#include "large_unit.h"
#include "store/sqlite.h"
#include "ui/scripted_prompter.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const char* const usage = "用法: make_large_root 目录 [--households 100000] [--deposit-batch 笔数]\n";
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    tools::LargeUnitSize size;
    try {
        for (int i = 2; i + 1 < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--households") size.households = tools::non_negative(a, argv[++i]);
            else if (a == "--deposit-batch") size.deposit_batch_lines = tools::non_negative(a, argv[++i]);
        }
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::fputs(usage, stderr);
        return 2;
    }
    store::install_data_root(argv[1]);
    palvor::AppState state;
    state.set_directories(argv[1]);
    ui::ScriptedPrompter prompter;
    store::Database db;
    if (!shell::prepare_tables(state, db, prompter) || !shell::run_startup_sequence(state, db, prompter)) {
        std::fprintf(stderr, "%s\n", prompter.last_text().c_str());
        return 1;
    }
    if (db.scalar_int("SELECT count(*) FROM jbxx_hxxk") > 0) {
        if (size.deposit_batch_lines > 0) {
            const long long pzh = tools::add_deposit_batch(db, size.deposit_batch_lines);
            store::ensure_indexes_and_sort_keys(db);
            std::printf("未记帐的缴存大流水 %lld（%d 条小流水）已写入 %s\n", pzh, size.deposit_batch_lines, argv[1]);
            return 0;
        }
        std::fprintf(stderr, "数据目录中已有户信息，未改动。\n");
        return 1;
    }
    tools::fill_large_unit(db, size);
    // Rows written here carry no name keys; the program's start would fill them, so do it now.
    store::ensure_indexes_and_sort_keys(db);
    std::printf("%d 户、%d 个账户、%d 条缴存明细已写入 %s\n", size.households, size.households,
                size.households * size.lines_per_household, argv[1]);
    if (size.deposit_batch_lines > 0)
        std::printf("另有未记帐的缴存大流水一笔，%d 条小流水\n", size.deposit_batch_lines);
    return 0;
}
