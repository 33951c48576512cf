#pragma once
// Rows as text, to compare with what a test expects or with the same tables before a change.
#include <initializer_list>
#include <string>

#include "store/sqlite.h"

namespace testing_support {

// Every row of `sql`'s result, its values joined by '|', a line a row.
std::string rows_text(store::Database& db, const std::string& sql);

// Every row of each of `tables` in the order `order_by`, each line led by its table's name: what a
// refusal has to leave as it found it.
std::string tables_text(store::Database& db, std::initializer_list<const char*> tables,
                        const std::string& order_by = "1, 2");

}  // namespace testing_support
