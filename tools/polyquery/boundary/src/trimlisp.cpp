// (dwgtrimobj) and (dwgbreakobj): the user picks the boundary and selects
// the entities; the result set is freed, as is every set made here.
#include "polyquery/boundary/trimlisp.h"

#include "polyquery/polyquery.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"

namespace polyquery {
namespace {

// Picks the boundary and selects the entities, then runs the cut; nothing
// changes when either is not given.
template <class Cut> void AtPickedBoundary(Cut cut) {
    ads_name boundary;
    ads_point at;
    if (acedEntSel(L"\n选择一个边界:", boundary, at) != RTNORM) return;
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    if (acdbGetObjectId(id, boundary) != Acad::eOk || acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
        return;
    entity->close(); // the cut opens it for itself
    ArxDbgSelSet selection;
    selection.userSelect(L"\n选择要裁剪的实体:");
    ads_name set;
    selection.asAdsName(set);
    ads_name result = {0, 0};
    cut(set, boundary, result);
    acedSSFree(result);
}

} // namespace

int LispTrimAtBoundary() {
    acedRetVoid();
    AtPickedBoundary([](ads_name set, ads_name boundary, ads_name result) {
        DwgTrimObj(set, boundary, 1, 1, result);
    });
    return RTNORM;
}

int LispBreakAtBoundary() {
    acedRetVoid();
    AtPickedBoundary([](ads_name set, ads_name boundary, ads_name result) { DwgBreakObj(set, boundary, result); });
    return RTNORM;
}

} // namespace polyquery
