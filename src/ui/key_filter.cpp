/*
 * Limits what can be typed into a QLineEdit to what a rule accepts, given the current text and one
 * key code, and can turn Enter into an action. key_code reduces a key press to 13 for Enter, 8 for
 * Backspace, the first character's code point, or 0 for keys the rule never sees. Besides key
 * presses, the filter checks input-method commits character by character. Through textEdited it
 * also cuts pasted or dropped text down to the accepted characters.
 */
#include "ui/key_filter.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace ui {

int key_code(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        default: break;
    }
    // Ctrl, Alt and Meta combinations give 0 and reach the edit unfiltered, so shortcuts such as
    // paste still work.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    const QString text = event.text();
    // Arrows, Delete and other keys without printable text give 0.
    if (text.isEmpty() || !text.at(0).isPrint()) return 0;
    return int(text.toUcs4().value(0));
}

namespace {

class KeyFilter : public QObject {
public:
    // Parented to the edit, so the filter is deleted along with it.
    KeyFilter(QLineEdit* edit, std::function<bool(const std::string&, int)> accept, std::function<void()> on_enter)
        : QObject(edit), edit_(edit), accept_(std::move(accept)), on_enter_(std::move(on_enter)) {
        // Pasted or dropped text never passes through the keys: check what it made.
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { keep_accepted(text); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_) return false;
        if (event->type() == QEvent::KeyPress) {
            const int key = key_code(*static_cast<QKeyEvent*>(event));
            // Keys coded 0 are never shown to the rule.
            if (key == 0) return false;
            // Without an on_enter action, Enter goes to the rule as 13 like any other key.
            if (key == 13 && on_enter_) {
                on_enter_();
                return true;
            }
            // The rule sees the text as it was before the key; a refusal swallows the key.
            return !accept_(edit_->text().toStdString(), key);
        }
        if (event->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(event);
            std::string text = edit_->text().toStdString();
            // Each character is checked against the text grown so far; one refused character drops
            // the whole commit.
            for (char32_t c : im->commitString().toUcs4()) {
                if (!accept_(text, int(c))) return true;
                text += QString::fromUcs4(&c, 1).toStdString();
            }
        }
        return false;
    }

private:
    // Keeps the characters the rule accepts, in order, as if they had been typed one by one.
    void keep_accepted(const QString& text) {
        std::string kept;
        QString shown;
        for (char32_t c : text.toUcs4()) {
            if (!accept_(kept, int(c))) continue;
            QString one = QString::fromUcs4(&c, 1);
            kept += one.toStdString();
            shown += one;
        }
        // When nothing was refused, the text is left alone and the cursor does not move.
        if (shown == text) return;
        // The cursor is clamped to the shortened text.
        int cursor = std::min(int(shown.size()), edit_->cursorPosition());
        edit_->setText(shown);
        edit_->setCursorPosition(cursor);
    }

    QLineEdit* edit_;
    std::function<bool(const std::string&, int)> accept_;
    std::function<void()> on_enter_;
};

}  // namespace

void install_key_filter(QLineEdit* edit, std::function<bool(const std::string& text, int key)> accept,
                        std::function<void()> on_enter) {
    // The filter's parent is the edit, so the edit owns it.
    edit->installEventFilter(new KeyFilter(edit, std::move(accept), std::move(on_enter)));
}

}  // namespace ui
