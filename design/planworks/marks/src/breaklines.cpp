// Break-line symbols (breaklines.h).
#include "planworks/marks/breaklines.h"
#include "planworks/boards/planhost.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/edgesel.h"
#include "roadstore/dltools.h"

#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "drafting/cadvar.h"
#include "drafting/curves.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/vector2d.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>
#include <memory>

namespace planworks {
namespace {

// Draws break-line symbols as light polylines, in one of two modes chosen at a first prompt.
// Automatic mode takes two sizes from a dialog, then loops over picked centre lines and puts a
// symbol across the road at each. Line mode places one symbol on a single line or polyline and
// removes the stretch of it under the zigzag. Both modes compute the vertices in a geometry
// function that does not touch the drawing and post them through the same helper. Entities are
// opened briefly for reading, and what is needed is copied out before they are closed.
constexpr const wchar_t* kBreakLineLayer = L"Road-BreakLine";
// These defaults repeat the initial values of m_dA and m_dB in the class, so a change to one needs
// the same change to the other.
constexpr double kBreakLineDefaultA = 5.0;
constexpr double kBreakLineDefaultB = 10.0;
// The least size the box takes for A and B (a break line's sizes are
// positive): an input bound, no tolerance.
constexpr double kBreakLineMinValue = 0.001;
constexpr double kBreakLineMaxValue = 1e30;

// Built at namespace scope, so the template is registered before any command can show the dialog.
// The control ids come from the dialog's enum because OnInitDialog attaches its members by the
// same ids; the two labels are never looked up and share 0xFFFF.
const platform::ResourceRegistration kBreakLineResources({
    .dialogs = {{.id = CBreakLineDlg::IDD,
                 .caption = L"道路打断线",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 196, 92},
                 .fontName = L"MS Shell Dlg",
                 .fontSize = 9,
                 .controls = {{CBreakLineDlg::IDC_SLIDE,
                               L"Button",
                               L"",
                               platform::dialogstyle::kChild | BS_OWNERDRAW,
                               {8, 8, 96, 76}},
                              {0xFFFF, L"Static", L"A：", platform::dialogstyle::kChild, {112, 12, 14, 8}},
                              {CBreakLineDlg::IDC_A,
                               L"Edit",
                               L"",
                               platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                               {128, 10, 60, 12}},
                              {0xFFFF, L"Static", L"B：", platform::dialogstyle::kChild, {112, 30, 14, 8}},
                              {CBreakLineDlg::IDC_B,
                               L"Edit",
                               L"",
                               platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP,
                               {128, 28, 60, 12}},
                              {IDOK,
                               L"Button",
                               L"确定",
                               platform::dialogstyle::kChild | BS_DEFPUSHBUTTON | WS_TABSTOP,
                               {112, 52, 76, 14}},
                              {IDCANCEL,
                               L"Button",
                               L"退出",
                               platform::dialogstyle::kChild | WS_TABSTOP,
                               {112, 70, 76, 14}}}}},
});

// A persisted value: the real as text; an older whole number kept as a
// number reads too.
bool ReadKeptValue(const CAcUiDialog& dialog, const wchar_t* name, double& value) {
    CString text;
    if (dialog.GetDialogData(name, text) && !text.IsEmpty()) {
        value = KV::SettingNumber(text, value, dialog.GetDialogKey() + L"\\" + name);
        return true;
    }
    DWORD whole = 0;
    // With neither a text nor a number stored, value is left alone, so the dialog keeps its
    // initial 5 and 10.
    if (!dialog.GetDialogData(name, whole)) return false;
    value = static_cast<double>(whole);
    return true;
}

// Stores the number as text, the form ReadKeptValue looks for first, so a value saved here takes
// precedence over an older whole number.
void KeepValue(CAcUiDialog& dialog, const wchar_t* name, double value) {
    dialog.SetDialogData(name, DL::TrimRight0(value).GetString());
}

// A light polyline through the points on the layer; the null id when the
// drawing refuses it.
AcDbObjectId AddSymbol(const AcGePoint3dArray& points, const wchar_t* layer) {
    // Only x and y are passed on, so the symbol lies flat in the drawing plane whatever the
    // elevation of the line it marks.
    auto* line = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
    line->setLayer(layer);
    AcDbObjectId id;
    if (DL::postToDatabase(line, true, id) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

// The perpendicular of a direction in the drawing plane, the same for both
// modes: d turned a quarter anticlockwise.
AcGeVector3d PlanPerpendicular(const AcGeVector3d& d) {
    // For d = (0.6, 0.8) the result is (-0.8, 0.6). The z of d is ignored, so a sloping direction
    // gives a perpendicular shorter than one.
    const AcGeVector2d n = AcGeVector2d(d.x, d.y).perpVector();
    return AcGeVector3d(n.x, n.y, 0.0);
}

// The point of the curve nearest `from` (not extended); false when the
// curve does not open or has none.
bool NearestOnCurve(AcDbObjectId id, const AcGePoint3d& from, AcGePoint3d& on) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const AcDbCurve* curve = AcDbCurve::cast(entity);
    const bool found = curve != nullptr && curve->getClosestPointTo(from, on, false) == Acad::eOk;
    entity->close();
    return found;
}

// One symbol across the road of the centre line picked at q; false (nothing
// drawn) when the road lacks an edge on a side.
bool DrawRoadBreak(AcDbObjectId centre, const AcGePoint3d& q, double a, double b) {
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, centre) != Acad::eOk) return false;
    Road road;
    if (!road.GetRoadEnt(name, q, true, -1.0, -1.0)) return false;
    // Checked before the last records are taken, since an empty side would give the index -1.
    if (road.m_LRoadEnt.IsEmpty() || road.m_RRoadEnt.IsEmpty()) return false;
    // The last record on each side is taken as the road's outer edge, and its dist is how far the
    // stroke must reach on that side.
    const RoadEnt& first = road.m_LRoadEnt[road.m_LRoadEnt.GetSize() - 1];
    const RoadEnt& second = road.m_RRoadEnt[road.m_RRoadEnt.GetSize() - 1];
    AcGePoint3d p0, p1;
    if (!NearestOnCurve(centre, q, p0) || !NearestOnCurve(first.id, q, p1)) return false;
    AcGeVector3d d = p1 - p0;
    // The direction is flattened before it is measured and normalised, so that the offsets along
    // it are plan distances. An edge point directly above or on the centre point leaves no
    // direction, and nothing is drawn.
    d.z = 0.0;
    if (d.isZeroLength()) return false;
    d.normalize();
    return !AddSymbol(RoadBreakSymbol(p0, d, first.dist, second.dist, a, b), kBreakLineLayer).isNull();
}

// The sizes are asked once and hold for every symbol of the run; changing them means starting the
// command again.
void AutomaticBreakLines() {
    double a = kBreakLineDefaultA;
    double b = kBreakLineDefaultB;
    {
        // The resource override is confined to this block, so it has ended before the picking
        // starts. The layer is made here because AddSymbol only names it and does not create it.
        CAcModuleResourceOverride resources;
        MakePlanLayer(kBreakLineLayer, false);
        CBreakLineDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        a = dialog.m_dA;
        b = dialog.m_dB;
    }
    // The entity filter accepts lines, arcs and both old and light polylines (the wildcard covers
    // either name), and only on the layer "Axis".
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", 0));
    for (;;) {
        CString keywords = L"E";
        AcDbObjectId centre;
        AcGePoint3d q;
        const int rc = DL::mentsel(L"\n 回车退出 / 点取道路中心线:", keywords, filter.get(), centre, q);
        if (rc == 0 || rc == 3) {
            // Enter ends; a pick that missed the centre lines asks again.
            if (KV::GetCADIntVar(L"ERRNO") == 52) return;
            continue;
        }
        if (rc != 2) return;
        // The result is not used: where no symbol can be drawn, for instance on a road without an
        // edge on one side, the loop simply asks for the next pick.
        DrawRoadBreak(centre, q, a, b);
    }
}

// The curve of line mode, its layer, the symbol's point and direction.
struct BreakPlace {
    AcDbObjectId curve;
    CString layer;
    AcGePoint3d point;
    AcGeVector3d direction;
};

// Finds the symbol's point and unit tangent on the curve, either at half its length or nearest to
// the pick. The place is filled only when every step succeeds, so on false the caller's record is
// unchanged.
bool PlaceOnCurve(AcDbObjectId id, bool midpoint, const AcGePoint3d& pick, BreakPlace& place) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    bool placed = false;
    if (const AcDbCurve* curve = AcDbCurve::cast(entity)) {
        double endParam = 0, length = 0, param = 0;
        AcGePoint3d at;
        // The middle is found by length, not by parameter. A polyline with segments of 10 and 30
        // has end parameter 2 and length 40, so the point is at distance 20, inside the second
        // segment; half the parameter would give the vertex at distance 10.
        const bool found = midpoint ? curve->getEndParam(endParam) == Acad::eOk &&
                                          curve->getDistAtParam(endParam, length) == Acad::eOk &&
                                          curve->getPointAtDist(length / 2, at) == Acad::eOk
                                    : curve->getClosestPointTo(pick, at, false) == Acad::eOk;
        AcGeVector3d d;
        if (found && curve->getParamAtPoint(at, param) == Acad::eOk &&
            curve->getFirstDeriv(param, d) == Acad::eOk && !d.isZeroLength()) {
            place.curve = id;
            place.layer = entity->layer();
            place.point = at;
            place.direction = d.normalize();
            placed = true;
        }
    }
    // Closed on success and failure alike: a curve still open for reading could not be opened for
    // writing when LineBreak cuts it. The caller works from the copied layer, point and direction.
    entity->close();
    return placed;
}

// Asks for the place first, then the curve, then the length, and changes the drawing only after
// all three are known, so cancelling at any prompt leaves it as it was.
void LineBreak() {
    acedInitGet(0, L"R");
    ads_point typed = {0, 0, 0};
    const int where = acedGetPoint(nullptr, L"\n 任意点(R)  / <回车中点>:", typed);
    bool midpoint = true;
    // Only the keyword R and Enter go on. With R the symbol sits at the curve point nearest to the
    // later pick; with Enter the pick merely selects the curve. Any other answer, a point
    // included, ends the command.
    if (where == RTKWORD) {
        midpoint = false;
    } else if (where != RTNONE) {
        return;
    }
    CString keywords;
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,*POLYLINE", 0));
    AcDbObjectId picked;
    AcGePoint3d pick;
    if (DL::mentsel(L"\n 请选择一条直线或多段线:", keywords, filter.get(), picked, pick) != 2) return;
    BreakPlace place;
    if (!PlaceOnCurve(picked, midpoint, pick, place)) {
        acutPrintf(L"设置打断线失败!");
        return;
    }
    ads_point from = {place.point.x, place.point.y, place.point.z};
    double length = 0;
    // Enter, zero and negative lengths are refused by the prompt itself, so the length is positive
    // whenever RTNORM comes back.
    acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
    if (acedGetDist(from, L"\n 打断线长度:", &length) != RTNORM) {
        acutPrintf(L"\n用户取消!");
        return;
    }
    const AcGePoint3dArray symbol = LineBreakSymbol(place.point, place.direction, length);
    if (AddSymbol(symbol, place.layer).isNull()) {
        acutPrintf(L"设置打断线失败!");
        return;
    }
    AcGePoint3dArray cuts;
    // The first and last vertices lie on the tangent through the symbol's point, half the length
    // to either side, so a length of 6 opens a straight line by 6.
    cuts.append(symbol[0]);
    cuts.append(symbol[3]);
    AcDbObjectIdArray pieces;
    if (!KV::Break(place.curve, cuts, true, pieces, true)) {
        acutPrintf(L"设置打断线失败!");
        return;
    }
    // The piece between the cuts goes, leaving the curve open at the symbol.
    if (pieces.length() < 2) return;
    AcDbEntity* middle = nullptr;
    if (acdbOpenObject(middle, pieces[1], AcDb::kForWrite) != Acad::eOk) return;
    middle->erase();
    middle->close();
}

} // namespace

// With p0 at the origin, d = (1, 0), o1 = o2 = 10, a = 6 and b = 2 the vertices are (12, 0), (3,
// 0), (3, 2), (-3, -2), (-3, 0) and (-12, 0). The direction must be a unit vector, or all the
// sizes scale with it.
AcGePoint3dArray RoadBreakSymbol(const AcGePoint3d& p0, const AcGeVector3d& d, double o1, double o2, double a,
                                 double b) {
    const AcGeVector3d n = PlanPerpendicular(d);
    const AcGePoint3d v2 = p0 + d * (a / 2);
    const AcGePoint3d v5 = p0 - d * (a / 2);
    AcGePoint3dArray points;
    points.append(p0 + d * (o1 + b));
    points.append(v2);
    points.append(v2 + n * (a / 3));
    points.append(v5 - n * (a / 3));
    points.append(v5);
    points.append(p0 - d * (o2 + b));
    return points;
}

// With p at the origin, d = (1, 0) and l = 6 the vertices are (3, 0), (3, 2), (-3, -2) and (-3,
// 0). LineBreak cuts the curve at the first and last of them, so their positions in the array
// matter.
AcGePoint3dArray LineBreakSymbol(const AcGePoint3d& p, const AcGeVector3d& d, double l) {
    const AcGeVector3d n = PlanPerpendicular(d);
    const AcGePoint3d w1 = p + d * (l / 2);
    const AcGePoint3d w4 = p - d * (l / 2);
    AcGePoint3dArray points;
    points.append(w1);
    points.append(w1 + n * (l / 3));
    points.append(w4 - n * (l / 3));
    points.append(w4);
    return points;
}

CBreakLineDlg::CBreakLineDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {
    // The name is set in the constructor so that it is in place before OnInitDialog reads the kept
    // values.
    SetDialogName(L"planworks:BreakLineDlg");
}

BOOL CBreakLineDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    ReadKeptValue(*this, L"m_dA", m_dA);
    ReadKeptValue(*this, L"m_dB", m_dB);
    m_editA.SubclassDlgItem(IDC_A, this);
    m_editB.SubclassDlgItem(IDC_B, this);
    m_slide.SubclassDlgItem(IDC_SLIDE, this);
    m_editA.SetInputFloat(kBreakLineDefaultA, kBreakLineMinValue, kBreakLineMaxValue, 0, 1, nullptr);
    m_editB.SetInputFloat(kBreakLineDefaultB, kBreakLineMinValue, kBreakLineMaxValue, 0, 1, nullptr);
    // The texts are set after the limits and defaults, so the boxes show the kept values rather
    // than 5 and 10.
    m_editA.SetWindowText(DL::TrimRight0(m_dA));
    m_editB.SetWindowText(DL::TrimRight0(m_dB));
    CString folder;
    KV::GetInstallDir(folder);
    m_slide.SetFileName(folder + L"Commres\\Image\\breakline.sld");
    return TRUE;
}

// Both boxes must hold acceptable numbers before anything is taken. Otherwise the dialog stays
// open with its members and the kept values unchanged, and a bad A stops the check before B is
// looked at.
void CBreakLineDlg::OnOK() {
    CString a, b;
    m_editA.GetWindowText(a);
    m_editB.GetWindowText(b);
    double typedA = 0, typedB = 0;
    if (!ui::TypedNumber(&m_editA, a, typedA) || !ui::TypedNumber(&m_editB, b, typedB)) return;
    // The sign is dropped, so -5 would be taken as 5 and the zigzag and overrun cannot turn inside
    // out.
    m_dA = std::fabs(typedA);
    m_dB = std::fabs(typedB);
    KeepValue(*this, L"m_dA", m_dA);
    KeepValue(*this, L"m_dB", m_dB);
    CAcUiDialog::OnOK();
}

int BreakLineFn() {
    acedGetArgs(); // read and ignored
    KV::SetCADVar(L"CMDECHO", 0);
    acedInitGet(0, L"X");
    wchar_t answer[512] = {};
    const int rc = acedGetKword(L"\n 选线(X) / <回车自动>:", answer);
    // An empty answer returned as RTNORM counts as Enter. A cancelled prompt matches neither
    // branch and falls through to the same void return.
    if (rc == RTNONE || (rc == RTNORM && answer[0] == 0)) {
        AutomaticBreakLines();
    } else if (rc == RTNORM && std::wcscmp(answer, L"X") == 0) {
        LineBreak();
    }
    acedRetVoid();
    return RTNORM;
}

} // namespace planworks
