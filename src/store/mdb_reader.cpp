/*
 * Reads Access databases through libmdb: the list of user table names, or one whole table loaded
 * into memory. AccessTable::read opens the database, finds the table by name in any ASCII case,
 * and cracks every row into a flat row-major vector of cells. It keeps numbers as doubles and all
 * text in one shared string addressed by offset and size. AccessRow then looks cells up through
 * its table and turns them into text or numbers on demand, with the name overloads resolving the
 * column on each call. Failures while opening or reading become AccessError with a kind and the
 * file path.
 */
#include "store/mdb_reader.h"

#include <mdbtools.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include "base/format.h"
#include "store/messages.h"
#include "store/quiet_stderr.h"

namespace store {
namespace {

constexpr int kRowOffsetMask = 0x1fff;  // the flag bits above it mark deleted and overflow rows

// libmdb converts names and text to the charset named by MDBICONV when the database is opened;
// table names are then matched in that charset, so it must be UTF-8 like the rest of the program.
void use_utf8_text() {
    const char* set = std::getenv("MDBICONV");
    // An unset variable is left alone; only a different charset is replaced, and the change holds
    // for the whole process.
    if (set && strcasecmp(set, "UTF-8") != 0 && strcasecmp(set, "UTF8") != 0) setenv("MDBICONV", "UTF-8", 1);
}


struct OpenDatabase {
    QuietStderr quiet;  // first, so it lasts until the database is closed
    MdbHandle* mdb = nullptr;
    explicit OpenDatabase(const std::string& path) {
        std::error_code ec;
        // A path that is not a regular file is reported as unreadable before libmdb sees it.
        if (!std::filesystem::is_regular_file(path, ec))
            throw AccessError(AccessError::Unreadable, msg::kFileUnreadable + path);
        use_utf8_text();
        mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
        if (!mdb) throw AccessError(AccessError::NotAccess, msg::kNotAccess + path);
        if (!mdb_read_catalog(mdb, MDB_TABLE)) {
            // The constructor is failing, so the destructor will not run and the handle must be
            // closed here.
            mdb_close(mdb);
            throw AccessError(AccessError::Unreadable, msg::kAccessDamaged + path);
        }
    }
    ~OpenDatabase() { mdb_close(mdb); }
    OpenDatabase(const OpenDatabase&) = delete;
    OpenDatabase& operator=(const OpenDatabase&) = delete;

    // Catalog entries that are tables and that libmdb counts as user tables, in catalog order; the
    // pointers belong to the open handle and last only as long as this object.
    std::vector<MdbCatalogEntry*> user_tables() const {
        std::vector<MdbCatalogEntry*> out;
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) out.push_back(entry);
        }
        return out;
    }
};

// Frees the table definition on every exit from read, including throws.
struct OpenTable {
    MdbTableDef* def;
    explicit OpenTable(MdbTableDef* d) : def(d) {}
    ~OpenTable() { mdb_free_tabledef(def); }
    OpenTable(const OpenTable&) = delete;
    OpenTable& operator=(const OpenTable&) = delete;
};

// Memo counts as text, and currency and decimal count as real numbers; any other type, such as
// binary, is Other and reads as empty.
AccessType type_of(int col_type) {
    switch (col_type) {
        case MDB_TEXT:
        case MDB_MEMO:
            return AccessType::Text;
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
            return AccessType::Integer;
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_MONEY:
        case MDB_NUMERIC:
            return AccessType::Real;
        case MDB_DATETIME:
            return AccessType::Date;
        case MDB_BOOL:
            return AccessType::Boolean;
        default:
            return AccessType::Other;
    }
}

// A number libmdb or we wrote with a point, read whatever the process's locale.
bool c_number(std::string_view text, double& out) {
    // from_chars ignores the locale, and the whole text must be consumed: "1.5" succeeds, while
    // "1.5x" or "" fail.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool same_ascii_case(std::string_view a, std::string_view b) {
    // The lengths are compared first, so a name never matches a mere prefix.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Days since 1899-12-30 as "yyyy-mm-dd hh:mm:ss". Before that day the sign belongs to the day
// part only, as Access keeps it.
std::string date_time_text(double value) {
    // Example: 1.5 is day 1 plus 43200 seconds, 1899-12-31 12:00:00; -1.25 keeps day -1 and a
    // positive quarter day, 1899-12-29 06:00:00.
    double whole = std::trunc(value);
    long long seconds = std::llround(std::fabs(value - whole) * 86400.0);
    long long days = (long long)whole;
    // Rounding to whole seconds can reach a full day, which then carries one day away from zero.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += value < 0 ? -1 : 1;
    }
    // Civil date from a day count (days since 1970-01-01), proleptic Gregorian.
    long long z = days - 25569 + 719468;
    // The count is split into 400-year eras of 146097 days; the floor division puts days before
    // year 0 into a negative era.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    int d = int(doy - (153 * mp + 2) / 5 + 1);
    // Months are counted from March, so mp 10 and 11 are January and February, which belong to the
    // following year.
    int m = int(mp < 10 ? mp + 3 : mp - 9);
    long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02lld:%02lld:%02lld", y, m, d, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return buf;
}

}  // namespace

const char* AccessError::kind_name() const {
    switch (kind_) {
        case NotAccess:
            return "文件不是Access数据库";
        case NoTable:
            return "数据库中没有此表";
        // Unreadable and any other kind share this text.
        default:
            return "数据库不能读取";
    }
}

std::vector<std::string> access_table_names(const std::string& path) {
    OpenDatabase db(path);
    std::vector<std::string> names;
    for (MdbCatalogEntry* entry : db.user_tables()) names.push_back(entry->object_name);
    return names;
}

AccessTable::AccessTable(const std::string& path, const std::string& name) : name_(name) { read(path); }

void AccessTable::read(const std::string& path) {
    OpenDatabase db(path);
    MdbCatalogEntry* found = nullptr;
    for (MdbCatalogEntry* entry : db.user_tables())
        if (same_ascii_case(entry->object_name, name_)) found = entry;
    if (!found) throw AccessError(AccessError::NoTable, msg::access_no_table(name_) + path);
    // name_ takes the spelling stored in the database.
    name_ = found->object_name;

    auto damaged = [&] { return AccessError(AccessError::Unreadable, msg::kAccessDamaged + path); };
    MdbTableDef* def = mdb_read_table(found);
    if (!def) throw damaged();
    OpenTable table(def);
    if (!mdb_read_columns(def)) throw damaged();
    for (unsigned i = 0; i < def->num_cols; ++i) {
        auto* col = static_cast<::MdbColumn*>(g_ptr_array_index(def->columns, i));
        columns_.push_back({col->name, type_of(col->col_type)});
    }
    // The declared count only sizes the reservation; rows_ counts the rows actually fetched.
    declared_rows_ = def->num_rows;

    MdbHandle* mdb = db.mdb;
    const int page_size = int(mdb->fmt->pg_size);
    std::vector<MdbField> fields(def->num_cols);
    std::string converted;
    cells_.reserve(declared_rows_ * columns_.size());
    mdb_rewind_table(def);
    while (mdb_fetch_row(def)) {
        // Crack the row just read once more: only the cracked fields tell NULL from an empty text.
        int start = 0;
        size_t size = 0;
        // After a fetch cur_row points past the row, so cur_row - 1 locates the row just read in
        // the current page; 0 means nothing was read.
        if (def->cur_row == 0 || mdb_find_row(mdb, int(def->cur_row) - 1, &start, &size) != 0) throw damaged();
        // Dropping the flag bits above the mask leaves the row's byte offset within the page.
        if (mdb_crack_row(def, start & kRowOffsetMask, size, fields.data()) < 0) throw damaged();
        for (unsigned i = 0; i < def->num_cols; ++i) {
            auto* col = static_cast<::MdbColumn*>(g_ptr_array_index(def->columns, i));
            const MdbField& f = fields[i];
            Cell cell;
            if (col->col_type == MDB_BOOL) {  // the null bit is the value
                cell.null = false;
                // A set null bit reads 0 and a clear one 1, so a boolean cell is never null.
                cell.number = f.is_null ? 0 : 1;
                cells_.push_back(cell);
                continue;
            }
            cell.null = f.is_null;
            // Every non-null field must lie inside the page buffer before pg_buf + start is read.
            if (!f.is_null && (f.start < 0 || f.siz < 0 || f.start + f.siz > page_size)) throw damaged();
            const unsigned char* at = mdb->pg_buf + f.start;
            auto need = [&](int n) {
                if (f.siz < n) throw damaged();
            };
            if (!f.is_null) switch (col->col_type) {
                    case MDB_TEXT: {
                        // Room for up to four output bytes per input byte plus slack; only the n
                        // bytes produced are kept.
                        converted.resize(std::size_t(f.siz) * 4 + 16);
                        int n = mdb_unicode2ascii(mdb, reinterpret_cast<const char*>(at), std::size_t(f.siz),
                                                  converted.data(), converted.size() - 1);
                        // texts_ holds all text back to back; the cell keeps its offset and length
                        // for substr.
                        cell.text_at = std::uint32_t(texts_.size());
                        cell.text_size = std::uint32_t(n);
                        texts_.append(converted.data(), std::size_t(n));
                        break;
                    }
                    case MDB_MEMO: {
                        char* s = mdb_col_to_string(mdb, mdb->pg_buf, f.start, MDB_MEMO, f.siz);
                        cell.text_at = std::uint32_t(texts_.size());
                        // When libmdb returns no string for a memo, the cell is an empty text, not
                        // a null.
                        cell.text_size = s ? std::uint32_t(std::strlen(s)) : 0;
                        if (s) texts_.append(s);
                        g_free(s);
                        break;
                    }
                    case MDB_BYTE:
                        need(1);
                        cell.number = at[0];
                        break;
                    case MDB_INT:
                        need(2);
                        // The casts keep the sign of 16- and 32-bit values.
                        cell.number = std::int16_t(mdb_get_int16(mdb->pg_buf, f.start));
                        break;
                    case MDB_LONGINT:
                        need(4);
                        cell.number = std::int32_t(mdb_get_int32(mdb->pg_buf, f.start));
                        break;
                    case MDB_FLOAT: {
                        need(4);
                        // A single holds 7 digits; its binary tail is not part of the value.
                        char buf[32];
                        // Example: the single nearest 0.1 widens to 0.100000001490116; printed
                        // with 7 digits and parsed back, it is 0.1.
                        auto end = std::to_chars(buf, buf + sizeof buf, double(mdb_get_single(mdb->pg_buf, f.start)),
                                                 std::chars_format::general, 7);
                        c_number(std::string_view(buf, std::size_t(end.ptr - buf)), cell.number);
                        break;
                    }
                    case MDB_DOUBLE:
                    case MDB_DATETIME:
                        need(8);
                        cell.number = mdb_get_double(mdb->pg_buf, f.start);
                        break;
                    case MDB_MONEY: {  // a 64-bit count of ten-thousandths
                        need(8);
                        std::int64_t v = 0;
                        std::memcpy(&v, at, 8);
                        // Example: a stored 123456 reads as 12.3456.
                        cell.number = double(v) / 10000.0;
                        break;
                    }
                    case MDB_NUMERIC: {
                        char* s = mdb_numeric_to_string(mdb, f.start, col->col_scale, col->col_prec);
                        // A decimal whose text cannot be parsed is kept as null.
                        if (!s || !c_number(s, cell.number)) cell.null = true;
                        g_free(s);
                        break;
                    }
                    default:
                        break;  // binary values are not read
                }
            cells_.push_back(cell);
        }
        ++rows_;
    }
}

const AccessTable::Cell& AccessTable::cell(std::size_t row, int column) const {
    if (row >= rows_ || column < 0 || column >= column_count())
        throw palvor::Error("Access表“" + name_ + "”中没有第" + std::to_string(row + 1) + "行第" +
                            std::to_string(column + 1) + "列");
    // Cells are row-major: with 3 columns, row 2 column 1 is cell 7; the message counts rows and
    // columns from 1.
    return cells_[row * columns_.size() + std::size_t(column)];
}

int AccessTable::column_index(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (same_ascii_case(columns_[i].name, name)) return int(i);
    return -1;
}

int AccessTable::require_column(std::string_view name) const {
    int i = column_index(name);
    if (i < 0) throw palvor::Error("Access表“" + name_ + "”中没有字段“" + std::string(name) + "”");
    return i;
}

bool AccessRow::is_null(int column) const { return table_->cell(index_, column).null; }

std::string AccessRow::text(int column) const {
    const AccessTable::Cell& c = table_->cell(index_, column);
    // A null cell is empty text, whatever the column type.
    if (c.null) return {};
    switch (table_->columns_[std::size_t(column)].type) {
        case AccessType::Text:
            return table_->texts_.substr(c.text_at, c.text_size);
        case AccessType::Integer:
            // Integers, held as doubles, come back without a decimal point.
            return std::to_string((long long)c.number);
        case AccessType::Real:
            return palvor::format_general(c.number);
        case AccessType::Date:
            // Date columns hold days since 1899-12-30, shown as date and time.
            return date_time_text(c.number);
        case AccessType::Boolean:
            return c.number != 0 ? "1" : "0";
        default:
            return {};
    }
}

double AccessRow::number(int column) const {
    const AccessTable::Cell& c = table_->cell(index_, column);
    // A null reads as 0, so callers that must tell null from zero use try_number or is_null.
    return c.null ? 0 : c.number;
}

bool AccessRow::try_number(int column, double& out) const {
    const AccessTable::Cell& c = table_->cell(index_, column);
    if (c.null) return false;
    switch (table_->columns_[std::size_t(column)].type) {
        case AccessType::Text:
            // Text is parsed as a number; other readable types give the stored double, dates as a
            // day count and booleans as 0 or 1.
            return palvor::parse_number(table_->texts_.substr(c.text_at, c.text_size), out);
        case AccessType::Other:
            return false;
        default:
            out = c.number;
            return true;
    }
}

// Each call by name searches the columns again, and a name that is not found throws.
bool AccessRow::is_null(std::string_view name) const { return is_null(table_->require_column(name)); }
std::string AccessRow::text(std::string_view name) const { return text(table_->require_column(name)); }
double AccessRow::number(std::string_view name) const { return number(table_->require_column(name)); }
bool AccessRow::try_number(std::string_view name, double& out) const {
    return try_number(table_->require_column(name), out);
}

}  // namespace store
