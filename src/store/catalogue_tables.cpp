// Column definitions of every table. The order of columns is the stored order: the upgrade moves
// rows by position, so new columns may only be added at the end of a table.
#include "store/catalogue.h"

namespace store {
namespace {

// One-letter aliases of the column types keep each definition below on one short line. A Column is
// written as {name, type, width, caption}. In the DBF export a Text width of 0 becomes a 100-byte
// field, and the width of Integer and Float columns is not used.
constexpr auto I = ColumnType::Integer;
constexpr auto F = ColumnType::Float;
constexpr auto T = ColumnType::Text;
constexpr auto D = ColumnType::Date;
constexpr auto B = ColumnType::Bool;
constexpr auto M = ColumnType::Memo;

// The sort key of a name column: "xqmc" -> "xqmc_px", no caption (never shown).
Column sort_key(const std::string& of) { return {of + "_px", ColumnType::SortKey, 0, "", of}; }

// The columns every deposit and withdrawal line starts with, followed by its own.
std::vector<Column> with_line_head(std::vector<Column> rest) {
    // The twelve head columns come first and each table's own columns follow, so ywcl_jcpzk2 has
    // 12 + 23 = 35 columns and ywcl_zqpzk2 has 12 + 24 = 36. Changing this list shifts every later
    // column of both tables, which the positional upgrade cannot follow.
    std::vector<Column> cols = {{"pzh", I, 8, ""},          {"ywxh", I, 8, "小流水号"},  {"zzrq", D, 10, "小流水日期"},
                                {"pzlx", T, 10, ""},         {"zhlx", T, 10, "存款类型"}, {"zhzt", T, 10, "存款状态"},
                                {"zhlb", T, 20, "存款类别"}, {"jbjgbh", T, 16, ""},       {"dwdjh", T, 6, "单位登记号"},
                                {"xqbh", I, 0, "小区编号"},  {"zbh", I, 0, "幢编号"},     {"hbh", I, 0, "户编号"}};
    // Appending `rest` after the head means a column added at the end of `rest` also lands at the
    // end of the table, as the stored order requires.
    cols.insert(cols.end(), rest.begin(), rest.end());
    return cols;
}

// Each TableDef is written as {name, a second name (empty for the code tables), caption, kind,
// columns, key columns}. An optional last list of indexes follows, each {index name, its columns},
// some with a third flag. The vector keeps the order of the push_backs below, and catalogue()
// builds it once.
std::vector<TableDef> build() {
    std::vector<TableDef> t;

    // This table has 36 columns keyed by dwdjh. Text widths count characters, so in the DBF export
    // dwmc at 200 becomes a 254-byte field (2 × 200 = 400, capped at 254) and dwdjh at 6 becomes
    // 12 bytes. dwxzdm is six characters wide, the length of code that nature_names splits into
    // three two-character levels.
    t.push_back({"jbxx_dwdjk", "sjk_jbxx_dwdjk", "单位登记信息库", TableKind::Registry,
                 {{"dwdjh", T, 6, "单位登记号"},
                  {"dwmc", T, 200, "单位名称"},
                  {"dwzzjgdm", T, 30, "组织机构代码"},
                  {"dwzjlx", T, 60, "资金类型"},
                  {"jbjgbh", T, 16, "经办机构编号"},
                  {"dwxzdm", T, 6, "单位性质"},
                  {"dwxzmc1", T, 60, "单位性质"},
                  {"dwxzmc2", T, 60, "单位性质"},
                  {"dwxzmc3", T, 60, "单位性质"},
                  {"dwsjzgbm", T, 60, "上级主管部门"},
                  {"dwssqx", T, 60, "所属区县"},
                  {"dwdz", T, 100, "单位地址"},
                  {"dwyzbm", T, 10, "邮政编码"},
                  {"dwfzr", T, 30, "单位负责人"},
                  {"dwfzrzjhm", T, 30, "单位负责人证件号码"},
                  {"dwlxdh", T, 30, "联系电话"},
                  {"dwdzxx", T, 60, "单位电子信箱"},
                  {"dwdjrq", D, 10, "登记日期"},
                  {"dwdjzmm", T, 30, "登记证密码"},
                  {"dwmfhh", T, 30, "密封函号"},
                  {"dwdjzsyzt", T, 30, "登记证使用状态"},
                  {"dwbmysdm", T, 30, "部门预算代码"},
                  {"dwdwysdm", T, 30, "单位预算代码"},
                  {"dwdwzjlx", T, 60, "单位证件类型"},
                  {"dwdwzjhm", T, 60, "单位证件号码"},
                  {"dwxzgx", T, 60, "行政关系"},
                  {"dwsyzgx", T, 60, "所有制关系"},
                  {"dwfrzg", T, 10, "是否具备法人资格"},
                  {"dwxzbm", T, 30, ""},
                  {"dwzl1", B, 0, "单位设立批准文件"},
                  {"dwzl2", B, 0, "法人证书副本"},
                  {"dwzl3", B, 0, "营业执照副本"},
                  {"dwzl4", B, 0, "组织机构代码证副本"},
                  {"dwzl5", B, 0, "法定代表人或负责人身份证复印件"},
                  {"dwzl6", B, 0, "其它（请注明）"},
                  {"dwzl6zm", T, 60, ""}},
                 {"dwdjh"}});

    // This table has 19 columns, also keyed by dwdjh, and its dwmc is 60 wide against 200 in
    // jbxx_dwdjk. For DBF, names longer than ten characters are cut: sbxzbz_dwdj -> sbxzbz_dwd,
    // sbxzbz_dwkh -> sbxzbz_dwk, sbxzbz_zhxx -> sbxzbz_zhx. None of the cut names collide, so no
    // _1 suffix is added. sbxzbz_zxx and sbxzbz_hxx are exactly ten characters and stay whole.
    t.push_back({"jbxx_dwxxk", "sjk_jbxx_dwxxk", "单位开户信息库", TableKind::Registry,
                 {{"dwdjh", T, 6, "单位登记号"},
                  {"dwmc", T, 60, "单位名称"},
                  {"dwjbbm", T, 60, "单位经办部门"},
                  {"dwlxr", T, 30, "单位联系人"},
                  {"dwlxrzjlx", T, 30, ""},
                  {"dwlxrzjh", T, 50, "联系人证件号"},
                  {"dwlxrdh", T, 30, "联系人电话"},
                  {"jbjgbh", T, 16, "经办机构编号"},
                  {"khyhjhh", T, 100, "开户银行及行号"},
                  {"yhzh", T, 60, "银行帐号"},
                  {"khrq", D, 10, "开户日期"},
                  {"sbxzbz", T, 1, ""},
                  {"sbxzbz_dwdj", T, 1, ""},
                  {"sbxzbz_dwkh", T, 1, ""},
                  {"sbxzbz_xqxx", T, 1, ""},
                  {"sbxzbz_zxx", T, 1, ""},
                  {"sbxzbz_hxx", T, 1, ""},
                  {"sbxzbz_zhxx", T, 1, ""},
                  {"sbxzbz_ywls", T, 1, ""}},
                 {"dwdjh"}});

    // sort_key appends the internal column xqmc_px, which both exports leave out. The list index
    // ends in the key xqbh, so communities with equal sort keys still have one fixed order.
    t.push_back({"jbxx_xqxxk", "sjk_jbxx_xqxxk", "小区信息库", TableKind::Registry,
                 {{"xqbh", I, 8, "小区编号"},
                  {"xqxh", I, 0, "小区序号"},
                  {"xqmc", T, 60, "小区名称"},
                  {"xqdz", T, 100, "小区地址"},
                  {"dwdjh", T, 6, ""},
                  sort_key("xqmc")},
                 {"xqbh"},
                 {{"jbxx_xqxxk_xqmc_px", {"xqmc_px", "xqbh"}, true},  // the community list by name
                  {"jbxx_xqxxk_xqmc", {"xqmc"}}}});                  // a typed name

    // Each building carries its community's xqbh. The first index leads with xqbh, so one
    // community's buildings form one range of that index, ordered by zmc inside it. zmc_px is
    // again the last column, and any new column goes after it.
    t.push_back({"jbxx_zxxk", "sjk_jbxx_zxxk", "幢信息库", TableKind::Registry,
                 {{"zbh", I, 8, "幢编号"},
                  {"zxh", I, 0, "幢序号"},
                  {"zmc", T, 60, "幢名称"},
                  {"zlx", T, 10, "幢类型"},
                  {"zcs", I, 8, "幢层数"},
                  {"slzmj", F, 20, "售楼总面积"},
                  {"sldj", F, 20, "售楼单价"},
                  {"slzje", F, 20, "售楼总金额"},
                  {"fwlx", T, 20, "类别"},
                  {"dwdjh", T, 6, ""},
                  {"xqbh", I, 0, "所属小区编号"},
                  sort_key("zmc")},
                 {"zbh"},
                 {{"jbxx_zxxk_xqbh_zmc", {"xqbh", "zmc"}},     // a community's buildings, a name in it
                  {"jbxx_zxxk_zmc_px", {"zmc_px", "zbh"}}}});  // the building list by name

    // A household carries both xqbh and zbh. jbxx_hxxk_zbh indexes the second column of the
    // three-column index on its own, because a composite index only serves searches that start
    // from its first column. Both list indexes end in the key hbh, which fixes the order of ties.
    t.push_back({"jbxx_hxxk", "sjk_jbxx_hxxk", "户信息库", TableKind::Registry,
                 {{"hbh", I, 8, "户编号"},
                  {"hxh", I, 0, "户序号"},
                  {"fhxm", T, 48, "分户名称"},
                  {"dyh", T, 16, "单元号"},
                  {"cg", T, 16, "层高"},
                  {"fh", T, 16, "室号"},
                  {"fwlx", T, 20, "房屋类型"},
                  {"hzxm", T, 30, "户主姓名"},
                  {"hzzjlx", T, 20, "户主证件类型"},
                  {"hzzjh", T, 30, "户主证件号"},
                  {"jzmj", F, 20, "建筑面积"},
                  {"fgcbj", F, 20, "房改成本价"},
                  {"dj", F, 20, "单价"},
                  {"zj", F, 20, "总价"},
                  {"dwdjh", T, 6, ""},
                  {"xqbh", I, 0, "所属小区"},
                  {"zbh", I, 0, "所属幢"},
                  sort_key("fhxm")},
                 {"hbh"},
                 {{"jbxx_hxxk_xqbh_zbh_fhxm", {"xqbh", "zbh", "fhxm"}},  // a community's or building's households, a name in it
                  {"jbxx_hxxk_zbh", {"zbh"}},                           // a building's households
                  {"jbxx_hxxk_fhxm_px", {"fhxm_px", "hbh"}, true},      // the household list by name
                  {"jbxx_hxxk_hxh", {"hxh", "hbh"}}}});                 // and by sequence number

    // This table has 29 columns keyed by zhbh. Beside the numbers xqbh, zbh and hbh, an account
    // stores the names xqmc, zmc and hmc, with the same widths as the registry columns xqmc and
    // zmc (60) and fhxm (48), so a name copied over fits.
    t.push_back({"jbxx_zhxxk", "sjk_jbxx_zhxxk", "银行帐户信息库", TableKind::Registry,
                 {{"zhbh", I, 0, "账户编号"},
                  {"yhzh", T, 60, "存款帐号"},
                  {"zhlx", T, 10, "存款类型"},
                  {"zhzt", T, 10, "存款状态"},
                  {"zhlb", T, 20, "存款类别"},
                  {"cczmffbz", T, 10, "存储证明发放标志"},
                  {"fwlx", T, 20, "房屋类型"},
                  {"xqbh", I, 0, "小区编号"},
                  {"xqmc", T, 60, "小区名称"},
                  {"zbh", I, 0, "幢编号"},
                  {"zmc", T, 60, "幢名称"},
                  {"hbh", I, 0, "户编号"},
                  {"hmc", T, 48, "户名称"},
                  {"khrq", D, 10, "开户日期"},
                  {"qxrq", D, 10, "起息日期"},
                  {"dqrq", D, 10, "到期日期"},
                  {"ll", F, 0, "利率"},
                  {"ye", F, 0, "余额"},
                  {"wdzbj", F, 0, "未到帐本金"},
                  {"gblx_dw", F, 0, "单位利息滚本余额"},
                  {"gblx_gr", F, 0, "个人利息滚本余额"},
                  {"dwjc_yjlx", T, 10, "单位缴存依据类型"},
                  {"dwbl", F, 0, "单位分配比例或标准"},
                  {"dwbje", F, 0, "单位部分本金额"},
                  {"grjc_yjlx", T, 10, "个人缴存依据类型"},
                  {"grbl", F, 0, "个人分配比例或标准"},
                  {"grbje", F, 0, "个人部分本金额"},
                  {"grbl_dw", F, 0, "个人比例（单位）"},
                  {"grbje_dw", F, 0, "单位缴存额"}},
                 {"zhbh"},
                 {{"jbxx_zhxxk_yhzh", {"yhzh"}},                        // a typed bank account
                  {"jbxx_zhxxk_names", {"xqmc", "zmc", "hmc", "zhlx"}},    // a place's accounts (one of a kind)
                  {"jbxx_zhxxk_place", {"zbh", "hbh", "zhzt"}}}});         // the same by number (the import)

    // The user table lists no key columns and no indexes.
    t.push_back({"passwd", "sjk_passwd", "用户权限信息库", TableKind::User,
                 {{"nameid", T, 20, "用户名"}, {"passwd", F, 0, "密码"}, {"name", T, 20, "真实姓名"},
                  {"passwd_hash", T, 128, ""}},  // the password's Argon2id hash (store/passwd.h)
                 {}});

    // One column list serves both journals below, so a column added here appears in both tables,
    // after the three sort keys. That is 37 shown columns plus zhlx_px, zhzt_px and zhlb_px, 40 in
    // all.
    std::vector<Column> journal = {
        {"zlsh", I, 0, "总流水号"},      {"dlsh", I, 0, ""},
        {"xlsh", I, 0, ""},              {"zxlsh", T, 30, "中心帐流水号"},
        {"zhbh", I, 0, "存款帐户编号"},  {"yhzh", T, 60, "存款账户帐号"},
        {"zhlx", T, 10, "存款类型"},     {"zhzt", T, 10, "存款状态"},
        {"zhlb", T, 20, "存款类别"},     {"ywlx", T, 10, "业务类型代码"},
        {"ywlxmc", T, 60, "业务类型名称"}, {"fsfs", T, 10, "发生方式代码"},
        {"fsfsmc", T, 60, "发生方式名称"}, {"fsje", F, 0, "发生金额"},
        {"ye", F, 0, "余额"},            {"wdzbj", F, 0, "未到帐本金"},
        {"bj", F, 0, "本金"},            {"zqe", F, 0, "支取本金额"},
        {"zce", F, 0, "转存本金额"},     {"zqlxe", F, 0, "支取利息额"},
        {"zclxe", F, 0, "转存利息额"},   {"jzrq", D, 10, "记帐日期"},
        {"zph", T, 30, "支票号"},        {"czsj", D, 10, "操作时间"},
        {"czy", T, 30, "操作员"},        {"zh1", T, 60, "转出转入帐号1"},
        {"zh2", T, 60, "转出转入帐号2"}, {"zh3", T, 60, "转出转入帐号3"},
        {"zh4", T, 60, "转出转入帐号4"}, {"zcbz", T, 20, "转存标志"},
        {"dzbz", T, 20, "到帐标志"},     {"dybz", T, 20, "打印标志"},
        {"zjxz", T, 30, "资金性质"},     {"fsyy", T, 60, "发生原因"},
        {"ywfs", T, 30, "转帐去向"},     {"czbj", T, 20, "冲账标记"},
        {"bzxx", T, 200, "备注信息"},
        // The orders 类型状态 and 状态类型 of the centre journal at 300,000 rows.
        sort_key("zhlx"), sort_key("zhzt"), sort_key("zhlb")};
    // The unit journal stores the same 40 columns, sort keys included, but defines no index on
    // them.
    t.push_back({"ywcl_ywls_dw", "sjk_ywcl_ywls", "单位业务流水库", TableKind::Journal, journal, {"zlsh"}});
    // Both journals give the same second name, sjk_ywcl_ywls. The first two indexes hold the three
    // sort keys in two orders and end in the key zlsh, so rows equal in all three keys are ordered
    // by zlsh. The third index has zhlb_px alone.
    t.push_back({"ywcl_ywls_zx", "sjk_ywcl_ywls", "中心业务流水库", TableKind::Journal, journal, {"zlsh"},
                 {{"ywcl_ywls_zx_lxzt_px", {"zhlx_px", "zhzt_px", "zhlb_px", "zlsh"}},
                  {"ywcl_ywls_zx_ztlx_px", {"zhzt_px", "zhlb_px", "zhlx_px", "zlsh"}},
                  {"ywcl_ywls_zx_zhlb_px", {"zhlb_px"}}}});

    // This is the deposit voucher header, keyed by pzh alone. ywcl_jcpzk2 uses pzh as the first of
    // its two key columns.
    t.push_back({"ywcl_jcpzk1", "sjk_ywcl_jcpzk1", "缴存凭证库1", TableKind::Voucher,
                 {{"pzh", I, 8, "大流水号"},
                  {"zzrq", D, 10, "大流水日期"},
                  {"pzlx", T, 10, ""},
                  {"jcfs", T, 20, "缴存方式"},
                  {"ph", T, 16, "票号"},
                  {"jczje", F, 0, "计划缴存总金额"},
                  {"sjjczje", F, 0, "实际缴存总金额"},
                  {"jzbs", I, 0, "实际缴存笔数"},
                  {"jzrq", D, 10, "记帐日期"},
                  {"sbbz", T, 10, "上报标志"},
                  {"czy", T, 16, "操作员"},
                  {"czsj", D, 10, "操作时间"},
                  {"bz", T, 200, "备注"}},
                 {"pzh"}});

    // Keyed by the pair pzh, ywxh, so lines with the same pzh are told apart by ywxh. Its own
    // columns repeat jcfs, ph, jczje and jzbs from ywcl_jcpzk1 without captions.
    t.push_back({"ywcl_jcpzk2", "sjk_ywcl_jcpzk2", "缴存凭证库2", TableKind::Voucher,
                 with_line_head({
                  {"fwlx", T, 20, "房屋类型"},
                  {"zhbh", I, 0, "存款帐户编号"},
                  {"zh", T, 30, "存款帐号"},
                  {"jczt", T, 16, "缴存状态"},
                  {"skrq", D, 10, "收款日期"},
                  {"dwjc_yjlx", T, 10, "单位缴存依据类型"},
                  {"dwbl", F, 0, "单位比例"},
                  {"dwbje", F, 0, "单位缴存额"},
                  {"grjc_yjlx", T, 10, "个人缴存依据类型"},
                  {"grbl", F, 0, "个人比例"},
                  {"grbje", F, 0, "个人缴存额"},
                  {"jzrq", D, 10, "记帐日期"},
                  {"jcmxfl", T, 10, ""},
                  {"jcfs", T, 20, ""},
                  {"ph", T, 16, ""},
                  {"jczje", F, 0, ""},
                  {"grbl_dw", F, 0, ""},
                  {"grbje_dw", F, 0, "个人本金额（单位）"},
                  {"jzbs", I, 0, ""},
                  {"czy", T, 16, "操作员"},
                  {"czsj", D, 10, "操作时间"},
                  {"bz", T, 200, "备注"},
                  {"sbbz", T, 10, ""}}),
                 {"pzh", "ywxh"},
                 {{"ywcl_jcpzk2_zhbh", {"zhbh"}}}});  // the lines that name an account

    // The withdrawal header reuses the column names jcfs, jczje and sjjczje of the deposit header
    // under withdrawal captions. It adds zqqx, zqyt, skzh and skyhjhh, 17 columns in all.
    t.push_back({"ywcl_zqpzk1", "sjk_ywcl_zqpzk1", "支取凭证库1", TableKind::Voucher,
                 {{"pzh", I, 8, "大流水号"},
                  {"zzrq", D, 10, "大流水日期"},
                  {"pzlx", T, 10, ""},
                  {"jcfs", T, 20, "支取方式"},
                  {"ph", T, 16, "票号"},
                  {"zqqx", T, 16, "支取去向"},
                  {"zqyt", T, 60, "支取用途"},
                  {"skzh", T, 60, "收款单位帐号"},
                  {"skyhjhh", T, 60, "收款银行及行号"},
                  {"jczje", F, 0, "计划支取总金额"},
                  {"sjjczje", F, 0, "实际支取总金额"},
                  {"jzbs", I, 0, "实际支取笔数"},
                  {"jzrq", D, 10, "记帐日期"},
                  {"sbbz", T, 10, "上报标志"},
                  {"czy", T, 16, "操作员"},
                  {"czsj", D, 10, "操作时间"},
                  {"bz", T, 200, "备注"}},
                 {"pzh"}});

    // It has the same 12-column head as the deposit lines, then 24 columns of its own. zqbj_gr_dw
    // is exactly ten characters long, so its DBF field keeps the full name.
    t.push_back({"ywcl_zqpzk2", "sjk_ywcl_zqpzk2", "支取凭证库2", TableKind::Voucher,
                 with_line_head({
                  {"zhbh", I, 0, "存款帐户编号"},
                  {"zh", T, 30, "存款帐号"},
                  {"jczt", T, 16, "支取状态"},
                  {"zqrq", D, 10, "支取日期"},
                  {"zqbj_dw", F, 0, "单位支取额"},
                  {"zqbj_gr", F, 0, "个人支取额"},
                  {"zqbj_lx", F, 0, "利息支取额"},
                  {"zqlx", F, 0, "支取利息"},
                  {"jzrq", D, 10, "记帐日期"},
                  {"zqmxfl", T, 10, ""},
                  {"zqfs", T, 20, ""},
                  {"ph", T, 16, ""},
                  {"zqqx", T, 16, ""},
                  {"zqyt", T, 60, ""},
                  {"skzh", T, 60, ""},
                  {"skyhjhh", T, 60, ""},
                  {"zqzje", F, 0, ""},
                  {"zqbj", F, 0, ""},
                  {"ye", F, 0, ""},
                  {"zqbj_gr_dw", F, 0, "个人支取额（单位）"},
                  {"czy", T, 16, "操作员"},
                  {"czsj", D, 10, "操作时间"},
                  {"bz", T, 200, "备注"},
                  {"sbbz", T, 10, ""}}),
                 {"pzh", "ywxh"},
                 {{"ywcl_zqpzk2_zhbh", {"zhbh"}}}});  // the lines that name an account

    // The transfer header has 11 columns and, unlike the other two headers, no jcfs or ph.
    t.push_back({"ywcl_zcpzk1", "sjk_ywcl_zcpzk1", "转存凭证库1", TableKind::Voucher,
                 {{"pzh", I, 8, "大流水号"},
                  {"zzrq", D, 10, "大流水日期"},
                  {"pzlx", T, 10, ""},
                  {"jczje", F, 0, "计划转存总金额"},
                  {"sjjczje", F, 0, "实际转存总金额"},
                  {"jzbs", I, 0, "实际转存笔数"},
                  {"jzrq", D, 10, "记帐日期"},
                  {"czy", T, 16, "操作员"},
                  {"czsj", D, 10, "操作时间"},
                  {"bz", T, 200, "备注"},
                  {"sbbz", T, 10, "上报标志"}},
                 {"pzh"}});

    // The transfer lines do not use with_line_head. After pzh, ywxh, zzrq and pzlx come the
    // transfer columns, and dwdjh, xqbh, zbh and hbh sit in the middle, so positions here differ
    // from the other two line tables. A line names two accounts, zcckbh and zrckbh, each with its
    // own index.
    t.push_back({"ywcl_zcpzk2", "sjk_ywcl_zcpzk2", "转存凭证库2", TableKind::Voucher,
                 {{"pzh", I, 8, ""},
                  {"ywxh", I, 8, "小流水号"},
                  {"zzrq", D, 10, "小流水日期"},
                  {"pzlx", T, 10, ""},
                  {"zcmxfl", T, 10, "存款类型"},
                  {"zcfs", T, 10, "转存方式"},
                  {"zrcklb", T, 20, "转入存款类别"},
                  {"zcckbh", I, 0, "转出存款编号"},
                  {"zcckzh", T, 30, "转出存款帐号"},
                  {"zrckbh", I, 0, "转入存款编号"},
                  {"zrckzh", T, 30, "转入存款账号"},
                  {"dwdjh", T, 6, "单位登记号"},
                  {"xqbh", I, 0, "小区编号"},
                  {"zbh", I, 0, "幢编号"},
                  {"hbh", I, 0, "户编号"},
                  {"zcbj_dw", F, 0, "单位转存额"},
                  {"zcbj_gr", F, 0, "个人转存额"},
                  {"zcbj_lx", F, 0, "利息转存额"},
                  {"zczt", T, 16, "转存状态"},
                  {"zrjczt", T, 16, "转入缴存状态"},
                  {"dwjc_yjlx", T, 10, "转入单位缴存依据"},
                  {"grjc_yjlx", T, 10, "转入个人交存依据"},
                  {"zcrq", D, 10, "转存日期"},
                  {"jzrq", D, 10, "记帐日期"},
                  {"dwbl", F, 0, "转入单位比例"},
                  {"grbl", F, 0, "转入个人比例"},
                  {"grbl_dw", F, 0, ""},
                  {"dwbje", F, 0, ""},
                  {"grbje", F, 0, ""},
                  {"grbje_dw", F, 0, ""},
                  {"czy", T, 16, "操作员"},
                  {"czsj", D, 10, "操作时间"},
                  {"bz", T, 200, "备注"},
                  {"sbbz", T, 10, ""}},
                 {"pzh", "ywxh"},
                 {{"ywcl_zcpzk2_zcckbh", {"zcckbh"}}, {"ywcl_zcpzk2_zrckbh", {"zrckbh"}}}});  // the lines that name an account

    // Code tables: reference data installed with the program, never upgraded or edited.
    t.push_back({"jzlxdmk", "", "存款类别利率代码库", TableKind::Code,
                 {{"lxbh", I, 0, "序号"}, {"lxzt", T, 10, "存款状态"}, {"lllb", T, 20, "存款类别"},
                  {"lxll", F, 0, "利率"}, {"hints", M, 0, "说明"}},
                 {}});
    // zqytdmk names its name column mc where the name tables use dmmc, and CodeTables::rows
    // selects dm, mc for it by table name.
    t.push_back({"zqytdmk", "", "支取用途代码库", TableKind::Code,
                 {{"dm", T, 8, "代码"}, {"mc", T, 60, "名称"}, {"sm", M, 0, "说明"}}, {}});
    // A single column holds the bank and its number together.
    t.push_back({"khyhjhhdmk", "", "开户银行代码库", TableKind::Code, {{"khyhjhh", T, 100, "开户银行及行号"}}, {}});
    // These six name tables share the columns dm and dmmc. Their names are the ones table_name in
    // code_tables.cpp returns for NameTable, so a table added here needs a matching enum value
    // there before name_of can reach it.
    for (auto [name, title] : {std::pair{"zjlx", "证件类型"}, {"fwlx", "房屋类型"}, {"dwzjlx", "单位证件类型"},
                               {"zijinlx", "资金类型"}, {"ywlx", "业务类型"},
                               {"ywfsfs", "业务发生方式"}})
        t.push_back({name, "", title, TableKind::Code, {{"dm", T, 8, "代码"}, {"dmmc", T, 60, "名称"}}, {}});
    // The three unit-nature levels hold a two-character code dwxz and its name in hints.
    // nature_names looks up characters 1-2, 3-4 and 5-6 of a six-character code in levels 1, 2 and
    // 3.
    for (auto [name, title] : {std::pair{"dwxzdmk1", "单位性质一级"}, {"dwxzdmk2", "单位性质二级"},
                               {"dwxzdmk3", "单位性质三级"}})
        t.push_back({name, "", title, TableKind::Code, {{"dwxz", T, 2, "代码"}, {"hints", T, 60, "名称"}}, {}});
    return t;
}

}  // namespace

// The definitions are built on the first call only. A function-local static is initialised once
// even when threads race, and every later call returns the same vector, so references into it stay
// valid for the whole run.
const std::vector<TableDef>& catalogue() {
    static const std::vector<TableDef> tables = build();
    return tables;
}

}  // namespace store
