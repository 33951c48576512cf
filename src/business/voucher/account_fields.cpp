/*
 * Builds and drives the account number and bank account fields of a line entry dialog. Leaving
 * either field looks the account up with the line_place lookups, compares it with the Kind the
 * dialog's callback returns, fills the other field and emits found. The choose button instead
 * opens the account chooser, preset with the place fields' community, building and household. Both
 * paths run through ui::run_command with the session's prompter. kind_ is called again on each
 * lookup, so the line's current type, state and category are the ones used.
 */
#include "business/voucher/account_fields.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text_helpers.h"
#include "business/voucher/entry_checks.h"
#include "business/voucher/entry_messages.h"
#include "business/voucher/line_items.h"
#include "business/voucher/place_fields.h"
#include "store/sqlite.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/focus_leave.h"
#include "ui/key_filter.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The first column of every row, as text, in query order.
std::vector<std::string> names(store::Database& db, const std::string& sql, const ui::SqlValues& params) {
    auto st = db.prepare(sql);
    ui::bind_values(st, params);
    std::vector<std::string> out;
    while (st.step()) out.push_back(st.text(0));
    return out;
}

// Gives 0 when no row matches; the queries that follow in choose then bind 0 as the key.
long long key_of(store::Database& db, const std::string& sql, const ui::SqlValues& params) {
    auto st = db.prepare(sql);
    ui::bind_values(st, params);
    return st.step() ? st.integer(0) : 0;
}

}  // namespace

AccountFields::AccountFields(ui::Session& session, registry::Choosers& choosers, PlaceFields& place, QWidget* cancel,
                             std::function<Kind()> kind, QWidget* dialog)
    : QObject(dialog), session_(session), choosers_(choosers), place_(place), kind_(std::move(kind)) {
    zhbh_ = new QLineEdit(dialog);
    zhbh_->setObjectName("EditCKZHBH");
    zhbh_->setMaxLength(20);
    // The number field takes only keys that is_digit_key accepts; the typed text is not looked at.
    ui::install_key_filter(zhbh_, [](const std::string&, int k) { return palvor::is_digit_key(k); });
    yhzh_ = new QLineEdit(dialog);
    yhzh_->setObjectName("EditCKZH");
    yhzh_->setMaxLength(30);
    choose_ = ui::make_button(dialog, "ButtonXZYHZH", "选择帐号");
    choose_->setAutoDefault(false);
    ui::Prompter& p = session_.prompter;
    // One focus-leave handler per field; by_number is captured by value, so each handler knows
    // which field it belongs to.
    for (bool by_number : {true, false})
        ui::on_focus_leave(by_number ? zhbh_ : yhzh_, cancel, [this, &p, by_number] {
            // ok starts true, so the handler reports false only when left ran and returned false.
            bool ok = true;
            ui::run_command(p, [&] { ok = left(by_number); });
            return ok;
        });
    connect(choose_, &QPushButton::clicked, this, [this, &p] { ui::run_command(p, [this] { choose(); }); });
}

std::string AccountFields::zhbh() const { return zhbh_->text().toStdString(); }
std::string AccountFields::yhzh() const { return yhzh_->text().toStdString(); }

// An empty field passes without a lookup. A value that names no account emits missing and still
// passes. A mismatch shows the error, leaves both fields as typed and returns false. A match fills
// the other field, then emits found with chosen false.
bool AccountFields::left(bool by_number) {
    const std::string value = by_number ? zhbh() : yhzh();
    if (value.empty()) return true;
    std::optional<AccountSeen> a;
    if (!by_number) a = account_of_bank(session_.db, value);
    else if (auto n = whole_number(value)) a = account_numbered(session_.db, *n);
    if (!a) {
        emit missing();
        return true;
    }
    const Kind k = kind_();
    if (auto differs = account_mismatch(*a, k.zhlx, k.zhzt, k.zhlb, by_number)) {
        session_.prompter.error(msg::kCaptionWarningInfo, *differs);
        return false;
    }
    if (by_number) yhzh_->setText(q(a->yhzh));
    else zhbh_->setText(QString::number(a->zhbh));
    emit found(*a, false);
    return true;
}

// The preset is filled from the place fields' names; a community name that is not found gives key
// 0 for the building and household lists.
void AccountFields::choose() {
    store::Database& db = session_.db;
    const Kind k = kind_();
    registry::AccountPreset p;
    p.community_names = names(db, "SELECT xqmc FROM jbxx_xqxxk ORDER BY xqmc_px, xqbh", {});
    p.community = place_.xqmc();
    const long long c = key_of(db, "SELECT xqbh FROM jbxx_xqxxk WHERE xqmc = ?1 ORDER BY xqbh", {p.community});
    p.building_names = names(db, "SELECT zmc FROM jbxx_zxxk WHERE xqbh = ?1 ORDER BY zbh", {std::int64_t(c)});
    p.building = place_.zmc();
    // Household names and the household are filled only for kToHousehold lines; for other types
    // they keep their defaults.
    if (k.zhlx == kToHousehold) {
        const long long b = key_of(db, "SELECT zbh FROM jbxx_zxxk WHERE xqbh = ?1 AND zmc = ?2 ORDER BY zbh",
                                   {std::int64_t(c), p.building});
        p.household_names = names(db, "SELECT fhxm FROM jbxx_hxxk WHERE zbh = ?1 ORDER BY hbh", {std::int64_t(b)});
        p.household = place_.hmc();
    }
    p.type = k.zhlx;
    p.state = k.zhzt;
    p.category = k.zhlb;
    p.names_enabled = p.choices_enabled = false;
    auto got = choosers_.account(p);
    // NoRows gets a hint; any other outcome without a choice returns silently.
    if (got.outcome == registry::Chosen::NoRows) {
        session_.prompter.inform(msg::kCaptionHint, msg::kNoMatchingAccounts);
        return;
    }
    if (!got.chosen()) return;
    // The account is read again by number so that found carries the full AccountSeen; if it is no
    // longer there, neither field changes.
    auto a = account_numbered(db, got.result.xzzh_zhbh);
    if (!a) return;
    zhbh_->setText(QString::number(a->zhbh));
    yhzh_->setText(q(a->yhzh));
    emit found(*a, true);
}

}  // namespace business
