#pragma once
// The printed forms of the unit's own records: "单  位  登  记  信  息  表" over the registration
// row and "单  位  开  户  信  息  表" over the account-opening row, A4 portrait, laid out ready for
// the preview, the printer or a PDF.
#include "ui/report/page_model.h"

namespace store {
class Database;
}

namespace registry {

ui::report::Document registration_form(store::Database& db);
ui::report::Document unit_account_form(store::Database& db);

}  // namespace registry
