// The model unit of an older installation, and the tool's whole run.
#include "old_installation.h"

#include <chrono>
#include <stdexcept>
#include <system_error>

#include "base/app_state.h"
#include "base/format.h"
#include "large_unit.h"
#include "maintenance/backup_engine.h"
#include "maintenance/backup_set.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "store/directory_tools.h"
#include "store/installation.h"
#include "store/passwd.h"
#include "store/sort_key.h"
#include "store/sqlite.h"
#include "ui/progress.h"
#include "ui/scripted_prompter.h"
#include "ui/session.h"

namespace tools {
namespace fs = std::filesystem;

namespace {

// The day `days` after 2024-01-01, as "yyyy-mm-dd".
std::string day(int days) {
    using namespace std::chrono;
    // Adds days to 2024-01-01. Since 2024 is a leap year, day(60) is "2024-03-01".
    const year_month_day d{sys_days{year{2024} / January / 1} + std::chrono::days{days}};
    return palvor::date_text(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day())));
}

// Left-pads with zeros up to `width`; longer values are returned whole. For example, pad(42, 6)
// gives "000042".
std::string pad(long long v, int width) {
    std::string s = std::to_string(v);
    return s.size() < std::size_t(width) ? std::string(std::size_t(width) - s.size(), '0') + s : s;
}

// Where the large unit put household `h` (its building and community numbers).
struct Place {
    // These are the community, building and household numbers, plus the bank account text "3301"
    // followed by 800000000 + hbh.
    int xqbh, zbh, hbh;
    std::string yhzh;
};

struct Shape {
    int per_building, per_community;
    // Households fill buildings, and buildings fill communities, in order. With 8 per building and
    // 3 per community, household 20 is in building 3 of community 1, and household 25 is in
    // building 4 of community 2.
    Place place(int h) const {
        const int b = (h - 1) / per_building + 1;
        return {(b - 1) / per_community + 1, b, h, "3301" + std::to_string(800000000LL + h)};
    }
};

Shape shape_of(const OldInstallationSize& size) {
    // Units of 1000 or more households use 50 per building and 20 per community. Smaller ones use
    // 8 and 3, so 100 households still spread over 13 buildings and 5 communities.
    return size.households >= 1000 ? Shape{50, 20} : Shape{8, 3};
}

void fill_unit(store::Database& db) {
    // Both unit tables are emptied first, so each ends up holding exactly the one unit '000001'.
    db.exec("DELETE FROM jbxx_dwdjk");
    db.exec("DELETE FROM jbxx_dwxxk");
    db.prepare(
          "INSERT INTO jbxx_dwdjk (dwdjh, dwmc, dwzzjgdm, dwzjlx, jbjgbh, dwxzdm, dwxzmc1, dwssqx, dwdz, dwyzbm, dwfzr,"
          " dwlxdh, dwdjrq, dwfrzg, dwzl1, dwzl2, dwzl3, dwzl4, dwzl5, dwzl6, dwzl6zm)"
          " VALUES ('000001', '滨江市喆堃房地产开发有限公司', '72345678-9', '自有资金', '0101', '010101', '企业', '滨江区',"
          " '滨江市江南大道喆堃路8号', '310051', '王喆', '0571-88886666', '2008-06-18', '是', 1, 1, 0, 1, 1, 0, '')")
        .run();
    db.prepare(
          "INSERT INTO jbxx_dwxxk (dwdjh, dwmc, dwjbbm, dwlxr, dwlxrzjh, dwlxrdh, jbjgbh, khyhjhh, yhzh, khrq,"
          " sbxzbz_dwdj, sbxzbz_dwkh, sbxzbz_xqxx, sbxzbz_zxx, sbxzbz_hxx, sbxzbz_zhxx, sbxzbz_ywls)"
          " VALUES ('000001', '滨江市喆堃房地产开发有限公司', '物业部', '李堃', '330106197001011234', '13900001111',"
          " '0101', '中国工商银行滨江支行 102331000012', '1202020109900012345', '2008-07-01',"
          " '1', '1', '1', '1', '1', '1', '1')")
        .run();
}

void fill_users(store::Database& db) {
    auto find = db.prepare("SELECT rowid FROM passwd WHERE nameid = ?1");
    auto update = db.prepare("UPDATE passwd SET passwd = ?2, name = ?3 WHERE nameid = ?1");
    auto insert = db.prepare("INSERT INTO passwd (nameid, passwd, name) VALUES (?1, ?2, ?3)");
    // Each user from old_users is updated when its nameid exists and inserted otherwise, so
    // running this twice adds no duplicates.
    for (const auto& u : old_users()) {
        find.reset();
        find.bind(1, u.nameid);
        auto& st = find.step() ? update : insert;
        st.reset();
        // The password column gets password_digest's value converted to double.
        st.bind(1, u.nameid).bind(2, double(store::password_digest(u.password))).bind(3, u.name).run();
    }
}

// Owners and a community named with characters only GBK (not GB2312) holds.
void rare_names(store::Database& db) {
    // Every seventh household owner's name becomes its first character plus '喆'. The next
    // statement inserts '堃' after the first character for every eleventh, so household 77 gets
    // both changes, one after the other.
    db.exec("UPDATE jbxx_hxxk SET hzxm = substr(hzxm, 1, 1) || '喆' WHERE hbh % 7 = 0");
    db.exec("UPDATE jbxx_hxxk SET hzxm = substr(hzxm, 1, 1) || '堃' || substr(hzxm, 2) WHERE hbh % 11 = 0");
    db.exec("UPDATE jbxx_xqxxk SET xqmc = '喆堃花园' WHERE xqbh = 1");
    // Community 1 is renamed in the community table and in the account table, so the two agree.
    db.exec("UPDATE jbxx_zhxxk SET xqmc = '喆堃花园' WHERE xqbh = 1");
}

// Amounts with cents.
double amount(int h, int k) { return palvor::round2(1000 + (h * 7 + k) % 9000 + (k * 29 + 87) % 100 / 100.0); }

void fill_deposits(store::Database& db, const OldInstallationSize& size, const Shape& shape) {
    auto batch = db.prepare(
        "INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, ph, jczje, sjjczje, jzbs, jzrq, sbbz, czy, czsj, bz)"
        " VALUES (?1, ?2, '缴存', '转账', ?3, ?4, ?4, ?5, ?6, ?7, ?8, ?2, ?9)");
    auto line = db.prepare(
        "INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, jbjgbh, dwdjh, xqbh, zbh, hbh, fwlx, zhbh, zh,"
        " jczt, skrq, dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje, jzrq, jcfs, ph, czy, czsj, bz)"
        " VALUES (?1, ?2, ?3, '缴存', '到户', '活期', '活期存款', '0101', '000001', ?4, ?5, ?6, '商品房', ?6, ?7, ?8, ?3,"
        " '按比例', 0.02, ?9, '按比例', 0.02, ?10, ?11, '转账', ?12, ?13, ?3, ?14)");
    // Every batch has the same number of lines, never more than there are households.
    const int lines = std::min(kOldDepositLines, size.households);
    int next = 0;
    // Batches are numbered from 1; only the last one stays unposted, with an empty jzrq and sbbz.
    // With batches 0, nothing is written.
    for (int b = 1; b <= size.batches; ++b) {
        const bool posted = b < size.batches;
        // Batch b is made on day(3b) and posted the next day. Its ph is the 8-digit number
        // 20240000 + b.
        const std::string zzrq = day(b * 3), jzrq = posted ? day(b * 3 + 1) : "", ph = pad(20240000 + b, 8);
        const std::string czy = b % 2 ? "SYSTEM" : "lizhe";
        double total = 0;
        for (int k = 1; k <= lines; ++k) {
            // next runs on across batches, so households rotate. With 5 households and 3 lines,
            // batch 1 covers households 1, 2 and 3, and batch 2 covers 4, 5 and 1.
            const int h = next++ % size.households + 1;
            const Place p = shape.place(h);
            // The personal part is half the unit part, rounded to cents. For example, a unit part
            // of 1008.16 gives 504.08.
            const double dw = b == 1 && k == 1 ? 8229.87 : amount(h, k), gr = palvor::round2(dw / 2);
            // The per-line values are summed as they stand, and only the header's total is
            // rounded.
            total += dw + gr;
            line.reset();
            // Lines of batch 1 are marked 初存 and later batches 续存. Only the first line of each
            // batch carries a remark.
            line.bind(1, b).bind(2, k).bind(3, zzrq).bind(4, p.xqbh).bind(5, p.zbh).bind(6, p.hbh).bind(7, p.yhzh)
                .bind(8, b == 1 ? "初存" : "续存").bind(9, dw).bind(10, gr).bind(11, jzrq).bind(12, ph).bind(13, czy)
                .bind(14, k == 1 ? "喆堃补缴" : "").run();
        }
        batch.reset();
        batch.bind(1, b).bind(2, zzrq).bind(3, ph).bind(4, palvor::round2(total)).bind(5, lines).bind(6, jzrq)
            .bind(7, posted ? "已上报" : "").bind(8, czy).bind(9, b == 1 ? "首批缴存（堃）" : "").run();
    }
}

void fill_withdrawals(store::Database& db, const OldInstallationSize& size, const Shape& shape) {
    auto batch = db.prepare(
        "INSERT INTO ywcl_zqpzk1 (pzh, zzrq, pzlx, jcfs, ph, zqqx, zqyt, skzh, skyhjhh, jczje, sjjczje, jzbs, jzrq, sbbz,"
        " czy, czsj, bz) VALUES (?1, ?2, '支取', '转账', ?3, '施工单位', '屋面维修', '6222020200112233', '中国工商银行喆堃支行',"
        " ?4, ?4, ?5, ?6, '', 'SYSTEM', ?2, ?7)");
    auto line = db.prepare(
        "INSERT INTO ywcl_zqpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, jbjgbh, dwdjh, xqbh, zbh, hbh, zhbh, zh, jczt,"
        " zqrq, zqbj_dw, zqbj_gr, zqbj_lx, zqlx, jzrq, zqfs, ph, zqqx, zqyt, zqzje, zqbj, ye, czy, czsj)"
        " VALUES (?1, ?2, ?3, '支取', '到户', '活期', '活期存款', '0101', '000001', ?4, ?5, ?6, ?6, ?7, '支取', ?3, ?8, ?9,"
        " 1.25, 1.25, ?10, '转账', ?11, '施工单位', '屋面维修', ?12, ?12, ?13, 'SYSTEM', ?3)");
    const int lines = std::min(20, size.households);
    for (int b = 1; b <= size.batches; ++b) {
        const bool posted = b < size.batches;
        const std::string zzrq = day(100 + b * 5), jzrq = posted ? day(101 + b * 5) : "", ph = pad(30240000 + b, 8);
        double total = 0;
        for (int k = 1; k <= lines; ++k) {
            const int h = (b * 37 + k * 13) % size.households + 1;
            const Place p = shape.place(h);
            // The unit part is a tenth of amount, and the personal part is half of that.
            const double dw = palvor::round2(amount(h, k) / 10), gr = palvor::round2(dw / 2);
            // The fixed 1.25 written as zqbj_lx and zqlx is added to each line's total and to the
            // batch total.
            total += dw + gr + 1.25;
            line.reset();
            // zqzje and zqbj both get the unit part plus the personal part plus 1.25. ye is twice
            // amount(h, 0) minus the two parts.
            line.bind(1, b).bind(2, k).bind(3, zzrq).bind(4, p.xqbh).bind(5, p.zbh).bind(6, p.hbh).bind(7, p.yhzh)
                .bind(8, dw).bind(9, gr).bind(10, jzrq).bind(11, ph).bind(12, palvor::round2(dw + gr + 1.25))
                .bind(13, palvor::round2(amount(h, 0) * 2 - dw - gr)).run();
        }
        batch.reset();
        batch.bind(1, b).bind(2, zzrq).bind(3, ph).bind(4, palvor::round2(total)).bind(5, lines).bind(6, jzrq)
            .bind(7, b == 1 ? "喆堃苑屋面" : "").run();
    }
}

void fill_transfers(store::Database& db, const OldInstallationSize& size, const Shape& shape) {
    auto batch = db.prepare(
        "INSERT INTO ywcl_zcpzk1 (pzh, zzrq, pzlx, jczje, sjjczje, jzbs, jzrq, czy, czsj, bz, sbbz)"
        " VALUES (?1, ?2, '转存', ?3, ?3, ?4, ?5, 'SYSTEM', ?2, ?6, '')");
    auto line = db.prepare(
        "INSERT INTO ywcl_zcpzk2 (pzh, ywxh, zzrq, pzlx, zcmxfl, zcfs, zrcklb, zcckbh, zcckzh, zrckbh, zrckzh, dwdjh, xqbh,"
        " zbh, hbh, zcbj_dw, zcbj_gr, zcbj_lx, zczt, zrjczt, dwjc_yjlx, grjc_yjlx, zcrq, jzrq, dwbl, grbl, czy, czsj)"
        " VALUES (?1, ?2, ?3, '转存', '到户', '活转定', '一年定期', ?4, ?5, ?4, ?5, '000001', ?6, ?7, ?4, ?8, ?9, 0, '转出',"
        " '初存', '按比例', '按比例', ?3, ?10, 0.02, 0.02, 'SYSTEM', ?3)");
    // Each batch has at most 10 lines. Household h = (53b + 17k) % households + 1, and the
    // household number serves as both the outgoing and the incoming account number.
    const int lines = std::min(10, size.households);
    for (int b = 1; b <= size.batches; ++b) {
        const bool posted = b < size.batches;
        // Transfer batches start from day 207, seven days apart, each posted on the following day
        // except the last.
        const std::string zzrq = day(200 + b * 7), jzrq = posted ? day(201 + b * 7) : "";
        double total = 0;
        for (int k = 1; k <= lines; ++k) {
            const int h = (b * 53 + k * 17) % size.households + 1;
            const Place p = shape.place(h);
            // The unit part is a quarter of amount, with the personal part half of that; the batch
            // total sums both.
            const double dw = palvor::round2(amount(h, k) / 4), gr = palvor::round2(dw / 2);
            total += dw + gr;
            line.reset();
            line.bind(1, b).bind(2, k).bind(3, zzrq).bind(4, p.hbh).bind(5, p.yhzh).bind(6, p.xqbh).bind(7, p.zbh)
                .bind(8, dw).bind(9, gr).bind(10, jzrq).run();
        }
        batch.reset();
        batch.bind(1, b).bind(2, zzrq).bind(3, palvor::round2(total)).bind(4, lines).bind(5, jzrq)
            .bind(6, b == 1 ? "转为定期（喆）" : "").run();
    }
}

// Row k gets zlsh k + 1, dlsh k/10 + 1 and xlsh k%10 + 1, so rows come in groups of ten that share
// a dlsh. Callers pass `first` so that the two tables' numbers do not overlap.
void fill_journal(store::Database& db, const std::string& table, int rows, int first, const OldInstallationSize& size) {
    auto row = db.prepare(
        "INSERT INTO " + table +
        " (zlsh, dlsh, xlsh, zxlsh, zhbh, yhzh, zhlx, zhzt, zhlb, ywlx, ywlxmc, fsfs, fsfsmc, fsje, ye, wdzbj, bj, zqe,"
        " zce, zqlxe, zclxe, jzrq, zph, czsj, czy, zh1, zcbz, dzbz, dybz, zjxz, fsyy, ywfs, czbj, bzxx)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, '到户', '活期', '活期存款', ?7, ?8, ?9, ?10, ?11, ?12, 0, ?13, ?14, ?15, ?16, 0,"
        " ?17, ?18, ?17, ?19, ?20, ?21, '到帐', ?22, '维修资金', ?23, ?24, '', ?25)");
    static const char* kinds[][2] = {{"01", "缴存"}, {"02", "支取"}, {"03", "转存"}, {"04", "结息"}};
    for (int k = first; k < first + rows; ++k) {
        const int h = k % size.households + 1;
        // The first matching test wins. k = 3 gives kind 1 (支取), k = 5 gives 转存, k = 7 gives 结息,
        // and k = 0 gives 缴存.
        const int kind = k % 7 == 3 ? 1 : k % 11 == 5 ? 2 : k % 13 == 7 ? 3 : 0;
        // Withdrawals are negative tenths of amount, 结息 rows are a fixed 1.25, and the other rows
        // use amount.
        const double fsje = kind == 1 ? -palvor::round2(amount(h, k) / 10) : kind == 3 ? 1.25 : amount(h, k);
        // bj is twice amount(h, 0), and ye is bj plus fsje rounded to cents.
        const double bj = amount(h, 0) * 2;
        // Every fifth row, where k % 5 == 4, is cash and gets no ZP cheque number.
        const bool cash = k % 5 == 4;
        row.reset();
        // Only the column matching the kind gets a value: withdrawals fill zqe with the positive
        // amount, transfers fill zce, and 结息 fills zqlxe. Every fourth row, where k % 4 == 0, is
        // marked 未打印.
        row.bind(1, k + 1).bind(2, k / 10 + 1).bind(3, k % 10 + 1).bind(4, "2024" + pad(k + 1, 8)).bind(5, h)
            .bind(6, "3301" + std::to_string(800000000LL + h)).bind(7, kinds[kind][0]).bind(8, kinds[kind][1])
            .bind(9, cash ? "xj" : "zz").bind(10, cash ? "现金" : "转帐").bind(11, fsje)
            .bind(12, palvor::round2(bj + fsje)).bind(13, bj).bind(14, kind == 1 ? -fsje : 0.0)
            .bind(15, kind == 2 ? fsje : 0.0).bind(16, kind == 3 ? fsje : 0.0).bind(17, day(k % 365))
            .bind(18, cash ? "" : "ZP" + pad(k % 100000, 6)).bind(19, k % 3 ? "SYSTEM" : "lizhe")
            .bind(20, kind == 2 ? "3301" + std::to_string(800000001LL + h) : "").bind(21, kind == 2 ? "转出" : "")
            .bind(22, k % 4 ? "已打印" : "未打印").bind(23, kind == 1 ? "09" : "").bind(24, kind == 2 ? "转定期" : "")
            .bind(25, k % 50 == 0 ? "补记喆堃苑利息" : "").run();
    }
}

ui::ScriptedPrompter& quiet_prompter() {
    // There is one prompter per thread, cleared before each use. build_old_model and pack_old_set
    // both use it and read its last_text when they fail.
    thread_local ui::ScriptedPrompter prompter;
    prompter.clear();
    return prompter;
}

}  // namespace

const std::vector<OldVariantName>& old_variants() {
    static const std::vector<OldVariantName> all = {
        {"full", OldVariant::Full},           {"older-layout", OldVariant::OlderLayout},
        {"upper-case", OldVariant::UpperCase}, {"bad-date", OldVariant::BadDate},
        {"text-in-number", OldVariant::TextInNumber}, {"duplicate-key", OldVariant::DuplicateKey},
        {"truncated", OldVariant::Truncated}, {"missing-table", OldVariant::MissingTable},
        {"encrypted", OldVariant::Encrypted}};
    return all;
}

// This is an exact, case-sensitive match against old_variants; any other name gives nullopt.
std::optional<OldVariant> old_variant(std::string_view name) {
    for (const auto& v : old_variants())
        if (name == v.name) return v.variant;
    return std::nullopt;
}

const std::vector<OldUser>& old_users() {
    static const std::vector<OldUser> users = {{"SYSTEM", "SYSTEM", "8229"}, {"lizhe", "李喆", "堃2019"}};
    return users;
}

fs::path build_old_model(const fs::path& root, const OldInstallationSize& size) {
    // The check also rejects a negative journal or batch count, although the message mentions only
    // households.
    if (size.households < 1 || size.journal < 0 || size.batches < 0)
        throw std::runtime_error("an older installation needs at least one household");
    store::install_data_root(root.string());
    palvor::AppState state;
    state.set_directories(root.string());
    ui::ScriptedPrompter& prompter = quiet_prompter();
    store::Database db;
    if (!shell::prepare_tables(state, db, prompter) || !shell::run_startup_sequence(state, db, prompter))
        throw std::runtime_error(prompter.last_text());
    // The same Shape both lays out the households here and places the voucher lines below, so
    // every line points at an existing building and community.
    const Shape shape = shape_of(size);
    LargeUnitSize unit;
    unit.households = size.households;
    unit.households_per_building = shape.per_building;
    unit.buildings_per_community = shape.per_community;
    // Only households and their accounts come from the large unit; the vouchers and journals are
    // written below.
    unit.lines_per_household = 0;
    unit.other_accounts = false;  // the old tables bring their own vouchers and accounts
    unit.withdrawal_batches = 0;
    fill_large_unit(db, unit);
    {
        store::Transaction tx(db);
        fill_unit(db);
        fill_users(db);
        rare_names(db);
        fill_deposits(db, size, shape);
        fill_withdrawals(db, size, shape);
        fill_transfers(db, size, shape);
        // A tenth of the journal goes to ywcl_ywls_zx and the rest to ywcl_ywls_dw, with numbering
        // that continues across the two. For example, a journal of 300000 gives k = 0..269999 and
        // then 270000..299999.
        const int centre = size.journal / 10;
        fill_journal(db, "ywcl_ywls_dw", size.journal - centre, 0, size);
        fill_journal(db, "ywcl_ywls_zx", centre, size.journal - centre, size);
        tx.commit();
    }
    // Opened again as the program opens it, which is also how an import ends.
    db = store::Database();
    palvor::AppState opened;
    opened.set_directories(root.string());
    if (!shell::prepare_tables(opened, db, prompter) || !shell::run_startup_sequence(opened, db, prompter))
        throw std::runtime_error(prompter.last_text());
    // The checkpoint truncates the write-ahead log, so the data sits in the main database file
    // before the caller opens it by path.
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // Returns the database file path that the reopened state reports.
    return opened.tables_db_path();
}

void pack_old_set(const fs::path& tables_dir, const fs::path& set_dir) {
    // Made as a unit's own backup makes it, in the day's folder of its palvor_bakfiles, then moved.
    const fs::path root = tables_dir.parent_path();
    // The day's folder is the bakfiles name, a backslash, and today's date text.
    const std::string day_dir = std::string(maintenance::kBakfilesName) + "\\" + palvor::today_text();
    palvor::AppState state;
    state.set_directories(root.string());
    // No database is open; the session carries an empty Database and answers No to the engine's
    // question.
    store::Database none;
    ui::ScriptedPrompter& prompter = quiet_prompter();
    prompter.answer(ui::Button::No);  // no copy onward
    ui::NoProgress progress;
    ui::Session s{state, none, prompter, progress};
    maintenance::BackupOutcome made;
    // If the backup fails, the prompter's last message is thrown.
    if (!maintenance::backup_engine(s, shell::msg::kWindowTitle, tables_dir.filename().string(), day_dir,
                                    maintenance::kBaseName, &made))
        throw std::runtime_error(prompter.last_text());
    std::error_code ec;
    // Errors from creating the directory are ignored here; if the directory is missing, the
    // copy_file calls below throw.
    fs::create_directories(set_dir, ec);
    // Every volume from 0 to volumes - 1 is copied, then the info file, overwriting files of the
    // same name. Finally, the whole bakfiles folder under root is removed.
    for (int k = 0; k < made.volumes; ++k) {
        const std::string name = maintenance::set_volume_name(maintenance::kBaseName, k);
        fs::copy_file(made.set_dir / name, set_dir / name, fs::copy_options::overwrite_existing);
    }
    fs::copy_file(made.set_dir / maintenance::kInfoFileName, set_dir / maintenance::kInfoFileName,
                  fs::copy_options::overwrite_existing);
    store::remove_tree(root / maintenance::kBakfilesName);
}

void make_old_installation(const fs::path& out, const OldInstallationSize& size, OldVariant variant, bool as_set,
                           const fs::path& model_root) {
    const fs::path model_path = build_old_model(model_root, size);
    // The model is opened through the path build_old_model returned, after its startup and
    // checkpoint have run.
    store::Database model(model_path.string(), false);
    if (!as_set) {
        // Without --set, the old tables go straight into out under kTablesName.
        write_old_tables(model, out / maintenance::kTablesName, variant);
        return;
    }
    // The tables are written beside the model, packed from there into `out`.
    const fs::path staged = model_root / "old" / maintenance::kTablesName;
    // The staging folder is cleared before writing, so no leftover tables from an earlier run get
    // packed. It is cleared again after packing.
    store::remove_tree(staged.parent_path());
    write_old_tables(model, staged, variant);
    pack_old_set(staged, out);
    store::remove_tree(staged.parent_path());
}

}  // namespace tools
