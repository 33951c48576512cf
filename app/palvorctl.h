#pragma once
// The command-line companion: verbs share the services of the desktop program. The verbs of
// each subsystem live in their own file (ctl_store.cpp, ctl_exchange.cpp, ctl_registry.cpp);
// palvorctl.cpp dispatches to them.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "store/root_lock.h"
#include "store/sqlite.h"
#include "ui/prompter.h"

namespace ui::report {
class PagedListReport;
}
namespace business {
struct VoucherKind;
enum class BatchRange;
}

namespace ctl {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kRefused = 1;  // the Chinese message has been printed
inline constexpr int kUsage = 2;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Context {
    std::string data_dir;  // --data, default the working directory
    bool assume_yes = false;
    std::unique_ptr<ui::Prompter> prompter;
    palvor::AppState state;
    store::RootLock root_lock;  // taken by the open: held until the verb ends
    store::Database db;

    // Takes the data root's lock for the verb (state.data_root set), finishing stopped jobs first.
    void claim_root();
    // Opens the live database of an existing data root, without changing anything.
    void open_existing();
    // Runs the creation steps and the start-up sequence (no login); false when they refuse
    // (their message has been shown).
    [[nodiscard]] bool open_ready();
};

// A verb runs a flow: true when it was done, false when it was refused (the flow has shown why).
struct Verb {
    std::string name;
    std::string syntax;   // "receive xqxx 文件 [--yes]"
    std::string summary;  // what it does
    std::function<bool(Context& ctx, std::vector<std::string>& args)> run;
};

std::vector<Verb> store_verbs();     // init, upgrade, export
std::vector<Verb> exchange_verbs();  // receive
std::vector<Verb> registry_verbs();  // print
std::vector<Verb> maintenance_verbs();  // backup, restore
std::vector<Verb> users_verbs();        // user
std::vector<Verb> update_verbs();       // update
// Business verbs are named by two words ("deposit lines"): the dispatcher tries the verb and its
// first argument together before the verb alone.
std::vector<Verb> business_verbs();  // deposit lines …, withdrawal lines …
// add-batch, modify-batch, delete-batch, batches, post, unpost of a kind (ctl_voucher_batches.cpp).
std::vector<Verb> voucher_batch_verbs(const business::VoucherKind& kind);
// --range and --sort of a kind's batch list, as typed.
business::BatchRange batch_range(const std::string& typed);
int batch_sort(const business::VoucherKind& kind, const std::string& typed);
std::vector<Verb> roster_verbs();  // print roster …, print certificate … (ctl_rosters.cpp)

// A list report's own options ("--community"), by name; absent ones are empty.
using ReportOptions = std::map<std::string, std::string>;
// The centre journal's list for `print journal` (ctl_business.cpp).
std::unique_ptr<ui::report::PagedListReport> journal_list_report(store::Database& db, const palvor::AppState& state,
                                                                 const ReportOptions& options);
// A kind's batch window list (--range, --sort) and the lines of one batch ("大流水号", the kind's
// filters, --sort) for `print` (ctl_business.cpp).
std::unique_ptr<ui::report::PagedListReport> batch_list_report(const business::VoucherKind& kind,
                                                               store::Database& db, const palvor::AppState& state,
                                                               const ReportOptions& options);
std::unique_ptr<ui::report::PagedListReport> line_list_report(const business::VoucherKind& kind,
                                                              store::Database& db, const palvor::AppState& state,
                                                              const ReportOptions& options);
// The option of each filter group of a kind's lines ("--type", "--state", "--category").
std::vector<std::string> line_filter_options(const business::VoucherKind& kind);

// The exit code of a flow: done 0, refused 1, an error 1 once printed, a usage error 2 once
// printed with the usage text.
int exit_code(const std::function<bool()>& flow);

// Takes "--name VALUE" out of args; empty when absent. Throws UsageError when the value is missing.
std::string take_option(std::vector<std::string>& args, const std::string& name);
// Takes a flag "--name" out of args.
bool take_flag(std::vector<std::string>& args, const std::string& name);
// Throws UsageError naming the first argument left over.
void no_more(const std::vector<std::string>& args);
// "a|b|c"
std::string joined(const std::vector<std::string>& words, const std::string& separator);

}  // namespace ctl
