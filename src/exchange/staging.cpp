/*
 * Brings a chosen file into the reception work area. It checks that the file exists, creates the
 * folder chain under the data root and deletes leftover copies. It then either copies an .arj
 * archive's volumes and extracts them, or copies a plain file to the working name.
 * settle_name_case must then find the working file under its exact name, and a reading copy is
 * made last when the plan names one. stage_steps returns false after showing a message, and
 * stage_file turns a palvor::Error thrown on the way into a refusal that starts with
 * not_data_text.
 */
#include "exchange/staging.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/app_state.h"
#include "base/errors.h"
#include "base/text_helpers.h"
#include "exchange/reception_messages.h"
#include "store/archiver.h"
#include "store/directory_tools.h"
#include "ui/captions.h"
#include "ui/progress.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace fs = std::filesystem;

namespace exchange {
namespace {

// With an error code, equivalent reports false instead of throwing, so a path that does not exist
// counts as a different file.
bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

bool refuse(ui::Session& s, const std::string& text, const char* caption = ui::caption::kWarning,
            ui::Icon icon = ui::Icon::Error) {
    s.prompter.inform(caption, text, icon);
    return false;
}

// "dbf" or "DBF", as the file chooser offers them.
bool is_one_of(const std::string& ext, const std::vector<std::string>& list) {
    // Each listed extension matches as written or wholly in upper case. A mixed case such as "Dbf"
    // matches only if it is listed that way. e is a copy, so the plan's list is left unchanged.
    for (std::string e : list) {
        if (ext == e) return true;
        std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (ext == e) return true;
    }
    return false;
}

bool stage_steps(ui::Session& session, const StagingPlan& plan, const std::string& path) {
    const fs::path root(session.state.data_root);
    if (!fs::is_regular_file(path)) return refuse(session, plan.missing_text);
    // For the folder "download/xzjbxx", this creates "download", then "download/xzjbxx", then
    // "download/xzjbxx/data", one level at a time, since create_directory makes no parents.
    for (const std::string& dir : {plan.folder.substr(0, plan.folder.find('/')), plan.folder, plan.folder + "/data"}) {
        std::error_code ec;
        if (fs::is_directory(root / dir)) continue;
        fs::create_directory(root / dir, ec);
        if (ec) {
            std::string shown = dir;
            // The refused name is shown with backslashes, for example "download\xzjbxx".
            std::replace(shown.begin(), shown.end(), '/', '\\');
            return refuse(session, std::string(msg::kCannotCreateWorkDirPrefix) + shown + msg::kCannotCreateWorkDirSuffix);
        }
    }
    const fs::path source(path);
    const fs::path archive_copy = root / plan.folder / source.filename();
    const fs::path data_dir = root / plan.folder / "data";
    const fs::path working = data_dir / plan.working_name;
    // A working file left from an earlier run, whatever the case of its name, must not stand in
    // for one the archive lacks.
    std::vector<fs::path> old_files = store::files_named_any_case(data_dir, plan.working_name);
    // The earlier archive copy with the same file name is deleted too, ahead of the working files.
    old_files.insert(old_files.begin(), archive_copy);
    for (const fs::path& old : old_files) {
        std::error_code ec;
        if (same_file(old, source)) continue;  // the user chose the staged copy itself
        if (fs::exists(old) && !fs::remove(old, ec))
            return refuse(session, std::string(msg::kCannotDeletePrefix) + old.string() + msg::kCannotDeleteSuffix);
    }

    // The last three characters decide the path. "a.arj" and "A.ARJ" are archives, while "a.Arj"
    // falls to the plain-extension test and is refused unless it is listed there.
    const std::string ext = palvor::right_part(path, 3);
    if (ext == "arj" || ext == "ARJ") {
        // Copy every volume of the set, so a multi-volume archive extracts.
        std::vector<fs::path> volumes = store::existing_volumes(source);
        // When the user picked the staged archive copy itself, nothing is copied over it.
        if (same_file(source, archive_copy)) volumes.clear();
        for (std::size_t k = 0; k < volumes.size(); ++k) {
            std::error_code ec;
            // Volume k of the source goes to volume_path(archive_copy, k), so the set keeps its
            // numbering.
            fs::copy_file(volumes[k], store::volume_path(archive_copy, int(k)), fs::copy_options::overwrite_existing, ec);
            if (ec) return refuse(session, msg::kCannotReadArchive);
        }
        store::Archiver arj(root);
        if (!arj.available()) return refuse(session, msg::kArchiverLost);
        ui::ProgressScope shown(session.progress, 2, msg::kExtracting);
        arj.extract_flat(archive_copy, data_dir);
    } else if (is_one_of(ext, plan.plain_extensions)) {
        std::error_code ec;
        // A plain file chosen from the data folder itself is not copied onto itself, and ec then
        // stays clear.
        if (!same_file(source, working)) fs::copy_file(source, working, fs::copy_options::overwrite_existing, ec);
        if (ec) return refuse(session, msg::kCannotReadDbf);
    } else {
        return refuse(session, msg::kWrongFileType);
    }
    // A false from settle_name_case, such as when neither the copy nor the extraction produced the
    // working file, shows not_data_text.
    if (!store::settle_name_case(data_dir, plan.working_name)) return refuse(session, plan.not_data_text);

    if (plan.reading_copy.empty()) return true;
    std::error_code ec;
    // The reading copy is taken from the working file after its name is settled, and it overwrites
    // any older one. A failure here is shown as a hint with a warning icon instead of the default
    // error.
    fs::copy_file(working, plan.reading_copy, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return refuse(session, std::string(msg::kCannotCopyReadingPrefix) + plan.reading_copy + msg::kCannotCopyReadingSuffix,
                      ui::caption::kHint, ui::Icon::Warning);
    return true;
}

}  // namespace

bool stage_file(ui::Session& session, const StagingPlan& plan, const std::string& path) {
    try {
        // Only palvor::Error is caught; other exceptions pass to the caller.
        return stage_steps(session, plan, path);
    } catch (const palvor::Error& e) {
        // The archiver's own words say what went wrong with the archive.
        return refuse(session, plan.not_data_text + "\n" + e.what());
    }
}

}  // namespace exchange
