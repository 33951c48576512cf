#pragma once
// Entry fields made from the catalogue: the longest text a column accepts and the keys its type
// allows (digits for whole numbers, digits and one "." for amounts) are never typed twice.
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

QLineEdit* entry_field(QWidget* parent, const char* object_name, const char* table, const char* column);
// The label before a field: the column's caption and "：".
QString field_label(const char* table, const char* column);

}  // namespace ui
