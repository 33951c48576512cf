/*
 * Builds the pieces shared by kinds whose lines each name one account: the ranked ORDER BY text,
 * the type, state and category filter groups, and the common line sort items. It also lists the
 * kinds and extracts sort captions. Every order string is raw SQL that goes into an ORDER BY
 * clause.
 */
#include "business/voucher/voucher_kind.h"

#include "registry/account_filter.h"
#include "registry/account_messages.h"

namespace business {

// Example: ("c", {"a","b"}) gives "CASE c WHEN 'a' THEN 1 WHEN 'b' THEN 2 ELSE 3 END, CASE WHEN c
// NOT IN ('a', 'b') THEN c END COLLATE GBK". Listed names sort by their rank and every other value
// sorts after them. The second key is null for listed names, so the collation orders only the
// other values among themselves.
std::string ranked_order(const std::string& column, std::initializer_list<const char*> names_in_gbk_order) {
    std::string rank = "CASE " + column, in;
    int i = 0;
    for (const char* n : names_in_gbk_order) {
        rank += std::string(" WHEN '") + n + "' THEN " + std::to_string(++i);
        in += std::string(in.empty() ? "'" : ", '") + n + "'";
    }
    return rank + " ELSE " + std::to_string(i + 1) + " END, CASE WHEN " + column + " NOT IN (" + in + ") THEN " +
           column + " END COLLATE GBK";
}

std::vector<LineFilterGroup> account_line_filters(std::vector<std::string> states, std::vector<std::string> categories) {
    // The type group always uses registry::account_type_items(); only the state and category items
    // come from the caller.
    return {{"rgZHLX", registry::msg::kTypeLabel, "zhlx", registry::account_type_items(), registry::account_type_name},
            {"rgZHZT", registry::msg::kStateLabel, "zhzt", std::move(states), registry::account_state_name},
            {"rgZHLB", registry::msg::kCategoryLabel, "zhlb", std::move(categories), registry::account_category_name}};
}

std::string line_type_order() { return ranked_order("l.zhlx", {"到幢", "到单位", "到户", "到小区"}); }
std::string line_state_order() { return ranked_order("l.zhzt", {"定期", "封存", "活期"}); }
std::string line_category_order() {
    return ranked_order("l.zhlb", {"二年定期存款", "封存存款", "活期存款", "六个月定期存款", "三个月定期存款",
                                   "三年定期存款", "五年定期存款", "一年定期存款"});
}

std::vector<SortItem> account_line_sorts(std::vector<SortItem> own) {
    using In = SortItem::Input;
    const std::string type = line_type_order(), state = line_state_order(), category = line_category_order();
    // Each order ends in l.ywxh, so ties keep line number order. The two class items carry
    // fallback columns for 查找.
    std::vector<SortItem> sorts = {
        {"小流水号", "l.ywxh", "ywxh", In::Digits},
        {"存款帐户编号", "l.zhbh, l.ywxh", "zhbh", In::Digits},
        {"存款帐号", "l.zh COLLATE GBK, l.ywxh", "zh", In::Text},
        {"类型状态", type + ", " + state + ", " + category + ", l.ywxh", "zhlx", In::Text, {"zhzt", "zhlb"}},
        {"状态类型", state + ", " + category + ", " + type + ", l.ywxh", "zhzt", In::Text, {"zhlb", "zhlx"}}};
    // The kind's own items sit between the common items and the 操作员 and 操作时间 items.
    for (SortItem& s : own) sorts.push_back(std::move(s));
    sorts.push_back({"操作员", "l.czy COLLATE GBK, l.ywxh", "czy", In::Text});
    sorts.push_back({"操作时间", "l.czsj, l.ywxh", "czsj", In::Text});
    return sorts;
}

// Deposit comes before withdrawal.
std::vector<const VoucherKind*> voucher_kinds() { return {&deposit_kind(), &withdrawal_kind()}; }

std::vector<std::string> sort_captions(const std::vector<SortItem>& sorts) {
    std::vector<std::string> captions;
    for (const SortItem& s : sorts) captions.push_back(s.caption);
    return captions;
}

}  // namespace business
