/*
 * Writes the centre's unit files into the single-row tables jbxx_dwxxk and jbxx_dwdjk. Each write
 * first checks the file with require_download_columns, then opens a store::Transaction, finds or
 * creates the first row with first_row, and updates it from row 0 of the file; commit comes last,
 * so an exception at any step leaves the tables as they were. The merge_ functions return the
 * success message, and merge_unit_registration alone copies the new number and name into
 * session.state.
 */
#include "registry/unit_merge.h"

#include "base/app_state.h"
#include "base/text_helpers.h"
#include "exchange/reception_messages.h"
#include "registry/unit_messages.h"
#include "store/code_tables.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "ui/session.h"

namespace registry {
namespace {

// The rowid of the first row of a one-row table, appended when the table is empty.
std::int64_t first_row(store::Database& db, const char* table) {
    const std::string t = store::quote_identifier(table);
    // When the table has rows, the one with the lowest rowid is used; only an empty table gets a
    // new default row.
    if (auto id = db.scalar_int("SELECT rowid FROM " + t + " ORDER BY rowid LIMIT 1")) return id;
    db.exec("INSERT INTO " + t + " DEFAULT VALUES");
    return db.last_insert_rowid();
}

// The date text rebuilt from its characters 1-4, 6-7 and 9-10 when it has ten, else empty.
std::string rebuilt_date(const std::string& d) {
    // Any other length, including empty, gives empty text; for ten characters, positions 0–3, 5–6
    // and 8–9 are kept and '-' is put between them, whatever separators the source held.
    if (palvor::char_count(d) != 10) return "";
    return d.substr(0, 4) + "-" + d.substr(5, 2) + "-" + d.substr(8, 2);
}

}  // namespace

void require_download_columns(exchange::DownloadKind kind, const store::DbfReader& file, bool need_rows) {
    // With need_rows false an empty file passes; every column listed for the kind must be present,
    // and both failures give the same refusal message.
    if (need_rows && file.row_count() == 0) throw exchange::MergeRefused(exchange::msg::kNotDownloadData);
    for (const std::string& name : exchange::download_kind(kind).columns)
        if (file.field_index(name) < 0) throw exchange::MergeRefused(exchange::msg::kNotDownloadData);
}

std::string six_digit_unit_number(long long dwbh) {
    std::string s = std::to_string(dwbh);
    // 123 gives "000123"; 1234567 has seven digits and is cut to its first six, "123456".
    if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
    return s.substr(0, 6);
}

std::string unit_account_jbjgbh(const store::DbfReader& file) {
    // The row count is checked first, so row(0) exists.
    require_download_columns(exchange::DownloadKind::Dwkhxx, file, true);
    return file.row(0).text("jbjgbh");
}

void write_unit_account(ui::Session& session, const store::DbfReader& file, bool into_registration) {
    require_download_columns(exchange::DownloadKind::Dwkhxx, file, true);
    const store::DbfRow row = file.row(0);
    store::Database& db = session.db;
    // The transaction also covers the insert made by first_row, so if the update fails an empty
    // table does not keep a blank row.
    store::Transaction tx(db);
    const std::int64_t id = first_row(db, "jbxx_dwxxk");
    auto st = db.prepare(
        "UPDATE jbxx_dwxxk SET dwjbbm = ?1, dwlxr = ?2, dwlxrzjlx = ?3, dwlxrzjh = ?4, dwlxrdh = ?5, jbjgbh = ?6,"
        " khyhjhh = ?7, yhzh = ?8, khrq = ?9, sbxzbz_dwkh = '1' WHERE rowid = ?10");
    // The contact's document type is not read from the file; kContactDocumentType is always
    // stored, and sbxzbz_dwkh is set to '1' on every write.
    st.bind(1, row.text("jbbm")).bind(2, row.text("lxr")).bind(3, msg::kContactDocumentType);
    st.bind(4, row.text("zjh")).bind(5, row.text("lxdh")).bind(6, row.text("jbjgbh"));
    st.bind(7, row.text("khyhjhh")).bind(8, row.text("yhzh")).bind(9, rebuilt_date(row.date("khrq")));
    st.bind(10, id).run();
    // This update targets the first existing registration row and does not create one, so with an
    // empty jbxx_dwdjk nothing is written.
    if (into_registration) {
        auto reg = db.prepare(
            "UPDATE jbxx_dwdjk SET jbjgbh = ?1 WHERE rowid = (SELECT rowid FROM jbxx_dwdjk ORDER BY rowid LIMIT 1)");
        reg.bind(1, row.text("jbjgbh")).run();
    }
    tx.commit();
}

std::string merge_unit_account(ui::Session& session, const store::DbfReader& file) {
    write_unit_account(session, file, true);
    return msg::kUnitAccountReceived;
}

UnitName write_unit_registration(ui::Session& session, const store::DbfReader& file,
                                 const std::optional<std::string>& jbjgbh) {
    require_download_columns(exchange::DownloadKind::Dwdjxx, file, true);
    const store::DbfRow row = file.row(0);
    store::Database& db = session.db;
    store::CodeTables codes(db);
    // dwbh is read as an integer and turned into six digits; the name is taken as it stands.
    const UnitName unit{six_digit_unit_number(row.integer("dwbh")), row.text("dwmc")};
    const std::string dwxz = row.text("dwxz");
    const auto nature = codes.nature_names(dwxz);
    // When jbjgbh is given, the file's own institution is ignored, and both tables receive the
    // given one.
    const std::string institution = jbjgbh ? *jbjgbh : row.text("jbjgbh");
    const std::string qt = row.text("qt");

    store::Transaction tx(db);
    const std::int64_t id = first_row(db, "jbxx_dwdjk");
    auto st = db.prepare(
        "UPDATE jbxx_dwdjk SET dwdjh = ?1, dwzzjgdm = ?2, dwmc = ?3, dwxzdm = ?4, dwxzmc1 = ?5, dwxzmc2 = ?6,"
        " dwxzmc3 = ?7, dwsjzgbm = ?8, dwssqx = ?9, dwdz = ?10, dwyzbm = ?11, dwfzr = ?12, dwfzrzjhm = ?13,"
        " dwlxdh = ?14, dwdjrq = ?15, dwdjzmm = ?16, dwmfhh = ?17, dwbmysdm = ?18, dwdwysdm = ?19, dwdwzjlx = ?20,"
        " dwzjlx = ?21, dwdwzjhm = ?22, dwxzgx = ?23, dwsyzgx = ?24, dwfrzg = ?25, dwxzbm = ?26, jbjgbh = ?27,"
        " dwdzxx = ?28, dwzl1 = ?29, dwzl2 = ?30, dwzl3 = ?31, dwzl4 = ?32, dwzl5 = ?33, dwzl6 = ?34, dwzl6zm = ?35"
        " WHERE rowid = ?36");
    st.bind(1, unit.dwdjh).bind(2, row.text("zzjgdm")).bind(3, unit.dwmc).bind(4, dwxz);
    st.bind(5, nature[0]).bind(6, nature[1]).bind(7, nature[2]);
    st.bind(8, row.text("zgbm")).bind(9, row.text("ssqx")).bind(10, row.text("dwdz")).bind(11, row.text("yb"));
    st.bind(12, row.text("fzr")).bind(13, row.text("fzrzjh")).bind(14, row.text("dh"));
    // The registration date is stored as the reader returns it, while khrq in the account write
    // goes through rebuilt_date.
    st.bind(15, row.date("djrq")).bind(16, row.text("djzmm")).bind(17, row.text("mfhh"));
    st.bind(18, row.text("bmysdm")).bind(19, row.text("dwysdm"));
    // The file's names cross: its dwzjlx is the unit's document type, its zjlx the fund type.
    st.bind(20, codes.name_of(store::NameTable::Dwzjlx, row.text("dwzjlx")));
    st.bind(21, codes.name_of(store::NameTable::Zijinlx, row.text("zjlx")));
    st.bind(22, row.text("dwzjhm")).bind(23, row.text("xzgx")).bind(24, row.text("syzgx"));
    st.bind(25, row.text("blz1")).bind(26, row.text("dwxzbm")).bind(27, institution).bind(28, row.text("blz2"));
    // Parameters 29–33 take 1 for each of the five document columns that holds any text, in this
    // order; parameter 34 follows the same rule for qt, whose text goes to 35.
    int p = 29;
    for (const char* document : {"dwslpzwj", "frzsfb", "yyzzfb", "zzjgdmfb", "fzrsfzhfb"})
        st.bind(p++, row.text(document).empty() ? 0 : 1);
    st.bind(34, qt.empty() ? 0 : 1).bind(35, qt).bind(36, id).run();

    const std::int64_t unit_row = first_row(db, "jbxx_dwxxk");
    auto copy = db.prepare("UPDATE jbxx_dwxxk SET dwdjh = ?1, dwmc = ?2, jbjgbh = ?3, sbxzbz_dwdj = '1' WHERE rowid = ?4");
    copy.bind(1, unit.dwdjh).bind(2, unit.dwmc).bind(3, institution).bind(4, unit_row).run();
    // Every row of these three tables takes the new unit number, since there is no WHERE clause.
    for (const char* table : {"jbxx_xqxxk", "jbxx_zxxk", "jbxx_hxxk"})
        db.prepare(std::string("UPDATE ") + table + " SET dwdjh = ?1").bind(1, unit.dwdjh).run();
    tx.commit();
    return unit;
}

std::string merge_unit_registration(ui::Session& session, const store::DbfReader& file) {
    const UnitName unit = write_unit_registration(session, file);
    // The identity in memory changes only after the write has committed; if the write throws,
    // session.state keeps the old number and name.
    session.state.unit_dwdjh = unit.dwdjh;
    session.state.unit_dwmc = unit.dwmc;
    return msg::kUnitRegistrationReceived;
}

}  // namespace registry
