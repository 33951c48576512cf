/*
 * General one-line input dialog whose title, prompt, start value and accepted keys are set by
 * preset. mode_ 0 takes digits only, mode_ 1 also takes a point, and any other value takes any
 * key. Enter clicks 确定. input_text runs preset and exec, and copies the text back only on 确定.
 */
#include "ui/dialogs/text_input_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text_helpers.h"
#include "ui/key_filter.h"

namespace ui {

TextInputDialog::TextInputDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("TDlgInput");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    prompt_ = new QLabel(this);
    prompt_->setObjectName("Echo_label");
    prompt_->setWordWrap(true);
    // The prompt wraps within a fixed width, so long prompts grow the dialog's height, not its
    // width.
    prompt_->setFixedWidth(320);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("Edit_Value");
    ok_ = new QPushButton(QString::fromUtf8("确定"), this);
    ok_->setObjectName("OKBtn");
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    cancel->setObjectName("CancelBtn");
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    ui::install_key_filter(
        edit_,
        [this](const std::string&, int key) {
            // Backspace is allowed in both number modes, so typed digits can still be removed.
            const bool digit = (key >= '0' && key <= '9') || key == palvor::kKeyBackspace;
            if (mode_ == 0) return digit;
            if (mode_ == 1) return digit || key == '.';
            return true;
        },
        [this] { ok_->click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(edit_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TextInputDialog::preset(const std::string& caption, const std::string& prompt, const std::string& value,
                             int mode) {
    setWindowTitle(QString::fromStdString(caption));
    prompt_->setText(QString::fromStdString(prompt));
    edit_->setText(QString::fromStdString(value));
    // mode_ is read by the key filter on every key, so it must be set before the dialog is shown.
    mode_ = mode;
    // Number fields take no input-method text.
    edit_->setAttribute(Qt::WA_InputMethodEnabled, mode != 0 && mode != 1);
    edit_->setFocus();
    // The preset value is selected, so the first key typed replaces it.
    edit_->selectAll();
}

// The text is returned as UTF-8.
std::string TextInputDialog::value() const { return edit_->text().toStdString(); }

bool input_text(const std::string& caption, const std::string& prompt, std::string& value, int mode,
                QWidget* parent) {
    TextInputDialog dialog(parent);
    dialog.preset(caption, prompt, value, mode);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.value();
    return true;
}

}  // namespace ui
