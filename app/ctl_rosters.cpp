// palvorctl verbs of the rosters: a roster or certificate of a range of posted batches as PDF,
// with the lists chosen as the window chooses them.
#include <QString>
#include <iostream>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "base/format.h"
#include "rosters/messages.h"
#include "rosters/roster.h"
#include "store/unit_identity.h"
#include "ui/captions.h"
#include "ui/report/report_pdf.h"
#include "ui/session.h"
#include "ui/terminal_progress.h"

namespace ctl {
namespace {

// An empty text passes through, meaning the option was not given. Otherwise only up to 8 decimal
// digits are accepted, and the result is kept as text: "00012" stays "00012", while "123456789"
// and "12a" are refused.
std::string batch_number(const std::string& option, const std::string& typed) {
    if (typed.empty()) return typed;
    if (typed.size() > 8 || typed.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError(msg::not_a_number(option.c_str(), typed));
    return typed;
}

// The substr and stoi step runs only after is_date_text has accepted the text, thanks to the
// short-circuiting ||. It reads the year at offset 0, the month at 5 and the day at 8.
// is_real_date then refuses calendar-impossible days such as a 30th of February.
std::string date(const std::string& option, const std::string& typed) {
    if (typed.empty()) return typed;
    if (!palvor::is_date_text(typed) ||
        !palvor::is_real_date(std::stoi(typed.substr(0, 4)), std::stoi(typed.substr(5, 2)), std::stoi(typed.substr(8, 2))))
        throw UsageError(msg::not_a_date(option, typed));
    return typed;
}

// The read-only fields and the lists, a line each, as the window shows them.
void print_state(const rosters::Roster& r) {
    const rosters::RosterKind& k = r.kind();
    std::cout << rosters::msg::kBatchCount << r.totals().batches << "\n"
              << rosters::msg::kLineCount << r.totals().lines << "\n"
              << k.range.total_caption << palvor::format_general(r.totals().total) << "\n";
    for (std::size_t i = 0; i < k.levels.size(); ++i) {
        const auto& list = r.lists()[i];
        std::cout << k.levels[i].caption << list.value() << " " << joined(list.values, "、") << "\n"
                  << k.levels[i].count_caption << list.values.size() << "\n";
    }
    for (std::size_t i = 0; i < k.results.size(); ++i) {
        const double v = r.results()[i];
        std::cout << k.results[i].caption
                  << (k.results[i].kind == rosters::ResultField::Kind::Count ? std::to_string((long long)v)
                                                                             : palvor::format_general(v))
                  << "\n";
    }
}

// Every option is taken and checked before the data is opened, so a usage error leaves the data
// untouched.
bool print_roster(Context& ctx, std::vector<std::string>& args, bool certificate) {
    const std::string pdf = take_option(args, "--pdf");
    rosters::Range range;
    const std::string from = batch_number("--from", take_option(args, "--from"));
    const std::string to = batch_number("--to", take_option(args, "--to"));
    const std::string from_date = date("--from-date", take_option(args, "--from-date"));
    const std::string to_date = date("--to-date", take_option(args, "--to-date"));
    const std::string codes = joined(rosters::roster_codes(), "|");
    if (args.empty()) throw UsageError(msg::roster_needs(codes));
    const rosters::RosterKind* kind = rosters::roster_kind(args[0]);
    if (!kind) throw UsageError(msg::unknown_roster(args[0], codes));
    args.erase(args.begin());
    std::vector<std::string> choices;
    // Choices are taken in the order of kind->levels, so choices[i], levels[i] and
    // roster.lists()[i] all refer to the same list.
    for (const auto& level : kind->levels) choices.push_back(take_option(args, level.option));
    no_more(args);
    const bool by_number = !from.empty() || !to.empty(), by_date = !from_date.empty() || !to_date.empty();
    // Exactly one kind of range must be given. Giving both kinds (for example --from with
    // --to-date) or neither is a usage error.
    if (by_number == by_date) throw UsageError(msg::kRosterRangeNeeded);
    if (pdf.empty()) throw UsageError(msg::kPrintNeedsPdf);
    range.by_date = by_date;
    range.from = from, range.to = to;
    // When only --to-date is given, the start takes the same date, so the range covers that single
    // day.
    range.from_date = from_date.empty() ? to_date : from_date;
    range.to_date = to_date;

    ctx.open_existing();
    store::load_unit_identity(ctx.state, ctx.db);
    ui::TerminalProgress progress;
    ui::Session session{ctx.state, ctx.db, *ctx.prompter, progress};
    rosters::Roster roster(session, *kind);
    // If build fails, the verb stops here and nothing is chosen or printed.
    if (!roster.build(range)) return false;
    // Choices are applied only after build, because each list's enabled state and values come from
    // the built roster. They are applied in level order, and the first refusal stops the verb.
    for (std::size_t i = 0; i < kind->levels.size(); ++i) {
        if (choices[i].empty()) continue;
        const std::string& option = kind->levels[i].option;
        if (!roster.lists()[i].enabled) {
            ctx.prompter->inform(ui::caption::kHint,
                                 msg::roster_list_disabled(option, roster.lists()[kind->level_list].value()));
            return false;
        }
        if (!roster.choose_value(i, choices[i])) {
            ctx.prompter->inform(ui::caption::kHint,
                                 msg::roster_value_missing(option, choices[i], joined(roster.lists()[i].values, "、")));
            return false;
        }
    }
    // The state is printed before the document is produced, so it appears even when the roster is
    // then refused.
    print_state(roster);

    std::shared_ptr<const ui::report::Document> doc;
    // The certificate path has no refusal to check. The roster path can refuse with its own
    // caption and message.
    if (certificate) {
        doc = roster.certificate();
    } else {
        rosters::RosterOutcome out = roster.roster();
        if (!out.refusal.empty()) {
            ctx.prompter->inform(out.caption, out.refusal);
            return false;
        }
        doc = out.document;
    }
    // A null document or one with no pages informs the user and returns false without writing the
    // file.
    if (!doc || doc->page_count() == 0) {
        ctx.prompter->inform(ui::caption::kInfo, rosters::msg::kNothingToPrint);
        return false;
    }
    ui::report::write_pdf(*doc, QString::fromStdString(pdf));
    return true;
}

const char* kRangeSyntax = " (--from 大流水号 --to 大流水号 | --from-date 日期 --to-date 日期)";

}  // namespace

std::vector<Verb> roster_verbs() {
    const std::string codes = joined(rosters::roster_codes(), "|");
    return {
        {"print roster",
         "print roster " + codes + kRangeSyntax +
             " [--fwlx 房屋类型] [--ckzt 存款状态] [--jczt 缴存状态] [--level 缴存类型] [--xqmc 小区名称] [--zmc 幢名称]"
             " --pdf 文件",
         "清册输出为PDF", [](Context& ctx, std::vector<std::string>& args) { return print_roster(ctx, args, false); }},
        {"print certificate", "print certificate " + codes + kRangeSyntax + " --pdf 文件", "交存书输出为PDF",
         [](Context& ctx, std::vector<std::string>& args) { return print_roster(ctx, args, true); }},
    };
}

}  // namespace ctl
