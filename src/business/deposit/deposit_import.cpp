/*
 * Loads a deposit import file into an open batch. import_deposit_file checks the chosen path, the
 * batch and the user's answer, import_deposit_lines stages the file, and Import::run checks the
 * file as a whole before running three passes. Pass 1 reads only the records. Pass 2 checks each
 * record in name order against the tables, while the registry adds or updates communities,
 * buildings and households. Pass 3 books accounts and lines from the Placed list that pass 2
 * built. Passes 2 and 3 and the batch totals share one store::Transaction, which is committed only
 * after all of them.
 */
#include "business/deposit/deposit_import.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <set>
#include <tuple>

#include "base/app_state.h"
#include "base/errors.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "business/voucher/batch_book.h"
#include "business/deposit/deposit_import_messages.h"
#include "business/deposit/deposit_import_record.h"
#include "business/deposit/deposit_import_registry.h"
#include "business/deposit/deposit_import_staging.h"
#include "business/deposit/deposit_line_entry.h"
#include "business/voucher/kept_statement.h"
#include "exchange/reception_messages.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/progress.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {
namespace {

// Parses the trimmed text as one whole integer, so leading zeros do not matter: " 0012 " and "12"
// both give 12. Empty text, or text with anything after the digits such as "12a", gives false.
bool whole_number(std::string_view text, long long& out) {
    const std::string t = palvor::trim(text);
    if (t.empty()) return false;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size();
}

// Field 10 holds jczje (compared as numbers), field 21 fhmc (as texts).
bool fields_in_place(const store::DbfReader& file, const store::DbfRow& first) {
    // A missing field gives -1, and the && chain stops there before any row is read with it. The
    // check holds only when column 9 and the named jczje column give the same number, and column
    // 20 and the named fhmc column give the same text.
    const int jczje = file.field_index("jczje"), fhmc = file.field_index("fhmc");
    double a = 0, b = 0;
    std::string x, y;
    return jczje >= 0 && fhmc >= 0 && first.try_real(9, a) && first.try_real(jczje, b) && a == b &&
           first.try_text(20, x) && first.try_text(fhmc, y) && x == y;
}

// The account a continued deposit names, as pass 2 found it.
struct Account {
    // zhbh is the stored account number that pass 3 adds continued amounts to; the other members
    // are compared with the record in pass 2.
    long long zhbh = 0, xqbh = 0, zbh = 0, hbh = 0;
    std::string zhlx, zhzt, zhlb;
};

// A record with its registry numbers and, for 续存, its account.
struct Placed {
    // r points into run's records vector, which outlives pass 3. q, z and h are the community,
    // building and household numbers; h stays 0 for building records. k is the stored account for
    // 续存 and stays 0 for 初存 until pass 3 draws one.
    const ImportRecord* r = nullptr;
    long long q = 0, z = 0, h = 0, k = 0;
};

class Import {
public:
    // The registry is built on the session's database, which is the same one the transaction in
    // run is opened on, so registry writes fall inside it.
    Import(ui::Session& s, long long pzh)
        : s_(s), db_(s.db), pzh_(pzh), registry_(s.db, s.state) {}

    // Returns false after the refusal has been shown. Everything before pass 1 reads only the
    // file, and pass 1 reads no table, so no table is written before the transaction opens.
    bool run(const std::string& reading) {
        std::unique_ptr<store::DbfReader> file;
        try {
            file = std::make_unique<store::DbfReader>(reading);
        } catch (const palvor::Error& e) {
            return refuse(std::string(msg::kNotImportData) + "\n" + e.what(), ui::Icon::Error);
        }
        // An empty file is refused with an error icon before the field count is looked at; the
        // later whole-file refusals use the default warning icon.
        if (file->row_count() == 0) return refuse(msg::kNoImportRecords, ui::Icon::Error);
        if (file->field_count() != 38) return refuse(exchange::msg::kFieldCountWrong);
        std::vector<ImportRecord> records;
        try {
            records = read_import_records(*file);
        } catch (const palvor::Error& e) {
            // A field the import reads is missing or a value cannot be read.
            return refuse(std::string(exchange::msg::kFieldOrderWrong) + "\n" + e.what());
        }
        // The unit check and the field-place check both use the record that sorts first by name,
        // not the first row of the file.
        const std::vector<const ImportRecord*> order = in_name_order(records);
        const ImportRecord& first = *order.front();
        long long theirs = 0, ours = 0;
        if (!whole_number(first.dwbh, theirs) || !whole_number(s_.state.unit_dwdjh, ours) || theirs != ours)
            return refuse(msg::import_unit_wrong(first.dwbh, s_.state.unit_dwdjh));
        // index_of turns that record's address back into its index in records, and that index is
        // passed to file->row.
        if (!fields_in_place(*file, file->row(int(index_of(records, first))))) return refuse(exchange::msg::kFieldOrderWrong);
        if (!pass1(records)) return false;

        // Pass 2's registry writes and pass 3's bookings both happen while tx is open; a refusal
        // in pass 2 returns without reaching commit().
        store::Transaction tx(db_);
        std::vector<Placed> placed;
        if (!pass2(order, placed)) return false;
        const Counts counts = pass3(placed);
        // Totals are stored after every line exists and before the commit, so they join the same
        // transaction.
        BatchBook(s_, deposit_kind()).store_batch_totals(pzh_);
        tx.commit();
        // booked is added plus corrected, because pass 3 counts each record exactly once as one or
        // the other.
        s_.prompter.inform(ui::caption::kInfo, msg::import_done(counts.added + counts.corrected, counts.added,
                                                                counts.corrected));
        return true;
    }

private:
    struct Counts {
        long long added = 0, corrected = 0;
    };

    // Pointer difference: r must be an element of records itself, not a copy of one.
    static std::size_t index_of(const std::vector<ImportRecord>& records, const ImportRecord& r) {
        return std::size_t(&r - records.data());
    }

    bool refuse(const std::string& text, ui::Icon icon = ui::Icon::Warning) {
        s_.prompter.inform(ui::caption::kWarning, text, icon);
        return false;
    }
    // n is the 1-based position in the order of the pass that refuses: account order in pass 1,
    // name order in pass 2.
    bool refuse_record(long long n, const std::string& rest) { return refuse(msg::import_record(n, rest)); }

    // Bank accounts, in their own order: none empty, none twice.
    bool pass1(const std::vector<ImportRecord>& records) {
        // Sorting pointers leaves records untouched, and stable_sort keeps equal accounts in file
        // order. Once sorted, every duplicate has an equal neighbour. Example: accounts B, A, A
        // sort to A, A, B, and position 1 is refused as repeated.
        std::vector<const ImportRecord*> by_zh;
        for (const ImportRecord& r : records) by_zh.push_back(&r);
        std::stable_sort(by_zh.begin(), by_zh.end(), [](auto* a, auto* b) { return a->zh < b->zh; });
        // The progress range is one step larger than the record count.
        ui::ProgressScope progress(s_.progress, static_cast<long long>(by_zh.size()) + 1, msg::kImportPass1);
        for (std::size_t i = 0; i < by_zh.size(); ++i) {
            s_.progress.step();
            const std::string& zh = by_zh[i]->zh;
            const long long n = static_cast<long long>(i) + 1;
            if (palvor::trim(zh).empty()) return refuse_record(n, msg::kZhEmpty);
            // Only the empty test trims; the duplicate test compares untrimmed text, so "A" and "A
            // " count as different accounts.
            const bool repeated = (i + 1 < by_zh.size() && by_zh[i + 1]->zh == zh) || (i > 0 && by_zh[i - 1]->zh == zh);
            if (repeated) return refuse_record(n, msg::zh_repeated(zh));
        }
        return true;
    }

    // check_codes runs before the account lookup, so a 续存 record with a bad code is refused for
    // that code. check_values runs only after a continued account has been found.
    bool pass2(const std::vector<const ImportRecord*>& order, std::vector<Placed>& placed) {
        ui::ProgressScope progress(s_.progress, static_cast<long long>(order.size()) + 1, msg::kImportPass2);
        // First deposits earlier in the file, by type, state and place.
        std::set<std::tuple<std::string, std::string, long long, long long, long long>> opened;
        placed.reserve(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            s_.progress.step();
            const ImportRecord& r = *order[i];
            const long long n = static_cast<long long>(i) + 1;
            if (auto bad = check_codes(r)) return refuse_record(n, *bad);
            std::optional<Account> account;
            if (r.deposit == kContinuedDeposit) {
                account = find_account(r.zh);
                if (!account) return refuse_record(n, msg::continued_zh_missing(r.zh));
            }
            if (auto bad = check_values(r)) return refuse_record(n, *bad);
            Placed p{&r};
            // The registry is written before the 初存 checks below, so a community, building or
            // household is added or updated even for a record that is then refused; that write
            // stays inside the uncommitted transaction.
            p.q = registry_.community(r);
            p.z = registry_.building(r, p.q);
            if (r.household()) p.h = registry_.household(r, p.q, p.z);
            if (r.deposit == kFirstDeposit) {
                // Pass 1 already refused any account named twice in the file, so this lookup can
                // only meet accounts that existed before the import.
                if (find_account(r.zh)) return refuse_record(n, msg::first_zh_exists(r.zh));
                // A building-level 定期 first deposit skips the place check, so one building may
                // open several fixed accounts. For building records p.h is 0, so the key and
                // place_taken then distinguish by building only.
                if (r.household() || r.state != "定期") {
                    auto key = std::make_tuple(r.type, r.state, p.q, p.z, p.h);
                    // place_taken asks the tables, and opened covers first deposits earlier in
                    // this file; insert returns false when the same key was already opened.
                    if (place_taken(r, p) || !opened.insert(key).second)
                        return refuse_record(n, msg::first_place_taken(r.household(), r.state, r.zh));
                }
            } else {
                const Account& a = *account;
                // Reports the record's value first and the stored value second.
                auto differs = [&](const char* what, const std::string& record, const std::string& stored) {
                    return refuse_record(n, msg::continued_mismatch(r.zh, what, record, stored));
                };
                if (a.zhlx != r.type) return differs("的存款类型", r.type, a.zhlx);
                if (a.zhzt != r.state) return differs("的存款状态", r.state, a.zhzt);
                if (a.zhlb != r.category) return differs("的存款类别", r.category, a.zhlb);
                // The numbers the registry resolved from the record's names are compared, so a 续存
                // record whose names lead to another community or building is refused.
                if (a.xqbh != p.q) return differs("的小区编号", std::to_string(p.q), std::to_string(a.xqbh));
                if (a.zbh != p.z) return differs("的幢编号", std::to_string(p.z), std::to_string(a.zbh));
                if (r.household() && a.hbh != p.h) return differs("的户编号", std::to_string(p.h), std::to_string(a.hbh));
                p.k = a.zhbh;
            }
            placed.push_back(p);
        }
        return true;
    }

    // Walks placed in pass 2's name order, so the line numbers from ywxh follow that order, one
    // per record. today fills every date field of both accounts and lines.
    Counts pass3(const std::vector<Placed>& placed) {
        ui::ProgressScope progress(s_.progress, static_cast<long long>(placed.size()) + 1, msg::kImportPass3);
        DepositLineBook book(s_, pzh_);
        const std::string today = palvor::today_text();
        long long ywxh = book.next_ywxh();
        Counts counts;
        for (const Placed& p : placed) {
            s_.progress.step();
            const ImportRecord& r = *p.r;
            long long k = p.k;
            if (r.deposit == kFirstDeposit) {
                // A new account number comes from the book; the account opens with the record's
                // bases, ratios and amounts, and building accounts store an empty fhmc.
                k = book.next_zhbh();
                book.insert_account({k, r.zh, r.type, r.state, r.category, r.house, p.q, p.z, p.h, r.xqmc, r.zmc,
                                     r.household() ? r.fhmc : std::string(), r.unit_basis, r.personal_basis, r.dwbl,
                                     r.dw_jce, r.grbl, r.gr_jce, 0, today, today});
                ++counts.added;
            } else {
                // A continued deposit adds the unit and personal amounts to the account found in
                // pass 2.
                book.add_to_account(k, r.dw_jce, r.gr_jce);
                ++counts.corrected;
            }
            book.insert_line({ywxh++, today, r.type, r.state, r.category, r.house, k, r.zh, r.deposit, today, p.q, p.z,
                              p.h, r.unit_basis, r.personal_basis, r.dwbl, r.dw_jce, r.grbl, r.gr_jce});
        }
        return counts;
    }

    // Looks the account up by its bank account text, binding it afresh on each call; only the
    // first matching row is read.
    std::optional<Account> find_account(const std::string& zh) {
        auto kept_st = kept_statement(account_, db_,
                                  "SELECT zhbh, xqbh, zbh, hbh, zhlx, zhzt, zhlb FROM jbxx_zhxxk WHERE yhzh = ?1");
        auto& st = *kept_st;
        st.bind(1, zh);
        if (!st.step()) return std::nullopt;
        return Account{st.integer(0), st.integer(1), st.integer(2), st.integer(3), st.text(4), st.text(5), st.text(6)};
    }

    bool place_taken(const ImportRecord& r, const Placed& p) {
        // Two queries are needed because the household form binds a fifth parameter; each query
        // has its own member. Any matching row makes step() return true.
        auto kept_st = r.household()
                       ? kept_statement(household_taken_, db_,
                                        "SELECT 1 FROM jbxx_zhxxk WHERE zhlx = ?1 AND zhzt = ?2 AND xqbh = ?3 AND zbh = ?4"
                                        " AND hbh = ?5")
                       : kept_statement(building_taken_, db_,
                                        "SELECT 1 FROM jbxx_zhxxk WHERE zhlx = ?1 AND zhzt = ?2 AND xqbh = ?3 AND zbh = ?4");
        auto& st = *kept_st;
        st.bind(1, r.type).bind(2, r.state).bind(3, std::int64_t(p.q)).bind(4, std::int64_t(p.z));
        if (r.household()) st.bind(5, std::int64_t(p.h));
        return st.step();
    }

    ui::Session& s_;
    store::Database& db_;
    long long pzh_;
    ImportRegistry registry_;
    // Statements passed to kept_statement, one per query, held for the life of this Import.
    std::optional<store::Statement> account_, household_taken_, building_taken_;
};

}  // namespace

// Gives false when staging yields no reading or when run refuses.
bool import_deposit_lines(ui::Session& session, long long pzh, const std::string& path) {
    const auto reading = stage_import_file(session, path);
    return reading && Import(session, pzh).run(*reading);
}

// Checks run in this order: a chosen path (NoFile), a batch number that finds a batch, a batch not
// yet posted, then the question. A No answer returns Refused without any further message.
ImportOutcome import_deposit_file(ui::Session& session, std::optional<long long> pzh, const std::string& path) {
    auto refuse = [&](const char* text) {
        session.prompter.inform(ui::caption::kHint, text, ui::Icon::Error);
        return ImportOutcome::Refused;
    };
    if (path.empty()) {
        session.prompter.inform(ui::caption::kHint, msg::kChooseImportFile, ui::Icon::Error);
        return ImportOutcome::NoFile;
    }
    // A missing pzh skips the lookup and is refused as no batch.
    const auto batch = pzh ? BatchBook(session, deposit_kind()).find(*pzh) : std::nullopt;
    if (!batch) return refuse(msg::kNoBatchToImport);
    if (batch->posted()) return refuse(msg::kBatchPostedNoImport);
    if (!session.prompter.ask(msg::kImportConfirmCaption, msg::kAskImport, false, ui::Icon::Information))
        return ImportOutcome::Refused;
    return import_deposit_lines(session, *pzh, path) ? ImportOutcome::Done : ImportOutcome::Refused;
}

}  // namespace business
