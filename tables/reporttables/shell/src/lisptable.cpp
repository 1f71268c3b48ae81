// The module's LISP table: the function code is the row's position, 1 for
// "pqxb" to 13 for "bl_stakebc"; codes outside it call nothing. Each row's
// handler is declared and defined in its table's folder.
#include "reporttables/shell/lispfunctions.h"

#include "reporttables/blankforms/drawkbdlg.h"
#include "reporttables/brokenchains/stakebcdlg.h"
#include "reporttables/culverts/culverttable.h"
#include "reporttables/curvetable/pqxbdlg.h"
#include "reporttables/designtables/landoccupationdlg.h"
#include "reporttables/designtables/stakecoorddlg.h"
#include "reporttables/designtables/topsoiltable.h"
#include "reporttables/earthwork/ljtsfjsbtable.h"
#include "reporttables/earthwork/tfjsbdlg.h"
#include "reporttables/sideslope/ssatdlg.h"
#include "reporttables/subgradedesign/ljsjbdlg.h"
#include "reporttables/trafficsigns/signtable.h"
#include "reporttables/traverse/daoxiandiancgb.h"

#include "modulekit/lisptable.h"

namespace reporttables {
namespace {

constexpr modulekit::LispFunction kReportTableRows[] = {
    {L"pqxb", PqxbFn},
    {L"tfjsb", TfjsbFn},
    {L"zdmjb", ZdmjbFn},
    {L"ljsjb", LjsjbFn},
    {L"bl_drawzzzbb", BlDrawZzzbbFn},
    {L"bl_drawkb", BlDrawKbFn},
    {L"bl_qingchubiaotugclb", BlQingChuBiaoTuGclbFn},
    {L"bl_handongshulianggsb", BlHanDongShuLiangGsbFn},
    {L"bl_jiaotongbiaozhiylb", BlJiaoTongBiaoZhiYlbFn},
    {L"bl_daoxiandiancgb", BlDaoXianDianCgbFn},
    {L"bl_lujitushifangjsb", BlLuJiTuShiFangJsbFn},
    {L"bl_drawssat", BlDrawSsatFn},
    {L"bl_stakebc", BlStakeBcFn},
};

const modulekit::LispTable kReportTableLisp(L"reporttables", kReportTableRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kReportTableLisp;
}

} // namespace reporttables
