/*
 * Builds the receive-all window: a six-character unit number field, a read-only archive path that
 * only the file chooser fills, and a start button that hands both texts to receive_all. Each
 * button action runs through ui::run_command with the session's prompter, so an exception thrown
 * inside is reported through the prompter rather than escaping the Qt slot. After a successful
 * reception the window sets exit_without_confirm and emits program_end_requested; after a unit
 * refusal it puts focus back on the unit field.
 */
#include "registry/receive_all_window.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "registry/receive_all.h"
#include "registry/unit_messages.h"
#include "store/unit_identity.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/disk_copy.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace registry {

ReceiveAllWindow::ReceiveAllWindow(ui::Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName("TfrmJSSYXZXX");
    setWindowTitle(QString::fromUtf8(msg::kReceiveAllTitle));
    // The identity is loaded before unit_ is created, so the field starts with the stored
    // unit_dwdjh.
    ui::run_command(session_.prompter, [this] { store::load_unit_identity(session_.state, session_.db); });

    unit_ = new QLineEdit(QString::fromStdString(session_.state.unit_dwdjh), this);
    unit_->setObjectName("EditDWDJH");
    unit_->setMaxLength(6);
    // The width fits seven zeros plus 16 pixels of padding, one character more than the six that
    // setMaxLength allows.
    unit_->setFixedWidth(unit_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    file_ = new QLineEdit(this);
    file_->setObjectName("EditXZWJ");
    // Read-only, so the path can only come from choose_file; an empty text reaches receive_all
    // unchanged if no file was chosen.
    file_->setReadOnly(true);
    file_->setMinimumWidth(360);
    auto* choose = ui::make_button(this, "ButtonXZWJ", "选择接收文件名称");
    auto* start_button = ui::make_button(this, "ButtonJS", "开始接收");
    auto* exit = ui::make_button(this, "ButtonTC", "退  出");
    connect(choose, &QPushButton::clicked, this, [this] { ui::run_command(session_.prompter, [this] { choose_file(); }); });
    connect(start_button, &QPushButton::clicked, this, [this] { ui::run_command(session_.prompter, [this] { start(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QString::fromUtf8(msg::kReceiveAllUnitLabel), this), 0, 0, Qt::AlignRight);
    grid->addWidget(unit_, 0, 1, Qt::AlignLeft);
    grid->addWidget(choose, 1, 0);
    grid->addWidget(file_, 1, 1);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(QString::fromUtf8(msg::kReceiveAllText1), this));
    texts->addWidget(new QLabel(QString::fromUtf8(msg::kReceiveAllText2), this));
    auto* note = new QLabel(QString::fromUtf8(msg::kReceiveAllBackupNote), this);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    note->setStyleSheet(QStringLiteral("color: #b00000;"));
    texts->addSpacing(8);
    texts->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_button);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(680, 280);
}

void ReceiveAllWindow::choose_file() {
    ui::FileChoice choice;
    choice.title = "选择接收文件名称";
    choice.filter = "ARJ压缩文件 (*.arj)";
    choice.default_extension = "arj";
    choice.initial_dir = ui::removable_media_dir();
    // A cancelled choice gives an empty optional and leaves the previously chosen path in place.
    if (auto path = session_.prompter.choose_file(choice)) file_->setText(QString::fromStdString(*path));
}

void ReceiveAllWindow::start() {
    // receive_all makes every check and shows its own messages; this switch only reacts to the
    // outcome it returns.
    switch (receive_all(session_, unit_->text().toStdString(), file_->text().toStdString())) {
        case ReceiveAllOutcome::Received:
            // The unit may have a new identity: the program starts again, without the exit question.
            session_.state.exit_without_confirm = true;
            emit program_end_requested();
            break;
        case ReceiveAllOutcome::UnitRefused:
            unit_->setFocus();
            break;
        // The refusal message was already shown, and the window stays open with both inputs as
        // they were.
        case ReceiveAllOutcome::Refused:
            break;
    }
}

}  // namespace registry
