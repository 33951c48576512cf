#pragma once
// Sort keys: ordinary BLOB columns holding the GBK bytes of a name, so that a list sorted by a
// Chinese name at 100,000 rows reads an index. The owner of a name writes its key; the start-up
// fills keys that an older version or another SQLite client left empty.
#include <string>
#include <string_view>

namespace store {

class Database;

// The key of a UTF-8 text: its GBK bytes. Binary order of keys is the order of the GBK collation,
// also for characters GBK cannot hold: each becomes FF FF, after every GBK character and equal to
// each other, as the collation puts them.
std::string sort_key(std::string_view utf8);

// SQL for a bound sort key: bound text is stored as a BLOB, so keys compare bytewise and are never
// mixed with text values (which SQLite sorts before every BLOB).
inline std::string sort_key_param(int index) { return "CAST(?" + std::to_string(index) + " AS BLOB)"; }

// Creates the missing secondary indexes of the live tables and fills empty sort keys, in one
// transaction. Tables or columns not (yet) in the live database are skipped.
void ensure_indexes_and_sort_keys(Database& db);

}  // namespace store
