#pragma once
// Reading a Paradox table (.db), read only, for moving a unit's books over from the tables of an
// older installation. Values are decoded from the record bytes, never through pxlib's getters
// for fixed-size types: those take a NULL long or date for the smallest number. Alpha text is
// converted from the file's code page (936 or none: GBK) with our own GBK module.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace store {

enum class ParadoxType {
    Alpha, Number, Money, Bcd, Short, Long, AutoIncrement, Logical, Date, Time, Timestamp, Bytes, Memo, Other
};

struct ParadoxField {
    std::string name;
    ParadoxType type;
    int size;      // bytes in the record
    int decimals;  // BCD: digits after the point
};

struct ParadoxHeader {
    std::vector<ParadoxField> fields;
    int record_count = 0;  // as the header promises
    int code_page = 0;     // 0 when the file names none
    int record_size = 0;
};

// One value. `null` for an empty field of any type. Otherwise, by type:
//   Alpha: text (UTF-8, trailing blanks kept); Bcd: text, the exact decimal ("-123.45");
//   Number, Money: number, the stored double; Short, Long, AutoIncrement: integer;
//   Logical: integer 0 or 1; Date: text "yyyy-mm-dd", integer the day number;
//   Time: text "hh:mm:ss", integer milliseconds; Timestamp: text "yyyy-mm-dd hh:mm:ss";
//   Memo: text holds the memo's bytes, from the record or from the table's .mb file;
//   Bytes, Other: text holds the field's bytes as stored.
struct ParadoxValue {
    bool null = true;
    bool incomplete = false;  // a memo whose body is in a .mb file that is missing or unreadable
    std::string text;
    double number = 0;
    std::int64_t integer = 0;
};

class ParadoxError : public palvor::Error {
public:
    enum Kind { Unreadable, NotParadox, Encrypted, Truncated, BadText };
    ParadoxError(Kind kind, const std::string& message) : palvor::Error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class ParadoxFile {
public:
    // Opens the table at `path`. Throws ParadoxError (an encrypted table is refused).
    explicit ParadoxFile(const std::filesystem::path& path);
    ~ParadoxFile();
    ParadoxFile(const ParadoxFile&) = delete;
    ParadoxFile& operator=(const ParadoxFile&) = delete;

    const ParadoxHeader& header() const { return header_; }
    // The field's position, -1 when absent; ASCII letters without regard to case.
    int field_index(std::string_view name) const;

    // Reads record `number` (0-based) into `values`, one per field. Throws ParadoxError
    // (Truncated when the file holds fewer records than its header promises, BadText when an
    // alpha value is not valid in the code page).
    void read(int number, std::vector<ParadoxValue>& values);

    // Decodes one field from its bytes in a record.
    ParadoxValue decode(int field, const char* record) const;

private:
    struct Doc;
    std::unique_ptr<Doc> doc_;
    ParadoxHeader header_;
    std::vector<int> offsets_;
    std::vector<char> record_;
    std::string path_;
};

// The table file `name` (without extension) in `folder`: NAME.DB matched without regard to case.
// Empty when there is none.
std::filesystem::path find_paradox_table(const std::filesystem::path& folder, std::string_view name);

// A day number of a Paradox date (1 is 0001-01-01) as "yyyy-mm-dd".
std::string paradox_date_text(std::int64_t days);

}  // namespace store
