#pragma once
// An older installation of a unit, as a unit moving over brings it: the Paradox tables of every
// live and code table under palvor_tables (GBK text, .px primary indexes), or a backup set of them
// made by our own backup engine. They are written from a model unit kept in a Palvor database of
// its own (the large unit's registry, the unit's records, users with passwords, deposit,
// withdrawal and transfer batches posted and not, both journals), which stays the truth an import
// is compared with. Faulty variants change one thing each.
//
//   tools::OldInstallationSize size{.households = 40, .journal = 120, .batches = 3};
//   const auto model = tools::build_old_model(scratch, size);   // scratch/palvor_tables/palvor.sqlite3
//   store::Database db(model.string(), false);
//   tools::write_old_tables(db, out / "palvor_tables", tools::OldVariant::BadDate);
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {
class Database;
}

namespace tools {

struct OldInstallationSize {
    int households = 100000;  // with as many accounts
    int journal = 300000;     // rows of the two journals, a tenth of them in the centre's
    int batches = 20;         // deposit, withdrawal and transfer batches each; the last of each not posted
};

// Deposit lines of one batch (fewer when the unit has fewer households).
inline constexpr int kOldDepositLines = 500;

enum class OldVariant {
    Full,
    OlderLayout,   // jbxx_zhxxk without its last column
    UpperCase,     // every file named in capitals, .DB and .PX
    BadDate,       // jbxx_zhxxk.khrq kept as text, its second record "2024-02-30"
    TextInNumber,  // jbxx_hxxk.jzmj kept as text, its third record not a number
    DuplicateKey,  // jbxx_hxxk's second record with the key of the first
    Truncated,     // ywcl_ywls_dw.db cut short
    MissingTable,  // no jbxx_hxxk.db
    Encrypted,     // passwd.db encrypted
};

struct OldVariantName {
    const char* name;  // as --variant takes it
    OldVariant variant;
};
const std::vector<OldVariantName>& old_variants();
std::optional<OldVariant> old_variant(std::string_view name);

struct OldUser {
    std::string nameid, name, password;
};
// The users of the older installation and their passwords (SYSTEM's included).
const std::vector<OldUser>& old_users();

// Makes `root` a data root holding the model unit, as the program's start-up leaves it. Returns the
// path of its database. Throws palvor::Error or std::runtime_error.
std::filesystem::path build_old_model(const std::filesystem::path& root, const OldInstallationSize& size);

// Writes every table of the catalogue from `model` into `tables_dir` (made when missing), as the
// older installation kept it, changed as `variant` says.
void write_old_tables(store::Database& model, const std::filesystem::path& tables_dir,
                      OldVariant variant = OldVariant::Full);

// Packs `tables_dir` (a folder named palvor_tables) with our backup engine into the backup set
// `set_dir` (palvorbak.d00 … and palvorfileinfo.dat). Throws std::runtime_error with the engine's
// message when it refuses.
void pack_old_set(const std::filesystem::path& tables_dir, const std::filesystem::path& set_dir);

// The whole tool: the model in `model_root`, then `out`/palvor_tables, or with `as_set` the backup
// set of those tables in `out` itself.
void make_old_installation(const std::filesystem::path& out, const OldInstallationSize& size, OldVariant variant,
                           bool as_set, const std::filesystem::path& model_root);

}  // namespace tools
