/*
 * Lets the user drag a point along a road while a preview follows the cursor. dllfbk_1 starts the
 * drag; on each new point update turns the cursor position into stakes, writes them into the
 * shared record and has dllfbk_0 run in preview mode, and worldDraw then draws the record's
 * preview lists. The jig and its entity hold only a pointer to the record, which must outlive the
 * drag.
 */
#include "roadcore/model/lfbkjig.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/mousetip.h"
#include "roadcore/model/dllfbk.h"
#include "roadstore/roadtol.h"

#include "db/dbmain.h"
#include "ge/getol.h"
#include "gi/acgi.h"
#include "hostui/hostwnd.h"

#include <cmath>

namespace {

// Decimals of the tip without the drawing's own.
constexpr int kDefaultTipDecimals = 3;
constexpr int kTipSeconds = 20;

CString Number(double value) {
    int decimals = kDefaultTipDecimals;
    // The default is set again on failure, so a value the failed call may have left is not used.
    // With 2 decimals the format becomes "%.2f".
    if (!DL::GetDimPrec(decimals)) decimals = kDefaultTipDecimals;
    CString format;
    format.Format(L"%%.%df", decimals);
    CString text;
    text.Format(format.GetString(), value);
    return text;
}

} // namespace

CManyPLine::~CManyPLine() = default;

bool CManyPLine::worldDraw(AcGiWorldDraw* wd) {
    if (m_pDllfbk == nullptr || wd == nullptr) return true;
    for (int i = 0; i < m_pDllfbk->m_PreviewLines.GetSize(); ++i) {
        const PtPairs& pair = m_pDllfbk->m_PreviewLines[i];
        const AcGePoint3d points[2] = {pair.pt1, pair.pt2};
        wd->geometry().polyline(2, points);
    }
    for (int i = 0; i < m_pDllfbk->m_PreviewArcs.GetSize(); ++i) {
        const ArcPts& arc = m_pDllfbk->m_PreviewArcs[i];
        wd->geometry().circularArc(arc.ptStart, arc.ptMid, arc.ptEnd, kAcGiArcSimple);
    }
    AcDbPolyline::worldDraw(wd);
    // Emptied once drawn, so another draw without an update in between shows none of these pieces
    // again.
    m_pDllfbk->m_PreviewLines.RemoveAll();
    m_pDllfbk->m_PreviewArcs.RemoveAll();
    return true;
}

CLfbkJig::CLfbkJig() = default;

CLfbkJig::~CLfbkJig() {
    delete m_pEntity;
}

void CLfbkJig::DoDrag(CDllfbk* record) {
    m_pDllfbk = record;
    delete m_pEntity;
    m_pEntity = new CManyPLine(record);
    SetFollowMouseTipOwner(acedGetAcadDwgView());
    setDispPromptText(L"\n>>点取目标点:");
    m_bPicked = drag() == kNormal;
    HideFollowMouseTip();
}

AcEdJig::DragStatus CLfbkJig::sampler() {
    const DragStatus status = acquirePoint(m_ptCur, m_ptBase);
    // The first sample always goes through. Later, a normal sample at the same point answers
    // kNoChange, which spares an update; a cancel is still passed on when the cursor has not
    // moved.
    if (!m_bHaveLast || !m_ptCur.isEqualTo(m_ptLast, AcGeTol(road::kSamePoint, road::kSamePoint))) {
        m_ptLast = m_ptCur;
        m_bHaveLast = true;
    } else if (status == kNormal) {
        return kNoChange;
    }
    if (status == kCancel) m_bCancel = true;
    return status;
}

bool CLfbkJig::update() {
    CDllfbk& r = *m_pDllfbk;
    AcGePoint3d f;
    CurvePub::GetPtOnCurve(r.m_idAxis1, m_ptCur, f, 0);
    // dllfbk_1 sets the base point at m_dZh1End. A foot that falls there means the cursor is past
    // that end of the first axis, so the second axis is tried.
    if (f.isEqualTo(m_ptBase, AcGeTol(road::kSamePoint, road::kSamePoint)))
        CurvePub::GetPtOnCurve(r.m_idAxis2, m_ptCur, f, 0);
    double s = 0;
    r.m_Stake.Pt_GetZh(f, s);
    AcDbObjectId piece;
    CString tip;
    if (m_nMode == 1) {
        r.m_dStartZh = s;
        // With a length of 30 and the cursor at 100 the stretch is 100 to 130. If m_dZh2End is
        // 120, it slides back to 90 to 120, keeping its length.
        r.m_dEndZh = s + r.m_dLength;
        if (r.m_dZh2End < r.m_dEndZh) {
            r.m_dEndZh = r.m_dZh2End;
            r.m_dStartZh = r.m_dEndZh - r.m_dLength;
        }
        // An end that falls short of m_dZh2Start goes back to m_dZh1End: with those at 220 and 200
        // and a length of 30, a cursor at 180 gives 210, which becomes 170 to 200.
        if (r.m_dZh2Start > r.m_dEndZh) {
            r.m_dEndZh = r.m_dZh1End;
            r.m_dStartZh = r.m_dEndZh - r.m_dLength;
        }
        if (r.m_dZh1End < r.m_dStartZh) {
            r.m_dStartZh = r.m_dZh1End;
            r.m_dEndZh = r.m_dStartZh + r.m_dLength;
        }
        r.m_Stake.Zh_GetPt(r.m_dStartZh, r.m_ptStart, piece);
        r.m_Stake.Zh_GetPt(r.m_dEndZh, r.m_ptEnd, piece);
        r.m_Stake.GetRoadAng(r.m_dStartZh, r.m_dStartAng);
        r.m_Stake.GetRoadAng(r.m_dEndZh, r.m_dEndAng);
        tip = L"起始桩号：" + Number(r.m_dStartZh) + L"\n结束桩号：" + Number(r.m_dEndZh);
    } else if (m_nMode == 2) {
        // Only the end moves in this mode, and only the start in the last branch; the other stake
        // keeps the value the record held before.
        r.m_dEndZh = s;
        if (r.m_dZh2Start > r.m_dEndZh) r.m_dEndZh = r.m_dZh1End;
        r.m_Stake.Zh_GetPt(r.m_dEndZh, r.m_ptEnd, piece);
        r.m_Stake.GetRoadAng(r.m_dEndZh, r.m_dEndAng);
        tip = L"渐变段长度：" + Number(std::fabs(r.m_dEndZh - r.m_dStartZh));
    } else {
        r.m_dStartZh = s;
        if (r.m_dZh1End < r.m_dStartZh) r.m_dStartZh = r.m_dZh1End;
        r.m_Stake.Zh_GetPt(r.m_dStartZh, r.m_ptStart, piece);
        r.m_Stake.GetRoadAng(r.m_dStartZh, r.m_dStartAng);
        tip = L"渐变段长度：" + Number(std::fabs(r.m_dEndZh - r.m_dStartZh));
    }
    ShowFollowMouseTip(tip, kTipSeconds, nullptr);
    // Pieces from a position that was never drawn would otherwise show together with the new ones.
    r.m_PreviewArcs.RemoveAll();
    r.m_PreviewLines.RemoveAll();
    r.dllfbk_0();
    return true;
}

AcDbEntity* CLfbkJig::entity() const {
    return m_pEntity;
}

bool CDllfbk::dllfbk_1(int mode) {
    HighLightRoad();
    CLfbkJig jig;
    m_bPreview = true;
    AcDbObjectId piece;
    m_Stake.Zh_GetPt(m_dZh1End, jig.m_ptBase, piece);
    jig.m_bCancel = false;
    jig.SetMode(mode);
    jig.DoDrag(this);
    UnHighLightRoad();
    // Must be off before the final dllfbk_0 call below, which is the one that runs outside
    // preview.
    m_bPreview = false;
    // Only a picked point draws: Esc, Enter or a drag that ended otherwise
    // leaves the drawing as it was.
    if (jig.m_bCancel || !jig.Picked()) return false;
    dllfbk_0();
    return true;
}
