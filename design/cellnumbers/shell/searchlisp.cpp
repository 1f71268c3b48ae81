// "def": the closed-region search on lines the user selects, with its
// progress traces; the network lines stay in the drawing.
#include "shell.h"

#include "cellnumbers/cells/gridsearch.h"
#include "cellnumbers/search/bordersearch.h"
#include "cellnumbers/search/tracestamp.h"

#include "modulekit/lispargs.h"

#include "drafting/arxtrace.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "hostui/hostwnd.h"

#include <vector>

namespace cellnumbers::shell {

// Asks for lines, cuts them into a network on a layer of its own and searches that network for
// closed regions, with a time stamp before each progress message. The ids pass from the selection
// through `chosen` to `network`, and the search reads only `network`, so the network has to be
// built first. The regions and polygons found live in local containers and end with the call. An
// empty selection returns before anything is drawn.
int DefFn() {
    modulekit::LispArgs args(acedGetArgs());
    CAcModuleResourceOverride resources;
    ArxDbgSelSet selection;
    // Group 0 is the entity type; the exact name LINE keeps arcs and polylines out of the
    // selection.
    ArxDbgRbList lines(acutBuildList(0, L"LINE", RTNONE));
    if (selection.userSelect(L"\n请选择要处理的直线", nullptr, lines.data()) != ArxDbgSelSet::kSelected) {
        acutPrintf(L"\n Nothing selected!");
        return RTCAN;
    }
    AcDbObjectIdArray chosen;
    selection.asArray(chosen);
    TraceTimeStamp();
    DebugARXPrintf(L"\n 开始创建网格...");
    AcDbObjectIdArray network;
    CBorderSearch::DefineBoundaryLines(chosen, L"KV_DL_AREA_BORDERLING", 255, network);
    TraceTimeStamp();
    DebugARXPrintf(L"创建网格线ＯＫ");
    TraceTimeStamp();
    DebugARXPrintf(L"\n 开始搜索网格...");
    std::vector<AcDbObjectIdArray> regions;
    std::vector<AcGePoint3dArray> polygons;
    CBorderSearch::SearchRegions(network, regions, polygons);
    TraceTimeStamp();
    DebugARXPrintf(L"\n 搜索网格完成...");
    std::vector<CGridSearch::GRIDCELL> cells;
    for (const AcGePoint3dArray& polygon : polygons)
        cells.emplace_back(polygon);
    cells.clear();
    TraceTimeStamp();
    DebugARXPrintf(L"\n 网格数组构建完成...");
    return RTNORM;
}

} // namespace cellnumbers::shell
