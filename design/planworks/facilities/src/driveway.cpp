// Driveway openings (driveway.h).
#include "planworks/facilities/driveway.h"

#include "facilityprompts.h"

#include "planworks/facilities/kerbramp.h"
#include "planworks/facilities/plangeometry.h"
#include "planworks/junctiontools/curveedits.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/texts.h"
#include "roadcore/kerbs/entfillet.h"

#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "roadstore/roadtol.h"
#include "ui/dialog.h"

#include <algorithm>

namespace planworks {
namespace {

// The width must be positive for the opening to have two distinct ends. The radius box uses 0 as
// its floor instead, and both boxes share the ceiling.
constexpr double kDrivewayWidthLeast = 0.1;
constexpr double kDrivewayMost = 99999;

using platform::dialogstyle::kChild;

// The two buttons carry their own IDs rather than IDOK and IDCANCEL, so they work only through the
// message map entries for IDC_CONFIRM and IDC_CLOSE.
const platform::ResourceRegistration kDrivewayResources({
    .dialogs =
        {{.id = CDrawCRKDlg::IDD,
          .caption = L"出入口",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 230, 120},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CDrawCRKDlg::IDC_SLIDE, L"Button", L"", kChild | BS_OWNERDRAW, {6, 6, 100, 86}},
               {0xFFFF, L"Static", L"宽度(W):", kChild, {114, 10, 40, 8}},
               {CDrawCRKDlg::IDC_WIDTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {156, 8, 66, 12}},
               {0xFFFF, L"Static", L"半径(R):", kChild, {114, 28, 40, 8}},
               {CDrawCRKDlg::IDC_RADIUS, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {156, 26, 66, 12}},
               {CDrawCRKDlg::IDC_DIM_WIDTH,
                L"Button",
                L"标注出入口宽度",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {114, 46, 108, 10}},
               {CDrawCRKDlg::IDC_DIM_RADII,
                L"Button",
                L"标注街角半径",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {114, 60, 108, 10}},
               {CDrawCRKDlg::IDC_CONFIRM,
                L"Button",
                L"确定",
                kChild | BS_DEFPUSHBUTTON | WS_TABSTOP,
                {114, 98, 52, 14}},
               {CDrawCRKDlg::IDC_CLOSE, L"Button", L"取消", kChild | WS_TABSTOP, {170, 98, 52, 14}}}}},
});

// The filter admits lines, arcs and, through the wildcard, both POLYLINE and LWPOLYLINE. Only a
// result of 2 counts as a picked edge; anything else stops the command.
bool PickDrivewayEdge(const wchar_t* prompt, AcDbObjectId& edge) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 0));
    CString keywords;
    AcGePoint3d at;
    return DL::mentsel(prompt, keywords, filter.get(), edge, at) == 2;
}

// The entity's type name (group 0).
CString DrivewayEdgeKind(AcDbObjectId id) {
    // The name stays empty if the id cannot be turned into an entity name.
    ads_name name = {0, 0};
    CString kind;
    if (acdbGetAdsName(name, id) == Acad::eOk) KV::EntGetData(name, 0, kind);
    return kind;
}

// Back to the undo mark the entry set, with the message.
bool TakeDrivewayBack(const wchar_t* message) {
    // Relies on the mark that DrivewayOpeningFn sets before the dialog. It returns false so that a
    // failing step in DrawOpening can undo, report and leave in one statement.
    KV::UndoB();
    acutPrintf(message);
    return false;
}

} // namespace

// Sets the undo mark, switches object snap off, and runs the dialog and the drawing. With snap on,
// the points picked or passed to the break command could jump to nearby geometry. The user's
// setting is put back after both a cancel and a failed drawing.
int DrivewayOpeningFn() {
    acedGetArgs(); // read and ignored
    KV::UndoM();
    int osmode = 0;
    KV::GetCADVar(L"OSMODE", osmode);
    KV::SetCADVar(L"OSMODE", 0);
    {
        CAcModuleResourceOverride resources;
        CDrawCRKDlg dialog;
        // Drawing starts after DoModal has returned, so the window no longer covers the picks. It
        // therefore works from the members that OnConfirm filled, not from the controls.
        if (dialog.DoModal() == IDOK) dialog.DrawOpening();
    }
    KV::SetCADVar(L"OSMODE", osmode);
    acedRetVoid();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CDrawCRKDlg, CAcUiDialog)
ON_BN_CLICKED(CDrawCRKDlg::IDC_CONFIRM, &CDrawCRKDlg::OnConfirm)
ON_BN_CLICKED(CDrawCRKDlg::IDC_CLOSE, &CDrawCRKDlg::OnCancel)
END_MESSAGE_MAP()

CDrawCRKDlg::CDrawCRKDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// The dialog name is set before any kept value is read. The members' present values act as
// defaults for width and radius, while a flag with nothing kept comes back as TRUE.
BOOL CDrawCRKDlg::OnInitDialog() {
    SetDialogName(L"VORL:DRAWCRK");
    CAcUiDialog::OnInitDialog();
    m_editWidth.SubclassDlgItem(IDC_WIDTH, this);
    m_editRadius.SubclassDlgItem(IDC_RADIUS, this);
    ReadFacilityValue(*this, L"sWidth", m_dWidth);
    ReadFacilityValue(*this, L"sRadius", m_dRadius);
    m_bDimWidth = ReadFacilityFlag(*this, L"IfWidth");
    m_bDimRadius = ReadFacilityFlag(*this, L"IfRadius");
    m_editWidth.SetInputFloat(m_dWidth, kDrivewayWidthLeast, kDrivewayMost, 0, 0, nullptr);
    m_editRadius.SetInputFloat(m_dRadius, 0, kDrivewayMost, 0, 0, nullptr);
    m_editWidth.SetWindowValue(m_dWidth);
    m_editRadius.SetWindowValue(m_dRadius);
    CheckDlgButton(IDC_DIM_WIDTH, m_bDimWidth ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DIM_RADII, m_bDimRadius ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The last point at which the controls can be read, so everything DrawOpening needs is copied to
// members here. The kept width and radius are cut to three decimals, but this run uses the full
// values.
void CDrawCRKDlg::OnConfirm() {
    m_editWidth.GetWindowValue(m_dWidth);
    m_editRadius.GetWindowValue(m_dRadius);
    m_bDimWidth = IsDlgButtonChecked(IDC_DIM_WIDTH) == BST_CHECKED ? TRUE : FALSE;
    m_bDimRadius = IsDlgButtonChecked(IDC_DIM_RADII) == BST_CHECKED ? TRUE : FALSE;
    KeepFacilityValue(*this, L"sWidth", m_dWidth, true);
    KeepFacilityValue(*this, L"sRadius", m_dRadius, true);
    SetDialogData(L"IfWidth", static_cast<DWORD>(m_bDimWidth ? 1 : 0));
    SetDialogData(L"IfRadius", static_cast<DWORD>(m_bDimRadius ? 1 : 0));
    EndDialog(IDOK);
}

// Appends two points or none, so a caller can tell success by a length of 2. The one before the
// point comes first.
void CDrawCRKDlg::PointsAroundOnCurve(AcGePoint3d point, AcDbObjectId curve, double distance,
                                      AcGePoint3dArray& points) {
    AcGePoint3d before, after;
    if (!GetPointsAroundOnCurve(curve, point, distance, before, after)) return;
    points.append(before);
    points.append(after);
}

// The namespace has to be written out: the member's name hides the free function, which also takes
// the curve first.
bool CDrawCRKDlg::GetDistToNearerEnd(AcGePoint3d point, AcDbObjectId curve, double& distance) {
    return planworks::GetDistToNearerEnd(curve, point, distance);
}

// Gathers the two edges and the centre, and checks that the opening fits before anything is drawn.
// Each edge is added to the list as soon as it is highlighted, so DrawOpening can remove the
// highlight even when a later step fails.
bool CDrawCRKDlg::PickEdgesAndCentre(AcDbObjectIdArray& picked) {
    if (!PickDrivewayEdge(L"\n 选择内侧路幅边线:", m_inner)) return false;
    Tarvel::highlightEntity(m_inner);
    picked.append(m_inner);
    if (!PickDrivewayEdge(L"\n 选择外侧路幅边线:", m_outer)) return false;
    Tarvel::highlightEntity(m_outer);
    picked.append(m_outer);
    ads_point at = {0, 0, 0};
    if (acedGetPoint(nullptr, L"\n 指定出入口中心点:", at) != RTNORM) return false;
    // The picked point is first brought onto the outer edge, and that result onto the inner edge.
    // m_centre and m_innerCentre therefore face each other, and their distance is the spacing.
    if (!CurvePub::GetPtOnCurve(m_outer, AcGePoint3d(at[0], at[1], at[2]), m_centre, 0) ||
        !CurvePub::GetPtOnCurve(m_inner, m_centre, m_innerCentre, 0))
        return false;
    m_dSpacing = m_centre.distanceTo(m_innerCentre);
    CString text;
    // The corner arc has to fit between the edges. With a spacing of 3, a radius of 5 is refused,
    // while a radius of 3 passes.
    if (m_dRadius - m_dSpacing > road::kSameLength) {
        text.Format(L"两边线间距小于半径%.3f不能进行出入口设置!", m_dRadius);
        KV::ShowMessage(text, L"");
        return false;
    }
    double outerRoom = 0, innerRoom = 0;
    if (!GetDistToNearerEnd(m_centre, m_outer, outerRoom) ||
        !GetDistToNearerEnd(m_innerCentre, m_inner, innerRoom))
        return false;
    // The edge with less room to its nearer end sets the limit. Width 6 and radius 3 need 6 / 2 +
    // 3 = 6 on each side of the centre, so a room of exactly 6 is refused: the excess must reach
    // the tolerance.
    m_dRoom = std::min(outerRoom, innerRoom);
    if (m_dRoom - (m_dWidth / 2 + m_dRadius) < road::kSameLength) {
        text.Format(L"出入口宽度+半径，应该小于最大宽度%.3f\n 请减小出入口宽度或是减小半径大小!", m_dRoom);
        KV::ShowMessage(text, L"");
        return false;
    }
    return true;
}

// Draws the opening in a fixed order: points, side lines, breaks, fillets, dimensions. Up to the
// fillets, a failed step goes back to the undo mark, so no half-made opening remains.
bool CDrawCRKDlg::DrawOpening() {
    AcDbObjectIdArray picked;
    const bool fits = PickEdgesAndCentre(picked);
    UnhighlightAll(picked);
    if (!fits) return false;

    AcGePoint3dArray ends, picks;
    // For width 6 and radius 3, the ends lie 3 either side of the centre on the outer edge. The
    // picks lie 6 either side on the inner edge, beyond the corner, on the part of the edge that
    // is to stay.
    PointsAroundOnCurve(m_centre, m_outer, m_dWidth / 2, ends);
    PointsAroundOnCurve(m_innerCentre, m_inner, m_dWidth / 2 + m_dRadius, picks);
    if (ends.length() != 2 || picks.length() != 2) return TakeDrivewayBack(L"\n 出入口设置失败!");
    AcGePoint3d feet[2];
    for (int i = 0; i < 2; ++i)
        if (!CurvePub::GetPtOnCurve(m_inner, ends[i], feet[i], 0))
            return TakeDrivewayBack(L"\n 出入口设置失败!");
    // Read while the inner edge is still whole, because the choice of fillet method below must not
    // depend on m_inner after the break.
    const CString kind = DrivewayEdgeKind(m_inner);
    AcDbObjectId sides[2];
    AcGePoint3d middles[2];
    for (int i = 0; i < 2; ++i)
        if (!CreateLineOnCurveLayer(ends[i], feet[i], m_inner, middles[i], sides[i]))
            return TakeDrivewayBack(L"\n 出入口设置失败!");

    // The inner edge is cut once, at the centre, not at the two sides. Each half still runs past
    // its side line, which gives the fillet something to trim.
    AcGePoint3dArray at;
    at.append(m_innerCentre);
    AcDbObjectIdArray pieces;
    if (CurvePub::CurveEntBreak(m_inner, at, pieces) != Acad::eOk || pieces.length() != 2)
        return TakeDrivewayBack(L"\n 打断内侧路幅边线失败!");
    ads_name outer = {0, 0};
    // Remembered so that a break that adds no entity can be recognised: the command may return
    // RTNORM without having cut anything.
    const AcDbObjectId beforeBreak = LastEntity();
    const ads_point e1 = {ends[0].x, ends[0].y, ends[0].z}, e2 = {ends[1].x, ends[1].y, ends[1].z};
    // The entity and the first end go in as one list, the form of a picked entity, so that point
    // serves as the first break point and the second end completes the gap.
    if (acdbGetAdsName(outer, m_outer) != Acad::eOk ||
        acedCommand(RTSTR, L"break", RTLB, RTENAME, outer, RT3DPOINT, e1, RTLE, RT3DPOINT, e2, RTNONE) !=
            RTNORM ||
        LastEntity() == beforeBreak)
        return TakeDrivewayBack(L"\n 打断外侧路幅边线失败!");

    // Puts each half at the same index as its foot, side line and middle. The fillet loops pair
    // them by index and would otherwise join a half to the opposite side.
    if (!CurvePub::IsPtOnCurve(feet[0], pieces[0])) std::swap(pieces[0], pieces[1]);
    AcDbObjectId arcs[2];
    if (kind != L"POLYLINE" && kind != L"LWPOLYLINE") {
        // The picks are matched to the halves in the same way, since their order along the curve
        // need not agree with the order of the pieces.
        if (!CurvePub::IsPtOnCurve(picks[0], pieces[0])) std::swap(picks[0], picks[1]);
        for (int i = 0; i < 2; ++i)
            if (!HostFilletCurves(pieces[i], picks[i], sides[i], middles[i], m_dRadius, arcs[i]))
                return TakeDrivewayBack(L"\n 出入口倒圆角失败!");
    } else {
        const bool firstOnFirst = CurvePub::IsPtOnCurve(picks[0], pieces[0]);
        const AcGePoint3d piecePicks[2] = {firstOnFirst ? picks[0] : picks[1],
                                           firstOnFirst ? picks[1] : picks[0]};
        for (int i = 0; i < 2; ++i) {
            AcGePoint3d t1, t2;
            // A true result is not enough here: a null arc is a failure too, because the radius
            // dimensions below need both arcs.
            if (!JckPub::EntDjCopy(pieces[i], sides[i], m_dRadius, feet[i], arcs[i], t1, t2, piecePicks[i],
                                   middles[i]) ||
                arcs[i].isNull())
                return TakeDrivewayBack(L"\n 出入口倒圆角失败!");
        }
    }

    // Dimensions come last, when no later step can go back to the undo mark.
    if (m_bDimWidth) {
        AcGePoint3d beyond;
        ExtendPoint(m_centre, m_innerCentre, beyond, 2);
        AddAlignedDim(ends[0], ends[1], beyond, m_dWidth, m_aliDims);
        DrawAlignedDims(m_aliDims, CadStyle::GetDimStyle());
    }
    if (m_bDimRadius) {
        for (const AcDbObjectId arc : arcs) {
            AcGePoint3d middle, centre;
            // An arc whose middle and centre cannot be found is left without a dimension; the
            // opening itself still counts as drawn.
            if (GetArcMidAndCenter(arc, middle, centre))
                AddRadialDim(centre, middle, -2, m_dRadius, m_radiuDims);
        }
        DrawRadialDims(m_radiuDims, CadStyle::GetDimStyle());
    }
    return true;
}

} // namespace planworks
