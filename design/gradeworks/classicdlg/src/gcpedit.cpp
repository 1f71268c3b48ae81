// The classic dialog's grade change points taken from the sketch and
// removed, the current one marked, the design line redrawn and the view
// moved to it.
#include "gradeworks/classicdlg/sqxdlg.h"
#include "gradeworks/sketch/sketchmap.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadmarks.h"

#include "drafting/cadvar.h"
#include "editorkit/selset.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <cmath>

namespace gradeworks::classicdlg {

namespace {

// A fifth of the view beyond an end point when zooming to it.
constexpr double kZoomEndShare = 5;
// The marker of the current point is this share of the view high.
constexpr double kMarkerViewShare = 15;

} // namespace

// Asks for picks until one resolves to an interior grade change point or the user cancels. Only
// the stake of the pick decides, its height is ignored, and the index is written on success alone.
bool CSqxDlg::SelectGcp(int& index) {
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    // Two points are only the start and end of the line, neither of which may be chosen.
    if (n <= 2) {
        ::MessageBox(GetSafeHwnd(), L"没有变坡点可以选择，请先使用“动态拉坡”命令设计变坡点。", L"Tarvel提示",
                     MB_OK | MB_ICONERROR);
        KV::ClearAcadCmdLine();
        return false;
    }
    const double precision = DL::GetDoublePrec(-1);
    for (;;) {
        ads_point picked = {0, 0, 0};
        // Any result but a point, such as Esc, ends the selection.
        if (acedGetPoint(nullptr, L"\n请从图面上选择变坡点", picked) != RTNORM) {
            KV::ClearAcadCmdLine();
            return false;
        }
        double stake = 0, elevation = 0;
        SketchToProfile(AcGePoint3d(picked[0], picked[1], 0), stake, elevation);
        if (stake <= m_dStartStake) {
            acutPrintf(L"\n提示：不允许选择起点，请重新选择。");
            continue;
        }
        if (stake >= m_dEndStake) {
            acutPrintf(L"\n提示：不允许选择终点，请重新选择。");
            continue;
        }
        int candidate = -1;
        // Takes the point within the precision, or else the nearer end of the segment holding the
        // pick. With points at 0, 100 and 300, a pick at 180 is 80 from one and 120 from the other
        // and gives index 1. A pick at 200 is a tie, which goes to the later point, here the
        // refused end.
        for (int d = 0; d + 1 < n && candidate < 0; ++d) {
            if (std::fabs(stake - points[d].stake) < precision)
                candidate = d;
            else if (points[d].stake < stake && stake < points[d + 1].stake)
                candidate = stake - points[d].stake < points[d + 1].stake - stake ? d : d + 1;
        }
        if (candidate == n - 1) {
            acutPrintf(L"\n提示：不允许选择终点，请重新选择。");
        } else if (candidate == 0) {
            acutPrintf(L"\n提示：不允许选择起点，请重新选择。");
        } else if (candidate > 0) {
            index = candidate;
            return true;
        }
    }
}

// Removes one interior point from the design data, the list and the sketch together. Row and point
// index are the same number, so both must lose the same entry.
void CSqxDlg::OnDeleteGcp() {
    int active = 0;
    KV::GetCADVar(L"CMDACTIVE", active);
    if (active != 0) {
        acutPrintf(L"\n 请结束当前命令再删除变坡点!");
        return;
    }
    if (!m_idBaseCircle.isValid()) {
        acutPrintf(L"\n提示：对话框数据与图面数据不对应，请重新绘制草图。");
        return;
    }
    int index = -1;
    if (!m_bTuMianDianQuBPD) {
        POSITION selected = m_listGcp.GetFirstSelectedItemPosition();
        if (selected == nullptr) {
            ::MessageBox(GetSafeHwnd(), L"请从列表中选择要删除的变坡点!", L"Tarvel市政提示",
                         MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
            return;
        }
        index = m_listGcp.GetNextSelectedItem(selected);
    } else if (!SelectGcp(index)) {
        return;
    }
    ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    // The first and last points hold the ends of the design line and are never removed; choosing
    // one only refreshes the totals.
    if (index <= 0 || index >= n - 1) {
        ShowTotalFillCut();
        return;
    }
    // Taken before the removal, which shifts the later indexes. The two stakes bound the stretch
    // whose labels are updated at the end.
    const double before = points[index - 1].stake, after = points[index + 1].stake;
    const double precision = DL::GetDoublePrec(-1);
    int sharing = 0;
    // Counts the rows at this stake, the point's own included. If two rows stand at 120, the count
    // is 2 and the label stays for the remaining one.
    for (int row = 0; row < m_listGcp.GetItemCount(); ++row)
        if (std::fabs(GcpCell(row, 0) - points[index].stake) < precision) ++sharing;
    // Has to run before RemoveAt, since it still reads the stake through the index.
    if (sharing == 1) RemoveStakeLabel(points[index].stake);
    points.RemoveAt(index);
    m_listGcp.DeleteItem(index);
    DrawCurveElementLabels();
    // Starts at the row before the deleted one, because that point now has a different neighbour
    // after it.
    RefreshGcpRows(index - 1);
    m_bModified = true;
    RedrawDesignLine();
    UpdateStakeLabels(before, after);
    UpdateButtonState();
    ShowTotalFillCut();
}

// Everything on the design and curve layers is erased and drawn anew, so other entities placed on
// those layers are lost too. Without the document lock the old drawing stays.
void CSqxDlg::RedrawDesignLine() {
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return;
    EraseLayerEntities(sketch::kSketchLayerDesign);
    EraseLayerEntities(sketch::kSketchLayerCurve);
    DrawDesignLine();
    DrawVCurves();
    acedUpdateDisplay();
}

// Frames the point by its two neighbours, so both adjoining grades are in view.
void CSqxDlg::ZoomToGcp(int index) {
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) {
        ::MessageBox(GetSafeHwnd(), L"程序内部错误：锁定文档失败。请重新启动对话框或者重新启动AutoCAD。",
                     L"Tarvel市政提示", MB_OK | MB_TASKMODAL);
        return;
    }
    ReadBasePoint();
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    if (index < 0 || index >= n) return;
    double viewSize = 0;
    KV::GetCADVar(L"VIEWSIZE", viewSize);
    // VIEWSIZE is the height of the current view. An end point lacks one neighbour, so a fifth of
    // that height stands in for it: 20 units in a view 100 high.
    const AcGeVector3d beyond(viewSize / kZoomEndShare, 0, 0);
    const AcGePoint3d at = SketchPoint(points[index].stake, points[index].elevation);
    const AcGePoint3d left = index > 0 ? SketchPoint(points[index - 1].stake, points[index - 1].elevation) : at - beyond;
    const AcGePoint3d right =
        index + 1 < n ? SketchPoint(points[index + 1].stake, points[index + 1].elevation) : at + beyond;
    Tarvel::zoomWindow(left, right);
}

void CSqxDlg::ZoomToDesignLine() {
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    // An empty design has no first or last point to span, so the view stays put.
    if (points.GetSize() == 0) return;
    const ZDM::CBgsData& last = points[points.GetSize() - 1];
    Tarvel::zoomWindow(SketchPoint(points[0].stake, points[0].elevation), SketchPoint(last.stake, last.elevation));
}

// Keeps a single marker by erasing the previous one before inserting the next. Without a sketch it
// reports success, so the caller goes on; false means the lock or the insertion failed.
bool CSqxDlg::MarkGcp(const AcGePoint3d& point) {
    if (!m_bSketchDrawn) return true;
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return false;
    AcDbEntity* previous = nullptr;
    // The stored marker may already have been erased by the user. Opening it then fails, and the
    // erase is skipped.
    if (!m_idGcpMarker.isNull() && acdbOpenObject(previous, m_idGcpMarker, AcDb::kForWrite) == Acad::eOk &&
        previous != nullptr) {
        previous->erase();
        previous->close();
    }
    // Reset before the insertion, so a failure there does not leave the id of an erased marker
    // behind.
    m_idGcpMarker.setNull();
    const double scale = RoadPub::dw_psc(kMarkerViewShare);
    const double at[3] = {point.x, point.y, point.z};
    AcDbObjectId inserted;
    if (!RoadPub::vorl_ins_sysblk(RoadPub::kCircMarkBlock, at, scale, scale, 0, inserted)) return false;
    m_idGcpMarker = inserted;
    return true;
}

void CSqxDlg::OnClickGcpList() {
    KV::ClearAcadCmdLine();
    UpdateButtonState();
    const int row = m_listGcp.GetNextItem(-1, LVNI_SELECTED);
    // A click that leaves no row selected brings the total areas back into the hint.
    if (row < 0) {
        ShowTotalFillCut();
        return;
    }
    const double stake = GcpCell(row, 0);
    const double elevation = GcpCell(row, 1);
    if (!MarkGcp(SketchPoint(stake, elevation))) return;
    // Builds the text only; it reaches the hint in the last step, after the view has moved.
    UpdateFillCutTip(m_sjgFile, row);
    ZoomToGcp(row);
    acedUpdateDisplay();
    SetDlgItemText(IDC_HINT, m_strFillCutTip);
}

} // namespace gradeworks::classicdlg
