/*
 * Receives a unit's full download archive: it checks the unit and path, asks for confirmation,
 * then stages, checks and merges seven data files in that order. Staging clears old working files,
 * copies and extracts the archive, and copies each file to a reading copy. The checks read only
 * each file's header and first record. The merge writes every file inside one transaction and
 * restores the unit state if anything fails. Every refusal shows its message and throws Refused,
 * which receive_all turns into ReceiveAllOutcome::Refused.
 */
#include "registry/receive_all.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/app_state.h"
#include "base/text_helpers.h"
#include "exchange/download_kinds.h"
#include "exchange/journal_load.h"
#include "exchange/reception_messages.h"
#include "registry/account_merge.h"
#include "registry/building_merge.h"
#include "registry/community_merge.h"
#include "registry/household_merge.h"
#include "registry/unit_merge.h"
#include "registry/unit_messages.h"
#include "store/archiver.h"
#include "store/dbf_reader.h"
#include "store/directory_tools.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/progress.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace fs = std::filesystem;
using exchange::DownloadKind;
namespace xmsg = exchange::msg;

namespace registry {
namespace {

// The seven files in the order they are staged and merged.
constexpr DownloadKind kKinds[] = {DownloadKind::Dwdjxx, DownloadKind::Dwkhxx, DownloadKind::Xqxx, DownloadKind::Zxx,
                                   DownloadKind::Hxx,    DownloadKind::Ckzhxx, DownloadKind::Ywls};

// A refusal: its message has been shown.
struct Refused {};

// stage, check_files and merge must run in that order: each one reads what the previous one left
// behind.
class ReceiveAll {
public:
    ReceiveAll(ui::Session& session, std::string unit) : s_(session), unit_(std::move(unit)) {}

    void stage(const fs::path& archive);
    void check_files();
    void merge();

    // Never returns. Code that follows a refuse call in a branch can rely on the refusal having
    // already been shown.
    [[noreturn]] void refuse(const std::string& text, const char* caption = ui::caption::kWarning,
                             ui::Icon icon = ui::Icon::Error) {
        s_.prompter.inform(caption, text, icon);
        throw Refused{};
    }

private:
    fs::path data_dir() const { return fs::path(s_.state.data_root) / "download/xzjbxx/data"; }
    fs::path reading_copy(DownloadKind kind) const {
        return fs::path(s_.state.tables_dir) / exchange::download_kind(kind).reading_copy;
    }
    // One file read whole at a time; a damaged one is not the centre's.
    std::unique_ptr<store::DbfReader> open(DownloadKind kind);
    // Its header and first record only: all the checks before any change look at (a damaged
    // later record is refused when the merge reads the file, inside the transaction).
    std::unique_ptr<store::DbfReader> open_head(DownloadKind kind);
    bool carries_this_unit(const store::DbfReader& file, const std::string& field) const;

    ui::Session& s_;
    std::string unit_;
};

void ReceiveAll::stage(const fs::path& archive) {
    const fs::path root(s_.state.data_root);
    // The three levels are created parents first, because create_directory makes only the last
    // component. The message shows the path with backslashes.
    for (const char* dir : {"download", "download/xzjbxx", "download/xzjbxx/data"}) {
        std::error_code ec;
        if (fs::is_directory(root / dir)) continue;
        fs::create_directory(root / dir, ec);
        if (ec) {
            std::string shown = dir;
            for (char& c : shown)
                if (c == '/') c = '\\';
            refuse(std::string(xmsg::kCannotCreateWorkDirPrefix) + shown + xmsg::kCannotCreateWorkDirSuffix);
        }
    }
    const fs::path copy = data_dir() / archive.filename();
    std::error_code same;
    // With an error_code, a copy that does not exist simply compares unequal. When the chosen
    // archive already lies in the data directory, it is neither deleted nor copied onto itself.
    const bool chosen_copy = fs::equivalent(archive, copy, same);
    // Old working files go first, in any letter case: a stale one must never stand in for one the
    // archive lacks.
    std::vector<fs::path> old;
    if (!chosen_copy) old.push_back(copy);
    for (DownloadKind kind : kKinds)
        for (const fs::path& p : store::files_named_any_case(data_dir(), exchange::download_file_name(kind)))
            old.push_back(p);
    for (const fs::path& p : old) {
        std::error_code ec;
        // Files already absent are skipped; any file that cannot be removed refuses the reception.
        if (fs::exists(p) && !fs::remove(p, ec))
            refuse(std::string(xmsg::kCannotDeletePrefix) + p.string() + xmsg::kCannotDeleteSuffix);
    }
    // Every volume: a large unit's archive spans several.
    if (!chosen_copy) {
        const std::vector<fs::path> volumes = store::existing_volumes(archive);
        for (std::size_t k = 0; k < volumes.size(); ++k) {
            std::error_code ec;
            // Volume k of the archive is copied to the matching volume path of the working copy.
            fs::copy_file(volumes[k], store::volume_path(copy, int(k)), fs::copy_options::overwrite_existing, ec);
            if (ec) refuse(xmsg::kCannotReadArchive);
        }
    }
    store::Archiver arj(root);
    // The archiver is checked before extraction so that a missing one gets its own message.
    if (!arj.available()) refuse(xmsg::kArchiverLost);
    try {
        ui::ProgressScope shown(s_.progress, 2, xmsg::kExtracting);
        arj.extract_flat(copy, data_dir());
    } catch (const palvor::Error& e) {
        refuse(std::string(xmsg::kNotDownloadData) + "\n" + e.what());
    }
    for (DownloadKind kind : kKinds) {
        const std::string name = exchange::download_file_name(kind);
        // Any expected file missing after extraction refuses, and the message names its path below
        // the data root.
        if (!store::settle_name_case(data_dir(), name))
            refuse(msg::working_file_missing((fs::path("download/xzjbxx/data") / name).string()));
    }
    for (DownloadKind kind : kKinds) {
        std::error_code ec;
        fs::copy_file(data_dir() / exchange::download_file_name(kind), reading_copy(kind),
                      fs::copy_options::overwrite_existing, ec);
        // A failed copy to the reading location is shown with the hint caption and a warning icon,
        // not an error.
        if (ec)
            refuse(std::string(xmsg::kCannotCopyReadingPrefix) + reading_copy(kind).string() +
                       xmsg::kCannotCopyReadingSuffix,
                   ui::caption::kHint, ui::Icon::Warning);
    }
}

std::unique_ptr<store::DbfReader> ReceiveAll::open(DownloadKind kind) {
    try {
        return std::make_unique<store::DbfReader>(reading_copy(kind).string());
    } catch (const palvor::Error& e) {
        // refuse never returns, so no value is needed after the catch.
        refuse(std::string(xmsg::kNotDownloadData) + "\n" + e.what());
    }
}

std::unique_ptr<store::DbfReader> ReceiveAll::open_head(DownloadKind kind) {
    const fs::path path = reading_copy(kind);
    std::ifstream in(path, std::ios::binary);
    std::string head(32, '\0');
    if (in.read(head.data(), 32)) {
        auto byte = [&](int at) { return std::size_t(static_cast<unsigned char>(head[std::size_t(at)])); };
        // dBASE header fields, little-endian: the record count at bytes 4–7, the header length at
        // 8–9 and the record length at 10–11.
        const std::size_t count = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
        const std::size_t header = byte(8) | byte(9) << 8, record = byte(10) | byte(11) << 8;
        // Example: a header of 289 bytes, records of 120 bytes and 5000 records give keep = 409.
        // An empty file keeps only its header.
        const std::size_t keep = header + (count ? record : 0);
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        // The header must be longer than the 32 bytes just read, and everything kept must fit in
        // the file; otherwise the whole file is read.
        if (!ec && header > 32 && keep <= size) {
            std::string bytes(keep, '\0');
            in.seekg(0);
            // A deleted first record: the whole file says which row comes first.
            if (in.read(bytes.data(), std::streamsize(keep)) && (count == 0 || bytes[header] != '*')) {
                // The count is rewritten to 1, or stays 0, so the reader sees only the record that
                // was kept.
                bytes[4] = char(count ? 1 : 0);
                bytes[5] = bytes[6] = bytes[7] = 0;
                try {
                    return std::make_unique<store::DbfReader>(store::DbfReader::from_bytes(std::move(bytes), path.string()));
                } catch (const palvor::Error& e) {
                    refuse(std::string(xmsg::kNotDownloadData) + "\n" + e.what());
                }
            }
        }
    }
    // Any head that could not be cut falls back to reading the whole file.
    return open(kind);
}

bool ReceiveAll::carries_this_unit(const store::DbfReader& file, const std::string& field) const {
    // An empty file has no unit to contradict, so it passes.
    if (file.row_count() == 0) return true;
    std::string text;
    if (!file.row(0).try_text(file.field_index(field), text)) return false;
    const std::string t = palvor::trim(text);
    long long theirs = 0, ours = 0;
    // Both texts must parse completely as integers and be equal. "000123" padded with spaces
    // matches unit "000123", while "12a" fails.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), theirs);
    auto [end2, ec2] = std::from_chars(unit_.data(), unit_.data() + unit_.size(), ours);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && ec2 == std::errc() &&
           end2 == unit_.data() + unit_.size() && theirs == ours;
}

void ReceiveAll::check_files() {
    for (DownloadKind kind : kKinds) {
        auto file = open_head(kind);
        const exchange::DownloadKindInfo& info = exchange::download_kind(kind);
        for (const std::string& name : info.columns) {
            const int f = file->field_index(name);
            // A column that is missing or opaque refuses the whole reception before anything is
            // written.
            if (f < 0 || file->field(f).is_opaque()) refuse(xmsg::kNotDownloadData, ui::caption::kWarning, ui::Icon::Warning);
        }
        // The registration file names its unit too, though its receive button does not ask.
        const std::string unit_field = kind == DownloadKind::Dwdjxx ? "dwbh" : info.unit_field;
        // The household file is not checked, and neither is any kind without a unit field.
        if (kind != DownloadKind::Hxx && !unit_field.empty() && !carries_this_unit(*file, unit_field))
            refuse(xmsg::kUnitNumberWrong, ui::caption::kWarning, ui::Icon::Warning);
    }
}

// A larger page cache while the merges run: 100,000 households and 300,000 journal rows keep
// their indexes in memory instead of spilling every page (64 MB, well inside the memory budget).
class LargeCache {
public:
    explicit LargeCache(store::Database& db) : db_(db), old_(db.scalar_int("PRAGMA cache_size")) {
        // In SQLite a negative cache_size counts KiB, so -65536 sets 64 MiB. The destructor
        // restores the old value and swallows errors, because it may run while an exception is
        // unwinding.
        db_.exec("PRAGMA cache_size = -65536");
    }
    ~LargeCache() {
        try {
            db_.exec("PRAGMA cache_size = " + std::to_string(old_));
        } catch (...) {
        }
    }

private:
    store::Database& db_;
    std::int64_t old_;
};

void ReceiveAll::merge() {
    // The unit state lives in memory and is changed before the commit, so a rollback would not
    // undo it; these copies do.
    const std::string old_dwdjh = s_.state.unit_dwdjh, old_dwmc = s_.state.unit_dwmc;
    LargeCache cache(s_.db);
    try {
        store::Transaction tx(s_.db);
        std::string jbjgbh;
        {
            // The account file is read first because its jbjgbh is needed to write the
            // registration.
            auto file = open(DownloadKind::Dwkhxx);
            write_unit_account(s_, *file, false);
            jbjgbh = unit_account_jbjgbh(*file);
        }
        {
            auto file = open(DownloadKind::Dwdjxx);
            const UnitName unit = write_unit_registration(s_, *file, jbjgbh);
            // The merges that follow write the received unit's number.
            s_.state.unit_dwdjh = unit.dwdjh;
            s_.state.unit_dwmc = unit.dwmc;
        }
        // The remaining five files are merged in the same order as kKinds.
        merge_community_rows(s_, *open(DownloadKind::Xqxx));
        merge_building_rows(s_, *open(DownloadKind::Zxx));
        merge_household_rows(s_, *open(DownloadKind::Hxx));
        merge_account_rows(s_, *open(DownloadKind::Ckzhxx), {.check_owners = true});
        exchange::load_journal(s_, *open(DownloadKind::Ywls));
        // Nothing is committed until the journal has loaded as well.
        tx.commit();
    } catch (const exchange::MergeRefused& e) {
        s_.state.unit_dwdjh = old_dwdjh;
        s_.state.unit_dwmc = old_dwmc;
        refuse(e.what(), ui::caption::kWarning, ui::Icon::Warning);
    } catch (...) {
        s_.state.unit_dwdjh = old_dwdjh;
        s_.state.unit_dwmc = old_dwmc;
        throw;
    }
}

}  // namespace

ReceiveAllOutcome receive_all(ui::Session& session, const std::string& unit, const std::string& path) {
    ui::Prompter& p = session.prompter;
    // The unit must be exactly six characters, counted as characters rather than bytes.
    if (palvor::char_count(unit) != 6) {
        p.inform(ui::caption::kInfo, msg::kUnitNumberInvalid, ui::Icon::Error);
        return ReceiveAllOutcome::UnitRefused;
    }
    ReceiveAll job(session, unit);
    try {
        if (path.empty()) job.refuse(xmsg::kChooseFileFirst, ui::caption::kHint);
        // A path shorter than 10 characters is refused as an invalid file name.
        if (palvor::char_count(path) < 10) job.refuse(msg::kFileNameInvalid, ui::caption::kInfo);
        const fs::path archive(path);
        if (!fs::is_regular_file(archive)) job.refuse(xmsg::kDownloadMissing);
        // The archive's file name must begin with the unit number.
        if (palvor::left_part(archive.filename().string(), 6) != unit)
            job.refuse(xmsg::kUnitNumberWrong, ui::caption::kWarning, ui::Icon::Warning);
        // Declining returns Refused without any further message.
        if (!p.ask(ui::caption::kReceiveConfirm, msg::kReceiveAllQuestion, false, ui::Icon::Information))
            return ReceiveAllOutcome::Refused;
        job.stage(archive);
        job.check_files();
        job.merge();
    } catch (const Refused&) {
        return ReceiveAllOutcome::Refused;
    }
    // The success message appears only after the merge has committed.
    p.inform(ui::caption::kInfo, msg::kReceiveAllDone);
    return ReceiveAllOutcome::Received;
}

}  // namespace registry
