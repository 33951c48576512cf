/*
 * Builds and reads the plain Qt controls of the line entry dialogs: line edits with a length limit
 * and an optional key filter, and combo boxes filled from item lists.
 */
#include "business/voucher/entry_widgets.h"

#include <QComboBox>
#include <QLineEdit>

#include "base/text_helpers.h"
#include "ui/key_filter.h"

namespace business {

std::string text_of(const QLineEdit* e) { return e->text().toStdString(); }

std::string current_item(const QComboBox* c) {
    // An index below zero means no item is selected, so the text is not read.
    return c->currentIndex() < 0 ? std::string() : c->currentText().toStdString();
}

// findText gives -1 for text not in the list, and index -1 leaves the box with no selection.
void select_item(QComboBox* c, const std::string& text) { c->setCurrentIndex(c->findText(q(text))); }

bool date_key(const std::string& text, int key) {
    const std::size_t n = QString::fromStdString(text).size();
    // After "2024" (length 4) or "2024-05" (length 7), only '-' and key 8 pass; at other lengths,
    // digits, key 13 and key 8 pass.
    if (n == 4 || n == 7) return key == '-' || key == 8;
    return palvor::is_digit_key(key) || key == 13 || key == 8;
}

QLineEdit* entry_edit(QWidget* parent, const char* name, int length, std::function<bool(const std::string&, int)> keys) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    if (keys) ui::install_key_filter(e, std::move(keys));
    return e;
}

QLineEdit* decimal_edit(QWidget* parent, const char* name) {
    return entry_edit(parent, name, 20, [](const std::string& t, int k) { return palvor::is_decimal_key(t, k); });
}

QComboBox* item_list(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const auto& i : items) c->addItem(q(i));
    return c;
}

}  // namespace business
