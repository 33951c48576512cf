#pragma once
// The households of the unit's buildings (jbxx_hxxk): numbering, the joined list, checks, add,
// modify, delete, search. UI-free; the household window and palvorctl wire to these calls, the
// household database import writes through insert().
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/sql_value.h"

namespace store {
class Database;
class Statement;
}
namespace palvor {
struct AppState;
}

namespace registry {

enum class HouseholdSort { ByNumber, BySequence, ByName };

// "户编号", "户序号", "分户姓名".
const char* household_sort_caption(HouseholdSort sort);

// The list's filter: the household's own community and building; kAllNumbers (99999999) for all.
struct HouseholdFilter {
    long long xqbh = 99999999;
    long long zbh = 99999999;
};

// The list joined with its building and community (households whose building or community row
// is missing are not listed), filtered and sorted; its parameters are `household_list_params`.
std::string household_list_sql(HouseholdSort sort, const HouseholdFilter& filter);
ui::SqlValues household_list_params(const HouseholdFilter& filter);

struct Household {
    long long hbh = 0;
    std::string fhxm, dyh, cg, fh, fwlx, hzxm, hzzjlx, hzzjh;
    double jzmj = 0, fgcbj = 0, dj = 0, zj = 0;
    long long xqbh = 0, zbh = 0;
    std::string dwdjh;  // empty: the unit's own
};

// What the add/modify window holds: texts as typed. The four amounts are jzmj, fgcbj, dj, zj.
struct HouseholdEntry {
    std::string hbh;
    std::string fhxm, dyh, cg, fh, fwlx, hzxm, hzzjlx, hzzjh;
    std::array<std::string, 4> amounts;
};

// A refused save: the message and the field that gets the focus.
struct HouseholdRefusal {
    enum Field { Number, Name, HouseType, Area, CostPrice, Price, Total } field;
    std::string message;
};

class HouseholdRegistry {
public:
    HouseholdRegistry(store::Database& db, const palvor::AppState& state);
    ~HouseholdRegistry();

    // Largest number + 1, or 1 for an empty table.
    long long next_number();
    // Writes one row without checks, its name's sort key included (the callers have checked);
    // the statement is kept, so an import of many rows prepares it once.
    void insert(const Household& h);
    std::optional<Household> find(long long hbh);

    // Adds a household of building `zbh` in community `xqbh`. The entry is changed in place as
    // the window shows it: the name trimmed, empty amounts "0".
    std::optional<HouseholdRefusal> add(HouseholdEntry& e, long long xqbh, long long zbh);
    // Saves household `hbh`; an unchanged name is not tested for duplicates. Its number,
    // community, building and unit never change.
    std::optional<HouseholdRefusal> modify(long long hbh, const std::string& old_fhxm, HouseholdEntry& e);
    void remove(long long hbh);

    // House types (fwlx names) in table order; document types (zjlx names) by code.
    std::vector<std::string> house_types();
    std::vector<std::string> document_types();

    // Search by the sort key among the listed rows: the first match in list order, or a message.
    struct SearchResult {
        std::optional<long long> hbh;
        std::string message;
    };
    SearchResult search(HouseholdSort sort, const HouseholdFilter& filter, const std::string& text);

private:
    bool name_taken(long long xqbh, long long zbh, const std::string& name);
    std::optional<HouseholdRefusal> check_amounts(HouseholdEntry& e, std::array<double, 4>& values);
    store::Database& db_;
    const palvor::AppState& state_;
    std::unique_ptr<store::Statement> insert_;
};

}  // namespace registry
