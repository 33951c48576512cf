/*
 * Finds, downloads and records the newer files of an upgrade by comparing a fetched descriptor
 * with the local one. `prepare` makes update/ and seeds the local descriptor from the installed
 * release when it is missing. `check` fetches the remote descriptor, keeps its text in
 * `remote_text_`, and lists offers by comparing dates position by position. `download` fetches the
 * checked offers and then `record_taken`, which stores the remote text as the new local descriptor
 * while sections of failed rows keep their old lines. `download` works on the offers and text of
 * the last `check`.
 */
#include "maintenance/update_service.h"

#include <QProcess>
#include <QString>
#include <set>
#include <system_error>

#include "base/app_state.h"
#include "base/atomic_file.h"
#include "maintenance/messages.h"
#include "maintenance/update_descriptor.h"
#include "ui/captions.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace fs = std::filesystem;

namespace maintenance {
namespace {

constexpr const char* kDescriptorPath = "/updatepalvor.txt";
constexpr const char* kLocalDescriptor = "updatepalvor.ini";
constexpr const char* kRemoteDescriptor = "tmp.ini";
constexpr const char* kInstalledDescriptor = "updatepalvor.txt";
// A failed row without a local section at its place is recorded with a date before every
// release, so that the next check offers it again.
constexpr const char* kNeverTaken = "Date=1900-01-01";

std::string without_trailing_slash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

bool is_plain_file_name(const std::string& name) {
    // The set is built with length 3 so that it holds NUL as well; a plain literal would end at
    // the NUL and test only '/' and '\\'.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

VersionUpgrade::VersionUpgrade(ui::Session& session, std::string server, std::chrono::milliseconds stall_timeout)
    : session_(session), server_(std::move(server)), fetcher_(stall_timeout) {}

fs::path VersionUpgrade::update_dir() const { return fs::path(session_.state.data_root) / "update"; }

bool VersionUpgrade::prepare() {
    std::error_code ec;
    if (!fs::is_directory(update_dir(), ec)) {
        fs::create_directories(update_dir(), ec);
        // Checked again because creation can fail silently, for instance when a regular file
        // already has that name.
        if (ec || !fs::is_directory(update_dir())) {
            session_.prompter.error(ui::caption::kWarning, msg::kCannotCreateUpdateDir);
            return false;
        }
    }
    const fs::path local = update_dir() / kLocalDescriptor;
    // An existing local descriptor is kept, so later checks compare with what was taken last time
    // rather than with the installed release.
    if (fs::exists(local, ec)) return true;
    const fs::path installed = fs::path(session_.state.emptydb_dir) / kInstalledDescriptor;
    try {
        // A missing installed descriptor is thrown so that it shares the message with a failed
        // write.
        if (!fs::is_regular_file(installed)) throw std::runtime_error("missing");
        palvor::write_file_atomically(local, read_whole_file(installed));
    } catch (const std::exception&) {
        session_.prompter.error(ui::caption::kWarning, msg::kCannotCopyDescriptor);
        return false;
    }
    return true;
}

bool VersionUpgrade::check() {
    offers_.clear();
    const fs::path remote_file = update_dir() / kRemoteDescriptor;
    if (!fetcher_.fetch(without_trailing_slash(server_) + kDescriptorPath, remote_file, session_.progress)) {
        session_.prompter.error(msg::kCaptionWarningInfo, msg::kCheckFailed);
        return false;
    }
    remote_text_ = read_whole_file(remote_file);
    const Descriptor remote = parse_descriptor(remote_text_);
    const Descriptor local = parse_descriptor(read_whole_file(update_dir() / kLocalDescriptor));
    const long today = today_day();
    // Sections pair by index. With three remote sections and two local ones, sections 0 and 1 are
    // offered only when their Date is later, and section 2 always is.
    for (std::size_t i = 0; i < remote.sections.size(); ++i) {
        const DescriptorSection& r = remote.sections[i];
        // A section without a local one at its place is new to this installation.
        const bool newer = i >= local.sections.size() ||
                           descriptor_day(r.date, today) > descriptor_day(local.sections[i].date, today);
        // The offer keeps its position so that `record_taken` finds its section by index.
        if (newer) offers_.push_back({i, r.name, r.size, r.date, r.url, true, msg::kStateWaiting});
    }
    session_.prompter.inform(ui::caption::kInfo, offers_.empty() ? msg::kCheckNothing : msg::kCheckOffers);
    return true;
}

DownloadOutcome VersionUpgrade::download(const std::function<void(std::size_t)>& changed) {
    DownloadOutcome outcome;
    std::vector<std::size_t> failed_positions;
    for (std::size_t i = 0; i < offers_.size(); ++i) {
        UpdateOffer& o = offers_[i];
        // Unchecked rows are not counted as failed, so `record_taken` stores their remote section,
        // and they come back only when a later release dates them anew.
        if (!o.checked) continue;
        o.state = msg::kStateLoading;
        // Called before and after the blocking fetch so that the row shows its loading state while
        // the transfer runs.
        if (changed) changed(i);
        // A Name with a folder or an address of another kind never writes anything.
        const bool ok = is_plain_file_name(o.name) && is_web_address(o.url) &&
                        fetcher_.fetch(o.url, update_dir() / o.name, session_.progress);
        o.state = ok ? msg::kStateDone : msg::kStateFailed;
        if (changed) changed(i);
        if (ok && o.name == kInstallerName) outcome.installer = true;
        if (!ok) {
            outcome.failed.push_back(o.name);
            failed_positions.push_back(o.position);
        }
    }
    // Runs after every row, even when all of them failed.
    record_taken(failed_positions);
    if (!outcome.failed.empty()) {
        std::string names;
        for (const auto& n : outcome.failed) names += (names.empty() ? "" : "、") + n;
        session_.prompter.warn(msg::kCaptionWarningInfo, msg::download_failed(names));
    } else if (!outcome.installer) {
        session_.prompter.inform(ui::caption::kInfo, msg::kDownloadDone);
    }
    return outcome;
}

void VersionUpgrade::record_taken(const std::vector<std::size_t>& failed_positions) {
    // Nothing has been fetched yet, so the local descriptor stays as it was.
    if (remote_text_.empty()) return;
    const fs::path local_file = update_dir() / kLocalDescriptor;
    if (failed_positions.empty()) {
        // When every row succeeded, the remote descriptor is stored byte for byte.
        palvor::write_file_atomically(local_file, remote_text_);
        return;
    }
    // A row that failed keeps its old section, so the next check offers it again.
    Descriptor merged = parse_descriptor(remote_text_);
    const Descriptor local = parse_descriptor(read_whole_file(local_file));
    for (std::size_t p : failed_positions) {
        auto& lines = merged.sections[p].lines;
        if (p < local.sections.size()) {
            // The whole old section, header included, replaces the remote one, so its older Date
            // is offered again next time.
            lines = local.sections[p].lines;
            continue;
        }
        // Right after the header: the first of a repeated key counts.
        lines.insert(lines.begin() + 1, kNeverTaken);
    }
    // The sections are written back with CR LF line ends.
    palvor::write_file_atomically(local_file, descriptor_text(merged));
}

bool start_installer(const fs::path& installer, const fs::path& data_root) {
    std::error_code ec;
    // The execute bits are added to the existing ones, not set in their place.
    fs::permissions(installer, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    if (ec) return false;
    // The installer is started with no arguments and the data root as its working directory, and
    // it keeps running after this program ends.
    return QProcess::startDetached(QString::fromStdString(fs::absolute(installer).string()), {},
                                   QString::fromStdString(data_root.string()));
}

}  // namespace maintenance
