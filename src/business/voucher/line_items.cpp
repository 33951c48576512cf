/*
 * Supplies the fixed item lists of the line entry combo boxes as function-local statics. Each list
 * is built on its first call, and every caller shares the same vector by reference.
 */
#include "business/voucher/line_items.h"

namespace business {

const std::vector<std::string>& entry_type_items() {
    static const std::vector<std::string> items = {kToBuilding, kToHousehold};
    return items;
}
const std::vector<std::string>& entry_state_items() {
    static const std::vector<std::string> items = {"活期", "定期", "封存"};
    return items;
}
const std::vector<std::string>& entry_categories(const std::string& state) {
    static const std::vector<std::string> current = {"活期存款"};
    static const std::vector<std::string> fixed = {"三个月定期存款", "六个月定期存款", "一年定期存款",
                                                   "二年定期存款",   "三年定期存款",   "五年定期存款"};
    static const std::vector<std::string> sealed = {"封存存款"};
    static const std::vector<std::string> none;
    // States are compared by exact text, so 定期 returns six categories, while 活期 and 封存 return one
    // each.
    if (state == "活期") return current;
    if (state == "定期") return fixed;
    if (state == "封存") return sealed;
    return none;
}
const std::vector<std::string>& basis_items() {
    static const std::vector<std::string> items = {"按比例", "按标准"};
    return items;
}
const std::vector<std::string>& house_type_items() {
    // The last item is the empty text, which the combo box lists as a blank choice.
    static const std::vector<std::string> items = {"房改房", "集资建房", "商品房", "经济适用房", ""};
    return items;
}
const std::vector<std::string>& id_type_items() {
    static const std::vector<std::string> items = {"公民身份证", "军官证", "护照"};
    return items;
}

}  // namespace business
