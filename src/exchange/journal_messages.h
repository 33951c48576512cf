#pragma once
// Message texts of the reception of the centre's business journal.
#include <string>

namespace exchange::msg {

inline constexpr const char* kUpdatingJournal = "正在更新中心业务流水信息库，请稍候...";

// "接收中心业务流水成功！共接收信息n条！"
inline std::string journal_received(long long rows) {
    return "接收中心业务流水成功！共接收信息" + std::to_string(rows) + "条！";
}

}  // namespace exchange::msg
