/*
 * Holds the texts palvorctl shows on its own behalf: the usage summary, the exit-status line, the
 * usage errors of each verb group, and the texts of the manual pages. Plain texts are constexpr
 * character pointers. The builders paste what the user typed into a fixed sentence, so an error
 * names the exact value it rejects. Where a builder takes a list of accepted values, the caller
 * joins that list itself (with spaces or "|") and the builder appends it in parentheses.
 * kManSection reuses the product name from base/version.h rather than a text of its own.
 */
#pragma once
// Texts of palvorctl itself: usage lines and usage errors. The flows' own messages come from
// their subsystems.
#include <string>

#include "base/version.h"

namespace ctl::msg {

// The head ends in a newline and the text "命令:", so the verb lines the caller prints follow
// directly under it.
inline constexpr const char* kUsageHead = "用法: palvorctl [--data 数据目录] 命令 [参数]\n命令:\n";
inline constexpr const char* kExitCodes = "退出状态: 0 成功, 1 被拒绝或出错（已显示原因）, 2 用法错误\n";
inline constexpr const char* kNoVerb = "缺少命令";
inline std::string unknown_verb(const std::string& name) { return "未知命令：" + name; }
inline std::string option_needs_value(const std::string& name) { return name + " 需要一个值"; }
inline std::string extra_argument(const std::string& arg) { return "多余的参数：" + arg; }
inline std::string not_a_data_dir(const std::string& dir) { return "不是数据目录：" + dir; }
// This is the variant of not_a_data_dir for a directory that exists but lacks the database. It
// names the expected relative path so the user can see which file is missing.
inline std::string no_tables_db(const std::string& dir) {
    return "不是数据目录：" + dir + "（缺少 palvor_tables/palvor.sqlite3）";
}
inline constexpr const char* kErrorPrefix = "错误信息: ";

// store
inline constexpr const char* kInitNeedsDir = "init 需要一个目录";
inline constexpr const char* kDataDirReady = "数据目录已就绪：";
inline constexpr const char* kExportNeedsTable = "export 需要一个表名";
// It offers exactly csv and dbf, the two formats export_table in ctl_store.cpp accepts.
inline std::string unknown_format(const std::string& f) { return "未知的格式：" + f + "（可用 csv 或 dbf）"; }
inline std::string unknown_table(const std::string& t) { return "未知的数据表：" + t; }
inline constexpr const char* kDbfNeedsOut = "dbf 格式需要 --out 文件";

// exchange
inline std::string receive_needs(const std::string& codes) { return "receive 需要类别和文件（可用 " + codes + "）"; }
inline std::string unknown_kind(const std::string& code, const std::string& codes) {
    return "未知或尚不支持的接收类别：" + code + "（可用 " + codes + "）";
}

// registry
inline std::string print_needs(const std::string& lists) { return "print 需要一个列表名（可用 " + lists + "）"; }
inline std::string unknown_list(const std::string& list, const std::string& lists) {
    return "未知的列表：" + list + "（可用 " + lists + "）";
}
inline constexpr const char* kPrintNeedsPdf = "print 需要 --pdf 文件";
inline constexpr const char* kNoCommunities = "没有小区信息，无需打印。";
inline constexpr const char* kNoBuildings = "没有幢信息，无需打印。";
inline std::string community_number(const std::string& typed) { return "--community 需要小区编号：" + typed; }
inline constexpr const char* kNoHouseholds = "没有户信息，无需打印。";
inline std::string building_number(const std::string& typed) { return "--building 需要幢编号：" + typed; }
inline constexpr const char* kNoAccounts = "没有账户信息，无需打印。";
inline constexpr const char* kNoJournal = "没有中心业务流水，无需打印。";
inline constexpr const char* kNoDepositBatches = "没有缴存大流水，无需打印。";
inline constexpr const char* kNoWithdrawalBatches = "没有支取大流水，无需打印。";
inline constexpr const char* kNoDepositLines = "该笔大流水下没有可列出的小流水，无需打印。";
// `what` is put at the front. The limit of 8 digits in the text matches the size check of
// batch_number in ctl_rosters.cpp, which passes the option name as `what`.
inline std::string not_a_number(const std::string& what, const std::string& typed) {
    return what + "须是至多8位数字：" + typed;
}
inline std::string batch_number(const std::string& typed) { return not_a_number("大流水号", typed); }
// It names both the verb or list and the missing argument. For example, list_needs("deposit
// import", "导入文件") yields "deposit import 需要导入文件".
inline std::string list_needs(const std::string& list, const std::string& what) { return list + " 需要" + what; }
inline constexpr const char* kBatchKeyFixed = "大流水号和大流水日期不能修改";
inline std::string bad_date(const std::string& typed) { return "--date 需要 yyyy-mm-dd 格式的日期：" + typed; }
// `items` is joined with spaces by the callers in ctl_registry.cpp and ctl_voucher_batches.cpp.
inline std::string bad_choice(const std::string& option, const std::string& typed, const std::string& items) {
    return option + " 的取值不对：" + typed + "（可用 " + items + "）";
}

// maintenance
inline constexpr const char* kRestoreNeedsSet = "restore 需要备份目录或其中的 palvorbak.d00 文件";
inline constexpr const char* kMigrateNeedsSource = "migrate 需要旧版数据目录（数据根目录或其中的 palvor_tables）";
inline constexpr const char* kSetDirectory = "备份目录：";
inline constexpr const char* kVolumeCount = "分卷数：";

// users and upgrade
inline constexpr const char* kUserNeeds =
    "user 需要 list、add 用户名 [真实姓名]、name 用户名 真实姓名、passwd 用户名 或 delete 用户名";
inline std::string no_such_user(const std::string& name) { return "没有该用户：" + name; }
inline constexpr const char* kPasswordTwice = "passwd 需要从标准输入读两行：新密码和再次输入的新密码";
// The limit of 15 matches kPasswordLength in ctl_users.cpp, which counts characters through
// QString rather than bytes.
inline constexpr const char* kPasswordTooLong = "密码最多15个字符";
inline constexpr const char* kAdministratorStays = "系统管理员SYSTEM不能删除";
inline constexpr const char* kUpdateNeeds = "update 需要 check 或 download";
inline std::string not_a_server(const std::string& s) { return "--server 需要 http 或 https 地址：" + s; }
inline std::string installer_ready(const std::string& path) {
    return "安装程序已下载到 " + path + "，退出本程序后运行它即可完成升级";
}

inline std::string cannot_read(const std::string& file) { return "无法读取文件：" + file; }
// `n` is rendered with std::to_string, so a count of 12 appears as "12" with no grouping.
inline std::string lines_added(const std::string& kind, long long n) {
    return "已录入" + kind + "小流水 " + std::to_string(n) + " 笔。";
}
}  // namespace ctl::msg

// The manual pages (ctl_man.cpp).
namespace ctl::msg {
// The manual section header takes the product name from the version header, so renaming the
// product renames the section.
inline constexpr const char* kManSection = palvor::kProductName;
inline constexpr const char* kManDataDir = "数据目录";
inline constexpr const char* kManVerbArgs = "命令 [参数]";
inline constexpr const char* kManCtlWhat = "公共维修基金管理系统（单位版）的命令行工具";
// The embedded "\n" separate the lines of the description as they are to be printed.
inline constexpr const char* kManCtlDescription =
    "palvorctl 与桌面程序 palvor 使用同一套服务，\n用于脚本和无桌面环境下的操作。\n"
    "不加 --yes 时，所有询问均回答“否”。";
inline constexpr const char* kManCtlData = "使用的数据目录；缺省为当前目录。";
inline constexpr const char* kManYes = "所有询问均回答“是”。";
inline constexpr const char* kManHelp = "列出全部命令。";
inline constexpr const char* kManVersion = "显示版本号。";
inline constexpr const char* kManPalvorWhat = "公共维修基金管理系统（单位版）";
inline constexpr const char* kManPalvorDescription =
    "缴存单位用 palvor 管理所辖小区、幢、户、账户\n及缴存、支取、转存业务，\n并与住房资金管理中心交换数据。\n"
    "数据目录依次取：\n--data 指定的目录；\n当前目录（若为数据目录）；\n用户的数据目录 $XDG_DATA_HOME/palvor\n"
    "（缺省 ~/.local/share/palvor），\n首次启动时自动创建。\n数据目录及其中的文件只有本用户可以读写。";
inline constexpr const char* kManPalvorData = "使用的数据目录；不存在或为空时创建。";
inline constexpr const char* kManTablesFile = "数据库（SQLite）。";
inline constexpr const char* kManBackupDir = "数据备份。";
inline constexpr const char* kManUserRoot = "用户的数据目录\n（未设置 XDG_DATA_HOME 时为 ~/.local/share/palvor）。";
// rosters
inline std::string roster_needs(const std::string& codes) { return "需要清册类别（可用 " + codes + "）"; }
inline std::string unknown_roster(const std::string& code, const std::string& codes) {
    return "未知的清册类别：" + code + "（可用 " + codes + "）";
}
inline constexpr const char* kRosterRangeNeeded = "需要 --from/--to 或 --from-date/--to-date 中的一种范围";
inline std::string not_a_date(const std::string& option, const std::string& typed) {
    return option + " 不是日期（yyyy-mm-dd）：" + typed;
}
// An empty `values` produces a note that the list is empty instead of empty parentheses. For
// example, "--xqmc" with "甲" and no values gives "--xqmc 的值“甲”不在列表中（列表为空）".
inline std::string roster_value_missing(const std::string& option, const std::string& typed, const std::string& values) {
    return option + " 的值“" + typed + "”不在列表中" + (values.empty() ? "（列表为空）" : "（可选：" + values + "）");
}
// `level` is the current value of the roster's level list, which print_roster passes to explain
// why the option is unavailable.
inline std::string roster_list_disabled(const std::string& option, const std::string& level) {
    return option + " 不可用：缴存类型为“" + level + "”时不选此项";
}

}  // namespace ctl::msg
