#pragma once
// Lines entered from a file (palvorctl add-lines) for every kind: the CSV read into rows by
// column name, and the typing rules of the entry fields its values must keep to.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace business {

using LineValues = std::map<std::string, std::string>;

// The data rows of a UTF-8 CSV whose first line names its columns (every `required` one, any of
// `optional`), values trimmed. The refusal's text when the file is empty or names a column wrongly.
std::optional<std::string> read_lines_file(const std::string& csv, const std::vector<std::string>& required,
                                           const std::vector<std::string>& optional, std::vector<LineValues>& rows);
// Fields of a CSV text: quotes around a field allow commas, quotes ("") and line breaks.
std::vector<std::vector<std::string>> parse_csv(const std::string& text);

// As the entry keys let them be typed: up to `max` digits; digits and one point (20 at most);
// "yyyy-mm-dd".
bool digits_typed(const std::string& s, int max);
bool decimal_typed(const std::string& s);
bool date_typed(const std::string& s);
bool among(const std::vector<std::string>& items, const std::string& v);
// "第n行：" + the message.
std::string row_refusal(long long row, const std::string& message);

}  // namespace business
