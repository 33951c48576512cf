#pragma once
// Writes Paradox tables (.db, with the .px primary index of a keyed table) for the older
// installations that tests, samples and benchmarks import. pxlib creates the file, its header and
// the primary index; the data blocks are written here in one sequential pass, since pxlib's own
// record writer rereads the block chain for every record (minutes for a journal of 300,000 rows).
// An encrypted table goes through pxlib's record writer, which encrypts.
//
//   tools::paradox::write(dir / "jbxx_xqxxk.db", {{"xqbh", pxfLong}, {"xqmc", pxfAlpha, 60}},
//                         {{"1", "喆园小区"}, {"2", std::nullopt}}, {.key_fields = 1});
#include "store/pxlib.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::paradox {

struct Column {
    std::string name;
    char type;         // pxfAlpha, pxfNumber, ...
    int size = 0;      // 0: the type's own size (memo: 250, a head of 240 bytes)
    int decimals = 0;  // BCD
};
// A cell as text ("2023-03-15", "8229.87", "1") or nullopt for NULL.
using Row = std::vector<std::optional<std::string>>;

struct Options {
    int code_page = 936;     // 0 writes a header that names none
    std::string password;    // non-empty: an encrypted table
    int key_fields = 0;      // the leading fields that make the primary key; > 0 also writes the .px
};

int natural_size(char type);
// The primary index beside a table: NAME.px, or NAME.PX beside NAME.DB.
std::filesystem::path index_path(const std::filesystem::path& table);

// Fills one record at a time: clear(), the setters, add(); finish() writes the header and index.
// Alpha and memo text is given as UTF-8 and written as GBK. Throws std::runtime_error.
class TableWriter {
public:
    TableWriter(const std::filesystem::path& path, std::vector<Column> columns, Options options = {});
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    void clear();  // every field NULL
    void text(int field, std::string_view utf8);
    void number(int field, double value);
    void integer(int field, std::int64_t value);  // short, long, autoincrement, logical (0/1)
    void date(int field, std::string_view yyyy_mm_dd);
    // Any field from its text form, as a Row cell gives it.
    void value(int field, const std::string& text);
    void add();
    void finish();

    int records() const { return records_; }
    const std::vector<Column>& columns() const { return columns_; }

private:
    char* at(int field) { return record_.data() + offsets_[std::size_t(field)]; }
    void flush_block(bool last);

    std::filesystem::path path_;
    std::vector<Column> columns_;
    Options options_;
    pxdoc_t* px_ = nullptr;
    std::FILE* out_ = nullptr;  // the data blocks, written past pxlib's header
    std::vector<int> offsets_;
    std::vector<char> record_;
    std::vector<char> block_;
    int record_size_ = 0, block_size_ = 0, per_block_ = 0;
    int in_block_ = 0, blocks_ = 0, records_ = 0;
    bool finished_ = false;
};

// A whole table from rows of text cells.
void write(const std::filesystem::path& path, const std::vector<Column>& columns, const std::vector<Row>& rows,
           const Options& options = {});
// The same with the code page and password given as before.
void write(const std::filesystem::path& path, const std::vector<Column>& columns, const std::vector<Row>& rows,
           int code_page, const std::string& password = {});

}  // namespace tools::paradox
