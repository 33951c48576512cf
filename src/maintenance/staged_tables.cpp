/*
 * Checks a staged tables folder and swaps it in for the live one. check_staged runs an integrity
 * check on the staged database, then the start-up table checks on a copy of the program state.
 * swap_staged closes everything on the live tables, moves the live folder to the safety copy,
 * moves the staged folder in and reopens, undoing the moves when any step fails.
 */
#include "maintenance/staged_tables.h"

#include <system_error>

#include "base/app_state.h"
#include "base/errors.h"
#include "maintenance/backup_progress.h"
#include "maintenance/backup_set.h"
#include "maintenance/messages.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/progress.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace maintenance {

namespace {

// Both start-up steps must succeed; an exception from either becomes a warning and a false result.
bool reopen(ui::Session& s, const StartUp& start_up) {
    try {
        return start_up.open_tables(s.state, s.db, s.prompter) && start_up.check_tables(s.state, s.db, s.prompter);
    } catch (const std::exception& e) {
        s.prompter.warn(ui::caption::kWarning, e.what());
        return false;
    }
}

}  // namespace

bool check_staged(ui::Session& s, const StartUp& start_up, const fs::path& staged_db) {
    std::error_code ec;
    if (!fs::is_regular_file(staged_db, ec)) {
        s.progress.end();
        s.prompter.warn(ui::caption::kWarning,
                        msg::set_database_missing(staged_db.filename().string()) + msg::kCurrentDataKept);
        return false;
    }
    std::string verdict;
    try {
        // The integrity check runs with progress 70 to 90 and no measured total. A thrown error's
        // text replaces the verdict, so it reaches the same damaged-database warning as any
        // verdict other than "ok".
        run_with_progress(s.progress, 70, 90, [] { return std::uintmax_t(0); }, 0, [&] {
            store::Database db(staged_db.string(), false);
            auto check = db.prepare("PRAGMA integrity_check");
            verdict = check.step() ? check.text(0) : std::string();
        });
    } catch (const std::exception& e) {
        verdict = e.what();
    }
    s.progress.end();
    try {
        if (verdict != "ok") throw palvor::Error(verdict);
        store::Database db(staged_db.string(), false);
        palvor::AppState scratch = s.state;  // the staged copy must not touch the program's identity
        return start_up.check_tables(scratch, db, s.prompter);
    } catch (const std::exception& e) {
        s.prompter.warn(ui::caption::kWarning, msg::set_database_damaged(e.what()) + msg::kCurrentDataKept);
        return false;
    }
}

bool swap_staged(ui::Session& s, const StartUp& start_up, const fs::path& root, const fs::path& work,
                 const fs::path& staged, const std::string& name, const std::function<void()>& clean_up,
                 const std::string& put_back_text) {
    auto warn = [&](const std::string& text) {
        s.progress.end();  // the message must not open under the progress window
        s.prompter.warn(ui::caption::kWarning, text);
        return false;
    };
    if (start_up.close_windows) start_up.close_windows();
    // Dropping the database closes the live tables before their folder is renamed.
    s.db = store::Database();
    std::error_code ec;
    const fs::path live = root / name;
    const fs::path safety = work / name;
    const bool had_live = fs::exists(fs::symlink_status(live, ec));
    std::string why;
    // put_back moves the new live folder to `new_one_to` when one is given, then moves the safety
    // copy back to the live name; when nothing was live before, nothing is moved back.
    auto put_back = [&](const fs::path& new_one_to) {
        std::string ignored;
        if (!new_one_to.empty() && fs::exists(fs::symlink_status(live, ec)) && !durable_rename(live, new_one_to, ignored))
            return false;
        return !had_live || durable_rename(safety, live, ignored);
    };
    if (had_live && !durable_rename(live, safety, why)) {
        reopen(s, start_up);
        clean_up();
        return warn(msg::swap_failed(why) + msg::kCurrentDataKept);
    }
    if (!durable_rename(staged, live, why)) {
        // A failed put-back returns without clean_up, leaving the safety copy in the work
        // directory for recover_interrupted_restore at the next start.
        if (!put_back({})) return warn(msg::kAutoRestoreFailed);
        reopen(s, start_up);
        clean_up();
        return warn(msg::swap_failed(why) + msg::kCurrentDataKept);
    }
    if (!reopen(s, start_up)) {
        s.db = store::Database();
        // The new data that would not open is set aside as name + ".new" beside the staged folder,
        // so the live name is free for the safety copy.
        if (!put_back(staged.parent_path() / (name + ".new"))) return warn(msg::kAutoRestoreFailed);
        reopen(s, start_up);
        clean_up();
        return warn(put_back_text);
    }
    // Only now is the safety copy no longer needed.
    clean_up();
    return true;
}

}  // namespace maintenance
