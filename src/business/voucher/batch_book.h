#pragma once
// The batches of one voucher kind (deposit: ywcl_jcpzk1 with its lines in ywcl_jcpzk2): the
// list and its totals, numbering, entry checks, add, modify, delete, 查找, posting and
// un-posting, and the stored actual totals. UI-free: the batch window and palvorctl call the
// same flows, which ask and refuse through the session's prompter. Every change of more than one
// row is one transaction; a refusal changes nothing.
#include <optional>
#include <string>
#include <vector>

#include "business/voucher/voucher_kind.h"
#include "ui/sql_value.h"

namespace ui {
struct Session;
}

namespace business {

// Digits only, up to 8 of them: a batch number as the entry field allows it.
std::optional<long long> batch_number(const std::string& text);

enum class BatchRange { All, Unposted, Posted };
// "全部", "未记帐", "已记帐"
const std::vector<std::string>& batch_range_items();

struct Batch {
    long long pzh = 0;
    std::string zzrq, jcfs, ph;
    std::string zqqx, zqyt, skzh, skyhjhh;  // withdrawal: destination, purpose, payee account and bank
    double jczje = 0, sjjczje = 0;
    long long jzbs = 0;
    std::string jzrq, czy, czsj, bz;
    bool posted() const { return !jzrq.empty(); }
};

// The fields of the entry dialog as typed.
struct BatchEntry {
    std::string pzh, zzrq, jcfs, ph, jczje, czy, czsj, bz;
    std::string zqqx, zqyt, skzh, skyhjhh;  // the kinds that have them
};

// A refused save: its text and the field that gets the focus.
struct BatchRefusal {
    enum Field { Number, Date, Method, Ticket, Planned, Operator, OperationDate, Destination, Purpose } field;
    std::string message;
};

// The list's sums as the window shows them (general number format, an empty sum "0"; the actual
// sum in "0.00" for the kinds that show it so).
struct BatchTotals {
    std::string planned;
    std::string actual;
    long long count = 0;
};

struct ListQuery {
    std::string sql;
    ui::SqlValues params;
};

class BatchBook {
public:
    BatchBook(ui::Session& session, const VoucherKind& kind);

    const VoucherKind& kind() const { return kind_; }
    ui::Session& session() const { return session_; }

    // The list of the window for a range and a sort index of kind().batch_sorts.
    ListQuery list_query(BatchRange range, int sort) const;
    static ListQuery list_query(const VoucherKind& kind, BatchRange range, int sort);
    BatchTotals totals(BatchRange range);
    // The rows of list_query, each cell as the grid shows it, visible columns only.
    std::vector<std::vector<std::string>> list_texts(BatchRange range, int sort);

    // Largest number in the table + 1, or 1.
    long long next_number();
    std::optional<Batch> find(long long pzh);
    bool has_lines(long long pzh);

    // Entry for a new batch: number, today, the first method (and purpose), the login name as operator.
    BatchEntry proposal();
    // Entry a modification of batch `b` starts from: its stored fields, operated today.
    static BatchEntry modify_proposal(const Batch& b);
    // Saves a new batch after the entry checks; the ticket is set by the method first (the
    // dialog shows what was saved).
    std::optional<BatchRefusal> add(BatchEntry& entry);
    // Saves method, ticket, planned total, operator, operation date and remark of batch `pzh`.
    std::optional<BatchRefusal> modify(long long pzh, BatchEntry& entry);

    // Flows: they ask, refuse with the window's texts and act; true when done.
    bool remove(long long pzh);
    bool post(long long pzh);
    bool unpost(long long pzh);
    // 查找 by sort item: the pzh of the first listed batch holding the typed value.
    std::optional<long long> search(BatchRange range, int sort);

    // Stores the actual total (line amounts summed; rounded to cents for deposits, else kept as its
    // 15-significant-digit decimal) and the line count on the batch; returns the total. The detail
    // window calls it when it closes.
    double store_batch_totals(long long pzh);

private:
    std::optional<BatchRefusal> check(BatchEntry& entry, bool create);
    std::optional<Batch> find_or_refuse(long long pzh);
    static std::string where(BatchRange range);

    ui::Session& session_;
    const VoucherKind& kind_;
};

}  // namespace business
