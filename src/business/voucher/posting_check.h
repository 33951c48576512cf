#pragma once
// The posting check of deposit and withdrawal batches: every line's building, and for 到户 lines
// its household, must exist with positive storeys, areas and prices. Lines in key order, one query
// for all.

#include <optional>
#include <string>

namespace ui {
struct Session;
}

namespace business {

// nullopt when every line passes; else the text naming the first failing line and test.
// Shows "正在检测小流水数据，请稍候..." progress while it runs.
std::optional<std::string> check_lines_registry(ui::Session& session, const std::string& line_table, long long pzh);

}  // namespace business
