// Dynamic grade pulling: the pulling jig with its preview and parameter
// form, and the design line's pull that runs it and takes its result.
#include "gradeworks/sketch/gradepull.h"

#include "gradeworks/sketch/gcpparamdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/brokenchain.h"

#include "commonkit/debugtrace.h"
#include "editorkit/prompts.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "gi/acgi.h"
#include "hostui/hostwnd.h"
#include "roadstore/roadtol.h"
#include "win/msgbox.h"

#include <cmath>
#include <memory>

namespace gradeworks::sketch {

namespace {

// The preview's colours: the segments to the neighbours, the segment from
// the start; the curves' verticals and curves before, at and after the
// point.
constexpr short kPullToNeighbourColour = 4;
constexpr short kPullFromStartColour = 5;
// The curve verticals reach this far above the curve's ends and this far
// below the base point.
constexpr double kPullVerticalAbove = 10;
// The lower ends are measured from the base point and not from the curve, so all verticals end at
// one height.
constexpr double kPullVerticalBelow = 15;
// A pick this near a grade change point (stake units, and stake units over
// the vertical scale in elevation) takes the point.
constexpr double kPullPickReach = 9;
// A straight this short is vertical; a point this much above the previous
// one puts the form above the cursor.
constexpr double kPullVerticalLength = 0.001;
constexpr double kPullFormFlip = 0.001;
// A typed radius above this replaces the point's own.
constexpr double kPullTypedRadius = 0.0001;
// The host's status of a sample that changes nothing.
constexpr int kPullNoChange = -6;
// Far above a usable radius, so the form's upper check lets typed values through.
constexpr double kPullNoLimit = 1e30;

CString GradePullNumber(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// The host's frame owns the message when there is one; otherwise the box opens without an owner.
void GradePullRefuse(const wchar_t* text) {
    ::MessageBox(acedGetAcadFrame() != nullptr ? acedGetAcadFrame()->GetSafeHwnd() : nullptr, text, L"Tarvel提示",
                 MB_OK | MB_ICONERROR);
}

} // namespace

// ---------------------------------------------------------------------------
// The preview

void CVSGradientDesignEnt::SetGradeData(int index, const ZDM::CZdmSjgFile& data) {
    // The index must belong to this data: for a newly pulled point it is the place where the point
    // was inserted, not -1.
    m_nIndex = index;
    m_sjgFile = data;
}

// Draws the lines from the cursor point to both neighbours and to the start, then the curves the
// move can change. With 5 points and index 2 these are curves 1, 2 and 3; with index 0 only curve
// 1, and with -1 none.
bool CVSGradientDesignEnt::worldDraw(AcGiWorldDraw* mode) {
    auto segment = [mode](const AcGePoint2d& from, const AcGePoint2d& to, short colour) {
        AcGePoint3d points[2] = {AcGePoint3d(from.x, from.y, 0), AcGePoint3d(to.x, to.y, 0)};
        mode->subEntityTraits().setColor(colour);
        mode->geometry().polyline(2, points);
    };
    segment(m_ptPrev, m_ptCur, kPullToNeighbourColour);
    segment(m_ptStart, m_ptCur, kPullFromStartColour);
    segment(m_ptNext, m_ptCur, kPullToNeighbourColour);
    const int k = m_nIndex;
    const int n = static_cast<int>(m_sjgFile.gradePoints.GetSize());
    // The neighbours' curves are drawn too, because moving the point changes the grade on one side
    // of each of them.
    if (k > 0) DrawCurve(k - 1, mode, 4, 6);
    if (k > 0 && k < n) DrawCurve(k, mode, 3, 1);
    if (k >= 0 && k < n - 1) DrawCurve(k + 1, mode, 2, 6);
    return true;
}

// Without the sketch parameters there are no scales to place a curve with, so nothing is drawn.
void CVSGradientDesignEnt::DrawCurve(int index, AcGiWorldDraw* mode, short verticalColour, short curveColour) const {
    if (m_pSketchParams == nullptr) return;
    const SketchParam& p = *m_pSketchParams;
    std::unique_ptr<AcDbPolyline> curve(
        m_sjgFile.GetVtclCurve(m_ptBase, p.m_dHScale, p.m_dVScale, p.m_dStartStake, p.m_nMinElev, index));
    // An end or a point without a curve may yield no polyline or too few vertices; it is skipped
    // without a message.
    if (!curve || curve->numVerts() < 2) return;
    const unsigned int count = curve->numVerts();
    mode->subEntityTraits().setColor(verticalColour);
    // The two values are the first and the last vertex, so one vertical marks each end of the
    // curve.
    for (unsigned int end : {0u, count - 1}) {
        AcGePoint2d at;
        curve->getPointAt(end, at);
        AcGePoint3d vertical[2] = {AcGePoint3d(at.x, at.y + kPullVerticalAbove, 0),
                                   AcGePoint3d(at.x, m_ptBase.y - kPullVerticalBelow, 0)};
        mode->geometry().polyline(2, vertical);
    }
    AcGePoint3dArray points;
    for (unsigned int i = 0; i < count; ++i) {
        AcGePoint2d at;
        curve->getPointAt(i, at);
        points.append(AcGePoint3d(at.x, at.y, 0));
    }
    mode->subEntityTraits().setColor(curveColour);
    mode->geometry().polyline(static_cast<Adesk::UInt32>(count), points.asArrayPtr());
}

// ---------------------------------------------------------------------------
// The jig

CVSGradientDesign::~CVSGradientDesign() {
    // Destroying the window also deletes the form, through its PostNcDestroy, so there is no
    // delete for it here.
    if (m_pParamWnd != nullptr && m_pParamWnd->GetSafeHwnd() != nullptr) m_pParamWnd->DestroyWindow();
    delete m_pEnt;
}

AcDbEntity* CVSGradientDesign::entity() const {
    return m_pEnt;
}

// Reverses the scaling from stake and elevation to drawing units. With base 0,0, scales 2 and 10,
// start stake 1000 and lowest elevation 50, the point 300,70 is stake 1150 at elevation 57. Both
// scales must differ from 0.
void CVSGradientDesign::PointToStakeElev(const AcGePoint3d& point, double& stake, double& elevation) const {
    stake = (point.x - m_ptBase.x) / m_sketchParams.m_dHScale + m_sketchParams.m_dStartStake;
    elevation = m_sketchParams.m_nMinElev + (point.y - m_ptBase.y) / m_sketchParams.m_dVScale;
}

CString CVSGradientDesign::StakeText(double stake) const {
    const CBrokenChain plain;
    const CBrokenChain& chain = m_hooks.chain != nullptr ? *m_hooks.chain : plain;
    return DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
}

// Turns the pick or the linked reference point into the current record, its two neighbours and
// their indices. It must succeed before a drag starts, since the sampler and ApplyCurrentPoint
// rely on all of these.
bool CVSGradientDesign::PrepareRun() {
    if (m_pDesignLine == nullptr) return false;
    double s = 0, e = 0;
    const bool linked = m_dlgData.m_nPullMode == 3;
    const RefPointList& refs = m_pDesignLine->RefPoints();
    if (linked) {
        if (refs.GetSize() == 0) {
            GradePullRefuse(L"没有参考点数据，无法使用“关联参考点”方式进行拉坡，\t\t\t\t请使用[纵断]->[定义拉坡参考点]命令输入参考点数据以后，再进行纵断设计。");
            return false;
        }
        if (m_dlgData.m_nRefPoint < 0 || m_dlgData.m_nRefPoint >= refs.GetSize()) {
            GradePullRefuse(L"没有指定要关联的参考点，请在对话框中选择参考点。");
            return false;
        }
        s = refs[m_dlgData.m_nRefPoint].m_dStake;
        e = refs[m_dlgData.m_nRefPoint].m_dElev;
    } else {
        // Run has put the pick into m_ptCur, and it is still the raw point here; the end of this
        // method replaces it.
        PointToStakeElev(m_ptCur, s, e);
    }
    int c = -1, j = -1;
    m_pDesignLine->FindGcp(s, e, c, j);
    const GcpDrawList& records = m_pDesignLine->GcpRecords();
    const int n = static_cast<int>(m_sjgFile.gradePoints.GetSize());
    // The indices found in the grade points are used on the records below, so both lists must have
    // the same length.
    if (c < 0 || n < 2 || records.GetSize() != n) return false;
    // A second index means the place lies between two points, so a new one will be inserted.
    // Between points 2 and 3 the previous index is 2, the next 3 and the own index -1.
    if (j >= 0) {
        m_recCur = GcpDrawRecord();
        m_recCur.m_dStake = s;
        // The ground elevation is only a starting value here; the sampler replaces it when the
        // ground line has one at the stake.
        m_recCur.m_dGroundElev = e;
        m_recCur.m_dDesignElev = e;
        m_recPrev = records[c];
        m_recNext = records[j];
        m_nIndex = -1;
        m_nPrevIndex = c;
        m_nNextIndex = j;
    } else if (c == 0) {
        m_nIndex = 0;
        m_nPrevIndex = -1;
        m_nNextIndex = 1;
        // The first point stands in for its missing previous neighbour, so ConstrainPoint does not
        // let it go below its present stake.
        m_recCur = m_recPrev = records[0];
        m_recNext = records[1];
    } else if (c == n - 1) {
        m_nIndex = c;
        m_nPrevIndex = c - 1;
        m_nNextIndex = -1;
        // Likewise the last point is its own next neighbour and cannot move past its present
        // stake.
        m_recCur = m_recNext = records[c];
        m_recPrev = records[c - 1];
    } else {
        m_nIndex = c;
        m_nPrevIndex = c - 1;
        m_nNextIndex = c + 1;
        m_recPrev = records[c - 1];
        m_recCur = records[c];
        m_recNext = records[c + 1];
    }
    // ConstrainPoint divides by this distance in mode 3, so a reference point at the previous
    // point's stake has to be refused here.
    if (linked && std::fabs(s - m_recPrev.m_dStake) < DL::GetDoublePrec(-1)) {
        GradePullRefuse(L"关联的参考点与变坡点桩号相同，此时无法使用“关联参考点”方式进行设计，请使用“自由拉坡”方式。");
        return false;
    }
    // From here on the current point lies on the grade line at the record's stake. Run takes it as
    // the fixed start of the preview.
    m_pDesignLine->StakeToPt(m_recCur.m_dStake, m_ptCur);
    return true;
}

// Applies the pull mode to both values in place: mode 1 sets the stake, modes 2 and 3 set the
// elevation, and other modes only clamp the stake between the neighbours. The values are adjusted
// even when the result is kPullNoChange.
int CVSGradientDesign::ConstrainPoint(double& stake, double& elevation) const {
    // A new point lies the fixed length after its previous neighbour, whatever the cursor's stake:
    // 1000 plus 200 gives 1200. An existing point keeps its own stake.
    if (m_dlgData.m_nPullMode == 1)
        stake = m_nIndex < 0 ? m_recPrev.m_dStake + m_dlgData.m_dFixLength : m_recCur.m_dStake;
    const double step = DL::GetDoublePrec(-1);
    int status = 0;
    // A stake less than one precision step from a neighbour is set onto it and reported as no
    // change, so that two points do not come to lie practically on one stake during the drag.
    if (stake - m_recPrev.m_dStake < step) {
        stake = m_recPrev.m_dStake;
        status = kPullNoChange;
    } else if (stake - m_recNext.m_dStake > -step) {
        stake = m_recNext.m_dStake;
        status = kPullNoChange;
    }
    const double grade = m_dlgData.m_dFixGrade * 0.01;
    // The fixed grade is in percent. At 2 percent from a previous point at stake 1000 and
    // elevation 50, stake 1100 gets 52. Measured back from a next point at 1300 and 60, the same
    // stake gets 56.
    if (m_dlgData.m_nPullMode == 2) {
        elevation = m_dlgData.m_bFixPreGrade ? m_recPrev.m_dDesignElev + grade * (stake - m_recPrev.m_dStake)
                                             : m_recNext.m_dDesignElev - (m_recNext.m_dStake - stake) * grade;
    } else if (m_dlgData.m_nPullMode == 3) {
        const RefPointList& refs = m_pDesignLine->RefPoints();
        const RefPointRecord& ref = refs[m_dlgData.m_nRefPoint];
        // The point lies on the line from the previous point through the reference point raised by
        // the difference. With 50 at stake 1000, a reference of 53 at 1100 and a difference of 1,
        // stake 1200 gets 50 + 200 * 4 / 100 = 58.
        elevation = m_recPrev.m_dDesignElev + (stake - m_recPrev.m_dStake) *
                                                  (ref.m_dElev + m_dlgData.m_dElevDiff - m_recPrev.m_dDesignElev) /
                                                  (ref.m_dStake - m_recPrev.m_dStake);
    }
    return status;
}

// Builds the complete grade line with the current point in it and returns the texts for tip and
// form. The index goes in as -1 for a new point and comes out as the point's place in m_sjgWork.
void CVSGradientDesign::ApplyCurrentPoint(int& index, CString& status, CString& preLength, CString& preGrade,
                                          CString& nextLength, CString& nextGrade) {
    // Each call starts again from the untouched file, so the samples of a drag do not pile up and
    // a new point is inserted just once.
    m_sjgWork = m_sjgFile;
    preLength.Empty();
    preGrade.Empty();
    nextLength.Empty();
    nextGrade.Empty();
    ZDM::CBgsDataArray& points = m_sjgWork.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    auto take = [this](ZDM::CBgsData& point) {
        point.stake = m_recCur.m_dStake;
        point.elevation = m_recCur.m_dDesignElev;
        point.radius = m_recCur.m_dRadius;
    };
    // The grade of a moved end is taken from its own stake.
    if (m_nPrevIndex < 0) {
        take(points[0]);
        // Moving the end changes the grade next to it, so the radius of the neighbouring point is
        // limited again.
        m_pDesignLine->LimitRadius(1, m_sjgWork);
        // The grade is in percent: a rise of 2 over a length of 100 gives 2.000.
        const double after = (points[1].elevation - points[0].elevation) * 100 / (points[1].stake - points[0].stake);
        nextGrade = GradePullNumber(after);
        status = L"标高:" + GradePullNumber(points[0].elevation) + L" 后坡度" + nextGrade;
        index = 0;
        return;
    }
    if (m_nNextIndex < 0) {
        take(points[n - 1]);
        // The last point's inner neighbour is at n - 2, for the same reason as at the start.
        m_pDesignLine->LimitRadius(n - 2, m_sjgWork);
        const double before =
            (points[n - 1].elevation - points[n - 2].elevation) * 100 / (points[n - 1].stake - points[n - 2].stake);
        preGrade = GradePullNumber(before);
        status = L"标高" + GradePullNumber(points[n - 1].elevation) + L" 前坡度:" + preGrade;
        index = n - 1;
        return;
    }
    // Both neighbours are held as copies taken before the insertion, which shifts the next point
    // by one place and may move the array's storage.
    const ZDM::CBgsData prev = points[m_nPrevIndex];
    const ZDM::CBgsData next = points[m_nNextIndex];
    if (index < 0) {
        // Inserting at the next index pushes that point back: between 2 and 3 the new point
        // becomes 3 and the former 3 becomes 4.
        points.InsertAt(m_nNextIndex, ZDM::CBgsData(m_recCur.m_dStake, m_recCur.m_dDesignElev, m_recCur.m_dRadius));
        index = m_nNextIndex;
    }
    // The reference is taken after the insertion; one taken before could point to the wrong
    // element or to freed storage.
    ZDM::CBgsData& point = points[index];
    point.stake = m_recCur.m_dStake;
    point.elevation = m_recCur.m_dDesignElev;
    // A radius in the record takes precedence. Without one, an existing point gets back its radius
    // from the file, where the index is still the same because nothing was inserted; a new point
    // keeps the one it was inserted with.
    if (m_recCur.m_dRadius > kPullTypedRadius)
        point.radius = m_recCur.m_dRadius;
    else if (m_nIndex >= 0)
        point.radius = m_sjgFile.gradePoints[index].radius;
    // The point and both neighbours are limited, since the move changes the tangents that all
    // three curves share.
    m_pDesignLine->LimitRadius(index, m_sjgWork);
    m_pDesignLine->LimitRadius(index - 1, m_sjgWork);
    m_pDesignLine->LimitRadius(index + 1, m_sjgWork);
    // The limited radius goes back into the record, so the form shows the value that the work file
    // really holds.
    m_recCur.m_dRadius = points[index].radius;
    const double before = point.stake - prev.stake;
    const double after = next.stake - point.stake;
    preLength = GradePullNumber(before);
    nextLength = GradePullNumber(after);
    // Below 0.001 in length the grade is shown as a word, which avoids dividing by a length of
    // about zero. The line after it does the same for the other side.
    preGrade = std::fabs(before) < kPullVerticalLength ? CString(L"垂直")
                                                       : GradePullNumber((point.elevation - prev.elevation) * 100 / before);
    nextGrade = std::fabs(after) < kPullVerticalLength ? CString(L"垂直")
                                                       : GradePullNumber((next.elevation - point.elevation) * 100 / after);
    status = L"桩号:" + StakeText(point.stake) + L" 标高:" + GradePullNumber(point.elevation) + L" 前坡长:" + preLength +
             L" 前坡度:" + preGrade + L" 后坡长:" + nextLength + L" 后坡度:" + nextGrade;
}

AcEdJig::DragStatus CVSGradientDesign::sampler() {
    // A null response is accepted so that Enter ends the drag with a status of its own, which Run
    // treats as giving up.
    setUserInputControls(
        static_cast<UserInputControls>(kAcceptOtherInputString | kDontUpdateLastPoint | kNullResponseAccepted));
    // The keyword reaches Run as kKW1 and opens the form for typed values.
    setKeywordList(L"i I");
    AcGePoint3d at;
    const DragStatus got = acquirePoint(at);
    if (got != kNormal) return got;
    // The same point again needs no new preview. The flag lets the first sample through, when
    // there is no last point to compare with yet.
    if (m_bSampled && at.distanceTo(m_ptLastSample) < road::kSamePoint) return kNoChange;
    m_bSampled = true;
    m_ptLastSample = at;
    m_ptCur = at;
    double s = 0, e = 0;
    PointToStakeElev(at, s, e);
    const int status = ConstrainPoint(s, e);
    // Kept for update, which leaves the work file and the preview alone while the point is held at
    // a neighbour.
    m_bClamped = status == kPullNoChange;
    m_recCur.m_dStake = s;
    m_recCur.m_dDesignElev = e;
    double ground = m_recCur.m_dGroundElev;
    // When the ground line gives no elevation at the stake, the record keeps the one it had.
    if (m_pDesignLine->GroundLine().ZdmCalZrElev(s, ground)) m_recCur.m_dGroundElev = ground;
    // The preview follows the constrained position, not the raw cursor, so in the fixed modes the
    // point can lie away from the cursor.
    m_pDesignLine->StakeElevToPt(s, e, m_ptCur);
    // A point more than 0.001 above the previous one puts the form above the cursor, otherwise it
    // goes below.
    if (m_pParamWnd != nullptr) m_pParamWnd->FollowCursor(e - m_recPrev.m_dDesignElev > kPullFormFlip);
    return status == kPullNoChange ? kNoChange : kNormal;
}

// Runs after a sample and passes the rebuilt grade line on to the tip, the reference labels, the
// form and the preview. A clamped sample leaves all of them at the last accepted position.
bool CVSGradientDesign::update() {
    if (m_bClamped) return true;
    // A local copy, because ApplyCurrentPoint changes it. m_nIndex has to stay -1 during the drag
    // so that a new point is inserted afresh each time.
    int index = m_nIndex;
    CString status, preLength, preGrade, nextLength, nextGrade;
    ApplyCurrentPoint(index, status, preLength, preGrade, nextLength, nextGrade);
    // Tells Run that m_sjgWork now holds a result that may be taken.
    m_bUpdated = true;
    if (m_hooks.showTip) m_hooks.showTip(m_pDesignLine->FillCutTip(m_sjgWork, index, status));
    // The labels now show the work file; Drag sets them back to the old grades when the pull is
    // given up.
    m_pDesignLine->UpdateRefPointLabels(&m_sjgWork);
    if (m_pParamWnd != nullptr) m_pParamWnd->ShowValues(m_recCur, preLength, preGrade, nextLength, nextGrade);
    if (m_pEnt != nullptr) {
        m_pEnt->SetGradeData(index, m_sjgWork);
        m_pEnt->SetCurrentPoint(m_ptCur);
    }
    return true;
}

double CVSGradientDesign::MaxTypedRadius() const {
    const int n = static_cast<int>(m_sjgFile.gradePoints.GetSize());
    // Ends carry no curve and a new point, with index -1, is not in the file yet, so neither gets
    // a limit.
    if (m_nIndex <= 0 || m_nIndex >= n - 1) return kPullNoLimit;
    // Slopes that differ by less than 0.000001 make practically a straight line, on which the
    // radius is not bounded.
    double before = 0, after = 0;
    if (m_sjgFile.BgsGetPreSlp(m_nIndex, before) && m_sjgFile.BgsGetSuccSlp(m_nIndex, after) &&
        std::fabs(before - after) < kPullVerticalLength * kPullVerticalLength)
        return kPullNoLimit;
    double r = 0, e = 0, t = 0;
    // When no largest radius can be found the limit is 0, and the form then refuses a positive
    // radius.
    return m_sjgFile.ZdmGetMaxRET(m_nIndex, r, e, t) ? std::fabs(r) : 0;
}

// Lets the user type the point's values in a modal form. False means the form was cancelled and
// the drag goes on; true means m_sjgWork holds the typed result.
bool CVSGradientDesign::TypeValues() {
    if (m_pParamWnd != nullptr) m_pParamWnd->ShowWindow(SW_HIDE);
    int index = m_nIndex;
    CString status, preLength, preGrade, nextLength, nextGrade;
    // This first call serves to fill the length and grade texts shown in the form; its work file
    // is rebuilt after the input.
    ApplyCurrentPoint(index, status, preLength, preGrade, nextLength, nextGrade);
    CInputGCPParamDlg typed(acedGetAcadFrame(), m_hooks.chain);
    typed.SetValues(m_recCur);
    typed.SetGradeTexts(preLength, preGrade, nextLength, nextGrade);
    if (m_pParamWnd != nullptr) typed.m_bAbove = m_pParamWnd->m_bAbove;
    typed.SetMaxRadius(MaxTypedRadius());
    // The typed stake has to lie between the neighbours, the same limits the drag has.
    typed.SetStakeRange(m_recPrev.m_dStake, m_recNext.m_dStake);
    if (typed.DoModal() != IDOK) {
        if (m_pParamWnd != nullptr) m_pParamWnd->ShowWindow(SW_SHOWNOACTIVATE);
        // The focus returns to the host's frame, so the resumed drag gets the keyboard again.
        if (acedGetAcadFrame() != nullptr) acedGetAcadFrame()->SetFocus();
        return false;
    }
    // The four values are copied one by one, because the form fills no others; copying the whole
    // record would overwrite the marker and curve ids.
    m_recCur.m_dStake = typed.m_recResult.m_dStake;
    m_recCur.m_dGroundElev = typed.m_recResult.m_dGroundElev;
    m_recCur.m_dDesignElev = typed.m_recResult.m_dDesignElev;
    m_recCur.m_dRadius = typed.m_recResult.m_dRadius;
    // Typed values obey the pull mode too: in mode 2 a typed elevation is replaced by the one on
    // the fixed grade.
    ConstrainPoint(m_recCur.m_dStake, m_recCur.m_dDesignElev);
    // The first call may have turned -1 into an insertion place. Without this reset the second
    // call would overwrite the next point instead of inserting a new one.
    index = m_nIndex;
    ApplyCurrentPoint(index, status, preLength, preGrade, nextLength, nextGrade);
    return true;
}

// Runs one pull from the pick to a result. After true, m_sjgWork holds the new grade line and
// m_nIndex the point's place in it; after false neither should be used.
bool CVSGradientDesign::Run(const AcGePoint3d& pick) {
    m_ptCur = pick;
    if (!PrepareRun()) return false;
    // A form left from an earlier run is destroyed first, and the pointer is cleared because the
    // form deletes itself.
    if (m_pParamWnd != nullptr && m_pParamWnd->GetSafeHwnd() != nullptr) m_pParamWnd->DestroyWindow();
    m_pParamWnd = nullptr;
    // Created with new because the floating form deletes itself when its window is destroyed.
    auto* form = new CInputGCPParamDlg(acedGetAcadFrame(), m_hooks.chain);
    form->SetValues(m_recCur);
    if (!form->Create(CInputGCPParamDlg::IDD, acedGetAcadFrame())) {
        delete form;
        acutPrintf(L"\n 警告：内存不足！");
        return false;
    }
    m_pParamWnd = form;
    form->ShowWindow(SW_SHOWNOACTIVATE);
    if (acedGetAcadFrame() != nullptr) acedGetAcadFrame()->SetFocus();
    delete m_pEnt;
    m_pEnt = new CVSGradientDesignEnt();
    // The preview gets a pointer to the jig's own parameters, which works because the jig deletes
    // the preview in its destructor.
    m_pEnt->SetSketchParams(&m_sketchParams);
    m_pEnt->SetBasePoint(m_ptBase);
    // The start stays where the point was before the drag, while the current point follows the
    // samples.
    m_pEnt->SetStartPoint(m_ptCur);
    m_pEnt->SetCurrentPoint(m_ptCur);
    AcGePoint3d at;
    m_pDesignLine->StakeElevToPt(m_recPrev.m_dStake, m_recPrev.m_dDesignElev, at);
    m_pEnt->SetPrevPoint(at);
    m_pDesignLine->StakeElevToPt(m_recNext.m_dStake, m_recNext.m_dDesignElev, at);
    m_pEnt->SetNextPoint(at);
    // The drag starts again after a cancelled form and after a status not handled here; a pick,
    // typed values, Enter or cancel end the loop.
    for (;;) {
        setDispPromptText(L"\n点取拉坡点或[输入参数(I)]:");
        const DragStatus status = drag();
        if (status == kNormal) {
            // Every position so far clamped: nothing was built to take.
            if (!m_bUpdated) return false;
            // A new point was inserted at the next neighbour's place. The equality of the two
            // indices is how Drag later recognises it as new.
            if (m_nIndex < 0) m_nIndex = m_nNextIndex;
            return true;
        }
        if (status == kKW1) {
            if (!TypeValues()) continue;
            if (m_nIndex < 0) m_nIndex = m_nNextIndex;
            return true;
        }
        if (status == kNull || status == kCancel) return false;
    }
}

// ---------------------------------------------------------------------------
// The design line's side

bool CVSDesignLine::GetPickPoint(const wchar_t* prompt, const wchar_t* keywords, AcGePoint3d& point) const {
    Tarvel::CAcUiPrPoint ask(prompt, keywords);
    // Enter without a point is allowed by the prompt but is not a normal result, so it returns
    // false and leaves the output unchanged.
    ask.setAllowNone(true);
    if (ask.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    point = ask.value();
    return true;
}

// An index alone means an existing point, both indices a place between two points, and -1 for both
// that there are fewer than two points. With stakes 0, 100 and 300, stake 105 near the elevation
// of the second point gives 1 alone, while stake 150 gives 1 and 2.
void CVSDesignLine::FindGcp(double stake, double elevation, int& index, int& next) const {
    index = next = -1;
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    if (n < 2) return;
    const double eps = DL::GetDoublePrec(-1);
    // At or before the first point the elevation does not matter, and the same holds at or after
    // the last point.
    if (stake - points[0].stake < eps) {
        index = 0;
        return;
    }
    if (stake - points[n - 1].stake > -eps) {
        index = n - 1;
        return;
    }
    // The reach in elevation shrinks with the vertical scale, so at a scale of 10 it is 0.9.
    // Without a sketch the scale counts as 1.
    const double ky = m_pSketch != nullptr ? m_pSketch->m_param.m_dVScale : 1;
    // The first point within reach wins, even when a later one is nearer.
    for (int k = 0; k < n; ++k) {
        if (std::fabs(points[k].stake - stake) < kPullPickReach &&
            std::fabs(points[k].elevation - elevation) < kPullPickReach / ky) {
            index = k;
            return;
        }
    }
    // The first larger stake ends the interval, which requires the points in ascending order of
    // stake.
    for (int k = 1; k < n; ++k) {
        if (stake < points[k].stake) {
            index = k - 1;
            next = k;
            return;
        }
    }
}

// A positive difference is worded as cut and everything else, 0 included, as fill; the figure is
// shown without its sign. Without a sketch or a result the tip is empty.
CString CVSDesignLine::FillCutTip(const ZDM::CZdmSjgFile& data, int index, const CString& name) const {
    double difference = 0, ground = 0;
    if (m_pSketch == nullptr || !m_pSketch->GetFillCutAtGcp(data, index, difference, ground)) return CString();
    CString text;
    text.Format(difference > 0 ? L"%s 挖深:%.3f,原地面高 %.3f" : L"%s 填高:%.3f,原地面高 %.3f", name.GetString(),
                std::fabs(difference), ground);
    return text;
}

// Reads the records, lets the jig pull one point and, on success, takes over its grade line and
// renews the labels around the point. Until the jig succeeds the sketch's grade file is not
// changed.
bool CVSDesignLine::Drag(const PullGradeHooks& hooks) {
    if (m_pSketch == nullptr) return false;
    if (!ReadData(m_pSketch->GetSketchId())) {
        DebugPrintf(L"\nCVSDesignLine::Drag::ReadData() 失败!");
        return false;
    }
    // GcpRecordsToGrades leaves its target alone when there are too few records, so emptying it
    // first makes the size check below reliable.
    m_sjgFile.RemoveAll();
    GcpRecordsToGrades(m_sjgFile);
    if (m_sjgFile.gradePoints.GetSize() < 2) return false;
    m_zrgFile.RemoveAll();
    m_zrgFile.groundPoints.Append(m_pSketch->GetZrgFile()->groundPoints);
    CVSDialogData settings;
    m_pSketch->GetDialogData(settings);
    AcGePoint3d start;
    // In mode 3 the reference point determines the place, so no pick is asked for.
    if (settings.m_nPullMode != 3 && !GetPickPoint(L"\n 请点取拉坡点", L"", start)) return false;
    // The grades before the pull are kept, because m_sjgFile is overwritten below and the old
    // label is found by its old stake and elevation.
    const ZDM::CZdmSjgFile started = m_sjgFile;
    CVSGradientDesign jig;
    jig.SetGradeFile(m_sjgFile);
    jig.SetSketchParams(m_pSketch->m_param);
    jig.SetDialogData(settings);
    jig.SetDesignLine(this);
    jig.SetBasePoint(m_ptBase);
    jig.SetHooks(hooks);
    if (!jig.Run(start)) {
        // The drag had moved the reference labels to its trial grades; this puts them back on the
        // unchanged line.
        UpdateRefPointLabels(&m_sjgFile);
        return false;
    }
    m_sjgFile = jig.m_sjgWork;
    const int b = jig.m_nIndex;
    const int n = static_cast<int>(m_sjgFile.gradePoints.GetSize());
    if (b < 0 || b >= n) return false;
    // The stake label is renewed only for inner points, not for the two ends.
    if (b > 0 && b < n - 1) {
        const ZDM::CBgsData& moved = m_sjgFile.gradePoints[b];
        // A new point has no label yet; a moved one drops its old one.
        if (jig.m_nIndex == jig.m_nNextIndex)
            m_pSketch->RemoveStakeLabel(moved.stake, moved.elevation);
        else
            m_pSketch->RemoveStakeLabel(started.gradePoints[b].stake, started.gradePoints[b].elevation);
        m_pSketch->AddStakeLabel(moved.stake, moved.elevation, true);
    }
    *m_pSketch->GetSjgFile() = m_sjgFile;
    m_pSketch->ShowGcpMarker(b);
    Refresh(b);
    *m_pSketch->GetSjgFile() = m_sjgFile;
    // The range reaches from the previous to the next point, cut off at the ends. With 5 points,
    // index 2 gives 1 to 3, index 0 gives 0 to 1 and index 4 gives 3 to 4.
    const int i1 = b == 0 ? 0 : (b == n - 1 ? n - 2 : b - 1);
    const int i2 = b == 0 ? 1 : (b == n - 1 ? n - 1 : b + 1);
    m_pSketch->RelabelRange(m_sjgFile.gradePoints[i1].stake, m_sjgFile.gradePoints[i2].stake);
    return true;
}

// The design line lives for this call only and gets its data from the sketch. The sketch records
// are written whether or not the pull succeeded.
bool CVSectionSketchMap::DynamicPullGrade(const PullGradeHooks& hooks) {
    CVSDesignLine line;
    line.SetSketch(this);
    line.SetBasePoint(DesignLineOrigin());
    const bool pulled = line.Drag(hooks);
    WriteSketchRecords();
    return pulled;
}

} // namespace gradeworks::sketch
