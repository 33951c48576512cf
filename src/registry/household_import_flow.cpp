// The flow of 接收户信息 around the import: the question, staging the chosen file as the working
// database, and reading its table.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "base/app_state.h"
#include "base/errors.h"
#include "base/text_helpers.h"
#include "exchange/reception_messages.h"
#include "registry/household_import.h"
#include "registry/household_import_messages.h"
#include "store/archiver.h"
#include "store/directory_tools.h"
#include "store/mdb_reader.h"
#include "ui/captions.h"
#include "ui/disk_copy.h"
#include "ui/progress.h"

namespace fs = std::filesystem;
namespace xmsg = exchange::msg;

namespace registry {
namespace {

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

bool refuse(ui::Session& session, const std::string& text, const char* caption, ui::Icon icon) {
    session.prompter.inform(caption, text, icon);
    return false;
}

bool refuse_staging(ui::Session& session, const std::string& text) {
    return refuse(session, text, ui::caption::kWarning, ui::Icon::Error);
}

bool stage(ui::Session& session, const std::string& path) {
    const fs::path root(session.state.data_root);
    if (!fs::is_regular_file(path)) return refuse_staging(session, xmsg::kDownloadMissing);
    for (const char* dir : {"download", "download/xzjbxx", "download/xzjbxx/data"}) {
        std::error_code ec;
        if (fs::is_directory(root / dir)) continue;
        fs::create_directory(root / dir, ec);
        if (ec) {
            std::string shown = dir;
            std::replace(shown.begin(), shown.end(), '/', '\\');
            return refuse_staging(session,
                                  std::string(xmsg::kCannotCreateWorkDirPrefix) + shown + xmsg::kCannotCreateWorkDirSuffix);
        }
    }
    const fs::path source(path);
    const fs::path archive_copy = root / "download/xzjbxx" / source.filename();
    const fs::path data_dir = root / "download/xzjbxx/data";
    const fs::path working(household_database_path(session));
    // A database left from an earlier reception, whatever the case of its name, must not stand in
    // for one the archive lacks.
    std::vector<fs::path> old_files = store::files_named_any_case(data_dir, msg::kHouseholdDbName);
    old_files.insert(old_files.begin(), archive_copy);
    for (const fs::path& old : old_files) {
        std::error_code ec;
        if (same_file(old, source)) continue;  // the user chose the staged copy itself
        if (fs::exists(old) && !fs::remove(old, ec))
            return refuse_staging(session, std::string(xmsg::kCannotDeletePrefix) + old.string() + xmsg::kCannotDeleteSuffix);
    }

    const std::string ext = palvor::right_part(path, 3);
    if (ext == "arj" || ext == "ARJ") {
        std::vector<fs::path> volumes = store::existing_volumes(source);
        if (same_file(source, archive_copy)) volumes.clear();
        for (std::size_t k = 0; k < volumes.size(); ++k) {
            std::error_code ec;
            fs::copy_file(volumes[k], store::volume_path(archive_copy, int(k)), fs::copy_options::overwrite_existing, ec);
            if (ec) return refuse_staging(session, xmsg::kCannotReadArchive);
        }
        store::Archiver arj(root);
        if (!arj.available()) return refuse_staging(session, xmsg::kArchiverLost);
        ui::ProgressScope shown(session.progress, 2, xmsg::kExtracting);
        arj.extract_flat(archive_copy, data_dir);
    } else if (ext == "dbf" || ext == "DBF" || ext == "mdb" || ext == "MDB") {
        std::error_code ec;
        if (!same_file(source, working)) fs::copy_file(source, working, fs::copy_options::overwrite_existing, ec);
        if (ec) return refuse_staging(session, xmsg::kCannotReadDbf);
    } else {
        return refuse_staging(session, xmsg::kWrongFileType);
    }
    if (!store::settle_name_case(data_dir, msg::kHouseholdDbName)) return refuse_staging(session, xmsg::kNotDownloadData);
    return true;
}

}  // namespace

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

bool stage_household_database(ui::Session& session, const std::string& path) {
    try {
        return stage(session, path);
    } catch (const palvor::Error& e) {
        // The archiver's own words say what went wrong with the archive.
        return refuse_staging(session, std::string(xmsg::kNotDownloadData) + "\n" + e.what());
    }
}

bool receive_household_database(ui::Session& session, const std::string& path,
                                const std::function<void()>& on_confirmed) {
    if (path.empty()) return refuse(session, xmsg::kChooseFileFirst, ui::caption::kHint, ui::Icon::Error);
    if (!session.prompter.ask(ui::caption::kReceiveConfirm, msg::kHouseholdDbConfirm, false, ui::Icon::Information))
        return false;
    if (on_confirmed) on_confirmed();
    if (!stage_household_database(session, path)) return false;

    std::unique_ptr<store::AccessTable> table;
    try {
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
    auto counts = import_household_table(session, *table);
    if (!counts) return false;
    session.prompter.inform(ui::caption::kInfo, household_import_success_text(*counts));
    return true;
}

}  // namespace registry
