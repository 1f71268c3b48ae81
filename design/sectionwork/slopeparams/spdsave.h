// What "确定" of the slope parameter dialog decides before it writes the
// road's slope parameters (.spd): the checks of both sides in their order,
// with the list the error belongs to, and whether the save starts the
// dynamic update of the data that depends on the slope parameters.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/slpdata.h"

#include "mfc/cstring.h"

namespace sectionwork {

// Where a save was stopped: the stake list shows segment errors and "没有数据
// 需要保存。", the range list shows range errors.
enum class SpdSaveFault { kNone, kSegments, kRanges, kNoData };

struct SpdSaveCheck {
    SpdSaveFault fault = SpdSaveFault::kNone;
    CString error; // the balloon tip's text; empty when the save may go on
};

// Sorts both sides' segments, then checks the left segments, the left
// ranges, the right segments and the right ranges, stopping at the first
// failure; empty segments are removed on the way. Both sides without a
// segment stop with "没有数据需要保存。".
SpdSaveCheck CheckSpdForSave(HDM::CNewRoadSpd& road, double minStake, double maxStake, double step);

// What the dynamic update decision of a save looks at, taken before the
// file is written.
struct SpdUpdateFacts {
    bool updateOn = false;   // the check "关联更新"
    CString registered;      // the project's slope parameter file of the stake code
    CString path;            // the file the dialog writes
    bool fileExists = false; // whether that file existed before the write
    int mode = 0;            // the mode "无组件布置时" now
    int referenceMode = 0;   // and when the dialog opened
};

// True when the save is to start the dynamic update: the check is on, the
// dialog writes the project's file of the stake code (compared as canonical
// paths), and the file is new, or the parameters differ from the reference,
// or, without slope data, the mode changed.
bool SpdNeedDynUpdate(const SpdUpdateFacts& facts, const HDM::CNewRoadSpd& working,
                      const HDM::CNewRoadSpd& reference);

// "打开": reads the chosen file; only when it reads do the dialog's path, its
// working parameters and its mode become the file's. A file that does not
// read (the reader has shown why) leaves all three as they were.
bool OpenSpdFile(const CString& chosen, CString& path, HDM::CNewRoadSpd& working, int& mode);

// The stake range of the listed segments after a file is opened: the start
// of the first and the end of the last; false, with -1e30 and 1e30, when
// there is none (both pages are then disabled).
bool SpdListedStakeRange(const HDM::CNewSpdArray& listed, double& minStake, double& maxStake);

} // namespace sectionwork

#pragma GCC visibility pop
