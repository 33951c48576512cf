#pragma once
// 查找 of the journal window: asks for a value of the current sort item and finds the first
// listed entry holding it. UI-free apart from the prompter.
#include <optional>

#include "business/journal/journal_list.h"

namespace ui {
struct Session;
}

namespace business {

// The zlsh of the entry found; nullopt after the bad-input or not-found message, or when the
// user cancelled. 总流水号 searches the centre's number (zxlsh), as users have always typed it.
std::optional<long long> search_journal(ui::Session& session, JournalSort sort, const JournalFilter& filter);

}  // namespace business
