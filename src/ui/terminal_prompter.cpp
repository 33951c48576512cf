/*
 * Writes each message and each refused input to the chosen stream as a "caption: text" line.
 * message() derives its answer from the button mask and assume_yes_. Every input method calls
 * refuse() and reports a cancel without touching its out-parameter.
 */
#include "ui/terminal_prompter.h"

#include <iostream>

#include "ui/messages.h"

namespace ui {

TerminalPrompter::TerminalPrompter(bool assume_yes) : TerminalPrompter(assume_yes, std::cerr) {}

TerminalPrompter::TerminalPrompter(bool assume_yes, std::ostream& out) : assume_yes_(assume_yes), out_(out) {}

Button TerminalPrompter::message(const Message& m) {
    out_ << m.caption << ": " << m.text;
    Button answer = Button::Ok;
    // Yes is tested before Cancel, so a question offering both gets Yes or No, never Cancel. A
    // message offering neither gets Ok and no answer note.
    if (m.buttons & int(Button::Yes)) {
        answer = assume_yes_ ? Button::Yes : Button::No;
        out_ << ' ' << (assume_yes_ ? msg::kAnsweredYes : msg::kAnsweredNo);
    } else if (m.buttons & int(Button::Cancel)) {
        // Without Yes, Ok stands for the assumed yes and Cancel for the no.
        answer = assume_yes_ ? Button::Ok : Button::Cancel;
        out_ << ' ' << (assume_yes_ ? msg::kAnsweredYes : msg::kAnsweredNo);
    }
    // endl flushes, so the line is out before any later output of the process.
    out_ << std::endl;
    return answer;
}

void TerminalPrompter::refuse(const std::string& caption, const std::string& prompt) {
    // The refusal note follows the prompt on the same line, so one line names what was asked.
    out_ << caption << ": " << prompt << ' ' << msg::kNoInputOnTerminal << std::endl;
}

bool TerminalPrompter::input_text(const std::string& caption, const std::string& prompt, std::string&, int) {
    refuse(caption, prompt);
    return false;
}

bool TerminalPrompter::input_date(std::string&) {
    refuse(msg::kDateTitle, msg::kDatePrompt);
    return false;
}

bool TerminalPrompter::input_password(std::string&) {
    refuse("密码输入", "");
    return false;
}

std::optional<std::string> TerminalPrompter::choose_file(const FileChoice& choice) {
    // The dialog's title and filter take the places of caption and prompt in the refusal line.
    refuse(choice.title, choice.filter);
    return std::nullopt;
}

std::optional<std::string> TerminalPrompter::choose_directory(const std::string& initial_dir) {
    refuse("选择目标磁盘", initial_dir);
    return std::nullopt;
}

}  // namespace ui
