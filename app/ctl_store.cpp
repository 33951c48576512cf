// palvorctl verbs of the store: a data directory, its start-up checks, its tables as files.
#include <filesystem>
#include <iostream>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "base/atomic_file.h"
#include "rosters/print_templates.h"
#include "store/catalogue.h"
#include "store/csv_export.h"
#include "store/dbf_export.h"
#include "store/installation.h"

namespace fs = std::filesystem;

namespace ctl {
namespace {

// The Context is unused: init opens no data. It installs the data root, sets the state's
// directories to the absolute, lexically normalised path, and installs the print templates there.
// For example, "a/../d" is reported as the absolute path ending in "/d".
bool init(Context&, std::vector<std::string>& args) {
    if (args.size() != 1) throw UsageError(msg::kInitNeedsDir);
    store::install_data_root(args[0]);
    palvor::AppState state;
    state.set_directories(fs::absolute(args[0]).lexically_normal().string());
    rosters::install_print_templates(state);
    std::cout << msg::kDataDirReady << fs::absolute(args[0]).lexically_normal().string() << "\n";
    return true;
}

bool upgrade(Context& ctx, std::vector<std::string>& args) {
    no_more(args);
    // The verb succeeds exactly when open_ready does, so the start-up checks and table upgrades
    // are whatever open_ready runs.
    return ctx.open_ready();
}

bool export_table(Context& ctx, std::vector<std::string>& args) {
    std::string out = take_option(args, "--out");
    std::string format = take_option(args, "--format");
    // Without --format the export is CSV.
    if (format.empty()) format = "csv";
    if (args.size() != 1) throw UsageError(msg::kExportNeedsTable);
    if (format != "csv" && format != "dbf") throw UsageError(msg::unknown_format(format));
    const store::TableDef* def = store::find_table(args[0]);
    if (!def) throw UsageError(msg::unknown_table(args[0]));
    // Every argument check happens before the data is opened. DBF needs --out, while CSV without
    // --out goes to standard output.
    if (format == "dbf" && out.empty()) throw UsageError(msg::kDbfNeedsOut);
    ctx.open_existing();
    if (format == "dbf") {
        // def->name, not the typed text, is passed to the exporters.
        store::export_table_dbf(ctx.db, def->name, out);
    } else if (out.empty()) {
        store::export_table_csv(ctx.db, def->name, std::cout);
    } else {
        // CSV to a file goes through write_file_atomically rather than a plain stream.
        palvor::write_file_atomically(out, [&](std::ostream& file) { store::export_table_csv(ctx.db, def->name, file); });
    }
    return true;
}

}  // namespace

std::vector<Verb> store_verbs() {
    return {
        {"init", "init 目录", "创建数据目录（已有数据不受影响）", init},
        {"upgrade", "upgrade", "运行启动检查与数据表升级", upgrade},
        {"export", "export 表名 [--format csv|dbf] [--out 文件]", "导出数据表", export_table},
    };
}

}  // namespace ctl
