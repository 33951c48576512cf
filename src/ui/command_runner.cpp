#include "ui/command_runner.h"

#include <exception>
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
    } catch (const palvor::Error& e) {  // our own refusals and store::DbError: already in words for the user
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
