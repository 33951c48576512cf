/*
 * Each helper looks up its control through child, which records a test failure when it is missing;
 * the helper then does nothing, or text returns an empty string.
 */
#include "support/widget_helpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace testing_support {

void click(QWidget* w, const char* name) {
    if (auto* b = child<QPushButton>(w, name)) b->click();
}

void type(QWidget* w, const char* name, const std::string& text) {
    if (auto* e = child<QLineEdit>(w, name)) e->setText(QString::fromStdString(text));
}

std::string text(QWidget* w, const char* name) {
    auto* e = child<QLineEdit>(w, name);
    return e ? e->text().toStdString() : std::string();
}

void choose(QWidget* w, const char* name, int index) {
    if (auto* c = child<QComboBox>(w, name)) c->setCurrentIndex(index);
}

}  // namespace testing_support
