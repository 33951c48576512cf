/*
 * Builds the account condition and the radio item lists from three fixed tables, each pairing a
 * caption with the stored name it stands for. account_where starts from "zhbh >= 0" and appends
 * one " AND column = ?n" per set field, in a fixed order. It pushes each value in the same order,
 * so placeholder n binds params[n - first_param]. captions and stored read the same tables, so
 * item lists and name lookups agree.
 */
#include "registry/account_filter.h"

namespace registry {

namespace {

// Radio items and the stored names they stand for; the first item means all.
struct Item {
    const char* caption;
    const char* stored;
};

// The empty stored name in the first entry of each table means all.
const Item kTypes[] = {{"全部", ""}, {"到单位", "到单位"}, {"到小区", "到小区"}, {"到幢", "到幢"}, {"到户", "到户"}};
const Item kStates[] = {{"全部", ""}, {"活期", "活期"}, {"定期", "定期"}, {"封存", "封存"}};
const Item kCategories[] = {{"全部存款", ""},
                            {"活期存款", "活期存款"},
                            {"封存存款", "封存存款"},
                            {"三月定期", "三个月定期存款"},
                            {"六月定期", "六个月定期存款"},
                            {"一年定期", "一年定期存款"},
                            {"二年定期", "二年定期存款"},
                            {"三年定期", "三年定期存款"},
                            {"五年定期", "五年定期存款"}};

// The captions in table order, so the item meaning all comes first.
template <std::size_t N>
std::vector<std::string> captions(const Item (&items)[N]) {
    std::vector<std::string> out;
    for (const Item& i : items) out.push_back(i.caption);
    return out;
}

template <std::size_t N>
std::optional<std::string> stored(const Item (&items)[N], const std::string& text) {
    for (const Item& i : items)
        if (text == i.caption || (*i.stored && text == i.stored)) return std::string(i.stored);
    return std::nullopt;
}

}  // namespace

AccountWhere account_where(const AccountFilter& f, int first_param) {
    // The fixed base lets every condition start with " AND ". Example: zhlx "到户" and zhzt "定期"
    // with first_param 1 give "zhbh >= 0 AND zhlx = ?1 AND zhzt = ?2".
    AccountWhere w{"zhbh >= 0", {}};
    int n = first_param;
    auto add = [&](const char* column, ui::SqlValue value) {
        w.sql += std::string(" AND ") + column + " = ?" + std::to_string(n++);
        w.params.push_back(std::move(value));
    };
    // The numbers filter whenever they are set, so 0 is a real filter. The names filter only when
    // non-empty.
    if (f.xqbh) add("xqbh", std::int64_t(*f.xqbh));
    if (f.zbh) add("zbh", std::int64_t(*f.zbh));
    if (f.hbh) add("hbh", std::int64_t(*f.hbh));
    if (!f.xqmc.empty()) add("xqmc", f.xqmc);
    if (!f.zmc.empty()) add("zmc", f.zmc);
    if (!f.hmc.empty()) add("hmc", f.hmc);
    if (!f.zhlx.empty()) add("zhlx", f.zhlx);
    if (!f.zhzt.empty()) add("zhzt", f.zhzt);
    if (!f.zhlb.empty()) add("zhlb", f.zhlb);
    return w;
}

const std::vector<std::string>& account_type_items() {
    // Built once on first call, in a function-local static.
    static const auto items = captions(kTypes);
    return items;
}
const std::vector<std::string>& account_state_items() {
    static const auto items = captions(kStates);
    return items;
}
const std::vector<std::string>& account_category_items() {
    static const auto items = captions(kCategories);
    return items;
}

std::optional<std::string> account_type_name(const std::string& item) { return stored(kTypes, item); }
std::optional<std::string> account_state_name(const std::string& item) { return stored(kStates, item); }
std::optional<std::string> account_category_name(const std::string& item) { return stored(kCategories, item); }

}  // namespace registry
