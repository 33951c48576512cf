#pragma once
// Finding and working controls by their objectName, as the window tests do everywhere.
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <string>

namespace testing_support {

template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Clicks the push button `name` (it must exist).
void click(QWidget* w, const char* name);
// Sets the text of the line edit `name`.
void type(QWidget* w, const char* name, const std::string& text);
// The text of the line edit `name`.
std::string text(QWidget* w, const char* name);
// Chooses item `index` of the combo box `name`.
void choose(QWidget* w, const char* name, int index);

}  // namespace testing_support
