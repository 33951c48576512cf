// palvorctl verbs of the batches of every voucher kind ("deposit add-batch", "withdrawal post" …),
// acting as SYSTEM through the batch window's flows: add-batch, modify-batch, delete-batch,
// batches, post, unpost; and the deposit import.
#include <algorithm>
#include <iostream>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "base/format.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/batch_messages.h"
#include "business/deposit/deposit_import.h"
#include "business/withdrawal/withdrawal_kind.h"
#include "business/withdrawal/withdrawal_messages.h"
#include "business/voucher/line_messages.h"
#include "business/journal/journal_list.h"
#include "ui/captions.h"
#include "ui/session.h"
#include "ui/terminal_progress.h"

namespace ctl {
namespace {

// Consumes the first argument as the batch number. A missing number names the verb in its error,
// and unparsable text is refused with msg::batch_number.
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
    // `progress` is declared before `session`, so it is constructed first and destroyed last.
    ui::TerminalProgress progress;
    std::optional<ui::Session> session;

    // `session` exists only after open has succeeded, and book() dereferences it, so book() must
    // be called only after open returned true. The state is marked as SYSTEM, both name and id,
    // with system rights, before the session is built.
    bool open(Context& ctx) {
        if (!ctx.open_ready()) return false;
        ctx.state.login_name = "SYSTEM";
        ctx.state.login_nameid = "SYSTEM";
        ctx.state.is_system_user = true;
        session.emplace(ui::Session{ctx.state, ctx.db, *ctx.prompter, progress});
        return true;
    }
    business::BatchBook book(const business::VoucherKind& kind) { return business::BatchBook(*session, kind); }
};

// The entry options over `entry`; absent ones keep its value.
void take_entry_options(const business::VoucherKind& kind, std::vector<std::string>& args, business::BatchEntry& entry,
                        bool create) {
    // Only a non-empty value overwrites `field`, so an absent option keeps the entry's value.
    auto take = [&](const char* option, std::string& field) {
        std::string v = take_option(args, option);
        if (!v.empty()) field = v;
    };
    std::string number, date;
    take("--number", number);
    take("--date", date);
    // When modifying, --number and --date are refused, because they form the batch's key.
    if (!create && !(number.empty() && date.empty())) throw UsageError(msg::kBatchKeyFixed);
    if (!number.empty()) entry.pzh = number;
    if (!date.empty()) {
        // The date is checked only for its shape here, with no calendar check.
        if (!palvor::is_date_text(date)) throw UsageError(msg::bad_date(date));
        entry.zzrq = date;
    }
    // A method is accepted when it appears among either the methods or the transfer methods, but
    // the error lists only `methods`. The withdrawal kind uses its own refusal text.
    if (!kind.methods.empty()) {
        std::string method;
        take("--method", method);
        const auto& k = kind;
        if (!method.empty() && std::find(k.methods.begin(), k.methods.end(), method) == k.methods.end() &&
            std::find(k.transfer_methods.begin(), k.transfer_methods.end(), method) == k.transfer_methods.end()) {
            if (k.name == "withdrawal") throw UsageError(business::msg::kWithdrawalMethodNotOffered);
            throw UsageError(msg::bad_choice("--method", method, joined(k.methods, " ")));
        }
        if (!method.empty()) entry.jcfs = method;
    }
    // An option given empty ("--ticket \"\"") empties the field.
    auto take_any = [&](const char* option, std::string& field) {
        // Presence is tested first, so an option given with an empty value clears the field,
        // unlike with `take`.
        if (std::find(args.begin(), args.end(), option) != args.end()) field = take_option(args, option);
    };
    if (kind.has_ticket) take_any("--ticket", entry.ph);
    take("--planned", entry.jczje);
    take("--operator", entry.czy);
    take_any("--remark", entry.bz);
    if (kind.has_purpose) take("--purpose", entry.zqyt);
    if (kind.has_payee) {
        take_any("--payee-account", entry.skzh);
        take_any("--payee-bank", entry.skyhjhh);
    }
    // This runs after all options are taken, so any leftover argument is a usage error.
    no_more(args);
}

// true means the refusal was already warned about and the caller should return false.
bool refused(Context& ctx, const std::optional<business::BatchRefusal>& r) {
    if (!r) return false;
    ctx.prompter->warn(ui::caption::kWarning, r->message);
    return true;
}

using Kind = business::VoucherKind;

// It joins the kind's name and the word with a space, producing texts such as "<kind> add-batch"
// for error messages.
std::string verb(const Kind& kind, const char* word) { return kind.name + " " + word; }

bool add_batch(const Kind& kind, Context& ctx, std::vector<std::string>& args) {
    Work w;
    // The options are read before opening, so a usage error changes nothing.
    business::BatchEntry entry;
    take_entry_options(kind, args, entry, true);
    // --planned is the one option add-batch requires.
    if (entry.jczje.empty()) throw UsageError(msg::list_needs(verb(kind, "add-batch"), "--planned"));
    if (!w.open(ctx)) return false;
    business::BatchBook book = w.book(kind);
    // The purpose is checked against the kind's offered purposes only when the kind has a purposes
    // list and a purpose was given.
    if (kind.purposes && !entry.zqyt.empty()) {
        const auto offered = kind.purposes(ctx.db);
        if (std::find(offered.begin(), offered.end(), entry.zqyt) == offered.end()) {
            ctx.prompter->warn(ui::caption::kWarning, business::msg::kWithdrawalPurposeNotOffered);
            return false;
        }
    }
    // Unset options take 新增's presets.
    const business::BatchEntry proposal = book.proposal();
    // Each field left empty takes the matching preset of the proposal. Fields filled by options
    // keep their values.
    for (auto [field, proposed] : {std::pair{&entry.pzh, &proposal.pzh}, {&entry.zzrq, &proposal.zzrq},
                                   {&entry.czy, &proposal.czy}, {&entry.czsj, &proposal.czsj},
                                   {&entry.jcfs, &proposal.jcfs}, {&entry.zqyt, &proposal.zqyt}})
        if (field->empty()) *field = *proposed;
    // When the method rule yields a destination text, it replaces zqqx.
    if (kind.method_rule)
        if (auto d = kind.method_rule(entry.jcfs).destination_text) entry.zqqx = *d;
    if (refused(ctx, book.add(entry))) return false;
    // It prints the batch number actually added, which may be the proposed one, so a script can
    // capture it.
    std::cout << entry.pzh << "\n";
    return true;
}

bool modify_batch(const Kind& kind, Context& ctx, std::vector<std::string>& args) {
    // The options are read twice. First they go onto a throwaway copy into `probe`, before
    // opening, so usage errors come before any data is touched. Then they are read over the stored
    // batch's proposal, so absent options keep the stored values.
    const long long pzh = number_argument(args, verb(kind, "modify-batch"));
    business::BatchEntry stored_marker;
    // Options not given keep the stored values: read them over the stored batch once it is found.
    std::vector<std::string> options = args;
    args.clear();
    business::BatchEntry probe;
    {
        std::vector<std::string> copy = options;
        take_entry_options(kind, copy, probe, false);
    }
    Work w;
    if (!w.open(ctx)) return false;
    business::BatchBook book = w.book(kind);
    auto batch = book.find(pzh);
    if (!batch) {
        ctx.prompter->warn(ui::caption::kWarning, business::msg::no_batch_to_modify(kind.batch_table_title, pzh));
        return false;
    }
    business::BatchEntry entry = business::BatchBook::modify_proposal(*batch);
    take_entry_options(kind, options, entry, false);
    // The purpose is checked only when it differs from the stored one, so an unchanged purpose
    // that is no longer offered still passes.
    if (kind.purposes && entry.zqyt != batch->zqyt) {
        const auto offered = kind.purposes(ctx.db);
        if (std::find(offered.begin(), offered.end(), entry.zqyt) == offered.end()) {
            ctx.prompter->warn(ui::caption::kWarning, business::msg::kWithdrawalPurposeNotOffered);
            return false;
        }
    }
    // The destination is recomputed only when the method changed.
    if (kind.method_rule && entry.jcfs != batch->jcfs)
        if (auto d = kind.method_rule(entry.jcfs).destination_text) entry.zqqx = *d;
    (void)stored_marker;
    return !refused(ctx, book.modify(pzh, entry));
}

// A verb taking only the batch number, run by the book's flow of the same name.
bool on_batch(const Kind& kind, Context& ctx, std::vector<std::string>& args, const char* word,
              bool (business::BatchBook::*flow)(long long)) {
    const long long pzh = number_argument(args, verb(kind, word));
    no_more(args);
    Work w;
    if (!w.open(ctx)) return false;
    business::BatchBook book = w.book(kind);
    return (book.*flow)(pzh);
}

// 导入缴存业务 into batch N from a .dbf or .arj, as the batch window runs it.
bool import_lines(Context& ctx, std::vector<std::string>& args) {
    // It takes the batch number, then the file, and nothing else. It succeeds only when the import
    // outcome is Done.
    const long long pzh = number_argument(args, "deposit import");
    if (args.empty()) throw UsageError(msg::list_needs("deposit import", "导入文件"));
    const std::string file = args.front();
    args.erase(args.begin());
    no_more(args);
    Work w;
    return w.open(ctx) && business::import_deposit_file(*w.session, pzh, file) == business::ImportOutcome::Done;
}

// The window's list: visible captions, rows, then its totals and count as it shows them.
bool batches(const Kind& kind, Context& ctx, std::vector<std::string>& args) {
    // The range and sort are checked before the data is opened.
    const std::string range_text = take_option(args, "--range");
    const std::string sort_text = take_option(args, "--sort");
    no_more(args);
    const auto range = batch_range(range_text);
    const int sort = batch_sort(kind, sort_text);
    ctx.open_existing();
    ui::TerminalProgress progress;
    ui::Session session{ctx.state, ctx.db, *ctx.prompter, progress};
    business::BatchBook book(session, kind);
    std::vector<std::string> heads;
    // Hidden columns are left out of the heading; the rows come from list_texts.
    for (const auto& c : kind.batch_columns)
        if (!c.hidden) heads.push_back(c.caption);
    std::cout << joined(heads, "\t") << "\n";
    for (const auto& row : book.list_texts(range, sort)) std::cout << joined(row, "\t") << "\n";
    // The totals use the same range, but no sort.
    const business::BatchTotals t = book.totals(range);
    std::cout << kind.planned_sum_label << t.planned << "\t" << kind.actual_sum_label << t.actual << "\t"
              << business::msg::kRecordCount << t.count << "\n";
    return true;
}

}  // namespace

// An empty text means All. The English words are tried before the window's captions, and the index
// found is cast to BatchRange, so the enum order must be all, unposted, posted. For example,
// "posted" gives 2.
business::BatchRange batch_range(const std::string& typed) {
    if (typed.empty()) return business::BatchRange::All;
    const std::vector<std::string> words = {"all", "unposted", "posted"};
    auto found = business::item_index(words, typed);
    if (!found) found = business::item_index(business::batch_range_items(), typed);
    if (!found) throw UsageError(msg::bad_choice("--range", typed, joined(words, " ")));
    return business::BatchRange(*found);
}

// An empty text gives 0, the first sort. Otherwise the result is the index of the caption within
// sort_captions.
int batch_sort(const business::VoucherKind& kind, const std::string& typed) {
    if (typed.empty()) return 0;
    const std::vector<std::string> captions = business::sort_captions(kind.batch_sorts);
    auto found = business::item_index(captions, typed);
    if (!found) throw UsageError(msg::bad_choice("--sort", typed, joined(captions, " ")));
    return *found;
}

// Every lambda captures a pointer to `kind`, so the kind must outlive the returned verbs.
std::vector<Verb> voucher_batch_verbs(const business::VoucherKind& kind) {
    const std::string n = kind.name, k = kind.pzlx;
    const Kind* kp = &kind;
    auto bind = [kp](bool (*f)(const Kind&, Context&, std::vector<std::string>&)) {
        return [kp, f](Context& ctx, std::vector<std::string>& args) { return f(*kp, ctx, args); };
    };
    auto flow = [kp](const char* word, bool (business::BatchBook::*f)(long long)) {
        return [kp, word, f](Context& ctx, std::vector<std::string>& args) { return on_batch(*kp, ctx, args, word, f); };
    };
    std::string entry;
    // The usage shows method_label without its last character.
    if (!kind.methods.empty()) entry += " [--method " + kind.method_label.substr(0, kind.method_label.size() - 1) + "]";
    if (kind.has_ticket) entry += " [--ticket 票号]";
    if (kind.has_purpose) entry += " [--purpose 支取用途]";
    if (kind.has_payee) entry += " [--payee-account 收款单位帐号] [--payee-bank 收款银行及行号]";
    entry += " [--operator 操作员] [--remark 备注]";
    std::vector<Verb> verbs = {
        {n + " add-batch", n + " add-batch --planned 计划" + k + "总金额 [--number 大流水号] [--date yyyy-mm-dd]" + entry,
         "新增一笔" + k + "大流水，输出其大流水号", bind(add_batch)},
        {n + " modify-batch", n + " modify-batch 大流水号 [--planned 计划" + k + "总金额]" + entry,
         "修改一笔未记帐的" + k + "大流水", bind(modify_batch)},
        {n + " delete-batch", n + " delete-batch 大流水号 [--yes]", "删除一笔没有小流水的未记帐" + k + "大流水",
         flow("delete-batch", &business::BatchBook::remove)},
        {n + " batches", n + " batches [--range all|unposted|posted] [--sort 排序方式]",
         "列出" + k + "大流水及计划、实际" + k + "总金额合计", bind(batches)},
        {n + " post", n + " post 大流水号 [--yes]", "检测小流水后对" + k + "大流水记帐确认",
         flow("post", &business::BatchBook::post)},
        {n + " unpost", n + " unpost 大流水号 [--yes]", "取消" + k + "大流水的记帐", flow("unpost", &business::BatchBook::unpost)},
    };
    // The import verb is added only for the deposit kind, identified by comparing addresses with
    // deposit_kind(), so only that very object qualifies.
    if (&kind == &business::deposit_kind())
        verbs.push_back({"deposit import", "deposit import 大流水号 导入文件(.dbf|.arj) [--yes]",
                         "把缴存业务导入文件 palvor_jcyw.dbf（或其 .arj）导入一笔未记帐的缴存大流水", import_lines});
    return verbs;
}

}  // namespace ctl
