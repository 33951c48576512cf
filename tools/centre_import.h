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
//
// The layout (the importer reads fields by name and checks only the count and positions 10, 21):
//    1 dwbh N(6)       unit            14 grjc_yjlx C(3) abl/abz     27 fwxz C(2)   unused
//    2 jcmxfl C(1)     Z/H (W, Q)      15 grbl N(10,4)               28 dy C(16)
//    3 ckzt C(2)       hq/dq/fc        16 gr_jce N(14,2)             29 cg C(16)
//    4 cklb C(10)      wxjj_03…        17 xqmc C(60)                 30 fh C(16)
//    5 jczt C(2)       cc/xc           18 xqdz C(100)                31 xm C(30)
//    6 jcfs C(20)      zffs_zp…        19 zmc C(60)                  32 zjlx C(2)   01/02/03
//    7 ph C(16)        cheque number   20 zlx C(4)     gc/dc         33 sfzh C(30)
//    8 zh C(30)        bank account    21 fhmc C(48)                 34 jzmj N(10,2)
//    9 ckbh C(10)      unused          22 cs N(3)                    35 fgcbj N(12,2)
//   10 jczje N(14,2)   dw_jce+gr_jce   23 slzmj N(12,2)              36 dj N(10,2)
//   11 dwjc_yjlx C(3)  abl/abz         24 sldj N(10,2)               37 zj N(14,2)
//   12 dwbl N(10,4)                    25 slzje N(14,2)              38 bzxx C(60)  remark, unused
//   13 dw_jce N(14,2)                  26 fwfl C(6)    fgf/jzjf/spf/jjsyf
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
