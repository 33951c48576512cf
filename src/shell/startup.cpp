#include "store/unit_identity.h"
#include "shell/startup.h"

#include <chrono>
#include <filesystem>

#include "base/app_state.h"
#include "base/errors.h"
#include "maintenance/interrupted_jobs.h"
#include "store/installation.h"
#include "rosters/print_templates.h"
#include "shell/messages.h"
#include "shell/startup_tables.h"
#include "store/table_upgrade.h"
#include "store/catalogue.h"
#include "store/sort_key.h"
#include "store/sqlite.h"
#include "ui/prompter.h"
#include "ui/captions.h"

namespace fs = std::filesystem;

namespace shell {
namespace {

// Shows a failure of the sequence; the caller ends the program.
bool fail(ui::Prompter& p, const char* caption, const std::string& text,
          ui::Icon icon = ui::Icon::Information) {
    p.inform(caption, text, icon);
    return false;
}

// Attaches the templates database for the length of a scope.
class TemplatesAttached {
public:
    TemplatesAttached(store::Database& db, const std::string& path) : db_(db) {
        db_.prepare(std::string("ATTACH DATABASE ?1 AS ") + store::kTemplateSchema).bind(1, path).run();
    }
    ~TemplatesAttached() {
        try {
            db_.exec(std::string("DETACH DATABASE ") + store::kTemplateSchema);
        } catch (...) {
        }
    }

private:
    store::Database& db_;
};

bool templates_present(const palvor::AppState& state) { return fs::exists(state.templates_db_path()); }

// Creates a live table from a table of the templates database; false when that is impossible.
bool copy_from_templates(store::Database& db, const palvor::AppState& state, const std::string& source,
                         const std::string& live) {
    if (!templates_present(state)) return false;
    TemplatesAttached tpl(db, state.templates_db_path());
    if (!db.table_exists(source, store::kTemplateSchema)) return false;
    store::create_table_like(db, store::kTemplateSchema, source, "main", live);
    return true;
}

// The identity is read from a unit table that may still have an older layout: a failure is shown
// and the start goes on, so that the upgrade can repair the table. received_all stays false until
// a load succeeds, which tells the sequence to load again after the upgrade.
void load_identity_or_report(palvor::AppState& state, store::Database& db, ui::Prompter& prompter) {
    try {
        store::load_unit_identity(state, db);
    } catch (const palvor::Error& e) {
        state.received_all = false;
        prompter.inform(ui::caption::kError, e.what(), ui::Icon::Error);
    }
}

}  // namespace

void add_unit_record(store::Database& db, const char* table) {
    if (db.scalar_int(std::string("SELECT EXISTS (SELECT 1 FROM ") + table + ")")) return;
    // An old unit registration table may not have the document flags yet.
    bool flags = false;
    if (std::string(table) == "jbxx_dwdjk")
        for (const auto& c : db.columns(table)) flags = flags || c.name == "dwzl6";
    std::string sql = std::string("INSERT INTO ") + table + " (dwdjh, dwmc" +
                      (flags ? ", dwzl1, dwzl2, dwzl3, dwzl4, dwzl5, dwzl6" : "") + ") VALUES (?1, ?2" +
                      (flags ? ", 0, 0, 0, 0, 0, 0" : "") + ")";
    db.prepare(sql).bind(1, "000001").bind(2, "Qorvane").run();
}

void add_default_users(store::Database& db) {
    auto exists = db.prepare("SELECT 1 FROM passwd WHERE nameid = ?1");
    auto insert = db.prepare("INSERT INTO passwd (nameid, passwd, name) VALUES (?1, 0, ?2)");
    for (auto [nameid, name] : {std::pair{"SYSTEM", "SYSTEM"}, std::pair{"USER", ""}}) {
        exists.reset();
        exists.bind(1, nameid);
        if (exists.step()) continue;
        insert.reset();
        insert.bind(1, nameid).bind(2, name).run();
    }
}

store::RootLock claim_data_root(const std::string& data_root, std::vector<std::string>& done) {
    store::RootLock shared(data_root, store::RootLock::Part::Data, store::RootLock::Kind::Shared);
    try {
        store::RootLock alone(data_root, store::RootLock::Part::Data, store::RootLock::Kind::Exclusive,
                              std::chrono::milliseconds(0));
        done = maintenance::recover_interrupted_jobs(data_root);
    } catch (const palvor::Error&) {
        // Another program works in the root: what lies there may be its running job.
    }
    return shared;
}

bool prepare_tables(palvor::AppState& state, store::Database& db, ui::Prompter& prompter) {
    // Outside a data directory nothing may be created: the template message says what is wrong.
    if (!templates_present(state))
        return fail(prompter, ui::caption::kInfo, template_checks().front().missing_db);
    try {
        // Templates an older version made would hide this version's columns from the upgrade.
        store::refresh_stale_templates(state.data_root);
        std::error_code ec;
        fs::create_directories(state.tables_dir, ec);
        db = store::Database(state.tables_db_path());
        db.exec("PRAGMA journal_mode=WAL");
        if (!db.table_exists("jbxx_dwxxk") &&
            !copy_from_templates(db, state, "sjk_jbxx_dwxxk", "jbxx_dwxxk"))
            return fail(prompter, ui::caption::kWarning, msg::kCopyUnitTableFailed);
        if (!db.table_exists("passwd") && !copy_from_templates(db, state, "passwd", "passwd"))
            return fail(prompter, ui::caption::kWarning, msg::kCopyUserTableFailed);
        load_identity_or_report(state, db, prompter);
        state.login_name.clear();
        return true;
    } catch (const std::exception& e) {
        return fail(prompter, ui::caption::kError, e.what(), ui::Icon::Error);
    }
}

bool run_startup_sequence(palvor::AppState& state, store::Database& db, ui::Prompter& prompter) {
    try {
        // 1. Template check.
        if (!templates_present(state))
            return fail(prompter, ui::caption::kInfo, template_checks().front().missing_db);
        TemplatesAttached tpl(db, state.templates_db_path());
        for (const auto& check : template_checks()) {
            auto cols = db.columns(check.template_name, store::kTemplateSchema);
            if (cols.empty()) return fail(prompter, ui::caption::kInfo, check.missing_db);
            bool keyed = false;
            for (const auto& c : cols) keyed = keyed || c.pk_order > 0;
            if (!check.missing_px.empty() && !keyed) return fail(prompter, ui::caption::kInfo, check.missing_px);
        }
        // The roster print templates belong to this version. One that cannot be written is left
        // to the roster window, which names the missing template when it needs it.
        try {
            rosters::install_print_templates(state);
        } catch (const std::exception&) {
        }

        // 2. Missing live tables.
        for (const auto& t : startup_tables()) {
            if (db.table_exists(t.live)) continue;
            try {
                store::create_table_like(db, store::kTemplateSchema, store::table(t.live).template_name, "main", t.live);
            } catch (const store::DbError&) {
                return fail(prompter, ui::caption::kWarning, t.copy_failed);
            }
        }

        // 3. Upgrade, default records, layout check.
        for (const auto& t : startup_tables()) {
            std::function<void()> defaults;
            if (t.live == "jbxx_dwdjk" || t.live == "jbxx_dwxxk")
                defaults = [&db, &t] { add_unit_record(db, t.live.c_str()); };
            const std::string& tmpl = store::table(t.live).template_name;
            store::UpgradeResult r = store::upgrade_table(db, t.live, tmpl, defaults);
            if (r == store::UpgradeResult::Downgrade) {
                std::string title = t.upgrade_failed.substr(0, t.upgrade_failed.find("升级失败"));
                return fail(prompter, ui::caption::kInfo, title + msg::kDowngradeRefused);
            }
            // The defaults belong to a new or rebuilt user table only: a user the administrator
            // deleted must not come back (with an empty password) at the next start. An empty
            // table, left by a first start that stopped early, gets them too, or nobody could log in.
            if (t.live == "passwd" &&
                (r == store::UpgradeResult::Upgraded || !db.scalar_int("SELECT EXISTS (SELECT 1 FROM passwd)")))
                add_default_users(db);
            if (db.columns(t.live).size() != db.columns(tmpl, store::kTemplateSchema).size())
                return fail(prompter, ui::caption::kInfo, t.upgrade_failed);
        }

        if (!state.received_all) load_identity_or_report(state, db, prompter);

        // 4. The building type 低层 no longer exists.
        db.exec("UPDATE jbxx_zxxk SET zlx = '多层' WHERE zlx = '低层'");

        // Indexes the upgrade dropped, and sort keys of rows written by an older version or another tool.
        store::ensure_indexes_and_sort_keys(db);
        return true;
    } catch (const std::exception& e) {
        return fail(prompter, ui::caption::kError, e.what(), ui::Icon::Error);
    }
}

}  // namespace shell
