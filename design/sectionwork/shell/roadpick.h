// The road prompt of the module's commands: a centre-line pick with free
// input, Enter for the main road and (for the ground elevation input) a
// stake list file, in the three forms the commands use. A road is its
// stake code and the ids of its centre-line entities (layer "AXIS" with the
// application "DOZI_" + code), from which the caller builds its stake model.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

namespace sectionwork::shell {

enum class RoadPrompt {
    // "\n回车提取主道路信息 / 自由输入 Z / 选择已定义桩号的道路中心线:",
    // asked again after a miss; no main road shows a message box.
    kDesign,
    // "\n 选取桩号线 或[自由输入(Z)/导入桩号列表文件(I)]<主道路桩号线>:",
    // asked again after a miss; no main road prints two lines.
    kGroundInput,
    // "\n请选择已经定义桩号的道路中心线或[自由输入(Z)]<提取主桩号道路信息>",
    // asked once.
    kSlopeStyle,
};

enum class RoadPickResult {
    kRoad,       // stakeCode and ids
    kFreeInput,  // "Z"
    kImportList, // "I" (kGroundInput only)
    kNoMainRoad, // Enter without a main road in the drawing, told the user
    kCancelled,  // Esc
    kEnded,      // nothing usable picked, or (kSlopeStyle) a road told missing
    kError,      // kSlopeStyle: the entity picked has no stake code, told the user
};

struct RoadPick {
    RoadPickResult result = RoadPickResult::kEnded;
    CString stakeCode;
    AcDbObjectIdArray ids;
};

// `typedPicked` and `typedMain` limit the road's entities of a picked road
// and of the main road to lines, arcs and polylines.
RoadPick PickRoadCentreLine(RoadPrompt form, bool typedPicked, bool typedMain);

} // namespace sectionwork::shell

#pragma GCC visibility pop
