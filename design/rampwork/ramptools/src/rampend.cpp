/*
 * Rounds the end between two picked edge curves: an arc kept clear of both edges, plus a straight
 * line from each arc end back to its edge. DrawEndMostArcFn picks the edges and opens the dialog,
 * whose OK and refresh buttons both read the controls, erase the previous result and run
 * DesignEnd. DesignEnd sets an undo mark first, so a failed attempt or a cancelled preview can be
 * rolled back to it. The ids of the arc and the two lines stay in the dialog between clicks, for
 * EraseResult to remove and TrimEdge to cut with.
 */
#include "rampwork/ramptools/rampend.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/numbertext.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ui/dialog.h"
#include "commonkit/inisetting.h"

#include <cmath>
#include <cwchar>

namespace rampwork::ramptools {

namespace {

using platform::dialogstyle::kChild;
using E = CEndOfRampDesignDlg;

// LoadSettings and SaveSettings keep their values under this dialog name, so changing it loses
// what users have stored.
constexpr const wchar_t* kEndDialogName = L"rampwork:DBYJ";
// What a missing setting gives, for all five values.
constexpr double kMissingSetting = 5;

// Rectangles are in dialog units and the tab order follows the order of the list. The labels share
// the id -1 because no code addresses them; an edit needs its own id, since ReadControls and
// WriteControls find it by that.
const platform::ResourceRegistration kEndResources({
    .dialogs = {{.id = E::IDD,
                 .caption = L"端部圆角",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 200, 150},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{static_cast<UINT>(-1), L"Static", L"C1:", kChild | SS_LEFT, {7, 9, 20, 8}},
                              {E::IDC_C1, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {30, 7, 55, 12}},
                              {static_cast<UINT>(-1), L"Static", L"C2:", kChild | SS_LEFT, {100, 9, 20, 8}},
                              {E::IDC_C2, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {123, 7, 55, 12}},
                              {static_cast<UINT>(-1), L"Static", L"L1:", kChild | SS_LEFT, {7, 27, 20, 8}},
                              {E::IDC_L1, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {30, 25, 55, 12}},
                              {static_cast<UINT>(-1), L"Static", L"L2:", kChild | SS_LEFT, {100, 27, 20, 8}},
                              {E::IDC_L2, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {123, 25, 55, 12}},
                              {static_cast<UINT>(-1), L"Static", L"R:", kChild | SS_LEFT, {7, 45, 20, 8}},
                              {E::IDC_R, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {30, 43, 55, 12}},
                              {E::IDC_TRIM, L"Button", L"自动修剪", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, {7, 64, 60, 10}},
                              {E::IDC_REVERSE, L"Button", L"反向", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, {80, 64, 40, 10}},
                              {E::IDC_ADJUST_VIEW, L"Button", L"调整视区", kChild | BS_PUSHBUTTON | WS_TABSTOP, {7, 126, 45, 14}},
                              {E::IDC_REFRESH, L"Button", L"刷新图形", kChild | BS_PUSHBUTTON | WS_TABSTOP, {56, 126, 45, 14}},
                              {E::IDC_OK, L"Button", L"确定", kChild | BS_PUSHBUTTON | WS_TABSTOP, {105, 126, 40, 14}},
                              {E::IDC_CANCEL, L"Button", L"取消", kChild | BS_PUSHBUTTON | WS_TABSTOP, {150, 126, 40, 14}}}}},
});

// OSMODE 0 for the scope: the host commands' points do not snap.
class NoSnapScope {
public:
    // The user's snap mode is read before it is set to 0, as the destructor has to put that value
    // back on whichever path leaves the scope.
    NoSnapScope() : m_osmode(KV::GetCADIntVar(L"OSMODE")) { KV::SetCADVar(L"OSMODE", 0); }
    ~NoSnapScope() { KV::SetCADVar(L"OSMODE", m_osmode); }
    // Not copyable: a second copy would restore OSMODE a second time, at the end of its own life.
    NoSnapScope(const NoSnapScope&) = delete;
    NoSnapScope& operator=(const NoSnapScope&) = delete;

private:
    int m_osmode;
};

// Null when the drawing has no entity yet. OffsetCurveByCommand calls it before and after the
// command to find out what was added.
AcDbObjectId LastEntity() {
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
    return id;
}

// The host's "offset" of the curve by the distance towards the side point;
// the copy, or null.
AcDbObjectId OffsetCurveByCommand(AcDbObjectId curve, double distance, const AcGePoint3d& side) {
    ads_name name;
    if (acdbGetAdsName(name, curve) != Acad::eOk) return AcDbObjectId();
    const AcDbObjectId before = LastEntity();
    const ads_point point = {side.x, side.y, side.z};
    // The arguments answer the prompts in order: distance, curve, side point, then an empty reply
    // to end the command, which would otherwise ask for another curve.
    if (acedCommand(RTSTR, L"offset", RTREAL, distance, RTENAME, name, RTPOINT, point, RTSTR, L"", RTNONE) != RTNORM)
        return AcDbObjectId();
    const AcDbObjectId after = LastEntity();
    // RTNORM tells only that the command ran, not that it made a copy. An unchanged last entity
    // means there is none, and returning it would let DesignEnd erase something unrelated.
    return after == before ? AcDbObjectId() : after;
}

// The first meeting point of the two curves, on them or extended; false
// with the reason printed.
bool IntersectCurves(AcDbObjectId a, AcDbObjectId b, AcGePoint3d& at) {
    AcDbCurve* one = nullptr;
    AcDbCurve* two = nullptr;
    if (acdbOpenObject(one, a, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n 打开实体失败");
        return false;
    }
    if (acdbOpenObject(two, b, AcDb::kForRead) != Acad::eOk) {
        one->close();
        acutPrintf(L"\n 打开实体失败");
        return false;
    }
    AcGePoint3dArray points;
    // Real crossings are tried first. Extending both curves is the fallback for offsets that stop
    // short of each other, and could otherwise add crossings far from the end.
    one->intersectWith(two, AcDb::kOnBothOperands, points);
    if (points.isEmpty()) one->intersectWith(two, AcDb::kExtendBoth, points);
    // Closed before the result is tested, so both exits leave the curves free for DesignEnd to
    // erase.
    one->close();
    two->close();
    if (points.isEmpty()) {
        acutPrintf(L"\n 选中两个实体偏移,c1,c2,后找不到交点!");
        return false;
    }
    at = points[0];
    return true;
}

// The foot of `to` on the curve itself, not on its extension. DesignEnd uses it for the arc's
// centre and again for the arc's middle.
bool ClosestOn(AcDbObjectId curve, const AcGePoint3d& to, AcGePoint3d& point) {
    AcDbCurve* entity = nullptr;
    if (acdbOpenObject(entity, curve, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n 打开实体失败");
        return false;
    }
    const bool ok = entity->getClosestPointTo(to, point) == Acad::eOk;
    entity->close();
    return ok;
}

// The point L along the edge from F, away from `middle` (the edge's point
// under the arc's middle), clamped to the edge.
bool PointAlongCurveBeyond(AcDbObjectId edge, const AcGePoint3d& F, const AcGePoint3d& middle, double L,
                           AcGePoint3d& out) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, edge, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n 打开实体失败");
        return false;
    }
    double s = 0, sm = 0, endParam = 0, length = 0;
    curve->getDistAtPoint(F, s);
    curve->getDistAtPoint(middle, sm);
    curve->getEndParam(endParam);
    curve->getDistAtParam(endParam, length);
    // Distances run from the curve's start, so the side of F on which `middle` lies gives the
    // direction. With F at 20, middle at 30 and L 5 the result is 15; with middle at 10 it is 25.
    s = s >= sm ? s + L : s - L;
    // Near an end of the edge the point stops at that end: F at 3, going back by 5, gives -2 and
    // so 0.
    s = std::max(0.0, std::min(s, length));
    const bool ok = curve->getPointAtDist(s, out) == Acad::eOk;
    curve->close();
    return ok;
}

// Once appended, the line belongs to the database and may only be closed. If the append fails it
// is still owned here and is deleted; the caller gets a null id.
AcDbObjectId AddLine(const AcGePoint3d& a, const AcGePoint3d& b) {
    auto* line = new AcDbLine(a, b);
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return AcDbObjectId();
    }
    line->close();
    return id;
}

} // namespace

BEGIN_MESSAGE_MAP(CEndOfRampDesignDlg, CAcUiDialog)
ON_BN_CLICKED(CEndOfRampDesignDlg::IDC_OK, &CEndOfRampDesignDlg::OnOKButton)
ON_BN_CLICKED(CEndOfRampDesignDlg::IDC_REFRESH, &CEndOfRampDesignDlg::OnRefresh)
ON_BN_CLICKED(CEndOfRampDesignDlg::IDC_CANCEL, &CEndOfRampDesignDlg::OnCancelButton)
ON_BN_CLICKED(CEndOfRampDesignDlg::IDC_ADJUST_VIEW, &CEndOfRampDesignDlg::OnAdjustView)
END_MESSAGE_MAP()

CEndOfRampDesignDlg::CEndOfRampDesignDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// To be called before DoModal. Each pick lies on its own edge and serves as the side point when
// the other edge is offset.
void CEndOfRampDesignDlg::SetEdges(AcDbObjectId edge1, AcDbObjectId edge2, const AcGePoint3d& pick1,
                                   const AcGePoint3d& pick2) {
    m_edge[0] = edge1;
    m_edge[1] = edge2;
    m_pick[0] = pick1;
    m_pick[1] = pick2;
}

// A value with no usable stored text falls back to kMissingSetting. A flag counts as set only when
// it was found and equals 1, so a first run starts with both boxes unchecked.
void CEndOfRampDesignDlg::LoadSettings() {
    const struct {
        const wchar_t* key;
        double* value;
    } kValues[] = {{L"sC1", &m_C1}, {L"sC2", &m_C2}, {L"sL1", &m_L1}, {L"sL2", &m_L2}, {L"sR", &m_R}};
    for (const auto& v : kValues) {
        CString text;
        GetDialogData(v.key, text);
        *v.value = KV::SettingNumber(text, kMissingSetting, GetDialogKey() + L"\\" + v.key);
    }
    DWORD flag = 0;
    m_trim = GetDialogData(L"IfCheck", flag) && flag == 1 ? 1 : 0;
    flag = 0;
    m_reverse = GetDialogData(L"IfFX", flag) && flag == 1 ? 1 : 0;
}

void CEndOfRampDesignDlg::SaveSettings() {
    const struct {
        const wchar_t* key;
        double value;
    } kValues[] = {{L"sC1", m_C1}, {L"sC2", m_C2}, {L"sL1", m_L1}, {L"sL2", m_L2}, {L"sR", m_R}};
    for (const auto& v : kValues)
        SetDialogData(v.key, DL::FormatString(v.value, 3).GetString());
    SetDialogData(L"IfCheck", static_cast<DWORD>(m_trim == 1 ? 1 : 0));
    SetDialogData(L"IfFX", static_cast<DWORD>(m_reverse == 1 ? 1 : 0));
}

// Called at the start of both OK and refresh, so the members match the controls before DesignEnd
// uses them.
void CEndOfRampDesignDlg::ReadControls() {
    const struct {
        int id;
        double* value;
    } kEdits[] = {{IDC_C1, &m_C1}, {IDC_C2, &m_C2}, {IDC_L1, &m_L1}, {IDC_L2, &m_L2}, {IDC_R, &m_R}};
    for (const auto& e : kEdits) {
        CString text;
        GetDlgItemText(e.id, text);
        // An edit that holds no number keeps the value (the typed rule).
        ui::ReadTypedNumber(text, *e.value);
    }
    m_trim = IsDlgButtonChecked(IDC_TRIM) ? 1 : 0;
    m_reverse = IsDlgButtonChecked(IDC_REVERSE) ? 1 : 0;
}

void CEndOfRampDesignDlg::WriteControls() {
    const struct {
        int id;
        double value;
    } kEdits[] = {{IDC_C1, m_C1}, {IDC_C2, m_C2}, {IDC_L1, m_L1}, {IDC_L2, m_L2}, {IDC_R, m_R}};
    for (const auto& e : kEdits)
        SetDlgItemText(e.id, DL::FormatString(e.value, 3));
    CheckDlgButton(IDC_TRIM, m_trim);
    CheckDlgButton(IDC_REVERSE, m_reverse);
}

BOOL CEndOfRampDesignDlg::OnInitDialog() {
    // The name comes before LoadSettings, because stored dialog data is looked up under it.
    SetDialogName(kEndDialogName);
    CAcUiDialog::OnInitDialog();
    LoadSettings();
    m_drawn = false;
    WriteControls();
    return TRUE;
}

// The arc's centre O lies C + R from each edge, where the two offsets meet, so the arc of radius R
// passes C short of each edge. With C1 = 5 and R = 8 the first offset is 13 and the arc's end T[0]
// is 8 from O, leaving 5 to the edge. On success `onEdge1` and `onEdge2` are the edge points
// nearest the arc's middle, which TrimEdge later picks.
bool CEndOfRampDesignDlg::DesignEnd(AcGePoint3d& onEdge1, AcGePoint3d& onEdge2) {
    // The mark has to precede the first offset, so that fail() takes back the helper curves as
    // well as a partly drawn result. After a success it stays for OnCancelButton.
    KV::UndoM();
    NoSnapScope noSnap;
    auto fail = [] {
        KV::UndoB(); // everything of the attempt back to the mark
        return false;
    };
    // Each edge is offset towards the pick on the other one, which brings both copies into the
    // space between the edges.
    const AcDbObjectId offset1 = OffsetCurveByCommand(m_edge[0], m_C1 + m_R, m_pick[1]);
    const AcDbObjectId offset2 = OffsetCurveByCommand(m_edge[1], m_C2 + m_R, m_pick[0]);
    if (offset1.isNull() || offset2.isNull()) {
        acutPrintf(L"\n 打开实体失败");
        return fail();
    }
    AcGePoint3d O;
    if (!IntersectCurves(offset1, offset2, O)) return fail();
    AcGePoint3d F[2], T[2];
    for (int i = 0; i < 2; ++i) {
        if (!ClosestOn(m_edge[i], O, F[i])) return fail();
        const AcGeVector3d towards = F[i] - O;
        // A centre lying on the edge gives no direction for the arc's end, and normal() needs a
        // nonzero vector.
        if (towards.isZeroLength()) return fail();
        T[i] = O + towards.normal() * m_R;
    }
    // The offsets served only to find O. The earlier failure exits need no erase of their own,
    // since the undo removes them.
    KV::Erase(offset1);
    KV::Erase(offset2);
    const double a1 = ge::angleOf(T[0].x - O.x, T[0].y - O.y), a2 = ge::angleOf(T[1].x - O.x, T[1].y - O.y);
    // The counter-clockwise angle from the first arc end to the second, wrapped into one turn.
    // Ends at 350 and 80 degrees give 80 - 350 + 360 = 90.
    const double e = std::fmod(a2 - a1 + ge::kTwoPi, ge::kTwoPi);
    // An AcDbArc runs counter-clockwise from start to end, so the order of the angles chooses the
    // arc. For e = 90 degrees the plain case starts at the first end and sweeps 90; reversed, it
    // starts at the second and sweeps the other 270.
    const bool fromFirst = m_reverse == 1 ? e > ge::kPi : e <= ge::kPi;
    auto* arc = new AcDbArc(O, m_R, fromFirst ? a1 : a2, fromFirst ? a2 : a1);
    double sweep = arc->endAngle() - arc->startAngle();
    // An arc that crosses angle 0 has an end angle below its start: 80 - 350 = -270, plus a full
    // turn gives 90. Without this its middle would fall on the opposite side of the circle.
    if (sweep < 0) sweep += ge::kTwoPi;
    const AcGePoint3d M = O + ge::directionAt(arc->startAngle() + sweep / 2) * m_R;
    if (KV::Append(arc, m_arc) != Acad::eOk) {
        delete arc;
        return fail();
    }
    arc->close();
    // The feet of the arc's middle tell PointAlongCurveBeyond which way along each edge is
    // inwards, so they have to be found before E1 and E2.
    if (!ClosestOn(m_edge[0], M, onEdge1) || !ClosestOn(m_edge[1], M, onEdge2)) return fail();
    AcGePoint3d E1, E2;
    if (!PointAlongCurveBeyond(m_edge[0], F[0], onEdge1, m_L1, E1) ||
        !PointAlongCurveBeyond(m_edge[1], F[1], onEdge2, m_L2, E2))
        return fail();
    m_line1 = AddLine(T[0], E1);
    m_line2 = AddLine(T[1], E2);
    return !m_line1.isNull() && !m_line2.isNull() ? true : fail();
}

// Clears the ids as well, so a repeated call does nothing. An entity that is already erased, for
// instance by an undo, is just forgotten.
void CEndOfRampDesignDlg::EraseResult() {
    for (AcDbObjectId* id : {&m_arc, &m_line1, &m_line2}) {
        if (!id->isNull() && !id->isErased()) KV::Erase(*id);
        *id = AcDbObjectId();
    }
}

// The arc and both lines act as cutting edges, and `at` tells the command which piece of the edge
// to remove: the one under the arc's middle, between the two connecting lines.
void CEndOfRampDesignDlg::TrimEdge(AcDbObjectId edge, const AcGePoint3d& at) {
    ads_name set = {0, 0}, name;
    for (AcDbObjectId cutter : {m_line1, m_arc, m_line2}) {
        if (acdbGetAdsName(name, cutter) != Acad::eOk) continue;
        // A null set name makes acedSSAdd create the set; later cutters are added to it.
        if (set[0] == 0 && set[1] == 0)
            acedSSAdd(name, nullptr, set);
        else
            acedSSAdd(name, set, set);
    }
    ads_name edgeName;
    if (acdbGetAdsName(edgeName, edge) == Acad::eOk) {
        const ads_point point = {at.x, at.y, at.z};
        // The dot calls the built-in command even where TRIM has been redefined. The RTLB to RTLE
        // list is an entity with its pick point, as entsel gives it; the empty replies end the
        // choice of cutters and then the command.
        acedCommand(RTSTR, L".trim", RTPICKS, set, RTSTR, L"", RTLB, RTENAME, edgeName, RTPOINT, point, RTLE,
                    RTSTR, L"", RTNONE);
    }
    // The host allows a limited number of open selection sets, so this one is released.
    acedSSFree(set);
}

// The settings are saved before the design, so typed values are kept even when it fails. The old
// result goes first, otherwise a preview from refresh would remain beneath the final one.
void CEndOfRampDesignDlg::OnOKButton() {
    ReadControls();
    SaveSettings();
    EraseResult();
    AcGePoint3d onEdge1, onEdge2;
    if (!DesignEnd(onEdge1, onEdge2)) return; // its reason printed; the dialog stays open
    if (m_trim == 1) {
        // DesignEnd's own scope has ended by now, so snapping is switched off again for the trim
        // picks.
        NoSnapScope noSnap;
        TrimEdge(m_edge[0], onEdge1);
        TrimEdge(m_edge[1], onEdge2);
    }
    EndDialog(IDOK);
}

// EraseResult runs before DesignEnd sets its mark, so undoing this preview on cancel does not
// bring the previous one back.
void CEndOfRampDesignDlg::OnRefresh() {
    ReadControls();
    EraseResult();
    AcGePoint3d onEdge1, onEdge2;
    m_drawn = DesignEnd(onEdge1, onEdge2);
    DL::ClearScreen();
}

void CEndOfRampDesignDlg::OnCancelButton() {
    if (m_drawn) KV::UndoB(); // what the last refresh drew
    m_drawn = false;
    EndDialog(IDCANCEL);
}

// Enter reaches the dialog as IDOK rather than IDC_OK; this sends it the same way as the button.
void CEndOfRampDesignDlg::OnOK() {
    OnOKButton();
}

// Esc and the caption's close box arrive here, so they also undo a drawn preview.
void CEndOfRampDesignDlg::OnCancel() {
    OnCancelButton();
}

// The point itself is not used. The open prompt leaves the drawing free for panning and zooming
// while the dialog is hidden, and any answer brings the dialog back.
void CEndOfRampDesignDlg::OnAdjustView() {
    ShowWindow(SW_HIDE);
    ads_point point;
    acedInitGet(0, nullptr);
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", point);
    ShowWindow(SW_SHOW);
}

// Leaving either prompt is a normal end, not an error. The dialog works on the two curves and on
// the picks moved onto them.
int DrawEndMostArcFn() {
    (void)acedGetArgs();
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", RTNONE));
    AcDbObjectId edge[2];
    AcGePoint3d point[2];
    const wchar_t* prompts[2] = {L"\n 选择实体边线1:", L"\n 选择实体边线2:"};
    for (int i = 0; i < 2; ++i) {
        for (;;) {
            CString keywords;
            AcGePoint3d pick;
            const int rc = DL::mentsel(prompts[i], keywords, filter.get(), edge[i], pick);
            if (rc == 3 || rc == 4) {
                // At the second prompt the first edge is already highlighted and has to be reset
                // before leaving.
                if (i == 1) KV::Unhighlight(edge[0], AcDbFullSubentPath(), 0);
                return RTNORM;
            }
            if (rc != 2) continue;
            AcDbCurve* curve = nullptr;
            if (acdbOpenObject(curve, edge[i], AcDb::kForRead) != Acad::eOk) continue;
            // A pick can lie slightly off the curve; its nearest point on the curve is kept as the
            // side point.
            curve->getClosestPointTo(pick, point[i]);
            curve->close();
            KV::Highlight(edge[i], AcDbFullSubentPath(), 0);
            break;
        }
    }
    {
        // The dialog template is looked up in the current resource module, so this module's is
        // pushed for the run and has to be popped afterwards.
        acDocManager->pushResourceHandle(platform::ThisModule());
        CEndOfRampDesignDlg dialog(nullptr, platform::ThisModule());
        dialog.SetEdges(edge[0], edge[1], point[0], point[1]);
        dialog.DoModal();
        acDocManager->popResourceHandle();
    }
    KV::Unhighlight(edge[0], AcDbFullSubentPath(), 0);
    KV::Unhighlight(edge[1], AcDbFullSubentPath(), 0);
    return RTNORM;
}

} // namespace rampwork::ramptools
