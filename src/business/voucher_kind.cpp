#include "business/voucher_kind.h"

#include "business/deposit_posting_check.h"

namespace business {

const VoucherKind& deposit_kind() {
    static const VoucherKind kind = [] {
        using In = SortItem::Input;
        VoucherKind k;
        k.batch_table = "ywcl_jcpzk1";
        k.line_table = "ywcl_jcpzk2";
        k.pzlx = "缴存";
        k.methods = {"支票", "转账", "现金送款薄", "转账通知书"};
        k.transfer_methods = {"转账", "转帐"};
        k.cheque_method = "支票";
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
        k.line_amounts = {"dwbje", "grbje"};
        k.round_total = true;
        k.method_empty = "缴存方式不能为空！";
        k.cheque_ticket_length = "缴存方式是“支票”时，票号的长度必须是8！请重新录入！";
        k.planned_empty = "计划缴存总金额不能为空！";
        k.planned_not_positive = "计划缴存总金额不能小于等于0！";
        k.batch_table_title = "缴存大流水库";
        k.post_planned_not_positive = "该笔大流水帐的计划缴存总金额小于等于0，不能在进行记帐确认！";
        k.post_planned_not_actual = "该笔大流水帐的计划缴存总金额不等于实际缴存总金额，不能在进行记帐确认！";
        k.check_lines = check_deposit_lines;
        return k;
    }();
    return kind;
}

}  // namespace business
