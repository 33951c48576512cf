#pragma once
// The building window's flows that ask, check and act; UI-free, so palvorctl can run them too.
#include <optional>

#include "registry/building_registry.h"

namespace ui {
struct Session;
}

namespace registry {

// Asks "确定要删除编号为“n”的幢信息吗？", refuses a building that has households, deletes.
// True when the building was deleted.
bool delete_building(ui::Session& session, long long zbh);

// Asks for the value of the sort key and finds the first matching building among those listed
// for community `xqbh` (or all); nullopt after a message (or when the user cancelled).
std::optional<long long> search_building(ui::Session& session, BuildingSort sort, long long xqbh);

}  // namespace registry
