/*
 * Checks and stores communities in jbxx_xqxxk. The parsing helpers turn field text into numbers or
 * throw with a message. add and modify check in a fixed order and return the first Refusal, naming
 * the field to focus, or write the row with its name sort key. search, find, has_buildings and
 * next_number only read. insert keeps one prepared statement for the registry's lifetime, so a
 * merge that inserts many rows prepares it once.
 */
#include "registry/community_registry.h"

#include <cerrno>
#include <cstdlib>

#include "base/app_state.h"
#include "base/errors.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "registry/messages.h"
#include "store/sort_key.h"
#include "store/catalogue.h"
#include "store/sqlite.h"

namespace registry {

std::optional<long long> parse_integer(const std::string& text) {
    // Surrounding spaces are ignored, so " 42 " parses to 42 and blank text gives nullopt.
    std::string t = palvor::trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(t.c_str(), &end, 10);
    // Trailing text or a value outside 32 bits fails: "12abc" and "3000000000" both give nullopt.
    if (errno || *end || v > 2147483647LL || v < -2147483648LL) return std::nullopt;
    return v;
}

double field_number(const std::string& text) {
    double v = 0;
    // Text that is not a number throws palvor::Error with a message naming it, rather than
    // returning 0.
    if (!palvor::parse_number(text, v)) throw palvor::Error(msg::not_a_number(text));
    return v;
}

long long field_integer(const std::string& text) {
    auto v = parse_integer(text);
    if (!v) throw palvor::Error(msg::not_a_whole_number(text));
    return *v;
}

namespace {

const char* order_by(CommunitySort sort) {
    switch (sort) {
        case CommunitySort::BySequence:
            return " ORDER BY xqxh, xqbh";
        case CommunitySort::ByName:
            return " ORDER BY xqmc_px, xqbh";  // the GBK order of names, read from an index
        default:
            // Any other sort orders by number.
            return " ORDER BY xqbh";
    }
}

}  // namespace

std::string community_list_sql(CommunitySort sort) { return std::string("SELECT * FROM jbxx_xqxxk") + order_by(sort); }

const char* community_sort_caption(CommunitySort sort) {
    const char* column = sort == CommunitySort::BySequence ? "xqxh" : sort == CommunitySort::ByName ? "xqmc" : "xqbh";
    return store::caption("jbxx_xqxxk", column).c_str();
}

CommunityRegistry::CommunityRegistry(store::Database& db, const palvor::AppState& state) : db_(db), state_(state) {}
CommunityRegistry::~CommunityRegistry() = default;

void CommunityRegistry::insert(const Community& c) {
    // Prepared on first use and kept for later inserts.
    if (!insert_)
        insert_ = std::make_unique<store::Statement>(
            db_, "INSERT INTO jbxx_xqxxk (xqbh, xqxh, xqmc, xqdz, dwdjh, xqmc_px) VALUES (?1, 0, ?2, ?3, ?4, " +
                     store::sort_key_param(5) + ")");
    insert_->reset();
    insert_->bind(1, std::int64_t(c.xqbh)).bind(2, c.xqmc).bind(3, c.xqdz).bind(4, state_.unit_dwdjh);
    insert_->bind(5, store::sort_key(c.xqmc)).run();
}

// One more than the largest number, so with max 17 the next is 18; gaps left by deletions are not
// reused.
long long CommunityRegistry::next_number() { return db_.scalar_int("SELECT max(xqbh) FROM jbxx_xqxxk") + 1; }

std::optional<Community> CommunityRegistry::find(long long xqbh) {
    auto st = db_.prepare("SELECT xqbh, xqmc, xqdz FROM jbxx_xqxxk WHERE xqbh = ?1");
    st.bind(1, std::int64_t(xqbh));
    if (!st.step()) return std::nullopt;
    return Community{st.integer(0), st.text(1), st.text(2)};
}

bool CommunityRegistry::name_taken(const std::string& name) {
    // A name counts as taken only within the current unit's dwdjh.
    auto st = db_.prepare("SELECT 1 FROM jbxx_xqxxk WHERE dwdjh = ?1 AND xqmc = ?2");
    st.bind(1, state_.unit_dwdjh).bind(2, name);
    return st.step();
}

std::optional<Refusal> CommunityRegistry::add(const std::string& number_text, std::string& name,
                                              const std::string& address) {
    // The name is trimmed in place, so the caller sees the trimmed text whether or not the add is
    // refused.
    name = palvor::trim(name);
    // Checks run in order: empty, invalid and duplicate number, then empty and taken name; the
    // first failure is returned.
    if (palvor::trim(number_text).empty()) return Refusal{Refusal::Number, msg::kXqbhEmpty};
    auto number = parse_integer(number_text);
    if (!number) return Refusal{Refusal::Number, msg::kXqbhInvalid};
    if (find(*number)) return Refusal{Refusal::Number, msg::kXqbhDuplicate};
    if (name.empty()) return Refusal{Refusal::Name, msg::kXqmcEmpty};
    if (name_taken(name)) return Refusal{Refusal::Name, msg::kXqmcDuplicate};
    insert({*number, name, address});
    return std::nullopt;
}

std::optional<Refusal> CommunityRegistry::modify(long long xqbh, const std::string& old_name, std::string& name,
                                                 const std::string& address) {
    name = palvor::trim(name);
    if (name.empty()) return Refusal{Refusal::Name, msg::kXqmcEmpty};
    // Keeping the old name skips the taken check, so saving an unchanged name is not refused.
    if (name != old_name && name_taken(name)) return Refusal{Refusal::Name, msg::kXqmcDuplicate};
    auto st = db_.prepare("UPDATE jbxx_xqxxk SET xqmc = ?1, xqdz = ?2, xqmc_px = " + store::sort_key_param(4) +
                          " WHERE xqbh = ?3");
    st.bind(1, name).bind(2, address).bind(3, std::int64_t(xqbh)).bind(4, store::sort_key(name)).run();
    // No changed row means no community has that number.
    if (db_.changes() == 0)
        return Refusal{Refusal::Name, "小区信息库中无编号为“" + std::to_string(xqbh) + "”的信息，不能修改保存！"};
    return std::nullopt;
}

bool CommunityRegistry::has_buildings(long long xqbh) {
    auto st = db_.prepare("SELECT 1 FROM jbxx_zxxk WHERE xqbh = ?1 LIMIT 1");
    st.bind(1, std::int64_t(xqbh));
    return st.step();
}

void CommunityRegistry::remove(long long xqbh) {
    // Deletes without checking for buildings; delete_community does that check first.
    db_.prepare("DELETE FROM jbxx_xqxxk WHERE xqbh = ?1").bind(1, std::int64_t(xqbh)).run();
}

CommunityRegistry::SearchResult CommunityRegistry::search(CommunitySort sort, const std::string& text) {
    // The first matching row in list order.
    auto run = [&](const std::string& where, auto value, const char* not_found) -> SearchResult {
        // order_by gives the list's order, so LIMIT 1 returns the first match as the list shows
        // it.
        auto st = db_.prepare("SELECT xqbh FROM jbxx_xqxxk WHERE " + where + order_by(sort) + " LIMIT 1");
        st.bind(1, value);
        if (st.step()) return {st.integer(0), ""};
        return {std::nullopt, not_found};
    };
    switch (sort) {
        case CommunitySort::ByName:
            // Names match exactly, with no trimming or partial match.
            return run("xqmc = ?1", text, msg::kNoSuchName);
        case CommunitySort::BySequence: {
            auto n = parse_integer(text);
            // Text that is not a whole number gets its own message instead of a not-found one.
            if (!n) return {std::nullopt, msg::kXqSearchSequenceInvalid};
            return run("xqxh = ?1", std::int64_t(*n), msg::kNoSuchSequence);
        }
        default: {
            auto n = parse_integer(text);
            if (!n) return {std::nullopt, msg::kXqSearchNumberInvalid};
            return run("xqbh = ?1", std::int64_t(*n), msg::kNoSuchNumber);
        }
    }
}

}  // namespace registry
