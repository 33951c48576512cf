#pragma once
// The look-ups behind the names and account fields of the line entry dialogs (deposit, and the
// withdrawal twin): a typed name or number found in the registry, every value bound. UI-free.
#include <memory>
#include <optional>
#include <string>

#include "registry/choosers.h"

namespace store {
class Database;
}

namespace business {

// An account as the line entry compares and shows it.
struct AccountSeen {
    long long zhbh = 0;
    std::string yhzh, zhlx, zhzt, zhlb, fwlx, dqrq;
    std::string xqmc, zmc, hmc;
    std::string dwjc_yjlx, grjc_yjlx;
    double dwbl = 0, grbl = 0, dwbje = 0, grbje = 0, ye = 0, ll = 0, gblx_gr = 0;
};
// The look-ups with their statements prepared once, for callers that enter many lines.
class LinePlace {
public:
    explicit LinePlace(store::Database& db);
    ~LinePlace();
    LinePlace(const LinePlace&) = delete;
    LinePlace& operator=(const LinePlace&) = delete;

    std::optional<registry::CommunityResult> community_named(const std::string& xqmc);
    std::optional<registry::BuildingResult> building_named(long long xqbh, const std::string& zmc);
    std::optional<registry::HouseholdResult> household_named(long long xqbh, long long zbh, const std::string& fhxm);
    std::optional<AccountSeen> account_numbered(long long zhbh);
    std::optional<AccountSeen> account_of_bank(const std::string& yhzh);
    // The first account (lowest zhbh) of a place: community and building, and the household when
    // `hbh` is given (到户), of the type and state, and of the category unless it is nullopt.
    std::optional<AccountSeen> first_account(long long xqbh, long long zbh, std::optional<long long> hbh,
                                             const std::string& zhlx, const std::string& zhzt,
                                             const std::optional<std::string>& zhlb);

private:
    struct Statements;
    std::unique_ptr<Statements> st_;
};

// A name as typed, found as stored; the results are those the choosers give.
std::optional<registry::CommunityResult> community_named(store::Database& db, const std::string& xqmc);
std::optional<registry::BuildingResult> building_named(store::Database& db, long long xqbh, const std::string& zmc);
std::optional<registry::HouseholdResult> household_named(store::Database& db, long long xqbh, long long zbh,
                                                         const std::string& fhxm);

std::optional<AccountSeen> account_numbered(store::Database& db, long long zhbh);
std::optional<AccountSeen> account_of_bank(store::Database& db, const std::string& yhzh);

// Leaving the account number (by_number) or the bank account: the first of type, state and
// category that differs from the account's, as its "该编号的…"/"该帐号的…" text; nullopt when
// all three agree.
std::optional<std::string> account_mismatch(const AccountSeen& a, const std::string& zhlx, const std::string& zhzt,
                                            const std::string& zhlb, bool by_number);

}  // namespace business
