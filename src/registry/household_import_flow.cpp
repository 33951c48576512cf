// The flow of 接收户信息 around the import: the question, staging the chosen file as the working
// database, and reading its table.
#include <filesystem>
#include <memory>

#include "base/app_state.h"
#include "base/errors.h"
#include "exchange/reception_messages.h"
#include "exchange/staging.h"
#include "registry/household_import.h"
#include "registry/household_import_messages.h"
#include "store/mdb_reader.h"
#include "ui/captions.h"
#include "ui/disk_copy.h"
#include "ui/progress.h"

namespace fs = std::filesystem;
namespace xmsg = exchange::msg;

namespace registry {
namespace {

// Shows the refusal with the given caption and icon and returns false, so callers can return its
// result directly.
bool refuse(ui::Session& session, const std::string& text, const char* caption, ui::Icon icon) {
    session.prompter.inform(caption, text, icon);
    return false;
}

}  // namespace

// Archives and DBF files must end in _hxx; any .mdb is accepted. The dialog opens on removable
// media and adds arj when no extension is typed.
ui::FileChoice household_database_choice() {
    ui::FileChoice choice;
    choice.title = "选择接收文件名称";
    choice.filter = "ARJ压缩文件 (*_hxx.arj);;DBF文件 (*_hxx.dbf);;Access数据库 (*.mdb)";
    choice.default_extension = "arj";
    choice.initial_dir = ui::removable_media_dir();
    return choice;
}

std::string household_database_path(const ui::Session& session) {
    return (fs::path(session.state.data_root) / "download/xzjbxx/data" / msg::kHouseholdDbName).string();
}

// dbf and mdb are listed as plain extensions; the two texts are the refusals stage_file can show
// for a missing file or one that is not download data.
bool stage_household_database(ui::Session& session, const std::string& path) {
    exchange::StagingPlan plan;
    plan.folder = "download/xzjbxx";
    plan.working_name = msg::kHouseholdDbName;
    plan.plain_extensions = {"dbf", "mdb"};
    plan.missing_text = xmsg::kDownloadMissing;
    plan.not_data_text = xmsg::kNotDownloadData;
    return exchange::stage_file(session, plan, path);
}

bool receive_household_database(ui::Session& session, const std::string& path,
                                const std::function<void()>& on_confirmed) {
    // An empty path is refused before the question is asked.
    if (path.empty()) return refuse(session, xmsg::kChooseFileFirst, ui::caption::kHint, ui::Icon::Error);
    // The question defaults to No, and answering No returns false without any message.
    if (!session.prompter.ask(ui::caption::kReceiveConfirm, msg::kHouseholdDbConfirm, false, ui::Icon::Information))
        return false;
    // Runs before staging, so it has run even when staging or a later check refuses.
    if (on_confirmed) on_confirmed();
    if (!stage_household_database(session, path)) return false;

    std::unique_ptr<store::AccessTable> table;
    try {
        // Opening fails with AccessError when the file or table cannot be read, and the error's
        // kind name goes into the message.
        table = std::make_unique<store::AccessTable>(household_database_path(session), msg::kHouseholdDbTable);
    } catch (const store::AccessError& e) {
        return refuse(session, std::string(msg::kTableIllegalPrefix) + e.kind_name() + msg::kTableIllegalSuffix,
                      ui::caption::kError, ui::Icon::Information);
    }
    // The reader takes a cut-off file for a shorter one; the table's own count tells.
    if (!table->complete())
        return refuse(session,
                      msg::kIncompletePrefix + std::to_string(table->declared_row_count()) + msg::kIncompleteMiddle +
                          std::to_string(table->row_count()) + msg::kIncompleteSuffix,
                      ui::caption::kError, ui::Icon::Information);
    // A nullopt means the import has already shown its refusal, so nothing more is shown here.
    auto counts = import_household_table(session, *table);
    if (!counts) return false;
    session.prompter.inform(ui::caption::kInfo, household_import_success_text(*counts));
    return true;
}

}  // namespace registry
