// palvorctl verbs of the registry: its list reports as PDF.
#include <QString>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "registry/community_report.h"
#include "store/unit_identity.h"
#include "ui/captions.h"

namespace ctl {
namespace {

struct ListReport {
    std::string name;
    std::string nothing_to_print;  // shown when the list is empty, as the window prints nothing
    std::function<std::unique_ptr<ui::report::PagedListReport>(store::Database&, const palvor::AppState&)> make;
};

const std::vector<ListReport>& list_reports() {
    static const std::vector<ListReport> reports = {
        {"communities", msg::kNoCommunities,
         [](store::Database& db, const palvor::AppState& state) {
             return registry::make_community_report(db, state, registry::CommunitySort::ByNumber);
         }},
    };
    return reports;
}

std::vector<std::string> list_names() {
    std::vector<std::string> names;
    for (const auto& r : list_reports()) names.push_back(r.name);
    return names;
}

bool print(Context& ctx, std::vector<std::string>& args) {
    const std::string pdf = take_option(args, "--pdf");
    const std::string names = joined(list_names(), " ");
    if (args.size() != 1) throw UsageError(msg::print_needs(names));
    const ListReport* list = nullptr;
    for (const auto& r : list_reports())
        if (r.name == args[0]) list = &r;
    if (!list) throw UsageError(msg::unknown_list(args[0], names));
    if (pdf.empty()) throw UsageError(msg::kPrintNeedsPdf);
    ctx.open_existing();
    store::load_unit_identity(ctx.state, ctx.db);
    auto report = list->make(ctx.db, ctx.state);
    if (report->record_count() == 0) {
        ctx.prompter->inform(ui::caption::kHint, list->nothing_to_print);
        return false;
    }
    report->write_pdf(QString::fromStdString(pdf));
    return true;
}

}  // namespace

std::vector<Verb> registry_verbs() {
    return {
        {"print", "print " + joined(list_names(), "|") + " --pdf 文件", "列表输出为PDF", print},
    };
}

}  // namespace ctl
