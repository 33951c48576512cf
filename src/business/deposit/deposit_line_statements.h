/*
 * Keeps one database reference, a LinePlace built on that same database, a map of rates and one
 * optional slot per SQL statement the deposit line book runs. The get method hands a slot, the
 * database and the SQL to kept_statement, which keeps the prepared statement in that slot for
 * later calls.
 */
#pragma once
// Inside the deposit line book: its statements, prepared at their first use.
#include <map>
#include <optional>
#include <string>

#include "business/deposit/deposit_line_entry.h"
#include "business/voucher/kept_statement.h"
#include "business/voucher/line_place.h"

namespace business {

struct DepositLineBook::Statements {
    explicit Statements(store::Database& db) : db(db), place(db) {}
    store::Database& db;
    LinePlace place;
    std::map<std::string, std::string> rates;
    std::optional<store::Statement> next_ywxh, line_exists, next_zhbh, account, insert_account,
        add_to_account, insert_line, taken_building, taken_household;

    // Each statement uses its own slot, so two SQL texts must never share one member.
    KeptStatement get(std::optional<store::Statement>& slot, const char* sql) {
        return kept_statement(slot, db, sql);
    }
};

}  // namespace business
