/*
 * Asks for a station on a road while a rubber line is dragged between the road and the cursor.
 * GetStationEx runs the drag loop; during a drag, sampler stores the cursor in m_ptLast, then
 * update turns it into m_dStation and moves the line. A pick answers with the station at m_ptLast,
 * while typed text is tried as the exit letter, a keyword and then a stake. m_ptLast holds
 * kNoPoint until a point is sampled and again after a typed stake.
 */
#include "roadcore/model/stationjig.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/mousetip.h"
#include "roadcore/model/roadstake.h"

#include "editorkit/selset.h"
#include "roadstore/projmanager.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"

#include <cmath>

namespace {

constexpr double kFar = 1e30;             // the last point after a typed stake
constexpr double kStationChange = 0.0001; // a station moved less keeps the tip's text
constexpr int kTypedLimit = 128;          // characters of a typed answer read
constexpr int kStationJigTipSeconds = 10;

const AcGePoint3d kNoPoint(kFar, kFar, kFar);

bool IsNoPoint(const AcGePoint3d& p) {
    return p.x >= kFar;
}

// Tokenize sets start to -1 only on the call after the last word, so testing it before Add keeps
// the last word and drops the empty result. Word order matters: "Yes No" makes GetStationEx return
// 1 for Yes and 2 for No.
void SplitWords(const CString& text, CStringArray& words) {
    words.RemoveAll();
    int start = 0;
    for (;;) {
        CString word = text.Tokenize(L" ", start);
        if (start < 0) return;
        if (!word.IsEmpty()) words.Add(word);
    }
}

} // namespace

// The jig owns the line and deletes it in the destructor; the road is only borrowed and must
// outlive the jig.
GetStationJig::GetStationJig(CRoadStake* road, bool acceptExit)
    : m_pRoadStake(road), m_pLine(new AcDbLine()), m_ptLast(kNoPoint), m_bAcceptExit(acceptExit) {}

GetStationJig::~GetStationJig() {
    delete m_pLine;
}

// Without keywords GetStationEx can return only 0 or -1, so false means cancelled, empty Enter,
// the exit letter or no road.
bool GetStationJig::GetStation(double& station, const wchar_t* prompt) {
    return GetStationEx(station, prompt, nullptr, true) == 0;
}

// The point is written even when the result is false; it then holds the far marker and must not be
// used as a coordinate.
bool GetStationJig::GetLastPoint(AcGePoint3d& point) const {
    point = m_ptLast;
    return !IsNoPoint(m_ptLast);
}

// Zooms only when the road's box and the view do not overlap, so a view that already shows part of
// the road is kept. Touching edges count as apart: a view centred at x 100 and 40 wide ends at
// 120, and a road starting at 120 triggers the zoom.
void GetStationJig::ShowRoad() const {
    AcDbExtents road;
    if (m_pRoadStake == nullptr || !m_pRoadStake->CalculateExtents(road)) return;
    AcDbViewTableRecord view;
    GetCurrentViewRecord(view);
    const AcGePoint2d c = view.centerPoint();
    const double left = c.x - view.width() / 2, right = c.x + view.width() / 2;
    const double bottom = c.y - view.height() / 2, top = c.y + view.height() / 2;
    const AcGePoint3d lo = road.minPoint(), hi = road.maxPoint();
    const bool apart = right <= lo.x || top <= lo.y || left >= hi.x || bottom >= hi.y;
    if (apart) Tarvel::zoomExtents(road);
}

// A typed stake must lie in the optional m_pRange and also in the road's own range, both with the
// tolerance p. The station may already be written when a check fails, so callers pass a temporary.
bool GetStationJig::TypedStake(const CString& text, double& station) const {
    const bool withK = !text.IsEmpty() && (text[0] == L'K' || text[0] == L'k');
    if (!m_pRoadStake->m_brokenChain.GetRealStake(text, station, withK)) return false;
    const double p = DL::GetDoublePrec(-1);
    if (m_pRange != nullptr && !m_pRange->IsInRange(station, p)) return false;
    double s0 = 0, s1 = 0;
    if (!m_pRoadStake->GetStakeRange(s0, s1)) return false;
    return s0 - p <= station && station <= s1 + p;
}

// Returns 0 with a station, the 1-based position of a matched keyword, or -1 when there is no
// answer. The station is written only with 0.
int GetStationJig::GetStationEx(double& station, const wchar_t* prompt, const wchar_t* keywords,
                                bool acceptTyped) {
    if (m_pRoadStake == nullptr) return -1;
    ShowRoad();
    // Once the tip has its owner, each return below hides it first, and a new exit path has to do
    // the same.
    SetFollowMouseTipOwner(acedGetAcadDwgView());
    CStringArray words;
    SplitWords(keywords != nullptr ? CString(keywords) : CString(), words);
    const wchar_t* shown = prompt != nullptr ? prompt : L"\n输入桩号:";
    // These controls make typed text come back from drag() as kOther and a bare Enter as kNull,
    // which the loop tells apart.
    setUserInputControls(static_cast<UserInputControls>(kAcceptOtherInputString | kAccept3dCoordinates |
                                                        kDontUpdateLastPoint | kNullResponseAccepted));
    for (;;) {
        setDispPromptText(shown);
        const DragStatus status = drag();
        if (status == kCancel || status == kNull) {
            HideFollowMouseTip();
            return -1;
        }
        if (status != kNormal && status != kOther) continue;
        CString text;
        if (status == kOther) {
            wchar_t input[512] = {0};
            acedGetInput(input, 512);
            text = CString(input).Left(kTypedLimit);
        }
        text.Trim();
        // Tested before the keywords, so with m_bAcceptExit set the letter E gives -1 even if it
        // is also in the list.
        if (m_bAcceptExit && text.CompareNoCase(L"E") == 0) {
            HideFollowMouseTip();
            return -1;
        }
        for (int k = 0; k < words.GetSize(); ++k) {
            if (text.CompareNoCase(words[k]) == 0) {
                HideFollowMouseTip();
                return k + 1;
            }
        }
        if (text.IsEmpty() || text.Find(L',') >= 0) {
            // A point: its own station, whether or not a drag update came
            // before the pick.
            double atPoint = m_dStation;
            if (StationAt(m_ptLast, atPoint)) m_dStation = atPoint;
            station = m_dStation;
            HideFollowMouseTip();
            return 0;
        }
        if (!acceptTyped) continue;
        double typed = 0;
        if (!TypedStake(text, typed)) {
            acutPrintf(L"\n无效的桩号,请重新输入.");
            continue;
        }
        // Forgets the cursor position, so GetLastPoint reports no point for a typed answer.
        m_ptLast = kNoPoint;
        HideFollowMouseTip();
        station = typed;
        return 0;
    }
}

AcEdJig::DragStatus GetStationJig::sampler() {
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    // kNoChange spares an update and redraw for a still cursor. The first sample passes, since
    // m_ptLast starts at the far marker.
    if (point.isEqualTo(m_ptLast, ge::kTightTol)) return kNoChange; // the same sample

    m_ptLast = point;
    return kNormal;
}

// Limits the station to m_pRange when one is set: with 100 to 200, a point at 250 gives 200.
bool GetStationJig::StationAt(const AcGePoint3d& point, double& station) const {
    if (m_pRoadStake == nullptr || IsNoPoint(point)) return false;
    if (!m_pRoadStake->Pt_GetZh(point, station)) return false;
    if (m_pRange != nullptr) {
        if (station > m_pRange->m_end) station = m_pRange->m_end;
        if (station < m_pRange->m_start) station = m_pRange->m_start;
    }
    return true;
}

bool GetStationJig::update() {
    const double before = m_dStation;
    StationAt(m_ptLast, m_dStation);
    AcGePoint3d onRoad;
    AcDbObjectId segment;
    // The line starts at the limited station's point, so it stays at the range's end when the
    // cursor goes past it. If no point is found it shrinks to the cursor. The road is not tested
    // for null here because GetStationEx returns before dragging without one.
    if (!m_pRoadStake->Zh_GetPt(m_dStation, onRoad, segment)) onRoad = m_ptLast;
    if (std::fabs(m_dStation - before) > kStationChange)
        ShowFollowMouseTip(m_pRoadStake->m_brokenChain.GetBCStake(m_dStation, false), kStationJigTipSeconds, nullptr);
    m_pLine->setStartPoint(onRoad);
    m_pLine->setEndPoint(m_ptLast);
    return true;
}

AcDbEntity* GetStationJig::entity() const {
    return m_pLine;
}
