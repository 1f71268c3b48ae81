// Sidewalk tree pits along a road edge (treepits.h).
#include "planworks/facilities/treepits.h"

#include "facilityprompts.h"

#include "planworks/greenbelts/greenbeltproc.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <numbers>

namespace planworks {
namespace {

using platform::dialogstyle::kChild;

// Pits are put on this layer by DrawPit, and TreePitsFn makes sure it exists before anything is
// drawn.
constexpr const wchar_t* kTreePitLayer = L"PP-PMTREE";
// Least value for the length, width, diameter and spacing boxes. The spacing is also the step of
// the loops in LayPitsAlongCurve, and a step of zero would never reach the end point.
constexpr double kTreePitLeast = 0.1;
constexpr double kTreePitMost = 99999;
// ERRNO of an entity pick answered with Enter.
constexpr int kTreePitPickEnter = 52;

// The dialog template is built in code and registered when the module's statics are constructed.
// WS_GROUP on the first button of each radio pair keeps the two pairs independent: without it on
// the whole-road button, choosing a layout would clear the pit shape. Labels share the id 0xFFFF
// because no code addresses them.
const platform::ResourceRegistration kTreePitResources({
    .dialogs =
        {{.id = CDrawSCDlg::IDD,
          .caption = L"人行道树池",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 220, 150},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CDrawSCDlg::IDC_RECT_PIT,
                L"Button",
                L"矩形树池",
                kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                {8, 8, 60, 10}},
               {CDrawSCDlg::IDC_ROUND_PIT, L"Button", L"圆形树池", kChild | BS_AUTORADIOBUTTON, {8, 22, 60, 10}},
               {0xFFFF, L"Static", L"长度:", kChild, {76, 9, 30, 8}},
               {CDrawSCDlg::IDC_LENGTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {108, 7, 40, 12}},
               {0xFFFF, L"Static", L"宽度:", kChild, {152, 9, 24, 8}},
               {CDrawSCDlg::IDC_WIDTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {176, 7, 38, 12}},
               {0xFFFF, L"Static", L"直径:", kChild, {76, 23, 30, 8}},
               {CDrawSCDlg::IDC_DIAMETER, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {108, 21, 40, 12}},
               {0xFFFF, L"Static", L"树 池 中 心 间 距:", kChild, {8, 44, 96, 8}},
               {CDrawSCDlg::IDC_SPACING, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {108, 42, 60, 12}},
               {0xFFFF, L"Static", L"树池距道路边线距离:", kChild, {8, 62, 96, 8}},
               {CDrawSCDlg::IDC_EDGE_DIST, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {108, 60, 60, 12}},
               {CDrawSCDlg::IDC_WHOLE_ROAD,
                L"Button",
                L"整条路布设",
                kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                {8, 84, 70, 10}},
               {CDrawSCDlg::IDC_SEGMENTED, L"Button", L"分段布置", kChild | BS_AUTORADIOBUTTON, {90, 84, 70, 10}},
               {CDrawSCDlg::IDC_CONFIRM,
                L"Button",
                L"确定",
                kChild | BS_DEFPUSHBUTTON | WS_TABSTOP,
                {104, 128, 52, 14}},
               {CDrawSCDlg::IDC_CLOSE, L"Button", L"取消", kChild | WS_TABSTOP, {160, 128, 52, 14}}}}},
});

// Asks for one point and writes it to the output only when the answer is a real point, so a
// cancelled prompt leaves the caller's value as it was. With a base point the editor draws a
// rubber-band line from it to the cursor.
bool TreePitPoint(const wchar_t* prompt, const AcGePoint3d* base, AcGePoint3d& point) {
    ads_point answer = {0, 0, 0};
    // RSG_NONULL refuses an empty Enter, and it holds for the next acedGet call only, so it has to
    // be set again before each prompt.
    acedInitGet(RSG_NONULL, nullptr);
    int rc;
    if (base != nullptr) {
        const ads_point from = {base->x, base->y, base->z};
        rc = acedGetPoint(from, prompt, answer);
    } else {
        rc = acedGetPoint(nullptr, prompt, answer);
    }
    if (rc != RTNORM) return false;
    point.set(answer[0], answer[1], answer[2]);
    return true;
}

// Gives both ends of a curve and its full length, measured as the distance along the curve at its
// end parameter. The chain of && stops at the first failure, so the outputs may be partly filled
// when the result is false and must not be used then.
bool TreePitCurveEnds(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end, double& length) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    double endParam = 0;
    return curve.openStatus() == Acad::eOk && curve->getStartPoint(start) == Acad::eOk &&
           curve->getEndPoint(end) == Acad::eOk && curve->getEndParam(endParam) == Acad::eOk &&
           curve->getDistAtParam(endParam, length) == Acad::eOk;
}

} // namespace

int TreePitsFn() {
    acedGetArgs(); // read and ignored
    KV::UndoM();
    if (!DL::MakeLayer(kTreePitLayer, false)) KV::CreateLayer(kTreePitLayer, L"Continuous", 7, false);
    AcApDocument* doc = acDocManager->curDocument();
    // The lock is taken once around the dialog and the drawing that follows it, and is released
    // below only if it was really obtained.
    const bool locked = doc != nullptr && acDocManager->lockDocument(doc) == Acad::eOk;
    {
        // Declared before the dialog, so it is destroyed after it; the block ends both before the
        // document is unlocked.
        CAcModuleResourceOverride resources;
        CDrawSCDlg dialog;
        // Layout starts only after the modal loop has ended, so the picks are not blocked by the
        // dialog. From here on the code works from the member values, because the controls no
        // longer exist. A cancelled pick just ends the command.
        if (dialog.DoModal() == IDOK) dialog.LayoutTreePits();
    }
    if (locked) acDocManager->unlockDocument(doc);
    acedRetVoid();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CDrawSCDlg, CAcUiDialog)
ON_BN_CLICKED(CDrawSCDlg::IDC_RECT_PIT, &CDrawSCDlg::OnRectPit)
ON_BN_CLICKED(CDrawSCDlg::IDC_ROUND_PIT, &CDrawSCDlg::OnRoundPit)
ON_BN_CLICKED(CDrawSCDlg::IDC_WHOLE_ROAD, &CDrawSCDlg::OnWholeRoad)
ON_BN_CLICKED(CDrawSCDlg::IDC_SEGMENTED, &CDrawSCDlg::OnSegmented)
ON_BN_CLICKED(CDrawSCDlg::IDC_CONFIRM, &CDrawSCDlg::OnConfirm)
ON_BN_CLICKED(CDrawSCDlg::IDC_CLOSE, &CDrawSCDlg::OnCancel)
END_MESSAGE_MAP()

CDrawSCDlg::CDrawSCDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

BOOL CDrawSCDlg::OnInitDialog() {
    // The name is set before any GetDialogData call, since the stored settings are kept under it.
    SetDialogName(L"VORL:DRAWSC");
    CAcUiDialog::OnInitDialog();
    m_editLength.SubclassDlgItem(IDC_LENGTH, this);
    m_editWidth.SubclassDlgItem(IDC_WIDTH, this);
    m_editDiameter.SubclassDlgItem(IDC_DIAMETER, this);
    m_editSpacing.SubclassDlgItem(IDC_SPACING, this);
    m_editEdgeDist.SubclassDlgItem(IDC_EDGE_DIST, this);
    // The bounds are set before ShowValues writes the current sizes, which replace the starting
    // value of 5 given here.
    for (CSuperEdit* edit : {&m_editLength, &m_editWidth, &m_editDiameter, &m_editSpacing})
        edit->SetInputFloat(5, kTreePitLeast, kTreePitMost, 0, 0, nullptr);
    // Unlike the sizes, this distance may be 0, which puts the pit centres on the road edge
    // itself; SelectEdge then skips the side prompt.
    m_editEdgeDist.SetInputFloat(5, 0, kTreePitMost, 0, 0, nullptr);
    LoadSettings();
    ShowValues();
    ApplyPitType();
    return TRUE;
}

// Overwrites the member defaults with what an earlier run stored. It must run before ShowValues,
// which copies the members to the controls.
void CDrawSCDlg::LoadSettings() {
    DWORD number = 0;
    // A stored number above the last known choice is ignored and the default stays. The number is
    // unsigned, so a stored -1 reads as a huge value and is refused too.
    if (GetDialogData(L"nSCType", number) && number <= kRoundPit) m_nSCType = static_cast<int>(number);
    if (GetDialogData(L"nZIbs", number) && number <= kBetweenPoints) m_nZIbs = static_cast<int>(number);
    ReadFacilityValue(*this, L"sDiameter", m_dDiameter);
    ReadFacilityValue(*this, L"sLength", m_dLength);
    ReadFacilityValue(*this, L"sWidth", m_dWidth);
    ReadFacilityValue(*this, L"sSCZXDist", m_dSpacing);
    ReadFacilityValue(*this, L"sSCDLBXDist", m_dEdgeDist);
}

// The keys must match those in LoadSettings exactly, or a value would be written and never found
// again.
void CDrawSCDlg::SaveSettings() {
    SetDialogData(L"nSCType", static_cast<DWORD>(m_nSCType));
    SetDialogData(L"nZIbs", static_cast<DWORD>(m_nZIbs));
    KeepFacilityValue(*this, L"sDiameter", m_dDiameter, true);
    KeepFacilityValue(*this, L"sLength", m_dLength, true);
    KeepFacilityValue(*this, L"sWidth", m_dWidth, true);
    KeepFacilityValue(*this, L"sSCZXDist", m_dSpacing, true);
    KeepFacilityValue(*this, L"sSCDLBXDist", m_dEdgeDist, true);
}

// Brings the members up to date with the screen. Both radio pairs are read as "second button
// checked or else the first", so each member always ends up with one of its two values.
void CDrawSCDlg::ReadControls() {
    m_editDiameter.GetWindowValue(m_dDiameter);
    m_editLength.GetWindowValue(m_dLength);
    m_editWidth.GetWindowValue(m_dWidth);
    m_editSpacing.GetWindowValue(m_dSpacing);
    m_editEdgeDist.GetWindowValue(m_dEdgeDist);
    m_nSCType = IsDlgButtonChecked(IDC_ROUND_PIT) == BST_CHECKED ? kRoundPit : kRectPit;
    m_nZIbs = IsDlgButtonChecked(IDC_SEGMENTED) == BST_CHECKED ? kBetweenPoints : kWholeRoad;
}

void CDrawSCDlg::ShowValues() {
    m_editDiameter.SetWindowValue(m_dDiameter);
    m_editLength.SetWindowValue(m_dLength);
    m_editWidth.SetWindowValue(m_dWidth);
    m_editSpacing.SetWindowValue(m_dSpacing);
    m_editEdgeDist.SetWindowValue(m_dEdgeDist);
    // CheckRadioButton clears every button whose id lies between the first two arguments, so the
    // ids of a pair must stay next to each other with no other radio button between them.
    CheckRadioButton(IDC_RECT_PIT, IDC_ROUND_PIT, m_nSCType == kRoundPit ? IDC_ROUND_PIT : IDC_RECT_PIT);
    CheckRadioButton(IDC_WHOLE_ROAD, IDC_SEGMENTED, m_nZIbs == kBetweenPoints ? IDC_SEGMENTED : IDC_WHOLE_ROAD);
}

// Only the boxes that matter for the current shape can be edited. The disabled ones keep their
// values, which are still read and saved.
void CDrawSCDlg::ApplyPitType() {
    const BOOL rectangle = m_nSCType == kRectPit ? TRUE : FALSE;
    m_editLength.EnableWindow(rectangle);
    m_editWidth.EnableWindow(rectangle);
    m_editDiameter.EnableWindow(!rectangle);
}

void CDrawSCDlg::OnRectPit() {
    // Text typed so far has to be read first, because ShowValues below rewrites every box from the
    // members and would otherwise undo it.
    ReadControls();
    m_nSCType = kRectPit;
    ApplyPitType();
    ShowValues();
}

void CDrawSCDlg::OnRoundPit() {
    ReadControls();
    m_nSCType = kRoundPit;
    ApplyPitType();
    ShowValues();
}

void CDrawSCDlg::OnWholeRoad() {
    m_nZIbs = kWholeRoad;
}

void CDrawSCDlg::OnSegmented() {
    m_nZIbs = kBetweenPoints;
}

// Settings are stored before the dialog closes, so they are kept even if the user then cancels the
// edge pick. The cancel button does not pass through here and stores nothing.
void CDrawSCDlg::OnConfirm() {
    ReadControls();
    SaveSettings();
    EndDialog(IDOK);
}

// Lets the user pick the road edge and, when the pits stand off it, a point on the wanted side. On
// true the edge is left highlighted and the caller must remove the highlight; on false nothing
// stays highlighted.
bool CDrawSCDlg::SelectEdge(AcDbObjectId& edge, AcGePoint3d& side) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 0));
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 回车退出 / 选择路幅边线:", keywords, filter.get(), edge, at);
        if (rc == 2) break;
        // Result 3 covers both a click on nothing and a plain Enter, and ERRNO tells them apart: a
        // miss asks again, while Enter falls through and ends the pick.
        if (rc == 3 && KV::GetCADIntVar(L"ERRNO") != kTreePitPickEnter) continue; // a miss
        return false;
    }
    KV::Highlight(edge, AcDbFullSubentPath(), 0);
    // With no offset there is no side to choose, so the side point stays unset and must not be
    // read by the caller.
    if (KV::IsDoubleEQ(m_dEdgeDist, 0.0, road::kSameLength)) return true;
    if (TreePitPoint(L"点示布置方向:", nullptr, side)) return true;
    KV::Unhighlight(edge, AcDbFullSubentPath(), 0);
    return false;
}

// Runs on the members once the dialog has closed. One branch lays pits between two picked points
// on the edge, the other along the whole chain of joined curves. False is returned only when a
// prompt was given up.
bool CDrawSCDlg::LayoutTreePits() {
    AcDbObjectId edge;
    AcGePoint3d side;
    if (!SelectEdge(edge, side)) return false;
    const bool onEdge = KV::IsDoubleEQ(m_dEdgeDist, 0.0, road::kSameLength);
    // The test on onEdge comes first so that the unset side point is never used; with a zero
    // offset either side gives the same place. The result is relative to the picked edge's own
    // direction.
    const bool left = onEdge || IsLeftOfCurve(edge, side);
    // Each exit after a successful SelectEdge goes through this, so the highlight is taken off on
    // every path.
    const auto done = [&](bool laid) {
        KV::Unhighlight(edge, AcDbFullSubentPath(), 0);
        return laid;
    };
    if (m_nZIbs == kBetweenPoints) {
        AcGePoint3d start, end;
        if (!TreePitPoint(L"\n 指定树池布设的起点:", nullptr, start) ||
            !TreePitPoint(L"\n 指定树池布设的结束点:", &start, end))
            return done(false);
        // The picked points may lie beside the edge. They are moved onto it because
        // LayPitsAlongCurve needs points that have a distance along the curve.
        CurvePub::GetPtOnCurve(edge, start, start, 0);
        CurvePub::GetPtOnCurve(edge, end, end, 0);
        double carried = 0;
        LayPitsAlongCurve(edge, start, end, carried, left);
        return done(true);
    }
    CArray<SptIdEpt, SptIdEpt&> chain;
    if (!CurvePub::CurveSearch(edge, chain, false, L"") || chain.IsEmpty()) return done(true);
    const int at = FindPiece(edge, chain);
    AcGePoint3d edgeStart, edgeEnd;
    double edgeLength = 0;
    if (at < 0 || !TreePitCurveEnds(edge, edgeStart, edgeEnd, edgeLength)) return done(true);
    // Tells whether the picked edge is drawn in the direction of the chain: if its start is not
    // the point where the chain leaves it, its end is. The side was found against the edge's
    // direction, so the other pieces need this to convert it.
    const bool edgeWithChain = ge::planDistance(edgeStart, chain[at].ept) > road::kJoinedEnds;
    // Inside this loop, the distance from where the chain enters a piece to that piece's first
    // pit. It is 0 for the first one, so a pit stands at the chain's start.
    double carried = 0;
    for (INT_PTR i = 0; i < chain.GetSize(); ++i) {
        AcGePoint3d start, end;
        double length = 0;
        if (!TreePitCurveEnds(chain[i].id, start, end, length)) continue;
        const bool withChain = ge::planDistance(end, chain[i].ept) <= road::kJoinedEnds;
        AcGePoint3d from, to;
        {
            // This block closes the piece again before LayPitsAlongCurve opens it. The distance is
            // counted from the curve's own start, so on a piece drawn against the chain the first
            // pit is at length minus carried: 20 long with 4 carried gives 16.
            AcDbObjectPointer<AcDbCurve> piece(chain[i].id, AcDb::kForRead);
            if (piece.openStatus() != Acad::eOk ||
                piece->getPointAtDist(withChain ? carried : length - carried, from) != Acad::eOk)
                continue;
        }
        to = withChain ? end : start;
        // Left and right swap when a piece is drawn the opposite way to the picked edge. Without
        // the flip, pits would jump across the road edge at such a piece.
        const bool pieceLeft = withChain == edgeWithChain ? left : !left;
        LayPitsAlongCurve(chain[i].id, from, to, carried, pieceLeft);
        // LayPitsAlongCurve hands back the gap left behind the last pit; this turns it into the
        // distance still to go. With spacing 6 on a piece 20 long, pits stand at 0, 6, 12 and 18,
        // the gap is 2, and the next piece starts at 4.
        carried = m_dSpacing - carried;
    }
    return done(true);
}

// Places pits every m_dSpacing from one point towards the other, in either direction along the
// curve. The incoming value of carried is not used; on success it is set to the distance from the
// last pit to the end point.
bool CDrawSCDlg::LayPitsAlongCurve(AcDbObjectId curveId, const AcGePoint3d& from, const AcGePoint3d& to,
                                   double& carried, bool left) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return true;
    double d1 = 0, d2 = 0;
    if (curve->getDistAtPoint(from, d1) != Acad::eOk || curve->getDistAtPoint(to, d2) != Acad::eOk) return true;
    const double offset = left ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    // Puts one pit at a distance along the curve. If the point or tangent can't be had, that pit
    // is left out and the walk goes on.
    const auto place = [&](double at) {
        AcGePoint3d point;
        AcGeVector3d tangent;
        if (curve->getPointAtDist(at, point) != Acad::eOk || curve->getFirstDeriv(point, tangent) != Acad::eOk)
            return;
        // The tangent follows the curve's own direction even when the walk goes backwards, so the
        // side does not depend on the order of the end points. On a curve running east the angle
        // is 0, and left with a distance of 1.5 puts the centre 1.5 to the north.
        const double angle = ge::planAngle(tangent);
        DrawPit(ge::polar(point, angle + offset, m_dEdgeDist), angle);
    };
    // A pit within the on-curve tolerance of the to point stands at the
    // next piece's start (or at the chain's end, where none stands).
    double overshoot = 0;
    if (d1 - d2 >= 0) {
        while (d1 > d2 + ge::kOnCurveTol) {
            place(d1);
            d1 -= m_dSpacing;
        }
        overshoot = d2 - d1;
    } else {
        while (d1 < d2 - ge::kOnCurveTol) {
            place(d1);
            d1 += m_dSpacing;
        }
        overshoot = d1 - d2;
    }
    carried = m_dSpacing - overshoot;
    return true;
}

// Creates the circle or rectangle and adds it to the drawing. The angle is that of the road edge
// and matters only for the rectangle.
void CDrawSCDlg::DrawPit(const AcGePoint3d& centre, double angle) {
    AcDbEntity* pit = nullptr;
    if (m_nSCType == kRoundPit) {
        pit = new AcDbCircle(centre, AcGeVector3d::kZAxis, m_dDiameter / 2);
    } else {
        AcGePoint3dArray corners;
        GetRectCorners(centre, m_dLength, m_dWidth, angle, corners);
        auto* outline = new AcDbPolyline();
        for (int i = 0; i < corners.length(); ++i)
            outline->addVertexAt(static_cast<unsigned>(i), ge::to2d(corners[i]));
        // The polyline's vertices are 2D, so the height of the centre has to be given separately.
        outline->setElevation(centre.z);
        outline->setClosed(true);
        pit = outline;
    }
    pit->setLayer(kTreePitLayer);
    AcDbObjectId id;
    // Once appended, the database owns the pit and it must be closed, not deleted. If appending
    // fails, it still belongs to this method and is freed.
    if (KV::Append(pit, id) == Acad::eOk)
        pit->close();
    else
        delete pit;
}

// Left is judged along the curve's own direction. A curve that can't be opened counts as right.
bool CDrawSCDlg::IsLeftOfCurve(AcDbObjectId curveId, const AcGePoint3d& point) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && IsPointOnLeft(curve.object(), point);
}

int CDrawSCDlg::FindPiece(AcDbObjectId id, const CArray<SptIdEpt, SptIdEpt&>& pieces) {
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        if (pieces[i].id == id) return static_cast<int>(i);
    return -1;
}

} // namespace planworks
