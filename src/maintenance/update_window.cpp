/*
 * Shows a list of upgrade offers with check, download and quit buttons over a `VersionUpgrade`.
 * The check rebuilds one list row per offer in offer order. The download copies the rows'
 * checkboxes back into the offers by that index, runs the transfers with `show_state` as the row
 * callback and, when the installer came down, ends the program and starts it. A `Busy` guard marks
 * both operations so that the window refuses to close while they run. Ending the program and
 * starting the installer go through replaceable function objects.
 */
#include "maintenance/update_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "maintenance/messages.h"
#include "maintenance/update_service.h"
#include "ui/command_runner.h"
#include "ui/session.h"

namespace maintenance {
namespace {

// The order matches the texts built in `check` and the header labels.
enum Column { kName, kSize, kDate, kUrl, kState };

// Marks the window busy while a transfer runs, also when it ends by an error.
class Busy {
public:
    // The flag is cleared in the destructor, so an exception leaving the transfer still frees the
    // window.
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& flag_;
};

}  // namespace

UpdateWindow::UpdateWindow(ui::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), upgrade_(std::make_unique<VersionUpgrade>(session)) {
    setObjectName("TBBZDSJForm");
    setWindowTitle(QString::fromUtf8(msg::kUpdateTitle));

    auto* label = new QLabel(QString::fromUtf8(msg::kUpdateListLabel), this);
    label->setObjectName("Label1");
    list_ = new QTreeWidget(this);
    list_->setObjectName("ListView1");
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAlternatingRowColors(true);
    QStringList headers;
    for (const char* h : msg::kUpdateColumns) headers << QString::fromUtf8(h);
    list_->setHeaderLabels(headers);
    // Only the first four columns get a width; the state column keeps its default.
    const int widths[] = {170, 80, 100, 330};
    for (int c = 0; c < 4; ++c) list_->setColumnWidth(c, widths[c]);

    auto make_button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(name);
        b->setMinimumWidth(90);
        return b;
    };
    check_ = make_button("ButtonJC", msg::kButtonCheck);
    download_ = make_button("ButtonXZ", msg::kButtonDownload);
    auto* quit = make_button("ButtonTC", msg::kButtonQuitUpdate);
    connect(check_, &QPushButton::clicked, this, [this] { ui::run_command(session_.prompter, [this] { check(); }); });
    connect(download_, &QPushButton::clicked, this,
            [this] { ui::run_command(session_.prompter, [this] { download(); }); });
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(check_);
    buttons->addWidget(download_);
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(860, 420);

    // `window()` returns this widget itself when it has no parent, and then nothing is ended.
    // `close()` returns false when the main window refuses to close.
    end_program_ = [this] {
        QWidget* main = window();
        return main != this && main->close();
    };
    start_installer_ = [](const std::filesystem::path& installer, const std::filesystem::path& root) {
        return start_installer(installer, root);
    };

    ui::run_command(session_.prompter, [this] { upgrade_->prepare(); });
    // Stays off until a check lists at least one offer.
    download_->setEnabled(false);
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::set_server(const std::string& server) { upgrade_->set_server(server); }

void UpdateWindow::check() {
    Busy busy(busy_);
    // Cleared first, so a failed check leaves an empty list.
    list_->clear();
    if (!upgrade_->check()) return;  // the download button keeps its state
    for (const UpdateOffer& o : upgrade_->offers()) {
        auto* item = new QTreeWidgetItem(list_);
        const std::string texts[] = {o.name, o.size, o.date, o.url, o.state};
        for (int c = 0; c < 5; ++c) item->setText(c, QString::fromStdString(texts[c]));
        item->setCheckState(kName, o.checked ? Qt::Checked : Qt::Unchecked);
    }
    download_->setEnabled(!upgrade_->offers().empty());
}

void UpdateWindow::show_state(std::size_t row) {
    // `topLevelItem` gives null for a row outside the list. Scrolling keeps the row being
    // transferred in view.
    if (QTreeWidgetItem* item = list_->topLevelItem(int(row))) {
        item->setText(kState, QString::fromStdString(upgrade_->offers()[row].state));
        list_->scrollToItem(item);
    }
}

void UpdateWindow::download() {
    auto& offers = upgrade_->offers();
    if (offers.empty()) return;
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (QTreeWidgetItem* item = list_->topLevelItem(int(i))) offers[i].checked = item->checkState(kName) == Qt::Checked;
    DownloadOutcome outcome;
    {
        // The guard ends with this block, so the busy flag is already cleared when the program is
        // ended and `closeEvent` no longer refuses.
        Busy busy(busy_);
        outcome = upgrade_->download([this](std::size_t row) { show_state(row); });
    }
    if (!outcome.installer) return;
    // Taken before the program ends: closing the main window takes this window along.
    const auto installer = upgrade_->installer_path();
    const std::filesystem::path root = session_.state.data_root;
    // Copied because ending the program can destroy this window and its members.
    const auto start = start_installer_;
    // The installer starts only when the program really ends.
    if (end_program_()) start(installer, root);
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
    // A transfer under way finishes or fails first.
    if (busy_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace maintenance
