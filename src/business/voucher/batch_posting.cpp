// Posting, un-posting and the stored actual totals of a batch. Posting stamps dates only: no
// account, registry row or other table changes.
#include "base/format.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/batch_messages.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {

// Counts the batch's lines and sums each column in line_amounts in a single query; with columns a
// and b it runs "select count(*), sum(a), sum(b) from <line table> where pzh = ?1". The sums are
// added together with decimal_sum, rounded to cents if the kind asks for it, and written back as
// sjjczje and jzbs. Returns the total.
double BatchBook::store_batch_totals(long long pzh) {
    std::string sums = "count(*)";
    for (const std::string& column : kind_.line_amounts) sums += ", sum(" + column + ")";
    auto st = session_.db.prepare("select " + sums + " from " + kind_.line_table + " where pzh = ?1");
    st.bind(1, std::int64_t(pzh));
    st.step();
    const long long count = st.integer(0);
    double total = 0;
    for (std::size_t i = 0; i < kind_.line_amounts.size(); ++i) total = palvor::decimal_sum(total, st.real(int(i) + 1));
    if (kind_.round_total) total = palvor::round2(total);
    auto update = session_.db.prepare("update " + kind_.batch_table + " set sjjczje = ?2, jzbs = ?3 where pzh = ?1");
    update.bind(1, std::int64_t(pzh)).bind(2, total).bind(3, std::int64_t(count));
    update.run();
    return total;
}

// Refuses, in this order: a missing batch, an already posted batch, failing line checks, a
// declined confirmation, and a planned total that is not positive. Only then does it post inside a
// transaction.
bool BatchBook::post(long long pzh) {
    auto batch = find_or_refuse(pzh);
    if (!batch) return false;
    ui::Prompter& p = session_.prompter;
    if (batch->posted()) {
        p.warn(ui::caption::kWarning, msg::kPostedNoPost);
        return false;
    }
    if (kind_.check_lines) {
        if (auto failure = kind_.check_lines(session_, pzh)) {
            p.warn(ui::caption::kError, *failure);
            return false;
        }
    }
    if (!p.ask(msg::kPostCaption, msg::post_question(pzh), false)) return false;
    // Written as !(x > 0), so zero and negative planned totals are refused.
    if (!(batch->jczje > 0)) {
        p.warn(ui::caption::kWarning, kind_.post_planned_not_positive);
        return false;
    }
    // The state and the actual total compared are read again inside the transaction (another
    // program may have posted or changed the lines meanwhile); stored with the stamps or not at all.
    bool posted = false, already = false;
    {
        store::Transaction t(session_.db);
        const auto now = find(pzh);
        already = !now || now->posted();
        // Because of short-circuiting, the totals are recomputed only for a batch that is still
        // unposted, and the stamps are made only when the stored planned total matches the actual
        // total within a cent.
        if (!already && palvor::within_cent(now->jczje, store_batch_totals(pzh))) {
            const std::string today = palvor::today_text();
            // Stamps jzrq with today's date on both the lines and the batch row; a non-empty jzrq
            // is what marks a batch as posted.
            for (const std::string& table : {kind_.line_table, kind_.batch_table}) {
                auto st = session_.db.prepare("update " + table + " set jzrq = ?2 where pzh = ?1");
                st.bind(1, std::int64_t(pzh)).bind(2, today);
                st.run();
            }
            t.commit();
            posted = true;
        }
    }
    // A batch found posted or gone inside the transaction gets the posted warning; a total
    // mismatch gets the kind's own warning.
    if (already) p.warn(ui::caption::kWarning, msg::kPostedNoPost);
    else if (!posted) p.warn(ui::caption::kWarning, kind_.post_planned_not_actual);
    return posted;
}

// The reverse of post: it checks that the batch exists and is posted, asks for confirmation, then
// clears jzrq on the lines and the batch row in a transaction. It returns true only if the batch
// was still posted when read inside that transaction.
bool BatchBook::unpost(long long pzh) {
    auto batch = find_or_refuse(pzh);
    if (!batch) return false;
    ui::Prompter& p = session_.prompter;
    if (!batch->posted()) {
        p.warn(ui::caption::kWarning, msg::kNotPostedNoUnpost);
        return false;
    }
    if (!p.ask(msg::kUnpostCaption, msg::unpost_question(pzh), false)) return false;
    bool still_posted = false;
    {
        store::Transaction t(session_.db);
        const auto now = find(pzh);
        still_posted = now && now->posted();
        if (still_posted) {
            for (const std::string& table : {kind_.line_table, kind_.batch_table}) {
                auto st = session_.db.prepare("update " + table + " set jzrq = '' where pzh = ?1");
                st.bind(1, std::int64_t(pzh));
                st.run();
            }
            t.commit();
        }
    }
    if (!still_posted) p.warn(ui::caption::kWarning, msg::kNotPostedNoUnpost);
    return still_posted;
}

}  // namespace business
