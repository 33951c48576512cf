/*
 * Runs the single-step flow that the four choosers share. Each public method calls ask, which
 * reports the request through asked, checks that the list has rows, and only then lets the virtual
 * choose_row or choose_account pick a key; answer then reads that key into a typed result.
 * Subclasses supply only the choosing, while this file fixes the order of steps and the mapping to
 * NoRows, Nothing or Row.
 */
#include "registry/choosers.h"

#include "registry/chooser_queries.h"

namespace registry {

const char* chooser_name(ChooserKind kind) {
    switch (kind) {
        case ChooserKind::Community: return "TfrmXZXQ";
        case ChooserKind::Building: return "TfrmXZZ";
        case ChooserKind::Household: return "TfrmXZH";
        case ChooserKind::Account: break;
    }
    return "TfrmXZYHZH";
}

// An empty chooser is never shown: the caller tells the user with its own message.
Choosers::Asked Choosers::ask(ChooserKind kind, const ChooserQuery& query, const AccountPreset* preset) {
    // asked runs before the row check, so it also sees requests that end with no rows.
    asked(kind, query, preset);
    // An empty list returns rows false and no key, and no dialog is shown.
    if (!query_has_rows(db_, query)) return {};
    // A preset means the account chooser; every other kind goes to choose_row.
    auto key = preset ? choose_account(*preset) : choose_row(kind, query);
    // Key 0 is how "nothing chosen" reads: such a row cannot be chosen.
    if (key && *key == 0) key.reset();
    return {true, key};
}

namespace {

template <class Result, class Read>
Choice<Result> answer(bool rows, std::optional<long long> key, Read read) {
    // No rows takes precedence over no key; a key whose row is not found reads as Nothing, the
    // same as a cancel.
    if (!rows) return {Chosen::NoRows};
    if (!key) return {Chosen::Nothing};
    auto result = read(*key);
    if (!result) return {Chosen::Nothing};
    return {Chosen::Row, std::move(*result)};
}

}  // namespace

Choice<CommunityResult> Choosers::community(const ChooserQuery& query) {
    auto a = ask(ChooserKind::Community, query, nullptr);
    return answer<CommunityResult>(a.rows, a.key, [this](long long k) { return read_community_result(db_, k); });
}

Choice<BuildingResult> Choosers::building(const ChooserQuery& query) {
    auto a = ask(ChooserKind::Building, query, nullptr);
    return answer<BuildingResult>(a.rows, a.key, [this](long long k) { return read_building_result(db_, k); });
}

Choice<HouseholdResult> Choosers::household(const ChooserQuery& query) {
    auto a = ask(ChooserKind::Household, query, nullptr);
    return answer<HouseholdResult>(a.rows, a.key, [this](long long k) { return read_household_result(db_, k); });
}

Choice<AccountResult> Choosers::account(const AccountPreset& preset) {
    auto a = ask(ChooserKind::Account, account_chooser_query(preset), &preset);
    return answer<AccountResult>(a.rows, a.key, [this](long long k) { return read_account_result(db_, k); });
}

}  // namespace registry
