// The totals table: the sums of a region's cells and slopes and the table
// that shows them.
#include "cellnumbers/totals/totalstable.h"

#include "cellnumbers/regions/regionnumbers.h"

#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace cellnumbers {
namespace {

// Adds up the fill and cut stored as extended data on a region's entities and draws them as a
// table of three rows and four columns. Cells and slopes are summed by two calls of the same
// function into separate totals, and a missing value counts as 0. The sums select through the
// region's view, so the drawing function saves the user's view before them and restores it after.
// Only then does it ask for the corner, from which every line and text is placed.
double ValueOf(OxData& data, const wchar_t* app) {
    double value = 0.0;
    if (data.GetxData(app, 1040, value) < 0) return 0.0;
    return value;
}

CString Fixed(double value, int decimals) {
    CString text;
    text.Format(L"%.*f", decimals, value);
    return text;
}

} // namespace

// Adds to `fill` and `cut` instead of setting them, so the caller starts them at zero. False means
// the boundary could not be opened or measured, and both are left as they were; a region with no
// matching entities still returns true.
bool SumRegionEarthwork(double& fill, double& cut, const wchar_t* regionName, AcDbObjectId boundary, bool slope) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, boundary, AcDb::kForRead) != Acad::eOk) return false;
    AcDbExtents extents;
    const Acad::ErrorStatus status = curve->getGeomExtents(extents);
    // Closed before the status is checked, so the early return does not leave the boundary open.
    curve->close();
    if (status != Acad::eOk) return false;
    // Cells carry the region's name as the application name of their extended data, so the filter
    // alone picks the region. Slope lines share the application "BH" and hold the name as a string
    // inside it, which is why they need the check in the loop.
    ArxDbgRbList filter(slope ? acutBuildList(0, L"LINE,LWPOLYLINE,ARC", 8, L"PP-TF-BJ", -3, 1001, L"BH", RTNONE)
                              : acutBuildList(0, L"INSERT", 8, L"PP-TF-PT", -3, 1001, regionName, RTNONE));
    AcDbObjectIdArray ids;
    SelectInRegionView(ids, extents, filter.data());
    for (int i = 0; i < ids.length(); ++i) {
        OxData data(ids[i]);
        if (slope) {
            CString owner;
            if (data.GetxData(L"BH", 1000, owner) < 0 || owner.CompareNoCase(regionName) != 0) continue;
        }
        fill += ValueOf(data, L"TF");
        cut += ValueOf(data, L"WF");
    }
    return true;
}

bool DrawTotalsTable(const wchar_t* regionName, AcDbObjectId boundary) {
    int scale = 1000;
    DL::GetDrawingScale(scale);
    int decimals = 3;
    DL::GetDimPrec(decimals);
    // A negative precision passed to "%.*f" counts as not given and would print six decimals.
    if (decimals < 0) decimals = 0;
    double height = 2.5;
    DL::GetTextHeight(height);
    // The sizes are given for 1:1000. At 1:500 the factor is 0.5, so a column is 10 wide, a row 5
    // high and a text height of 2.5 becomes 1.25.
    const double s = scale / 1000.0;
    height *= s;
    const double w = 20.0 * s;
    const double h = 10.0 * s;

    AcDbViewTableRecord saved;
    CadView::CCadView::GetCurrentView(saved);
    double cellFill = 0.0;
    double cellCut = 0.0;
    double slopeFill = 0.0;
    double slopeCut = 0.0;
    SumRegionEarthwork(cellFill, cellCut, regionName, boundary, false);
    SumRegionEarthwork(slopeFill, slopeCut, regionName, boundary, true);
    // Restored before the prompt, so the corner is picked in the user's own view and leaving with
    // Enter needs no further cleanup.
    CadView::CCadView::SetCurrentView(saved, 1);
    DebugPrintf(L"\n土方量:[%.3f,%.3f,%.3f,%.3f]", cellFill, cellCut, slopeFill, slopeCut);

    ArxDbgUiPrPoint corner(L"回车退出 / <点取表格左上角>", nullptr);
    corner.setAllowNone(true);
    if (corner.go() != ArxDbgUiPrBase::kOk) return false;
    const AcGePoint3d p = corner.value();
    AcDbObjectId id;
    for (int k = 0; k <= 3; ++k)
        KV::CreateLine(AcGePoint3d(p.x, p.y - k * h, p.z), AcGePoint3d(p.x + 4 * w, p.y - k * h, p.z), id);
    for (int j = 0; j <= 4; ++j)
        KV::CreateLine(AcGePoint3d(p.x + j * w, p.y, p.z), AcGePoint3d(p.x + j * w, p.y - 3 * h, p.z), id);
    // Places are counted in columns and rows from the top-left corner, with y going down, so a
    // half is the middle of a cell. At 1:1000, (1.5, 0.5) lies 30 right of the corner and 5 below
    // it.
    const auto at = [&](double column, double row) { return AcGePoint2d(p.x + column * w, p.y - row * h); };
    const auto text = [&](const wchar_t* value, double column, double row) {
        DL::Text(value, at(column, row), height, DL::kMidCenter, 0.0);
    };
    text(L"合计m^3", 1.5, 0.5);
    text(L"边坡m^3", 2.5, 0.5);
    text(L"总计m^3", 3.5, 0.5);
    text(L"填方(+)m^3", 0.5, 1.5);
    text(L"挖方(-)m^3", 0.5, 2.5);
    text(Fixed(cellFill, decimals), 1.5, 1.5);
    text(Fixed(cellCut, decimals), 1.5, 2.5);
    text(Fixed(slopeFill, decimals), 2.5, 1.5);
    text(Fixed(slopeCut, decimals), 2.5, 2.5);
    // Added before rounding, so the total can differ from the sum of the printed parts: with no
    // decimals, 0.4 and 0.4 print as 0 and 0 but total 1.
    text(Fixed(cellFill + slopeFill, decimals), 3.5, 1.5);
    text(Fixed(cellCut + slopeCut, decimals), 3.5, 2.5);
    return true;
}

} // namespace cellnumbers
