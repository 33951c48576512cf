/*
 * Prompt texts for the community, building and household windows: checks made during entry, delete
 * confirmations, search results and reception progress. The two functions put the offending text
 * or number inside Chinese quotation marks. The two "all" captions also serve as default names:
 * kAllCommunities for household_choice, and kAllBuildings for household_choice and the building
 * list.
 */
#pragma once
// Message texts and captions of the registry windows.

#include <string>

namespace registry::msg {

// An entry field's text that is no number (pasted past the key filter).
inline std::string not_a_number(const std::string& text) { return "“" + text + "”不是有效的数值。"; }
// The same as not_a_number, but for fields that take only integers.
inline std::string not_a_whole_number(const std::string& text) { return "“" + text + "”不是有效的整数。"; }

// "确定要删除编号为“1”的小区信息吗？": `what` is 小区, 幢 or 户.
inline std::string confirm_delete(long long number, const char* what) {
    // what is inserted unchanged, so it must be one of the three words.
    return "确定要删除编号为“" + std::to_string(number) + "”的" + what + "信息吗？";
}

// Community entry, deletion and search texts.
inline constexpr const char* kXqbhEmpty = "小区编号不能为空！";
inline constexpr const char* kXqbhInvalid = "小区编号输入有误！";
inline constexpr const char* kXqbhDuplicate = "小区编号重复！请重新录入！";
inline constexpr const char* kXqmcEmpty = "小区名称不能为空！";
inline constexpr const char* kXqmcDuplicate = "小区名称重复！请重新录入！";
inline constexpr const char* kXqHasBuildings = "该小区名称下有幢信息，不能删除！";
inline constexpr const char* kXqSearchNumberInvalid = "输入有误：小区编号必须是数值！";
inline constexpr const char* kXqSearchSequenceInvalid = "输入有误：小区序号必须是数值！";
// These three "not found" texts are shared by number, sequence and name searches.
inline constexpr const char* kNoSuchNumber = "查无此编号!";
inline constexpr const char* kNoSuchSequence = "查无此序号!";
inline constexpr const char* kNoSuchName = "查无此名称!";

// Buildings.
inline constexpr const char* kZbhEmpty = "幢编号不能为空！";
inline constexpr const char* kZbhInvalid = "幢编号输入有误！";
inline constexpr const char* kZbhDuplicate = "幢编号重复！请重新录入！";
inline constexpr const char* kZmcEmpty = "幢名称不能为空！";
inline constexpr const char* kZmcDuplicate = "幢名称重复！请重新录入！";
inline constexpr const char* kZcsNotPositive = "幢层数不能小于等于0！请重新录入！";
inline constexpr const char* kSlzmjNotPositive = "售楼总面积不能小于等于0！请重新录入！";
inline constexpr const char* kSldjNotPositive = "售楼单价不能小于等于0！请重新录入！";
inline constexpr const char* kSlzjeNotPositive = "售楼总金额不能小于等于0！请重新录入！";
inline constexpr const char* kZHasHouseholds = "该幢名称下有户信息，不能删除！";
inline constexpr const char* kZSearchNumberInvalid = "输入有误：幢编号必须是数值！";
inline constexpr const char* kZSearchSequenceInvalid = "输入有误：幢序号必须是数值！";
// Caption of the "all" choice; household_choice prints it when no community resolves.
inline constexpr const char* kAllCommunities = "所有下属小区";
// Progress texts shown while a building database is received.
inline constexpr const char* kCheckingBuildings = "正在检测要接收的幢信息库，请稍候...";
inline constexpr const char* kUpdatingBuildings = "正在更新幢信息库，请稍候...";

// Households.
inline constexpr const char* kHbhEmpty = "户编号不能为空！";
inline constexpr const char* kHbhInvalid = "户编号输入有误！";
inline constexpr const char* kHbhDuplicate = "户编号重复！请重新录入！";
inline constexpr const char* kFhxmEmpty = "分户姓名不能为空！";
inline constexpr const char* kFhxmDuplicate = "分户姓名重复！请重新录入！";
inline constexpr const char* kFwlxEmpty = "房屋类型不能为空！";
inline constexpr const char* kJzmjNotPositive = "建筑面积不能小于等于0！请重新录入！";
inline constexpr const char* kFgcbjNotPositive = "房改成本价不能小于等于0！请重新录入！";
inline constexpr const char* kDjNotPositive = "单价不能小于等于0！请重新录入！";
inline constexpr const char* kZjNotPositive = "总价价不能小于等于0！请重新录入！";
inline constexpr const char* kHSearchNumberInvalid = "输入有误：户编号必须是数值！";
inline constexpr const char* kHSearchSequenceInvalid = "输入有误：户序号必须是数值！";
// The name search has its own "not found" text instead of kNoSuchName.
inline constexpr const char* kNoSuchHouseholdName = "查无此分户姓名!";
// The building choice of the household window: every building.
inline constexpr const char* kAllBuildings = "所有下属幢";

}  // namespace registry::msg
