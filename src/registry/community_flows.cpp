/*
 * Runs the community window's delete and search exchanges through the session's prompter and a
 * short-lived CommunityRegistry, returning only the outcome for the window to act on.
 */
#include "registry/community_flows.h"

#include "registry/messages.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace registry {

bool delete_community(ui::Session& session, long long xqbh) {
    ui::Prompter& p = session.prompter;
    // A declined confirmation returns before any database work.
    if (!p.ask(ui::caption::kDelete, msg::confirm_delete(xqbh, "小区"), false)) return false;
    CommunityRegistry registry(session.db, session.state);
    // A community that still has buildings is refused with a warning and left in place.
    if (registry.has_buildings(xqbh)) {
        p.warn(ui::caption::kWarning, msg::kXqHasBuildings);
        return false;
    }
    registry.remove(xqbh);
    return true;
}

std::optional<long long> search_community(ui::Session& session, CommunitySort sort) {
    std::string text;
    const std::string prompt = std::string("请输入要查找的“") + community_sort_caption(sort) + "”：";
    if (!session.prompter.input_text(ui::msg::kCaptionSearch, prompt, text, sort == CommunitySort::ByName ? 2 : 0))
        return std::nullopt;
    auto found = CommunityRegistry(session.db, session.state).search(sort, text);
    // Not found and invalid input both show the search's message and return nullopt.
    if (!found.xqbh) session.prompter.error(ui::caption::kWarning, found.message);
    return found.xqbh;
}

}  // namespace registry
