/*
 * Runs one download reception from start to end. receive asks the user, stages the chosen file
 * into its working and reading copies, opens the reading copy as a DBF table, validates it against
 * the kind's description, then hands it to the kind's merge function. A failing step shows its own
 * message through the prompter and makes receive return false, so the merge runs only after every
 * earlier step has passed. validate checks the field count, that the columns the merge reads have
 * readable types, the unit number in the first row, and that named fields stand at their expected
 * places.
 */
#include "exchange/download_reception.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "base/app_state.h"
#include "base/text_helpers.h"
#include "exchange/reception_messages.h"
#include "exchange/staging.h"
#include "store/dbf_reader.h"
#include "base/errors.h"
#include "ui/prompter.h"
#include "ui/captions.h"

namespace fs = std::filesystem;

namespace exchange {
namespace {

// refuse takes its icon as an int and turns it back into ui::Icon when it shows the message.
constexpr int kErrorIcon = int(ui::Icon::Error);
constexpr int kWarningIcon = int(ui::Icon::Warning);

// Two places of the same row hold the same value: numbers as numbers, texts exactly. A value
// that cannot be read as what it is compared as (text where a number belongs) differs.
bool same_value(const store::DbfReader& file, const store::DbfRow& row, int a, int b) {
    // If either field is numeric, both values must read as reals and be equal, so a text field
    // that try_real cannot read makes the pair differ.
    if (file.field(a).is_numeric() || file.field(b).is_numeric()) {
        double x = 0, y = 0;
        return row.try_real(a, x) && row.try_real(b, y) && x == y;
    }
    std::string x, y;
    return row.try_text(a, x) && row.try_text(b, y) && x == y;
}

// A unit number is a whole decimal number; a blank or anything else ("12ab") is none.
bool unit_number(std::string_view text, long long& out) {
    // The text is trimmed first, and from_chars must then use all of it: "12ab" stops after two
    // characters and is refused, and so is a value too large for long long.
    const std::string t = palvor::trim(text);
    if (t.empty()) return false;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size();
}

}  // namespace

// Shows the text with its caption and icon and always returns false, so callers can write return
// refuse(...).
bool DownloadReception::refuse(const std::string& text, const char* caption, int icon) {
    session_.prompter.inform(caption, text, ui::Icon(icon));
    return false;
}

// The reading copy sits in the tables directory, under the name given in the kind's description.
std::string DownloadReception::reading_copy_path(DownloadKind kind) const {
    return (fs::path(session_.state.tables_dir) / download_kind(kind).reading_copy).string();
}

// An empty path is refused before any question is asked. on_confirmed runs after the Yes and
// before staging, so it still runs when staging or a check then refuses.
bool DownloadReception::receive(DownloadKind kind, const std::string& path, const std::function<void()>& on_confirmed) {
    const DownloadKindInfo& info = download_kind(kind);
    if (path.empty()) return refuse(msg::kChooseFileFirst, ui::caption::kHint, kErrorIcon);
    if (!session_.prompter.ask(ui::caption::kReceiveConfirm, info.confirmation, false, ui::Icon::Information)) return false;
    if (on_confirmed) on_confirmed();
    if (!stage(kind, path)) return false;

    std::unique_ptr<store::DbfReader> file;
    try {
        // A DbfReader that cannot open the reading copy throws palvor::Error, and its text is
        // appended below kNotDownloadData.
        file = std::make_unique<store::DbfReader>(reading_copy_path(kind));
    } catch (const palvor::Error& e) {
        return refuse(std::string(msg::kNotDownloadData) + "\n" + e.what(), ui::caption::kWarning, kErrorIcon);
    }
    if (!validate(kind, *file)) return false;

    std::string done;
    try {
        // merge_for picks the kind's merge function. Only MergeRefused is turned into a warning
        // here; any other exception passes to the caller.
        done = merge_for(kind)(session_, *file);
    } catch (const MergeRefused& e) {
        return refuse(e.what(), ui::caption::kWarning, kWarningIcon);
    }
    // The merge returns the success text, which is shown with the prompter's default icon.
    session_.prompter.inform(ui::caption::kInfo, done);
    return true;
}

// Every kind stages into the same folder and differs only in its working file name and reading
// copy. Besides arj, only dbf is accepted as a plain copy.
bool DownloadReception::stage(DownloadKind kind, const std::string& path) {
    StagingPlan plan;
    plan.folder = "download/xzjbxx";
    plan.working_name = download_file_name(kind);
    plan.plain_extensions = {"dbf"};
    plan.missing_text = msg::kDownloadMissing;
    plan.not_data_text = msg::kNotDownloadData;
    plan.reading_copy = reading_copy_path(kind);
    return stage_file(session_, plan, path);
}

bool DownloadReception::validate(DownloadKind kind, const store::DbfReader& file) {
    const DownloadKindInfo& info = download_kind(kind);
    // A field_count of zero in the kind's description skips the count check.
    if (info.field_count && file.field_count() != info.field_count)
        return refuse(msg::kFieldCountWrong, ui::caption::kWarning, kWarningIcon);
    // Fields of other types are carried along unread; only those the merge reads must be readable.
    for (const std::string& name : info.columns) {
        int f = file.field_index(name);
        // A listed column that is absent from the file is not refused here; only a present one of
        // an opaque type is.
        if (f >= 0 && file.field(f).is_opaque())
            return refuse(msg::field_type_unusable(file.field(f).name, char(file.field(f).type)), ui::caption::kWarning,
                          kWarningIcon);
    }
    // A file without rows, or whose number cannot be read, is not this unit's.
    if (!info.unit_field.empty()) {
        // A missing unit field is reported with the field-order message, not the unit-number one.
        int f = file.field_index(info.unit_field);
        if (f < 0) return refuse(msg::kFieldOrderWrong, ui::caption::kWarning, kWarningIcon);
        std::string in_file;
        long long theirs = 0, ours = 0;
        // The first row must hold the same whole number as the session's unit_dwdjh. "0012" and
        // "12" both read as 12 and match, while a blank on either side refuses.
        if (file.row_count() == 0 || !file.row(0).try_text(f, in_file) || !unit_number(in_file, theirs) ||
            !unit_number(session_.state.unit_dwdjh, ours) || theirs != ours)
            return refuse(msg::kUnitNumberWrong, ui::caption::kWarning, kWarningIcon);
    }
    // With no rows there is nothing to compare positions against. This is reached only for kinds
    // without a unit field, since an empty file was refused above otherwise.
    if (file.row_count() == 0) return true;
    store::DbfRow first = file.row(0);
    for (const PositionCheck& check : info.positions) {
        int by_name = file.field_index(check.name);
        // Positions are 1-based, so a check at position 3 compares the named field with field
        // index 2 of the first row. It passes when the named field stands there itself, or when
        // the field there holds the same value.
        int at = check.position - 1;
        if (by_name < 0 || at >= file.field_count() || !same_value(file, first, by_name, at))
            return refuse(msg::kFieldOrderWrong, ui::caption::kWarning, kWarningIcon);
    }
    return true;
}

}  // namespace exchange
