/*
 * Stages a chosen import file and returns the path the import should read, or nullopt after
 * showing why not. It checks that the source exists, creates the download work folders under
 * data_root and deletes earlier copies. An ARJ archive is copied volume by volume into
 * download/xzjcyw and extracted flat into its data folder. A DBF is copied there under the working
 * name. Finally the working file's name case is settled and the file is copied into tables_dir,
 * whose copy is the returned path.
 */
#include "business/deposit_import_staging.h"

#include <filesystem>

#include "base/app_state.h"
#include "base/errors.h"
#include "base/text_helpers.h"
#include "business/deposit_import_messages.h"
#include "exchange/reception_messages.h"
#include "store/archiver.h"
#include "store/directory_tools.h"
#include "ui/captions.h"
#include "ui/progress.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace fs = std::filesystem;

namespace business {
namespace {

// The error_code form makes a missing file compare as different instead of throwing.
bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Returning nullopt_t lets each failure be written as one return refuse(...) in a function
// returning an optional.
std::nullopt_t refuse(ui::Session& s, const std::string& text, const char* caption = ui::caption::kWarning,
                      ui::Icon icon = ui::Icon::Error) {
    s.prompter.inform(caption, text, icon);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> stage_import_file(ui::Session& session, const std::string& path) {
    namespace xm = exchange::msg;
    const fs::path root(session.state.data_root);
    if (!fs::is_regular_file(path)) return refuse(session, msg::kImportFileMissing);
    // Parents come before children because create_directory makes one level at a time.
    for (const char* dir : {"download", "download/xzjcyw", "download/xzjcyw/data"}) {
        std::error_code ec;
        if (fs::is_directory(root / dir)) continue;
        fs::create_directory(root / dir, ec);
        if (ec) {
            std::string shown = dir;
            // Folder names in the message are shown with backslashes.
            for (char& c : shown)
                if (c == '/') c = '\\';
            return refuse(session, std::string(xm::kCannotCreateWorkDirPrefix) + shown + xm::kCannotCreateWorkDirSuffix);
        }
    }
    const fs::path source(path);
    const fs::path archive_copy = root / "download/xzjcyw" / source.filename();
    const fs::path data_dir = root / "download/xzjcyw/data";
    const fs::path working = data_dir / msg::kImportFileName;
    // An older working file, whatever the case of its name, must not stand in for one the archive lacks.
    std::vector<fs::path> old_files = store::files_named_any_case(data_dir, msg::kImportFileName);
    // The archive copy is checked first; any old file that is the source itself is skipped, so
    // choosing a file already in the work area never deletes the input.
    old_files.insert(old_files.begin(), archive_copy);
    for (const fs::path& old : old_files) {
        std::error_code ec;
        if (same_file(old, source)) continue;
        if (fs::exists(old) && !fs::remove(old, ec))
            return refuse(session, std::string(xm::kCannotDeletePrefix) + old.string() + xm::kCannotDeleteSuffix);
    }
    // Only the all-lowercase or all-uppercase spellings match; any other extension ends in the
    // wrong-type message.
    const std::string ext = palvor::right_part(path, 3);
    if (ext == "arj" || ext == "ARJ") {
        std::vector<fs::path> volumes = store::existing_volumes(source);
        // When the source is already the archive copy, its volumes are not copied onto themselves.
        if (same_file(source, archive_copy)) volumes.clear();
        for (std::size_t k = 0; k < volumes.size(); ++k) {
            std::error_code ec;
            // Volume k of the source is written to the matching volume name k beside the archive
            // copy.
            fs::copy_file(volumes[k], store::volume_path(archive_copy, int(k)), fs::copy_options::overwrite_existing, ec);
            if (ec) return refuse(session, xm::kCannotReadArchive);
        }
        store::Archiver arj(root);
        if (!arj.available()) return refuse(session, xm::kArchiverLost);
        try {
            ui::ProgressScope shown(session.progress, 2, xm::kExtracting);
            // The archive's contents all land directly in the data folder, where the working file
            // is then looked for.
            arj.extract_flat(archive_copy, data_dir);
        } catch (const palvor::Error& e) {
            // The archiver's own words say what went wrong with the archive.
            return refuse(session, std::string(msg::kNotImportData) + "\n" + e.what());
        }
    } else if (ext == "dbf" || ext == "DBF") {
        std::error_code ec;
        // A DBF that already is the working file is left alone; ec stays clear and the check below
        // passes.
        if (!same_file(source, working)) fs::copy_file(source, working, fs::copy_options::overwrite_existing, ec);
        if (ec) return refuse(session, xm::kCannotReadDbf);
    } else {
        return refuse(session, xm::kWrongFileType);
    }
    // If no file of the working name settles in the data folder, the input held no import data.
    if (!store::settle_name_case(data_dir, msg::kImportFileName)) return refuse(session, msg::kNotImportData);
    const std::string reading = (fs::path(session.state.tables_dir) / msg::kImportFileName).string();
    std::error_code ec;
    // The reading copy goes to the tables folder, overwriting an earlier one.
    fs::copy_file(working, reading, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return refuse(session, std::string(xm::kCannotCopyReadingPrefix) + reading + xm::kCannotCopyReadingSuffix,
                      ui::caption::kHint, ui::Icon::Warning);
    return reading;
}

}  // namespace business
