/*
 * A static table describes each download kind: its code, reading copy, field count, unit field,
 * position checks, confirmation, title and the columns its merge reads. A separate map holds the
 * merge registered for each kind. Lookups by kind throw std::logic_error when nothing matches,
 * while lookup by code returns nullptr. merge_for throws when no merge was registered, so
 * has_merge lets callers test first.
 */
#include "exchange/download_kinds.h"

#include <map>
#include <sstream>
#include <stdexcept>


namespace exchange {
namespace {

// For example, ("小区信息", "更新") gives "注意：执行此功能会将本系统中的现有小区信息全部更新！！！请谨慎处理。确定要接收吗？".
std::string confirmation(const char* what, const char* action) {
    return std::string("注意：执行此功能会将本系统中的现有") + what + "全部" + action +
           "！！！请谨慎处理。确定要接收吗？";
}

// A function-local static, so the map exists before the first register_merge, even one made during
// another file's static initialisation.
std::map<DownloadKind, Merge>& merges() {
    static std::map<DownloadKind, Merge> registered;
    return registered;
}

// Splits on whitespace, so each column list can be written as one space-separated string.
std::vector<std::string> words(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

const std::vector<DownloadKindInfo>& download_kinds() {
    // Hxx has a field count of 0, an empty unit field and no position checks, so none of those
    // checks apply to it, and its confirmation is empty.
    static const std::vector<DownloadKindInfo> list = {
        {DownloadKind::Dwdjxx, "dwdjxx", "jsjbxx_dwdjk.dbf", 32, "", {{1, "dwbh"}, {3, "dwmc"}},
         confirmation("单位登记信息", "清除"), "单位登记信息",
         words("dwbh zzjgdm dwmc dwxz zgbm ssqx dwdz yb fzr fzrzjh dh djrq djzmm mfhh bmysdm dwysdm dwzjlx dwzjhm "
               "zjlx xzgx syzgx blz1 dwxzbm jbjgbh blz2 dwslpzwj frzsfb yyzzfb zzjgdmfb fzrsfzhfb qt")},
        {DownloadKind::Dwkhxx, "dwkhxx", "jsjbxx_dwxxk.dbf", 9, "dwbh", {{1, "dwbh"}, {7, "yhzh"}},
         confirmation("单位开户信息", "清除"), "单位开户信息", words("dwbh jbbm lxr zjh lxdh jbjgbh khyhjhh yhzh khrq")},
        {DownloadKind::Xqxx, "xqxx", "jsjbxx_xqxxk.dbf", 3, "blz10", {{1, "blz10"}, {2, "xqmc"}},
         confirmation("小区信息", "更新"), "小区信息", words("blz10 xqmc xqdz")},
        {DownloadKind::Zxx, "zxx", "jsjbxx_zxxk.dbf", 8, "blz10", {{1, "blz10"}, {3, "zmc"}, {8, "slzje"}},
         confirmation("幢信息", "更新"), "幢信息", words("blz10 xqmc zmc zlx cs slzmj sldj slzje")},
        {DownloadKind::Hxx, "hxx", "jsjbxx_hxxk.dbf", 0, "", {}, "", "户信息",
         words("xqmc zmc fhmc hmc dy cg fh xm zjlx sfzh fwxz jzmj fgcbj dj")},
        {DownloadKind::Ckzhxx, "ckzhxx", "jsjbxx_zhxxk.dbf", 27, "dwbh", {{2, "dwbh"}, {15, "zh"}, {21, "ye"}},
         confirmation("账户信息", "清除"), "账户信息",
         words("dwbh ckbh zh xqmc zmc fhmc zhlx ckzt cklb cczm_ffbz khrq qxrq dqrq ll wdzbj ye gblx_dw dwjc_yjlx dwbl "
               "dwbje gblx_gr grjc_yjlx grbl grbje")},
        {DownloadKind::Ywls, "ywls", "jsywcl_ywls_zx.dbf", 34, "dwbh", {{2, "dwbh"}, {4, "zh"}, {9, "ye"}},
         confirmation("中心业务流水帐", "清除"), "业务流水",
         words("dwbh lsh ckh zh zhlx ckzt cklb ywlx fsfs fsje ye wdzbj bj zqe zce zqlxe zclxe jzrq zph czsj czy zh1 zh2 "
               "zh3 zh4 zcbz dzbz dybz zjxz fsyy ywfs czbj bzxx")},
    };
    return list;
}

const DownloadKindInfo& download_kind(DownloadKind kind) {
    // A linear search over the table; a kind missing from it is a program fault.
    for (const auto& k : download_kinds())
        if (k.kind == kind) return k;
    throw std::logic_error("unknown download kind");
}

const DownloadKindInfo* find_download_kind(const std::string& code) {
    for (const auto& k : download_kinds())
        if (k.code == code) return &k;
    return nullptr;
}

// Registering a kind again replaces its earlier merge.
void register_merge(DownloadKind kind, Merge merge) { merges()[kind] = std::move(merge); }

const Merge& merge_for(DownloadKind kind) {
    auto found = merges().find(kind);
    // The error names the kind by its code, for example "no merge registered for xqxx".
    if (found == merges().end()) throw std::logic_error("no merge registered for " + download_kind(kind).code);
    return found->second;
}

bool has_merge(DownloadKind kind) { return merges().count(kind) != 0; }

// For example, Xqxx gives "zfzj_dwjk_xz_xqxx.dbf".
std::string download_file_name(DownloadKind kind) { return "zfzj_dwjk_xz_" + download_kind(kind).code + ".dbf"; }

}  // namespace exchange
