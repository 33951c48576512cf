#pragma once
// Loading the centre's business journal: ywcl_ywls_zx is emptied and filled with the file's rows
// in file order (zlsh 1..n), every code translated, and sbxzbz_ywls set to "1". UI-free; it runs
// in its own transaction, a savepoint when the caller has one open (the receive-all), so a
// failure at any row leaves the old journal and the flag as they were.
#include <string>

namespace store {
class DbfReader;
}
namespace ui {
struct Session;
}

namespace exchange {

// The rows loaded. A field the load reads missing from the file throws MergeRefused.
long long load_journal(ui::Session& session, const store::DbfReader& file);

// The merge of the reception "ywls": loads and returns the success message.
std::string merge_journal(ui::Session& session, const store::DbfReader& file);

}  // namespace exchange
