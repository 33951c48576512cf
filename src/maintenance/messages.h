/*
 * Holds fixed texts, plus small builders that join arguments into messages, for operating-system
 * setting, users, version upgrade, backup, copying, restore, data import and start-up repair.
 * Everything is inline, so each including file shares one definition. The builders only
 * concatenate strings and numbers and add no formatting of their own.
 */
#pragma once
// Message texts of system maintenance.
#include <string>

namespace maintenance::msg {

// Operating-system setting.
inline constexpr const char* kFileMissingPrefix = "文件";
// Each Prefix and Suffix pair reads as prefix, then a file name, then suffix. All three suffixes
// end by saying the operating system cannot be set.
inline constexpr const char* kFileMissingSuffix = "不存在，不能设置操作系统!";
inline constexpr const char* kDeleteFailedPrefix = "删除文件";
inline constexpr const char* kDeleteFailedSuffix = "时出错，不能设置操作系统!";
inline constexpr const char* kCopyFailedPrefix = "拷贝文件";
inline constexpr const char* kCopyFailedSuffix = "时出错，不能设置操作系统!";

// Users and rights.
inline constexpr const char* kUsersTitle = "用户管理";
inline constexpr const char* kUsersLabel = "现有用户一览:";
inline constexpr const char* kColumnNameId = "用户名";
inline constexpr const char* kColumnName = "用户真实姓名";
// The (&N), (&C), (&A), (&D) and (&X) markers give each button its keyboard accelerator letter,
// following the Windows menu-text convention.
inline constexpr const char* kButtonChangeName = "修改真实姓名(&N)";
inline constexpr const char* kButtonChangePassword = "修改用户密码(&C)";
inline constexpr const char* kButtonAddUser = "增加新用户(&A)";
inline constexpr const char* kButtonDeleteUser = "删除该用户(&D)";
inline constexpr const char* kButtonEndUsers = "结束本次管理(&X)";
inline constexpr const char* kLoginNameCaption = "用户名输入";
inline constexpr const char* kLoginNamePrompt = "请输入用户名:";
inline constexpr const char* kRealNameCaption = "用户真实姓名输入";
inline constexpr const char* kRealNamePrompt = "请输入用户真实姓名:";
inline constexpr const char* kUserListed = "用户名输入错误:该用户已在名单之中!";
inline constexpr const char* kConfirmDeleteUser = "确定要删除该用户吗?";
// kNoRightPrefix goes before a user name and a password or name suffix goes after it.
// kPasswordChangedSuffix follows a user name directly.
inline constexpr const char* kNoRightPrefix = "你无权修改";
inline constexpr const char* kNoRightPasswordSuffix = "的密码!";
inline constexpr const char* kNoRightNameSuffix = "的真实姓名!";
inline constexpr const char* kPasswordChangedSuffix = "的密码已经成功修改!";
inline constexpr const char* kCaptionQuestion = "提问";
inline constexpr const char* kCaptionMessage = "信息";

// Version upgrade.
inline constexpr const char* kUpdateTitle = "版本升级管理窗口";
inline constexpr const char* kUpdateListLabel = "升级文件列表：";
// Five column headings in display order: file name, size, date, address and status. The four
// kState texts below read not downloaded, downloading, done and failed.
inline constexpr const char* kUpdateColumns[] = {"文件名", "大小", "日期", "地址", "状态"};
inline constexpr const char* kButtonCheck = "检测";
inline constexpr const char* kButtonDownload = "下载";
inline constexpr const char* kButtonQuitUpdate = "退出";
inline constexpr const char* kStateWaiting = "未下载";
inline constexpr const char* kStateLoading = "下载中";
inline constexpr const char* kStateDone = "完成";
inline constexpr const char* kStateFailed = "失败";
inline constexpr const char* kCaptionWarningInfo = "警告信息";
inline constexpr const char* kCannotCreateUpdateDir = "创建工作目录‘update’时出错，请手动创建该目录！";
inline constexpr const char* kCannotCopyDescriptor = "拷贝原始升级文件(update\\update.ini)出错，请与系统管理员联系！";
inline constexpr const char* kCheckFailed = "检测文件失败！";
inline constexpr const char* kCheckOffers = "检测文件成功！有可下载的升级文件列表！";
inline constexpr const char* kCheckNothing = "检测文件成功！没有可下载的升级文件列表！";
inline constexpr const char* kDownloadDone = "下载文件成功！本次下载程序无需升级！";
inline std::string downloading(const std::string& url) { return "正在下载\"" + url + "\"，请稍候..."; }
// `names` is inserted as given, so any separator between the names must already be in it.
inline std::string download_failed(const std::string& names) {
    return "以下文件下载失败：" + names + "。请稍后重新检测并下载这些文件！";
}

// Backup and restore. Captions.
inline constexpr const char* kCaptionInfo = "信息";
inline constexpr const char* kCaptionRestore = "恢复确认";

// The backup command.
inline constexpr const char* kConfirmBackup = "确定要对当前数据进行备份吗?";
// Spells palvor_bakfiles literally rather than using kBakfilesName, so the two must be changed
// together.
inline constexpr const char* kCannotCreateBakfiles =
    "创建存放备份数据文件的目录\"palvor_bakfiles\"时出错。请手动创建该目录，再来进行备份工作。";
// With day "2016-09-30", the quoted path in the message reads palvor_bakfiles\2016-09-30.
inline std::string cannot_create_day_dir(const std::string& day) {
    return "创建存放备份数据文件的目录\"palvor_bakfiles\\" + day + "\"时出错。请手动创建该目录，再来进行备份工作。";
}
inline constexpr const char* kBackupProgress = "正在备份当前数据";
inline constexpr const char* kBackupDone = "当前数据已被成功备份！";
inline constexpr const char* kBackupFailed = "备份工作没有成功！";

// backup_engine.
inline constexpr const char* kCannotClearWorkDir =
    "初始化临时工作目录时出错,请手动删除工作目录下tempabc.000的目录,再进行备份工作!";
inline constexpr const char* kCannotCreateWorkDir =
    "不能创建临时工作目录,请确认工作盘上有足够的空余空间,再进行备份工作!";
// Names arj.exe as the packer that must be present in the application directory.
inline constexpr const char* kCannotStartPacker =
    "调用压缩程序时出错，请检查应用程序目录下是否有\"arj.exe\"文件,如果不存在,请从工具软件盘上将该文件拷贝到工作目录，再进行备份工作。";
inline constexpr const char* kArchiveLost =
    "压缩程序产生的压缩文件丢失,原因可能是有别人或别的程序在这段时间中删除了刚刚产生的压缩文件！请重新进行备份工作，并确保在这段时间中没有别的程序在进行删除工作！";
inline constexpr const char* kCannotRename =
    "处理压缩文件时出错，不能对文件重新命名！原因可能是有别的人或别的程序修改了或正在使用压缩文件。请重新进行备份工作，并确保这段时间中只有你在用该应用程序进行备份工作，防止其他的程序修改压缩文件。";
inline constexpr const char* kInfoWriteFailed =
    "向数据文件写入数据时发生错误，原因可能是数据文件名拼写错误，或者磁盘空间不足。请确定工作硬盘上尚有剩余空间，然后重新进行备份工作，应用程序有能力自动修复该错误！";
// This builder and cannot_store_set tell the user to copy everything in tempabc.000 into
// `destination` by hand. The work directory name is spelled out, not taken from kWorkDirName.
inline std::string cannot_create_destination(const std::string& destination) {
    return "创建将要存放备份数据文件的目录\"" + destination +
           "\"时发生错误，请手动创建该目录，并将临时工作目录\"tempabc.000\"中的所有文件拷入其中，然后将此临时工作目录删除。";
}
inline std::string cannot_store_set(const std::string& destination) {
    return "保存压缩文件时出错！原因可能是压缩文件名拼写错误，或者磁盘空间不足。请确定工作硬盘上有足够剩余空间，然后重新进行备份工作，应用程序有能力自动修复该错误！你也可以自己手动完成未完的备份工作：将临时工作目录“tempabc.000”下的所有文件拷贝到“" +
           destination + "”目录下，如果文件名有重复，请将其覆盖；然后降临时文件目录“tempabc.000”删除。";
}
inline constexpr const char* kAskCopyToDisk = "是否将备份数据拷贝到磁盘?";
// copied_to_disk and not_copied_to_disk take the same two arguments and differ only in saying the
// copy succeeded or has not yet succeeded.
inline std::string copied_to_disk(const std::string& destination, const std::string& target) {
    return "备份目录“" + destination + "”下的备份数据已经成功拷贝到磁盘（“" + target + "”）！";
}
inline std::string not_copied_to_disk(const std::string& destination, const std::string& target) {
    return "备份目录“" + destination + "”下的备份数据尚未成功拷贝到磁盘（“" + target + "”）！";
}
inline constexpr const char* kRememberToCopy = "请记住在以后的某个时间将备份数据拷贝到软盘以便长久保存。";
inline constexpr const char* kCannotRemoveWorkDirAfterBackup =
    "删除临时工作目录时出错,请手动删除工作目录下tempabc.000的目录!";
// The live database could not be read for the snapshot (our own wording: the archiver never sees it).
inline constexpr const char* kSnapshotFailed = "读取当前数据以进行备份时发生错误：";

// A work directory that still holds the data a restore moved aside is never deleted.
inline std::string safety_copy_kept(const std::string& where) {
    // `where` is quoted in the text, which asks the user to check the current data and then either
    // delete that directory by hand or use it to replace the data directory.
    return "临时工作目录中保存着上次恢复数据或导入旧版数据前的原有数据：“" + where +
           "”。为防止丢失数据，该目录不能被清除！请确认当前数据无误后手动删除该目录（如需原有数据，请用它替换数据目录），再来进行备份或恢复工作。";
}

// copy_set.
inline std::string set_dir_missing(const std::string& dir) {
    // copy_set passes `dir` as the user typed it, for example palvor_bakfiles\2016-09-30, not as
    // the resolved path.
    return "源文件所在的目录\"" + dir + "\"不存在！请指定正确的目录后重来。";
}
inline std::string set_info_missing(const std::string& dir, const std::string& base) {
    // Both `dir` and `base` are quoted. With base "palvorbak", the text says the directory holds
    // no backup files of that name.
    return "备份数据目录\"" + dir + "\"中不包含名为\"" + base +
           "\"的备份数据的文件!原因可能是文件名或目录名不正确,请纠正后重来!";
}
inline constexpr const char* kCopyReadError =
    "从数据文件读出数据时发生错误，原因可能是数据文件名拼写错误。请指定正确的数据文件名，然后重新进行拷贝工作。";
inline std::string confirm_copy(const std::string& date) {
    // copy_set passes the information file's sixth line here, exactly as it was read.
    return "备份数据中的内容显示它在" + date + "日备份的数据，确定要将它拷入磁盘吗？";
}
inline constexpr const char* kCopyAbandoned = "拷贝工作被迫终止！";
inline constexpr const char* kCountMismatch =
    "严重错误：备份数据文件与内部信息不符，不能拷贝到磁盘！原因可能是备份数据不完全，解决办法：找到完整的备份数据文件，或者重新进行一次数据备份。";
inline constexpr const char* kAskAbandonCopy = "将数据文件拷贝到磁盘的工作尚未完成,确定要半途而废吗?";
inline constexpr const char* kCopyFailed = "将数据文件拷贝到磁盘的工作没有成功！";
// `disk` is the 1-based number of the floppy just filled. copy_set passes k + 1, so the disk
// holding .d00 is labelled 1.
inline std::string floppy_label(const std::string& title, const std::string& dir, const std::string& date, int disk) {
    return "数据文件拷贝成功！请将软盘取出，关上写保护开关，在标签上写上：\"" + title + "系统的备份数据盘  标志名为'" + dir +
           "'（备份日期：" + date + "  盘号：" + std::to_string(disk) + "）\"，妥善存放以备查用。然后准备好下一张软盘。";
}
inline constexpr const char* kCopyComplete = "恭喜你，数据文件已完全拷贝成功！";
// Gives the same label as floppy_label but without asking for another disk. copy_set passes the
// volume count n as the disk number.
inline std::string last_floppy_done(const std::string& title, const std::string& dir, const std::string& date, int disk) {
    return "恭喜你，这是最后一张软盘，数据文件已完全拷贝成功！请将软盘取出，关上写保护开关，在标签上写上：\"" + title +
           "系统的备份数据盘  标志名为'" + dir + "'（备份日期：" + date + "  盘号：" + std::to_string(disk) +
           "）\"，妥善存放以备查用。";
}
// copy_set asks this while the information file, copied last, keeps failing to copy.
inline constexpr const char* kAskAbandonLastFloppy = "将数据文件拷贝到软盘的工作尚差最后一张软盘没有完成,确定要功亏一篑吗?";
inline constexpr const char* kFloppyCopyFailed = "将数据文件拷贝到软盘的工作没有成功！";

// The restore command.
inline constexpr const char* kChooseSetTitle = "请选择已有的备份数据文件";
// Display text and pattern are separated by |, and the pattern matches palvorbak with any two
// characters after .d.
inline constexpr const char* kChooseSetFilter = "住房公积金备份数据|palvorbak.d??";
inline std::string restore_done(const std::string& dir) { return "备份目录“" + dir + "”下的备份数据已被成功恢复！"; }
inline std::string restore_failed(const std::string& dir) {
    return "试图恢复备份目录“" + dir + "”下的备份数据时没有成功！";
}

// restore_engine.
inline constexpr const char* kBackupDirMissing =
    "备份数据文件所在的目录并不存在，可能是目录名称写错了。请输入正确的目录名称重来！";
// The file name palvorfileinfo.dat is written into the text, not taken from kInfoFileName.
inline std::string info_file_missing(const std::string& dir) {
    return "目录\"" + dir + "\"下并不存在名为\"palvorfileinfo.dat\"的备份数据文件！可能是文件名写错了，请输入正确的备份数据文件名重来！";
}
inline std::string info_read_error(const std::string& dir) {
    // Builds the shown path as dir followed by \palvorfileinfo.dat, with a backslash whatever
    // `dir` ends with.
    return "从数据文件\"" + dir + "\\palvorfileinfo.dat\"中读取数据时发生错误，原因可能是数据文件格式不正确。请指定正确的数据文件再重来。";
}
inline std::string confirm_restore(const std::string& date) {
    return "该备份数据是在" + date + "进行的备份，确定要将其恢复吗？";
}
inline constexpr const char* kRestoreProgress = "正在恢复备份数据";
inline constexpr const char* kRestoreAbandoned = "数据恢复过程被迫终止！";
inline constexpr const char* kSetIncomplete =
    "备份数据文件不完整，有文件已被丢失，不能进行恢复工作！解决办法：找到该备份数据的软盘，将备份数据从软盘中拷贝进来，再进行恢复工作。";
inline constexpr const char* kCannotClearRestoreWorkDir =
    "清除临时工作目录\"tempabc.000\"时发生错误，请确保该目录及其下的文件不被别的程序使用，再来进行恢复工作！";
inline constexpr const char* kCannotCreateRestoreWorkDir =
    "创建临时工作目录\"tempabc.000\"时发生错误，请确保该目录已被删除，再来进行恢复工作！";
inline constexpr const char* kCannotCopyVolumes =
    "在拷贝备份数据文件到临时目录时发生错误！原因可能是工作硬盘上的剩余空间不足。请确保工作硬盘上有足够的剩余空间，再来进行恢复工作。";
inline constexpr const char* kCannotStartUnpacker =
    "数据恢复失败：不能启动解压缩程序！请确定应用程序目录下是否有“arj.exe”程序，再来进行恢复！如果没有，请将它从工具盘中拷入。";
inline constexpr const char* kCannotRemoveRestoreWorkDir =
    "清除临时工作目录时发生错误，请手工清除临时工作目录\"tempabc.000\"。";
// Tells the user the data directory was left in tempabc.000 to be put back by hand.
inline constexpr const char* kAutoRestoreFailed =
    "自动恢复失败，数据目录已被保存到临时目录tempabc.000中！请在手动恢复数据目录后将临时目录tempabc.000删除。";
// What the unpacked set is checked for before it replaces anything (our own wording).
inline constexpr const char* kCurrentDataKept = "当前数据没有被改动。";
// unpack_failed, set_database_damaged and swap_failed all append `why` directly after a closing
// exclamation mark, with no space.
inline std::string unpack_failed(const std::string& why) { return "数据恢复失败：解压缩备份数据时发生错误！" + why; }
inline std::string set_tree_missing(const std::string& dir) {
    return "数据恢复失败：备份数据中没有数据目录“" + dir + "”！";
}
inline std::string set_database_missing(const std::string& file) {
    return "数据恢复失败：备份数据中没有数据库文件“" + file + "”！";
}
inline std::string set_database_damaged(const std::string& why) {
    return "数据恢复失败：备份数据中的数据库已损坏！" + why;
}
inline std::string swap_failed(const std::string& why) { return "数据恢复失败：替换当前数据目录时发生错误！" + why; }
inline constexpr const char* kCurrentDataPutBack = "恢复没有完成，原有数据已被自动恢复。";

// Importing an older installation's tables.
inline constexpr const char* kCaptionMigrate = "导入旧版数据";
inline constexpr const char* kConfirmMigrate = "将用所选旧版数据替换当前数据，当前数据会先备份。确定要导入吗？";
// Short reasons for one rejected old value: not text, memo body missing from its .mb file, wrong
// field type, not a date, not a number, not an integer, duplicate key.
inline constexpr const char* kMigrateNotText = "不是有效的文字";
inline constexpr const char* kMigrateMemoTooLong = "备注的正文在.mb文件中，该文件缺少或不能读取";
inline constexpr const char* kMigrateWrongType = "字段类型与本列不符";
inline constexpr const char* kMigrateNotDate = "不是有效的日期";
inline constexpr const char* kMigrateNotNumber = "不是数字";
inline constexpr const char* kMigrateNotInteger = "不是整数";
inline constexpr const char* kMigrateDuplicateKey = "主键重复";
// migrate_too_long(20) says the value exceeds the column's length of 20 characters.
inline std::string migrate_too_long(int width) { return "超过本列长度" + std::to_string(width) + "个字"; }
inline std::string migrate_no_tables(const std::string& source) {
    return "所选位置没有旧版数据表：" + source;
}
inline std::string migrate_refused(std::size_t problems) {
    // migrate_refused, kMigrateDone and migrate_data_kept_as end with a newline; the other texts
    // here do not.
    return "旧版数据有" + std::to_string(problems) + "处问题，没有导入，当前数据没有改变。\n";
}
inline constexpr const char* kMigrateBackupFailed = "当前数据没有备份成功，没有导入，当前数据没有改变。";
inline std::string migrate_failed(const std::string& why) { return "导入失败，当前数据没有改变：" + why; }
inline constexpr const char* kMigrateDone = "旧版数据已导入。\n";
inline constexpr const char* kChooseOldDataTitle = "请选择旧版数据：数据目录palvor_tables中的任一数据表，或备份数据文件";
inline constexpr const char* kChooseOldDataFilter = "旧版数据表或备份数据|*.db;*.DB;palvorbak.d??;PALVORBAK.D??";
inline constexpr const char* kMigrateProgress = "正在导入旧版数据……";
inline constexpr const char* kMigratePutBack = "导入没有完成，原有数据已被自动恢复。";
inline constexpr const char* kMigrateAbandoned = "没有导入，当前数据没有改变。";
inline std::string migrate_table_line(const std::string& name, const std::string& title, int rows, int matched) {
    // migrate_table_line("a", "b", 120, 8) gives a, a space, b, then a count of 120 rows read and
    // 8 columns matched.
    return name + " " + title + "：读入" + std::to_string(rows) + "行，对应" + std::to_string(matched) + "列";
}
// Both begin with a full-width colon so they can follow a table name directly. One says the table
// will be empty after import, the other that existing codes are kept.
inline constexpr const char* kMigrateTableAbsent = "：旧版数据中没有此表，导入后为空表";
inline constexpr const char* kMigrateCodeTableAbsent = "：旧版数据中没有此表，保留现有代码";
// Both begin with a full-width semicolon. Missing columns take empty values, and unknown columns
// are not imported.
inline constexpr const char* kMigrateMissingColumns = "；缺少列（取空值）：";
inline constexpr const char* kMigrateUnknownColumns = "；未知列（不导入）：";
inline std::string migrate_problem_count(std::size_t n) { return "问题" + std::to_string(n) + "处："; }
inline std::string migrate_more_problems(std::size_t n) { return "……另有" + std::to_string(n) + "处问题"; }
// migrate_record(5) names the fifth record. migrate_more_problems(n) reports n further problems
// not listed.
inline std::string migrate_record(int n) { return "第" + std::to_string(n) + "条记录"; }
inline constexpr const char* kMigrateSetIncomplete = "备份数据文件不完整，有文件已被丢失，不能导入！";
inline constexpr const char* kMigrateCannotStage = "创建导入用的临时目录\"tempmig.000\"时发生错误，不能导入！";
inline constexpr const char* kMigrateCannotStartUnpacker = "不能启动解压缩程序，不能导入备份数据！";
inline std::string migrate_unpack_failed(const std::string& why) { return "解压缩备份数据时发生错误！" + why; }
inline std::string migrate_set_tree_missing(const std::string& dir) {
    return "备份数据中没有数据目录“" + dir + "”！";
}

// What the start finished or undid of a job that was stopped (the log).
inline std::string data_put_back(const std::string& dir) {
    // settle_safety_copies logs data_put_back with a directory name only, but logs
    // safety_copy_removed with the copy's full path.
    return "上次恢复数据或导入旧版数据没有完成：原有数据已放回数据目录“" + dir + "”。";
}
inline std::string safety_copy_removed(const std::string& where) {
    return "上次恢复数据或导入旧版数据已完成，清除了留下的原有数据副本“" + where + "”。";
}
// The three set_swap texts cover completing an interrupted backup, rolling a set back to its older
// data, and removing the temporary directories left beside it.
inline std::string set_swap_completed(const std::string& dir) { return "完成了上次中断的备份：“" + dir + "”。"; }
inline std::string set_swap_rolled_back(const std::string& dir) {
    return "上次备份没有完成：备份目录“" + dir + "”已恢复为原有的备份数据。";
}
inline std::string set_swap_cleaned(const std::string& dir) { return "清除了上次备份留在“" + dir + "”旁的临时目录。"; }
// recover_interrupted_jobs passes only the folder name, for example "tempmig.000".
inline std::string staging_removed(const std::string& dir) { return "清除了中断的工作留下的临时工作目录“" + dir + "”。"; }

// The current data kept as a set before a restore or an import replaces it.
inline constexpr const char* kKeptBeforeRestore = "恢复前";
inline constexpr const char* kKeptBeforeMigrate = "导入前";
inline std::string data_kept_as(const std::string& set) {
    // data_kept_as adds that restoring the named set undoes the restore. migrate_data_kept_as
    // names the set without that hint.
    return "恢复前的数据已保存为备份目录“" + set + "”，如恢复错了，恢复该备份即可撤销本次恢复。";
}
inline constexpr const char* kCannotKeepCurrentData = "不能先将当前数据备份，没有恢复，当前数据没有改变。";
inline std::string migrate_data_kept_as(const std::string& set) {
    return "导入前的数据已保存为备份目录“" + set + "”。\n";
}

}  // namespace maintenance::msg
