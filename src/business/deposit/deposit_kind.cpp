// The deposit kind: ywcl_jcpzk1 with its lines in ywcl_jcpzk2.
#include <algorithm>

#include "base/text_helpers.h"
#include "business/deposit/deposit_line_flows.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/batch_messages.h"
#include "business/voucher/posting_check.h"
#include "business/voucher/voucher_kind.h"

namespace business {
namespace {

// Both spellings count as a transfer, and the same list becomes the kind's transfer_methods, so
// the ticket check and the kind agree on which methods are transfers.
const std::vector<std::string> kTransferMethods = {"转账", "转帐"};

// Exact string match: a method with extra spaces or any other text is not a transfer.
bool is_transfer(const std::string& method) {
    return std::find(kTransferMethods.begin(), kTransferMethods.end(), method) != kTransferMethods.end();
}

// "支票" needs an 8-character ticket; a transfer method is "11111111"; any other method none.
std::optional<BatchRefusal> check_method(BatchEntry& e) {
    using R = BatchRefusal;
    // An empty method is refused before any ticket rule is applied, and the entry is left
    // unchanged.
    if (e.jcfs.empty()) return R{R::Method, "缴存方式不能为空！"};
    if (e.jcfs == "支票") {
        // The length is counted with char_count, not in bytes. For example, "1234567" gives 7 and
        // is refused with R::Ticket, while any 8 characters pass.
        if (palvor::char_count(e.ph) != 8) return R{R::Ticket, "缴存方式是“支票”时，票号的长度必须是8！请重新录入！"};
    } else if (is_transfer(e.jcfs)) {
        // The entry is rewritten, so any ticket typed for a transfer method is replaced by the
        // fixed transfer ticket.
        e.ph = msg::kTransferTicket;
    } else {
        // A method that is neither a cheque nor a transfer keeps no ticket: whatever was typed is
        // dropped.
        e.ph.clear();
    }
    return std::nullopt;
}

}  // namespace

// The lambda builds the kind once, on the first call, and every caller gets a reference to that
// same object. A function-local static is initialized only once, even when threads race.
const VoucherKind& deposit_kind() {
    static const VoucherKind kind = [] {
        using In = SortItem::Input;
        using F = ReportColumn::Format;
        VoucherKind k;
        k.name = "deposit";
        k.batch_table = "ywcl_jcpzk1";
        k.line_table = "ywcl_jcpzk2";
        k.pzlx = "缴存";
        k.batch_window_name = "TfrmJCYWBL";
        k.batch_window_title = "缴存业务管理窗口（大流水帐管理）";
        k.entry_name = "TfrmJCYWBL_ZJXG";
        k.entry_title = "增加修改缴存业务（大流水）信息窗口";
        k.lines_name = "TfrmJCYWBL_ZJXG_MX";
        k.lines_title = "缴存业务明细管理窗口（小流水帐管理）";
        k.planned_sum_label = "计划缴存总金额合计：";
        k.actual_sum_label = "实际缴存总金额合计：";
        k.report_button = "上报缴存数据";
        k.methods = {"支票", "转账", "现金送款薄", "转账通知书"};
        // Shares kTransferMethods instead of repeating the list, so adding a spelling there
        // updates both places.
        k.transfer_methods = kTransferMethods;
        k.method_label = "缴存方式:";
        k.planned_label = "计划缴存总金额:";
        // Marks a ticket for every method outside the transfer list.
        k.method_rule = [](const std::string& method) {
            MethodRule rule;
            rule.ticket = !is_transfer(method);
            return rule;
        };
        // Runs on the batch entry before it is stored. It can refuse the entry, and it can also
        // rewrite e.ph.
        k.check_method = check_method;
        // Each entry pairs a batch table field with its heading. The sbbz entry also carries the
        // third value true.
        k.batch_columns = {{"pzh", "大流水号"},       {"zzrq", "大流水日期"},
                           {"jcfs", "缴存方式"},      {"ph", "票号"},
                           {"jczje", "计划缴存总金额"}, {"sjjczje", "实际缴存金额"},
                           {"jzbs", "实际缴存笔数"},   {"jzrq", "记帐日期"},
                           {"sbbz", "上报标志", true}, {"czy", "操作员"},
                           {"czsj", "操作时间"},       {"bz", "备注"}};
        // Text orders follow pinyin; ties keep the batch number order.
        k.batch_sorts = {{"大流水号", "pzh", "pzh", In::Digits},
                         {"大流水日期", "zzrq, pzh", "zzrq", In::Text},
                         {"缴存方式", "jcfs collate GBK, pzh", "jcfs", In::Text},
                         {"计划缴存总金额", "jczje, pzh", "jczje", In::Decimal},
                         {"实际缴存总金额", "sjjczje, pzh", "sjjczje", In::Decimal},
                         {"实际缴存笔数", "jzbs, pzh", "jzbs", In::Digits},
                         {"记账日期", "jzrq, pzh", "jzrq", In::Text}};
        // The trailing entries have empty headings and the true flag. They name batch-level fields
        // such as pzh, jcfs, ph and jczje that are kept on the line rows.
        k.line_columns = {{"ywxh", "小流水号"},          {"zzrq", "小流水日期"},        {"zhbh", "存款帐户编号"},
                          {"zh", "存款帐号"},            {"zhlx", "存款类型"},          {"zhzt", "存款状态"},
                          {"zhlb", "存款类别"},          {"jczt", "缴存状态"},          {"dwjc_yjlx", "单位缴存依据类型", true},
                          {"dwbl", "单位比例", true},    {"dwbje", "单位缴存额"},       {"grjc_yjlx", "个人缴存依据类型", true},
                          {"grbl", "个人比例", true},    {"grbje", "个人缴存额"},       {"fwlx", "房屋类型"},
                          {"skrq", "收款日期"},          {"dwdjh", "单位登记号"},       {"xqbh", "小区编号"},
                          {"zbh", "幢编号"},             {"hbh", "户编号"},             {"jzrq", "记帐日期"},
                          {"czy", "操作员"},             {"czsj", "操作时间"},          {"bz", "备注"},
                          {"xqmc", "小区名称"},          {"zmc", "幢名称"},             {"hmc", "户名称"},
                          {"pzh", "", true},             {"pzlx", "", true},            {"jbjgbh", "", true},
                          {"jcmxfl", "", true},          {"jcfs", "", true},            {"ph", "", true},
                          {"jczje", "", true},           {"grbl_dw", "", true},         {"grbje_dw", "", true},
                          {"jzbs", "", true},            {"sbbz", "", true}};
        // Adds the deposit-specific sorts to the common account line sorts. The state sort ranks
        // "初存" before "续存" through ranked_order, and ywxh breaks ties the way pzh does for
        // batches.
        k.line_sorts = account_line_sorts({
            {"缴存状态", ranked_order("l.jczt", {"初存", "续存"}) + ", l.ywxh", "jczt", In::Text},
            {"单位本金额", "l.dwbje, l.ywxh", "dwbje", In::Decimal},
            {"个人本金额", "l.grbje, l.ywxh", "grbje", In::Decimal},
            {"个人本金额（单位）", "l.grbje_dw, l.ywxh", "grbje_dw", In::Decimal}});
        // Two option lists for the common filter builder: account states, then deposit categories.
        // Each list is headed by its "全部" entry.
        k.line_filters = account_line_filters({"全部", "活期", "定期", "封存"},
                                              {"全部存款", "活期存款", "封存存款", "三月定期", "六月定期", "一年定期",
                                               "二年定期", "三年定期", "五年定期"});
        k.lines_planned_label = "计划缴存总金额:";
        k.lines_actual_label = "实际缴存总金额：";
        // The two amount fields of a line: the unit deposit and the personal deposit.
        k.line_amounts = {"dwbje", "grbje"};
        k.round_total = true;
        k.planned_empty = "计划缴存总金额不能为空！";
        k.planned_invalid = "计划缴存总金额输入有误！";
        k.planned_not_positive = "计划缴存总金额不能小于等于0！";
        k.batch_table_title = "缴存大流水库";
        k.line_table_title = "缴存小流水库";
        // Posting is refused in two cases: when the planned total is not above zero, and when it
        // differs from the actual total.
        k.post_planned_not_positive = "该笔大流水帐的计划缴存总金额小于等于0，不能在进行记帐确认！";
        k.post_planned_not_actual = "该笔大流水帐的计划缴存总金额不等于实际缴存总金额，不能在进行记帐确认！";
        // Binds this kind's line table, so the shared registry check runs on ywcl_jcpzk2 rows of
        // batch pzh.
        k.check_lines = [](ui::Session& s, long long pzh) { return check_lines_registry(s, "ywcl_jcpzk2", pzh); };
        k.delete_line = delete_deposit_line;
        // A report layout holds a title, then columns (heading, width, field, and an optional
        // format), then the subtotal and total labels.
        k.batch_report = {"缴  存  大  流  水  帐  明  细  表",
                          {{"大流水号", 18, "pzh", F::Right},
                           {"大流水日期", 22, "zzrq"},
                           {"缴存方式", 22, "jcfs"},
                           {"票    号", 24, "ph"},
                           {"计划缴存总金额", 30, "jczje", F::MoneyOrBlank},
                           {"实际缴存总金额", 30, "sjjczje", F::MoneyOrBlank},
                           {"实际缴存笔数", 24, "jzbs", F::CountOrBlank},
                           {"记帐日期", 22, "jzrq"},
                           {"操作员", 18, "czy"},
                           {"操作日期", 22, "czsj"}},
                          "大流水数目小计：",
                          "大流水数目合计："};
        // The personal amount uses the HouseholdMoney format, while the unit amount uses plain
        // Money.
        k.line_report = {"缴  存  小  流  水  帐  明  细  表",
                         {{"小流水号", 16, "ywxh", F::Right},
                          {"小流水日期", 22, "zzrq"},
                          {"账户编号", 16, "zhbh", F::Right},
                          {"帐    号", 34, "zh"},
                          {"类型", 12, "zhlx"},
                          {"状态", 10, "zhzt"},
                          {"存款类别", 26, "zhlb"},
                          {"单位缴存", 24, "dwbje", F::Money},
                          {"个人缴存", 24, "grbje", F::HouseholdMoney},
                          {"收款日期", 22, "skrq"}},
                         "小流水数目小计：",
                         "小流水数目合计："};
        return k;
    }();
    return kind;
}

}  // namespace business
