/*
 * Looks up roster kinds by their palvorctl code in a fixed list that holds the deposit roster; the
 * lookup returns the first match or nullptr, and the codes come back in list order.
 */
#include "rosters/roster_kind.h"

namespace rosters {

namespace {
const std::vector<const RosterKind*>& kinds() {
    static const std::vector<const RosterKind*> all = {&deposit_roster()};
    return all;
}
}  // namespace

const RosterKind* roster_kind(const std::string& code) {
    for (const RosterKind* k : kinds())
        if (k->code == code) return k;
    return nullptr;
}

std::vector<std::string> roster_codes() {
    std::vector<std::string> codes;
    for (const RosterKind* k : kinds()) codes.push_back(k->code);
    return codes;
}

}  // namespace rosters
