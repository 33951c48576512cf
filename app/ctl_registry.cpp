// palvorctl verbs of the registry: its list reports as PDF.
#include <QString>
#include <map>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "business/voucher/voucher_kind.h"
#include "registry/account_filter.h"
#include "registry/account_report.h"
#include "registry/building_registry.h"
#include "registry/building_report.h"
#include "registry/community_registry.h"
#include "registry/community_report.h"
#include "registry/household_report.h"
#include "registry/messages.h"
#include "registry/unit_forms.h"
#include "ui/report/report_pdf.h"
#include "store/unit_identity.h"
#include "ui/captions.h"

namespace ctl {
namespace {

// A report's own options ("--community"), by name; absent ones are empty.
using Options = std::map<std::string, std::string>;

// Describes one printable list. `name` is matched against the first argument after "print". `make`
// builds the report from the options that print has collected.
struct ListReport {
    std::string name;
    std::string nothing_to_print;  // shown when the list is empty, as the window prints nothing
    // print takes each of these names out of the arguments and stores it in Options even when it
    // is absent (as an empty string). A factory can therefore call options.at on its listed
    // options; reading an unlisted option would throw std::out_of_range.
    std::vector<std::string> options;
    std::function<std::unique_ptr<ui::report::PagedListReport>(store::Database&, const palvor::AppState&,
                                                               const Options&)>
        make;
    // The name of an argument the list needs after its own name ("大流水号"); empty: none.
    std::string positional = {};
};

// The buildings of one community as the window lists them: an unknown number lists all.
std::unique_ptr<ui::report::PagedListReport> buildings(store::Database& db, const palvor::AppState& state,
                                                       const Options& options) {
    // "--community" is listed for "buildings" in list_reports, so at() finds it.
    const std::string& typed = options.at("--community");
    // The default is every community. A well-formed number that names no community also keeps this
    // default: if there is no community 99, "--community 99" lists all buildings.
    long long xqbh = registry::kAllCommunities;
    std::string name = registry::msg::kAllCommunities;
    if (!typed.empty()) {
        auto number = registry::parse_integer(typed);
        // Only text that is not an integer is a usage error.
        if (!number) throw UsageError(msg::community_number(typed));
        if (auto found = registry::BuildingRegistry(db, state).community_name(*number)) {
            xqbh = *number;
            name = *found;
        }
    }
    return registry::make_building_report(db, state, registry::BuildingSort::ByNumber, xqbh, name);
}

// The households of a community and building as the window lists them: an unknown community
// lists all, a building counts only inside the chosen community.
std::unique_ptr<ui::report::PagedListReport> households(store::Database& db, const palvor::AppState& state,
                                                        const Options& options) {
    // An empty option gives nullopt, meaning no filter. Text that is not an integer throws a usage
    // error built by `refusal`, so each option reports its own text.
    auto number = [&](const char* option, std::string (*refusal)(const std::string&)) -> std::optional<long long> {
        const std::string& typed = options.at(option);
        if (typed.empty()) return std::nullopt;
        auto n = registry::parse_integer(typed);
        if (!n) throw UsageError(refusal(typed));
        return n;
    };
    auto xqbh = number("--community", msg::community_number);
    auto zbh = number("--building", msg::building_number);
    return registry::make_household_report(db, state, registry::HouseholdSort::ByNumber,
                                           registry::household_choice(db, xqbh, zbh));
}

// The accounts as the window lists them for its radio and sort captions ("到户", "三月定期", "余额").
std::unique_ptr<ui::report::PagedListReport> accounts(store::Database& db, const palvor::AppState& state,
                                                      const Options& options) {
    // `stored` maps the typed text to its stored name. An empty option stays empty, meaning no
    // filter on that field. A rejected value lists the accepted items joined by spaces.
    auto choice = [&](const char* option, const std::vector<std::string>& items,
                      std::optional<std::string> (*stored)(const std::string&)) {
        const std::string& typed = options.at(option);
        if (typed.empty()) return std::string();
        auto name = stored(typed);
        if (!name) throw UsageError(msg::bad_choice(option, typed, joined(items, " ")));
        return *name;
    };
    registry::AccountFilter filter;
    filter.zhlx = choice("--type", registry::account_type_items(), registry::account_type_name);
    filter.zhzt = choice("--state", registry::account_state_items(), registry::account_state_name);
    filter.zhlb = choice("--category", registry::account_category_items(), registry::account_category_name);
    auto sort = registry::AccountSort::ByNumber;
    // On failure, the error lists the captions of all kAccountSortCount sorts. It gets them by
    // casting each index from 0 up to the count into AccountSort, so the enum values must run
    // densely from 0.
    if (const std::string& typed = options.at("--sort"); !typed.empty()) {
        auto found = registry::account_sort_of(typed);
        if (!found) {
            std::vector<std::string> captions;
            for (int i = 0; i < registry::kAccountSortCount; ++i)
                captions.push_back(registry::account_sort_caption(registry::AccountSort(i)));
            throw UsageError(msg::bad_choice("--sort", typed, joined(captions, " ")));
        }
        sort = *found;
    }
    return registry::make_account_report(db, state, sort, filter);
}

// The table is built once, on the first call, and the returned reference stays valid for the rest
// of the program. Its order sets the order of names in the usage line and in the error texts.
const std::vector<ListReport>& list_reports() {
    static const std::vector<ListReport> reports = {
        {"communities", msg::kNoCommunities, {},
         [](store::Database& db, const palvor::AppState& state, const Options&) {
             return registry::make_community_report(db, state, registry::CommunitySort::ByNumber);
         }},
        {"buildings", msg::kNoBuildings, {"--community"}, buildings},
        {"households", msg::kNoHouseholds, {"--community", "--building"}, households},
        {"accounts", msg::kNoAccounts, {"--type", "--state", "--category", "--sort"}, accounts},
        {"journal", msg::kNoJournal, {"--zhlx", "--zhzt", "--zhlb", "--ywlx", "--sort"}, journal_list_report},
        {"deposit-batches", msg::kNoDepositBatches, {"--range", "--sort"},
         [](store::Database& db, const palvor::AppState& state, const Options& o) {
             // The batch lists and the line lists share their factories across voucher kinds. Only
             // the kind passed in differs.
             return batch_list_report(business::deposit_kind(), db, state, o);
         }},
        {"deposit-lines", msg::kNoDepositLines, {"--type", "--state", "--category", "--sort"},
         [](store::Database& db, const palvor::AppState& state, const Options& o) {
             // Each line list also needs a positional batch number. print stores it in Options
             // under the key "大流水号", the `positional` name given below.
             return line_list_report(business::deposit_kind(), db, state, o);
         },
         "大流水号"},
        {"withdrawal-batches", msg::kNoWithdrawalBatches, {"--range", "--sort"},
         [](store::Database& db, const palvor::AppState& state, const Options& o) {
             return batch_list_report(business::withdrawal_kind(), db, state, o);
         }},
        {"withdrawal-lines", msg::kNoDepositLines, {"--type", "--state", "--category", "--sort"},
         [](store::Database& db, const palvor::AppState& state, const Options& o) {
             return line_list_report(business::withdrawal_kind(), db, state, o);
         },
         "大流水号"},
    };
    return reports;
}

// The unit's own forms: one record each, always printed.
struct FormReport {
    // A form's factory takes only the database. print writes it without the options and without
    // loading the unit identity.
    std::string name;
    ui::report::Document (*make)(store::Database&);
};

const std::vector<FormReport>& form_reports() {
    static const std::vector<FormReport> forms = {{"registration", registry::registration_form},
                                                  {"account-opening", registry::unit_account_form}};
    return forms;
}

// List names come first, then form names. print joins them with spaces for its error texts, and
// registry_verbs joins them with "|" for the usage line.
std::vector<std::string> list_names() {
    std::vector<std::string> names;
    for (const auto& r : list_reports()) names.push_back(r.name);
    for (const auto& f : form_reports()) names.push_back(f.name);
    return names;
}

bool print(Context& ctx, std::vector<std::string>& args) {
    // --pdf is removed first so that it may stand anywhere among the arguments.
    const std::string pdf = take_option(args, "--pdf");
    const std::string names = joined(list_names(), " ");
    const ListReport* list = nullptr;
    // The list is found from the first remaining argument, so the list name must come before that
    // list's options.
    for (const auto& r : list_reports())
        if (!args.empty() && r.name == args[0]) list = &r;
    // A form matches only when exactly one argument is left. A form name followed by more
    // arguments falls through to the list checks below and is refused with print_needs.
    for (const auto& form : form_reports())
        if (args.size() == 1 && form.name == args[0]) {
            if (pdf.empty()) throw UsageError(msg::kPrintNeedsPdf);
            ctx.open_existing();
            ui::report::write_pdf(form.make(ctx.db), QString::fromStdString(pdf));
            return true;
        }
    Options options;
    if (list)
        for (const std::string& name : list->options) options[name] = take_option(args, name);
    // With a positional, exactly the name and its value must remain. The value is stored and then
    // popped, so the count check below sees only the name.
    if (list && !list->positional.empty()) {
        if (args.size() != 2) throw UsageError(msg::list_needs(list->name, list->positional));
        options[list->positional] = args[1];
        args.pop_back();
    }
    // The count is checked before the name. "print foo bar" therefore reports print_needs, while
    // "print foo" reports unknown_list.
    if (args.size() != 1) throw UsageError(msg::print_needs(names));
    if (!list) throw UsageError(msg::unknown_list(args[0], names));
    if (pdf.empty()) throw UsageError(msg::kPrintNeedsPdf);
    ctx.open_existing();
    // List reports read the unit identity from the state, so it is loaded before `make` runs.
    store::load_unit_identity(ctx.state, ctx.db);
    auto report = list->make(ctx.db, ctx.state, options);
    // An empty list informs the user and returns false without creating the PDF file.
    if (report->record_count() == 0) {
        ctx.prompter->inform(ui::caption::kHint, list->nothing_to_print);
        return false;
    }
    report->write_pdf(QString::fromStdString(pdf));
    return true;
}

}  // namespace

// The single "print" verb builds its usage from list_names, so a new entry in either table appears
// in the help text.
std::vector<Verb> registry_verbs() {
    return {
        {"print", "print " + joined(list_names(), "|") + " [--community 小区编号] [--building 幢编号]"
                     " [--type 存款类型] [--state 存款状态] [--category 存款类别] [--sort 排序方式]"
                     " [--zhlx 存款类型] [--zhzt 存款状态] [--zhlb 存款类别] [--ywlx 业务类型代码] [--range 浏览范围]"
                     " [大流水号（deposit-lines、withdrawal-lines）] --pdf 文件", "列表输出为PDF", print},
    };
}

}  // namespace ctl
