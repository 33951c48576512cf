// The withdrawal kind: ywcl_zqpzk1 with its lines in ywcl_zqpzk2. Lines take amounts out of an
// existing account; nothing of a withdrawal writes the accounts.
#include "base/text_helpers.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/posting_check.h"
#include "business/voucher/voucher_kind.h"
#include "business/withdrawal/withdrawal_kind.h"
#include "business/withdrawal/withdrawal_messages.h"
#include "store/sqlite.h"

namespace business {
namespace {

constexpr const char* kInternalTransfer = "内部转帐";
constexpr const char* kHousingFund = "住房基金";

std::optional<BatchRefusal> check_method(BatchEntry& e) {
    using R = BatchRefusal;
    if (e.jcfs.empty()) return R{R::Method, msg::kWithdrawalMethodEmpty};
    if (e.jcfs == "支票" || e.jcfs == kInternalTransfer) {
        if (palvor::char_count(e.ph) != 8) return R{R::Ticket, msg::kWithdrawalTicketLength};
    } else if (!e.ph.empty()) {
        return R{R::Ticket, msg::kWithdrawalTicketNotEmpty};
    }
    if (e.jcfs == kInternalTransfer && e.zqqx != kHousingFund) return R{R::Ticket, msg::kWithdrawalDestination};
    return std::nullopt;
}

}  // namespace

std::vector<std::string> withdrawal_purposes(store::Database& db) {
    // The codes are text ("09"): compared as text, so 房屋维修 is never lost to a numeric 9.
    auto st = db.prepare("SELECT mc FROM zqytdmk WHERE dm IN (?1, ?2, ?3) ORDER BY rowid");
    st.bind(1, "09").bind(2, "11").bind(3, "99");
    std::vector<std::string> out;
    while (st.step()) out.push_back(st.text(0));
    return out;
}

const VoucherKind& withdrawal_kind() {
    static const VoucherKind kind = [] {
        using In = SortItem::Input;
        using F = ReportColumn::Format;
        VoucherKind k;
        k.name = "withdrawal";
        k.batch_table = "ywcl_zqpzk1";
        k.line_table = "ywcl_zqpzk2";
        k.pzlx = "支取";
        k.batch_window_name = "TfrmZQYWBL";
        k.batch_window_title = "支取业务管理窗口（大流水帐管理）";
        k.entry_name = "TfrmZQYWBL_ZJXG";
        k.entry_title = "增加修改支取业务（大流水）信息窗口";
        k.lines_name = "TfrmZQYWBL_ZJXG_MX";
        k.lines_title = "支取业务明细管理窗口（小流水帐管理）";
        k.planned_sum_label = "计划支取总金额合计：";
        k.actual_sum_label = "实际支取总金额合计：";
        k.report_button = "上报支取数据";
        k.actual_sum_money = true;
        k.methods = {"主动付款", kInternalTransfer};
        k.has_ticket = k.has_destination = k.has_purpose = k.has_payee = true;
        k.method_label = "支取方式:";
        k.planned_label = "计划支取总金额:";
        k.method_rule = [](const std::string& method) {
            if (method == kInternalTransfer) return MethodRule{true, true, false, std::string(kHousingFund)};
            return MethodRule{true, false, true, std::string()};
        };
        k.check_method = check_method;
        k.purposes = withdrawal_purposes;
        k.batch_columns = {{"pzh", "大流水号"},          {"zzrq", "大流水日期"},    {"jczje", "计划支取总金额"},
                           {"sjjczje", "实际支取金额"},  {"jcfs", "支取方式"},      {"ph", "票号"},
                           {"zqqx", "支取去向"},         {"zqyt", "支取用途"},      {"jzbs", "实际支取笔数"},
                           {"jzrq", "记帐日期"},         {"sbbz", "上报标志", true}, {"czy", "操作员"},
                           {"czsj", "操作时间"},         {"bz", "备注"},            {"skzh", "收款单位帐号"},
                           {"skyhjhh", "收款银行及行号"}};
        k.batch_sorts = {{"大流水号", "pzh", "pzh", In::Digits},
                         {"大流水日期", "zzrq, pzh", "zzrq", In::Text},
                         {"支取方式", "jcfs collate GBK, pzh", "jcfs", In::Text},
                         {"计划支取总金额", "jczje, pzh", "jczje", In::Decimal},
                         {"实际支取总金额", "sjjczje, pzh", "sjjczje", In::Decimal},
                         {"实际支取笔数", "jzbs, pzh", "jzbs", In::Digits},
                         {"记账日期", "jzrq, pzh", "jzrq", In::Text}};
        k.line_columns = {{"ywxh", "小流水号"},       {"zzrq", "小流水日期"},        {"zhbh", "存款帐户编号"},
                          {"zh", "存款帐号"},         {"zhlx", "存款类型"},          {"zhzt", "存款状态"},
                          {"zhlb", "存款类别"},       {"jczt", "支取状态"},          {"zqbj_dw", "单位支取额"},
                          {"zqbj_gr", "个人支取额"},  {"zqbj_lx", "利息支取额"},     {"zqrq", "支取日期"},
                          {"skzh", "收款单位帐号", true}, {"skyhjhh", "收款单位银行及行号", true},
                          {"dwdjh", "单位登记号"},    {"xqbh", "小区编号"},          {"zbh", "幢编号"},
                          {"hbh", "户编号"},          {"jzrq", "记帐日期"},          {"czy", "操作员"},
                          {"czsj", "操作时间"},       {"bz", "备注"},                {"xqmc", "小区名称"},
                          {"zmc", "幢名称"},          {"hmc", "户名称"},             {"pzh", "", true},
                          {"pzlx", "", true},         {"jbjgbh", "", true},          {"zqmxfl", "", true},
                          {"zqfs", "", true},         {"ph", "", true},              {"zqqx", "", true},
                          {"zqyt", "", true},         {"zqzje", "", true},           {"zqbj", "", true},
                          {"zqlx", "", true},         {"ye", "", true},              {"zqbj_gr_dw", "", true},
                          {"sbbz", "", true}};
        k.line_sorts = account_line_sorts({
            {"支取状态", ranked_order("l.jczt", {"部分支取", "销户支取"}) + ", l.ywxh", "jczt", In::Text},
            {"单位支取额", "l.zqbj_dw, l.ywxh", "zqbj_dw", In::Decimal},
            {"个人支取额", "l.zqbj_gr, l.ywxh", "zqbj_gr", In::Decimal},
            {"个人支取额（单位）", "l.zqbj_gr_dw, l.ywxh", "zqbj_gr_dw", In::Decimal}});
        k.line_filters = account_line_filters({"全部", "活期", "定期"},
                                              {"全部存款", "活期存款", "三月定期", "六月定期", "一年定期", "二年定期",
                                               "三年定期", "五年定期"});
        k.lines_planned_label = "计划支取总金额:";
        k.lines_actual_label = "实际支取总金额：";
        k.line_amounts = {"zqbj_dw", "zqbj_gr", "zqbj_lx"};
        k.round_total = false;
        k.line_total_money = true;
        k.planned_empty = "计划支取总金额不能为空！";
        k.planned_invalid = "计划支取总金额输入有误！";
        k.planned_not_positive = "计划支取总金额不能小于等于0！";
        k.batch_table_title = "支取大流水库";
        k.line_table_title = "支取小流水库";
        k.post_planned_not_positive = "该笔大流水帐的计划支取总金额小于等于0，不能在进行记帐确认！";
        k.post_planned_not_actual = "该笔大流水帐的计划支取总金额不等于实际支取总金额，不能在进行记帐确认！";
        k.check_lines = [](ui::Session& s, long long pzh) { return check_lines_registry(s, "ywcl_zqpzk2", pzh); };
        k.batch_report = {"支  取  大  流  水  帐  明  细  表",
                          {{"大流水号", 18, "pzh", F::Right},
                           {"大流水日期", 22, "zzrq"},
                           {"支取方式", 20, "jcfs"},
                           {"票    号", 22, "ph"},
                           {"支取去向", 20, "zqqx"},
                           {"计划总金额", 28, "jczje", F::MoneyOrBlank},
                           {"实际总金额", 28, "sjjczje", F::MoneyOrBlank},
                           {"实际笔数", 18, "jzbs", F::CountOrBlank},
                           {"记帐日期", 22, "jzrq"},
                           {"操作员", 18, "czy"},
                           {"操作日期", 22, "czsj"}},
                          "大流水数目小计：",
                          "大流水数目合计："};
        k.line_report = {"支  取  小  流  水  帐  明  细  表",
                         {{"小流水号", 16, "ywxh", F::Right},
                          {"小流水日期", 22, "zzrq"},
                          {"账户编号", 16, "zhbh", F::Right},
                          {"帐    号", 30, "zh"},
                          {"类型", 12, "zhlx"},
                          {"状态", 10, "zhzt"},
                          {"存款类别", 24, "zhlb"},
                          {"单位支取", 22, "zqbj_dw", F::Money},
                          {"个人支取", 22, "zqbj_gr", F::HouseholdMoney},
                          {"利息支取", 22, "zqbj_lx", F::HouseholdMoney},
                          {"支取合计", 24, "zqbj", F::RowTotal},
                          {"支取日期", 22, "zqrq"}},
                         "小流水数目小计：",
                         "小流水数目合计："};
        return k;
    }();
    return kind;
}

}  // namespace business
