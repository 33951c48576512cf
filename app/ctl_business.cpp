// palvorctl's part of the business subsystem: the centre journal's and the deposit lists for
// `print`, and the deposit verbs.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "base/format.h"
#include "business/batch_book.h"
#include "business/batch_messages.h"
#include "business/deposit_line_commands.h"
#include "business/deposit_line_flows.h"
#include "business/deposit_line_messages.h"
#include "business/deposit_lines.h"
#include "business/deposit_list_reports.h"
#include "business/journal_list.h"
#include "business/journal_report.h"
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
    const std::string& typed = options.at(option);
    if (typed.empty()) return 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == typed || (i > 0 && stored(items[i]) == typed)) return int(i);
    throw UsageError(msg::bad_choice(option, typed, joined(items, " ")));
}

// 大流水号 and 小流水号 have up to 8 digits.
long long number(const std::string& typed, const char* what) {
    if (typed.empty() || typed.size() > 8 || typed.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError(msg::not_a_number(what, typed));
    return std::stoll(typed);
}

struct LineChoice {
    long long pzh = 0;
    business::LineFilter filter;
    business::LineSort sort = business::LineSort::Ywxh;
};

LineChoice line_choice(const ReportOptions& options) {
    LineChoice c;
    c.pzh = number(options.at("大流水号"), "大流水号");
    c.filter.type = line_item(options, "--type", business::line_type_items(), registry::account_type_name);
    c.filter.state = line_item(options, "--state", business::line_state_items(), registry::account_state_name);
    c.filter.category =
        line_item(options, "--category", business::line_category_items(), registry::account_category_name);
    if (const std::string& typed = options.at("--sort"); !typed.empty()) {
        auto found = business::item_index(business::line_sort_items(), typed);
        if (!found) throw UsageError(msg::bad_choice("--sort", typed, joined(business::line_sort_items(), " ")));
        c.sort = business::LineSort(*found);
    }
    return c;
}

// A session over the context, acting as SYSTEM.
ui::Session session(Context& ctx, ui::NoProgress& progress) {
    ctx.state.login_name = "SYSTEM";
    ctx.state.is_system_user = true;
    return ui::Session{ctx.state, ctx.db, *ctx.prompter, progress};
}

// The batch must exist; the refusal names it as the batch window would.
bool batch_exists(Context& ctx, long long pzh) {
    if (business::deposit_batch_header(ctx.db, pzh)) return true;
    ctx.prompter->warn(ui::caption::kWarning, business::msg::no_batch(business::deposit_kind().batch_table_title, pzh));
    return false;
}

// deposit lines N [--type T] [--state S] [--category C] [--sort ITEM]: the grid's visible columns
// under their captions, then the window's total and count.
bool lines(Context& ctx, std::vector<std::string>& args) {
    ReportOptions options;
    for (const char* name : {"--type", "--state", "--category", "--sort"}) options[name] = take_option(args, name);
    if (args.empty()) throw UsageError(msg::list_needs("deposit lines", "大流水号"));
    options["大流水号"] = args[0];
    args.erase(args.begin());
    no_more(args);
    const LineChoice c = line_choice(options);
    ctx.open_existing();
    if (!batch_exists(ctx, c.pzh)) return false;
    const auto& grid = business::deposit_line_grid();
    std::string line;
    for (const auto& col : grid)
        if (!col.hidden) line += (line.empty() ? "" : "\t") + col.caption;
    std::cout << line << "\n";
    const business::LineQuery q = business::deposit_line_list(c.pzh, c.filter, c.sort);
    auto st = ctx.db.prepare(q.sql);
    ui::bind_values(st, q.params);
    while (st.step()) {
        line.clear();
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (grid[i].hidden) continue;
            const std::string cell =
                business::is_line_amount(grid[i].column) ? palvor::format_money(st.real(int(i))) : st.text(int(i));
            line += (i == 0 ? "" : "\t") + cell;
        }
        std::cout << line << "\n";
    }
    const business::LineTotals t = business::deposit_line_totals(ctx.db, c.pzh, c.filter);
    std::cout << business::msg::kActualTotal << palvor::format_general(t.actual()) << "\t" << business::msg::kRecordCount
              << t.count << "\n";
    return true;
}

// deposit delete-line N YWXH [--yes]: the window's 删除, then the batch's totals as closing it stores them.
bool delete_line(Context& ctx, std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError(msg::list_needs("deposit delete-line", "大流水号和小流水号"));
    const long long pzh = number(args[0], "大流水号");
    const long long ywxh = number(args[1], "小流水号");
    if (!ctx.open_ready()) return false;
    ui::NoProgress progress;
    ui::Session s = session(ctx, progress);
    if (!batch_exists(ctx, pzh)) return false;
    if (!business::delete_deposit_line(s, pzh, ywxh)) return false;
    business::BatchBook(s).store_batch_totals(pzh);
    return true;
}

// deposit add-lines N FILE: every row of a CSV entered as the line entry dialog saves it, all or none.
bool add_lines(Context& ctx, std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError(msg::list_needs("deposit add-lines", "大流水号和小流水文件"));
    const long long pzh = number(args[0], "大流水号");
    std::ifstream in(args[1], std::ios::binary);
    if (!in) throw UsageError(msg::cannot_read(args[1]));
    std::ostringstream csv;
    csv << in.rdbuf();
    if (!ctx.open_ready()) return false;
    ui::NoProgress progress;
    ui::Session s = session(ctx, progress);
    const auto added = business::add_deposit_lines(s, pzh, csv.str());
    if (added) std::cout << msg::lines_added(*added) << "\n";
    return added.has_value();
}

// deposit modify-line N YWXH [--state …]: the modify walk's 保存 for one line.
bool modify_line(Context& ctx, std::vector<std::string>& args) {
    business::LineChanges c;
    const std::pair<const char*, std::optional<std::string>*> options[] = {
        {"--state", &c.zhzt},          {"--category", &c.zhlb},      {"--house-type", &c.fwlx},
        {"--unit-basis", &c.dwjc_yjlx}, {"--unit-ratio", &c.dwbl},    {"--unit-amount", &c.dwbje},
        {"--personal-basis", &c.grjc_yjlx}, {"--personal-ratio", &c.grbl}, {"--personal-amount", &c.grbje}};
    for (const auto& [name, field] : options) {
        const auto at = std::find(args.begin(), args.end(), name);
        if (at != args.end()) *field = take_option(args, name);
    }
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
    filter.ywlx = options.at("--ywlx");
    const auto sort = business::JournalSort(item("--sort", business::journal_sort_items()));
    return business::make_journal_report(db, state, sort, filter);
}

std::unique_ptr<ui::report::PagedListReport> deposit_batch_list_report(store::Database& db,
                                                                       const palvor::AppState& state,
                                                                       const ReportOptions& options) {
    auto range = business::BatchRange::All;
    if (const std::string& typed = options.at("--range"); !typed.empty()) {
        const std::vector<std::string> words = {"all", "unposted", "posted"};
        auto found = business::item_index(words, typed);
        if (!found) found = business::item_index(business::batch_range_items(), typed);
        if (!found) throw UsageError(msg::bad_choice("--range", typed, joined(words, " ")));
        range = business::BatchRange(*found);
    }
    int sort = 0;
    if (const std::string& typed = options.at("--sort"); !typed.empty()) {
        const std::vector<std::string> captions = business::sort_captions(business::deposit_kind().batch_sorts);
        auto found = business::item_index(captions, typed);
        if (!found) throw UsageError(msg::bad_choice("--sort", typed, joined(captions, " ")));
        sort = *found;
    }
    // The book only reads the list here: nothing is asked, nothing changes.
    palvor::AppState copy = state;
    ui::ScriptedPrompter none;
    ui::NoProgress progress;
    ui::Session s{copy, db, none, progress};
    business::ListQuery q = business::BatchBook(s).list_query(range, sort);
    return business::make_deposit_batch_report(db, state, std::move(q.sql), std::move(q.params));
}

std::unique_ptr<ui::report::PagedListReport> deposit_line_list_report(store::Database& db,
                                                                      const palvor::AppState& state,
                                                                      const ReportOptions& options) {
    const LineChoice c = line_choice(options);
    business::LineQuery q = business::deposit_line_list(c.pzh, c.filter, c.sort);
    return business::make_deposit_line_report(db, state, std::move(q.sql), std::move(q.params));
}

std::vector<Verb> business_verbs() {
    return {
        {"deposit lines", "deposit lines 大流水号 [--type 存款类型] [--state 存款状态] [--category 存款类别] [--sort 排序方式]",
         "列出一笔缴存大流水的小流水及实际缴存总金额", lines},
        {"deposit delete-line", "deposit delete-line 大流水号 小流水号 [--yes]", "删除一笔缴存小流水并重算大流水的实际金额",
         delete_line},
        {"deposit add-lines", "deposit add-lines 大流水号 小流水文件(.csv)",
         "按 CSV 文件（首行为列名 zhlx,zhzt,zhlb,fwlx,xqmc,zmc,fhxm,zhbh,zh,dwjc_yjlx,dwbl,dwbje,grjc_yjlx,grbl,grbje，"
         "可加 ywxh,zzrq,skrq；zhbh 为“新开户”时开新户）逐行录入缴存小流水，全部成功或全部不录入",
         add_lines},
        {"deposit modify-line",
         "deposit modify-line 大流水号 小流水号 [--state 存款状态] [--category 存款类别] [--house-type 房屋类型]"
         " [--unit-basis 依据] [--unit-ratio 比例] [--unit-amount 金额] [--personal-basis 依据]"
         " [--personal-ratio 比例] [--personal-amount 金额]",
         "修改一笔缴存小流水的状态、类别、房屋类型、依据、比例和金额", modify_line},
    };
}

}  // namespace ctl
