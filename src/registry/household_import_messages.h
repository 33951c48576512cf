/*
 * Text constants for receiving the household database: the working file and table names, the
 * confirmation question, and the refusal, progress and success messages. Many refusals come in
 * prefix and suffix pieces that the import code joins around a value it has found.
 */
#pragma once
// Message texts of the household database reception (接收户信息).

namespace registry::msg {

// Also the file name that household_database_path joins under download/xzjbxx/data and that
// staging gives the working copy.
inline constexpr const char* kHouseholdDbName = "zfzj_xz_jbxx.mdb";
// The table opened in the working database; a database without a table of this name is refused
// with kTableIllegalPrefix and kTableIllegalSuffix.
inline constexpr const char* kHouseholdDbTable = "公共维修基金基本信息";

inline constexpr const char* kHouseholdDbConfirm =
    "注意：执行此功能会将本系统中的现有的小区、幢、户的信息全部或部分更新！！！\n\n请谨慎处理。确定要接收吗？";

// The reader error's kind_name goes between this prefix and kTableIllegalSuffix.
inline constexpr const char* kTableIllegalPrefix = "接收文件中表名非法（";
inline constexpr const char* kTableIllegalSuffix = "），不能读入数据！";
// Joined with the table's declared row count, then kIncompleteMiddle, the rows actually read, and
// kIncompleteSuffix; for example 120 declared and 100 read gives "…应有120条，只读到100条…".
inline constexpr const char* kIncompletePrefix = "接收文件不完整（应有";
inline constexpr const char* kIncompleteMiddle = "条，只读到";
inline constexpr const char* kIncompleteSuffix = "条），不能接收数据！";

inline constexpr const char* kColumnCountWrong = "接收文件中可接收表的字段总数不对！不能接收数据!";
inline constexpr const char* kColumnOrderWrongPrefix = "接收文件可接收表的字段顺序非法(";
inline constexpr const char* kColumnOrderWrongSuffix = ")！不能接收数据!";

// The offending number follows this prefix or kHouseholdDuplicatePrefix, and kClosingParen closes
// it.
inline constexpr const char* kHouseholdMissingPrefix = "户编号非法!(";
inline constexpr const char* kHouseholdDuplicatePrefix = "户编号重复!(";
inline constexpr const char* kClosingParen = ")";

// The record's ID goes after this prefix and the field after kNotNumberMiddle.
inline constexpr const char* kNotNumberPrefix = "接收文件中ID为";
inline constexpr const char* kNotNumberMiddle = "的记录中";
inline constexpr const char* kNotNumberSuffix = "不是有效数值，不能接收数据！";
inline constexpr const char* kBuildingElsewherePrefix = "接收文件中幢编号(";
inline constexpr const char* kBuildingElsewhereSuffix = ")在本系统中属于其他小区，不能接收数据！";
inline constexpr const char* kHouseholdElsewherePrefix = "接收文件中户编号(";
inline constexpr const char* kHouseholdElsewhereSuffix = ")在本系统中属于其他幢，不能接收数据！";

// The success text's pieces, in order around the community, building and household counts.
inline constexpr const char* kHouseholdDbReceived = "接收用户信息成功！共更新小区信息";
inline constexpr const char* kHouseholdDbReceivedBuildings = "条！\n\n 幢信息";
inline constexpr const char* kHouseholdDbReceivedHouseholds = "条！户信息";
inline constexpr const char* kHouseholdDbReceivedEnd = "条！";

// Progress captions for the import's checking and writing passes.
inline constexpr const char* kCheckingRegistered = "正在检测用户信息库0，请稍候...";
inline constexpr const char* kCheckingDuplicates = "正在检测用户信息库，请稍候...";
inline constexpr const char* kUpdatingHouseholdDb = "正在更新用户基本信息库，请稍候...";

inline constexpr const char* kHouseholdBuildingType = "高层";

}  // namespace registry::msg
