/*
 * Builds the about dialog: centred lines with the product name larger and bold, the version, two
 * lines describing the program, and an OK button that accepts. The size is fixed to the size hint
 * once all widgets are added, so the dialog cannot be resized.
 */
#include "shell/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/version.h"

namespace shell {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("TfrmAbout");
    setWindowTitle(QString::fromUtf8("关于本软件"));
    auto* layout = new QVBoxLayout(this);
    auto line = [&](const std::string& text, bool big = false) {
        auto* l = new QLabel(QString::fromStdString(text), this);
        l->setAlignment(Qt::AlignCenter);
        if (big) {
            QFont f = l->font();
            // Four points above the label's default size.
            f.setPointSize(f.pointSize() + 4);
            f.setBold(true);
            l->setFont(f);
        }
        layout->addWidget(l);
    };
    line(palvor::kProductName, true);
    line(std::string("单位版B V") + palvor::version());
    line("用于缴存单位管理小区、幢、户、账户及缴存、支取、转存业务");
    line("并与住房资金管理中心交换数据");
    layout->addSpacing(12);
    auto* ok = new QPushButton(QString::fromUtf8("确定(&O)"), this);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    setFixedSize(sizeHint());
}

}  // namespace shell
