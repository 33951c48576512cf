/*
 * Grid layout, date entry and refusal handling shared by every kind's line entry dialog. pair
 * records each label with its field so that sync_labels can copy enabled states across.
 * date_fields makes the dialog the event filter of its date edits, and eventFilter opens the date
 * dialog on their double click.
 */
#include "business/voucher/line_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "ui/command_runner.h"
#include "ui/focus_leave.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {

LineDialog::LineDialog(ui::Session& session, QWidget* parent) : QDialog(parent), line_session_(session) {}

void LineDialog::pair(QGridLayout* grid, int row, int column, const char* label, QWidget* field, QWidget* button) {
    auto* l = new QLabel(QString::fromUtf8(label), this);
    l->setBuddy(field);
    labels_.push_back({l, field});
    // Each logical column takes three grid columns: column 1 puts the label, field and button at
    // grid columns 3, 4 and 5.
    grid->addWidget(l, row, column * 3, Qt::AlignRight);
    grid->addWidget(field, row, column * 3 + 1);
    if (button) grid->addWidget(button, row, column * 3 + 2);
}

void LineDialog::sync_labels() {
    for (auto& [label, field] : labels_) label->setEnabled(field->isEnabled());
}

void LineDialog::date_fields(std::vector<QLineEdit*> dates) {
    dates_ = std::move(dates);
    for (QLineEdit* d : dates_) d->installEventFilter(this);
}

void LineDialog::show_refusal(const LineRefusal& r, const std::map<LineRefusal::Field, QWidget*>& fields) {
    line_session_.prompter.inform(r.caption, r.message, r.icon);
    // A field absent from the map leaves the focus where it was after the message.
    if (auto at = fields.find(r.field); at != fields.end()) ui::return_focus(at->second);
}

bool LineDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* date = qobject_cast<QLineEdit*>(watched);
    // Only enabled edits registered through date_fields react; other events and widgets go to the
    // base filter.
    if (date && event->type() == QEvent::MouseButtonDblClick && date->isEnabled() &&
        std::find(dates_.begin(), dates_.end(), date) != dates_.end()) {
        ui::run_command(line_session_.prompter, [this, date] {
            std::string text = date->text().toStdString();
            if (line_session_.prompter.input_date(text)) date->setText(QString::fromStdString(text));
        });
        // The double click is consumed so the edit does not also handle it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace business
