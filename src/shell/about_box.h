/*
 * A dialog class that the main window's 关于本软件 item shows modally.
 */
#pragma once
// "关于本软件".
#include <QDialog>

namespace shell {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace shell
