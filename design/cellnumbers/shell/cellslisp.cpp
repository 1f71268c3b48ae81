// "cellnumbers_sbwg": the grid cells of a region the user names, with their
// corner points and cell markers; "testsearch": the same search on a
// boundary and curves the user picks, for region "A1".
#include "shell.h"

#include "cellnumbers/cells/gridsearch.h"
#include "cellnumbers/regions/regionnumbers.h"

#include "modulekit/lispargs.h"

#include "roadcore/frame/roadrecords.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "hostui/hostwnd.h"

namespace cellnumbers::shell {
namespace {

// The cells of the region: corner points and markers are replaced only when
// the cells were found, so a failed run keeps what the region had.
void RunGridSearch(const AcDbObjectIdArray& curves, AcDbObjectId boundary, const wchar_t* regionName) {
    CGridSearch search(curves);
    search.SetBoundary(boundary);
    search.m_regionName = regionName;
    search.m_networkLayer = kGridNetworkLayer;
    if (search.BuildGrid()) search.SearchCells();
}

} // namespace

int SbwgFn() {
    modulekit::LispArgs args(acedGetArgs());
    CKvSysVar echo(L"CMDECHO", 0);
    CKvSysVar snaps(L"OSMODE", 0);
    MakeGridLayer(kPointLayer);
    const int number = AskRegionNumber(L"\n输入区域编号", true);
    if (number < 0) return RTNORM;
    const CString name = RegionName(number);
    AcDbObjectId boundary;
    if (!FindRegionBoundary(name, boundary)) return RTNORM;
    AcDbExtents extents;
    {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, boundary, AcDb::kForRead) != Acad::eOk) return RTNORM;
        const Acad::ErrorStatus status = curve->getGeomExtents(extents);
        curve->close();
        if (status != Acad::eOk) return RTNORM;
    }
    ArxDbgRbList filter(
        acutBuildList(0, L"Line,Pline,Arc", -3, 1001, static_cast<const wchar_t*>(name), RTNONE));
    AcDbObjectIdArray lines;
    SelectInRegionView(lines, extents, filter.data());
    RunGridSearch(lines, boundary, name);
    return RTNORM;
}

int TestSearchFn() {
    modulekit::LispArgs args(acedGetArgs());
    CAcModuleResourceOverride resources;
    ArxDbgUiPrEntity pick(L"\n请选择边界线", nullptr);
    pick.addAllowedClass(AcDbPolyline::desc());
    pick.setAllowNone(true);
    if (pick.go() != ArxDbgUiPrBase::kOk) {
        acutPrintf(L"没有选择边界实体！");
        return RTCAN;
    }
    ArxDbgRbList filter(acutBuildList(0, L"*LINE,ARC", RTNONE));
    ArxDbgSelSet selection;
    if (selection.userSelect(L"\n请选择要处理的曲线:", nullptr, filter.data()) != ArxDbgSelSet::kSelected) {
        acutPrintf(L"\n Nothing selected!");
        return RTCAN;
    }
    AcDbObjectIdArray curves;
    selection.asArray(curves);
    RunGridSearch(curves, pick.objectId(), L"A1");
    return RTNORM;
}

} // namespace cellnumbers::shell
