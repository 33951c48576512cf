#pragma once
// 导入旧版数据: a unit moving over brings the Paradox tables of its older installation. Every
// table is read and checked first, with every value that cannot be taken over listed as a problem;
// only a clean read is imported, after the current data has been backed up, in one transaction
// that replaces the rows of every table. UI-free: questions go through the session's prompter.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace store {
class Database;
struct Column;
struct ParadoxField;
struct ParadoxValue;
}  // namespace store
namespace ui {
struct Session;
}

namespace maintenance {

struct StartUp;

struct MigrationProblem {
    std::string table;
    int record = 0;  // 1-based; 0 for the table as a whole
    std::string column;
    std::string value;
    std::string what;
};

struct MigrationTable {
    std::string name;   // the live table
    std::string title;  // its Chinese name
    bool found = false;
    int rows = 0;
    int matched = 0;                   // catalogue columns the file has
    std::vector<std::string> missing;  // catalogue columns the file lacks: their empty value
    std::vector<std::string> unknown;  // file columns the catalogue lacks: ignored
};

struct MigrationReport {
    std::filesystem::path folder;  // where the tables were read
    std::vector<MigrationTable> tables;
    std::vector<MigrationProblem> problems;
    bool ok() const { return problems.empty(); }
    // The per-table summary and the problems (at most `max_problems`; -1: all), as the user reads it.
    std::string text(int max_problems = -1) const;
};

// A value as it goes into a live column.
struct MigratedValue {
    enum Kind { Text, Integer, Real } kind = Text;
    std::string text;
    std::int64_t integer = 0;
    double real = 0;
};

// Converts a read value for column `column`. False with `why` when it cannot be taken over.
bool convert_value(const store::Column& column, const store::ParadoxField& field, const store::ParadoxValue& value,
                   MigratedValue& out, std::string& why);

// The folder holding the tables: `source` itself, or its palvor_tables. Empty when neither holds
// any table of ours.
std::filesystem::path old_tables_folder(const std::filesystem::path& source);

// Reads every table of `folder` and checks every value; changes nothing.
MigrationReport check_old_tables(const std::filesystem::path& folder);

// Replaces the rows of every live table of `db` with the tables of `folder` in one transaction,
// reading every record once: the report holds what was found and every problem; the transaction is
// committed only when there is none. `rows_done` (may be empty) hears the rows written so far.
MigrationReport fill_new_tables(store::Database& db, const std::filesystem::path& folder,
                                const std::function<void(long long)>& rows_done = {});

// Replaces the rows of every live table of `db` with the tables of `folder`, in one transaction;
// `rows_done` (may be empty) hears the rows written so far. Throws palvor::Error (rolled back) when
// a table cannot be read as the check read it.
void import_old_tables(store::Database& db, const std::filesystem::path& folder,
                       const std::function<void(long long)>& rows_done = {});

// The whole command on `source` (a folder or one of its table files, or a backup set's folder or
// volume, unpacked first): check (a refusal shows the first problems), ask unless `confirmed`, back up the current data as a
// set, build the new tables folder beside the live one, check it and swap it in, reopening the
// program's tables through `start_up`. `report` receives what was found. True when imported.
bool migrate(ui::Session& s, const StartUp& start_up, const std::string& app_title, const std::string& source,
             bool confirmed, MigrationReport* report = nullptr);
// The menu command: the file choice (a table of the old installation, or a backup set's volume), then migrate.
bool migrate_command(ui::Session& s, const StartUp& start_up, const std::string& app_title);

}  // namespace maintenance
