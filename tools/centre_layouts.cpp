// Field layouts of the centre's download files, each field beside the value it carries, so that a
// layout and its rows cannot drift apart. Positions the receptions check: dwdjxx 1 dwbh, 3 dwmc;
// dwkhxx 1 dwbh, 7 yhzh; xqxx 1 blz10, 2 xqmc; zxx 1 blz10, 3 zmc, 8 slzje; ckzhxx 2 dwbh, 15 zh,
// 21 ye; ywls 2 dwbh, 4 zh, 9 ye; the deposit import file jcyw has 38 fields with 10 jczje, 21 fhmc.
#include <functional>

#include "centre_rows.h"
#include "base/errors.h"

namespace tools {
namespace {

using store::DbfField;
using M = CentreModel;
using V = DownloadValue;

// Pairs a DBF field with the function that gives its value. Because the j-th field and the j-th
// value come from the same entry, a layout and its rows cannot go out of step.
template <class E>
struct Col {
    DbfField field;
    // This is a plain function pointer, so every lambda given for it must capture nothing. It also
    // takes the whole model, for values that belong to no entity, such as the unit number and
    // jbjgbh.
    V (*get)(const M&, const E&);
};

// One download kind with its entity type erased: the fields to write, the number of rows the model
// yields, and how to fill one row.
struct KindLayout {
    std::vector<DbfField> fields;
    int (*count)(const M&);
    // A std::function rather than a pointer, because it must hold the columns and the entity
    // accessor captured by kind_layout.
    std::function<void(const M&, int, std::vector<V>&)> fill;
};

// count and entity must agree: every index from 0 to count(m) - 1 must be valid for entity,
// because fill passes the index on unchecked.
template <class E>
KindLayout kind_layout(std::vector<Col<E>> cols, int (*count)(const M&), const E& (*entity)(const M&, int)) {
    KindLayout s;
    // The fields are copied out first, because the closure below takes the columns by move.
    for (const auto& c : cols) s.fields.push_back(c.field);
    s.count = count;
    s.fill = [cols = std::move(cols), entity](const M& m, int i, std::vector<V>& out) {
        const E& e = entity(m, i);
        // Resizing lets a caller reuse one vector for every row. Each slot is then overwritten, so
        // nothing from an earlier row remains.
        out.resize(cols.size());
        for (std::size_t j = 0; j < cols.size(); ++j) out[j] = cols[j].get(m, e);
    };
    return s;
}

// dwdjh is parsed as a decimal number, so "000001" becomes 1 and the leading zeros go. std::stoll
// throws std::invalid_argument on text without leading digits and std::out_of_range past 64 bits.
// Every file's unit number goes through here.
V unit_number(const M& m) { return std::int64_t(std::stoll(m.unit.dwdjh)); }
// Every amount field in these layouts uses width 14 with 2 decimals.
DbfField money(const char* name) { return DbfField::number(name, 14, 2); }

// Units differ in what the registration file says of them: every other one is no legal person,
// every third handed in a further document.
bool legal_person(const M& m) { return std::stoll(m.unit.dwdjh) % 2 == 1; }
// dwdjh "000003" or "000006" gives the document text, and "000001" gives an empty one.
// legal_person gives "法人" for odd numbers such as 1 and "非法人" for even ones.
std::string other_document(const M& m) { return std::stoll(m.unit.dwdjh) % 3 == 0 ? "房屋产权证明复印件" : ""; }

// The unit files: one row each.
const M& whole(const M& m, int) { return m; }
// Together with whole, this gives a single row whose entity is the model itself, for the files
// that describe the unit.
int one(const M&) { return 1; }

// The unit registration row. Most values are fixed texts; only the unit number, dwmc, jbjgbh, the
// two texts built from dwdjh and the two from legal_person and other_document differ between
// units. For "000001", zzjgdm is "71000001-6" and dwzjhm is "913301007000001123".
KindLayout dwdjxx() {
    return kind_layout<M>({{DbfField::number("dwbh", 6), [](const M& m, const M&) { return unit_number(m); }},
                    {DbfField::text("zzjgdm", 30), [](const M& m, const M&) -> V { return "71" + m.unit.dwdjh + "-6"; }},
                    {DbfField::text("dwmc", 100), [](const M& m, const M&) -> V { return m.unit.dwmc; }},
                    {DbfField::text("dwxz", 6), [](const M&, const M&) -> V { return "300303"; }},
                    {DbfField::text("zgbm", 60), [](const M&, const M&) -> V { return "滨江市住房保障和房产管理局"; }},
                    {DbfField::text("ssqx", 60), [](const M&, const M&) -> V { return "城东区"; }},
                    {DbfField::text("dwdz", 100), [](const M&, const M&) -> V { return "滨江市城东区解放路88号"; }},
                    {DbfField::text("yb", 10), [](const M&, const M&) -> V { return "310000"; }},
                    {DbfField::text("fzr", 30), [](const M&, const M&) -> V { return "赵建华"; }},
                    {DbfField::text("fzrzjh", 30), [](const M&, const M&) -> V { return "330102197205183215"; }},
                    {DbfField::text("dh", 30), [](const M&, const M&) -> V { return "0571-86012345"; }},
                    {DbfField::date("djrq"), [](const M&, const M&) -> V { return "2022-06-15"; }},
                    {DbfField::text("djzmm", 30), [](const M&, const M&) -> V { return "58213476"; }},
                    {DbfField::text("mfhh", 30), [](const M&, const M&) -> V { return "滨房维字[2022]123号"; }},
                    {DbfField::text("bmysdm", 30), [](const M&, const M&) -> V { return ""; }},
                    {DbfField::text("dwysdm", 30), [](const M&, const M&) -> V { return ""; }},
                    {DbfField::text("dwzjlx", 2), [](const M&, const M&) -> V { return "02"; }},
                    {DbfField::text("dwzjhm", 60), [](const M& m, const M&) -> V { return "913301007" + m.unit.dwdjh + "123"; }},
                    {DbfField::text("zjlx", 2), [](const M&, const M&) -> V { return "04"; }},
                    {DbfField::text("xzgx", 60), [](const M&, const M&) -> V { return "市属"; }},
                    {DbfField::text("syzgx", 60), [](const M&, const M&) -> V { return "私营"; }},
                    {DbfField::text("blz1", 10), [](const M& m, const M&) -> V { return legal_person(m) ? "法人" : "非法人"; }},
                    {DbfField::text("dwxzbm", 30), [](const M&, const M&) -> V { return "3003"; }},
                    {DbfField::text("jbjgbh", 16), [](const M& m, const M&) -> V { return m.unit.jbjgbh; }},
                    {DbfField::text("blz2", 60), [](const M&, const M&) -> V { return "wxjj@ygfdc.example.cn"; }},
                    {DbfField::text("dwslpzwj", 60), [](const M&, const M&) -> V { return "滨政发[2005]12号"; }},
                    {DbfField::text("frzsfb", 60), [](const M&, const M&) -> V { return ""; }},
                    {DbfField::text("yyzzfb", 60), [](const M&, const M&) -> V { return "有"; }},
                    {DbfField::text("zzjgdmfb", 60), [](const M&, const M&) -> V { return "有"; }},
                    {DbfField::text("fzrsfzhfb", 60), [](const M&, const M&) -> V { return "有"; }},
                    {DbfField::text("qt", 60), [](const M& m, const M&) -> V { return other_document(m); }},
                    {DbfField::text("blz3", 60), [](const M&, const M&) -> V { return ""; }}},
                   one, whole);
}

// The unit's bank row: yhzh is taken from the model itself, while the unit number and jbjgbh come
// from its unit; the other fields are fixed.
KindLayout dwkhxx() {
    return kind_layout<M>({{DbfField::number("dwbh", 6), [](const M& m, const M&) { return unit_number(m); }},
                    {DbfField::text("jbbm", 60), [](const M&, const M&) -> V { return "财务部"; }},
                    {DbfField::text("lxr", 30), [](const M&, const M&) -> V { return "钱丽华"; }},
                    {DbfField::text("zjh", 30), [](const M&, const M&) -> V { return "33010419800312402X"; }},
                    {DbfField::text("lxdh", 30), [](const M&, const M&) -> V { return "13905710123"; }},
                    {DbfField::text("khyhjhh", 100), [](const M&, const M&) -> V { return "中国建设银行 105"; }},
                    {DbfField::text("yhzh", 60), [](const M& m, const M&) -> V { return m.yhzh; }},
                    {DbfField::text("jbjgbh", 16), [](const M& m, const M&) -> V { return m.unit.jbjgbh; }},
                    {DbfField::date("khrq"), [](const M&, const M&) -> V { return "2022-07-01"; }}},
                   one, whole);
}

KindLayout xqxx() {
    using E = CentreCommunity;
    // One row per community, in model order, each led by the unit number in blz10 rather than
    // dwbh.
    return kind_layout<E>({{DbfField::number("blz10", 10), [](const M& m, const E&) { return unit_number(m); }},
                    {DbfField::text("xqmc", 60), [](const M&, const E& e) -> V { return e.xqmc; }},
                    {DbfField::text("xqdz", 100), [](const M&, const E& e) -> V { return e.xqdz; }}},
                   [](const M& m) { return int(m.communities.size()); },
                   [](const M& m, int i) -> const E& { return m.communities[std::size_t(i)]; });
}

// The index is used unchecked, so c must be valid. Callers pass the community index stored on a
// building, a household or an account.
const std::string& community_of(const M& m, int c) { return m.communities[std::size_t(c)].xqmc; }

KindLayout zxx() {
    using E = CentreBuilding;
    // One row per building. The community is written by name, and slzje is computed by the
    // building rather than stored.
    return kind_layout<E>({{DbfField::number("blz10", 10), [](const M& m, const E&) { return unit_number(m); }},
                    {DbfField::text("xqmc", 60), [](const M& m, const E& e) -> V { return community_of(m, e.community); }},
                    {DbfField::text("zmc", 60), [](const M&, const E& e) -> V { return e.zmc; }},
                    {DbfField::text("zlx", 4), [](const M&, const E& e) -> V { return e.zlx; }},
                    {DbfField::number("cs", 3), [](const M&, const E& e) -> V { return std::int64_t(e.cs); }},
                    {DbfField::number("slzmj", 12, 2), [](const M&, const E& e) -> V { return e.slzmj; }},
                    {DbfField::number("sldj", 10, 2), [](const M&, const E& e) -> V { return e.sldj; }},
                    {money("slzje"), [](const M&, const E& e) -> V { return e.slzje(); }}},
                   [](const M& m) { return int(m.buildings.size()); },
                   [](const M& m, int i) -> const E& { return m.buildings[std::size_t(i)]; });
}

// Like community_of, but for buildings; b must be a valid index.
const std::string& building_of(const M& m, int b) { return m.buildings[std::size_t(b)].zmc; }

KindLayout hxx() {
    using E = CentreHousehold;
    // One row per household. hmc joins the community name, the building name and fhmc with no
    // separator, so a household "1-1-101" in building "1幢" ends in "1幢1-1-101".
    return kind_layout<E>(
        {{DbfField::number("blz10", 10), [](const M& m, const E&) { return unit_number(m); }},
         {DbfField::text("xqmc", 60), [](const M& m, const E& e) -> V { return community_of(m, e.community); }},
         {DbfField::text("zmc", 60), [](const M& m, const E& e) -> V { return building_of(m, e.building); }},
         {DbfField::text("fhmc", 48), [](const M&, const E& e) -> V { return e.fhmc; }},
         {DbfField::text("hmc", 60),
          [](const M& m, const E& e) -> V { return community_of(m, e.community) + building_of(m, e.building) + e.fhmc; }},
         {DbfField::text("dy", 16), [](const M&, const E& e) -> V { return e.dy; }},
         {DbfField::text("cg", 16), [](const M&, const E& e) -> V { return e.cg; }},
         {DbfField::text("fh", 16), [](const M&, const E& e) -> V { return e.fh; }},
         {DbfField::text("xm", 30), [](const M&, const E& e) -> V { return e.xm; }},
         {DbfField::text("zjlx", 2), [](const M&, const E& e) -> V { return e.zjlx; }},
         {DbfField::text("sfzh", 30), [](const M&, const E& e) -> V { return e.sfzh; }},
         {DbfField::text("fwxz", 2), [](const M&, const E& e) -> V { return e.fwxz; }},
         {DbfField::number("jzmj", 10, 2), [](const M&, const E& e) -> V { return e.jzmj; }},
         {DbfField::number("fgcbj", 12, 2), [](const M&, const E& e) -> V { return e.fgcbj; }},
         {DbfField::number("dj", 10, 2), [](const M&, const E& e) -> V { return e.dj; }}},
        [](const M& m) { return int(m.households.size()); },
        [](const M& m, int i) -> const E& { return m.households[std::size_t(i)]; });
}

KindLayout ckzhxx() {
    using E = CentreAccount;
    // One row per account. ckbh is written as text here, while ywls writes the same number under
    // ckh as a number field. The location columns stay empty where the account's index is
    // negative, so a building account has no fhmc, and an account with all three indices negative
    // has no place at all. bzxx is always empty.
    return kind_layout<E>(
        {{DbfField::text("ckbh", 10), [](const M&, const E& e) -> V { return std::to_string(e.ckbh); }},
         {DbfField::number("dwbh", 6), [](const M& m, const E&) { return unit_number(m); }},
         {DbfField::text("xqmc", 60), [](const M& m, const E& e) -> V { return e.community < 0 ? "" : community_of(m, e.community); }},
         {DbfField::text("zmc", 60), [](const M& m, const E& e) -> V { return e.building < 0 ? "" : building_of(m, e.building); }},
         {DbfField::text("fhmc", 48),
          [](const M& m, const E& e) -> V { return e.household < 0 ? "" : m.households[std::size_t(e.household)].fhmc; }},
         {DbfField::text("zhlx", 1), [](const M&, const E& e) -> V { return e.zhlx; }},
         {DbfField::text("ckzt", 2), [](const M&, const E& e) -> V { return e.ckzt; }},
         {DbfField::text("cklb", 10), [](const M&, const E& e) -> V { return e.cklb; }},
         {DbfField::text("cczm_ffbz", 4), [](const M&, const E& e) -> V { return e.cczm_ffbz; }},
         {DbfField::date("khrq"), [](const M&, const E& e) -> V { return e.khrq; }},
         {DbfField::date("qxrq"), [](const M&, const E& e) -> V { return e.qxrq; }},
         {DbfField::date("dqrq"), [](const M&, const E& e) -> V { return e.dqrq; }},
         {DbfField::number("ll", 8, 4), [](const M&, const E& e) -> V { return e.ll; }},
         {DbfField::text("hm", 60), [](const M&, const E& e) -> V { return e.hm; }},
         {DbfField::text("zh", 30), [](const M&, const E& e) -> V { return e.zh; }},
         {money("wdzbj"), [](const M&, const E& e) -> V { return e.wdzbj; }},
         {money("gblx_dw"), [](const M&, const E& e) -> V { return e.gblx_dw; }},
         {DbfField::text("dwjc_yjlx", 3), [](const M&, const E& e) -> V { return e.dwjc_yjlx; }},
         {DbfField::number("dwbl", 10, 4), [](const M&, const E& e) -> V { return e.dwbl; }},
         {money("dwbje"), [](const M&, const E& e) -> V { return e.dwbje; }},
         {money("ye"), [](const M&, const E& e) -> V { return e.ye; }},
         {money("gblx_gr"), [](const M&, const E& e) -> V { return e.gblx_gr; }},
         {DbfField::text("grjc_yjlx", 3), [](const M&, const E& e) -> V { return e.grjc_yjlx; }},
         {DbfField::number("grbl", 10, 4), [](const M&, const E& e) -> V { return e.grbl; }},
         {money("grbje"), [](const M&, const E& e) -> V { return e.grbje; }},
         {DbfField::text("jbjgbh", 16), [](const M& m, const E&) -> V { return m.unit.jbjgbh; }},
         {DbfField::text("bzxx", 60), [](const M&, const E&) -> V { return ""; }}},
        [](const M& m) { return int(m.accounts.size()); },
        [](const M& m, int i) -> const E& { return m.accounts[std::size_t(i)]; });
}

// r.account is used unchecked and must index m.accounts.
const CentreAccount& account_of(const M& m, const CentreJournalRow& r) { return m.accounts[std::size_t(r.account)]; }
// Returns a reference to one of its arguments, so both must outlive the result; here both belong
// to the model for the whole fill call. An empty code on the journal row falls back to the
// account's code, and a non-empty one overrides it.
const std::string& or_own(const std::string& code, const std::string& own) { return code.empty() ? own : code; }

KindLayout ywls() {
    using E = CentreJournalRow;
    // One row per journal entry. The account number and zh always come from the entry's account;
    // zhlx, ckzt and cklb come from it only where the entry leaves them empty.
    return kind_layout<E>(
        {{DbfField::text("lsh", 20), [](const M&, const E& e) -> V { return e.lsh; }},
         {DbfField::number("dwbh", 6), [](const M& m, const E&) { return unit_number(m); }},
         {DbfField::number("ckh", 10), [](const M& m, const E& e) -> V { return account_of(m, e).ckbh; }},
         {DbfField::text("zh", 30), [](const M& m, const E& e) -> V { return account_of(m, e).zh; }},
         {DbfField::text("zhlx", 1), [](const M& m, const E& e) -> V { return or_own(e.zhlx, account_of(m, e).zhlx); }},
         {DbfField::text("ckzt", 2), [](const M& m, const E& e) -> V { return or_own(e.ckzt, account_of(m, e).ckzt); }},
         {DbfField::text("cklb", 10), [](const M& m, const E& e) -> V { return or_own(e.cklb, account_of(m, e).cklb); }},
         {money("fsje"), [](const M&, const E& e) -> V { return e.fsje; }},
         {money("ye"), [](const M&, const E& e) -> V { return e.ye; }},
         {DbfField::text("ywlx", 4), [](const M&, const E& e) -> V { return e.ywlx; }},
         {DbfField::text("fsfs", 4), [](const M&, const E& e) -> V { return e.fsfs; }},
         {money("wdzbj"), [](const M&, const E& e) -> V { return e.wdzbj; }},
         {money("bj"), [](const M&, const E& e) -> V { return e.bj; }},
         {money("zqe"), [](const M&, const E& e) -> V { return e.zqe; }},
         {money("zce"), [](const M&, const E& e) -> V { return e.zce; }},
         {money("zqlxe"), [](const M&, const E& e) -> V { return e.zqlxe; }},
         {money("zclxe"), [](const M&, const E& e) -> V { return e.zclxe; }},
         {DbfField::date("jzrq"), [](const M&, const E& e) -> V { return e.jzrq; }},
         {DbfField::text("zph", 20), [](const M&, const E& e) -> V { return e.zph; }},
         {DbfField::date("czsj"), [](const M&, const E& e) -> V { return e.czsj; }},
         {DbfField::text("czy", 20), [](const M&, const E& e) -> V { return e.czy; }},
         {DbfField::text("zh1", 30), [](const M&, const E& e) -> V { return e.zh1; }},
         {DbfField::text("zh2", 30), [](const M&, const E& e) -> V { return e.zh2; }},
         {DbfField::text("zh3", 30), [](const M&, const E& e) -> V { return e.zh3; }},
         {DbfField::text("zh4", 30), [](const M&, const E& e) -> V { return e.zh4; }},
         {DbfField::text("zcbz", 4), [](const M&, const E& e) -> V { return e.zcbz; }},
         {DbfField::text("dzbz", 4), [](const M&, const E& e) -> V { return e.dzbz; }},
         {DbfField::text("dybz", 4), [](const M&, const E& e) -> V { return e.dybz; }},
         {DbfField::text("zjxz", 8), [](const M&, const E& e) -> V { return e.zjxz; }},
         {DbfField::text("fsyy", 8), [](const M&, const E& e) -> V { return e.fsyy; }},
         {DbfField::text("ywfs", 8), [](const M&, const E& e) -> V { return e.ywfs; }},
         {DbfField::text("czbj", 4), [](const M&, const E& e) -> V { return e.czbj; }},
         {DbfField::text("bzxx", 60), [](const M&, const E& e) -> V { return e.bzxx; }},
         {DbfField::text("jbjgbh", 16), [](const M& m, const E&) -> V { return m.unit.jbjgbh; }}},
        [](const M& m) { return int(m.journal.size()); },
        [](const M& m, int i) -> const E& { return m.journal[std::size_t(i)]; });
}

// The deposit import file: the line's codes and amounts first (jczje 10th), then the place, the
// building's and household's details (fhmc 21st), and a remark as the 38th field.
KindLayout jcyw() {
    using E = CentreImportRecord;
    // Records are written as stored, so the capitals set by finish reach the file; dwbh is the
    // only value not taken from the record. The column order alone puts jczje 10th and fhmc 21st
    // among the 38, so inserting or moving a column before fhmc shifts the positions the import
    // checks.
    return kind_layout<E>(
        {{DbfField::number("dwbh", 6), [](const M& m, const E&) { return unit_number(m); }},
         {DbfField::text("jcmxfl", 1), [](const M&, const E& e) -> V { return e.jcmxfl; }},
         {DbfField::text("ckzt", 2), [](const M&, const E& e) -> V { return e.ckzt; }},
         {DbfField::text("cklb", 10), [](const M&, const E& e) -> V { return e.cklb; }},
         {DbfField::text("jczt", 2), [](const M&, const E& e) -> V { return e.jczt; }},
         {DbfField::text("jcfs", 20), [](const M&, const E& e) -> V { return e.jcfs; }},
         {DbfField::text("ph", 16), [](const M&, const E& e) -> V { return e.ph; }},
         {DbfField::text("zh", 30), [](const M&, const E& e) -> V { return e.zh; }},
         {DbfField::text("ckbh", 10), [](const M&, const E& e) -> V { return e.ckbh; }},
         {money("jczje"), [](const M&, const E& e) -> V { return e.jczje; }},
         {DbfField::text("dwjc_yjlx", 3), [](const M&, const E& e) -> V { return e.dwjc_yjlx; }},
         {DbfField::number("dwbl", 10, 4), [](const M&, const E& e) -> V { return e.dwbl; }},
         {money("dw_jce"), [](const M&, const E& e) -> V { return e.dw_jce; }},
         {DbfField::text("grjc_yjlx", 3), [](const M&, const E& e) -> V { return e.grjc_yjlx; }},
         {DbfField::number("grbl", 10, 4), [](const M&, const E& e) -> V { return e.grbl; }},
         {money("gr_jce"), [](const M&, const E& e) -> V { return e.gr_jce; }},
         {DbfField::text("xqmc", 60), [](const M&, const E& e) -> V { return e.xqmc; }},
         {DbfField::text("xqdz", 100), [](const M&, const E& e) -> V { return e.xqdz; }},
         {DbfField::text("zmc", 60), [](const M&, const E& e) -> V { return e.zmc; }},
         {DbfField::text("zlx", 4), [](const M&, const E& e) -> V { return e.zlx; }},
         {DbfField::text("fhmc", 48), [](const M&, const E& e) -> V { return e.fhmc; }},
         {DbfField::number("cs", 3), [](const M&, const E& e) -> V { return std::int64_t(e.cs); }},
         {DbfField::number("slzmj", 12, 2), [](const M&, const E& e) -> V { return e.slzmj; }},
         {DbfField::number("sldj", 10, 2), [](const M&, const E& e) -> V { return e.sldj; }},
         {money("slzje"), [](const M&, const E& e) -> V { return e.slzje; }},
         {DbfField::text("fwfl", 6), [](const M&, const E& e) -> V { return e.fwfl; }},
         {DbfField::text("fwxz", 2), [](const M&, const E& e) -> V { return e.fwxz; }},
         {DbfField::text("dy", 16), [](const M&, const E& e) -> V { return e.dy; }},
         {DbfField::text("cg", 16), [](const M&, const E& e) -> V { return e.cg; }},
         {DbfField::text("fh", 16), [](const M&, const E& e) -> V { return e.fh; }},
         {DbfField::text("xm", 30), [](const M&, const E& e) -> V { return e.xm; }},
         {DbfField::text("zjlx", 2), [](const M&, const E& e) -> V { return e.zjlx; }},
         {DbfField::text("sfzh", 30), [](const M&, const E& e) -> V { return e.sfzh; }},
         {DbfField::number("jzmj", 10, 2), [](const M&, const E& e) -> V { return e.jzmj; }},
         {DbfField::number("fgcbj", 12, 2), [](const M&, const E& e) -> V { return e.fgcbj; }},
         {DbfField::number("dj", 10, 2), [](const M&, const E& e) -> V { return e.dj; }},
         {money("zj"), [](const M&, const E& e) -> V { return e.zj; }},
         {DbfField::text("bzxx", 60), [](const M&, const E& e) -> V { return e.bzxx; }}},
        [](const M& m) { return int(m.import_records.size()); },
        [](const M& m, int i) -> const E& { return m.import_records[std::size_t(i)]; });
}

const KindLayout& layout_of(DownloadKind kind) {
    // Built once, on the first call; static local initialisation is thread-safe since C++11. The
    // order must match the DownloadKind enumerators, because the kind's value is used as the
    // index.
    static const std::vector<KindLayout> layouts = {dwdjxx(), dwkhxx(), xqxx(), zxx(), hxx(), ckzhxx(), ywls(), jcyw()};
    // at throws std::out_of_range for any kind whose value is not below the eight layouts listed.
    return layouts.at(std::size_t(kind));
}

}  // namespace

// The reference stays valid for the rest of the program, because the layouts are a function-local
// static.
const std::vector<store::DbfField>& download_layout(DownloadKind kind) { return layout_of(kind).fields; }

namespace centre_rows {

// The count depends on the model: always 1 for the two unit files, and otherwise the size of the
// matching model vector.
int row_count(const CentreModel& model, DownloadKind kind) { return layout_of(kind).count(model); }

// index must be below row_count for the same model and kind, because the entity accessors index
// the model's vectors unchecked. out is resized to the layout's field count.
void fill(const CentreModel& model, DownloadKind kind, int index, std::vector<DownloadValue>& out) {
    layout_of(kind).fill(model, index, out);
}

}  // namespace centre_rows
}  // namespace tools
