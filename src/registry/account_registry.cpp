/*
 * Builds the SQL that lists and searches jbxx_zhxxk for the account window. Each of the ten sorts
 * pairs a caption with an ORDER BY clause, and account_where supplies the filter's WHERE text and
 * its numbered parameters. Searches append one more numbered parameter after the filter's and run
 * in the sort's order, so the first hit is the first matching row of the listed order.
 * search_account prompts for the text, runs search_accounts and shows the refusal or not-found
 * message itself.
 */
#include "registry/account_registry.h"

#include "base/format.h"
#include "registry/account_messages.h"
#include "registry/community_registry.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace registry {

namespace {

// One entry per sort: the caption shown and matched against user choices, and the clause appended
// after the WHERE text.
struct SortInfo {
    const char* caption;
    const char* order;
};

// Type and state take one of a few names: each sorts by its rank in GBK (pinyin) order, and only
// a name outside the set by the collation, so 100,000 equal names cost no collation calls.
#define PALVOR_TYPE_ORDER                                                                               \
    "CASE zhlx WHEN '到幢' THEN 1 WHEN '到单位' THEN 2 WHEN '到户' THEN 3 WHEN '到小区' THEN 4 ELSE 5 END, " \
    "CASE WHEN zhlx NOT IN ('到幢', '到单位', '到户', '到小区') THEN zhlx END COLLATE GBK"
#define PALVOR_STATE_ORDER                                                                   \
    "CASE zhzt WHEN '定期' THEN 1 WHEN '封存' THEN 2 WHEN '活期' THEN 3 ELSE 4 END, "     \
    "CASE WHEN zhzt NOT IN ('定期', '封存', '活期') THEN zhzt END COLLATE GBK"

// Texts sort in GBK (pinyin) order; every order ends on the number, so rows of equal keys keep
// one order between the grid's windows, the search and the report.
const SortInfo kSorts[kAccountSortCount] = {
    {"帐户编号", " ORDER BY zhbh"},
    {"银行帐号", " ORDER BY yhzh COLLATE GBK, zhbh"},
    {"类型状态", " ORDER BY " PALVOR_TYPE_ORDER ", " PALVOR_STATE_ORDER ", zhbh"},
    {"状态类型", " ORDER BY " PALVOR_STATE_ORDER ", " PALVOR_TYPE_ORDER ", zhbh"},
    {"余额", " ORDER BY ye, zhbh"},
    {"单位利息余额", " ORDER BY gblx_dw, zhbh"},
    {"个人利息余额", " ORDER BY gblx_gr, zhbh"},
    {"开户日期", " ORDER BY khrq, zhbh"},
    {"起息日期", " ORDER BY qxrq, zhbh"},
    {"到期日期", " ORDER BY dqrq, zhbh"},
};

// Tries the columns one at a time, each with its own query. The first column that has any match
// wins, even when a later column's match would sort earlier. For example, with ByTypeState and
// "定期", zhlx holds no such value, so the search falls through to zhzt.
AccountSearchResult first_text(store::Database& db, AccountSort sort, const AccountFilter& filter,
                               std::initializer_list<const char*> columns, const std::string& text,
                               const char* not_found) {
    for (const char* column : columns) {
        AccountWhere w = account_where(filter);
        // The search value takes the next parameter number after the filter's, e.g. two filter
        // parameters make it ?3.
        auto st = db.prepare("SELECT zhbh FROM jbxx_zhxxk WHERE " + w.sql + " AND " + column + " = ?" +
                             std::to_string(w.params.size() + 1) + account_order_by(sort) + " LIMIT 1");
        ui::bind_values(st, w.params);
        st.bind(int(w.params.size()) + 1, text);
        // LIMIT 1 under the sort's ORDER BY makes this the first matching row in the listed order.
        if (st.step()) return {st.integer(0), ""};
    }
    return {std::nullopt, not_found};
}

// Amounts match as the grid shows them, to the cent: 1000.3 finds 1000.30.
AccountSearchResult first_amount(store::Database& db, AccountSort sort, const AccountFilter& filter,
                                 const char* column, const std::string& text, const char* invalid,
                                 const char* not_found) {
    double value = 0;
    // Text that is not a number is refused with the column's own message before any query runs.
    if (!palvor::parse_number(text, value)) return {std::nullopt, invalid};
    // Stored amounts are compared as formatted money strings, not as doubles, so values that
    // differ only beyond the cent still match.
    const std::string wanted = palvor::format_money(value);
    const AccountWhere w = account_where(filter);
    auto st = db.prepare(std::string("SELECT zhbh, ") + column + " FROM jbxx_zhxxk WHERE " + w.sql +
                         account_order_by(sort));
    ui::bind_values(st, w.params);
    // Every filtered row is read in sort order until the first match, so a miss scans the whole
    // filtered list.
    while (st.step())
        if (palvor::format_money(st.real(1)) == wanted) return {st.integer(0), ""};
    return {std::nullopt, not_found};
}

}  // namespace

const char* const kAccountListColumns =
    "zhbh, yhzh, zhlx, zhzt, zhlb, xqmc, zmc, hmc, ll, ye, dwjc_yjlx, gblx_dw, dwbl, dwbje, grjc_yjlx, gblx_gr, grbl,"
    " grbje, khrq, qxrq, dqrq, cczmffbz, xqbh, zbh, hbh, wdzbj";

// The enum value is used as an index, so the order of AccountSort must match the order of kSorts.
const char* account_sort_caption(AccountSort sort) { return kSorts[int(sort)].caption; }

// Linear match on the exact caption text; any other text gives nullopt.
std::optional<AccountSort> account_sort_of(const std::string& caption) {
    for (int i = 0; i < kAccountSortCount; ++i)
        if (caption == kSorts[i].caption) return AccountSort(i);
    return std::nullopt;
}

std::string account_order_by(AccountSort sort) { return kSorts[int(sort)].order; }

std::string account_list_sql(AccountSort sort, const AccountFilter& filter) {
    return std::string("SELECT ") + kAccountListColumns + " FROM jbxx_zhxxk WHERE " + account_where(filter).sql +
           account_order_by(sort);
}

// Number → 0; the three amount sorts → 1; the bank account, type/state and date sorts → 2.
int account_search_mode(AccountSort sort) {
    switch (sort) {
        case AccountSort::ByNumber:
            return 0;
        case AccountSort::ByBalance:
        case AccountSort::ByUnitInterest:
        case AccountSort::ByPersonalInterest:
            return 1;
        default:
            return 2;
    }
}

AccountSearchResult search_accounts(store::Database& db, AccountSort sort, const AccountFilter& filter,
                                    const std::string& text) {
    switch (sort) {
        case AccountSort::ByNumber: {
            // A non-integer is refused before querying.
            auto n = parse_integer(text);
            if (!n) return {std::nullopt, msg::kZhbhNotNumber};
            AccountWhere w = account_where(filter);
            // No ORDER BY here: the filter plus zhbh equality decides the row.
            auto st = db.prepare("SELECT zhbh FROM jbxx_zhxxk WHERE " + w.sql + " AND zhbh = ?" +
                                 std::to_string(w.params.size() + 1));
            ui::bind_values(st, w.params);
            st.bind(int(w.params.size()) + 1, std::int64_t(*n));
            if (st.step()) return {st.integer(0), ""};
            return {std::nullopt, msg::kNoSuchAccountNumber};
        }
        case AccountSort::ByBankAccount:
            return first_text(db, sort, filter, {"yhzh"}, text, msg::kNoSuchBankAccount);
        case AccountSort::ByTypeState:
            return first_text(db, sort, filter, {"zhlx", "zhzt", "zhlb"}, text, msg::kNoSuchTypeState);
        case AccountSort::ByStateType:
            return first_text(db, sort, filter, {"zhzt", "zhlb", "zhlx"}, text, msg::kNoSuchStateType);
        case AccountSort::ByBalance:
            return first_amount(db, sort, filter, "ye", text, msg::kYeNotNumber, msg::kNoSuchBalance);
        case AccountSort::ByUnitInterest:
            return first_amount(db, sort, filter, "gblx_dw", text, msg::kGblxDwNotNumber, msg::kNoSuchInterest);
        case AccountSort::ByPersonalInterest:
            return first_amount(db, sort, filter, "gblx_gr", text, msg::kGblxGrNotNumber, msg::kNoSuchInterest);
        case AccountSort::ByOpeningDate:
            return first_text(db, sort, filter, {"khrq"}, text, msg::kNoSuchOpeningDate);
        case AccountSort::ByValueDate:
            return first_text(db, sort, filter, {"qxrq"}, text, msg::kNoSuchValueDate);
        case AccountSort::ByMaturityDate:
            return first_text(db, sort, filter, {"dqrq"}, text, msg::kNoSuchMaturityDate);
    }
    // Reached only for a value outside the enum's named sorts.
    return {std::nullopt, msg::kNoSuchAccountNumber};
}

std::optional<long long> search_account(ui::Session& session, AccountSort sort, const AccountFilter& filter) {
    std::string text;
    const std::string prompt = std::string("请输入要查找的“") + account_sort_caption(sort) + "”：";
    // A cancelled prompt returns nullopt without any message.
    if (!session.prompter.input_text(ui::msg::kCaptionSearch, prompt, text, account_search_mode(sort)))
        return std::nullopt;
    auto found = search_accounts(session.db, sort, filter, text);
    // The message is shown only when no number came back, whether the input was refused or not
    // found.
    if (!found.zhbh) session.prompter.error(ui::caption::kWarning, found.message);
    return found.zhbh;
}

}  // namespace registry
