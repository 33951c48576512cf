#pragma once
// Choosers for tests of their callers: every request is recorded, and a chooser that would be
// shown answers from a script with the row of a given key or a cancel. Unscripted showings are
// cancelled; a scripted key the list does not hold throws (the test expected another list).
//
//   registry::ScriptedChoosers choosers(root.db);
//   choosers.answer_key(3);
//   window.pick_community(choosers);           // the caller under test
//   EXPECT_EQ(choosers.requests.back().query.sql, "...");
#include <deque>
#include <optional>
#include <vector>

#include "registry/choosers.h"

namespace registry {

class ScriptedChoosers : public Choosers {
public:
    explicit ScriptedChoosers(store::Database& db) : Choosers(db) {}

    struct Request {
        ChooserKind kind;
        ChooserQuery query;                   // for the account chooser: the list of its preset
        std::optional<AccountPreset> preset;  // the account chooser's only
        bool shown = false;                   // false when the list had no rows
    };
    std::vector<Request> requests;

    void answer_key(long long key) { answers_.push_back(key); }
    void answer_cancel() { answers_.push_back(std::nullopt); }

protected:
    void asked(ChooserKind kind, const ChooserQuery& query, const AccountPreset* preset) override;
    std::optional<long long> choose_row(ChooserKind kind, const ChooserQuery& query) override;
    std::optional<long long> choose_account(const AccountPreset& preset) override;

private:
    std::deque<std::optional<long long>> answers_;
};

}  // namespace registry
