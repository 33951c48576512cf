#pragma once
// The password dialog "密码输入": the new password typed twice.
#include <QDialog>
#include <string>

class QLineEdit;

namespace ui {
class Prompter;
}

namespace ui {

class PasswordInputDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordInputDialog(QWidget* parent = nullptr);
    QString first() const;
    QString second() const;

private:
    QLineEdit* edit1_;
    QLineEdit* edit2_;
};

// Shows the password dialog; on 确定 with two equal entries sets `password` to the text typed
// (UTF-8) and returns true. Different entries are reported through `prompter` and give false.
bool input_password(ui::Prompter& prompter, std::string& password, QWidget* parent = nullptr);

}  // namespace ui
