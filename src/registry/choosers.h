#pragma once
// The four choosers as one service: a business window asks in one step and gets "no rows" (it
// shows its own message; no dialog appears), "nothing chosen", or the chosen row's result values.
// The community, building and household choosers list the caller's query; the account chooser
// builds its list from a preset. In the program the choosers are dialogs (DialogChoosers); tests
// of the callers use ScriptedChoosers.
//
//   auto got = choosers.community({"SELECT * FROM jbxx_xqxxk ORDER BY xqmc_px"});
//   if (got.outcome == registry::Chosen::NoRows) prompter.error("提示信息", "无任何小区信息！…");
//   else if (got.chosen()) { xqbh = got.result.xzxq_xqbh; … }
#include <optional>
#include <string>
#include <vector>

#include "ui/sql_value.h"

namespace store {
class Database;
}

namespace registry {

enum class Chosen { NoRows, Nothing, Row };

// A caller's list: a SELECT over the chooser's table with ?-bound values.
struct ChooserQuery {
    std::string sql;
    ui::SqlValues params = {};

    bool operator==(const ChooserQuery&) const = default;
};

// Result values of the community chooser (TfrmXZXQ).
struct CommunityResult {
    long long xzxq_xqbh = 0;
    std::string xzxq_xqmc, xzxq_xqdz;
};

// Result values of the building chooser (TfrmXZZ).
struct BuildingResult {
    long long xzz_zbh = 0;
    std::string xzz_zmc, xzz_zlx;
    long long xzz_zcs = 0;
    double xzz_slzmj = 0, xzz_sldj = 0, xzz_slzje = 0;
};

// Result values of the household chooser (TfrmXZH), with the household's house type.
struct HouseholdResult {
    long long xzh_hbh = 0;
    std::string xzh_fhxm, xzh_dyh, xzh_cg, xzh_fh, xzh_hzxm, xzh_hzzjlx, xzh_hzzjh;
    double xzh_jzmj = 0, xzh_fgcbj = 0, xzh_dj = 0, xzh_zj = 0;
    std::string xz_fwlx;
};

// Result values of the account chooser (TfrmXZYHZH), with the account's house type.
struct AccountResult {
    long long xzzh_zhbh = 0;
    std::string xzzh_yhzh, xzzh_dwjc_yjlx, xzzh_grjc_yjlx;
    double xzzh_dwbl = 0, xzzh_grbl = 0, xzzh_grbl_dw = 0, xzzh_ye = 0;
    double xzzh_dwbje = 0, xzzh_grbje = 0, xzzh_gblx_gr = 0;
    std::string xz_fwlx;
};

// The answer: the result holds zeros and empty texts unless a row was chosen. A row whose key is
// 0 cannot be chosen (its key would read as no choice).
template <class Result>
struct Choice {
    Chosen outcome = Chosen::Nothing;
    Result result = {};
    bool chosen() const { return outcome == Chosen::Row; }
};

// What the caller sets on the account chooser before showing it. Choices are stored names, empty
// for "全部"/"全部存款": type "到户", state "定期", category "一年定期存款". A selected name that is
// not among its list's items is added to them.
struct AccountPreset {
    std::vector<std::string> community_names, building_names, household_names;
    std::string community, building, household;  // selected names; empty: none
    std::string type, state, category;
    // The business windows switch all six off, so the user only picks a row.
    bool names_enabled = true, choices_enabled = true;

    bool operator==(const AccountPreset&) const = default;
};

enum class ChooserKind { Community, Building, Household, Account };

// Object name of each chooser's dialog: "TfrmXZXQ", "TfrmXZZ", "TfrmXZH", "TfrmXZYHZH".
const char* chooser_name(ChooserKind kind);

class Choosers {
public:
    virtual ~Choosers() = default;

    Choice<CommunityResult> community(const ChooserQuery& query);
    Choice<BuildingResult> building(const ChooserQuery& query);
    Choice<HouseholdResult> household(const ChooserQuery& query);
    Choice<AccountResult> account(const AccountPreset& preset);

protected:
    explicit Choosers(store::Database& db) : db_(db) {}

    // Every request, also those that list no rows (no dialog appears for them).
    virtual void asked(ChooserKind, const ChooserQuery&, const AccountPreset*) {}
    // Lets the user choose among the rows of `query` (there is at least one); the key of the
    // chosen row, nullopt for none.
    virtual std::optional<long long> choose_row(ChooserKind kind, const ChooserQuery& query) = 0;
    // The same for the account chooser; the user may change the filters it shows.
    virtual std::optional<long long> choose_account(const AccountPreset& preset) = 0;

    store::Database& db_;

private:
    struct Asked {
        bool rows = false;
        std::optional<long long> key;  // of the chosen row; never 0
    };
    Asked ask(ChooserKind kind, const ChooserQuery& query, const AccountPreset* preset);
};

}  // namespace registry
