/*
 * Builds a FileVariant whose edit callback plants one fault in the chosen row of the account file.
 * The callback sees row 0 before the faulty row, so it records row 0's ckbh and zh for the repeat
 * cases.
 */
#include "centre_account_faults.h"

#include <memory>

namespace tools {

FileVariant account_fault(AccountFault fault, int row, std::string* value) {
    auto first = std::make_shared<std::pair<std::string, std::string>>();  // ckbh and zh of row 0
    FileVariant v;
    v.edit = [=](int r, DownloadRow& d) {
        // The shared pair outlives copies of the callback, so every copy sees what row 0 left.
        if (r == 0) *first = {d.text("ckbh"), d.text("zh")};
        if (r != row) return;
        auto put = [&](const char* field, const std::string& text) {
            d.set(field, text);
            if (value) *value = text;
        };
        switch (fault) {
            case AccountFault::CkbhNotInteger:
                return put("ckbh", "12a");
            case AccountFault::CkbhOutOfRange:
                return put("ckbh", "4294967296");
            case AccountFault::CkbhRepeated:
                return put("ckbh", "0" + first->first);
            case AccountFault::ZhRepeated:
                return put("zh", first->second);
            case AccountFault::BadType:
                return put("zhlx", "X");
            case AccountFault::BadState:
                return put("ckzt", "xx");
            case AccountFault::StateCategoryMismatch:
                d.set("cklb", "wxjj_hq");
                return put("ckzt", "dq");
        }
    };
    return v;
}

}  // namespace tools
