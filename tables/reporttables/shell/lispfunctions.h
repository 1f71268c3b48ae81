// The report table module's shell: its description for the entry point, its
// LISP table of 13 functions (codes 1 to 13, none registered for acedInvoke;
// no function reads arguments, none gives a value) and the handlers the table
// names. A handler is declared here and defined in the folder of its table;
// each answers RTNORM when it ran its course and RTCAN or RTERROR when it
// stopped, which LISP never sees.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace reporttables {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// The module's instance: the resources pushed around its dialogs.
HINSTANCE ModuleInstance();

// (pqxb): the horizontal curve table.
int PqxbFn();
// (tfjsb): the earthwork result file of the main road, else one asked for.
int TfjsbFn();
// (bl_drawkb): the blank table forms.
int BlDrawKbFn();
// (bl_handongshulianggsb): the culvert quantity estimate table.
int BlHanDongShuLiangGsbFn();
// (bl_jiaotongbiaozhiylb): the traffic sign list table.
int BlJiaoTongBiaoZhiYlbFn();
// (bl_daoxiandiancgb): the traverse point results table.
int BlDaoXianDianCgbFn();
// (ljsjb): the subgrade design table.
int LjsjbFn();
// (bl_drawssat): the side slope area table.
int BlDrawSsatFn();
// (bl_stakebc): the total length and broken chain stake table.
int BlStakeBcFn();
// (bl_qingchubiaotugclb): the topsoil stripping quantity table.
int BlQingChuBiaoTuGclbFn();
// (bl_drawzzzbb): the stake coordinate table.
int BlDrawZzzbbFn();
// (zdmjb): the land occupation table.
int ZdmjbFn();
// (bl_lujitushifangjsb): the subgrade earth and rock table.
int BlLuJiTuShiFangJsbFn();

} // namespace reporttables

#pragma GCC visibility pop
