// palvorctl verbs of the exchange with the fund centre: receiving its download files, one verb
// for every kind whose merge is registered, and the household database ("mdb").
#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "exchange/download_kinds.h"
#include "exchange/download_reception.h"
#include "registry/household_import.h"
#include "ui/terminal_progress.h"

namespace ctl {
namespace {

// The household list comes as an Access database, received by its own flow.
constexpr const char* kHouseholdDatabase = "mdb";

std::vector<std::string> receivable_codes() {
    std::vector<std::string> codes;
    for (const auto& k : exchange::download_kinds())
        if (exchange::has_merge(k.kind)) codes.push_back(k.code);
    codes.push_back(kHouseholdDatabase);
    return codes;
}

bool receive(Context& ctx, std::vector<std::string>& args) {
    const std::string codes = joined(receivable_codes(), " ");
    if (args.size() != 2) throw UsageError(msg::receive_needs(codes));
    const exchange::DownloadKindInfo* kind = nullptr;
    if (args[0] != kHouseholdDatabase) {
        kind = exchange::find_download_kind(args[0]);
        if (!kind || !exchange::has_merge(kind->kind)) throw UsageError(msg::unknown_kind(args[0], codes));
    }
    if (!ctx.open_ready()) return false;
    ui::TerminalProgress progress;
    ui::Session session{ctx.state, ctx.db, *ctx.prompter, progress};
    if (!kind) return registry::receive_household_database(session, args[1]);
    return exchange::DownloadReception(session).receive(kind->kind, args[1]);
}

}  // namespace

std::vector<Verb> exchange_verbs() {
    return {
        {"receive", "receive " + joined(receivable_codes(), "|") + " 文件 [--yes]",
         "接收中心的下载文件（.arj 或 .dbf；mdb：户信息数据库 .mdb）", receive},
    };
}

}  // namespace ctl
