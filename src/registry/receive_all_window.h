#pragma once
// "接收所有下载信息窗口窗口": the unit number to receive for, the centre's archive, and 开始接收,
// which receives everything; afterwards the program ends (program_end_requested) so that it
// starts again as the received unit.
#include <QWidget>

class QLineEdit;

namespace ui {
struct Session;
}

namespace registry {

class ReceiveAllWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReceiveAllWindow(ui::Session& session, QWidget* parent = nullptr);

signals:
    void program_end_requested();

private:
    void choose_file();
    void start();

    ui::Session& session_;
    QLineEdit* unit_;
    QLineEdit* file_;
};

}  // namespace registry
