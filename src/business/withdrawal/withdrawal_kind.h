#pragma once
// The withdrawal kind's own pieces beside its VoucherKind (withdrawal_kind()).
#include <string>
#include <vector>

namespace store {
class Database;
}

namespace business {

// The purposes a withdrawal may have: those coded 09, 11 and 99, in table order.
std::vector<std::string> withdrawal_purposes(store::Database& db);

}  // namespace business
