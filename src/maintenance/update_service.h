#pragma once
// The version upgrade: the descriptor of the current release is fetched from the maker's server
// into update/tmp.ini and compared, section by section in file order, with the descriptor taken
// last time (update/updatepalvor.ini); the newer files are offered, the checked ones downloaded
// into update/, and the local descriptor then records what was taken. Installing stays the
// installer's work: the program only starts update/setuppalvor.exe when it ends.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "maintenance/update_fetch.h"

namespace palvor {
struct AppState;
}
namespace ui {
struct Session;
}

namespace maintenance {

// The maker's upgrade server; the descriptor is its "/updatepalvor.txt".
// Over https: what comes down from it is started as a program.
inline constexpr const char* kUpgradeServer = "https://update.palvor.cn";
inline constexpr const char* kInstallerName = "setuppalvor.exe";

struct UpdateOffer {
    std::size_t position = 0;  // the section's place in the remote descriptor
    std::string name;
    std::string size;
    std::string date;
    std::string url;
    bool checked = true;
    std::string state;  // 未下载, 下载中, 完成, 失败
};

struct DownloadOutcome {
    std::vector<std::string> failed;  // names of the rows that failed, in list order
    bool installer = false;           // setuppalvor.exe came down complete
};

class VersionUpgrade {
public:
    VersionUpgrade(ui::Session& session, std::string server = kUpgradeServer,
                   std::chrono::milliseconds stall_timeout = HttpFetcher::kStallTimeout);

    void set_server(std::string server) { server_ = std::move(server); }
    const std::string& server() const { return server_; }

    // Creates update/ and, from the installed release's descriptor, the local one when missing;
    // false after the message.
    bool prepare();
    // 检测: fetches the remote descriptor and lists the newer files; false after "检测文件失败！".
    bool check();
    std::vector<UpdateOffer>& offers() { return offers_; }
    // 下载: the checked rows in order (`changed` is told the index of a row whose state changed),
    // then the local descriptor, then the closing message unless the installer came down.
    DownloadOutcome download(const std::function<void(std::size_t)>& changed = {});

    std::filesystem::path update_dir() const;
    std::filesystem::path installer_path() const { return update_dir() / kInstallerName; }

private:
    void record_taken(const std::vector<std::size_t>& failed_positions);

    ui::Session& session_;
    std::string server_;
    HttpFetcher fetcher_;
    std::vector<UpdateOffer> offers_;
    std::string remote_text_;  // the descriptor of the last check, as fetched
};

// True for a Name that is a plain file name (no folder, not "." or "..").
bool is_plain_file_name(const std::string& name);

// Starts the installer as a program of its own (made executable), in the data root.
bool start_installer(const std::filesystem::path& installer, const std::filesystem::path& data_root);

}  // namespace maintenance
