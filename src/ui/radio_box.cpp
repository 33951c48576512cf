/*
 * Builds the group box, a QButtonGroup owned by the box, and one radio per item. The radios go in
 * a single row or in a grid of `columns` columns. The grid is filled row by row: with 3 columns,
 * item 4 sits at row 1, column 1. A `checked` index outside the items leaves every button
 * unchecked.
 */
#include "ui/radio_box.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace ui {

RadioBox radio_box(QWidget* parent, const char* name, const QString& title, const std::vector<std::string>& items,
                   int checked, int columns) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* group = new QButtonGroup(box);
    QHBoxLayout* row = columns > 0 ? nullptr : new QHBoxLayout(box);
    QGridLayout* grid = columns > 0 ? new QGridLayout(box) : nullptr;
    for (int i = 0; i < int(items.size()); ++i) {
        auto* radio = new QRadioButton(QString::fromStdString(items[std::size_t(i)]), box);
        radio->setObjectName(QString::fromUtf8(name) + "_" + QString::number(i));
        radio->setChecked(i == checked);
        group->addButton(radio, i);
        if (row) row->addWidget(radio);
        else grid->addWidget(radio, i / columns, i % columns);
    }
    if (row) row->addStretch();
    return {box, group};
}

}  // namespace ui
