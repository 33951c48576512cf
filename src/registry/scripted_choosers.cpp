/*
 * Records every chooser request, then answers each shown chooser from the front of a queue of
 * scripted keys or cancels.
 */
#include "registry/scripted_choosers.h"

#include <stdexcept>
#include <string>

#include "registry/chooser_queries.h"

namespace registry {

void ScriptedChoosers::asked(ChooserKind kind, const ChooserQuery& query, const AccountPreset* preset) {
    requests.push_back({kind, query, preset ? std::optional<AccountPreset>(*preset) : std::nullopt});
}

std::optional<long long> ScriptedChoosers::choose_row(ChooserKind kind, const ChooserQuery& query) {
    // This relies on asked having recorded the request first; the latest request is the one marked
    // as shown.
    requests.back().shown = true;
    if (answers_.empty()) return std::nullopt;
    auto key = answers_.front();
    answers_.pop_front();
    // A scripted cancel skips the check; a scripted key must be among the rows this query lists,
    // or logic_error is thrown.
    if (key && !query_lists_key(db_, kind, query, *key))
        throw std::logic_error(std::string(chooser_name(kind)) + " does not list key " + std::to_string(*key));
    return key;
}

std::optional<long long> ScriptedChoosers::choose_account(const AccountPreset& preset) {
    // The account chooser uses the same script, with the query built from its preset.
    return choose_row(ChooserKind::Account, account_chooser_query(preset));
}

}  // namespace registry
