/*
 * Replaces the account table jbxx_zhxxk from a DBF file inside one transaction. merge_account_rows
 * first resolves the field positions and reads the community, building and household owners into
 * maps keyed by name. check_rows then refuses the whole merge with MergeRefused at the first bad
 * row. Only after every row passes is the table emptied and each row inserted, with file codes
 * turned into stored names and owner names into numbers. The run ends by setting sbxzbz_zhxx on
 * every jbxx_dwxxk row and committing, and merge_accounts turns the counts into the success text.
 */
#include "registry/account_merge.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/text_helpers.h"
#include "registry/account_messages.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "ui/progress.h"

namespace registry {

namespace {

// The account number a ckbh text becomes: a whole number in the 32-bit range ("012" is 12).
std::optional<std::int64_t> account_number(const std::string& ckbh) {
    // One leading '+' is skipped because from_chars rejects it; a lone "+" is kept and fails.
    // Examples: " 012 " gives 12, "+7" gives 7, "-5" gives -5. "1.5" fails because parsing stops
    // at '.', and "3000000000" fails the 32-bit range.
    const std::string t = palvor::trim(ckbh);
    const char* begin = t.data() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(begin, t.data() + t.size(), n);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || n < INT32_MIN || n > INT32_MAX)
        return std::nullopt;
    return n;
}

// "hq" needs wxjj_hq and "fc" needs wxjj_fc. Any other state accepts only the six fixed-term
// codes, so "dq" with wxjj_hq is refused.
bool category_fits(const std::string& ckzt, const std::string& cklb) {
    if (ckzt == "hq") return cklb == "wxjj_hq";
    if (ckzt == "fc") return cklb == "wxjj_fc";
    for (const char* fixed : {"wxjj_03", "wxjj_06", "wxjj_10", "wxjj_20", "wxjj_30", "wxjj_50"})
        if (cklb == fixed) return true;
    return false;
}

// The separator keeps the parts apart: key_of(1, "2A") and key_of(12, "A") differ.
std::string key_of(long long a, const std::string& name) { return std::to_string(a) + '\x1f' + name; }
std::string key_of(long long a, long long b, const std::string& name) {
    return std::to_string(a) + '\x1f' + std::to_string(b) + '\x1f' + name;
}

struct Fields {
    // Every field the merge reads is resolved to its position once, before any row is checked.
    explicit Fields(const store::DbfReader& f)
        : ckbh(f.require_field("ckbh")), zh(f.require_field("zh")), xqmc(f.require_field("xqmc")),
          zmc(f.require_field("zmc")), fhmc(f.require_field("fhmc")), zhlx(f.require_field("zhlx")),
          ckzt(f.require_field("ckzt")), cklb(f.require_field("cklb")), cczm_ffbz(f.require_field("cczm_ffbz")),
          khrq(f.require_field("khrq")), qxrq(f.require_field("qxrq")), dqrq(f.require_field("dqrq")),
          ll(f.require_field("ll")), wdzbj(f.require_field("wdzbj")), ye(f.require_field("ye")),
          gblx_dw(f.require_field("gblx_dw")), dwjc_yjlx(f.require_field("dwjc_yjlx")), dwbl(f.require_field("dwbl")),
          dwbje(f.require_field("dwbje")), gblx_gr(f.require_field("gblx_gr")),
          grjc_yjlx(f.require_field("grjc_yjlx")), grbl(f.require_field("grbl")), grbje(f.require_field("grbje")) {}
    int ckbh, zh, xqmc, zmc, fhmc, zhlx, ckzt, cklb, cczm_ffbz, khrq, qxrq, dqrq, ll, wdzbj, ye, gblx_dw, dwjc_yjlx,
        dwbl, dwbje, gblx_gr, grjc_yjlx, grbl, grbje;
};

// Owners by name, read once: the first row of a name in number order is the one a name means.
struct Owners {
    // emplace keeps the first entry for a key. Rows come in number order, so for a repeated name
    // the lowest number wins. A building is keyed by its community number, and a household by its
    // community and building numbers.
    explicit Owners(store::Database& db) {
        auto q = db.prepare("SELECT xqbh, xqmc FROM jbxx_xqxxk ORDER BY xqbh");
        while (q.step()) community.emplace(q.text(1), q.integer(0));
        auto z = db.prepare("SELECT zbh, xqbh, zmc FROM jbxx_zxxk ORDER BY zbh");
        while (z.step()) building.emplace(key_of(z.integer(1), z.text(2)), z.integer(0));
        auto h = db.prepare("SELECT hbh, xqbh, zbh, fhxm FROM jbxx_hxxk ORDER BY hbh");
        while (h.step()) household.emplace(key_of(h.integer(1), h.integer(2), h.text(3)), h.integer(0));
    }
    template <class Map, class Key>
    static long long find(const Map& map, const Key& key) {
        auto it = map.find(key);
        return it == map.end() ? 0 : it->second;
    }
    std::unordered_map<std::string, long long> community, building, household;
};

// The owner an account's type names must exist: community, building in it, household in that.
void check_owner(const Owners& owners, const store::DbfRow& row, const Fields& c, const std::string& code) {
    // code is the raw zhlx text, typed by its first letter. Each deeper level is looked up inside
    // the one found above it. Levels not reached pass null to the message.
    const std::string type = account_type(code);
    if (type == "到单位") return;
    const std::string xqmc = row.text(c.xqmc);
    auto q = owners.community.find(xqmc);
    if (q == owners.community.end()) throw exchange::MergeRefused(msg::owner_missing(code, xqmc, nullptr, nullptr));
    if (type == "到小区") return;
    const std::string zmc = row.text(c.zmc);
    auto z = owners.building.find(key_of(q->second, zmc));
    if (z == owners.building.end()) throw exchange::MergeRefused(msg::owner_missing(code, xqmc, &zmc, nullptr));
    if (type == "到幢") return;
    const std::string fhmc = row.text(c.fhmc);
    if (!owners.household.count(key_of(q->second, z->second, fhmc)))
        throw exchange::MergeRefused(msg::owner_missing(code, xqmc, &zmc, &fhmc));
}

// The checks of every row before anything is written; duplicates are counted in one pass.
void check_rows(ui::Session& session, const store::DbfReader& file, const Fields& c, const Owners* owners) {
    // The first pass counts all numbers and bank accounts, so the message can give the full count
    // k. Unparsable numbers are not counted; they fail in the second pass.
    std::unordered_map<std::int64_t, int> numbers;
    std::unordered_map<std::string, int> bank_accounts;
    for (const store::DbfRow& row : file) {
        if (auto n = account_number(row.text(c.ckbh))) ++numbers[*n];
        ++bank_accounts[row.text(c.zh)];
    }
    ui::ProgressScope shown(session.progress, file.row_count() + 1, msg::kCheckingAccounts);
    for (const store::DbfRow& row : file) {
        const std::string ckbh = row.text(c.ckbh);
        const auto n = account_number(ckbh);
        if (!n) throw exchange::MergeRefused(msg::ckbh_not_integer(ckbh));
        // A repeated number is reported at its first row, together with its total count.
        if (int k = numbers[*n]; k >= 2) throw exchange::MergeRefused(msg::ckbh_repeated(ckbh, k));
        const std::string zh = row.text(c.zh);
        if (int k = bank_accounts[zh]; k >= 2) throw exchange::MergeRefused(msg::zh_repeated(zh, k));
        const std::string zhlx = row.text(c.zhlx);
        if (account_type(zhlx).empty()) throw exchange::MergeRefused(msg::type_invalid(zhlx));
        const std::string ckzt = row.text(c.ckzt);
        if (account_state(ckzt).empty()) throw exchange::MergeRefused(msg::state_invalid(ckzt));
        const std::string cklb = row.text(c.cklb);
        if (!category_fits(ckzt, cklb)) throw exchange::MergeRefused(msg::state_category_mismatch(ckzt, cklb));
        // With owners null, as when check_owners is off, owner names go unchecked.
        if (owners) check_owner(*owners, row, c, zhlx);
        session.progress.step(1);
    }
}

}  // namespace

std::string account_type(const std::string& code) {
    if (code.empty()) return "";
    // Only the first character counts, upper-cased, so "h01" and "H01" both give "到户".
    switch (std::toupper(static_cast<unsigned char>(code[0]))) {
        case 'W':
            return "到单位";
        case 'Q':
            return "到小区";
        case 'Z':
            return "到幢";
        case 'H':
            return "到户";
        default:
            return "";
    }
}

std::string account_state(const std::string& ckzt) {
    if (ckzt == "hq") return "活期";
    if (ckzt == "fc") return "封存";
    if (ckzt == "dq") return "定期";
    return "";
}

std::string account_category(const std::string& cklb) {
    static const std::pair<const char*, const char*> names[] = {
        {"wxjj_hq", "活期存款"},       {"wxjj_fc", "封存存款"},     {"wxjj_03", "三个月定期存款"},
        {"wxjj_06", "六个月定期存款"}, {"wxjj_10", "一年定期存款"}, {"wxjj_20", "二年定期存款"},
        {"wxjj_30", "三年定期存款"},   {"wxjj_50", "五年定期存款"}};
    for (const auto& [code, name] : names)
        if (cklb == code) return name;
    return "";
}

// Only "yff" maps; every other code gives "".
std::string certificate_flag(const std::string& code) { return code == "yff" ? "已发放" : ""; }

std::string deposit_basis(const std::string& code) {
    if (code == "abl") return "按比例";
    if (code == "abz") return "按标准";
    return "";
}

exchange::MergeCounts merge_account_rows(ui::Session& session, const store::DbfReader& file,
                                         const AccountMergeOptions& options) {
    exchange::MergeCounts counts;
    store::Database& db = session.db;
    const Fields c(file);
    // The owners are read and every row checked before the DELETE, so a refused file leaves the
    // table as it was.
    store::Transaction tx(db);
    const Owners owners(db);
    check_rows(session, file, c, options.check_owners ? &owners : nullptr);

    // The table is emptied first, so every row written counts as added.
    db.exec("DELETE FROM jbxx_zhxxk");
    // fwlx is written as '', and grbl_dw and grbje_dw as 0, for every row.
    auto insert = db.prepare(
        "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, cczmffbz, fwlx, xqbh, xqmc, zbh, zmc, hbh, hmc, khrq, qxrq,"
        " dqrq, ll, ye, wdzbj, gblx_dw, gblx_gr, dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje, grbl_dw, grbje_dw)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, '', ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21,"
        " ?22, ?23, ?24, ?25, ?26, 0, 0)");
    ui::ProgressScope shown(session.progress, file.row_count() + 1, msg::kUpdatingAccounts);
    for (const store::DbfRow& row : file) {
        const std::string zhlx = account_type(row.text(c.zhlx));
        // 到小区 needs the community, 到幢 adds the building, and 到户 adds the household. A 到单位 row
        // keeps owner numbers 0 and empty names.
        const bool q = zhlx != "到单位", z = zhlx == "到幢" || zhlx == "到户", h = zhlx == "到户";
        long long xqbh = 0, zbh = 0, hbh = 0;
        std::string xqmc, zmc, hmc;
        // The name is stored even when its number is not found.
        if (q) xqbh = Owners::find(owners.community, xqmc = row.text(c.xqmc));
        if (z) zbh = Owners::find(owners.building, key_of(xqbh, zmc = row.text(c.zmc)));
        if (h) hbh = Owners::find(owners.household, key_of(xqbh, zbh, hmc = row.text(c.fhmc)));
        const double ye = row.real(c.ye);

        insert.reset();
        // check_rows has already refused any row whose ckbh does not parse, so the optional holds
        // a value here.
        insert.bind(1, *account_number(row.text(c.ckbh))).bind(2, row.text(c.zh)).bind(3, zhlx);
        insert.bind(4, account_state(row.text(c.ckzt))).bind(5, account_category(row.text(c.cklb)));
        insert.bind(6, certificate_flag(row.text(c.cczm_ffbz)));
        insert.bind(7, std::int64_t(xqbh)).bind(8, xqmc).bind(9, std::int64_t(zbh)).bind(10, zmc);
        insert.bind(11, std::int64_t(hbh)).bind(12, hmc);
        // An empty date stays empty.
        insert.bind(13, row.date(c.khrq)).bind(14, row.date(c.qxrq)).bind(15, row.date(c.dqrq));
        insert.bind(16, row.real(c.ll)).bind(17, ye).bind(18, row.real(c.wdzbj)).bind(19, row.real(c.gblx_dw));
        // The personal fields are kept only for household accounts, and dwbje becomes the balance
        // for the others. Example: a 到幢 row with ye 1200 stores dwbje 1200, gblx_gr 0, grbl 0,
        // grbje 0 and an empty grjc_yjlx.
        insert.bind(20, h ? row.real(c.gblx_gr) : 0.0).bind(21, deposit_basis(row.text(c.dwjc_yjlx)));
        insert.bind(22, row.real(c.dwbl)).bind(23, h ? row.real(c.dwbje) : ye);
        insert.bind(24, h ? deposit_basis(row.text(c.grjc_yjlx)) : std::string());
        insert.bind(25, h ? row.real(c.grbl) : 0.0).bind(26, h ? row.real(c.grbje) : 0.0);
        insert.run();
        ++counts.added;  // the table was emptied: no row is corrected
        ++counts.rows;
        session.progress.step(1);
    }
    // No WHERE clause, so every jbxx_dwxxk row is marked.
    db.exec("UPDATE jbxx_dwxxk SET sbxzbz_zhxx = '1'");
    tx.commit();
    return counts;
}

std::string merge_accounts(ui::Session& session, const store::DbfReader& file) {
    return account_success_text(merge_account_rows(session, file));
}

std::string account_success_text(const exchange::MergeCounts& c) {
    // corrected is never incremented here.
    return "接收账户信息成功！共更新账户信息" + std::to_string(c.rows) + "条！\n\n(其中添加" + std::to_string(c.added) +
           "条，修正" + std::to_string(c.corrected) + "条)";
}

}  // namespace registry
