#include "business/deposit_lines.h"

#include "base/format.h"
#include "business/voucher_kind.h"
#include "registry/account_filter.h"
#include "store/sqlite.h"

namespace business {
namespace {

const VoucherKind& kind() { return deposit_kind(); }

// A column holding one of a few names sorts by the name's rank in GBK (pinyin) order; only a
// name outside the set goes through the collation.
std::string ranked(const std::string& column, std::initializer_list<const char*> names_in_gbk_order) {
    std::string rank = "CASE " + column, in;
    int i = 0;
    for (const char* n : names_in_gbk_order) {
        rank += std::string(" WHEN '") + n + "' THEN " + std::to_string(++i);
        in += std::string(in.empty() ? "'" : ", '") + n + "'";
    }
    rank += " ELSE " + std::to_string(i + 1) + " END";
    return rank + ", CASE WHEN " + column + " NOT IN (" + in + ") THEN " + column + " END COLLATE GBK";
}

std::string order_by(LineSort sort) {
    const std::string type = ranked("l.zhlx", {"到幢", "到单位", "到户", "到小区"});
    const std::string state = ranked("l.zhzt", {"定期", "封存", "活期"});
    const std::string category = ranked("l.zhlb", {"二年定期存款", "封存存款", "活期存款", "六个月定期存款",
                                                   "三个月定期存款", "三年定期存款", "五年定期存款", "一年定期存款"});
    switch (sort) {
        case LineSort::Zhbh: return "l.zhbh, l.ywxh";
        case LineSort::Zh: return "l.zh COLLATE GBK, l.ywxh";
        case LineSort::TypeState: return type + ", " + state + ", " + category + ", l.ywxh";
        case LineSort::StateType: return state + ", " + category + ", " + type + ", l.ywxh";
        case LineSort::Jczt: return ranked("l.jczt", {"初存", "续存"}) + ", l.ywxh";
        case LineSort::Dwbje: return "l.dwbje, l.ywxh";
        case LineSort::Grbje: return "l.grbje, l.ywxh";
        case LineSort::GrbjeDw: return "l.grbje_dw, l.ywxh";
        case LineSort::Czy: return "l.czy COLLATE GBK, l.ywxh";
        case LineSort::Czsj: return "l.czsj, l.ywxh";
        case LineSort::Ywxh: break;
    }
    return "l.ywxh";
}

// The lines the window lists for the filter; parameters ?1 (pzh), ?2 (kind), then the filter's.
LineQuery where(long long pzh, const LineFilter& f) {
    LineQuery w{" FROM " + kind().line_table + " l JOIN jbxx_zhxxk a ON a.zhbh = l.zhbh WHERE l.pzh = ?1 AND l.pzlx = ?2",
                {std::int64_t(pzh), kind().pzlx}};
    auto add = [&](const char* column, const std::vector<std::string>& items, int chosen,
                   std::optional<std::string> (*stored)(const std::string&)) {
        if (chosen <= 0 || std::size_t(chosen) >= items.size()) return;
        w.params.push_back(stored(items[std::size_t(chosen)]).value_or(""));
        w.sql += std::string(" AND l.") + column + " = ?" + std::to_string(w.params.size());
    };
    add("zhlx", line_type_items(), f.type, registry::account_type_name);
    add("zhzt", line_state_items(), f.state, registry::account_state_name);
    add("zhlb", line_category_items(), f.category, registry::account_category_name);
    return w;
}

std::string select_columns() {
    std::string s;
    auto add = [&](const char* table, const char* column) {
        s += std::string(s.empty() ? "" : ", ") + table + "." + column + " AS " + column;
    };
    for (const auto& c : deposit_line_grid()) {
        const std::string name = c.column;
        add(name == "xqmc" || name == "zmc" || name == "hmc" ? "a" : "l", c.column);
    }
    for (const char* rest : {"pzh", "pzlx", "jbjgbh", "jcmxfl", "jcfs", "ph", "jczje", "grbl_dw", "grbje_dw", "jzbs",
                             "sbbz"})
        add("l", rest);
    return s;
}

}  // namespace

const std::vector<std::string>& line_sort_items() {
    static const std::vector<std::string> items = {"小流水号",   "存款帐户编号", "存款帐号",   "类型状态",
                                                   "状态类型",   "缴存状态",     "单位本金额", "个人本金额",
                                                   "个人本金额（单位）", "操作员", "操作时间"};
    return items;
}

const std::vector<std::string>& line_type_items() { return registry::account_type_items(); }
const std::vector<std::string>& line_state_items() { return registry::account_state_items(); }
const std::vector<std::string>& line_category_items() { return registry::account_category_items(); }

const std::vector<LineGridColumn>& deposit_line_grid() {
    static const std::vector<LineGridColumn> grid = {
        {"ywxh", "小流水号"},
        {"zzrq", "小流水日期"},
        {"zhbh", "存款帐户编号"},
        {"zh", "存款帐号"},
        {"zhlx", "存款类型"},
        {"zhzt", "存款状态"},
        {"zhlb", "存款类别"},
        {"jczt", "缴存状态"},
        {"dwjc_yjlx", "单位缴存依据类型", true},
        {"dwbl", "单位比例", true},
        {"dwbje", "单位缴存额", false, true},
        {"grjc_yjlx", "个人缴存依据类型", true},
        {"grbl", "个人比例", true},
        {"grbje", "个人缴存额", false, true},
        {"fwlx", "房屋类型"},
        {"skrq", "收款日期"},
        {"dwdjh", "单位登记号"},
        {"xqbh", "小区编号"},
        {"zbh", "幢编号"},
        {"hbh", "户编号"},
        {"jzrq", "记帐日期"},
        {"czy", "操作员"},
        {"czsj", "操作时间"},
        {"bz", "备注"},
        {"xqmc", "小区名称"},
        {"zmc", "幢名称"},
        {"hmc", "户名称"},
    };
    return grid;
}

LineQuery deposit_line_list(long long pzh, const LineFilter& filter, LineSort sort) {
    LineQuery w = where(pzh, filter);
    return {"SELECT " + select_columns() + w.sql + " ORDER BY " + order_by(sort), std::move(w.params)};
}

LineTotals deposit_line_totals(store::Database& db, long long pzh, const LineFilter& filter) {
    const LineQuery w = where(pzh, filter);
    auto st = db.prepare("SELECT count(*), total(l.dwbje), total(l.grbje)" + w.sql);
    ui::bind_values(st, w.params);
    LineTotals t;
    if (st.step()) t = {st.integer(0), st.real(1), st.real(2)};
    return t;
}

std::optional<long long> deposit_line_find(store::Database& db, long long pzh, const LineFilter& filter, LineSort sort,
                                           const std::string& column, const ui::SqlValue& value) {
    LineQuery w = where(pzh, filter);
    const std::string qualified = "l." + store::quote_identifier(column);
    if (const double* amount = std::get_if<double>(&value)) {
        const std::string wanted = palvor::format_money(*amount);
        auto st = db.prepare("SELECT l.ywxh, " + qualified + w.sql + " ORDER BY " + order_by(sort));
        ui::bind_values(st, w.params);
        while (st.step())
            if (palvor::format_money(st.real(1)) == wanted) return st.integer(0);
        return std::nullopt;
    }
    w.params.push_back(value);
    auto st = db.prepare("SELECT l.ywxh" + w.sql + " AND " + qualified + " = ?" + std::to_string(w.params.size()) +
                         " ORDER BY " + order_by(sort) + " LIMIT 1");
    ui::bind_values(st, w.params);
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

std::optional<BatchHeader> deposit_batch_header(store::Database& db, long long pzh) {
    auto st = db.prepare("SELECT pzh, zzrq, jczje, jzrq FROM " + kind().batch_table + " WHERE pzh = ?1 AND pzlx = ?2");
    st.bind(1, std::int64_t(pzh)).bind(2, kind().pzlx);
    if (!st.step()) return std::nullopt;
    return BatchHeader{st.integer(0), st.text(1), st.real(2), st.text(3)};
}

}  // namespace business
