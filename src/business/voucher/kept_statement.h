#pragma once
// Statements a book keeps prepared from one call to the next. Using one goes through a guard that
// resets it when the use ends, so a statement is never left pending across a rollback.
#include <optional>
#include <string_view>

#include "store/sqlite.h"

namespace business {

class KeptStatement {
public:
    explicit KeptStatement(store::Statement& st) : st_(st) { st_.reset(); }
    ~KeptStatement() { st_.reset(); }
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;
    store::Statement& operator*() const { return st_; }
    store::Statement* operator->() const { return &st_; }

private:
    store::Statement& st_;
};

// The statement in `slot`, prepared at its first use, for one use.
[[nodiscard]] inline KeptStatement kept_statement(std::optional<store::Statement>& slot, store::Database& db,
                                                  std::string_view sql) {
    if (!slot) slot.emplace(db, sql);
    return KeptStatement(*slot);
}

}  // namespace business
