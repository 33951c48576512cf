#pragma once
// Small controls of the line entry dialogs, shared by every kind.
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace business {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
std::string text_of(const QLineEdit* e);
// The selected item's text, empty when none is selected.
std::string current_item(const QComboBox* c);
void select_item(QComboBox* c, const std::string& text);

// Dates are typed "yyyy-mm-dd": digits, the dashes after the year and the month.
bool date_key(const std::string& text, int key);
QLineEdit* entry_edit(QWidget* parent, const char* name, int length,
                      std::function<bool(const std::string&, int)> keys);
QLineEdit* decimal_edit(QWidget* parent, const char* name);
QComboBox* item_list(QWidget* parent, const char* name, const std::vector<std::string>& items);

}  // namespace business
