#pragma once
// The centre's deposit import file "palvor_jcyw.dbf" (DownloadKind::Jcyw, 38 fields, jczje 10th,
// fhmc 21st): first deposits (初存) for places the unit's registry lacks and for households of
// the model without a sealed account, continued deposits (续存) into accounts of the model, with
// the codes as the centre writes them, now and then in capitals. Faulty variants for tests.
//
//   auto model = tools::build_centre_model({"000001"}, {});
//   tools::add_import_records(model, {.continued = 4});
//   tools::CentreDownload centre(std::move(model));
//   centre.write_file(tools::DownloadKind::Jcyw, dir / "palvor_jcyw.dbf");
//   centre.write_archive(tools::DownloadKind::Jcyw, dir / "palvor_jcyw.arj");
//   centre.write_file(tools::DownloadKind::Jcyw, dir / "bad.dbf", tools::import_fault(tools::ImportFault::Swapped10And21));
#include "centre_download.h"

namespace tools {

struct ImportSize {
    int new_communities = 1;  // communities the registry lacks ("新城家园1期"…)
    int new_buildings = 1;    // per new community, each with a 到幢 初存 (current)
    int new_households = 2;   // per new building, each with a 到户 初存 (current)
    int continued = 4;        // 续存 into the model's first building and household accounts
    int sealed = 2;           // 到户 初存 of a sealed account for households that have none
};

// Appends the records to model.import_records, in an order unlike the import's (new places
// last), so that the import's own order shows.
void add_import_records(CentreModel& model, const ImportSize& size = {});

enum class ImportFault {
    OtherUnit,        // dwbh of another unit in every record
    FieldMissing,     // 37 fields: the remark left out
    Swapped10And21,   // jczje and fhmc change places
    DuplicateZh,      // record `row` repeats the bank account of record 0
    TypeW,            // record `row` is of type "W" (到单位)
};

FileVariant import_fault(ImportFault fault, int row = 1);

}  // namespace tools
