#pragma once
// 查找 by a sort item, as the batch and line windows run it: the value asked for and read as the
// item's input, and the refusals.
#include <optional>

#include "business/voucher/voucher_kind.h"
#include "ui/sql_value.h"

namespace business {

// Asks for the value to find under `item` and reads it as the item's input: a whole number, a
// decimal number or the text as typed. nullopt when cancelled or after the refusal is shown.
std::optional<ui::SqlValue> ask_search_value(ui::Session& session, const SortItem& item);
// Tells that no listed row holds the value under `item`.
void tell_not_found(ui::Session& session, const SortItem& item);

}  // namespace business
