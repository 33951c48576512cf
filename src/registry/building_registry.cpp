/*
 * Holds the SQL and checks for the unit's buildings in jbxx_zxxk. Free functions build the list
 * query that the window, the report and the search share, and do the entry window's amount
 * arithmetic on field texts. BuildingRegistry validates and writes rows on the database it is
 * given, taking the unit's dwdjh from the app state. add and modify run their own checks first and
 * then share check_numbers, so a refusal names the first failing field in the order number, name,
 * storeys, area, price, total.
 */
#include "registry/building_registry.h"

#include "base/app_state.h"
#include "base/errors.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "registry/community_registry.h"
#include "registry/messages.h"
#include "store/sort_key.h"
#include "store/sqlite.h"

namespace registry {

namespace {

// zbh ends every order, so rows that tie on zxh or zmc_px still list in a fixed order. ByNumber
// and any other value sort by zbh alone.
const char* order_by(BuildingSort sort) {
    switch (sort) {
        case BuildingSort::BySequence:
            return " ORDER BY zxh, zbh";
        case BuildingSort::ByName:
            return " ORDER BY zmc_px, zbh";  // the GBK order of names
        default:
            return " ORDER BY zbh";
    }
}

// The rows the list shows: ?1 is the community unless all are listed.
std::string listed_where(long long xqbh) {
    // Both variants begin with WHERE, so search can append AND to either one. Rows with zcs 10000
    // are left out of both.
    return xqbh == kAllCommunities ? " WHERE zcs <> 10000" : " WHERE zcs <> 10000 AND xqbh = ?1";
}

}  // namespace

std::string building_list_sql(BuildingSort sort, long long xqbh) {
    return "SELECT * FROM jbxx_zxxk" + listed_where(xqbh) + order_by(sort);
}

// Mirrors listed_where: there are no parameters for all communities, and otherwise xqbh is bound
// as ?1.
ui::SqlValues building_list_params(long long xqbh) {
    if (xqbh == kAllCommunities) return {};
    return {std::int64_t(xqbh)};
}

const char* building_sort_caption(BuildingSort sort) {
    switch (sort) {
        case BuildingSort::BySequence:
            return "幢序号";
        case BuildingSort::ByName:
            return "幢名称";
        default:
            return "幢编号";
    }
}

// For example, "120.5", "" and "" become "120.5", "0" and "0", then "120.50", "0.00" and "0.00".
// The total is formatted as it stands and is not recomputed.
void amounts_left(std::string& slzmj, std::string& sldj, std::string& slzje) {
    for (std::string* f : {&slzmj, &sldj, &slzje})
        if (f->empty()) *f = "0";
    // All three are read before any is rewritten: a text that is no number changes nothing.
    const double a = field_number(slzmj), p = field_number(sldj), t = field_number(slzje);
    slzmj = palvor::format_money(a);
    sldj = palvor::format_money(p);
    slzje = palvor::format_money(t);
}

// For example, area "100", price "25.5" and total "" give total "0", which is not above 0, so it
// becomes "2550.00". Area and price keep their typed text unless they were empty.
void total_entered(std::string& slzmj, std::string& sldj, std::string& slzje) {
    for (std::string* f : {&slzmj, &sldj, &slzje})
        if (f->empty()) *f = "0";
    if (field_number(slzje) > 0) return;  // a total the user typed stays
    slzje = palvor::format_money(field_number(slzmj) * field_number(sldj));
}

BuildingRegistry::BuildingRegistry(store::Database& db, const palvor::AppState& state) : db_(db), state_(state) {}
BuildingRegistry::~BuildingRegistry() = default;

// The maximum is taken over every community and unit in the table, so the number cannot clash with
// any zbh existing at the time of the call.
long long BuildingRegistry::next_number() { return db_.scalar_int("SELECT max(zbh) FROM jbxx_zxxk") + 1; }

void BuildingRegistry::insert(const Building& b) {
    // The statement is prepared on the first insert and kept in insert_. zxh is written as 0 and
    // fwlx as empty, and zmc_px comes from parameter 10 through sort_key_param.
    if (!insert_)
        insert_ = std::make_unique<store::Statement>(
            db_, "INSERT INTO jbxx_zxxk (zbh, zxh, zmc, zlx, zcs, slzmj, sldj, slzje, fwlx, dwdjh, xqbh, zmc_px) "
                 "VALUES (?1, 0, ?2, ?3, ?4, ?5, ?6, ?7, '', ?8, ?9, " +
                     store::sort_key_param(10) + ")");
    insert_->reset();
    insert_->bind(1, std::int64_t(b.zbh)).bind(2, b.zmc).bind(3, b.zlx).bind(4, std::int64_t(b.zcs));
    insert_->bind(5, b.slzmj).bind(6, b.sldj).bind(7, b.slzje).bind(8, state_.unit_dwdjh);
    // zmc_px gets the name's sort key, which is what the ByName order sorts on.
    insert_->bind(9, std::int64_t(b.xqbh)).bind(10, store::sort_key(b.zmc)).run();
}

std::optional<Building> BuildingRegistry::find(long long zbh) {
    auto st = db_.prepare("SELECT zbh, zmc, zlx, zcs, slzmj, sldj, slzje, xqbh FROM jbxx_zxxk WHERE zbh = ?1");
    st.bind(1, std::int64_t(zbh));
    if (!st.step()) return std::nullopt;
    // The selected columns are in Building's field order: number, name, type, storeys, the three
    // amounts, community.
    return Building{st.integer(0), st.text(1), st.text(2), st.integer(3),
                    st.real(4),    st.real(5), st.real(6), st.integer(7)};
}

bool BuildingRegistry::name_taken(long long xqbh, const std::string& name) {
    // Duplicates are looked for only within this unit and community, so the same name may exist in
    // another community.
    auto st = db_.prepare("SELECT 1 FROM jbxx_zxxk WHERE dwdjh = ?1 AND xqbh = ?2 AND zmc = ?3");
    st.bind(1, state_.unit_dwdjh).bind(2, std::int64_t(xqbh)).bind(3, name);
    return st.step();
}

std::optional<BuildingRefusal> BuildingRegistry::check_numbers(BuildingFields& f, Building& out) {
    // The trimmed empty text is replaced in the field itself, so the window shows "0" and the
    // check that follows refuses it as not above 0.
    for (std::string* t : {&f.zcs, &f.slzmj, &f.sldj, &f.slzje})
        if (palvor::trim(*t).empty()) *t = "0";
    // Each value is checked before the next is read. For example, storeys "0" with area "-1" is
    // refused on storeys only.
    out.zcs = field_integer(f.zcs);
    if (out.zcs <= 0) return BuildingRefusal{BuildingRefusal::Storeys, msg::kZcsNotPositive};
    out.slzmj = field_number(f.slzmj);
    if (out.slzmj <= 0) return BuildingRefusal{BuildingRefusal::Area, msg::kSlzmjNotPositive};
    out.sldj = field_number(f.sldj);
    if (out.sldj <= 0) return BuildingRefusal{BuildingRefusal::Price, msg::kSldjNotPositive};
    out.slzje = field_number(f.slzje);
    // The total is checked as typed; it is not recomputed from area and price here.
    if (out.slzje <= 0) return BuildingRefusal{BuildingRefusal::Total, msg::kSlzjeNotPositive};
    return std::nullopt;
}

std::optional<BuildingRefusal> BuildingRegistry::add(long long xqbh, BuildingFields& f) {
    f.zmc = palvor::trim(f.zmc);
    // The number is checked before the name: empty, not an integer, or already used by any row of
    // any community or unit.
    if (palvor::trim(f.zbh).empty()) return BuildingRefusal{BuildingRefusal::Number, msg::kZbhEmpty};
    auto number = parse_integer(f.zbh);
    if (!number) return BuildingRefusal{BuildingRefusal::Number, msg::kZbhInvalid};
    if (find(*number)) return BuildingRefusal{BuildingRefusal::Number, msg::kZbhDuplicate};
    if (f.zmc.empty()) return BuildingRefusal{BuildingRefusal::Name, msg::kZmcEmpty};
    if (name_taken(xqbh, f.zmc)) return BuildingRefusal{BuildingRefusal::Name, msg::kZmcDuplicate};
    Building b;
    // check_numbers runs only after the number and name have passed, so empty numeric fields are
    // rewritten to "0" only then.
    if (auto refused = check_numbers(f, b)) return refused;
    b.zbh = *number;
    b.zmc = f.zmc;
    b.zlx = f.zlx;
    b.xqbh = xqbh;
    insert(b);
    return std::nullopt;
}

std::optional<BuildingRefusal> BuildingRegistry::modify(long long zbh, long long xqbh, const std::string& old_name,
                                                        BuildingFields& f) {
    f.zmc = palvor::trim(f.zmc);
    if (f.zmc.empty()) return BuildingRefusal{BuildingRefusal::Name, msg::kZmcEmpty};
    // A name equal to old_name skips the lookup, so saving a building under its own name is not
    // refused as a duplicate of itself.
    if (f.zmc != old_name && name_taken(xqbh, f.zmc)) return BuildingRefusal{BuildingRefusal::Name, msg::kZmcDuplicate};
    Building b;
    if (auto refused = check_numbers(f, b)) return refused;
    auto st = db_.prepare(
        "UPDATE jbxx_zxxk SET zmc = ?1, zlx = ?2, zcs = ?3, slzmj = ?4, sldj = ?5, slzje = ?6, zmc_px = " +
        store::sort_key_param(8) + " WHERE zbh = ?7");
    st.bind(1, f.zmc).bind(2, f.zlx).bind(3, std::int64_t(b.zcs)).bind(4, b.slzmj).bind(5, b.sldj);
    st.bind(6, b.slzje).bind(7, std::int64_t(zbh)).bind(8, store::sort_key(f.zmc)).run();
    // changes() is zero when no row has this zbh, for example when it was deleted after the walk
    // loaded it. The refusal then puts the focus on the name field.
    if (db_.changes() == 0)
        return BuildingRefusal{BuildingRefusal::Name,
                               "幢信息库中无编号为“" + std::to_string(zbh) + "”的信息，不能修改保存！"};
    return std::nullopt;
}

bool BuildingRegistry::has_households(long long zbh) {
    // LIMIT 1 is enough because only the existence of a household row matters.
    auto st = db_.prepare("SELECT 1 FROM jbxx_hxxk WHERE zbh = ?1 LIMIT 1");
    st.bind(1, std::int64_t(zbh));
    return st.step();
}

void BuildingRegistry::remove(long long zbh) {
    // Has no household check of its own; delete_building runs has_households before calling this.
    db_.prepare("DELETE FROM jbxx_zxxk WHERE zbh = ?1").bind(1, std::int64_t(zbh)).run();
}

BuildingRegistry::SearchResult BuildingRegistry::search(BuildingSort sort, long long xqbh, const std::string& text) {
    // The first matching row in list order, among the listed rows only.
    auto run = [&](const char* column, auto value, const char* not_found) -> SearchResult {
        // listed_where uses ?1 for the community and the key uses ?2, so the same text works
        // whether ?1 is bound or not.
        auto st = db_.prepare("SELECT zbh FROM jbxx_zxxk" + listed_where(xqbh) + " AND " + column + " = ?2" +
                              order_by(sort) + " LIMIT 1");
        if (xqbh != kAllCommunities) st.bind(1, std::int64_t(xqbh));
        st.bind(2, value);
        // The current sort's ORDER BY with LIMIT 1 returns the first match in the order the list
        // shows its rows.
        if (st.step()) return {st.integer(0), ""};
        return {std::nullopt, not_found};
    };
    switch (sort) {
        case BuildingSort::ByName:
            return run("zmc", text, msg::kNoSuchName);
        case BuildingSort::BySequence: {
            // A text that parse_integer rejects gets its own message, and no query is run.
            auto n = parse_integer(text);
            if (!n) return {std::nullopt, msg::kZSearchSequenceInvalid};
            return run("zxh", std::int64_t(*n), msg::kNoSuchSequence);
        }
        default: {
            auto n = parse_integer(text);
            if (!n) return {std::nullopt, msg::kZSearchNumberInvalid};
            return run("zbh", std::int64_t(*n), msg::kNoSuchNumber);
        }
    }
}

// The window uses a nullopt result to notice that a chosen community no longer exists.
std::optional<std::string> BuildingRegistry::community_name(long long xqbh) {
    auto st = db_.prepare("SELECT xqmc FROM jbxx_xqxxk WHERE xqbh = ?1");
    st.bind(1, std::int64_t(xqbh));
    if (!st.step()) return std::nullopt;
    return st.text(0);
}

}  // namespace registry
