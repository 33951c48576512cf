/*
 * Fills a staging plan for the import file and passes it to the shared staging routine, returning
 * the reading copy's path only when staging succeeded.
 */
#include "business/deposit/deposit_import_staging.h"

#include <filesystem>

#include "base/app_state.h"
#include "business/deposit/deposit_import_messages.h"
#include "exchange/staging.h"
#include "ui/session.h"

namespace business {

std::optional<std::string> stage_import_file(ui::Session& session, const std::string& path) {
    exchange::StagingPlan plan;
    plan.folder = "download/xzjcyw";
    plan.working_name = msg::kImportFileName;
    plan.plain_extensions = {"dbf"};
    plan.missing_text = msg::kImportFileMissing;
    plan.not_data_text = msg::kNotImportData;
    // The reading copy goes into the session's tables folder under the same working name as the
    // staged file.
    plan.reading_copy = (std::filesystem::path(session.state.tables_dir) / msg::kImportFileName).string();
    if (!exchange::stage_file(session, plan, path)) return std::nullopt;
    return plan.reading_copy;
}

}  // namespace business
