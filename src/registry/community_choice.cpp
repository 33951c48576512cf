/*
 * A row widget that ties a typed community number to a name list. fill loads each name with its
 * number as item data, after a leading all-communities item; number reads the current item back
 * into the number field, and select_typed_number goes the other way. List signals are blocked
 * while the code changes the list itself, so changed fires once for each choice the user makes.
 * fill must run before the list holds any community.
 */
#include "registry/community_choice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "base/text_helpers.h"
#include "registry/community_registry.h"
#include "registry/messages.h"
#include "store/sqlite.h"
#include "ui/entry_field.h"
#include "ui/key_filter.h"

namespace registry {

CommunityChoice::CommunityChoice(store::Database& db, QWidget* parent) : QWidget(parent), db_(db) {
    number_ = ui::entry_field(this, "EditXQBH", "jbxx_xqxxk", "xqbh");
    // Enter selects by number; the digit filter stays as the catalogue sets it.
    ui::install_key_filter(
        number_, [](const std::string&, int key) { return palvor::is_digit_key(key); },
        [this] { select_typed_number(); });
    // Leaving the field also selects by the typed number, not only Enter.
    connect(number_, &QLineEdit::editingFinished, this, [this] { select_typed_number(); });
    names_ = new QComboBox(this);
    names_->setObjectName("ComboBoxXQMC");
    names_->setMinimumContentsLength(20);
    names_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Every index change emits changed unless the list's signals are blocked, as they are in fill
    // and select_typed_number.
    connect(names_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { emit changed(); });
    count_ = new QLineEdit(this);
    count_->setObjectName("EditSXZS");
    // The count is for display only: read-only and disabled.
    count_->setReadOnly(true);
    count_->setEnabled(false);
    count_->setMaximumWidth(70);
    number_->setMaximumWidth(90);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QString::fromUtf8("当前小区编号："), this));
    row->addWidget(number_);
    row->addWidget(new QLabel(QString::fromUtf8("当前小区名称："), this));
    row->addWidget(names_);
    row->addSpacing(16);
    row->addWidget(new QLabel(QString::fromUtf8("小区总数："), this));
    row->addWidget(count_);
    row->addStretch();
}

void CommunityChoice::fill() {
    // Blocks currentIndexChanged for the refill, so clearing and adding items emits no changed.
    QSignalBlocker quiet(names_);
    names_->clear();
    names_->addItem(QString::fromUtf8(msg::kAllCommunities), kAllNumbers);
    // Sorting by xqmc_px and then xqbh keeps two communities of one name apart, listed in number
    // order.
    auto st = db_.prepare("SELECT xqbh, xqmc FROM jbxx_xqxxk ORDER BY xqmc_px, xqbh");
    int n = 0;
    while (st.step()) {
        names_->addItem(QString::fromStdString(st.text(1)), qlonglong(st.integer(0)));
        ++n;
    }
    count_->setText(QString::number(n));
    names_->setCurrentIndex(0);
    // Writes kAllNumbers into EditXQBH to match item 0.
    number();
}

long long CommunityChoice::number() {
    const int i = names_->currentIndex();
    // Index 0 and index -1 (an empty list) both give kAllNumbers; only items after the first
    // return their stored number.
    const long long n = i <= 0 ? kAllNumbers : names_->itemData(i).toLongLong();
    number_->setText(QString::number(n));
    return n;
}

QString CommunityChoice::name_text() const { return names_->currentText(); }
QString CommunityChoice::number_text() const { return number_->text(); }

void CommunityChoice::select_typed_number() {
    auto typed = parse_integer(number_->text().toStdString());
    int index = 0;
    // Unparsable text or kAllNumbers keeps index 0; found > 0 rules out the all item and -1 for an
    // unknown number, so typing "abc" or an unlisted number selects the all item.
    if (typed && *typed != kAllNumbers) {
        const int found = names_->findData(qlonglong(*typed));
        if (found > 0) index = found;
    }
    {
        QSignalBlocker quiet(names_);
        names_->setCurrentIndex(index);
    }
    // Rewrites the field from the item, e.g. typed " 007" parses to 7 and the field then shows
    // "7".
    number();
    emit changed();
}

}  // namespace registry
