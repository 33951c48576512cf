#pragma once
// The buildings of the unit's communities (jbxx_zxxk): the list of one community or of all,
// numbering, the checks of a save, add, modify, delete, search, and the area/price arithmetic of
// the entry window. UI-free; the windows and palvorctl call these.
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

enum class BuildingSort { ByNumber, BySequence, ByName };

// The community number that stands for "所有下属小区".
inline constexpr long long kAllCommunities = 99999999;

// The list query of one community (or all) for a sort choice, with its parameters. Buildings of
// 10000 storeys are never listed.
std::string building_list_sql(BuildingSort sort, long long xqbh);
ui::SqlValues building_list_params(long long xqbh);
// "幢编号", "幢序号", "幢名称".
const char* building_sort_caption(BuildingSort sort);

struct Building {
    long long zbh = 0;
    std::string zmc, zlx;
    long long zcs = 0;
    double slzmj = 0, sldj = 0, slzje = 0;
    long long xqbh = 0;
};

// The texts of the entry window's fields, as typed.
struct BuildingFields {
    std::string zbh, zmc, zlx, zcs, slzmj, sldj, slzje;
};

// A refused save: the message and the field that gets the focus.
struct BuildingRefusal {
    enum Field { Number, Name, Storeys, Area, Price, Total } field;
    std::string message;
};

class BuildingRegistry {
public:
    BuildingRegistry(store::Database& db, const palvor::AppState& state);
    ~BuildingRegistry();

    // Largest number + 1 over all communities, or 1 for an empty table.
    long long next_number();
    // Writes a new row of this unit without checks; the statement is kept for a merge's many rows.
    void insert(const Building& b);
    std::optional<Building> find(long long zbh);

    // Adds a building to community `xqbh`. The name is trimmed and empty numeric fields become
    // "0" in place (the window shows them so).
    std::optional<BuildingRefusal> add(long long xqbh, BuildingFields& fields);
    // Saves building `zbh` of community `xqbh`; an unchanged name is not tested for duplicates.
    // Number, community and unit are never changed.
    std::optional<BuildingRefusal> modify(long long zbh, long long xqbh, const std::string& old_name,
                                          BuildingFields& fields);
    bool has_households(long long zbh);
    void remove(long long zbh);

    // The first listed row (of community `xqbh`, or all) whose sort key matches, or a message.
    struct SearchResult {
        std::optional<long long> zbh;
        std::string message;
    };
    SearchResult search(BuildingSort sort, long long xqbh, const std::string& text);

    // The name of community `xqbh`; nullopt when there is none.
    std::optional<std::string> community_name(long long xqbh);

private:
    bool name_taken(long long xqbh, const std::string& name);
    // Steps common to both saves once the name has passed: empty numbers become "0", then each
    // must be above 0. Fills the values to store.
    std::optional<BuildingRefusal> check_numbers(BuildingFields& f, Building& out);

    store::Database& db_;
    const palvor::AppState& state_;
    std::unique_ptr<store::Statement> insert_;
};

// The area/price arithmetic of the entry window, on the three field texts.
// Leaving any of them: empty ones become "0", then all three are rewritten "0.00".
void amounts_left(std::string& slzmj, std::string& sldj, std::string& slzje);
// Entering the total: empty ones become "0"; a total not above 0 becomes area x price, "0.00".
void total_entered(std::string& slzmj, std::string& sldj, std::string& slzje);

}  // namespace registry
