/*
 * Edits the unit's registration row through line edits, combo boxes and check boxes, each kept in
 * a map under its column name, so that loading, reading back and enabling can walk the three maps.
 * reload puts the first row (or a blank one) into the controls and leaves editing. Modify enables
 * editing and records in shown_ what the controls show, so that changed() can later compare
 * against it. Save, cancel and closing all go through changed(): save writes with
 * save_unit_registration and reloads, while cancel and close first ask whether to save. A receive
 * row below the form signals the end of the program once a registration file has been merged.
 */
#include "registry/unit_registration_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <memory>

#include "base/app_state.h"
#include "exchange/receive_row.h"
#include "registry/unit_forms.h"
#include "registry/unit_messages.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/entry_field.h"
#include "ui/key_filter.h"
#include "ui/prompter.h"
#include "ui/report/report_output.h"
#include "ui/session.h"

namespace registry {
namespace {

constexpr const char* kTable = "jbxx_dwdjk";
QString q(const std::string& s) { return QString::fromStdString(s); }

// The documents: check box, column, caption.
constexpr const char* kDocuments[6][3] = {
    {"DBCheckBoxDWSLPZWJ", "dwzl1", "单位设立批准文件"},     {"DBCheckBoxFRZSFB", "dwzl2", "法人证书副本"},
    {"DBCheckBoxYYZZFB", "dwzl3", "营业执照副本"},           {"DBCheckBoxZZJGDMZFB", "dwzl4", "组织机构代码证副本"},
    {"DBCheckBoxFDFZRSFZFYJ", "dwzl5", "法定代表人或负责人身份证复印件"}, {"DBCheckBoxQT", "dwzl6", "其它（请注明）："}};

}  // namespace

UnitRegistrationWindow::UnitRegistrationWindow(ui::Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName("TfrmDWDJLR");
    setWindowTitle(QString::fromUtf8(msg::kUnitRegistrationTitle));
    auto* grid = new QGridLayout;
    int row = 0, col = 0;
    // Label and control, two pairs a line, in screen order.
    auto place = [&](const char* column, QWidget* control, bool whole_line = false) {
        if (whole_line && col) ++row, col = 0;
        grid->addWidget(new QLabel(ui::field_label(kTable, column), this), row, col, Qt::AlignRight);
        grid->addWidget(control, row, col + 1, 1, whole_line ? 3 : 1);
        col = whole_line ? 4 : col + 2;
        if (col >= 4) ++row, col = 0;
    };
    place("dwdjh", edit("DBEditDWDJH", "dwdjh"));
    place("dwmc", edit("DBEditDWMC", "dwmc"), true);
    place("dwzzjgdm", edit("DBEditZZJGDM", "dwzzjgdm"));
    place("dwzjlx", combo("DBComboBoxDWZIJINLX", "dwzjlx", fund_types(session.db)));
    place("jbjgbh", edit("DBEditJBJGBH", "jbjgbh"));
    place("dwxzdm", edit("DBEditDWXZDM", "dwxzdm"));
    auto* natures = new QWidget(this);
    auto* nature_row = new QHBoxLayout(natures);
    nature_row->setContentsMargins(0, 0, 0, 0);
    // The three nature combos, dwxzmc1 to dwxzmc3, share one grid line and stretch equally. Their
    // items come from nature_levels for their level.
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "DBComboBoxDWXZMC" + std::to_string(level);
        const std::string column = "dwxzmc" + std::to_string(level);
        nature_row->addWidget(combo(name.c_str(), column.c_str(), nature_levels(session.db, level)), 1);
    }
    // The nature row always takes a line of its own, starting at column 0, whatever place left
    // behind.
    if (col) ++row, col = 0;
    grid->addWidget(new QLabel(QString::fromUtf8("单位性质分级："), this), row, 0, Qt::AlignRight);
    grid->addWidget(natures, row++, 1, 1, 3);
    place("dwsjzgbm", edit("DBEditDWSJZGBM", "dwsjzgbm"));
    place("dwssqx", edit("DBEditDWSSQX", "dwssqx"));
    place("dwdz", edit("DBEditDWDZ", "dwdz"), true);
    place("dwyzbm", edit("DBEditDWYZBM", "dwyzbm"));
    place("dwfzr", edit("DBEditDWFZR", "dwfzr"));
    place("dwfzrzjhm", edit("DBEditDWFZRZJHM", "dwfzrzjhm"));
    place("dwlxdh", edit("DBEditDWLXDH", "dwlxdh"));
    place("dwdzxx", edit("DBEditDWDZXX", "dwdzxx"));
    place("dwdjrq", edit("DBEditDWDJRQ", "dwdjrq"));
    place("dwdjzmm", edit("DBEditDWDJZMM", "dwdjzmm"));
    place("dwmfhh", edit("DBEditDWMFHH", "dwmfhh"));
    place("dwdjzsyzt", edit("DBEditDWDJZSYZT", "dwdjzsyzt"));
    place("dwbmysdm", edit("DBEditDWBMYSDM", "dwbmysdm"));
    place("dwdwysdm", edit("DBEditDWDWYSDM", "dwdwysdm"));
    place("dwdwzjlx", combo("DBComboBoxDWZJLX", "dwdwzjlx", unit_document_types(session.db)));
    place("dwdwzjhm", edit("DBEditDWZJHM", "dwdwzjhm"));
    place("dwxzgx", edit("DBEditDWXZGX", "dwxzgx"));
    place("dwsyzgx", edit("DBEditDWSYZGX", "dwsyzgx"));
    // Unlike the other lists, the legal-person choice is a fixed pair and is not read from the
    // database.
    place("dwfrzg", combo("DBComboBoxDWFRZG", "dwfrzg", {"法人", "非法人"}));

    // Values as long as an identity number or an e-mail address show whole.
    for (auto& [column, e] : edits_) e->setMinimumWidth(column == "dwdjh" || column == "dwyzbm" ? 120 : 230);
    // Only the control columns take extra width; the label columns keep their natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setHorizontalSpacing(10);

    auto* documents = new QGroupBox(QString::fromUtf8(msg::kDocumentsHeading), this);
    auto* doc_grid = new QGridLayout(documents);
    // Two documents to a row: k / 2 gives rows 0-2 and (k % 2) * 2 gives columns 0 and 2. The
    // sixth box ("其它") therefore lands at row 2, column 2, and its note sits beside it in column
    // 3.
    for (int k = 0; k < 6; ++k) {
        auto* box = new QCheckBox(QString::fromUtf8(kDocuments[k][2]), documents);
        box->setObjectName(kDocuments[k][0]);
        checks_[kDocuments[k][1]] = box;
        doc_grid->addWidget(box, k / 2, (k % 2) * 2);
    }
    auto* note = ui::entry_field(documents, "DBEditDWZL6ZM", kTable, "dwzl6zm");
    // Registered with the other edits so the note is loaded, read back and enabled like any field
    // of the row.
    edits_["dwzl6zm"] = note;
    doc_grid->addWidget(note, 2, 3);

    modify_ = ui::make_button(this, "ButtonModify", "修改(&M)");
    save_ = ui::make_button(this, "ButtonSave", "保存(&S)");
    cancel_ = ui::make_button(this, "ButtonCancel", "取消(&C)");
    auto* exit = ui::make_button(this, "ButtonExit", "退出(&X)");
    preview_ = ui::make_button(this, "ButtonYL", "预览单位登记表");
    print_ = ui::make_button(this, "ButtonDY", "打印单位登记表");
    // Every button action runs through ui::run_command with the session's prompter. Exit alone
    // calls close directly, so its save question comes from closeEvent.
    auto wire = [this](QPushButton* b, std::function<void()> action) {
        connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] { ui::run_command(session_.prompter, action); });
    };
    wire(modify_, [this] { modify(); });
    wire(save_, [this] { save(); });
    wire(cancel_, [this] { cancel(); });
    wire(preview_, [this] { preview_or_print(true); });
    wire(print_, [this] { preview_or_print(false); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    receive_ = new exchange::ReceiveRow(session, exchange::DownloadKind::Dwdjxx, msg::kReceiveRegistration, this);
    receive_->on_merged = [this] {
        // The unit has a new identity: the program starts again, without the exit question.
        session_.state.exit_without_confirm = true;
        emit program_end_requested();
    };

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {modify_, save_, cancel_, preview_, print_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(documents);
    layout->addWidget(receive_);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(900, 660);

    // Typing into the date is limited by registration_date_key. The window itself watches the
    // field so that a double click can open the date picker in eventFilter.
    QLineEdit* date = edits_.at("dwdjrq");
    ui::install_key_filter(date, registration_date_key);
    date->installEventFilter(this);
    // activated fires only on a choice made by the user, so show_record's setCurrentIndex never
    // recomposes the code. The two type lists are connected as well as the three nature levels.
    for (auto& [column, box] : combos_)
        if (column.rfind("dwxzmc", 0) == 0 || column == "dwzjlx" || column == "dwdwzjlx")
            connect(box, qOverload<int>(&QComboBox::activated), this, [this] { recompose_nature(); });
    // The nature code is never typed. Only recompose_nature writes it, from the three levels.
    edits_.at("dwxzdm")->setReadOnly(true);
    // The first load runs as a command through the prompter, like the button actions.
    ui::run_command(session_.prompter, [this] { reload(); });
}

// Returns the edit so that place can lay it out; the map entry is what every later pass uses.
QLineEdit* UnitRegistrationWindow::edit(const char* name, const char* column) {
    QLineEdit* e = ui::entry_field(this, name, kTable, column);
    edits_[column] = e;
    return e;
}

// Items are added in the order given. A combo with no matching item is left with no selection by
// show_record.
QComboBox* UnitRegistrationWindow::combo(const char* name, const char* column, const std::vector<std::string>& items) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    for (const std::string& item : items) box->addItem(q(item));
    box->setMinimumContentsLength(10);
    combos_[column] = box;
    return box;
}

// The record falls back to blank_unit_registration, which has every column, so the at() lookups in
// show_record find each control's column.
void UnitRegistrationWindow::reload() {
    loaded_ = load_unit_registration(session_.db).value_or(blank_unit_registration());
    show_record();
    set_editing(false);
}

void UnitRegistrationWindow::show_record() {
    for (auto& [column, e] : edits_) e->setText(q(loaded_.at(column)));
    const std::string& code = loaded_.at("dwxzdm");
    for (auto& [column, box] : combos_) {
        QSignalBlocker quiet(box);
        std::string value = loaded_.at(column);
        // Nature levels: the level index comes from the column's last digit, and the code is
        // sliced two characters per level. With dwxzdm "01  03", dwxzmc3 gives level 2; the size
        // of 6 is at least 6, so the slice is substr(4, 2) = "03". A code too short for the level
        // gives nature_item an empty code.
        if (column.rfind("dwxzmc", 0) == 0) {
            const std::size_t level = std::size_t(column.back() - '1');
            std::vector<std::string> items;
            for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
            value = nature_item(items, value, code.size() >= level * 2 + 2 ? code.substr(level * 2, 2) : "");
        }
        // An empty value leaves index at -1, which shows no selection and reads back as "".
        int index = value.empty() ? -1 : box->findText(q(value));
        if (index < 0 && !value.empty()) {
            // The appended item stays in the list for later reloads as well.
            box->addItem(q(value));  // a value the list lacks is still shown
            index = box->count() - 1;
        }
        box->setCurrentIndex(index);
    }
    // Only the text "1" checks a box; anything else, an empty text included, leaves it unchecked.
    for (auto& [column, box] : checks_) box->setChecked(loaded_.at(column) == "1");
}

UnitRecord UnitRegistrationWindow::read_controls() const {
    // Starting from loaded_ carries columns that have no control into the save unchanged.
    UnitRecord r = loaded_;
    for (const auto& [column, e] : edits_) r[column] = e->text().toStdString();
    for (const auto& [column, box] : combos_) r[column] = box->currentIndex() < 0 ? "" : box->currentText().toStdString();
    for (const auto& [column, box] : checks_) r[column] = box->isChecked() ? "1" : "0";
    return r;
}

void UnitRegistrationWindow::set_editing(bool on) {
    editing_ = on;
    // The number and name are never enabled, so these two columns keep their loaded values.
    for (auto& [column, e] : edits_) e->setEnabled(on && column != "dwdjh" && column != "dwmc");
    for (auto& [column, box] : combos_) box->setEnabled(on);
    for (auto& [column, box] : checks_) box->setEnabled(on);
    for (QPushButton* b : {modify_, preview_, print_}) b->setEnabled(!on);
    receive_->setEnabled(!on);
    save_->setEnabled(on);
    cancel_->setEnabled(on);
    // The snapshot is taken from the controls, not from loaded_, because the shown text can differ
    // from the stored text (nature items, appended values). Comparing against loaded_ would report
    // a change that the user never made.
    if (on) shown_ = read_controls();
}

void UnitRegistrationWindow::modify() {
    set_editing(true);
    edits_.at("dwzzjgdm")->setFocus();
}

bool UnitRegistrationWindow::save() {
    // With nothing changed, the write is skipped and the window simply leaves editing.
    if (!changed()) {
        set_editing(false);
        return true;
    }
    // A refusal leaves the window editing with the changes in place. Success rereads the row,
    // which also ends editing.
    if (auto refused = save_unit_registration(session_.db, read_controls())) {
        session_.prompter.inform(ui::caption::kWarning, refused->message, ui::Icon::Error);
        edits_.at(refused->field == UnitRefusal::Number ? "dwdjh" : "dwmc")->setFocus();
        return false;
    }
    reload();
    return true;
}

void UnitRegistrationWindow::cancel() {
    // Answering no, or having no change at all, discards the edits by reloading the stored row.
    if (changed() && session_.prompter.ask(ui::caption::kConfirm, msg::kSaveRegistrationQuestion)) {
        save();  // a refused save keeps the changes in the window
        return;
    }
    reload();
}

// may_close stays true when nothing changed, or when the user declines to save. In that case the
// window closes and the edits are dropped.
void UnitRegistrationWindow::closeEvent(QCloseEvent* event) {
    bool may_close = true;
    if (changed()) {
        // A save refused (or failing) on closing keeps the window open with the change in it.
        may_close = ui::run_command(session_.prompter, [this, &may_close] {
            if (session_.prompter.ask(ui::caption::kConfirm, msg::kSaveRegistrationQuestion)) may_close = save();
        }) && may_close;
    }
    if (may_close)
        event->accept();
    else
        event->ignore();
}

bool UnitRegistrationWindow::eventFilter(QObject* watched, QEvent* event) {
    // The double click is consumed only while editing; otherwise the field handles it as usual.
    if (event->type() == QEvent::MouseButtonDblClick && watched == edits_.at("dwdjrq") && editing_) {
        ui::run_command(session_.prompter, [this] { pick_date(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UnitRegistrationWindow::pick_date() {
    QLineEdit* date = edits_.at("dwdjrq");
    std::string d = date->text().toStdString();
    if (!session_.prompter.input_date(d)) return;
    // A picked text of ten or more characters is rebuilt as positions 0-3, 5-6 and 8-9 joined by
    // "-", whatever separators it had. A shorter text is set as returned.
    if (d.size() >= 10) d = d.substr(0, 4) + "-" + d.substr(5, 2) + "-" + d.substr(8, 2);
    date->setText(q(d));
}

void UnitRegistrationWindow::recompose_nature() {
    std::string levels[3];
    for (int level = 0; level < 3; ++level) {
        QComboBox* box = combos_.at("dwxzmc" + std::to_string(level + 1));
        // A level with no selection counts as empty, so compose_nature puts two spaces in its
        // place.
        levels[level] = box->currentIndex() < 0 ? "" : box->currentText().toStdString();
    }
    edits_.at("dwxzdm")->setText(q(compose_nature(levels[0], levels[1], levels[2])));
}

void UnitRegistrationWindow::preview_or_print(bool preview) {
    // The form is built from the stored row through registration_form, not from the controls.
    // These buttons are disabled while editing, so the stored row is also what the window shows.
    auto doc = std::make_shared<const ui::report::Document>(registration_form(session_.db));
    if (preview)
        ui::report::preview(doc, this);
    else
        ui::report::print(*doc, this);
}

}  // namespace registry
