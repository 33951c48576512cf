// palvorctl verbs of system maintenance: backup, restore and importing an older installation, over the services of the menu
// commands. Questions are answered Yes only with --yes.
#include <filesystem>
#include <iostream>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "maintenance/backup_engine.h"
#include "maintenance/backup_set.h"
#include "base/atomic_file.h"
#include "maintenance/messages.h"
#include "maintenance/migration.h"
#include "maintenance/restore_engine.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "store/unit_identity.h"
#include "ui/session.h"
#include "ui/terminal_progress.h"

namespace fs = std::filesystem;

namespace ctl {
namespace {

// The terminal's prompter, with the folder of --copy-to as the chosen disk; without it the
// set is not copied onward.
class CopyToPrompter : public ui::Prompter {
public:
    // Wraps the terminal's prompter. Everything is forwarded except the copy-onward question when
    // no folder is given, and the directory choice.
    CopyToPrompter(ui::Prompter& inner, std::string copy_to) : inner_(inner), copy_to_(std::move(copy_to)) {}
    ui::Button message(const ui::Message& m) override {
        // With no --copy-to, the copy question is answered No without reaching the inner prompter.
        // With a folder, the inner prompter answers it.
        if (m.text == maintenance::msg::kAskCopyToDisk && copy_to_.empty()) return ui::Button::No;
        return inner_.message(m);
    }
    bool input_text(const std::string& c, const std::string& p, std::string& v, int mode) override {
        return inner_.input_text(c, p, v, mode);
    }
    bool input_date(std::string& date) override { return inner_.input_date(date); }
    bool input_password(std::string& password) override { return inner_.input_password(password); }
    std::optional<std::string> choose_file(const ui::FileChoice& choice) override { return inner_.choose_file(choice); }
    // The title is ignored, and the answer is always the --copy-to folder as an absolute,
    // normalised path.
    std::optional<std::string> choose_directory(const std::string&) override {
        return fs::absolute(copy_to_).lexically_normal().string();
    }

private:
    ui::Prompter& inner_;
    std::string copy_to_;
};

void print_set(const fs::path& dir, int volumes) {
    std::cout << msg::kSetDirectory << dir.string() << "\n" << msg::kVolumeCount << volumes << "\n";
}

bool backup(Context& ctx, std::vector<std::string>& args) {
    const std::string copy_to = take_option(args, "--copy-to");
    no_more(args);
    if (!ctx.open_ready()) return false;
    // The folder is created before the backup so that it exists when chosen; create_directories
    // throws on failure.
    if (!copy_to.empty()) fs::create_directories(copy_to);
    CopyToPrompter prompter(*ctx.prompter, copy_to);
    ui::TerminalProgress progress;
    ui::Session s{ctx.state, ctx.db, prompter, progress};
    maintenance::BackupOutcome outcome;
    // The set directory and volume count are printed only when the backup command succeeds.
    if (!maintenance::backup_command(s, shell::msg::kWindowTitle, &outcome)) return false;
    print_set(outcome.set_dir, outcome.volumes);
    return true;
}

bool restore(Context& ctx, std::vector<std::string>& args) {
    if (args.size() != 1) throw UsageError(msg::kRestoreNeedsSet);
    // The argument may be the set's folder or its first volume file.
    const fs::path set = fs::absolute(args[0]).lexically_normal();
    if (!ctx.open_ready()) return false;
    ui::TerminalProgress progress;
    ui::Session s{ctx.state, ctx.db, *ctx.prompter, progress};
    if (!maintenance::restore_set(s, {shell::prepare_tables, shell::run_startup_sequence, {}, shell::msg::kWindowTitle},
                                  set.string()))
        return false;
    // When a volume file was named, the set is its parent folder.
    const fs::path dir = fs::is_directory(set) ? set : set.parent_path();
    const auto info = maintenance::read_info_file(maintenance::find_any_case(dir, maintenance::kInfoFileName));
    // If the info file is missing or unreadable, the volume count printed is 0.
    print_set(dir, info ? info->volumes : 0);
    return true;
}

bool migrate(Context& ctx, std::vector<std::string>& args) {
    const std::string report_file = take_option(args, "--report");
    if (args.size() != 1) throw UsageError(msg::kMigrateNeedsSource);
    const fs::path source = fs::absolute(args[0]).lexically_normal();
    if (!ctx.open_ready()) return false;
    // An empty folder makes the copy question answer No.
    CopyToPrompter prompter(*ctx.prompter, {});  // the backup before the import stays on this disk
    ui::TerminalProgress progress;
    ui::Session s{ctx.state, ctx.db, prompter, progress};
    maintenance::MigrationReport report;
    const bool ok = maintenance::migrate(s, {shell::prepare_tables, shell::run_startup_sequence, {}, shell::msg::kWindowTitle},
                                         shell::msg::kWindowTitle, source.string(), false, &report);
    // The report file is written even when the migration fails, as long as the report names a
    // folder.
    if (!report_file.empty() && !report.folder.empty()) palvor::write_file_atomically(report_file, report.text());
    // The report text goes to stdout only on success.
    if (ok) std::cout << report.text();
    return ok;
}

}  // namespace

std::vector<Verb> maintenance_verbs() {
    return {
        {"backup", "backup [--copy-to 目录] [--yes]", "数据备份（--copy-to 将备份数据拷贝到该目录）", backup},
        {"restore", "restore 备份目录|palvorbak.d00 [--yes]", "数据恢复", restore},
        {"migrate", "migrate 旧版数据目录 [--yes] [--report 文件]", "导入旧版数据（先备份当前数据）", migrate},
    };
}

}  // namespace ctl
