/*
 * Dialog that takes a date as three digit fields and returns it as a yyyy-mm-dd text. Key filters
 * let only digits and Backspace through and move the focus on Enter. Focus-leave hooks range-check
 * each field as it loses focus. confirm rechecks all three, requires a four-digit year and a day
 * within its month, then stores date_ and accepts. input_date ties preset, exec and the result
 * together.
 */
#include "ui/dialogs/date_input_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/format.h"
#include "ui/messages.h"
#include "base/text_helpers.h"
#include "ui/focus_leave.h"
#include "ui/key_filter.h"
#include "ui/prompter.h"
#include "ui/captions.h"

namespace ui {
namespace {

QLineEdit* digit_edit(QWidget* parent, const char* name, int max_length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(max_length);
    // The four-digit year gets 60 pixels and the two-digit fields 40.
    e->setFixedWidth(max_length == 4 ? 60 : 40);
    // With the input method off, only plain key presses reach the digit filter.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    return e;
}

bool digits_at(const std::string& s, std::initializer_list<int> positions) {
    // Positions are 1-based and are not range-checked, so the caller must ensure the length first,
    // as preset does.
    for (int p : positions)
        if (s[std::size_t(p - 1)] < '0' || s[std::size_t(p - 1)] > '9') return false;
    return true;
}

}  // namespace

DateInputDialog::DateInputDialog(ui::Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
    setObjectName("TfrmDateInput");
    setWindowTitle(QString::fromUtf8(msg::kDateTitle));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    year_ = digit_edit(this, "EditYear", 4);
    month_ = digit_edit(this, "EditMonth", 2);
    day_ = digit_edit(this, "EditDay", 2);
    ok_ = new QPushButton(QString::fromUtf8("确定"), this);
    ok_->setObjectName("ButtonOk");
    ok_->setDefault(true);
    cancel_ = new QPushButton(QString::fromUtf8("取消"), this);
    cancel_->setObjectName("ButtonCancel");
    connect(ok_, &QPushButton::clicked, this, &DateInputDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Digits and Backspace only; Enter walks year -> month -> day -> 确定.
    auto digits = [](const std::string&, int key) { return key == palvor::kKeyBackspace || (key >= '0' && key <= '9'); };
    // Enter moves the focus on to the next field, and in the day field it clicks 确定.
    ui::install_key_filter(year_, digits, [this] { month_->setFocus(); });
    ui::install_key_filter(month_, digits, [this] { day_->setFocus(); });
    ui::install_key_filter(day_, digits, [this] { ok_->click(); });
    ui::on_focus_leave(year_, cancel_, [this] { return check_part(Part::Year, false); });
    ui::on_focus_leave(month_, cancel_, [this] { return check_part(Part::Month, false); });
    ui::on_focus_leave(day_, cancel_, [this] { return check_part(Part::Day, false); });

    auto* fields = new QHBoxLayout;
    fields->addWidget(year_);
    fields->addWidget(new QLabel(QString::fromUtf8("年"), this));
    fields->addWidget(month_);
    fields->addWidget(new QLabel(QString::fromUtf8("月"), this));
    fields->addWidget(day_);
    fields->addWidget(new QLabel(QString::fromUtf8("日"), this));
    fields->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(msg::kDatePrompt), this));
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DateInputDialog::preset(const std::string& date) {
    std::string shown = date;
    // Text of the wrong length or with a non-digit in a number position, an empty string for
    // example, falls back to today.
    if (shown.size() != 10 || !digits_at(shown, {1, 2, 3, 4, 6, 7, 9, 10})) shown = palvor::today_text();
    // stoi drops leading zeros, so a month of "03" is shown as "3".
    year_->setText(QString::number(std::stoi(shown.substr(0, 4))));
    month_->setText(QString::number(std::stoi(shown.substr(5, 2))));
    day_->setText(QString::number(std::stoi(shown.substr(8, 2))));
    year_->setFocus();
}

bool DateInputDialog::check_part(Part part, bool focus_back) {
    QLineEdit* edit = part == Part::Year ? year_ : part == Part::Month ? month_ : day_;
    bool ok = false;
    // toInt fails on empty or non-numeric text, which gives kNumberWrong rather than
    // kNumberInvalid.
    const int value = edit->text().trimmed().toInt(&ok);
    const char* problem = nullptr;
    if (!ok)
        problem = msg::kNumberWrong;
    else if ((part == Part::Year && value < 0) || (part == Part::Month && (value < 1 || value > 12)) ||
             (part == Part::Day && (value < 1 || value > 31)))
        problem = msg::kNumberInvalid;
    if (!problem) return true;
    prompter_.warn(ui::caption::kWarning, problem);
    // Only confirm asks for the focus back. On focus leave the hook decides what happens next.
    if (focus_back) ui::return_focus(edit);
    return false;
}

// Any failing field stops confirm with its warning, and the dialog stays open.
void DateInputDialog::confirm() {
    // Enter in the day field reaches here without leaving it, so nothing is taken unchecked.
    for (Part p : {Part::Year, Part::Month, Part::Day})
        if (!check_part(p, true)) return;
    // These conversions succeed, because check_part has already accepted each field.
    const int y = year_->text().trimmed().toInt();
    const int m = month_->text().trimmed().toInt();
    const int d = day_->text().trimmed().toInt();
    // Dates are ten-character texts everywhere, and a day past the month's end is no date.
    if (y < 1000) {
        // A year under 1000 would give fewer than four digits.
        prompter_.warn(ui::caption::kWarning, msg::kNumberInvalid);
        ui::return_focus(year_);
        return;
    }
    // The day is checked against the length of that month in that year.
    if (d > palvor::days_in_month(y, m)) {
        prompter_.warn(ui::caption::kWarning, msg::kNumberInvalid);
        ui::return_focus(day_);
        return;
    }
    date_ = palvor::date_text(y, m, d);
    accept();
}

bool input_date(ui::Prompter& prompter, std::string& date, QWidget* parent) {
    DateInputDialog dialog(prompter, parent);
    dialog.preset(date);
    // 取消 or closing the window leaves `date` unchanged.
    if (dialog.exec() != QDialog::Accepted) return false;
    date = dialog.date();
    return true;
}

}  // namespace ui
