/*
 * Asks for a value of the current sort item, checks it, and returns the zlsh of the first listed
 * entry that holds it. The search goes through journal_find on the column the item stands for, so
 * the hit is the first one in the window's current order and filter. Bad input and no match are
 * reported through the prompter's warning and return nullopt.
 */
#include "business/journal/journal_search.h"

#include "base/format.h"
#include "base/text_helpers.h"
#include "business/voucher/entry_checks.h"
#include "business/journal/journal_messages.h"
#include "registry/account_messages.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {

std::optional<long long> search_journal(ui::Session& session, JournalSort sort, const JournalFilter& filter) {
    // Indexing the items by the enum value relies on journal_sort_items listing them in the enum's
    // order: JournalSort::Fsje, value 7, is 发生金额.
    const std::string& item = journal_sort_items()[std::size_t(sort)];
    // Selects the prompter's input mode: 0 for 总流水号 and 帐户编号, 1 for the amount, and 2 for every
    // other item.
    const int mode = sort == JournalSort::Zlsh || sort == JournalSort::Zhbh ? 0 : sort == JournalSort::Fsje ? 1 : 2;
    std::string text;
    if (!session.prompter.input_text(ui::msg::kCaptionSearch, msg::kSearchPromptPrefix + item + msg::kSearchPromptSuffix,
                                     text, mode))
        return std::nullopt;
    auto refuse = [&](const std::string& message) -> std::optional<long long> {
        session.prompter.error(ui::caption::kWarning, message);
        return std::nullopt;
    };
    auto find = [&](const char* column, const ui::SqlValue& value) {
        return journal_find(session.db, sort, filter, column, value);
    };

    std::optional<long long> found;
    switch (sort) {
        case JournalSort::Zhbh: {
            auto n = whole_number(text);
            if (!n) return refuse(registry::msg::kZhbhNotNumber);
            // zhbh binds as a 64-bit integer rather than as the typed text.
            found = find("zhbh", std::int64_t(*n));
            break;
        }
        case JournalSort::Fsje: {
            double v = 0;
            if (!palvor::parse_number(palvor::trim(text), v)) return refuse(msg::kAmountInvalid);
            found = find("fsje", v);
            break;
        }
        case JournalSort::TypeState:
            // Tries each column in turn and stops at the first that finds an entry, so text that
            // matches in zhlx is never looked for in zhzt or zhlb.
            for (const char* column : {"zhlx", "zhzt", "zhlb"})
                if (!found) found = find(column, text);
            break;
        case JournalSort::StateType:
            for (const char* column : {"zhzt", "zhlb", "zhlx"})
                if (!found) found = find(column, text);
            break;
        case JournalSort::Zlsh: found = find("zxlsh", text); break;
        case JournalSort::Yhzh: found = find("yhzh", text); break;
        case JournalSort::Ywlx: found = find("ywlx", text); break;
        case JournalSort::Fsfs: found = find("fsfs", text); break;
        case JournalSort::Jzrq: found = find("jzrq", text); break;
        case JournalSort::Zph: found = find("zph", text); break;
    }
    if (!found) return refuse(msg::not_found(item));
    return found;
}

}  // namespace business
