#pragma once
// A chooser's dialog: the list (DBGrid1) with the chooser's columns, 确定 (ButtonOk) and 取消
// (ButtonCancel). 确定, Enter or a double click on a row chooses the current row; 取消, Esc or the
// close box chooses nothing, and so does 确定 on an empty list or on a row whose key is 0.
#include <QDialog>
#include <optional>

#include "registry/choosers.h"

class QHBoxLayout;
class QVBoxLayout;

namespace ui {
class RecordList;
struct Session;
}  // namespace ui

namespace registry {

class ChooserDialog : public QDialog {
    Q_OBJECT
public:
    ChooserDialog(ui::Session& session, ChooserKind kind, QWidget* parent = nullptr);

    ChooserKind kind() const { return kind_; }
    ui::RecordList& list() { return *list_; }
    // Opens the list on its first row and forgets the last choice.
    void open_list(const ChooserQuery& query);
    // The key of the row chosen at the last showing; nullopt for none.
    std::optional<long long> chosen() const { return chosen_; }

protected:
    // Rows above the grid (the account chooser's filters) and the left of the button row.
    QVBoxLayout* top() const { return top_; }
    QHBoxLayout* bottom() const { return bottom_; }
    ui::Session& session_;

private:
    void choose();
    void arrange_columns();

    ChooserKind kind_;
    ui::RecordList* list_;
    QVBoxLayout* top_;
    QHBoxLayout* bottom_;
    std::optional<long long> chosen_;
};

}  // namespace registry
