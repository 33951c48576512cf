/*
 * Checks a stored set against its information file, asks for confirmation, then copies each volume
 * in order and the information file last into the target folder. A failed copy is retried until it
 * works or the user abandons. On a target whose first letter is A or B, a label message follows
 * every volume but the last.
 */
#include "maintenance/copy_set.h"

#include <system_error>

#include "base/atomic_file.h"
#include "base/format.h"
#include "maintenance/backup_set.h"
#include "maintenance/messages.h"
#include "ui/captions.h"
#include "ui/disk_copy.h"
#include "ui/prompter.h"

namespace maintenance {

namespace {

bool on_floppy(const std::string& target) {
    return !target.empty() && (target[0] == 'A' || target[0] == 'B' || target[0] == 'a' || target[0] == 'b');
}

bool copy_overwriting(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    palvor::sync_to_disk(to);
    return true;
}

}  // namespace

bool copy_set(ui::Prompter& p, const fs::path& data_root, const std::string& set_dir, const std::string& base,
              const std::string& target_dir, const std::string& app_title) {
    auto refuse = [&](const std::string& text) {
        p.warn(ui::caption::kWarning, text);
        return false;
    };
    const fs::path dir = resolve_dir(data_root, set_dir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return refuse(msg::set_dir_missing(set_dir));
    const fs::path info_path = find_any_case(dir, kInfoFileName);
    if (info_path.empty()) return refuse(msg::set_info_missing(set_dir, base));
    const auto info = read_info_file(info_path);
    // A date line that is not date text counts as a read error, because the date is shown in the
    // question and in the labels.
    if (!info || !palvor::is_date_text(info->date)) return refuse(msg::kCopyReadError);
    const int n = info->volumes;
    const std::string& date = info->date;

    if (!p.ask(ui::caption::kHint, msg::confirm_copy(date))) return refuse(msg::kCopyAbandoned);

    // Counts consecutive volumes from .d00 up to the first gap. With an information count of 3 and
    // .d00, .d01 and .d03 present, found is 2 and the copy is refused.
    int found = 0;
    while (!find_any_case(dir, set_volume_name(base, found)).empty()) ++found;
    if (found != n) return refuse(msg::kCountMismatch);

    const fs::path target(target_dir);
    for (int k = 0; k < n; ++k) {
        const fs::path source = find_any_case(dir, set_volume_name(base, k));
        while (!ui::copy_with_confirm(p, source, target / set_volume_name(base, k))) {
            if (p.ask(ui::caption::kHint, msg::kAskAbandonCopy)) return refuse(msg::kCopyFailed);
        }
        if (on_floppy(target_dir) && k != n - 1)
            p.inform(ui::caption::kHint, msg::floppy_label(app_title, set_dir, date, k + 1));
    }

    // A plain overwriting copy comes first. Only when it fails does the confirming loop run, and
    // its closing message carries n as the disk number.
    if (copy_overwriting(info_path, target / kInfoFileName)) {
        p.inform(ui::caption::kHint, msg::kCopyComplete);
        return true;
    }
    // Typically the last floppy is full: the user puts in another and tries again.
    while (!ui::copy_with_confirm(p, info_path, target / kInfoFileName)) {
        if (p.ask(ui::caption::kHint, msg::kAskAbandonLastFloppy)) return refuse(msg::kFloppyCopyFailed);
    }
    p.inform(ui::caption::kHint, msg::last_floppy_done(app_title, set_dir, date, n));
    return true;
}

}  // namespace maintenance
