#include "ui/command_runner.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "base/errors.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/captions.h"

namespace ui {

bool run_command(Prompter& prompter, const std::function<void()>& command) {
    std::string text;
    try {
        command();
        return true;
    } catch (const store::DbError& e) {
        // The user reads the sentence; the statement and SQLite's words go to the log.
        std::cerr << "palvor: " << e.what() << " [" << e.detail() << "]\n";
        text = e.what();
    } catch (const palvor::Error& e) {  // our own refusals: already in words for the user
        text = e.what();
    } catch (const std::exception& e) {
        text = std::string(msg::kInternalError) + e.what();
    } catch (...) {
        text = msg::kUnknownError;
    }
    prompter.error(ui::caption::kError, text);
    return false;
}

}  // namespace ui
