// palvorctl verbs of the exchange with the fund centre: receiving its download files, one verb
// for every kind whose merge is registered, and the household database ("mdb").
#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "exchange/download_kinds.h"
#include "exchange/download_reception.h"
#include "registry/household_import.h"
#include "registry/receive_all.h"
#include "ui/terminal_progress.h"

namespace ctl {
namespace {

// The household list comes as an Access database, received by its own flow.
constexpr const char* kHouseholdDatabase = "mdb";
// The centre's archive of all seven files.
constexpr const char* kEverything = "all";

std::vector<std::string> receivable_codes() {
    std::vector<std::string> codes;
    for (const auto& k : exchange::download_kinds())
        if (exchange::has_merge(k.kind)) codes.push_back(k.code);
    codes.push_back(kHouseholdDatabase);
    codes.push_back(kEverything);
    return codes;
}

bool receive(Context& ctx, std::vector<std::string>& args) {
    const std::string codes = joined(receivable_codes(), " ");
    const std::string unit = take_option(args, "--unit");
    if (args.size() != 2) throw UsageError(msg::receive_needs(codes));
    if (!unit.empty() && args[0] != kEverything) throw UsageError(msg::extra_argument("--unit"));
    const exchange::DownloadKindInfo* kind = nullptr;
    if (args[0] == kEverything) {
        if (!ctx.open_ready()) return false;
        ui::TerminalProgress progress;
        ui::Session session{ctx.state, ctx.db, *ctx.prompter, progress};
        // As the window: the number typed defaults to the unit's own.
        return registry::receive_all(session, unit.empty() ? ctx.state.unit_dwdjh : unit, args[1]) ==
               registry::ReceiveAllOutcome::Received;
    }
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
        {"receive", "receive " + joined(receivable_codes(), "|") + " 文件 [--unit 单位登记号] [--yes]",
         "接收中心的下载文件（.arj 或 .dbf；mdb：户信息数据库 .mdb；all：所有下载信息 .arj）", receive},
    };
}

}  // namespace ctl
