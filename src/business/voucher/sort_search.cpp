/*
 * Asks for a search value and turns it into a typed SQL value that matches the sort item's input
 * kind. Refusals are shown as warnings through the session's prompter.
 */
#include "business/voucher/sort_search.h"

#include "base/format.h"
#include "base/text_helpers.h"
#include "business/voucher/batch_messages.h"
#include "business/voucher/entry_checks.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {

std::optional<ui::SqlValue> ask_search_value(ui::Session& session, const SortItem& item) {
    using In = SortItem::Input;
    // Digits map to mode 0, Decimal to 1 and Text to 2.
    const int mode = item.input == In::Digits ? 0 : item.input == In::Decimal ? 1 : 2;
    std::string text;
    if (!session.prompter.input_text(ui::msg::kCaptionSearch, msg::search_prompt(item.caption), text, mode))
        return std::nullopt;
    // A refusal returns nullopt, just as a cancel does, so the caller cannot tell the two apart.
    auto refuse = [&](const std::string& message) -> std::optional<ui::SqlValue> {
        session.prompter.error(ui::caption::kWarning, message);
        return std::nullopt;
    };
    if (item.input == In::Digits) {
        auto n = whole_number(text);
        if (!n) return refuse(msg::not_an_integer(item.caption));
        return ui::SqlValue(std::int64_t(*n));
    }
    if (item.input == In::Decimal) {
        double v = 0;
        // Decimal text is trimmed before it is parsed; digit text goes to whole_number as typed.
        if (!palvor::parse_number(palvor::trim(text), v)) return refuse(msg::not_a_number(item.caption));
        return ui::SqlValue(v);
    }
    // Text input is kept exactly as typed, with no trimming.
    return ui::SqlValue(text);
}

void tell_not_found(ui::Session& session, const SortItem& item) {
    session.prompter.error(ui::caption::kWarning, msg::search_not_found(item.caption));
}

}  // namespace business
