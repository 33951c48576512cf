#pragma once
// The community choice of the building and household windows: the number (EditXQBH), the name
// list (ComboBoxXQMC, first item "所有下属小区") and the count (EditSXZS). Items carry their
// numbers, so two communities of one name both stay choosable; typing a number selects its item.
//
//   auto* choice = new CommunityChoice(session.db, this);
//   choice->fill();                      // once, when the window opens
//   connect(choice, &CommunityChoice::changed, this, [this] { ... choice->number() ... });
#include <QWidget>

#include "registry/community_registry.h"

class QComboBox;
class QLineEdit;

namespace store {
class Database;
}

namespace registry {

class CommunityChoice : public QWidget {
    Q_OBJECT
public:
    explicit CommunityChoice(store::Database& db, QWidget* parent = nullptr);

    // Fills the list from jbxx_xqxxk in name order and selects "所有下属小区".
    void fill();
    // The chosen community's number; kAllNumbers for "所有下属小区" or no item. Also written
    // into EditXQBH.
    long long number();
    // The text of the list, for report headers.
    QString name_text() const;
    QString number_text() const;
    // Selects by the number in EditXQBH (empty or unknown: "所有下属小区"), then emits changed.
    void select_typed_number();

    QLineEdit* number_field() const { return number_; }
    QComboBox* names() const { return names_; }

signals:
    // The user chose a community, by name or by number.
    void changed();

private:
    store::Database& db_;
    QLineEdit* number_;
    QComboBox* names_;
    QLineEdit* count_;
};

}  // namespace registry
