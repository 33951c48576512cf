// palvorctl's part of the business subsystem: the centre journal's and the deposit lists for
// `print`, and the deposit verbs.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "base/format.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/voucher_kind.h"
#include "business/voucher/batch_messages.h"
#include "business/deposit/deposit_line_commands.h"
#include "business/withdrawal/withdrawal_line_commands.h"
#include "business/voucher/line_messages.h"
#include "business/voucher/lines.h"
#include "business/voucher/list_reports.h"
#include "business/journal/journal_list.h"
#include "business/journal/journal_report.h"
#include "registry/account_filter.h"
#include "store/unit_identity.h"
#include "ui/captions.h"
#include "ui/progress.h"
#include "ui/scripted_prompter.h"
#include "ui/session.h"

namespace ctl {
namespace {

// The index of a choice typed as the window shows it ("三月定期") or as stored ("三个月定期存款").
int line_item(const ReportOptions& options, const char* option, const std::vector<std::string>& items,
              std::optional<std::string> (*stored)(const std::string&)) {
    // The key must be present, since at() throws for a missing one. Every caller has to fill an
    // entry for each filter option name, even when it is empty.
    const std::string& typed = options.at(option);
    // An empty value picks item 0, the group's first item.
    if (typed.empty()) return 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == typed || (i > 0 && stored(items[i]) == typed)) return int(i);
    // A value that matches nothing is a usage error that lists every item, separated by spaces.
    throw UsageError(msg::bad_choice(option, typed, joined(items, " ")));
}

// 大流水号 and 小流水号 have up to 8 digits.
long long number(const std::string& typed, const char* what) {
    // Only 1 to 8 ASCII digits are accepted, with no sign or spaces. Eight digits stay below
    // 100000000, so stoll cannot overflow.
    if (typed.empty() || typed.size() > 8 || typed.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError(msg::not_a_number(what, typed));
    // Leading zeros are dropped: "00000012" gives 12.
    return std::stoll(typed);
}

// The parsed choice for a batch's line list: the batch number, one item index per filter group in
// kind.line_filters order, and an index into sort_captions(kind.line_sorts).
struct LineChoice {
    long long pzh = 0;
    business::LineFilter filter;
    int sort = 0;
};

// All checks here throw UsageError before any database is opened.
LineChoice line_choice(const business::VoucherKind& kind, const ReportOptions& options) {
    LineChoice c;
    c.pzh = number(options.at("大流水号"), "大流水号");
    // names[g] pairs with kind.line_filters[g], because line_filter_options builds one name per
    // group in the same order.
    const std::vector<std::string> names = line_filter_options(kind);
    for (std::size_t g = 0; g < kind.line_filters.size(); ++g) {
        const auto& group = kind.line_filters[g];
        // A group without a stored conversion gets a capture-less lambda that returns the text
        // unchanged, so its stored test repeats the shown-text test.
        const auto stored = group.stored ? group.stored : [](const std::string& t) { return std::optional<std::string>(t); };
        c.filter.chosen.push_back(line_item(options, names[g].c_str(), group.items, stored));
    }
    const std::vector<std::string> sorts = business::sort_captions(kind.line_sorts);
    // With no --sort given, sort stays 0, the first caption.
    if (const std::string& typed = options.at("--sort"); !typed.empty()) {
        auto found = business::item_index(sorts, typed);
        if (!found) throw UsageError(msg::bad_choice("--sort", typed, joined(sorts, " ")));
        c.sort = *found;
    }
    return c;
}

// A session over the context, acting as SYSTEM.
ui::Session session(Context& ctx, ui::NoProgress& progress) {
    // The login name and system flag are written into ctx.state itself, so they stay set on the
    // context after the verb returns.
    ctx.state.login_name = "SYSTEM";
    ctx.state.is_system_user = true;
    return ui::Session{ctx.state, ctx.db, *ctx.prompter, progress};
}

// The batch must exist; the refusal names it as the batch window would.
bool batch_exists(const business::VoucherKind& kind, Context& ctx, long long pzh) {
    // A missing batch is reported through the prompter and returns false, rather than raising a
    // usage error.
    if (business::batch_header(ctx.db, kind, pzh)) return true;
    ctx.prompter->warn(ui::caption::kWarning, business::msg::no_batch(kind.batch_table_title, pzh));
    return false;
}

// KIND lines N [filters] [--sort ITEM]: the grid's visible columns under their captions, then
// the window's total and count.
bool lines(const business::VoucherKind& kind, Context& ctx, std::vector<std::string>& args) {
    ReportOptions options;
    // take_option removes each named option and its value from args wherever they appear. The
    // first argument left over is the batch number, and no_more rejects anything after it.
    for (const std::string& name : line_filter_options(kind)) options[name] = take_option(args, name);
    options["--sort"] = take_option(args, "--sort");
    if (args.empty()) throw UsageError(msg::list_needs(kind.name + " lines", "大流水号"));
    options["大流水号"] = args[0];
    args.erase(args.begin());
    no_more(args);
    // The choice is validated before the data root is opened, so bad input touches nothing.
    const LineChoice c = line_choice(kind, options);
    ctx.open_existing();
    if (!batch_exists(kind, ctx, c.pzh)) return false;
    const auto& grid = kind.line_columns;
    std::string line;
    // The header holds the captions of the non-hidden columns, joined by tabs.
    for (const auto& col : grid)
        if (!col.hidden) line += (line.empty() ? "" : "\t") + col.caption;
    std::cout << line << "\n";
    const business::LineQuery q = business::line_list(kind, c.pzh, c.filter, c.sort);
    auto st = ctx.db.prepare(q.sql);
    ui::bind_values(st, q.params);
    while (st.step()) {
        line.clear();
        // Cells are read by grid position i, so the query's select list must follow
        // kind.line_columns one for one, hidden columns included.
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (grid[i].hidden) continue;
            // Amount columns are read as real numbers and formatted as money; every other column
            // is read as text.
            const std::string cell = business::is_line_amount(kind, grid[i].column) ? palvor::format_money(st.real(int(i)))
                                                                                     : st.text(int(i));
            line += (i == 0 ? "" : "\t") + cell;
        }
        std::cout << line << "\n";
    }
    // The totals come from a separate query over the same batch and filter, without the sort. The
    // output is the actual-total label and text, a tab, then the record count.
    const business::LineTotals t = business::line_totals(ctx.db, kind, c.pzh, c.filter);
    std::cout << kind.lines_actual_label << business::actual_total_text(kind, t.actual()) << "\t"
              << business::msg::kRecordCount << t.count << "\n";
    return true;
}

// KIND delete-line N YWXH [--yes]: the window's 删除, then the batch's totals as closing it stores them.
bool delete_line(const business::VoucherKind& kind, Context& ctx, std::vector<std::string>& args) {
    // Both numbers are checked before the data root is opened.
    if (args.size() != 2) throw UsageError(msg::list_needs(kind.name + " delete-line", "大流水号和小流水号"));
    const long long pzh = number(args[0], "大流水号");
    const long long ywxh = number(args[1], "小流水号");
    if (!ctx.open_ready()) return false;
    ui::NoProgress progress;
    ui::Session s = session(ctx, progress);
    if (!batch_exists(kind, ctx, pzh)) return false;
    // When the deletion is refused, the verb returns false and the batch totals are left as they
    // were.
    if (!business::delete_line(s, kind, pzh, ywxh)) return false;
    // Only after a successful deletion are the batch's totals stored again, so its actual amount
    // reflects the removed line.
    business::BatchBook(s, kind).store_batch_totals(pzh);
    return true;
}

// KIND add-lines N FILE: every row of a CSV saved as the line entry dialog saves it, all or none.
bool add_lines_with(const business::VoucherKind& kind, Context& ctx, std::vector<std::string>& args,
                    std::optional<long long> (*add)(ui::Session&, long long, const std::string&)) {
    if (args.size() != 2) throw UsageError(msg::list_needs(kind.name + " add-lines", "大流水号和小流水文件"));
    const long long pzh = number(args[0], "大流水号");
    // The CSV is read whole, in binary so its bytes arrive unchanged. This happens before the data
    // root opens, and a file that cannot be opened is a usage error.
    std::ifstream in(args[1], std::ios::binary);
    if (!in) throw UsageError(msg::cannot_read(args[1]));
    std::ostringstream csv;
    csv << in.rdbuf();
    if (!ctx.open_ready()) return false;
    ui::NoProgress progress;
    ui::Session s = session(ctx, progress);
    // add returns the number of lines added, or nullopt. On nullopt nothing is printed and the
    // verb fails.
    const auto added = add(s, pzh, csv.str());
    if (added) std::cout << msg::lines_added(kind.pzlx, *added) << "\n";
    return added.has_value();
}

bool add_lines(Context& ctx, std::vector<std::string>& args) {
    return add_lines_with(business::deposit_kind(), ctx, args, business::add_deposit_lines);
}
bool add_withdrawal_lines(Context& ctx, std::vector<std::string>& args) {
    return add_lines_with(business::withdrawal_kind(), ctx, args, business::add_withdrawal_lines);
}

// The options among args, each taken when present ("--unit" "" gives an empty value).
void take_present(std::vector<std::string>& args,
                  std::initializer_list<std::pair<const char*, std::optional<std::string>*>> options) {
    // Only options actually present among args are taken. An absent option leaves its field as
    // nullopt, while "--unit" "" sets an empty string, so "not given" stays distinct from "given
    // empty".
    for (const auto& [name, field] : options)
        if (std::find(args.begin(), args.end(), name) != args.end()) *field = take_option(args, name);
}

// withdrawal modify-line N YWXH [--unit X] [--personal Y] [--interest Z]: the modify walk's 保存.
bool modify_withdrawal_line(Context& ctx, std::vector<std::string>& args) {
    business::WithdrawalChanges c;
    // Options are removed first, so the count check that follows sees only the two numbers.
    take_present(args, {{"--unit", &c.unit}, {"--personal", &c.personal}, {"--interest", &c.interest}});
    if (args.size() != 2) throw UsageError(msg::list_needs("withdrawal modify-line", "大流水号和小流水号"));
    const long long pzh = number(args[0], "大流水号");
    const long long ywxh = number(args[1], "小流水号");
    if (!ctx.open_ready()) return false;
    ui::NoProgress progress;
    ui::Session s = session(ctx, progress);
    return business::modify_withdrawal_line(s, pzh, ywxh, c);
}

// deposit modify-line N YWXH [--state …]: the modify walk's 保存 for one line.
bool modify_line(Context& ctx, std::vector<std::string>& args) {
    business::LineChanges c;
    // Each option maps to one LineChanges field; fields for options not given stay nullopt.
    take_present(args, {{"--state", &c.zhzt},          {"--category", &c.zhlb},      {"--house-type", &c.fwlx},
                        {"--unit-basis", &c.dwjc_yjlx}, {"--unit-ratio", &c.dwbl},    {"--unit-amount", &c.dwbje},
                        {"--personal-basis", &c.grjc_yjlx}, {"--personal-ratio", &c.grbl},
                        {"--personal-amount", &c.grbje}});
    if (args.size() != 2) throw UsageError(msg::list_needs("deposit modify-line", "大流水号和小流水号"));
    const long long pzh = number(args[0], "大流水号");
    const long long ywxh = number(args[1], "小流水号");
    if (!ctx.open_ready()) return false;
    ui::NoProgress progress;
    ui::Session s = session(ctx, progress);
    return business::modify_deposit_line(s, pzh, ywxh, c);
}

}  // namespace

// The journal as the window lists it, for its own item texts ("到户", "三月定期", "类型状态").
std::unique_ptr<ui::report::PagedListReport> journal_list_report(store::Database& db, const palvor::AppState& state,
                                                                 const ReportOptions& options) {
    // Unlike line_item, this lambda matches only through item_index, with no stored form; an empty
    // value gives 0.
    auto item = [&](const char* option, const std::vector<std::string>& items) {
        const std::string& typed = options.at(option);
        if (typed.empty()) return 0;
        auto found = business::item_index(items, typed);
        if (!found) throw UsageError(msg::bad_choice(option, typed, joined(items, " ")));
        return *found;
    };
    business::JournalFilter filter;
    filter.level = item("--zhlx", business::journal_level_items());
    filter.state = item("--zhzt", business::journal_state_items());
    filter.category = item("--zhlb", business::journal_category_items());
    // The business-type text is passed through as typed, without being checked against a list
    // here.
    filter.ywlx = options.at("--ywlx");
    // The item index is cast to JournalSort, so journal_sort_items must list the sorts in the
    // enum's order.
    const auto sort = business::JournalSort(item("--sort", business::journal_sort_items()));
    return business::make_journal_report(db, state, sort, filter);
}

// One option name is built per filter group, in kind.line_filters order. zhlx, zhzt and zhlb
// become --type, --state and --category; any other column becomes "--" plus its name, so fwlx
// gives --fwlx.
std::vector<std::string> line_filter_options(const business::VoucherKind& kind) {
    // The account groups by their meaning; other groups by their column.
    std::vector<std::string> names;
    for (const auto& g : kind.line_filters)
        names.push_back(g.column == "zhlx" ? "--type" : g.column == "zhzt" ? "--state" : g.column == "zhlb" ? "--category"
                                                                                                              : "--" + g.column);
    return names;
}

std::unique_ptr<ui::report::PagedListReport> batch_list_report(const business::VoucherKind& kind,
                                                               store::Database& db, const palvor::AppState& state,
                                                               const ReportOptions& options) {
    // The range and sort texts are parsed by batch_range and batch_sort before the query is built.
    const auto range = batch_range(options.at("--range"));
    const int sort = batch_sort(kind, options.at("--sort"));
    business::ListQuery q = business::BatchBook::list_query(kind, range, sort);
    return business::make_batch_report(db, state, kind, std::move(q.sql), std::move(q.params));
}

std::unique_ptr<ui::report::PagedListReport> line_list_report(const business::VoucherKind& kind,
                                                              store::Database& db, const palvor::AppState& state,
                                                              const ReportOptions& options) {
    // line_choice throws UsageError on a bad value, and at() throws if options lacks "大流水号" or any
    // filter name.
    const LineChoice c = line_choice(kind, options);
    business::LineQuery q = business::line_list(kind, c.pzh, c.filter, c.sort);
    return business::make_line_report(db, state, kind, std::move(q.sql), std::move(q.params));
}

std::vector<Verb> business_verbs() {
    std::vector<Verb> verbs;
    // The lambdas keep the kind pointer, so every kind that voucher_kinds points to must outlive
    // the returned verbs.
    for (const business::VoucherKind* kind : business::voucher_kinds()) {
        for (Verb& v : voucher_batch_verbs(*kind)) verbs.push_back(std::move(v));
        const std::string n = kind->name;
        std::string filters;
        const auto options = line_filter_options(*kind);
        for (std::size_t g = 0; g < options.size(); ++g)
            filters += " [" + options[g] + " " + kind->line_filters[g].caption.substr(0, kind->line_filters[g].caption.size() - 3).substr(9) + "]";
        verbs.push_back({n + " lines", n + " lines 大流水号" + filters + " [--sort 排序方式]",
                         "列出一笔" + kind->pzlx + "大流水的小流水及实际" + kind->pzlx + "总金额",
                         [kind](Context& ctx, std::vector<std::string>& args) { return lines(*kind, ctx, args); }});
        verbs.push_back({n + " delete-line", n + " delete-line 大流水号 小流水号 [--yes]",
                         "删除一笔" + kind->pzlx + "小流水并重算大流水的实际金额",
                         [kind](Context& ctx, std::vector<std::string>& args) { return delete_line(*kind, ctx, args); }});
    }
    // The deposit- and withdrawal-only verbs come after the per-kind ones, and keep this order in
    // the returned list.
    verbs.push_back({"deposit add-lines", "deposit add-lines 大流水号 小流水文件(.csv)",
         "按 CSV 文件（首行为列名 zhlx,zhzt,zhlb,fwlx,xqmc,zmc,fhxm,zhbh,zh,dwjc_yjlx,dwbl,dwbje,grjc_yjlx,grbl,grbje，"
         "可加 ywxh,zzrq,skrq；zhbh 为“新开户”时开新户）逐行录入缴存小流水，全部成功或全部不录入",
         add_lines});
    verbs.push_back({"deposit modify-line",
         "deposit modify-line 大流水号 小流水号 [--state 存款状态] [--category 存款类别] [--house-type 房屋类型]"
         " [--unit-basis 依据] [--unit-ratio 比例] [--unit-amount 金额] [--personal-basis 依据]"
         " [--personal-ratio 比例] [--personal-amount 金额]",
         "修改一笔缴存小流水的状态、类别、房屋类型、依据、比例和金额", modify_line});
    verbs.push_back({"withdrawal add-lines", "withdrawal add-lines 大流水号 小流水文件(.csv)",
         "按 CSV 文件（首行为列名 zhlx,zhzt,zhlb,xqmc,zmc,fhxm,zhbh,zh,zqbj_dw,zqbj_gr,zqbj_lx，可加 ywxh,zzrq,zqrq）"
         "逐行保存支取小流水，全部成功或全部不录入", add_withdrawal_lines});
    verbs.push_back({"withdrawal modify-line",
         "withdrawal modify-line 大流水号 小流水号 [--unit 单位支取额] [--personal 个人支取额] [--interest 利息支取额]",
         "修改一笔支取小流水的支取额", modify_withdrawal_line});
    return verbs;
}

}  // namespace ctl
