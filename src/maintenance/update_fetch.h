#pragma once
// Fetching one file over HTTP for the version upgrade: a GET with Accept "text/html, */*" and
// the cookies of earlier requests, run under a local event loop that lets the progress and the
// windows repaint but takes no user input. The body goes beside the target and replaces it only
// when the transfer is complete: status 200 and, when the server sent a Content-Length, exactly
// that many bytes. A failure, a cut body or a transfer that receives nothing for the stall
// time-out leaves the target as it was and no partial file.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

class QNetworkAccessManager;

namespace ui {
class Progress;
}

namespace maintenance {

class HttpFetcher {
public:
    static constexpr std::chrono::milliseconds kStallTimeout{30000};

    explicit HttpFetcher(std::chrono::milliseconds stall_timeout = kStallTimeout);
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    // True when `url` (http or https) came down complete into `target`. Progress: begun with the
    // expected length + 1 and the title "正在下载"<url>"，请稍候...", set to the bytes so far, ended.
    bool fetch(const std::string& url, const std::filesystem::path& target, ui::Progress& progress);
    // Why the last fetch failed (for logs and palvorctl; not a message of the program).
    const std::string& last_error() const { return error_; }

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    std::chrono::milliseconds stall_timeout_;
    std::string error_;
};

// True for an absolute http or https address with a host.
bool is_web_address(const std::string& url);

}  // namespace maintenance
