/*
 * Dialog for choosing a folder to write to. A combo box lists disk roots, a tree over a
 * QFileSystemModel shows the folders below the chosen root, and a read-only line edit holds the
 * result. Choosing a drive resets the result to its root, while clicking or moving in the tree
 * replaces it with the folder path. set_directory maps a path back to the best-matching drive and
 * selects the folder. confirm stores the result in AppState::xzcp_dir, and both showing and
 * closing reset the working directory to start_dir.
 */
#include "ui/dialogs/target_disk_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "ui/disk_copy.h"
#include "ui/dialogs/dialog_buttons.h"

namespace ui {
namespace {

// Mounts a user may write a report or backup to; system and pseudo file systems stay out.
bool offered_mount(const QStorageInfo& s) {
    if (!s.isValid() || !s.isReady()) return false;
    const QString root = s.rootPath();
    // The root file system is always offered.
    if (root == QLatin1String("/")) return true;
    // A mount at or below a listed prefix is hidden unless it lies under /run/media/. So "/proc"
    // is hidden and "/run/media/u/stick" is kept.
    for (const char* hidden : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/var", "/tmp"})
        if (root == QLatin1String(hidden) || root.startsWith(QLatin1String(hidden) + QLatin1Char('/')))
            return root.startsWith(QLatin1String("/run/media/"));
    return true;
}

// A lone "/" is kept, and "/mnt/" becomes "/mnt".
QString without_trailing_slash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

}  // namespace

TargetDiskDialog::TargetDiskDialog(palvor::AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("TfrmXZCP");
    setWindowTitle(QString::fromUtf8("选择目标磁盘"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    drives_ = new QComboBox(this);
    drives_->setObjectName("DriveComboBox1");
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QStringLiteral("/"));
    folders_ = new QTreeView(this);
    folders_->setObjectName("DirectoryListBox1");
    folders_->setModel(model_);
    // Only the name column stays visible.
    for (int c = 1; c < model_->columnCount(); ++c) folders_->hideColumn(c);
    folders_->header()->hide();
    folders_->setMinimumSize(360, 260);
    result_ = new QLineEdit(this);
    result_->setObjectName("EditXZCP");
    result_->setReadOnly(true);
    // ok_accepts is false, so 确定 goes through confirm, which writes the state before accepting.
    auto buttons = ui::ok_cancel_row(this, "ButtonQD", "确定", "ButtonQX", "取消", false);

    fill_drives();
    connect(drives_, qOverload<int>(&QComboBox::activated), this, &TargetDiskDialog::drive_chosen);
    connect(folders_, &QTreeView::clicked, this, &TargetDiskDialog::folder_chosen);
    // Keyboard movement in the tree updates the result as clicks do.
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { folder_chosen(current); });
    connect(buttons.ok, &QPushButton::clicked, this, &TargetDiskDialog::confirm);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("请选择目标磁盘："), this));
    layout->addWidget(drives_);
    layout->addWidget(new QLabel(QString::fromUtf8("请选择目标文件夹："), this));
    layout->addWidget(folders_);
    layout->addWidget(new QLabel(QString::fromUtf8("选择结果："), this));
    layout->addWidget(result_);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    set_directory(state_.data_root.empty() ? removable_media_dir() : state_.data_root);
}

void TargetDiskDialog::fill_drives() {
    QStringList roots;
    auto add = [&](const QString& root, const QString& label) {
        const QString r = without_trailing_slash(root);
        // Empty, repeated or missing roots are skipped, so the home folder is listed once even
        // when a volume is mounted there.
        if (r.isEmpty() || roots.contains(r) || !QDir(r).exists()) return;
        roots << r;
        // The item data holds the bare root path, and the text shows the label with the path.
        drives_->addItem(label.isEmpty() ? r : label + QStringLiteral(" (") + r + QLatin1Char(')'), r);
    };
    add(QString::fromStdString(removable_media_dir()), QString::fromUtf8("移动磁盘"));
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
        if (offered_mount(s) && s.rootPath() != QLatin1String("/")) add(s.rootPath(), s.displayName());
    add(QDir::homePath(), QString::fromUtf8("主文件夹"));
    add(QStringLiteral("/"), QString::fromUtf8("根目录"));
}

void TargetDiskDialog::drive_chosen(int index) {
    const QString root = drives_->itemData(index).toString();
    folders_->setRootIndex(model_->index(root));
    // The old folder selection is cleared, so the root alone is the result.
    folders_->setCurrentIndex(QModelIndex());
    result_->setText(root);
}

void TargetDiskDialog::folder_chosen(const QModelIndex& index) {
    if (index.isValid()) result_->setText(model_->filePath(index));
}

void TargetDiskDialog::set_directory(const std::string& dir) {
    const QString path = without_trailing_slash(QDir::cleanPath(QDir(QString::fromStdString(dir)).absolutePath()));
    // The disk is the longest listed root the folder lies under.
    int best = -1;
    // For example, with roots "/" and "/home/u" the path "/home/u/docs" matches both. "/home/u"
    // wins at length 7.
    qsizetype best_len = -1;
    for (int i = 0; i < drives_->count(); ++i) {
        const QString root = drives_->itemData(i).toString();
        // Appending '/' stops "/home/u2" from counting as lying under "/home/u".
        const bool under = root == QLatin1String("/") || path == root || path.startsWith(root + QLatin1Char('/'));
        if (under && root.size() > best_len) {
            best = i;
            best_len = root.size();
        }
    }
    if (best >= 0) {
        drives_->setCurrentIndex(best);
        folders_->setRootIndex(model_->index(drives_->itemData(best).toString()));
    }
    // A path the model does not know gives an invalid index. The tree is then left as it is, but
    // the edit still shows the path.
    const QModelIndex index = model_->index(path);
    if (index.isValid()) {
        folders_->setCurrentIndex(index);
        folders_->scrollTo(index);
    }
    result_->setText(path);
}

std::string TargetDiskDialog::shown_directory() const { return result_->text().toStdString(); }

void TargetDiskDialog::confirm() {
    QString dir = result_->text();
    // A trailing slash is trimmed unless the result is "/".
    if (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
    state_.xzcp_dir = dir.toStdString();
    accept();
}

void TargetDiskDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!state_.start_dir.empty()) QDir::setCurrent(QString::fromStdString(state_.start_dir));
}

// done is reached by accept, reject and the close button alike, so the working directory is reset
// on every way out.
void TargetDiskDialog::done(int result) {
    if (!state_.start_dir.empty()) QDir::setCurrent(QString::fromStdString(state_.start_dir));
    QDialog::done(result);
}

std::optional<std::string> choose_target_disk(palvor::AppState& state, const std::string& initial_dir, QWidget* parent) {
    TargetDiskDialog dialog(state, parent);
    dialog.set_directory(initial_dir.empty() ? removable_media_dir() : initial_dir);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The same value that confirm just stored in the state.
    return state.xzcp_dir;
}

}  // namespace ui
