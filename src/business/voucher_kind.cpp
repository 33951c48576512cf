/*
 * Defines the deposit voucher kind: its tables, method lists, batch and line grids, sort items,
 * filter items, total columns, refusal texts and posting check. deposit_kind builds the value
 * once, in a function-local static initialised by a lambda, so every caller shares one object and
 * construction happens on the first call. The line sort items use ranked CASE expressions from the
 * helper, so names in a known set sort by fixed rank and other values sort after them by GBK
 * collation.
 */
#include "business/voucher_kind.h"

#include "business/deposit_posting_check.h"

namespace business {
namespace {

// A column holding one of a few names sorts by the name's rank in GBK (pinyin) order; only a
// name outside the set goes through the collation.
std::string ranked(const std::string& column, std::initializer_list<const char*> names_in_gbk_order) {
    // Example: kLineState becomes "CASE l.zhzt WHEN '定期' THEN 1 WHEN '封存' THEN 2 WHEN '活期' THEN 3
    // ELSE 4 END, CASE WHEN l.zhzt NOT IN ('定期', '封存', '活期') THEN l.zhzt END COLLATE GBK". The
    // second key is null for the three listed states.
    std::string rank = "CASE " + column, in;
    int i = 0;
    for (const char* n : names_in_gbk_order) {
        rank += std::string(" WHEN '") + n + "' THEN " + std::to_string(++i);
        in += std::string(in.empty() ? "'" : ", '") + n + "'";
    }
    return rank + " ELSE " + std::to_string(i + 1) + " END, CASE WHEN " + column + " NOT IN (" + in + ") THEN " +
           column + " END COLLATE GBK";
}

// Built once at namespace scope. Both the 类型状态 and 状态类型 orders reuse these three keys.
const std::string kLineType = ranked("l.zhlx", {"到幢", "到单位", "到户", "到小区"});
const std::string kLineState = ranked("l.zhzt", {"定期", "封存", "活期"});
const std::string kLineCategory = ranked("l.zhlb", {"二年定期存款", "封存存款", "活期存款", "六个月定期存款",
                                                    "三个月定期存款", "三年定期存款", "五年定期存款", "一年定期存款"});

}  // namespace

const VoucherKind& deposit_kind() {
    // C++ guarantees that a function-local static is initialised only once, even if the first
    // calls come from several threads.
    static const VoucherKind kind = [] {
        using In = SortItem::Input;
        VoucherKind k;
        k.batch_table = "ywcl_jcpzk1";
        k.line_table = "ywcl_jcpzk2";
        k.pzlx = "缴存";
        // The first method is the one the entry proposes.
        k.methods = {"支票", "转账", "现金送款薄", "转账通知书"};
        // Both written forms of the transfer word are listed.
        k.transfer_methods = {"转账", "转帐"};
        k.cheque_method = "支票";
        // The third field, true, hides 上报标志; the other columns appear in this order.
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
        k.lines_title = "缴存业务明细管理窗口（小流水帐管理）";
        // The columns with true and an empty caption are read along with the row but not shown.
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
        k.line_sorts = {{"小流水号", "l.ywxh", "ywxh", In::Digits},
                        {"存款帐户编号", "l.zhbh, l.ywxh", "zhbh", In::Digits},
                        {"存款帐号", "l.zh COLLATE GBK, l.ywxh", "zh", In::Text},
                        {"类型状态", kLineType + ", " + kLineState + ", " + kLineCategory + ", l.ywxh", "zhlx", In::Text,
                         {"zhzt", "zhlb"}},
                        {"状态类型", kLineState + ", " + kLineCategory + ", " + kLineType + ", l.ywxh", "zhzt", In::Text,
                         {"zhlb", "zhlx"}},
                        {"缴存状态", ranked("l.jczt", {"初存", "续存"}) + ", l.ywxh", "jczt", In::Text},
                        {"单位本金额", "l.dwbje, l.ywxh", "dwbje", In::Decimal},
                        {"个人本金额", "l.grbje, l.ywxh", "grbje", In::Decimal},
                        {"个人本金额（单位）", "l.grbje_dw, l.ywxh", "grbje_dw", In::Decimal},
                        {"操作员", "l.czy COLLATE GBK, l.ywxh", "czy", In::Text},
                        {"操作时间", "l.czsj, l.ywxh", "czsj", In::Text}};
        // The first item of each filter lists everything. The category items are display names
        // ("三月定期"), not the stored category text.
        k.line_state_items = {"全部", "活期", "定期", "封存"};
        k.line_category_items = {"全部存款", "活期存款", "封存存款", "三月定期", "六月定期",
                                 "一年定期", "二年定期", "三年定期", "五年定期"};
        // The actual total is dwbje plus grbje summed over the lines, rounded to cents because
        // round_total is set.
        k.line_amounts = {"dwbje", "grbje"};
        k.round_total = true;
        k.method_empty = "缴存方式不能为空！";
        k.cheque_ticket_length = "缴存方式是“支票”时，票号的长度必须是8！请重新录入！";
        k.planned_empty = "计划缴存总金额不能为空！";
        k.planned_not_positive = "计划缴存总金额不能小于等于0！";
        k.batch_table_title = "缴存大流水库";
        k.post_planned_not_positive = "该笔大流水帐的计划缴存总金额小于等于0，不能在进行记帐确认！";
        k.post_planned_not_actual = "该笔大流水帐的计划缴存总金额不等于实际缴存总金额，不能在进行记帐确认！";
        // The function must take (ui::Session&, long long pzh) and return nullopt or a refusal
        // text, matching check_lines.
        k.check_lines = check_deposit_lines;
        return k;
    }();
    return kind;
}

// Captions come out in the same order as the items, so a chosen index is also an index into sorts.
std::vector<std::string> sort_captions(const std::vector<SortItem>& sorts) {
    std::vector<std::string> captions;
    for (const SortItem& s : sorts) captions.push_back(s.caption);
    return captions;
}

}  // namespace business
