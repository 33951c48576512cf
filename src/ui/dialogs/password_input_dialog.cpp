/*
 * Dialog that takes a new password twice in masked fields, together with input_password, which
 * shows it and compares the entries after 确定. The dialog itself checks nothing. A mismatch is
 * reported through the prompter after the dialog has closed, and the caller then gets false, as
 * for 取消.
 */
#include "ui/dialogs/password_input_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/captions.h"

namespace ui {
namespace {

QLineEdit* password_edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Each entry is limited to 15 characters.
    e->setMaxLength(15);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // shown as "*"
    return e;
}

}  // namespace

PasswordInputDialog::PasswordInputDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("TfrmInputPasswd");
    setWindowTitle(QString::fromUtf8("密码输入"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    edit1_ = password_edit(this, "Edit1");
    edit2_ = password_edit(this, "Edit2");
    auto buttons = ui::ok_cancel_row(this, "ButtonOk", "确定(&O)", "ButtonCancel", "取消(&C)");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QString::fromUtf8("第一次输入:"), this), 0, 0);
    grid->addWidget(edit1_, 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("第二次输入:"), this), 1, 0);
    grid->addWidget(edit2_, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edit1_->setFocus();
}

QString PasswordInputDialog::first() const { return edit1_->text(); }
QString PasswordInputDialog::second() const { return edit2_->text(); }

bool input_password(ui::Prompter& prompter, std::string& password, QWidget* parent) {
    PasswordInputDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The entries are compared as QStrings. Two empty entries match and yield an empty password.
    if (dialog.first() != dialog.second()) {
        prompter.warn(ui::caption::kWarning, msg::kPasswordMismatch);
        return false;
    }
    // toStdString encodes the text as UTF-8.
    password = dialog.first().toStdString();
    return true;
}

}  // namespace ui
