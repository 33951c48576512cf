/*
 * Builds the fixed-size login window, with a name field prefilled with USER and a masked password
 * field, and shows it modally each time credentials are asked for, copying both texts out only
 * when it is accepted. The same instance can be asked again, so entries persist between attempts.
 */
#include "shell/login_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/login.h"
#include "ui/dialogs/dialog_buttons.h"

namespace shell {

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("TfrmLogin");
    setWindowTitle(QString::fromUtf8("用户登录"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    name_ = new QLineEdit(QStringLiteral("USER"), this);
    name_->setObjectName("EditName");
    name_->setMaxLength(30);
    password_ = new QLineEdit(this);
    password_->setObjectName("EditPasswd");
    password_->setMaxLength(15);
    password_->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("用户名:"), name_);
    form->addRow(QString::fromUtf8("登录密码:"), password_);

    auto buttons = ui::ok_cancel_row(this, "ButtonOk", "确定(&O)", "ButtonCancel", "取消(&C)");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.layout);
    // At least 320×150, larger if the contents need it.
    setFixedSize(sizeHint().expandedTo(QSize(320, 150)));
}

bool LoginDialog::ask(Credentials& out) {
    // Focus starts on the password; the name already holds USER or the last typed text.
    password_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    out.name = name_->text().toStdString();
    out.password = password_->text().toStdString();
    return true;
}

}  // namespace shell
