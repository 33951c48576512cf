/*
 * Builds the household list's SQL and parameters, and implements HouseholdRegistry's numbering,
 * checked add and modify, delete, lookups and search over jbxx_hxxk. The list query, its filter
 * placeholders and household_list_params must agree in count and order, and search reuses all
 * three with one extra condition. add and modify each run their checks in a fixed order and return
 * the first refusal with the field to focus. Every insert, checked or imported, goes through one
 * prepared statement kept on the object, and each name write also stores its sort key.
 */
#include "registry/household_registry.h"

#include "base/app_state.h"
#include "base/errors.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "registry/community_registry.h"
#include "registry/messages.h"
#include "store/code_tables.h"
#include "store/sort_key.h"
#include "store/sqlite.h"

namespace registry {

namespace {

// Every order ends with hbh, so rows that tie on sequence or name keep a fixed order.
const char* order_by(HouseholdSort sort) {
    switch (sort) {
        case HouseholdSort::BySequence:
            return " ORDER BY h.hxh, h.hbh";
        case HouseholdSort::ByName:
            return " ORDER BY h.fhxm_px, h.hbh";  // the GBK order of names, read from an index
        default:
            return " ORDER BY h.hbh";
    }
}

// The households drive the join (CROSS JOIN keeps that order), so a sorted list reads its
// index and finds building and community by their keys.
constexpr const char* kListFrom =
    "SELECT h.hbh, h.hxh, h.fhxm, h.dyh, h.cg, h.fh, h.fwlx, h.hzxm, h.hzzjlx, h.hzzjh, h.jzmj, h.fgcbj, h.dj, h.zj,"
    " h.zbh, z.zmc, h.xqbh, q.xqmc"
    " FROM jbxx_hxxk h CROSS JOIN jbxx_zxxk z CROSS JOIN jbxx_xqxxk q"
    " WHERE z.zbh = h.zbh AND q.xqbh = h.xqbh";

// Placeholders are numbered in the order they are added; household_list_params must give values in
// that order. A filter on building 5 alone gives " AND h.zbh = ?1" with the parameters {5}.
std::string where(const HouseholdFilter& f) {
    std::string w;
    int n = 0;
    if (f.xqbh != kAllNumbers) w += " AND h.xqbh = ?" + std::to_string(++n);
    if (f.zbh != kAllNumbers) w += " AND h.zbh = ?" + std::to_string(++n);
    return w;
}

}  // namespace

const char* household_sort_caption(HouseholdSort sort) {
    switch (sort) {
        case HouseholdSort::BySequence:
            return "户序号";
        case HouseholdSort::ByName:
            return "分户姓名";
        default:
            return "户编号";
    }
}

std::string household_list_sql(HouseholdSort sort, const HouseholdFilter& filter) {
    return kListFrom + where(filter) + order_by(sort);
}

// Mirrors where(): the community comes before the building, and a kAllNumbers value adds no
// parameter.
ui::SqlValues household_list_params(const HouseholdFilter& filter) {
    const std::int64_t xqbh = filter.xqbh, zbh = filter.zbh;
    if (xqbh == kAllNumbers) return zbh == kAllNumbers ? ui::SqlValues{} : ui::SqlValues{zbh};
    return zbh == kAllNumbers ? ui::SqlValues{xqbh} : ui::SqlValues{xqbh, zbh};
}

HouseholdRegistry::HouseholdRegistry(store::Database& db, const palvor::AppState& state) : db_(db), state_(state) {}
HouseholdRegistry::~HouseholdRegistry() = default;

// Largest plus one, so removing the highest household frees its number for the next add.
long long HouseholdRegistry::next_number() { return db_.scalar_int("SELECT max(hbh) FROM jbxx_hxxk") + 1; }

// Prepared on the first call and reused afterwards. hxh is always written as 0, and fhxm_px is
// filled by the sort-key expression bound at ?17.
void HouseholdRegistry::insert(const Household& h) {
    if (!insert_)
        insert_ = std::make_unique<store::Statement>(
            db_,
            "INSERT INTO jbxx_hxxk (hbh, hxh, fhxm, dyh, cg, fh, fwlx, hzxm, hzzjlx, hzzjh, jzmj, fgcbj, dj, zj, dwdjh,"
            " xqbh, zbh, fhxm_px) VALUES (?1, 0, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, " +
                store::sort_key_param(17) + ")");
    store::Statement& st = *insert_;
    st.reset();
    st.bind(1, std::int64_t(h.hbh)).bind(2, h.fhxm).bind(3, h.dyh).bind(4, h.cg).bind(5, h.fh).bind(6, h.fwlx);
    st.bind(7, h.hzxm).bind(8, h.hzzjlx).bind(9, h.hzzjh);
    st.bind(10, h.jzmj).bind(11, h.fgcbj).bind(12, h.dj).bind(13, h.zj);
    // An empty dwdjh means the unit's own, so the import's rows and add()'s rows get the unit's
    // code.
    st.bind(14, h.dwdjh.empty() ? state_.unit_dwdjh : h.dwdjh);
    st.bind(15, std::int64_t(h.xqbh)).bind(16, std::int64_t(h.zbh)).bind(17, store::sort_key(h.fhxm));
    st.run();
}

std::optional<Household> HouseholdRegistry::find(long long hbh) {
    auto st = db_.prepare(
        "SELECT hbh, fhxm, dyh, cg, fh, fwlx, hzxm, hzzjlx, hzzjh, jzmj, fgcbj, dj, zj, xqbh, zbh, dwdjh"
        " FROM jbxx_hxxk WHERE hbh = ?1");
    st.bind(1, std::int64_t(hbh));
    if (!st.step()) return std::nullopt;
    Household h;
    h.hbh = st.integer(0);
    h.fhxm = st.text(1), h.dyh = st.text(2), h.cg = st.text(3), h.fh = st.text(4), h.fwlx = st.text(5);
    h.hzxm = st.text(6), h.hzzjlx = st.text(7), h.hzzjh = st.text(8);
    h.jzmj = st.real(9), h.fgcbj = st.real(10), h.dj = st.real(11), h.zj = st.real(12);
    h.xqbh = st.integer(13), h.zbh = st.integer(14), h.dwdjh = st.text(15);
    return h;
}

// Duplicates are counted only among the current unit's rows in that building of that community.
bool HouseholdRegistry::name_taken(long long xqbh, long long zbh, const std::string& name) {
    auto st = db_.prepare("SELECT 1 FROM jbxx_hxxk WHERE xqbh = ?1 AND zbh = ?2 AND fhxm = ?3 AND dwdjh = ?4");
    st.bind(1, std::int64_t(xqbh)).bind(2, std::int64_t(zbh)).bind(3, name).bind(4, state_.unit_dwdjh);
    return st.step();
}

// Blanks become "0" in the entry itself, so the window shows 0, and a blank amount is then refused
// as non-positive. The first non-positive value in the order area, cost price, price, total is
// reported; amounts {"", "5", "5", "5"} refuse the area.
std::optional<HouseholdRefusal> HouseholdRegistry::check_amounts(HouseholdEntry& e, std::array<double, 4>& values) {
    static constexpr struct {
        HouseholdRefusal::Field field;
        const char* message;
    } kChecks[4] = {{HouseholdRefusal::Area, msg::kJzmjNotPositive},
                    {HouseholdRefusal::CostPrice, msg::kFgcbjNotPositive},
                    {HouseholdRefusal::Price, msg::kDjNotPositive},
                    {HouseholdRefusal::Total, msg::kZjNotPositive}};
    for (std::string& a : e.amounts)
        if (palvor::trim(a).empty()) a = "0";
    for (int i = 0; i < 4; ++i) values[i] = field_number(e.amounts[i]);
    for (int i = 0; i < 4; ++i)
        if (values[i] <= 0) return HouseholdRefusal{kChecks[i].field, kChecks[i].message};
    return std::nullopt;
}

// The checks run in this order: number blank, number not an integer, number in use, name blank,
// name taken, house type blank, amounts. Only a fully checked entry is inserted, with the unit's
// dwdjh.
std::optional<HouseholdRefusal> HouseholdRegistry::add(HouseholdEntry& e, long long xqbh, long long zbh) {
    e.fhxm = palvor::trim(e.fhxm);
    if (palvor::trim(e.hbh).empty()) return HouseholdRefusal{HouseholdRefusal::Number, msg::kHbhEmpty};
    auto number = parse_integer(e.hbh);
    if (!number) return HouseholdRefusal{HouseholdRefusal::Number, msg::kHbhInvalid};
    if (find(*number)) return HouseholdRefusal{HouseholdRefusal::Number, msg::kHbhDuplicate};
    if (e.fhxm.empty()) return HouseholdRefusal{HouseholdRefusal::Name, msg::kFhxmEmpty};
    if (name_taken(xqbh, zbh, e.fhxm)) return HouseholdRefusal{HouseholdRefusal::Name, msg::kFhxmDuplicate};
    if (e.fwlx.empty()) return HouseholdRefusal{HouseholdRefusal::HouseType, msg::kFwlxEmpty};
    std::array<double, 4> v{};
    if (auto refused = check_amounts(e, v)) return refused;
    insert({*number, e.fhxm, e.dyh, e.cg, e.fh, e.fwlx, e.hzxm, e.hzzjlx, e.hzzjh, v[0], v[1], v[2], v[3], xqbh, zbh, ""});
    return std::nullopt;
}

// Checks the name, then the duplicate, then the amounts, and only after those reports a missing
// row, so a bad amount hides that the household is gone. The update leaves number, community,
// building and dwdjh as they are, and rewrites the name's sort key.
std::optional<HouseholdRefusal> HouseholdRegistry::modify(long long hbh, const std::string& old_fhxm,
                                                          HouseholdEntry& e) {
    e.fhxm = palvor::trim(e.fhxm);
    if (e.fhxm.empty()) return HouseholdRefusal{HouseholdRefusal::Name, msg::kFhxmEmpty};
    auto row = find(hbh);
    // The duplicate test uses the household's own community and building.
    if (e.fhxm != old_fhxm && row && name_taken(row->xqbh, row->zbh, e.fhxm))
        return HouseholdRefusal{HouseholdRefusal::Name, msg::kFhxmDuplicate};
    std::array<double, 4> v{};
    if (auto refused = check_amounts(e, v)) return refused;
    if (!row)
        return HouseholdRefusal{HouseholdRefusal::Name,
                                "户信息库中无编号为“" + std::to_string(hbh) + "”的信息，不能修改保存！"};
    if (e.fwlx.empty()) return HouseholdRefusal{HouseholdRefusal::HouseType, msg::kFwlxEmpty};
    auto st = db_.prepare(
        "UPDATE jbxx_hxxk SET fhxm = ?1, dyh = ?2, cg = ?3, fh = ?4, fwlx = ?5, hzxm = ?6, hzzjlx = ?7, hzzjh = ?8,"
        " jzmj = ?9, fgcbj = ?10, dj = ?11, zj = ?12, fhxm_px = " +
        store::sort_key_param(13) + " WHERE hbh = ?14");
    st.bind(1, e.fhxm).bind(2, e.dyh).bind(3, e.cg).bind(4, e.fh).bind(5, e.fwlx).bind(6, e.hzxm);
    st.bind(7, e.hzzjlx).bind(8, e.hzzjh).bind(9, v[0]).bind(10, v[1]).bind(11, v[2]).bind(12, v[3]);
    st.bind(13, store::sort_key(e.fhxm)).bind(14, std::int64_t(hbh)).run();
    return std::nullopt;
}

void HouseholdRegistry::remove(long long hbh) {
    db_.prepare("DELETE FROM jbxx_hxxk WHERE hbh = ?1").bind(1, std::int64_t(hbh)).run();
}

std::vector<std::string> HouseholdRegistry::house_types() {
    std::vector<std::string> names;
    // rowid order is the order the rows were stored in the fwlx table.
    auto st = db_.prepare("SELECT dmmc FROM fwlx ORDER BY rowid");
    while (st.step()) names.push_back(st.text(0));
    return names;
}

std::vector<std::string> HouseholdRegistry::document_types() {
    std::vector<std::string> names;
    store::CodeTables codes(db_);
    for (const store::CodeName& c : codes.by_code(store::NameTable::Zjlx)) names.push_back(c.name);
    return names;
}

// run() appends one equality condition whose placeholder number follows the filter's parameters
// (both filters set gives ?3). With the list's order and LIMIT 1 it returns the first match as the
// list shows it.
HouseholdRegistry::SearchResult HouseholdRegistry::search(HouseholdSort sort, const HouseholdFilter& filter,
                                                          const std::string& text) {
    // The first matching row of the list as listed.
    auto run = [&](const char* column, const ui::SqlValue& value, const char* not_found) -> SearchResult {
        ui::SqlValues params = household_list_params(filter);
        params.push_back(value);
        auto st = db_.prepare(std::string(kListFrom) + where(filter) + " AND h." + column + " = ?" +
                              std::to_string(params.size()) + order_by(sort) + " LIMIT 1");
        ui::bind_values(st, params);
        if (st.step()) return {st.integer(0), ""};
        return {std::nullopt, not_found};
    };
    // By name, the text must equal fhxm exactly and is not trimmed.
    if (sort == HouseholdSort::ByName) return run("fhxm", text, msg::kNoSuchHouseholdName);
    // The other two sorts need the text to parse as an integer; if it does not, the result carries
    // that sort's own message.
    auto n = parse_integer(text);
    if (sort == HouseholdSort::BySequence) {
        if (!n) return {std::nullopt, msg::kHSearchSequenceInvalid};
        return run("hxh", std::int64_t(*n), msg::kNoSuchSequence);
    }
    if (!n) return {std::nullopt, msg::kHSearchNumberInvalid};
    return run("hbh", std::int64_t(*n), msg::kNoSuchNumber);
}

}  // namespace registry
