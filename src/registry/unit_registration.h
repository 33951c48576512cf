#pragma once
// The unit's registration row (jbxx_dwdjk) as the registration window edits it, and its save:
// the row and the copy of its number, name and handling institution into the account-opening
// row, in one transaction. UI-free.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace store {
class Database;
}
namespace ui {
struct Session;
}

namespace registry {

// Every column of the row as text (the document flags "0"/"1"); a missing row is all empty.
using UnitRecord = std::map<std::string, std::string>;

// The first row of jbxx_dwdjk; nullopt when the table is empty.
std::optional<UnitRecord> load_unit_registration(store::Database& db);
// The first row of jbxx_dwxxk (all empty when there is none).
UnitRecord load_unit_account(store::Database& db);
// A blank row: every column empty, the flags "0".
UnitRecord blank_unit_registration();

struct UnitRefusal {
    enum Field { Number, Name } field;
    std::string message;
};
// Refuses an empty number or name; else writes the row (appended when the table is empty) and
// copies dwdjh, dwmc and jbjgbh into the first account-opening row (appended when missing).
std::optional<UnitRefusal> save_unit_registration(store::Database& db, const UnitRecord& record);

// The nature code of the three level texts shown: the first two characters of each, "  " for an
// empty one ("01:中央", "", "03:私营" -> "01  03").
std::string compose_nature(const std::string& level1, const std::string& level2, const std::string& level3);
// The list item that shows a stored nature level: the item itself, or the item of that name
// (the receptions store the name alone), preferring the one whose code is `code`; else the
// stored text unchanged.
std::string nature_item(const std::vector<std::string>& items, const std::string& stored, const std::string& code);

// The registration date's typing rule, by the length of the text already typed: digits at
// 0-3, 5-6 and 8 or more characters, "-" at exactly 4 and 7; Enter and Backspace always.
bool registration_date_key(const std::string& text, int key);

// The choices of the window's lists: fund types (table order), unit document types (by code),
// nature level 1-3 items "code:name" (by code).
std::vector<std::string> fund_types(store::Database& db);
std::vector<std::string> unit_document_types(store::Database& db);
std::vector<std::string> nature_levels(store::Database& db, int level);

}  // namespace registry
