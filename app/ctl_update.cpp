// palvorctl verbs of the version upgrade: the same check and download as the upgrade window.
// The download takes every offered row and never starts the installer.
#include <iostream>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "maintenance/messages.h"
#include "maintenance/update_service.h"
#include "ui/session.h"
#include "ui/terminal_progress.h"

namespace ctl {
namespace {

bool update(Context& ctx, std::vector<std::string>& args) {
    std::string server = take_option(args, "--server");
    if (args.size() != 1 || (args[0] != "check" && args[0] != "download")) throw UsageError(msg::kUpdateNeeds);
    // The server defaults to kUpgradeServer. Even the default must pass is_web_address, and all of
    // this happens before the data is opened.
    if (server.empty()) server = maintenance::kUpgradeServer;
    if (!maintenance::is_web_address(server)) throw UsageError(msg::not_a_server(server));

    ctx.open_existing();
    ui::TerminalProgress progress;
    ui::Session s{ctx.state, ctx.db, *ctx.prompter, progress};
    maintenance::VersionUpgrade upgrade(s, server);
    // prepare runs before check, and a failure of either ends the verb with false.
    if (!upgrade.prepare() || !upgrade.check()) return false;
    if (args[0] == "check") {
        // Each offer gives one line of name, size, date and URL, separated by tabs.
        for (const auto& o : upgrade.offers())
            std::cout << o.name << '\t' << o.size << '\t' << o.date << '\t' << o.url << '\n';
        return true;
    }
    // The callback receives the index of the offer that changed. Rows still in the loading state
    // are skipped, and std::endl flushes each reported line at once.
    const auto outcome = upgrade.download([&](std::size_t i) {
        const auto& o = upgrade.offers()[i];
        if (o.state != maintenance::msg::kStateLoading) std::cout << o.name << '\t' << o.state << std::endl;
    });
    // The installer notice goes to standard error, leaving standard output to the tab-separated
    // rows. The verb succeeds only when no download failed.
    if (outcome.installer) std::cerr << msg::installer_ready(upgrade.installer_path().string()) << '\n';
    return outcome.failed.empty();
}

}  // namespace

std::vector<Verb> update_verbs() {
    return {
        {"update", "update check|download [--server 地址]", "版本升级：检测或下载新版本文件（不运行安装程序）", update},
    };
}

}  // namespace ctl
