/*
 * Replaces the unit's copy of the centre's business journal with the rows of a DBF file.
 * load_journal first maps every field it needs to its index in the file. Then, inside one
 * transaction, it empties ywcl_ywls_zx, inserts one row per file row through one prepared
 * statement, and sets sbxzbz_ywls. Code columns are translated through journal_codes and the code
 * tables, and the three translated account texts also go in as sort keys. merge_journal turns the
 * row count into the success message.
 */
#include "exchange/journal_load.h"

#include <array>

#include "exchange/download_kinds.h"
#include "exchange/journal_codes.h"
#include "exchange/journal_messages.h"
#include "exchange/reception_messages.h"
#include "store/code_tables.h"
#include "store/dbf_reader.h"
#include "store/sort_key.h"
#include "store/sqlite.h"
#include "ui/progress.h"
#include "ui/session.h"

namespace exchange {
namespace {

namespace codes = journal_codes;

// The file's fields the load reads, in the order of `Field`.
enum Field {
    // The enumerators index both kFieldNames and the at array, so the two lists must keep the same
    // order. FieldCount sizes them both.
    Lsh, Ckh, Zh, Zhlx, Ckzt, Cklb, Ywlx, Fsfs, Fsje, Ye, Wdzbj, Bj, Zqe, Zce, Zqlxe, Zclxe, Jzrq, Zph, Czsj, Czy,
    Zh1, Zh2, Zh3, Zh4, Zcbz, Dzbz, Dybz, Zjxz, Fsyy, Ywfs, Czbj, Bzxx, FieldCount
};
constexpr std::array<const char*, FieldCount> kFieldNames = {
    "lsh", "ckh", "zh", "zhlx", "ckzt", "cklb", "ywlx", "fsfs", "fsje", "ye", "wdzbj",
    "bj",  "zqe", "zce", "zqlxe", "zclxe", "jzrq", "zph", "czsj", "czy", "zh1", "zh2",
    "zh3", "zh4", "zcbz", "dzbz", "dybz", "zjxz", "fsyy", "ywfs", "czbj", "bzxx"};

// ?1 is the running number and ?2 the file's lsh. dlsh and xlsh are always 0. ?36 to ?38 are
// stored as BLOBs, which SQLite orders byte by byte.
constexpr const char* kInsert =
    "INSERT INTO ywcl_ywls_zx (zlsh, dlsh, xlsh, zxlsh, zhbh, yhzh, zhlx, zhzt, zhlb, ywlx, ywlxmc, fsfs, fsfsmc,"
    " fsje, ye, wdzbj, bj, zqe, zce, zqlxe, zclxe, jzrq, zph, czsj, czy, zh1, zh2, zh3, zh4, zcbz, dzbz, dybz,"
    " zjxz, fsyy, ywfs, czbj, bzxx, zhlx_px, zhzt_px, zhlb_px) VALUES (?1, 0, 0, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9,"
    " ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30,"
    " ?31, ?32, ?33, ?34, ?35, CAST(?36 AS BLOB), CAST(?37 AS BLOB), CAST(?38 AS BLOB))";

// A name of a code table, or the code itself when the table has no such code.
std::string name_or_code(std::string name, const std::string& code) { return name.empty() ? code : name; }

}  // namespace

long long load_journal(ui::Session& session, const store::DbfReader& file) {
    // Every field is looked up before anything is written, so a missing one throws MergeRefused
    // before the table is touched.
    std::array<int, FieldCount> at{};
    for (int f = 0; f < FieldCount; ++f) {
        at[std::size_t(f)] = file.field_index(kFieldNames[std::size_t(f)]);
        if (at[std::size_t(f)] < 0) throw MergeRefused(msg::kFieldOrderWrong);
    }
    auto in = [&](Field f) { return at[std::size_t(f)]; };

    store::Database& db = session.db;
    store::CodeTables tables(db);  // each code table read once for the whole file
    // commit is reached only after the delete, every insert and the flag update have run.
    store::Transaction tx(db);
    db.exec("DELETE FROM ywcl_ywls_zx");
    auto insert = db.prepare(kInsert);
    ui::ProgressScope shown(session.progress, file.row_count() + 1, msg::kUpdatingJournal);
    // n numbers the rows 1 to n in file order. It is both the zlsh value and the return value.
    long long n = 0;
    for (const store::DbfRow& row : file) {
        // These six values are each used twice. The raw ywlx, fsfs and fsyy serve as the lookup
        // and as the fallback of name_or_code. The translated level, state and category also feed
        // the sort keys.
        const std::string ywlx = row.text(in(Ywlx)), fsfs = row.text(in(Fsfs)), fsyy = row.text(in(Fsyy));
        const std::string zhlx = codes::level(row.text(in(Zhlx))), zhzt = codes::state(row.text(in(Ckzt))),
                          zhlb = codes::category(row.text(in(Cklb)));
        // reset lets the one prepared statement be bound again for each row.
        insert.reset();
        insert.bind(1, std::int64_t(++n))
            .bind(2, row.text(in(Lsh)))
            .bind(3, row.integer(in(Ckh)))
            .bind(4, row.text(in(Zh)))
            .bind(5, zhlx)
            .bind(6, zhzt)
            .bind(7, zhlb)
            .bind(8, ywlx)
            .bind(9, name_or_code(tables.name_of(store::NameTable::Ywlx, ywlx), ywlx))
            .bind(10, fsfs)
            .bind(11, name_or_code(tables.name_of(store::NameTable::Ywfsfs, fsfs), fsfs));
        // Parameters 12 to 19 take the eight amounts in this order, and p ends at 20, where the
        // dates start.
        int p = 12;
        for (Field f : {Fsje, Ye, Wdzbj, Bj, Zqe, Zce, Zqlxe, Zclxe}) insert.bind(p++, row.real(in(f)));
        insert.bind(20, row.date(in(Jzrq)))
            .bind(21, row.text(in(Zph)))
            .bind(22, row.date(in(Czsj)))
            .bind(23, row.text(in(Czy)))
            .bind(24, row.text(in(Zh1)))
            .bind(25, row.text(in(Zh2)))
            .bind(26, row.text(in(Zh3)))
            .bind(27, row.text(in(Zh4)))
            .bind(28, codes::transfer_side(row.text(in(Zcbz))))
            .bind(29, codes::credit_state(row.text(in(Dzbz))))
            .bind(30, codes::printed(row.text(in(Dybz))))
            .bind(31, codes::fund_kind(row.text(in(Zjxz))))
            .bind(32, name_or_code(tables.purpose_name(fsyy), fsyy))
            .bind(33, codes::destination(row.text(in(Ywfs))))
            .bind(34, codes::reversal(row.text(in(Czbj))))
            .bind(35, row.text(in(Bzxx)))
            .bind(36, store::sort_key(zhlx))
            .bind(37, store::sort_key(zhzt))
            .bind(38, store::sort_key(zhlb))
            .run();
        session.progress.step(1);
    }
    // The flag is set on every row of jbxx_dwxxk, within the same transaction as the load.
    db.exec("UPDATE jbxx_dwxxk SET sbxzbz_ywls = '1'");
    tx.commit();
    return n;
}

std::string merge_journal(ui::Session& session, const store::DbfReader& file) {
    return msg::journal_received(load_journal(session, file));
}

}  // namespace exchange
