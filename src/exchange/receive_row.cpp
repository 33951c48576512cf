/*
 * Lays out one horizontal row: a choose button, a read-only path field and a receive button. Both
 * buttons run their work through ui::run_command with the session's prompter. choose_file fills
 * the field from a file dialog limited to the kind's code. receive hands the field's text to a new
 * DownloadReception and calls on_merged only when the reception returns true.
 */
#include "exchange/receive_row.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "exchange/download_reception.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/disk_copy.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace exchange {

ReceiveRow::ReceiveRow(ui::Session& session, DownloadKind kind, const char* receive_caption, QWidget* parent)
    : QWidget(parent), session_(session), kind_(kind) {
    auto* choose = ui::make_button(this, "ButtonXZWJ", "选择接收文件名称");
    auto* receive_button = ui::make_button(this, "ButtonJSWJ", receive_caption);
    // The field is read-only, so its path can be set only through choose_file.
    file_ = new QLineEdit(this);
    file_->setObjectName("EditXZWJ");
    file_->setReadOnly(true);
    connect(choose, &QPushButton::clicked, this, [this] { ui::run_command(session_.prompter, [this] { choose_file(); }); });
    connect(receive_button, &QPushButton::clicked, this,
            [this] { ui::run_command(session_.prompter, [this] { receive(); }); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(choose);
    layout->addWidget(file_, 1);
    layout->addWidget(receive_button);
}

void ReceiveRow::choose_file() {
    const std::string& code = download_kind(kind_).code;
    ui::FileChoice choice;
    choice.title = "选择接收文件名称";
    // For the kind whose code is "ywls", the filter offers *_ywls.arj and *_ywls.dbf, with
    // archives listed first.
    choice.filter = "ARJ压缩文件 (*_" + code + ".arj);;DBF (*_" + code + ".dbf)";
    choice.default_extension = "arj";
    choice.initial_dir = ui::removable_media_dir();
    // A cancelled dialog leaves the previous path in place.
    if (auto path = session_.prompter.choose_file(choice)) file_->setText(QString::fromStdString(*path));
}

void ReceiveRow::receive() {
    DownloadReception reception(session_);
    // on_confirmed is passed through and runs after the user's Yes. An empty field is refused
    // inside receive.
    if (reception.receive(kind_, file_->text().toStdString(), on_confirmed) && on_merged) on_merged();
}

}  // namespace exchange
