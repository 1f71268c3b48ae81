// Earthwork volumes, labels, the quantity table and the erase tool.
#include "junctionwork/earthwork/ewkcalc.h"

#include "junctionwork/earthwork/ewkmodel.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/drawsettings.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/roadrecords.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"

#include "base/dialogstyle.h"
#include "base/format.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/planpoint.h"
#include "ge/planegeom.h"

#include <cmath>
#include <memory>

namespace junctionwork {
namespace {

// A triangle's vertex meets its corner point within this square.
constexpr double kVertexMatch = 0.01;
// These registered application names key the volumes in extended data: the first two on each
// triangle, the two totals on the area's boundary.
constexpr const wchar_t* kCutApp = L"WF";
constexpr const wchar_t* kFillApp = L"TF";
constexpr const wchar_t* kTotalCutApp = L"TotalWf";
constexpr const wchar_t* kTotalFillApp = L"TotalTf";
constexpr double kLabelWidthFactor = 0.7;
constexpr double kDefaultTextHeight = 0.8;
constexpr int kLabelDefaultScale = 1000;
// The table's measures in plotted millimetres.
constexpr double kRowHeight = 6, kColumnWidth = 20, kTableWidth = 80, kTableText = 3;

// Only the plan position is interpolated; the height stays that of from. A share of 0.25 between x
// = 0 and x = 8 gives x = 2.
AcGePoint3d Along(const AcGePoint3d& from, const AcGePoint3d& to, double share) {
    return AcGePoint3d(from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share, from.z);
}

// Positive means fill and negative means cut. Differences below the threshold become exactly 0, so
// later sign tests treat such a corner as level.
double Height(double design, double natural) {
    const double h = design - natural;
    return std::fabs(h) < kEwkZeroHeight ? 0 : h;
}

int LabelDrawingScale() {
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kLabelDefaultScale;
    return scale;
}

// Attaches the area's application name to an entity. The name is registered first because extended
// data under an unregistered name is rejected. An empty name leaves the entity unmarked.
void MarkArea(AcDbEntity* entity, const CString& app) {
    if (app.IsEmpty()) return;
    acdbRegApp(app);
    resbuf* data = acutBuildList(1001, static_cast<const wchar_t*>(app), 1000, L"@", 0);
    entity->setXData(data);
    acutRelRb(data);
}

// Creates text centred on the given point and marked for the area. The label layer must already
// exist, which LabelEwkTriangles and EwkTableFn see to before they call this. Returns a null id
// when the text cannot be added.
AcDbObjectId CentredText(const AcGePoint3d& at, const wchar_t* text, double height, const CString& app) {
    auto* t = new AcDbText(at, text, DL::GetTextStyleID(), height, 0);
    t->setHorizontalMode(AcDb::kTextCenter);
    t->setVerticalMode(AcDb::kTextVertMid);
    t->setAlignmentPoint(at);
    t->setWidthFactor(kLabelWidthFactor);
    t->setLayer(kEwkLabelLayer);
    // Colour 256 is ByLayer.
    t->setColorIndex(256);
    MarkArea(t, app);
    AcDbObjectId id;
    if (KV::Append(t, id) != Acad::eOk) {
        delete t;
        return id;
    }
    t->close();
    return id;
}

bool BoundaryApp(AcDbObjectId boundary, CString& app) {
    AcDbEntity* b = nullptr;
    if (acdbOpenObject(b, boundary, AcDb::kForRead) != Acad::eOk) return false;
    const bool found = GetEwkAreaApp(b, app);
    b->close();
    return found;
}

// Returns 0 for an entity that cannot be opened as well as for one without a value, so sums can
// take the result as it is.
double ValueOf(AcDbObjectId id, const wchar_t* app) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return 0;
    double value = 0;
    if (!GetEwkValue(e, app, value)) value = 0;
    e->close();
    return value;
}

} // namespace

// Splits a triangle along the line of zero height. The corner a must have a nonzero height, and b
// and c must be zero or of the opposite sign; kind L'w' says that a lies in cut, any other value
// that it lies in fill. Volumes come back positive in cut and fill. The zero line's ends are
// returned through the optional pointers, and the line itself is drawn only when app is not empty.
void SplitMixedTriangle(wchar_t kind, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, double hA,
                        double hB, double hC, double& cut, double& fill, const CString& app, AcGePoint3d* zeroFrom,
                        AcGePoint3d* zeroTo) {
    hA = std::fabs(hA);
    hB = std::fabs(hB);
    hC = std::fabs(hC);
    // Height varies evenly along an edge, so zero lies at a's share of the summed magnitudes: 1 at
    // a and 3 at b puts it a quarter of the way from a. The sum cannot be 0 while a is nonzero.
    const AcGePoint3d ab = Along(a, b, hA / (hA + hB));
    const AcGePoint3d ac = Along(a, c, hA / (hA + hC));
    AcGePoint3dArray lone;
    lone.append(a);
    lone.append(ac);
    lone.append(ab);
    // The lone part is a pyramid with height only at a. For a (0,0), b (4,0), c (0,4) and heights
    // 1, 3, 3 its area is 0.5 and its volume about 0.167.
    const double alone = std::fabs(ge::polygonArea(lone)) * hA / 3;
    AcGePoint3dArray rest;
    // The corners go around the outline in order; another order would cross the edges and give a
    // wrong area.
    rest.append(ac);
    rest.append(c);
    rest.append(b);
    rest.append(ab);
    const double a2 = std::fabs(ge::polygonArea(rest));
    // The rest is its area times the mean of four corner heights, two of them zero: in the same
    // example 7.5 * 6 / 4 = 11.25. When b or c is zero the zero point falls on that corner, the
    // shape shrinks to a triangle and the divisor becomes 3.
    const double other =
        (hB < kEwkZeroHeight || hC < kEwkZeroHeight) ? (hB + hC) * a2 / 3 : (hB + hC) * a2 / 4;
    if (kind == L'w') {
        cut = alone;
        fill = other;
    } else {
        fill = alone;
        cut = other;
    }
    if (zeroFrom != nullptr) *zeroFrom = ac;
    if (zeroTo != nullptr) *zeroTo = ab;
    // TriangleEarthwork passes an empty name and takes only the numbers and the end points.
    if (app.IsEmpty()) return;
    MakeJunctionLayer(kEwkZeroLineLayer, false);
    auto* line = new AcDbLine(ac, ab);
    line->setLayer(kEwkZeroLineLayer);
    line->setColorIndex(256);
    MarkArea(line, app);
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) delete line;
    else line->close();
}

// Computes the cut and fill of one triangle from signed corner heights, positive for fill. Corners
// of one sign give area times mean height: heights 1, 2, 3 over an area of 6 give a fill of 12.
// Mixed signs go to SplitMixedTriangle, and only then are mixed and the zero line's ends filled
// in.
TriangleVolume TriangleEarthwork(const AcGePoint3d (&p)[3], const double (&raw)[3]) {
    TriangleVolume v;
    double h[3];
    for (int i = 0; i < 3; ++i)
        h[i] = std::fabs(raw[i]) < kEwkZeroHeight ? 0 : raw[i];
    AcGePoint3dArray corners;
    for (const AcGePoint3d& q : p)
        corners.append(q);
    const double area = std::fabs(ge::polygonArea(corners));
    // Zero counts with either sign, so a triangle level at all corners ends here with a fill of 0.
    if (h[0] >= 0 && h[1] >= 0 && h[2] >= 0) {
        v.fill = (h[0] + h[1] + h[2]) * area / 3;
        return v;
    }
    if (h[0] <= 0 && h[1] <= 0 && h[2] <= 0) {
        v.cut = std::fabs((h[0] + h[1] + h[2]) * area / 3);
        return v;
    }
    // The corner of a sign of its own, then the next two in order.
    int lone = 0;
    wchar_t kind = L'w';
    // At this point there is at least one positive and one negative corner, so some corner always
    // matches. With a zero corner two of them qualify, as in 1, -1, 0; the first is taken and
    // either choice gives the same volumes.
    for (int i = 0; i < 3; ++i) {
        const double a = h[i], b = h[(i + 1) % 3], c = h[(i + 2) % 3];
        if (a < 0 && b >= 0 && c >= 0) {
            lone = i;
            kind = L'w';
            break;
        }
        if (a > 0 && b <= 0 && c <= 0) {
            lone = i;
            kind = L't';
            break;
        }
    }
    // The next corners wrap around: for lone = 2 they are 0 and 1.
    const int i1 = (lone + 1) % 3, i2 = (lone + 2) % 3;
    v.mixed = true;
    SplitMixedTriangle(kind, p[lone], p[i1], p[i2], h[lone], h[i1], h[i2], v.cut, v.fill, CString(), &v.zeroFrom,
                       &v.zeroTo);
    return v;
}

// Collects the triangle's vertices and, for each, the area's corner point lying on it. On success
// corners[k] belongs to vertices[k], and callers index both together. The arrays are emptied
// first; after a false result they may be partly filled and no longer match by index.
bool FindTriangleCorners(AcDbObjectId triangle, const CString& app, AcDbObjectIdArray& corners,
                         AcGePoint3dArray& vertices) {
    corners.setLogicalLength(0);
    vertices.setLogicalLength(0);
    AcDb3dPolyline* pline = nullptr;
    if (acdbOpenObject(pline, triangle, AcDb::kForRead) != Acad::eOk) return false;
    AcDbPolyline plan;
    const bool read = pline->toPolyline(plan) == Acad::eOk;
    pline->close();
    if (!read) return false;
    for (unsigned i = 0; i < plan.numVerts(); ++i) {
        AcGePoint3d v;
        plan.getPointAt(i, v);
        vertices.append(v);
    }
    resbuf* filter = acutBuildList(8, kEwkCornerLayer, RTDXF0, L"POINT", 0);
    for (const AcGePoint3d& v : vertices) {
        ArxDbgSelSet set;
        const AcGeVector3d d(kVertexMatch, kVertexMatch, 0);
        // A vertex without a point adds nothing, which leaves corners short and makes the final
        // count fail.
        if (set.crossingSelect(v - d, v + d, filter) != ArxDbgSelSet::kSelected) continue;
        AcDbObjectIdArray found;
        set.asArray(found);
        for (AcDbObjectId id : found) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            // Only this area's corner counts.
            if (IsInEwkArea(e, app)) {
                corners.append(id);
                e->close();
                // At most one point is taken per vertex, so coinciding points cannot push the
                // count beyond the vertices.
                break;
            }
            e->close();
        }
    }
    acutRelRb(filter);
    return vertices.length() == 3 && corners.length() == 3;
}

// Recomputes the whole area: old zero lines go, each triangle gets its own volumes and the
// boundary gets the totals. Only triangles whose three corners are found enter the totals. The
// result is false only when the boundary carries no area name.
bool CalcCrosswayEarthwork(AcDbObjectId boundary) {
    EraseEwkZeroLines(boundary);
    MakeJunctionLayer(kEwkZeroLineLayer, false);
    CString app;
    if (!BoundaryApp(boundary, app)) return false;
    AcDbObjectIdArray triangles;
    GetEwkAreaEntities(boundary, kEwkNetLayer, L"POLYLINE", triangles);
    // The names must be registered before extended data is written under them, as is done directly
    // for the fill value below.
    for (const wchar_t* name : {kCutApp, kFillApp, kTotalCutApp, kTotalFillApp})
        acdbRegApp(name);
    double totalCut = 0, totalFill = 0;
    acedSetStatusBarProgressMeter(L"正在进行土方计算", 0, triangles.length());
    for (int i = 0; i < triangles.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i + 1);
        AcDbObjectIdArray corners;
        AcGePoint3dArray vertices;
        if (!FindTriangleCorners(triangles[i], app, corners, vertices)) continue;
        AcGePoint3d p[3];
        double h[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = vertices[k];
            // The first elevation is the design one and the second the natural one, which gives
            // Height its sign: 12.5 over 12.0 is 0.5 of fill.
            h[k] = Height(GetEwkCornerElev(corners[k], true), GetEwkCornerElev(corners[k], false));
        }
        const TriangleVolume v = TriangleEarthwork(p, h);
        // TriangleEarthwork draws nothing, so the zero line is drawn here, where the area's name
        // is known.
        if (v.mixed) {
            auto* line = new AcDbLine(v.zeroFrom, v.zeroTo);
            line->setLayer(kEwkZeroLineLayer);
            line->setColorIndex(256);
            MarkArea(line, app);
            AcDbObjectId id;
            if (KV::Append(line, id) != Acad::eOk) delete line;
            else line->close();
        }
        SetEwkValue(triangles[i], kCutApp, v.cut);
        // The second value joins the first: both stay on the triangle.
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, triangles[i], AcDb::kForWrite) == Acad::eOk) {
            resbuf* data = acutBuildList(1001, kFillApp, 1040, v.fill, 0);
            e->setXData(data);
            acutRelRb(data);
            e->close();
        }
        totalCut += v.cut;
        totalFill += v.fill;
    }
    acedRestoreStatusBar();
    // The totals are stored on the boundary, where EwkTableFn reads them without computing
    // anything again.
    SetEwkValue(boundary, kTotalCutApp, totalCut);
    SetEwkValue(boundary, kTotalFillApp, totalFill);
    return true;
}

// Writes fill with a plus and cut with a minus, fill first: a cut of 2.5 and a fill of 1 give
// "+1.000-2.500". A volume under the zero threshold is left out, and when both are, the label is
// "0".
CString EwkVolumeLabel(double cut, double fill) {
    const bool hasCut = std::fabs(cut) >= kEwkZeroHeight, hasFill = std::fabs(fill) >= kEwkZeroHeight;
    if (hasCut && !hasFill) return platform::Format(L"-%.3f", cut).c_str();
    if (hasCut && hasFill) return platform::Format(L"+%.3f-%.3f", fill, cut).c_str();
    if (hasFill) return platform::Format(L"+%.3f", fill).c_str();
    return L"0";
}

// ---- the recalculation choice ---------------------------------------------------

namespace {

// Builds the dialog in memory, with its sizes in dialog units. The check boxes toggle themselves,
// so their state needs no click handlers.
platform::ResourceTable TfSelectTemplate() {
    platform::DialogTemplate d{.id = CTfSelectDlg::IDD,
                               .caption = L"土方计算",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 132, 49},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
    d.controls.push_back({CTfSelectDlg::IDC_NATURAL, L"Button", L"重新计算已定义点的自然标高", check, {7, 5, 120, 10}});
    d.controls.push_back({CTfSelectDlg::IDC_DESIGN, L"Button", L"重新计算已定义点的设计标高", check, {7, 19, 120, 10}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {17, 34, 35, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {75, 34, 35, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered while the program's static objects are set up, since the dialog's constructor passes
// this module to its base class.
const platform::ResourceRegistration kTfSelectResources(TfSelectTemplate());

} // namespace

CTfSelectDlg::CTfSelectDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kTfSelectResources.Module()) {}

// Runs in both directions: it ticks the boxes from the members when the dialog opens and reads
// them back on OK.
void CTfSelectDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_NATURAL, m_nNatural);
    DDX_Check(dx, IDC_DESIGN, m_nDesign);
}

BOOL CTfSelectDlg::OnInitDialog() {
    // A box can be cleared only where some corner already has the value.
    GetDlgItem(IDC_NATURAL)->EnableWindow(m_nNatural == 0);
    // A member set to 1 before DoModal locks its box as ticked, and 0 leaves the choice to the
    // user. The members must therefore be set before the dialog opens; the base call below then
    // shows them.
    GetDlgItem(IDC_DESIGN)->EnableWindow(m_nDesign == 0);
    return CAcUiDialog::OnInitDialog();
}

// ---- labels, the table, the erase tool ---------------------------------------------

void LabelEwkTriangles(const AcDbObjectIdArray& triangles) {
    MakeJunctionLayer(kEwkLabelLayer, false);
    double height = kDefaultTextHeight;
    if (!GetCrossWayTxtH(height) || !(height > 0)) height = kDefaultTextHeight;
    // The height is scaled to the drawing: 0.8 stays 0.8 at 1:1000 and becomes 0.4 at 1:500.
    height *= LabelDrawingScale() / 1000.0;
    for (AcDbObjectId id : triangles) {
        AcDb3dPolyline* pline = nullptr;
        if (acdbOpenObject(pline, id, AcDb::kForRead) != Acad::eOk) break;
        double x = 0, y = 0;
        AcDbPolyline plan;
        pline->toPolyline(plan);
        for (unsigned i = 0; i < plan.numVerts(); ++i) {
            AcGePoint3d v;
            plan.getPointAt(i, v);
            x += v.x;
            y += v.y;
        }
        double cut = 0, fill = 0;
        const bool hasCut = GetEwkValue(pline, kCutApp, cut);
        const bool hasFill = GetEwkValue(pline, kFillApp, fill);
        CString app;
        GetEwkAreaApp(pline, app);
        // The values are copied out by now, so the triangle is closed before its label is added.
        pline->close();
        // Only computed triangles are labelled.
        if (!hasCut && !hasFill) continue;
        DebugPrintf(L"\nwf=%f", cut);
        // The mean of the three vertices is the centroid, which always lies inside the triangle:
        // (0,0), (3,0), (0,3) puts the label at (1,1). The fixed divisor relies on there being
        // three vertices.
        CentredText(AcGePoint3d(x / 3, y / 3, 0), EwkVolumeLabel(cut, fill), height, app);
    }
}

int EwkDimFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetVoid();
    MakeJunctionLayer(kEwkLabelLayer, false);
    // The -3 group limits the choice to polylines with extended data under either volume name, so
    // triangles that were never computed cannot be selected.
    resbuf* filter = acutBuildList(RTDXF0, L"POLYLINE", 8, kEwkNetLayer, -3, 1001, L"WF,TF", 0);
    ArxDbgSelSet set;
    const bool chosen =
        set.userSelect(L"\n选择要标注土方的三角网(经过土方计算的三角网):", nullptr, filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    if (!chosen) return RTNORM;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    LabelEwkTriangles(ids);
    return RTNORM;
}

// Draws the quantity table from stored values only. The return value starts as nil and turns to T
// after the last cell, so each early exit reports nil to the caller.
int EwkTableFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetNil();
    AcDbObjectId boundary;
    if (!SelectEarthworkBoundary(boundary)) return RTNORM;
    CString app;
    BoundaryApp(boundary, app);
    const double cut = ValueOf(boundary, kTotalCutApp), fill = ValueOf(boundary, kTotalFillApp);
    AcDbObjectIdArray slopes;
    // Every entity type on the slope layer is accepted; those without a value add 0.
    GetEwkAreaEntities(boundary, kEwkSlopeLayer, L"*", slopes);
    DebugPrintf(L"\n bpidArr.length() = %d", slopes.length());
    double slopeCut = 0, slopeFill = 0;
    for (AcDbObjectId id : slopes) {
        slopeCut += ValueOf(id, kEwkSlopeCutApp);
        slopeFill += ValueOf(id, kEwkSlopeFillApp);
    }
    ads_point corner;
    if (acedGetPoint(nullptr, L"\n请选择表格的左上角:", corner) != RTNORM) return RTNORM;
    MakeJunctionLayer(kEwkLabelLayer, false);
    // Divides plotted millimetres into drawing units. At 1:500 c is 2, so a 6 mm row is 3 units
    // high and the 80 mm table 40 units wide.
    const double c = 1000.0 / LabelDrawingScale();
    // The total width has to stay four times the column width, or the horizontal lines would not
    // end at the last vertical one.
    const double r = kRowHeight / c, w = kColumnWidth / c, width = kTableWidth / c, text = kTableText / c;
    const AcGePoint3d o(corner[0], corner[1], 0);
    auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        auto* l = new AcDbLine(a, b);
        l->setLayer(kEwkLabelLayer);
        l->setColorIndex(256);
        AcDbObjectId id;
        if (KV::Append(l, id) != Acad::eOk) delete l;
        else l->close();
    };
    // Three rows need four horizontal lines and four columns need five vertical ones. The picked
    // point is the top left corner, so rows go down in negative y.
    for (int row = 0; row <= 3; ++row)
        line(o + AcGeVector3d(0, -row * r, 0), o + AcGeVector3d(width, -row * r, 0));
    for (int column = 0; column <= 4; ++column)
        line(o + AcGeVector3d(column * w, 0, 0), o + AcGeVector3d(column * w, -3 * r, 0));
    const CString cells[3][4] = {
        {L"编号:" + app, L"交叉口", L"边坡", L"合计"},
        {L"填方(m^3)", KV::FloatToStr(fill, 3), KV::FloatToStr(slopeFill, 3), KV::FloatToStr(fill + slopeFill, 3)},
        {L"挖方(m^3)", KV::FloatToStr(cut, 3), KV::FloatToStr(slopeCut, 3), KV::FloatToStr(cut + slopeCut, 3)},
    };
    // Each text sits in the middle of its cell: at 1:1000 row 1, column 2 is 50 to the right of
    // the corner and 9 below it.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            CentredText(o + AcGeVector3d(w / 2 + column * w, -(r / 2 + row * r), 0), cells[row][column], text, app);
    acedRetT();
    return RTNORM;
}

// Erases one kind of earthwork entity for a selected area, chosen by the first argument: 0 the
// net, 1 the zero lines, 2 the labels, 3 the corner points. Another number erases nothing and
// still returns T. A missing or non-integer argument ends before the user is asked for anything.
int EwkDeleteToolsFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetNil();
    const resbuf* arg = acedGetArgs();
    if (arg == nullptr || (arg->restype != RTSHORT && arg->restype != RTLONG)) {
        acutPrintf(L"\n错误：参数不匹配");
        return RTNORM;
    }
    // A Lisp integer can arrive as short or long, and each type has its own field in the result
    // buffer.
    const int kind = arg->restype == RTSHORT ? arg->resval.rint : static_cast<int>(arg->resval.rlong);
    AcDbObjectId boundary;
    if (!SelectEarthworkBoundary(boundary)) return RTNORM;
    switch (kind) {
    case 0: EraseEwkNet(boundary); break;
    case 1: EraseEwkZeroLines(boundary); break;
    case 2: EraseEwkLabels(boundary); break;
    case 3: EraseEwkCornerPoints(boundary); break;
    default: break;
    }
    acedRetT();
    return RTNORM;
}

} // namespace junctionwork
