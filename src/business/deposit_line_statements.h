#pragma once
// Inside the deposit line book: its statements, prepared at their first use.
#include <optional>

#include "business/deposit_line_entry.h"
#include "store/sqlite.h"

namespace business {

struct DepositLineBook::Statements {
    explicit Statements(store::Database& db) : db(db) {}
    store::Database& db;
    std::optional<store::Statement> next_ywxh, line_exists, next_zhbh, xqbh, zbh, hbh, account, bank, insert_account,
        add_to_account, insert_line;

    store::Statement& get(std::optional<store::Statement>& slot, const char* sql) {
        if (!slot) slot.emplace(db, sql);
        else slot->reset();
        return *slot;
    }
};

}  // namespace business
