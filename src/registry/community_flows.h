#pragma once
// The community window's flows that ask, check and act; UI-free, so palvorctl can run them too.
#include <optional>

#include "registry/community_registry.h"

namespace ui {
struct Session;
}

namespace registry {

// Asks "确定要删除编号为“n”的小区信息吗？", refuses a community that has buildings, deletes.
// True when the community was deleted.
bool delete_community(ui::Session& session, long long xqbh);

// Asks for the value of the sort key and finds the first matching community in list order;
// nullopt after a message (or when the user cancelled).
std::optional<long long> search_community(ui::Session& session, CommunitySort sort);

}  // namespace registry
