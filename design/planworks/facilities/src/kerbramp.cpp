// Kerb ramps (kerbramp.h).
#include "planworks/facilities/kerbramp.h"

#include "facilityprompts.h"

#include "planworks/facilities/plangeometry.h"
#include "planworks/junctiontools/curveedits.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"
#include "gi/acgi.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planworks {
namespace {

// These bounds go to all three size edits of the dialog, so a zero or negative length, width or
// slope is outside the accepted range.
constexpr double kRampLeast = 0.1;
constexpr double kRampMost = 99999;
// How far apart the pieces of a picked edge may end and still join.
constexpr double kRampJoinTol = 0.01;
// A dragged point closer than this to the previous sample changes nothing.
constexpr double kRampSampleTol = 0.01;
constexpr const wchar_t* kRampLayer = L"PP-COM";
// Used as the entity type filter for the single pick and for the multiple selection alike. The
// wildcard takes in both the light and the old polyline types.
constexpr const wchar_t* kRampEdgeKinds = L"Line,Arc,*Polyline";

using platform::dialogstyle::kChild;

// Confirm has an id of its own instead of IDOK, so it reaches OnConfirm, which reads and keeps the
// values before it ends the dialog. The two kind buttons are owner-drawn.
const platform::ResourceRegistration kKerbRampResources({
    .dialogs =
        {{.id = DrawDmpdDlg::IDD,
          .caption = L"坡道",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 250, 130},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{DrawDmpdDlg::IDC_SINGLE,
                L"Button",
                L"单面坡",
                kChild | BS_OWNERDRAW | WS_TABSTOP,
                {6, 6, 60, 60}},
               {DrawDmpdDlg::IDC_TRIPLE,
                L"Button",
                L"三面坡",
                kChild | BS_OWNERDRAW | WS_TABSTOP,
                {70, 6, 60, 60}},
               {0xFFFF, L"Static", L"长度(L):", kChild, {136, 10, 40, 8}},
               {DrawDmpdDlg::IDC_LENGTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {178, 8, 66, 12}},
               {0xFFFF, L"Static", L"宽度(W):", kChild, {136, 28, 40, 8}},
               {DrawDmpdDlg::IDC_WIDTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {178, 26, 66, 12}},
               {0xFFFF, L"Static", L"斜坡(T):", kChild, {136, 46, 40, 8}},
               {DrawDmpdDlg::IDC_SLOPE, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {178, 44, 66, 12}},
               {DrawDmpdDlg::IDC_GROUP,
                L"Button",
                L"对象编组",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {6, 74, 80, 10}},
               {DrawDmpdDlg::IDC_DIM,
                L"Button",
                L"标注尺寸",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {90, 74, 80, 10}},
               {DrawDmpdDlg::IDC_CONFIRM,
                L"Button",
                L"确定",
                kChild | BS_DEFPUSHBUTTON | WS_TABSTOP,
                {136, 108, 52, 14}},
               {DrawDmpdDlg::IDC_CLOSE, L"Button", L"取消", kChild | WS_TABSTOP, {192, 108, 52, 14}}}}},
});

AcGePoint3d RampPointOf(const ads_point p) {
    return AcGePoint3d(p[0], p[1], p[2]);
}

// A line between the points, listed.
bool AddRampLine(AcGePoint3d from, AcGePoint3d to, AcDbObjectIdArray& outline) {
    // The id is listed only when the line was made, so the outline holds no null ids.
    AcDbObjectId id;
    if (!KV::CreateLine(from, to, id)) return false;
    outline.append(id);
    return true;
}

// The curve's start and end points.
bool RampCurveEnds(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcGePoint3d middle;
    return CurvePub::GetCurvePt(id, start, end, middle);
}

} // namespace

// ---- curve helpers -----------------------------------------------------------

bool JoinCurvesToOne(const AcDbObjectIdArray& curves, AcDbObjectId& joined) {
    // Works on clones, so the picked curves stay as they are and the result is a new entity in the
    // drawing. Curves that cannot be opened or cloned are skipped; the join fails only if none is
    // left, if the pieces do not connect, or if the result cannot be added.
    AcArray<void*> copies;
    for (const AcDbObjectId id : curves) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbCurve* copy = AcDbCurve::cast(curve->clone());
        curve->close();
        if (copy != nullptr) copies.append(copy);
    }
    if (copies.isEmpty()) return false;
    AcDbCurve* result = nullptr;
    // A single clone is already the result and needs no joining.
    if (copies.length() == 1) {
        result = static_cast<AcDbCurve*>(copies[0]);
    } else {
        result = CurvePub::CurvesComposite(copies, false, kRampJoinTol);
        if (result == nullptr) {
            for (void* copy : copies)
                delete static_cast<AcDbCurve*>(copy);
            return false;
        }
    }
    AcDbObjectId id;
    // Until the append succeeds the curve belongs to this function and has to be deleted.
    // Afterwards the database owns it and it may only be closed.
    if (KV::Append(result, id) != Acad::eOk) {
        delete result;
        return false;
    }
    result->close();
    joined = id;
    return true;
}

bool GetPointsAroundOnCurve(AcDbObjectId curveId, AcGePoint3d point, double half, AcGePoint3d& first,
                            AcGePoint3d& second) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, curveId, AcDb::kForRead) != Acad::eOk) return false;
    // The distances are measured along the curve, not straight. With the point 10 from the start
    // and a half of 1.5, the results lie at 8.5 and 11.5. If either falls off the curve the call
    // fails and both outputs keep their values.
    double along = 0;
    AcGePoint3d before, after;
    const bool found = curve->getDistAtPoint(point, along) == Acad::eOk &&
                       curve->getPointAtDist(along - half, before) == Acad::eOk &&
                       curve->getPointAtDist(along + half, after) == Acad::eOk;
    curve->close();
    if (!found) return false;
    first = before;
    second = after;
    return true;
}

// The smaller of the two lengths along the curve: a point 6 from the start of a curve 20 long
// gives min(6, 14) = 6. HasRoom compares a ramp's half length with it.
bool GetDistToNearerEnd(AcDbObjectId curve, AcGePoint3d point, double& distance) {
    AcGePoint3d start, end;
    double toStart = 0, toEnd = 0;
    if (!RampCurveEnds(curve, start, end) || !CurvePub::GetDistPt1ToPt2(curve, point, start, toStart) ||
        !CurvePub::GetDistPt1ToPt2(curve, point, end, toEnd))
        return false;
    distance = std::min(toStart, toEnd);
    return true;
}

// Replaces the curve by its part between the two points and gives the caller the new id. On
// failure the old curve and its id are left as they were.
bool TrimCurveToPiece(AcDbObjectId& curveId, AcGePoint3d first, AcGePoint3d second) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, curveId, AcDb::kForRead) != Acad::eOk) return false;
    double d1 = 0, d2 = 0;
    AcGePoint3d middle;
    AcDbCurve* piece = nullptr;
    // The point halfway along names the piece to keep, since splitting at both points can leave a
    // piece on either side too. Cuts at 8.5 and 11.5 give a middle at 10, whichever point comes
    // first.
    if (curve->getDistAtPoint(first, d1) == Acad::eOk && curve->getDistAtPoint(second, d2) == Acad::eOk &&
        curve->getPointAtDist((d1 + d2) / 2, middle) == Acad::eOk) {
        AcGePoint3dArray at;
        at.append(first);
        at.append(second);
        piece = CurvePub::FindPointInCurveSeg(curve, at, middle);
    }
    // Closed before KV::Erase below, because a curve still open for reading cannot be opened for
    // writing.
    curve->close();
    if (piece == nullptr) return false;
    AcDbObjectId id;
    if (KV::Append(piece, id) != Acad::eOk) {
        delete piece;
        return false;
    }
    piece->close();
    // The old curve goes only once its replacement is in the drawing. When m_edge is passed, this
    // erases the joined copy and not the edge the user picked.
    KV::Erase(curveId);
    curveId = id;
    return true;
}

// Entities that cannot be opened for writing are skipped without notice. The layer is given by
// name and must already exist, which is why Complete makes it first.
void SetEntitiesLayer(const AcDbObjectIdArray& ids, const wchar_t* layer) {
    for (const AcDbObjectId id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        entity->setLayer(layer);
        entity->close();
    }
}

// ---- the preview ---------------------------------------------------------------

PdEnt::~PdEnt() = default;

bool PdEnt::worldDraw(AcGiWorldDraw* mode) {
    if (mode == nullptr) return true;
    // m_depthDir points to the left of the edge, so the right side is the same vector reversed.
    const AcGeVector3d d = m_depthDir * (m_bLeft ? m_dDepth : -m_dDepth);
    const AcGePoint3d q = m_pt2 + d, r = m_pt3 + d;
    // Three sides only; the fourth runs along the edge, which is already on the screen. With m_pt2
    // equal to m_pt0 this is a rectangle, with m_pt2 further in it is a trapezoid.
    const AcGePoint3d outline[4] = {m_pt0, q, r, m_pt1};
    mode->geometry().polyline(4, outline);
    // The inner lines are drawn only when inner and outer points differ, as for the three-sided
    // ramp. For a single slope they would fall on the outline's own sides.
    if (ge::planDistance(m_pt0, m_pt2) > road::kSamePoint) {
        const AcGePoint3d left[2] = {m_pt2, q}, right[2] = {m_pt3, r};
        mode->geometry().polyline(2, left);
        mode->geometry().polyline(2, right);
    }
    AcDbCurve::worldDraw(mode);
    return true;
}

// ---- the side drag ---------------------------------------------------------------

AcEdPDJig::AcEdPDJig(AcDbObjectId edge, AcGePoint3d centre, double depth) : m_base(centre), m_dDepth(depth) {
    // The edge stays open for reading as long as the jig lives, because the sampler tests the
    // cursor against it. A failed open leaves a null pointer, which PickSide checks before
    // dragging.
    if (acdbOpenObject(m_pEdge, edge, AcDb::kForRead) != Acad::eOk) m_pEdge = nullptr;
}

AcEdPDJig::~AcEdPDJig() {
    // Builders keep the jig in an inner block so that this close comes before TrimCurveToPiece
    // erases the edge.
    if (m_pEdge != nullptr) m_pEdge->close();
    // The preview entity is never added to the drawing, so the jig owns it and frees it.
    delete m_pEnt;
}

// p0 and p1 are the outer ends on the edge, p2 and p3 the inner ones; a single slope passes the
// same pair twice. The chosen side is read afterwards through IsLeft.
bool AcEdPDJig::PickSide(AcGePoint3d p0, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3) {
    if (m_pEdge == nullptr) return false;
    delete m_pEnt;
    m_pEnt = new PdEnt();
    // Flattened to plan, made a unit vector and turned a quarter counter-clockwise: p0 to p1 along
    // (10, 0) gives a depth direction of (0, 1). That is the left side only while p0 comes before
    // p1 along the edge.
    AcGeVector3d along = p1 - p0;
    along.z = 0;
    m_pEnt->m_depthDir = along.normal().rotateBy(std::numbers::pi / 2, AcGeVector3d::kZAxis);
    m_pEnt->m_pt0 = p0;
    m_pEnt->m_pt1 = p1;
    m_pEnt->m_pt2 = p2;
    m_pEnt->m_pt3 = p3;
    m_pEnt->m_dDepth = m_dDepth;
    // Jig and preview start on the same side. The sampler reports only a change from m_bLeft, so a
    // different start would show the wrong side until the cursor crossed the edge.
    m_pEnt->m_bLeft = m_bLeft = true;
    setDispPromptText(L"\n 点取坡顶所在的一侧:");
    drag(); // the side last shown counts, however the drag ended
    return true;
}

AcEdJig::DragStatus AcEdPDJig::sampler() {
    // Accepting an empty response lets Enter end the drag on the side shown at that moment.
    setUserInputControls(
        static_cast<UserInputControls>(kAccept3dCoordinates | kDontUpdateLastPoint | kNullResponseAccepted));
    const DragStatus status = acquirePoint(m_point, m_base);
    if (status != kNormal) return status;
    // m_bSampled keeps the first sample from being compared with a point that was never taken.
    // After that, a move of 0.005 counts as no change and skips the side test.
    if (m_bSampled && m_point.distanceTo(m_lastSample) < kRampSampleTol) return kNoChange;
    m_lastSample = m_point;
    m_bSampled = true;
    const bool left = CurvePub::IsLeftOfCurve(m_pEdge, m_point);
    // Only a change of side counts as normal input, so the preview is not redrawn for every move
    // along the same side.
    if (left == m_bLeft) return kNoChange;
    m_bLeft = left;
    return kNormal;
}

bool AcEdPDJig::update() {
    if (m_pEnt == nullptr) return false;
    m_pEnt->m_bLeft = m_bLeft;
    m_pEnt->m_cursor = m_point;
    return true;
}

AcDbEntity* AcEdPDJig::entity() const {
    return m_pEnt;
}

// ---- the dialog and the layouts ------------------------------------------------------

int KerbRampFn() {
    acedGetArgs(); // read and ignored
    // Called before the dialog opens, ahead of anything the layouts add. The matching UndoB runs
    // only when a layout fails.
    KV::UndoM();
    {
        CAcModuleResourceOverride resources;
        DrawDmpdDlg dialog;
        // The starting kind when none was kept; OnInitDialog overrides it with a kept one.
        dialog.m_bTriple = false;
        if (dialog.DoModal() == IDOK) {
            // The layouts run after DoModal has returned, so their prompts have the screen to
            // themselves. The dialog object still lives and carries the sizes and flags.
            const bool laid = dialog.m_bTriple ? dialog.LayoutTripleSlope() : dialog.LayoutSingleSlope();
            // A layout can fail halfway with the joined edge or some lines already in the drawing,
            // and the builders do not erase all of these themselves. A cancelled dialog does not
            // come here.
            if (!laid) KV::UndoB();
        }
    }
    acedRetVoid();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(DrawDmpdDlg, CAcUiDialog)
ON_BN_CLICKED(DrawDmpdDlg::IDC_CONFIRM, &DrawDmpdDlg::OnConfirm)
ON_BN_CLICKED(DrawDmpdDlg::IDC_CLOSE, &DrawDmpdDlg::OnCancel)
ON_BN_CLICKED(DrawDmpdDlg::IDC_SINGLE, &DrawDmpdDlg::OnSingle)
ON_BN_CLICKED(DrawDmpdDlg::IDC_TRIPLE, &DrawDmpdDlg::OnTriple)
END_MESSAGE_MAP()

DrawDmpdDlg::DrawDmpdDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

BOOL DrawDmpdDlg::OnInitDialog() {
    SetDialogName(L"VORL:DRAWDMPD");
    CAcUiDialog::OnInitDialog();
    m_editLength.SubclassDlgItem(IDC_LENGTH, this);
    m_editWidth.SubclassDlgItem(IDC_WIDTH, this);
    m_editSlope.SubclassDlgItem(IDC_SLOPE, this);
    // A size that was never kept leaves the member's own default in place, and that is what the
    // edits then show.
    ReadFacilityValue(*this, L"sLength", m_dLength);
    ReadFacilityValue(*this, L"sWidth", m_dWidth);
    ReadFacilityValue(*this, L"sSlope", m_dSlope);
    m_bGroup = ReadFacilityFlag(*this, L"IfGroup");
    m_bDim = ReadFacilityFlag(*this, L"IfDim");
    CString kind;
    // Any kept text but "0" means three-sided. An absent or empty one leaves the kind the caller
    // set.
    if (GetDialogData(L"sSmpd", kind) && !kind.IsEmpty()) m_bTriple = kind != L"0";
    for (CSuperEdit* edit : {&m_editLength, &m_editWidth, &m_editSlope})
        edit->SetInputFloat(0, kRampLeast, kRampMost, 0, 0, nullptr);
    m_editLength.SetWindowValue(m_dLength);
    m_editWidth.SetWindowValue(m_dWidth);
    m_editSlope.SetWindowValue(m_dSlope);
    CheckDlgButton(IDC_GROUP, m_bGroup ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DIM, m_bDim ? BST_CHECKED : BST_UNCHECKED);
    ShowKind();
    return TRUE;
}

void DrawDmpdDlg::ShowKind() {
    // The slope is used by the three-sided ramp alone. Its edit is only disabled, so the value
    // survives switching to the single slope and back.
    m_editSlope.EnableWindow(m_bTriple ? TRUE : FALSE);
    if (CWnd* chosen = GetDlgItem(m_bTriple ? IDC_TRIPLE : IDC_SINGLE)) chosen->SetFocus();
}

void DrawDmpdDlg::OnSingle() {
    m_bTriple = false;
    ShowKind();
}

void DrawDmpdDlg::OnTriple() {
    m_bTriple = true;
    ShowKind();
}

void DrawDmpdDlg::OnConfirm() {
    m_editLength.GetWindowValue(m_dLength);
    m_editWidth.GetWindowValue(m_dWidth);
    m_editSlope.GetWindowValue(m_dSlope);
    m_bGroup = IsDlgButtonChecked(IDC_GROUP) == BST_CHECKED ? TRUE : FALSE;
    m_bDim = IsDlgButtonChecked(IDC_DIM) == BST_CHECKED ? TRUE : FALSE;
    // The sizes are kept with at most three decimals and no trailing zeros: 1.5 is kept as "1.5",
    // not "1.500".
    KeepFacilityValue(*this, L"sLength", m_dLength, true);
    KeepFacilityValue(*this, L"sWidth", m_dWidth, true);
    KeepFacilityValue(*this, L"sSlope", m_dSlope, true);
    SetDialogData(L"IfGroup", static_cast<DWORD>(m_bGroup ? 1 : 0));
    SetDialogData(L"IfDim", static_cast<DWORD>(m_bDim ? 1 : 0));
    SetDialogData(L"sSmpd", m_bTriple ? L"1" : L"0");
    // KerbRampFn lays out the ramp only on this result.
    EndDialog(IDOK);
}

// Leaves m_edge as a joined copy of the picked edge and m_centre as a point on it. Later steps
// trim and erase m_edge freely because it is that copy.
bool DrawDmpdDlg::PickEdgeAndCentre() {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kRampEdgeKinds, 0));
    CString keywords = L"M";
    AcDbObjectId picked;
    AcGePoint3d at;
    AcDbObjectIdArray edges;
    const int rc = DL::mentsel(L"\n 多选M / 选择道路边线:", keywords, filter.get(), picked, at);
    // A result of 1 is a typed keyword and 2 a picked entity. Any other answer leaves the list
    // empty, and the function gives up below.
    if (rc == 1 && keywords.CompareNoCase(L"M") == 0) {
        const wchar_t* prompts[2] = {L"\n 选择道路边线:", L""};
        ads_name set = {0, 0};
        if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return false;
        std::int32_t count = 0;
        acedSSLength(set, &count);
        for (std::int32_t i = 0; i < count; ++i) {
            ads_name entity = {0, 0};
            AcDbObjectId id;
            if (acedSSName(set, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk)
                edges.append(id);
        }
        // The ids have been copied out, so the set can be freed at once; the number of selection
        // sets open at a time is limited.
        acedSSFree(set);
    } else if (rc == 2) {
        edges.append(picked);
    }
    if (edges.isEmpty()) return false;
    if (!JoinCurvesToOne(edges, m_edge)) return false;

    Tarvel::highlightEntity(m_edge);
    ads_point centre = {0, 0, 0};
    const int got = acedGetPoint(nullptr, L"\n 指定坡道中心点:", centre);
    Tarvel::unhighlightEntity(m_edge);
    // The picked point need not lie on the edge: it is moved onto it, which the later distance
    // calls along the curve rely on. If that fails, the joined copy is erased and its id cleared.
    if (got != RTNORM || !CurvePub::GetPtOnCurve(m_edge, RampPointOf(centre), m_centre, 0)) {
        KV::Erase(m_edge);
        m_edge = AcDbObjectId();
        return false;
    }
    return true;
}

bool DrawDmpdDlg::HasRoom(double half, const wchar_t* message) const {
    double room = 0;
    if (!GetDistToNearerEnd(m_edge, m_centre, room)) return false;
    // A ramp that fits exactly passes: half 3 against room 3 gives 0. The message appears only
    // when room is short; when the distance cannot be measured the answer is a silent false.
    if (half - room > ge::kOnCurveTol) {
        KV::ShowMessage(message, L"");
        return false;
    }
    return true;
}

// The point one ramp width square to the edge at the centre, on the chosen side. With the edge
// running along x, the centre at (10, 0) and a width of 2, left gives (10, 2). It tells
// OffsetCurve which side to take.
bool DrawDmpdDlg::ThroughPoint(bool left, AcGePoint3d& through) const {
    AcDbCurve* edge = nullptr;
    if (acdbOpenObject(edge, m_edge, AcDb::kForRead) != Acad::eOk) return false;
    AcGeVector3d tangent;
    const bool found = edge->getFirstDeriv(m_centre, tangent) == Acad::eOk;
    edge->close();
    if (!found) return false;
    const double a = ge::planAngle(tangent) + (left ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    through = ge::polar(m_centre, a, m_dWidth);
    return true;
}

bool DrawDmpdDlg::BuildSingleSlope(AcDbObjectIdArray& outline) {
    AcGePoint3d a, b;
    if (!GetPointsAroundOnCurve(m_edge, m_centre, m_dLength / 2, a, b)) return false;
    bool left = true;
    {
        AcEdPDJig jig(m_edge, m_centre, m_dWidth);
        // The same pair twice, as a single slope has no inner points.
        if (!jig.PickSide(a, b, a, b)) return false;
        left = jig.IsLeft();
    }
    AcGePoint3d through;
    AcDbObjectId back;
    // Trimmed first and offset afterwards, so the back line spans just the ramp and its ends can
    // be used as corners.
    if (!ThroughPoint(left, through) || !TrimCurveToPiece(m_edge, a, b) ||
        !OffsetCurve(m_edge, m_dWidth, through, back))
        return false;
    AcGePoint3d s, e;
    if (!RampCurveEnds(back, s, e)) return false;
    outline.append(m_edge);
    outline.append(back);
    // a is paired with the back's start and b with its end, so this relies on the offset running
    // the same way as the edge. A reversed offset would make the two sides cross.
    if (!AddRampLine(a, s, outline) || !AddRampLine(b, e, outline)) return false;
    if (m_bDim) {
        // Dimensions are only collected here and drawn in Complete. The entered length goes along
        // with the points, as on an arc the straight distance from a to b is shorter.
        AcGePoint3d at;
        ExtendPoint(s, a, at, 2);
        AddAlignedDim(a, b, at, m_dLength, m_aliDims);
        ExtendPoint(a, b, at, 2);
        AddAlignedDim(b, e, at, m_dWidth, m_aliDims);
    }
    return true;
}

bool DrawDmpdDlg::BuildTripleSlope(AcDbObjectIdArray& outline) {
    AcGePoint3d ao, bo, ai, bi;
    // The flares lie outside the length. With length 2, slope 1 and the centre at 10 along the
    // edge, the outer points are at 8 and 12, the inner ones at 9 and 11.
    if (!GetPointsAroundOnCurve(m_edge, m_centre, m_dLength / 2 + m_dSlope, ao, bo) ||
        !GetPointsAroundOnCurve(m_edge, m_centre, m_dLength / 2, ai, bi))
        return false;
    bool left = true;
    {
        AcEdPDJig jig(m_edge, m_centre, m_dWidth);
        if (!jig.PickSide(ao, bo, ai, bi)) return false;
        left = jig.IsLeft();
    }
    AcGePoint3d through;
    AcDbObjectId back;
    if (!ThroughPoint(left, through) || !TrimCurveToPiece(m_edge, ao, bo) ||
        !OffsetCurve(m_edge, m_dWidth, through, back))
        return false;
    AcGePoint3d c, d;
    // The offset is as long as the whole opening, flares included, so it is cut back to the ramp's
    // own length around the point opposite the centre. It is not listed yet, so it is erased here
    // on failure.
    if (!GetPointsAroundOnCurve(back, through, m_dLength / 2, c, d) || !TrimCurveToPiece(back, c, d)) {
        KV::Erase(back);
        return false;
    }
    outline.append(m_edge);
    outline.append(back);
    // The outer and the inner point of each side both run to the same back corner, which makes a
    // triangular flare on either side of the middle slope.
    if (!AddRampLine(ao, c, outline) || !AddRampLine(bo, d, outline) || !AddRampLine(ai, c, outline) ||
        !AddRampLine(bi, d, outline))
        return false;
    if (m_bDim) {
        AcGePoint3d at;
        ExtendPoint(c, ai, at, 2);
        AddAlignedDim(ao, ai, at, m_dSlope, m_aliDims);
        ExtendPoint(d, bi, at, 2);
        AddAlignedDim(ai, bi, at, m_dLength, m_aliDims);
        AddAlignedDim(bi, bo, at, m_dSlope, m_aliDims);
        // No line of the outline leaves the outer corner square to the edge, so the width is
        // measured to a helper point: bo moved by the width in the plan direction from bi to d.
        AcGeVector3d inward = d - bi;
        inward.z = 0;
        const AcGePoint3d deep = bo + inward.normal() * m_dWidth;
        ExtendPoint(bi, bo, at, 2);
        AddAlignedDim(bo, deep, at, m_dWidth, m_aliDims);
    }
    return true;
}

void DrawDmpdDlg::Complete(AcDbObjectIdArray& outline) {
    // The layer has to exist before the entities are moved to it by name.
    DL::MakeLayer(kRampLayer, false);
    SetEntitiesLayer(outline, kRampLayer);
    if (m_bGroup) {
        AcDbObjectId group;
        // The group is made before the dimensions are drawn and holds the outline alone.
        DL::CreateGroup(outline, nullptr, group);
    }
    if (m_bDim) DrawAlignedDims(m_aliDims, CadStyle::GetDimStyle());
}

bool DrawDmpdDlg::LayoutSingleSlope() {
    if (!PickEdgeAndCentre()) return false;
    // Checked before the side is asked for, so a ramp that does not fit is refused without a drag.
    if (!HasRoom(m_dLength / 2, L"选中的实体不满足布设单面坡的条件,请改变单面坡的长度或中心点")) return false;
    AcDbObjectIdArray outline;
    if (!BuildSingleSlope(outline)) return false;
    Complete(outline);
    return true;
}

bool DrawDmpdDlg::LayoutTripleSlope() {
    if (!PickEdgeAndCentre()) return false;
    // The flare is added on each side: length 2 and slope 1 need 2 of edge in both directions from
    // the centre.
    if (!HasRoom(m_dLength / 2 + m_dSlope, L"选中的实体不满足布设三面坡的条件,请改变三面坡的长度或中心点"))
        return false;
    AcDbObjectIdArray outline;
    if (!BuildTripleSlope(outline)) return false;
    Complete(outline);
    return true;
}

} // namespace planworks
