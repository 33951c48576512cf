/*
 * Translates the centre's journal codes into the texts the load stores. Each function looks up its
 * code by exact match in a small fixed list of pairs. For an unlisted code, level, state and
 * category return an empty string, and the others return the code itself.
 */
#include "exchange/journal_codes.h"

#include <cctype>
#include <initializer_list>
#include <utility>

namespace exchange::journal_codes {
namespace {

using Pairs = std::initializer_list<std::pair<std::string_view, const char*>>;

// Searches the pairs in order and returns the first text whose code equals the given one exactly,
// case included; null when none does.
const char* find(std::string_view code, Pairs pairs) {
    for (const auto& [c, text] : pairs)
        if (c == code) return text;
    return nullptr;
}

std::string or_empty(std::string_view code, Pairs pairs) {
    const char* t = find(code, pairs);
    // An unlisted code gives an empty string.
    return t ? t : "";
}

std::string or_code(std::string_view code, Pairs pairs) {
    const char* t = find(code, pairs);
    // An unlisted code is returned unchanged, so "xx" stays "xx".
    return t ? std::string(t) : std::string(code);
}

}  // namespace

// Only the first character counts, and its case is ignored: "w01" and "W" give the same level. An
// empty code gives "".
std::string level(std::string_view code) {
    if (code.empty()) return "";
    switch (std::toupper(static_cast<unsigned char>(code[0]))) {
        case 'W': return "到单位";
        case 'Q': return "到小区";
        case 'Z': return "到幢";
        case 'H': return "到户";
        default: return "";
    }
}

// The match is exact, so "HQ" in upper case is not listed and gives "".
std::string state(std::string_view code) { return or_empty(code, {{"hq", "活期"}, {"fc", "封存"}, {"dq", "定期"}}); }

std::string category(std::string_view code) {
    return or_empty(code, {{"wxjj_hq", "活期存款"},
                           {"wxjj_fc", "封存存款"},
                           {"wxjj_03", "三个月定期存款"},
                           {"wxjj_06", "六个月定期存款"},
                           {"wxjj_10", "一年定期存款"},
                           {"wxjj_20", "二年定期存款"},
                           {"wxjj_30", "三年定期存款"},
                           {"wxjj_50", "五年定期存款"}});
}

std::string transfer_side(std::string_view code) { return or_code(code, {{"zc", "转出方"}, {"zr", "转入方"}}); }

std::string credit_state(std::string_view code) {
    return or_code(code, {{"wdz", "未到帐"}, {"qr", "已确认"}, {"dz", "已到帐"}});
}

std::string printed(std::string_view code) { return or_code(code, {{"ydy", "已打印"}}); }

std::string fund_kind(std::string_view code) { return or_code(code, {{"zfjj", "住房基金"}, {"palvor", "公共维修基金"}}); }

std::string destination(std::string_view code) {
    return or_code(code, {{"zfbt", "住房补贴"}, {"palvor", "公共维修基金"}, {"zfjj", "住房基金"}});
}

std::string reversal(std::string_view code) { return or_code(code, {{"cz", "冲帐"}, {"zc", "正常"}}); }

}  // namespace exchange::journal_codes
