/*
 * Imports the tables of an older installation by reading them into a staged copy of the current
 * tables folder, then swapping that copy in. `migrate_command` picks a file and `migrate` turns it
 * into a folder, unpacking a backup set first. `migrate_folder` locates the tables and has
 * `build_staged` copy the live folder and database and refill it through `fill_new_tables`. It
 * then refuses on any problem or asks the user, takes an exclusive root lock, backs up the current
 * data as a set, and swaps the staged folder in. `fill_new_tables` streams each record from
 * `read_old_table` into one transaction, which is committed only when the shared problem list
 * stays empty.
 */
#include "maintenance/migration.h"

#include <system_error>

#include "base/app_state.h"
#include "base/errors.h"
#include "base/format.h"
#include "maintenance/backup_engine.h"
#include "maintenance/backup_set.h"
#include "maintenance/messages.h"
#include "maintenance/migration_rows.h"
#include "maintenance/migration_set.h"
#include "maintenance/staged_tables.h"
#include "store/directory_tools.h"
#include "store/root_lock.h"
#include "store/catalogue.h"
#include "store/paradox_reader.h"
#include "store/sort_key.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/progress.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace maintenance {
namespace fs = std::filesystem;

namespace {

// True only when `folder` is a directory holding at least one catalogue table; the error_code
// overload makes a missing or unreadable path give false rather than throw.
bool holds_tables(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    for (const auto& def : store::catalogue())
        if (!store::find_paradox_table(folder, def.name).empty()) return true;
    return false;
}

// Joins with the Chinese enumeration comma, so {"a","b","c"} gives "a、b、c" and one name gives
// itself.
std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : "、") + n;
    return out;
}

}  // namespace

// Absent tables get their own line, and code tables get a different message because
// `fill_new_tables` keeps their shipped rows. Found tables show row and column counts plus missing
// and unknown columns. Problems follow, capped at `max_problems`.
std::string MigrationReport::text(int max_problems) const {
    std::string out;
    for (const auto& t : tables) {
        if (!t.found) {
            const auto* def = store::find_table(t.name);
            out += t.name + " " + t.title +
                   (def && def->kind == store::TableKind::Code ? msg::kMigrateCodeTableAbsent : msg::kMigrateTableAbsent) +
                   "\n";
            continue;
        }
        out += msg::migrate_table_line(t.name, t.title, t.rows, t.matched);
        if (!t.missing.empty()) out += msg::kMigrateMissingColumns + join(t.missing);
        if (!t.unknown.empty()) out += msg::kMigrateUnknownColumns + join(t.unknown);
        out += "\n";
    }
    if (problems.empty()) return out;
    out += msg::migrate_problem_count(problems.size()) + "\n";
    std::size_t shown = 0;
    for (const auto& p : problems) {
        // With -1 the cap never applies. With 1 and three problems, the first is listed and the
        // rest are summed up as 2 more. With 0, none are listed.
        if (max_problems >= 0 && shown == std::size_t(max_problems)) {
            out += msg::migrate_more_problems(problems.size() - shown) + "\n";
            break;
        }
        out += p.table;
        // Record 0 stands for the whole table, so no record number is printed for it.
        if (p.record > 0) out += " " + msg::migrate_record(p.record);
        if (!p.column.empty()) out += " " + p.column;
        if (!p.value.empty()) out += " “" + p.value + "”";
        out += "：" + p.what + "\n";
        ++shown;
    }
    return out;
}

// A subfolder named `kTablesName` in any letter case is preferred when it holds tables; otherwise
// `source` itself is used, and an empty path means neither holds any.
fs::path old_tables_folder(const fs::path& source) {
    for (const fs::path& tables : store::files_named_any_case(source, kTablesName))
        if (holds_tables(tables)) return tables;
    return holds_tables(source) ? source : fs::path();
}

MigrationReport check_old_tables(const fs::path& folder) {
    MigrationReport report;
    report.folder = folder;
    // An empty sink makes `read_old_table` only read and check, so nothing is written anywhere.
    for (const auto& def : store::catalogue()) report.tables.push_back(read_old_table(folder, def, report.problems, {}));
    return report;
}

MigrationReport fill_new_tables(store::Database& db, const fs::path& folder,
                                const std::function<void(long long)>& rows_done) {
    MigrationReport report;
    report.folder = folder;
    // All deletes and inserts for every table share this one transaction.
    store::Transaction tx(db);
    long long done = 0;
    for (const auto& def : store::catalogue()) {
        if (!db.table_exists(def.name)) db.exec(store::create_table_sql(def, def.name));
        const bool found = !store::find_paradox_table(folder, def.name).empty();
        // A code table with no old file keeps its current rows; every other table is emptied even
        // when its file is absent, leaving it empty.
        if (found || def.kind != store::TableKind::Code)  // else the shipped codes stay
            db.exec("DELETE FROM " + store::quote_identifier(def.name));
        std::string names, params;
        // Parameters are numbered by column position, so with three columns whose second is a
        // SortKey the list is "?1, sort_key_param(2), ?3", matching the bind positions below.
        for (std::size_t i = 0; i < def.columns.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            names += (i ? ", " : "") + store::quote_identifier(def.columns[i].name);
            params += (i ? ", " : "") + (def.columns[i].type == store::ColumnType::SortKey ? store::sort_key_param(int(i + 1))
                                                                                             : "?" + n);
        }
        auto insert = db.prepare("INSERT INTO " + store::quote_identifier(def.name) + " (" + names + ") VALUES (" +
                                 params + ")");
        // After the first problem nothing more is written: the rows are read on for further problems.
        report.tables.push_back(read_old_table(folder, def, report.problems, [&](const MigratedRow& row) {
            // `problems` is shared across all tables, so a problem in any earlier table also stops
            // writing here; reading continues only to collect further problems.
            if (!report.problems.empty()) return;
            // `row` has one entry per catalogue column in catalogue order, which is the same order
            // as the column list, so position i binds parameter i+1.
            for (std::size_t i = 0; i < row.size(); ++i) {
                const int at = int(i + 1);
                switch (row[i].kind) {
                case MigratedValue::Text: insert.bind(at, row[i].text); break;
                case MigratedValue::Integer: insert.bind(at, row[i].integer); break;
                case MigratedValue::Real: insert.bind(at, row[i].real); break;
                }
            }
            insert.run();
            // Reset lets the one prepared statement run again for the next row.
            insert.reset();
            // `done` advances only when a callback is set, and the callback fires every 2000
            // written rows (2000, 4000, …), not for a final partial batch.
            if (rows_done && ++done % 2000 == 0) rows_done(done);
        }));
    }
    // With any problem the transaction is never committed.
    if (report.ok()) tx.commit();
    return report;
}

void import_old_tables(store::Database& db, const fs::path& folder, const std::function<void(long long)>& rows_done) {
    const MigrationReport r = fill_new_tables(db, folder, rows_done);
    // Only the first problem goes into the thrown message.
    if (!r.ok()) throw palvor::Error(r.text(1));
}

namespace {

// Sums header record counts to size the progress bar; a file whose header cannot be read adds
// nothing here and is reported as a problem by the fill itself.
long long promised_rows(const fs::path& folder) {
    long long rows = 0;
    for (const auto& def : store::catalogue()) {
        const fs::path path = store::find_paradox_table(folder, def.name);
        if (path.empty()) continue;
        try {
            rows += store::ParadoxFile(path).header().record_count;
        } catch (const store::ParadoxError&) {
        }
    }
    return rows;
}

// The new tables folder at `staged`, read and checked in one pass: a copy of the current one (its
// layout, indexes and the code tables an older installation may lack) whose every table is
// replaced from the old installation. Nothing of the current data changes.
MigrationReport build_staged(ui::Session& s, const fs::path& folder, const fs::path& staged) {
    const fs::path live_db(s.state.tables_db_path());
    fs::create_directories(staged);
    std::error_code ec;
    // Copies every regular file beside the live database except those whose names begin with the
    // database file's name; the database itself is copied through SQLite below.
    for (fs::directory_iterator it(live_db.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file() && name.rfind(live_db.filename().string(), 0) != 0)
            fs::copy_file(it->path(), staged / name, fs::copy_options::overwrite_existing);
    }
    const fs::path staged_db = staged / live_db.filename();
    // VACUUM INTO writes a consistent copy of the open live database to the staged path without
    // changing it.
    auto copy = s.db.prepare("VACUUM INTO ?1");
    copy.bind(1, staged_db.string());
    copy.run();
    store::Database db(staged_db.string(), false);
    const long long rows = promised_rows(folder);
    // A range of at least 1 keeps the bar valid when no rows are promised.
    ui::ProgressScope shown(s.progress, rows > 0 ? rows : 1, msg::kMigrateProgress);
    return fill_new_tables(db, folder, [&](long long done) { s.progress.set(done); });
}

// Cleanup failures are ignored so they never replace the outcome being reported.
void remove_quietly(const fs::path& dir) {
    try {
        store::remove_tree(dir);
    } catch (const palvor::Error&) {
    }
}

bool migrate_folder(ui::Session& s, const StartUp& start_up, const std::string& app_title, const std::string& source,
                    const fs::path& from, bool confirmed, MigrationReport* report) {
    ui::Prompter& p = s.prompter;
    const fs::path folder = old_tables_folder(from);
    if (folder.empty()) {
        p.warn(ui::caption::kWarning, msg::migrate_no_tables(source));
        return false;
    }
    // Built outside the work directory: the backup taken below clears that one.
    const fs::path root(s.state.data_root);
    const fs::path build = root / kMigrateBuildName;
    // Clears anything left in the build folder by an earlier attempt.
    remove_quietly(build);
    const fs::path staged = build / kTablesName;
    MigrationReport found;
    try {
        found = build_staged(s, folder, staged);
    } catch (const std::exception& e) {
        remove_quietly(build);
        p.warn(ui::caption::kWarning, msg::migrate_failed(e.what()));
        return false;
    }
    // The report is handed out even when the import is then refused.
    if (report) *report = found;
    auto refuse = [&] {
        remove_quietly(build);
        return false;
    };
    if (!found.ok()) {
        // A refusal shows at most the first 20 problems.
        p.warn(ui::caption::kWarning, msg::migrate_refused(found.problems.size()) + found.text(20));
        return refuse();
    }
    // What was found comes with the question, so the user decides on it.
    if (!confirmed && !p.ask(msg::kCaptionMigrate, found.text() + "\n" + msg::kConfirmMigrate, false, ui::Icon::Question)) {
        p.inform(msg::kCaptionInfo, msg::kMigrateAbandoned);
        return refuse();
    }

    // Nobody else may work in the root while its data folder is replaced.
    store::RootLock alone;
    try {
        // Throws when the data part of the root cannot be held exclusively, and the command then
        // stops before any backup.
        alone = store::RootLock(root, store::RootLock::Part::Data, store::RootLock::Kind::Exclusive);
    } catch (const palvor::Error& e) {
        p.warn(ui::caption::kWarning, e.what() + std::string(msg::kCurrentDataKept));
        return refuse();
    }
    // The current data is kept as a set of its own before anything changes (never in place of
    // a set the clerk made today).
    const auto kept = keep_current_data(s, app_title, msg::kKeptBeforeMigrate);
    if (!kept) {
        p.warn(ui::caption::kWarning, msg::kMigrateBackupFailed);
        return refuse();
    }
    std::error_code ec;

    // Swapped in as a restore swaps a set in: the current folder waits in the work directory until
    // the new one has opened.
    const fs::path work = root / kWorkDirName;
    // A safety copy still lying in the work directory is reported and kept rather than removed by
    // the clearing below.
    if (fs::path kept = safety_copy_in(work); !kept.empty()) {
        p.warn(ui::caption::kWarning, msg::safety_copy_kept(kept.string()));
        return refuse();
    }
    remove_quietly(work);
    fs::create_directories(work, ec);
    // The swap runs only when the staged database passes `check_staged`.
    const bool ok = check_staged(s, start_up, staged / fs::path(s.state.tables_db_path()).filename()) &&
                    swap_staged(s, start_up, root, work, staged, kTablesName, [&] { remove_quietly(work); },
                                msg::kMigratePutBack);
    // Work and build folders are removed whatever the outcome.
    remove_quietly(work);
    remove_quietly(build);
    if (ok) p.inform(msg::kCaptionMigrate, msg::kMigrateDone + msg::migrate_data_kept_as(kept->string()) + found.text());
    return ok;
}

}  // namespace

// A backup set is first unpacked into its own staging folder; anything else is treated as a folder
// or a table file within one.
bool migrate(ui::Session& s, const StartUp& start_up, const std::string& app_title, const std::string& source,
             bool confirmed, MigrationReport* report) {
    if (!is_backup_set(source)) {
        // A table file chosen stands for its folder.
        std::error_code ec;
        // A regular file stands for its folder; a path that is neither a file nor readable is
        // passed on as a folder and fails later in `old_tables_folder`.
        const fs::path from = fs::is_regular_file(source, ec) ? fs::path(source).parent_path() : fs::path(source);
        return migrate_folder(s, start_up, app_title, source, from, confirmed, report);
    }
    // Its own staging folder: the backup before the import clears the shared work directory.
    const fs::path staging = fs::path(s.state.data_root) / kMigrateSetName;
    bool ok = false;
    try {
        const fs::path unpacked = unpack_old_set(s.state.data_root, source, staging);
        ok = migrate_folder(s, start_up, app_title, source, unpacked, confirmed, report);
    } catch (const palvor::Error& e) {
        // Only palvor::Error is caught here; the staging folder is removed in either case.
        s.prompter.warn(ui::caption::kWarning, e.what() + std::string(msg::kCurrentDataKept));
    }
    try {
        store::remove_tree(staging);
    } catch (const palvor::Error&) {
    }
    return ok;
}

// The chooser starts in the data root. A cancelled choice returns false without migrating, and a
// chosen one is always confirmed by the user because `confirmed` is false.
bool migrate_command(ui::Session& s, const StartUp& start_up, const std::string& app_title) {
    const ui::FileChoice choice{msg::kChooseOldDataTitle, msg::kChooseOldDataFilter, "", s.state.data_root};
    const auto chosen = s.prompter.choose_file(choice);
    return chosen && migrate(s, start_up, app_title, *chosen, false);
}

}  // namespace maintenance
