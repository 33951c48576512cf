#pragma once
// The account of a line, as the line entry dialogs (deposit, withdrawal) name it: its number and
// bank account typed (looked up on leaving either field, its type, state and category compared
// with the line's, in that order, with the "该编号的…"/"该帐号的…" texts and the focus back) or
// picked with 选择帐号 (the account chooser locked to the line's place, type, state and category).
// The dialog fills its own fields from what was found.
#include <QObject>
#include <functional>
#include <string>

#include "business/voucher/line_place.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
struct Session;
}

namespace business {

class PlaceFields;

class AccountFields : public QObject {
    Q_OBJECT
public:
    // The line's type, state and category as the dialog shows them.
    struct Kind {
        std::string zhlx, zhzt, zhlb;
    };
    // Makes EditCKZHBH, EditCKZH and ButtonXZYHZH as children of `dialog`; the caller lays them out.
    AccountFields(ui::Session& session, registry::Choosers& choosers, PlaceFields& place, QWidget* cancel,
                  std::function<Kind()> kind, QWidget* dialog);

    QLineEdit* number_edit() const { return zhbh_; }
    QLineEdit* bank_edit() const { return yhzh_; }
    QPushButton* choose_button() const { return choose_; }
    std::string zhbh() const;
    std::string yhzh() const;

    // 选择帐号, as its button runs it.
    void choose();

signals:
    // An account typed (`chosen` false) or picked; both account fields already show it.
    void found(const business::AccountSeen& account, bool chosen);
    // A typed number or bank account names no account.
    void missing();

private:
    bool left(bool by_number);

    ui::Session& session_;
    registry::Choosers& choosers_;
    PlaceFields& place_;
    std::function<Kind()> kind_;
    QLineEdit *zhbh_, *yhzh_;
    QPushButton* choose_;
};

}  // namespace business
