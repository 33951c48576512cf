/*
 * Builds a line edit whose maximum length and accepted keys come from a column's catalogue entry,
 * and a label from that column's caption.
 */
#include "ui/entry_field.h"

#include <QLineEdit>
#include <stdexcept>
#include <string>

#include "base/text_helpers.h"
#include "store/catalogue.h"
#include "ui/key_filter.h"

namespace ui {

QLineEdit* entry_field(QWidget* parent, const char* object_name, const char* table, const char* column) {
    const store::Column* c = store::table(table).column(column);
    // A column missing from the catalogue is a programming error, reported with both names.
    if (!c) throw std::logic_error(std::string("no column ") + column + " in " + table);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(object_name);
    // A width of zero or less keeps QLineEdit's default length limit.
    if (c->width > 0) edit->setMaxLength(c->width);
    // Columns of any other type get no key filter, so every key is accepted.
    if (c->type == store::ColumnType::Integer)
        install_key_filter(edit, [](const std::string&, int key) { return palvor::is_digit_key(key); });
    else if (c->type == store::ColumnType::Float)
        install_key_filter(edit, [](const std::string& text, int key) { return palvor::is_decimal_key(text, key); });
    return edit;
}

QString field_label(const char* table, const char* column) {
    return QString::fromStdString(store::caption(table, column) + "：");
}

}  // namespace ui
