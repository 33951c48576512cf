#pragma once
// dBase layouts of the files the program writes for the centre and for print: each field named
// once with its type, width and decimals. A text field is as wide as the catalogue allows its
// source column, so a value the live table accepts reaches the file whole.
#include <string>
#include <vector>

#include "store/dbf_field.h"

namespace exchange {

// C field as wide as `table`.`column` of the catalogue (bytes), at least `minimum` bytes.
store::DbfField text_from(std::string name, const char* table, const char* column, int minimum = 1);

// The deposit report file and its template, "zfzj_dwjk_sb_jc.dbf": one row per deposit line.
// The deposit roster's print file is a copy of the same template.
inline constexpr const char* kDepositReportFile = "zfzj_dwjk_sb_jc.dbf";
const std::vector<store::DbfField>& deposit_report_layout();

}  // namespace exchange
