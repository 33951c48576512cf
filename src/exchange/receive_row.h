#pragma once
// The receive row of a registry window: 选择接收文件名称 (ButtonXZWJ), the chosen file (EditXZWJ)
// and the kind's receive button (ButtonJSWJ), which runs the whole reception of that kind.
#include <QWidget>
#include <functional>

#include "exchange/download_kinds.h"

class QLineEdit;

namespace exchange {

class ReceiveRow : public QWidget {
    Q_OBJECT
public:
    ReceiveRow(ui::Session& session, DownloadKind kind, const char* receive_caption, QWidget* parent = nullptr);

    // Runs once the user has confirmed the reception (the window notes the row it shows).
    std::function<void()> on_confirmed;
    // Runs after the file has been merged (the window opens its list again).
    std::function<void()> on_merged;

    void choose_file();
    void receive();

private:
    ui::Session& session_;
    DownloadKind kind_;
    QLineEdit* file_;
};

}  // namespace exchange
