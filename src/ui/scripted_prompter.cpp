/*
 * Answers each Prompter call from the queues filled by answer*(), popping the front so answers
 * come out in the order they were queued. message() records every message, even when its queue is
 * empty. An empty queue gives the message's default button, false, or no path.
 */
#include "ui/scripted_prompter.h"

namespace ui {

std::vector<std::string> ScriptedPrompter::texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

Button ScriptedPrompter::message(const Message& m) {
    messages.push_back(m);
    if (answers_.empty()) return m.default_button;
    Button b = answers_.front();
    answers_.pop_front();
    return b;
}

// The caption, prompt and mode are ignored. A queued pair whose flag is false cancels and leaves
// value as it was.
bool ScriptedPrompter::input_text(const std::string&, const std::string&, std::string& value, int) {
    if (texts_.empty()) return false;
    auto [text, ok] = texts_.front();
    texts_.pop_front();
    if (ok) value = text;
    return ok;
}

// Dates come from the text queue, so a test answers input_date() with answer_text().
bool ScriptedPrompter::input_date(std::string& date) { return input_text("", "", date, 2); }

bool ScriptedPrompter::input_password(std::string& password) {
    if (passwords_.empty()) return false;
    auto [typed, ok] = passwords_.front();
    passwords_.pop_front();
    if (ok) password = typed;
    return ok;
}

std::optional<std::string> ScriptedPrompter::choose_file(const FileChoice&) {
    if (files_.empty()) return std::nullopt;
    std::string f = files_.front();
    files_.pop_front();
    return f;
}

// Directories come from the same queue as choose_file().
std::optional<std::string> ScriptedPrompter::choose_directory(const std::string&) { return choose_file({}); }

}  // namespace ui
