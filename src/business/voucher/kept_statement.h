#pragma once
// Statements a book keeps prepared from one call to the next.
#include <optional>
#include <string_view>

#include "store/sqlite.h"

namespace business {

// The statement in `slot`: prepared at its first use, reset before each later one.
inline store::Statement& kept_statement(std::optional<store::Statement>& slot, store::Database& db,
                                        std::string_view sql) {
    if (!slot) slot.emplace(db, sql);
    else slot->reset();
    return *slot;
}

// Resets a kept statement once its row is read: a statement left pending across a rollback
// must not be reset later.
struct ResetAfter {
    store::Statement& st;
    ~ResetAfter() { st.reset(); }
};

}  // namespace business
