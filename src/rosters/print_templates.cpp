/*
 * Defines the field layouts of the print-file templates and writes them as empty dBase files into
 * the empty-database directory. Each layout is built once in a function-local static and returned
 * by reference. print_templates copies the layouts into a name-and-layout list, and
 * install_print_templates walks that list, rewriting any template that is missing, unreadable or
 * laid out differently.
 */
#include "rosters/print_templates.h"

#include <filesystem>

#include "base/app_state.h"
#include "exchange/dbf_layout.h"
#include "base/errors.h"
#include "store/dbf_reader.h"
#include "store/dbf_writer.h"

namespace fs = std::filesystem;

namespace rosters {

using exchange::text_from;
using store::DbfField;

const std::vector<DbfField>& group_layout() {
    // The group file holds a value and its rank; the rank field is four digits wide with no
    // decimals.
    static const std::vector<DbfField> fields{text_from("mc", "ywcl_jcpzk2", "fwlx"), DbfField::number("xh", 4)};
    return fields;
}

const std::vector<DbfField>& withdrawal_print_layout() {
    // The lambda keeps the line and batch table names local to this one initialisation.
    static const std::vector<DbfField> fields = [] {
        const char* line = "ywcl_zqpzk2";
        const char* batch = "ywcl_zqpzk1";
        return std::vector<DbfField>{
            DbfField::date("jzrq"),
            text_from("jbjgbh", "jbxx_dwxxk", "jbjgbh"),
            DbfField::number("dwbh", 6),
            text_from("dwmc", "jbxx_dwxxk", "dwmc"),
            text_from("ckzt", line, "zhzt"),
            text_from("zqmxfl", line, "zhlx"),
            text_from("zqfs", batch, "jcfs"),
            text_from("zqqx", batch, "zqqx"),
            text_from("zqyt", batch, "zqyt"),
            text_from("ph", batch, "ph"),
            text_from("yhzh", batch, "skzh"),
            text_from("khyhjhh", batch, "skyhjhh"),
            DbfField::text("ckbh", 10),
            text_from("ckzh", line, "zh"),
            text_from("xqmc", "jbxx_xqxxk", "xqmc"),
            text_from("zmc", "jbxx_zxxk", "zmc"),
            text_from("fhmc", "jbxx_hxxk", "fhxm", 48),
            text_from("dy", "jbxx_hxxk", "dyh"),
            text_from("cg", "jbxx_hxxk", "cg"),
            text_from("fh", "jbxx_hxxk", "fh"),
            text_from("xm", "jbxx_hxxk", "hzxm"),
            text_from("sfzh", "jbxx_hxxk", "hzzjh"),
            DbfField::number("zqbj_dw", 14, 2),
            DbfField::number("zqbj_gr", 14, 2),
            DbfField::number("zqbj_lx", 14, 2),
            DbfField::number("zqbj", 14, 2),
        };
    }();
    return fields;
}

const std::vector<DbfField>& transfer_print_layout() {
    static const std::vector<DbfField> fields = [] {
        const char* line = "ywcl_zcpzk2";
        return std::vector<DbfField>{
            DbfField::number("pzh", 8),
            DbfField::number("ywxh", 8),
            text_from("zzrq", line, "zzrq"),
            text_from("pzlx", line, "pzlx"),
            text_from("zcfs", line, "zcfs"),
            text_from("zcmxfl", line, "zcmxfl"),
            text_from("zrcklb", line, "zrcklb"),
            DbfField::number("zcckbh", 10),
            text_from("zcckzh", line, "zcckzh"),
            DbfField::number("zrckbh", 10),
            text_from("zrckzh", line, "zrckzh"),
            DbfField::number("xqbh", 10),
            text_from("xqmc", "jbxx_xqxxk", "xqmc"),
            DbfField::number("zbh", 10),
            text_from("zmc", "jbxx_zxxk", "zmc"),
            DbfField::number("hbh", 10),
            text_from("fhmc", "jbxx_hxxk", "fhxm", 48),
            text_from("dy", "jbxx_hxxk", "dyh"),
            text_from("cg", "jbxx_hxxk", "cg"),
            text_from("fh", "jbxx_hxxk", "fh"),
            text_from("xm", "jbxx_hxxk", "hzxm"),
            text_from("sfzh", "jbxx_hxxk", "hzzjh"),
            DbfField::number("zcbj_dw", 14, 2),
            DbfField::number("zcbj_gr", 14, 2),
            DbfField::number("zcbj_lx", 14, 2),
            DbfField::number("zcbj", 14, 2),
        };
    }();
    return fields;
}

// The list copies each cached layout. The deposit report entry reuses the exchange's file name and
// layout, so it follows any change made there.
std::vector<std::pair<std::string, std::vector<DbfField>>> print_templates() {
    return {{exchange::kDepositReportFile, exchange::deposit_report_layout()},
            {kWithdrawalTemplate, withdrawal_print_layout()},
            {kTransferTemplate, transfer_print_layout()},
            {kGroupTemplate, group_layout()}};
}

void install_print_templates(const palvor::AppState& state) {
    for (const auto& [name, fields] : print_templates()) {
        const fs::path path = fs::path(state.emptydb_dir) / name;
        std::error_code ec;
        // The error_code form does not throw: when existence cannot be checked it returns false,
        // and the template is written anew.
        if (fs::exists(path, ec)) {
            try {
                // An identical layout keeps the existing file untouched. The whole field list is
                // compared, so a changed width or field order also causes a rewrite.
                if (store::DbfReader(path.string()).fields() == fields) continue;
            } catch (const palvor::Error&) {
                // A damaged template is written again.
            }
        }
        // Opening and closing the writer with no rows leaves a template that holds only the
        // layout. A write failure throws out of the loop, and templates already written stay
        // installed.
        store::DbfWriter out(path.string(), fields);
        out.close();
    }
}

}  // namespace rosters
