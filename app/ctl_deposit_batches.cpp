// palvorctl verbs of the deposit batches, acting as SYSTEM through the batch window's flows:
// add-batch, modify-batch, delete-batch, batches, post, unpost, import.
#include <algorithm>
#include <iostream>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "base/format.h"
#include "business/batch_book.h"
#include "business/batch_messages.h"
#include "business/deposit_import.h"
#include "business/deposit_line_messages.h"
#include "business/journal_list.h"
#include "ui/captions.h"
#include "ui/session.h"
#include "ui/terminal_progress.h"

namespace ctl {
namespace {

// Every verb in this file works on the deposit kind.
const business::VoucherKind& kind() { return business::deposit_kind(); }

// The batch number is taken as the first argument and removed from args. It is parsed by
// batch_number, and a missing or unparseable value is a usage error.
long long number_argument(std::vector<std::string>& args, const std::string& verb) {
    if (args.empty()) throw UsageError(msg::list_needs(verb, "大流水号"));
    const std::string typed = args.front();
    args.erase(args.begin());
    const std::optional<long long> pzh = business::batch_number(typed);
    if (!pzh) throw UsageError(msg::batch_number(typed));
    return *pzh;
}

// Opens the data root ready for work, acting as SYSTEM.
struct Work {
    ui::TerminalProgress progress;
    std::optional<ui::Session> session;

    bool open(Context& ctx) {
        if (!ctx.open_ready()) return false;
        // The SYSTEM identity is set on ctx.state, login_nameid included, before the session is
        // built over it.
        ctx.state.login_name = "SYSTEM";
        ctx.state.login_nameid = "SYSTEM";
        ctx.state.is_system_user = true;
        session.emplace(ui::Session{ctx.state, ctx.db, *ctx.prompter, progress});
        return true;
    }
    // Each call builds a fresh BatchBook over the same session.
    business::BatchBook book() { return business::BatchBook(*session); }
};

// The entry options over `entry`; absent ones keep its value.
void take_entry_options(std::vector<std::string>& args, business::BatchEntry& entry, bool create) {
    // An empty value counts as absent, so no option can set a field to empty.
    auto take = [&](const char* option, std::string& field) {
        std::string v = take_option(args, option);
        if (!v.empty()) field = v;
    };
    std::string number, date;
    take("--number", number);
    take("--date", date);
    // When modifying, the number and date are the batch's fixed key, so giving either one is a
    // usage error.
    if (!create && !(number.empty() && date.empty())) throw UsageError(msg::kBatchKeyFixed);
    if (!number.empty()) entry.pzh = number;
    if (!date.empty()) {
        if (!palvor::is_date_text(date)) throw UsageError(msg::bad_date(date));
        entry.zzrq = date;
    }
    std::string method;
    take("--method", method);
    if (!method.empty()) {
        const auto& k = kind();
        // A method is accepted from either the methods or the transfer_methods list, but the error
        // message lists only methods.
        if (std::find(k.methods.begin(), k.methods.end(), method) == k.methods.end() &&
            std::find(k.transfer_methods.begin(), k.transfer_methods.end(), method) == k.transfer_methods.end())
            throw UsageError(msg::bad_choice("--method", method, joined(k.methods, " ")));
        entry.jcfs = method;
    }
    take("--ticket", entry.ph);
    take("--planned", entry.jczje);
    take("--operator", entry.czy);
    take("--remark", entry.bz);
    // Any argument left after the options is rejected. For modify, the batch number has already
    // been removed.
    no_more(args);
}

bool refused(Context& ctx, const std::optional<business::BatchRefusal>& r) {
    if (!r) return false;
    ctx.prompter->warn(ui::caption::kWarning, r->message);
    return true;
}

bool add_batch(Context& ctx, std::vector<std::string>& args) {
    Work w;
    // The options are read before opening, so a usage error changes nothing.
    business::BatchEntry entry;
    // The first method is the default, and --method replaces it.
    entry.jcfs = kind().methods.front();
    take_entry_options(args, entry, true);
    if (entry.jczje.empty()) throw UsageError(msg::list_needs("deposit add-batch", "--planned"));
    if (!w.open(ctx)) return false;
    // The book's proposal fills the number, date, operator and time only where nothing was typed.
    // czsj has no option, so it always comes from the proposal.
    business::BatchEntry proposal = w.book().proposal();
    for (auto [field, proposed] : {std::pair{&entry.pzh, &proposal.pzh}, {&entry.zzrq, &proposal.zzrq},
                                   {&entry.czy, &proposal.czy}, {&entry.czsj, &proposal.czsj}})
        if (field->empty()) *field = *proposed;
    // add returns an optional refusal; refused() shows its message and makes the verb fail.
    if (refused(ctx, w.book().add(entry))) return false;
    // The number actually used is printed, whether typed or proposed.
    std::cout << entry.pzh << "\n";
    return true;
}

bool modify_batch(Context& ctx, std::vector<std::string>& args) {
    const long long pzh = number_argument(args, "deposit modify-batch");
    business::BatchEntry typed;
    take_entry_options(args, typed, false);
    Work w;
    if (!w.open(ctx)) return false;
    auto batch = w.book().find(pzh);
    if (!batch) {
        ctx.prompter->warn(ui::caption::kWarning, business::msg::no_batch_to_modify(kind().batch_table_title, pzh));
        return false;
    }
    // The entry starts from the stored batch. Only non-empty typed fields replace its values, and
    // the number and date are never replaced.
    business::BatchEntry entry = business::BatchBook::modify_proposal(*batch);
    for (auto [field, value] : {std::pair{&entry.jcfs, &typed.jcfs}, {&entry.ph, &typed.ph},
                                {&entry.jczje, &typed.jczje}, {&entry.czy, &typed.czy}, {&entry.bz, &typed.bz}})
        if (!value->empty()) *field = *value;
    return !refused(ctx, w.book().modify(pzh, entry));
}

// A verb taking only the batch number, run by the book's flow of the same name.
bool on_batch(Context& ctx, std::vector<std::string>& args, const std::string& verb,
              bool (business::BatchBook::*flow)(long long)) {
    const long long pzh = number_argument(args, verb);
    no_more(args);
    Work w;
    // The flow runs only if open succeeds, and it is called through the member pointer on a fresh
    // BatchBook.
    return w.open(ctx) && (w.book().*flow)(pzh);
}

bool delete_batch(Context& ctx, std::vector<std::string>& args) {
    return on_batch(ctx, args, "deposit delete-batch", &business::BatchBook::remove);
}
bool post(Context& ctx, std::vector<std::string>& args) {
    return on_batch(ctx, args, "deposit post", &business::BatchBook::post);
}
bool unpost(Context& ctx, std::vector<std::string>& args) {
    return on_batch(ctx, args, "deposit unpost", &business::BatchBook::unpost);
}

// 导入缴存业务 into batch N from a .dbf or .arj, as the batch window runs it.
bool import_lines(Context& ctx, std::vector<std::string>& args) {
    const long long pzh = number_argument(args, "deposit import");
    if (args.empty()) throw UsageError(msg::list_needs("deposit import", "导入文件"));
    const std::string file = args.front();
    args.erase(args.begin());
    no_more(args);
    Work w;
    // Only ImportOutcome::Done counts as success; every other outcome returns false.
    return w.open(ctx) && business::import_deposit_file(*w.session, pzh, file) == business::ImportOutcome::Done;
}

// The window's list: visible captions, rows, then its totals and count as it shows them.
bool batches(Context& ctx, std::vector<std::string>& args) {
    const std::string range_text = take_option(args, "--range");
    const std::string sort_text = take_option(args, "--sort");
    no_more(args);
    auto range = business::BatchRange::All;
    if (!range_text.empty()) {
        // The range may be typed as an English word or as the window's item text. The index found
        // is cast to BatchRange, so both lists follow the enum's order, while the error lists only
        // the English words.
        const std::vector<std::string> words = {"all", "unposted", "posted"};
        auto found = business::item_index(words, range_text);
        if (!found) found = business::item_index(business::batch_range_items(), range_text);
        if (!found) throw UsageError(msg::bad_choice("--range", range_text, joined(words, " ")));
        range = business::BatchRange(*found);
    }
    const std::vector<std::string> captions = business::sort_captions(kind().batch_sorts);
    int sort = 0;
    if (!sort_text.empty()) {
        auto found = business::item_index(captions, sort_text);
        if (!found) throw UsageError(msg::bad_choice("--sort", sort_text, joined(captions, " ")));
        sort = *found;
    }
    // The list runs under ctx.state as it is, without the SYSTEM identity the other verbs set.
    ctx.open_existing();
    ui::TerminalProgress progress;
    ui::Session session{ctx.state, ctx.db, *ctx.prompter, progress};
    business::BatchBook book(session);
    std::vector<std::string> heads;
    // The header holds the captions of the non-hidden batch columns, and list_texts supplies each
    // row's cell texts.
    for (const auto& c : kind().batch_columns)
        if (!c.hidden) heads.push_back(c.caption);
    std::cout << joined(heads, "\t") << "\n";
    for (const auto& row : book.list_texts(range, sort)) std::cout << joined(row, "\t") << "\n";
    const business::BatchTotals t = book.totals(range);
    std::cout << business::msg::kPlannedSum << t.planned << "\t" << business::msg::kActualSum << t.actual << "\t"
              << business::msg::kRecordCount
              << t.count << "\n";
    return true;
}

}  // namespace

std::vector<Verb> deposit_batch_verbs() {
    // These shared options are appended to the usage text of both add-batch and modify-batch.
    const std::string entry = " [--method 缴存方式] [--ticket 票号] [--operator 操作员] [--remark 备注]";
    return {
        {"deposit add-batch",
         "deposit add-batch --planned 计划缴存总金额 [--number 大流水号] [--date yyyy-mm-dd]" + entry,
         "新增一笔缴存大流水，输出其大流水号", add_batch},
        {"deposit modify-batch", "deposit modify-batch 大流水号 [--planned 计划缴存总金额]" + entry,
         "修改一笔未记帐的缴存大流水", modify_batch},
        {"deposit delete-batch", "deposit delete-batch 大流水号 [--yes]", "删除一笔没有小流水的未记帐缴存大流水",
         delete_batch},
        {"deposit batches", "deposit batches [--range all|unposted|posted] [--sort 排序方式]",
         "列出缴存大流水及计划、实际缴存总金额合计", batches},
        {"deposit post", "deposit post 大流水号 [--yes]", "检测小流水后对缴存大流水记帐确认", post},
        {"deposit unpost", "deposit unpost 大流水号 [--yes]", "取消缴存大流水的记帐", unpost},
        {"deposit import", "deposit import 大流水号 导入文件(.dbf|.arj) [--yes]",
         "把缴存业务导入文件 palvor_jcyw.dbf（或其 .arj）导入一笔未记帐的缴存大流水", import_lines},
    };
}

}  // namespace ctl
