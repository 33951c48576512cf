#pragma once
// The item lists of the line entry dialogs, shared by every voucher kind.
#include <string>
#include <vector>

namespace business {

inline constexpr const char* kToBuilding = "到幢";
inline constexpr const char* kToHousehold = "到户";

const std::vector<std::string>& entry_type_items();   // "到幢", "到户"
const std::vector<std::string>& entry_state_items();  // "活期", "定期", "封存"
// The categories of a state, first the one selected after a change; empty for another text.
const std::vector<std::string>& entry_categories(const std::string& state);
const std::vector<std::string>& basis_items();       // "按比例", "按标准"
const std::vector<std::string>& house_type_items();  // "房改房", "集资建房", "商品房", "经济适用房", ""
const std::vector<std::string>& id_type_items();     // "公民身份证", "军官证", "护照"

}  // namespace business
