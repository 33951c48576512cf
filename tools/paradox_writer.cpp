/*
 * Writes Paradox tables through pxlib and, for speed, by hand. The constructor has pxlib create
 * the file and header and works out each field's offset in a record. Unless the table is
 * encrypted, it then opens the same file to append data blocks after the header. Each record is
 * built with clear(), the setters and add(); add() packs records into an in-memory block and
 * writes each full block. finish() writes the last block, puts the counts into pxlib's header and
 * has it rewritten, then reopens the table so pxlib can build the .px index from the leading key
 * fields.
 */
#include "paradox_writer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "base/gbk.h"
#include "store/pxlib.h"

namespace tools::paradox {
namespace fs = std::filesystem;

namespace {

// Per-thread sink whose address is handed to new_pxdoc; fail() appends whatever pxlib put there to
// the exception text.
std::string& last_error() {
    thread_local std::string error;
    return error;
}

[[noreturn]] void fail(const std::string& what, const fs::path& path) {
    throw std::runtime_error(what + " " + path.string() + (last_error().empty() ? "" : ": " + last_error()));
}

pxdoc_t* new_doc() {
    // Cleared first so a complaint left by an earlier document is not blamed on this one.
    last_error().clear();
    pxdoc_t* px = store::new_pxdoc(&last_error());  // its complaints go into the exception
    if (!px) throw std::runtime_error("pxlib cannot make a document");
    return px;
}

// Takes the pointer by reference and nulls it, so the destructor's call after finish() does
// nothing.
void close_doc(pxdoc_t*& px) {
    if (!px) return;
    PX_close(px);
    PX_delete(px);
    px = nullptr;
}

// pxlib owns the field list it is given and frees it with the document.
pxfield_t* field_list(const std::vector<Column>& columns, std::size_t count) {
    // Allocated with calloc and strdup because pxlib frees the list with the document; `count`
    // lets the index take just the leading key fields.
    auto* fields = static_cast<pxfield_t*>(std::calloc(count, sizeof(pxfield_t)));
    for (std::size_t i = 0; i < count; ++i) {
        fields[i].px_fname = strdup(columns[i].name.c_str());
        fields[i].px_ftype = columns[i].type;
        fields[i].px_flen = columns[i].size ? columns[i].size : natural_size(columns[i].type);
        fields[i].px_fdc = columns[i].decimals;
    }
    return fields;
}

// Little-endian 16-bit word, the form of the three words that open each data block.
void put_le16(char* p, int v) {
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}

// Only checks the length and the dashes at positions 4 and 7; a part that is not digits throws
// from std::stoi, and anything after the tenth character is ignored.
long day_number(std::string_view date) {
    if (date.size() < 10 || date[4] != '-' || date[7] != '-')
        throw std::runtime_error("not a date: " + std::string(date));
    const auto part = [&](std::size_t at, std::size_t n) { return std::stoi(std::string(date.substr(at, n))); };
    return PX_GregorianToSdn(part(0, 4), part(5, 2), part(8, 2)) - 1721425;
}

// Reads "HH:MM:SS" without checking separators, e.g. "01:02:03" gives (3600 + 120 + 3) * 1000 =
// 3723000.
long milliseconds(std::string_view time) {
    const auto part = [&](std::size_t at) { return std::stol(std::string(time.substr(at, 2))); };
    return (part(0) * 3600 + part(3) * 60 + part(6)) * 1000;
}

}  // namespace

int natural_size(char type) {
    switch (type) {
    case pxfShort: return 2;
    case pxfLogical: return 1;
    case pxfLong: case pxfAutoInc: case pxfDate: case pxfTime: return 4;
    case pxfNumber: case pxfCurrency: case pxfTimestamp: return 8;
    case pxfBCD: return 17;
    // Memo head: text() leaves 10 of these bytes for the blob reference, so at most 240 bytes of
    // text.
    case pxfMemoBLOb: case pxfFmtMemoBLOb: return 250;
    default: return 10;
    }
}

// The case of the extension's first letter decides, so "A.DB" gives "A.PX" and "a.db" or a name
// without an extension gives ".px".
fs::path index_path(const fs::path& table) {
    const std::string ext = table.extension().string();
    const bool upper = ext.size() > 1 && std::isupper(static_cast<unsigned char>(ext[1]));
    fs::path out = table;
    return out.replace_extension(upper ? ".PX" : ".px");
}

TableWriter::TableWriter(const fs::path& path, std::vector<Column> columns, Options options)
    : path_(path), columns_(std::move(columns)), options_(std::move(options)) {
    // Key fields must be a count of leading columns, from 0 (unkeyed) to every column.
    if (options_.key_fields < 0 || options_.key_fields > int(columns_.size()))
        throw std::runtime_error("key fields out of range for " + path.string());
    px_ = new_doc();
    const int type = options_.key_fields > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB;
    if (PX_create_file(px_, field_list(columns_, columns_.size()), int(columns_.size()), path.string().c_str(), type) < 0) {
        close_doc(px_);
        fail("cannot create", path);
    }
    // The header names the table by its file name, not by where it was written.
    PX_set_parameter(px_, "tablename", path.filename().string().c_str());
    pxhead_t* head = px_->px_head;
    head->px_doscodepage = options_.code_page;  // PX_set_value refuses 0
    head->px_primarykeyfields = options_.key_fields;
    // Offsets are running sums of field sizes, e.g. long, alpha 60, number gives 0, 4, 64.
    int offset = 0;
    for (const auto& c : columns_) {
        offsets_.push_back(offset);
        offset += c.size ? c.size : natural_size(c.type);
    }
    // The record size is pxlib's own, so records copied into blocks match what it expects.
    record_size_ = head->px_recordsize;
    record_.assign(std::size_t(record_size_), 0);
    // An encrypted table returns before the file is opened: out_ stays null and add() goes through
    // PX_put_record.
    if (!options_.password.empty()) {
        PX_set_parameter(px_, "password", options_.password.c_str());
        return;
    }
    // The header's block size counts kilobytes; each block starts with a 6-byte header, e.g. 2048
    // bytes and 72-byte records hold 28 records.
    block_size_ = head->px_maxtablesize * 0x400;
    per_block_ = (block_size_ - 6) / record_size_;
    block_.assign(std::size_t(block_size_), 0);
    // The blocks are written by reopening pxlib's file for update and seeking past the header it
    // wrote.
    out_ = std::fopen(path.c_str(), "r+b");
    if (!out_ || std::fseek(out_, head->px_headersize, SEEK_SET) != 0) {
        if (out_) std::fclose(out_);
        close_doc(px_);
        fail("cannot write the blocks of", path);
    }
    std::setvbuf(out_, nullptr, _IOFBF, 1 << 20);
}

// Without finish() the header's counts are never updated and no index is written.
TableWriter::~TableWriter() {
    if (out_) std::fclose(out_);
    close_doc(px_);
}

// All-zero bytes are how every field type reads as NULL.
void TableWriter::clear() { std::memset(record_.data(), 0, record_.size()); }

void TableWriter::text(int field, std::string_view utf8) {
    const Column& c = columns_[std::size_t(field)];
    // Empty text and text that converts to nothing both leave the field zeroed, i.e. NULL.
    std::string g = gbk::from_utf8(utf8);
    const int n = c.size ? c.size : natural_size(c.type);
    char* p = at(field);
    std::memset(p, 0, std::size_t(n));
    if (g.empty()) return;  // NULL
    if (c.type == pxfMemoBLOb || c.type == pxfFmtMemoBLOb) {
        // No .mb file: the memo must fit the head kept in the record.
        if (int(g.size()) > n - 10) throw std::runtime_error("memo longer than its head in " + c.name);
        PX_put_data_blob(px_, p, n, g.data(), int(g.size()));
        return;
    }
    if (c.type != pxfAlpha) throw std::runtime_error("text for a field that is not alpha: " + c.name);
    PX_put_data_alpha(px_, p, n, g.data());
}

void TableWriter::number(int field, double value) {
    PX_put_data_double(px_, at(field), 8, value);
}

// The value is narrowed with a cast to the column's width; logical keeps only whether it is
// non-zero.
void TableWriter::integer(int field, std::int64_t value) {
    const Column& c = columns_[std::size_t(field)];
    switch (c.type) {
    case pxfShort: PX_put_data_short(px_, at(field), 2, short(value)); break;
    case pxfLogical: PX_put_data_byte(px_, at(field), 1, value ? 1 : 0); break;
    case pxfNumber: case pxfCurrency: PX_put_data_double(px_, at(field), 8, double(value)); break;
    default: PX_put_data_long(px_, at(field), 4, int(value)); break;
    }
}

// An empty date leaves the field NULL; otherwise it must be "YYYY-MM-DD".
void TableWriter::date(int field, std::string_view yyyy_mm_dd) {
    if (yyyy_mm_dd.empty()) return;
    PX_put_data_long(px_, at(field), 4, int(day_number(yyyy_mm_dd)));
}

void TableWriter::value(int field, const std::string& v) {
    const Column& c = columns_[std::size_t(field)];
    char* p = at(field);
    const int n = c.size ? c.size : natural_size(c.type);
    switch (c.type) {
    // Logical is true only for "1"; a timestamp reads its date from the first ten characters and
    // its time from character 11, e.g. "2024-03-01 08:30:00" adds 30600000 ms to the day count
    // times 86400000.
    case pxfAlpha: case pxfMemoBLOb: case pxfFmtMemoBLOb: text(field, v); break;
    case pxfNumber: case pxfCurrency: number(field, std::stod(v)); break;
    case pxfShort: case pxfLong: case pxfAutoInc: integer(field, std::stoll(v)); break;
    case pxfLogical: integer(field, v == "1"); break;
    case pxfDate: date(field, v); break;
    case pxfTime: PX_put_data_long(px_, p, n, int(milliseconds(v))); break;
    case pxfTimestamp:
        PX_put_data_double(px_, p, n, double(day_number(v)) * 86400000.0 + double(milliseconds(v.substr(11))));
        break;
    case pxfBCD: {
        // Copied because PX_put_data_bcd takes a writable buffer.
        std::string s = v;
        PX_put_data_bcd(px_, p, c.decimals, s.data());
        break;
    }
    // Other types get the raw text, cut to the field's size.
    default: std::memcpy(p, v.data(), std::min<std::size_t>(v.size(), std::size_t(n))); break;
    }
}

void TableWriter::add() {
    if (!out_) {
        if (PX_put_record(px_, record_.data()) < 0) fail("cannot add a record to", path_);
        ++records_;
        return;
    }
    // A full block is written only when another record arrives, so the block still open at
    // finish() is the one marked last.
    if (in_block_ == per_block_) flush_block(false);
    std::memcpy(block_.data() + 6 + std::size_t(in_block_) * std::size_t(record_size_), record_.data(), record_.size());
    ++in_block_;
    ++records_;
}

// Blocks are numbered from 1. Word 0 is the next block (0 on the last), word 2 the previous one,
// word 4 the offset of the last record. E.g. the third block holding 28 records of 72 bytes gets
// 4, 2 and 1944.
void TableWriter::flush_block(bool last) {
    ++blocks_;
    // Block numbers have to fit the signed 16-bit words.
    if (blocks_ > 32767) throw std::runtime_error("too many data blocks for " + path_.string());
    put_le16(block_.data(), last ? 0 : blocks_ + 1);
    put_le16(block_.data() + 2, blocks_ - 1);
    put_le16(block_.data() + 4, (in_block_ - 1) * record_size_);
    if (std::fwrite(block_.data(), block_.size(), 1, out_) != 1) fail("cannot write a block of", path_);
    // Zeroed so the unused slots of the last block stay empty.
    std::memset(block_.data(), 0, block_.size());
    in_block_ = 0;
}

void TableWriter::finish() {
    // finish() runs once; the destructor's close_doc then finds px_ already null.
    if (finished_) return;
    finished_ = true;
    if (out_) {
        if (in_block_ > 0) flush_block(true);
        // fflush's result is checked before closing, so a write failing late is still reported.
        const bool written = std::fflush(out_) == 0;
        std::fclose(out_);
        out_ = nullptr;
        if (!written) fail("cannot write the blocks of", path_);
        pxhead_t* head = px_->px_head;
        head->px_numrecords = records_;
        head->px_fileblocks = blocks_;
        // An empty table has no blocks, and its first block is 0.
        head->px_firstblock = blocks_ ? 1 : 0;
        head->px_lastblock = blocks_;
        // Rewrites the header with the counts (and the file type of the key).
        if (PX_set_value(px_, "numprimkeys", float(options_.key_fields)) < 0) fail("cannot write the header of", path_);
    }
    close_doc(px_);
    // Unkeyed and encrypted tables get no .px.
    if (options_.key_fields == 0 || !options_.password.empty()) return;

    // Reopened so pxlib reads the records just written; an empty table gets an index file with no
    // entries.
    pxdoc_t* db = new_doc();
    if (PX_open_file(db, path_.string().c_str()) < 0) {
        close_doc(db);
        fail("cannot reopen", path_);
    }
    pxdoc_t* index = new_doc();
    const fs::path px_path = index_path(path_);
    const int keys = options_.key_fields;
    const bool created = PX_create_file(index, field_list(columns_, std::size_t(keys)), keys, px_path.string().c_str(),
                                        pxfFileTypPrimIndex) >= 0 &&
                         PX_set_parameter(index, "tablename", px_path.filename().string().c_str()) >= 0;
    const bool indexed = created && (records_ == 0 || PX_write_primary_index(db, index) >= 0);
    close_doc(index);
    close_doc(db);
    if (!indexed) fail("cannot write the primary index", px_path);
}

// Each row starts all NULL; missing cells stay NULL and cells beyond the columns are ignored.
void write(const fs::path& path, const std::vector<Column>& columns, const std::vector<Row>& rows, const Options& options) {
    TableWriter w(path, columns, options);
    for (const Row& row : rows) {
        w.clear();
        for (std::size_t i = 0; i < columns.size() && i < row.size(); ++i)
            if (row[i]) w.value(int(i), *row[i]);
        w.add();
    }
    w.finish();
}

void write(const fs::path& path, const std::vector<Column>& columns, const std::vector<Row>& rows, int code_page,
           const std::string& password) {
    // Builds Options with key_fields 0, so this form never writes a .px.
    write(path, columns, rows, Options{code_page, password, 0});
}

}  // namespace tools::paradox
