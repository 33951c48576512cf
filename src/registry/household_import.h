#pragma once
// 接收户信息: the household list the fund centre sends as an Access database. It adds the
// communities, buildings and households the registry lacks, under the database's own numbers,
// and changes nothing that exists. Everything is checked before anything is written, and the
// import is one transaction. UI-free: the household window and palvorctl call it.
#include <functional>
#include <optional>
#include <string>

#include "ui/prompter.h"
#include "ui/session.h"

namespace store {
class AccessTable;
}

namespace registry {

// The file chooser of the household window's receive row.
ui::FileChoice household_database_choice();

// The whole reception of the file at `path`: question, staging (an archive is unpacked), reading,
// checks, import. `on_confirmed` runs once the user has said Yes (the window notes its current
// household). True when imported (the success message shown); false after a refusal (its
// message shown, nothing changed).
bool receive_household_database(ui::Session& session, const std::string& path,
                                const std::function<void()>& on_confirmed = {});

// The working database under the data root: "download/xzjbxx/data/zfzj_xz_jbxx.mdb".
std::string household_database_path(const ui::Session& session);

// Copies or unpacks the chosen file to the working database; false after showing a refusal.
bool stage_household_database(ui::Session& session, const std::string& path);

struct HouseholdImportCounts {
    int communities = 0;
    int buildings = 0;
    int households = 0;
};

// The checks and the import of a table already read, without question or staging; nullopt
// after showing a refusal.
std::optional<HouseholdImportCounts> import_household_table(ui::Session& session, const store::AccessTable& table);

// "接收用户信息成功！共更新小区信息c条！…"
std::string household_import_success_text(const HouseholdImportCounts& counts);

}  // namespace registry
