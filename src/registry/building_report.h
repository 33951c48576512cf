#pragma once
// The building list "幢  信  息  表": A4 portrait, 32 rows a page, the rows and order of the
// window's list (one community or all), amounts in their shortest form.
#include <memory>
#include <string>

#include "registry/building_registry.h"
#include "ui/report/paged_list_report.h"

namespace registry {

// `xqmc` is the community's name as the window shows it ("所有下属小区" when all are listed).
std::unique_ptr<ui::report::PagedListReport> make_building_report(store::Database& db, const palvor::AppState& state,
                                                                  BuildingSort sort, long long xqbh,
                                                                  const std::string& xqmc);

}  // namespace registry
