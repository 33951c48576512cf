#pragma once
// A titled group of radio buttons, one per item, as the list windows filter with: the box is named
// `name`, each button `name`_i, the group's ids are the item positions and `checked` starts checked.
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QString;
class QWidget;

namespace ui {

struct RadioBox {
    QGroupBox* box;
    QButtonGroup* group;
};

// `columns` 0: one row, then a stretch; else a grid of that many columns.
RadioBox radio_box(QWidget* parent, const char* name, const QString& title, const std::vector<std::string>& items,
                   int checked = 0, int columns = 0);

}  // namespace ui
