/*
 * Builds the Chinese texts the user sees by joining fixed phrases with paths, names and counts;
 * nothing here reads files or touches a database. Several texts are made in two steps: dbf_damaged
 * and dbf_bad_value take a `what` fragment, which the plain constants and the dbf_not_* helpers
 * supply. The lock texts fall back to a fixed wording when no holder is known.
 */
#pragma once
// Message texts of the store layer that the user sees.
#include <cstdio>
#include <string>

namespace store::msg {

// dBase files: reading.
inline std::string dbf_cannot_open(const std::string& path, const std::string& why) {
    // `why` goes last, after a full-width colon, and no closing full stop is added, so the reason
    // text supplies its own ending.
    return "无法打开dBase文件" + path + "：" + why;
}
inline std::string dbf_damaged(const std::string& path, const std::string& what) {
    // Adds the closing full stop itself. The fragment constants below and dbf_records_missing end
    // without one, so they fit here as `what`.
    return "dBase文件" + path + "已损坏或不是dBase文件：" + what + "。";
}
// Bare C strings. Passed as the `what` argument, they convert implicitly to std::string.
inline const char* const dbf_header_short = "文件头不完整";
inline const char* const dbf_header_too_long = "文件头长度超出文件大小";
inline const char* const dbf_no_terminator = "字段说明缺少结束标记";
inline const char* const dbf_no_fields = "文件中没有字段";
inline const char* const dbf_too_many_fields = "字段数超过255";
inline const char* const dbf_bad_record_length = "记录长度与字段宽度不符";
// The number is printed as given inside "第…个" (the N-th), so the caller passes the ordinal the
// user should see, with the first field as 1.
inline std::string dbf_bad_field_name(int position) {
    return "第" + std::to_string(position) + "个字段的名称无效";
}
inline std::string dbf_duplicate_field(const std::string& name) { return "字段名" + name + "重复"; }
inline std::string dbf_unknown_type(const std::string& name, const std::string& type) {
    return "字段" + name + "的类型“" + type + "”无法识别";
}
inline std::string dbf_bad_field_width(const std::string& name, int width) {
    return "字段" + name + "的宽度" + std::to_string(width) + "无效";
}
inline std::string dbf_records_missing(long long stated, long long present) {
    return "文件头记载" + std::to_string(stated) + "条记录，文件中只有" + std::to_string(present) + "条";
}
inline std::string dbf_bad_value(const std::string& path, int record, const std::string& field,
                                 const std::string& what) {
    // `what` is joined straight after the field name with no separator. dbf_opaque_value's
    // fragment therefore begins with the possessive particle, and the dbf_not_* fragments begin
    // with a quoted value.
    return "dBase文件" + path + "第" + std::to_string(record) + "条记录的字段" + field + what + "。";
}
inline const char* const dbf_not_gbk = "不是有效的GBK文本";
// The value is wrapped in full-width quotation marks, so an empty or blank text still shows as a
// visible pair of quotes.
inline std::string dbf_not_number(const std::string& text) { return "“" + text + "”不是数字"; }
inline std::string dbf_not_integer(const std::string& text) { return "“" + text + "”不是整数"; }
inline std::string dbf_not_date(const std::string& text) { return "“" + text + "”不是日期"; }
inline std::string dbf_not_logical(const std::string& text) { return "“" + text + "”不是逻辑值"; }
// `type` is a single character. It is made into a one-character string between corner quotes.
inline std::string dbf_opaque_value(char type) { return "的类型“" + std::string(1, type) + "”不能读取"; }
inline std::string dbf_no_such_field(const std::string& path, const std::string& name) {
    return "dBase文件" + path + "中没有字段" + name + "。";
}

// dBase files: writing.
inline std::string dbf_layout_name(const std::string& name) {
    // Only the message: it states the naming rule (a letter first, then letters, digits or
    // underscores, at most 10 characters) but checks nothing.
    return "dBase字段名“" + name + "”无效：字段名须以英文字母开头，由英文字母、数字或下划线组成，最多10个字符。";
}
inline std::string dbf_layout_duplicate(const std::string& name) { return "dBase字段名“" + name + "”重复。"; }
inline std::string dbf_layout_width(const std::string& name) { return "dBase字段“" + name + "”的宽度或小数位数无效。"; }
inline std::string dbf_layout_count(int count) {
    return "dBase文件的字段数" + std::to_string(count) + "无效（应为1至255个）。";
}
// `layout` is inserted verbatim after the word for width, so the caller formats the width and
// decimals.
inline std::string dbf_value_too_wide(const std::string& field, const std::string& value, const std::string& layout) {
    return "数值" + value + "超出字段" + field + "的宽度" + layout + "，不能写入dBase文件！";
}
inline std::string dbf_write_not_number(const std::string& field, const std::string& value) {
    return "字段" + field + "的值“" + value + "”不是数字，不能写入dBase文件！";
}
inline std::string dbf_write_not_date(const std::string& field, const std::string& value) {
    return "字段" + field + "的值“" + value + "”不是日期，不能写入dBase文件！";
}
inline std::string dbf_write_not_logical(const std::string& field, const std::string& value) {
    return "字段" + field + "的值“" + value + "”不是逻辑值，不能写入dBase文件！";
}
// The wording always says the field is a date field; only the field name varies.
inline std::string dbf_write_field_type(const std::string& field) {
    return "字段" + field + "是日期字段，不能写入数值！";
}
inline std::string dbf_write_opaque(const std::string& field) {
    return "字段" + field + "的类型只能写入原样的字节，不能写入数值！";
}
inline std::string dbf_write_no_field(const std::string& name) { return "要写入的dBase文件中没有字段" + name + "。"; }
inline std::string dbf_write_failed(const std::string& path, const std::string& why) {
    return "写入dBase文件" + path + "时出错：" + why;
}
inline std::string dbf_too_many_rows(const std::string& path) {
    return "dBase文件" + path + "的记录数超出上限。";
}

// dBase files as tables for SQL.
inline std::string dbf_table_name_taken(const std::string& name) {
    return "dBase文件不能载入为表" + name + "：数据库中已有同名的数据表。";
}
inline std::string export_no_table(const std::string& name) { return "数据表" + name + "不存在，不能导出！"; }
// Carries no path or table name, unlike the export_no_table text above.
inline constexpr const char* kExportWriteFailed = "写入导出文件时出错！";
inline std::string no_table(const std::string& name) { return "数据表" + name + "不存在！"; }

// The database, in words for the user; SQLite's own message and the SQL go to DbError::detail().
inline std::string db_cannot_open(const std::string& path) { return "无法打开数据库" + path + "！"; }
// Fixed texts without a path. Details for the log go to DbError::detail() as the section comment
// says.
inline constexpr const char* kDbBusy = "数据库正被其他程序使用，请关闭其他数据库应用程序后再试！";
inline std::string db_damaged(const std::string& path) { return "数据库文件" + path + "已损坏！"; }
inline constexpr const char* kDbDuplicateKey = "数据表中已有相同编号的记录，本次操作未完成！";
inline constexpr const char* kDbConstraint = "数据不符合数据表的要求，本次操作未完成！";
inline constexpr const char* kDbFull = "磁盘空间不足，数据库写入失败！";
inline constexpr const char* kDbReadOnly = "数据库文件不能写入（只读），本次操作未完成！";
inline constexpr const char* kDbIo = "读写数据库文件时出错！";
inline std::string db_no_column(const std::string& name) { return "数据表中没有列" + name + "！"; }
// The catch-all text when no more specific database message applies.
inline constexpr const char* kDbFailed = "数据库操作出错，本次操作未完成！请与系统管理员联系!";

}  // namespace store::msg

namespace store::msg {

// The Access and Paradox readers; each message is followed by the file's path.
inline constexpr const char* kFileUnreadable = "文件不存在或不能读取：";
inline constexpr const char* kNotAccess = "文件不是Access数据库：";
inline constexpr const char* kAccessDamaged = "数据库已损坏，不能读取：";
inline std::string access_no_table(const std::string& table) { return "数据库中没有表“" + table + "”："; }
inline constexpr const char* kParadoxNoDocument = "文件不能读取：";
inline constexpr const char* kNotParadox = "文件不是Paradox数据表：";
inline constexpr const char* kParadoxEncrypted = "数据表已加密，不能读取：";
inline constexpr const char* kParadoxShort = "数据表记录不全（文件比表头所说的短）：";
inline constexpr const char* kParadoxBadLayout = "数据表的字段与记录长度不符：";
inline std::string paradox_record_missing(int record, int promised) {
    return "数据表记录不全（第" + std::to_string(record) + "条不能读取，表头记录数" + std::to_string(promised) + "）：";
}
inline std::string paradox_bad_gbk(const std::string& field) { return "字段" + field + "的文字不是有效的GBK编码："; }
// The code page number is printed in decimal, as read from the header.
inline std::string paradox_code_page(int code_page) {
    return "数据表的代码页" + std::to_string(code_page) + "不能读取：";
}

// The data root's rights, logged at start.
inline std::string rights_narrowed(const std::string& dir, unsigned before, unsigned after) {
    // `%04o` pads each mode to at least four octal digits, so 0777 narrowed to 0700 reads "0777
    // 收紧为 0700". Two unsigned values in octal fit well within 64 bytes, and snprintf truncates
    // rather than overruns.
    char text[64];
    std::snprintf(text, sizeof text, "%04o 收紧为 %04o", before, after);
    return "数据目录 " + dir + " 的权限已由 " + text;
}

// The data root's lock.
inline const char* const kAnotherProgram = "另一个程序";
// Joins the program name and process number into the holder text that root_in_use and sets_in_use
// take.
inline std::string lock_holder(const std::string& program, long pid) {
    return program + "，进程号" + std::to_string(pid);
}
inline std::string root_in_use(const std::string& holder) {
    // The ternary wraps kAnotherProgram in std::string so both branches have one type. An empty
    // holder reads as the fixed "another program" wording.
    return "数据目录正被其他程序使用（" + (holder.empty() ? std::string(kAnotherProgram) : holder) + "），请关闭后再试！";
}
inline std::string sets_in_use(const std::string& holder) {
    return "另一个程序正在备份数据（" + (holder.empty() ? std::string(kAnotherProgram) : holder) + "），请等它完成后再试！";
}
inline std::string cannot_lock_root(const std::string& why) { return "不能锁定数据目录：" + why; }

// Passwords.
inline const char* const kPasswordHashUnavailable = "不能计算密码的散列值（内存不足？），请关闭其他程序后再试！";

}  // namespace store::msg
