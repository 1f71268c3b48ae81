// The classic dialog's evaluations of the design: fill or cut at a grade
// change point, the total fill and cut areas between its design line and
// the ground line polyline of its sketch, and the sight distance check of
// the vertical curve at the selected row.
#include "gradeworks/classicdlg/sqxdlg.h"

#include "gradeworks/profilecheck/sightdistdlg.h"
#include "gradeworks/sketch/fillcut.h"

#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "mfc/exceptions.h"
#include "win/msgbox.h"

#include <cmath>

namespace gradeworks::classicdlg {

// Maps a stake and elevation to drawing coordinates, measured from the start stake and the lowest
// elevation. With origin (100, 50), start stake 1000, minimum elevation 20 and scales 2 and 10,
// stake 1050 at elevation 23 lands on (200, 80).
AcGePoint3d CSqxDlg::SketchPoint(double stake, double elevation) const {
    return AcGePoint3d(m_ptOrigin.x + (stake - m_dStartStake) * m_dHScale,
                       m_ptOrigin.y + (elevation - m_nMinElev) * m_dVScale, 0);
}

// The stake and design elevation come from the data passed in, the ground from the dialog's own
// file. The index must fit both the passed design and the dialog's own. The outputs are written
// only once both elevations are found.
bool CSqxDlg::GetFillCutAt(const ZDM::CZdmSjgFile& data, int index, double& difference, double& ground) const {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize() || index >= data.gradePoints.GetSize()) return false;
    const double stake = data.gradePoints[index].stake;
    double groundElevation = 0, designElevation = 0;
    if (!m_zrgFile.ZdmCalZrElev(stake, groundElevation) || !data.ZdmCalSjElev(stake, designElevation, true))
        return false;
    ground = groundElevation;
    // Positive means cut: ground at 12.5 over a design at 10 gives 2.5.
    difference = groundElevation - designElevation;
    return true;
}

void CSqxDlg::UpdateFillCutTip(const ZDM::CZdmSjgFile& data, int index) {
    double difference = 0, ground = 0;
    // Cleared first, so a point that cannot be evaluated leaves an empty tip instead of the
    // previous point's.
    m_strFillCutTip.Empty();
    if (!GetFillCutAt(data, index, difference, ground)) return;
    // The wording carries the sign, hence the absolute value. A difference of exactly zero reads
    // as fill 0.000.
    m_strFillCutTip.Format(difference > 0 ? L"挖深:%.3f,原地面高 %.3f" : L"填高:%.3f,原地面高 %.3f",
                           std::fabs(difference), ground);
}

bool CSqxDlg::GetDesignLinePoints(AcGePoint3dArray& points) const {
    return sketch::BuildDesignProfilePoints(m_sjgFile, m_ptOrigin, m_dHScale, m_dVScale, m_dStartStake, m_nMinElev,
                                            points);
}

// Measures against the ground polyline as drawn, not the ground file. Whenever it returns false,
// both areas are zero.
bool CSqxDlg::CalcFillCutAreas(double& fill, double& cut) {
    fill = cut = 0;
    try {
        AcAxDocLock lock;
        AcGePoint3dArray ground;
        {
            AcDbPolyline* drawn = nullptr;
            if (acdbOpenObject(drawn, m_idGroundLine, AcDb::kForRead) != Acad::eOk) return false;
            AcGePoint3d point;
            for (unsigned int i = 0; i < drawn->numVerts(); ++i) {
                drawn->getPointAt(i, point);
                ground.append(point);
            }
            // Closed before the design line is built, so the early returns below do not leave the
            // polyline open.
            drawn->close();
        }
        AcGePoint3dArray design;
        if (!GetDesignLinePoints(design)) return false;
        sketch::FillCutTotals totals;
        // Sketch coordinates are stretched by both scales, so these go along with the points: at 2
        // and 10, one square unit of the profile covers 20 in the drawing.
        if (!sketch::CalcFillCutTotals(ground, design, m_dHScale, m_dVScale, totals)) return false;
        fill = totals.fill;
        cut = totals.cut;
        return true;
    } catch (CException* error) {
        CString text;
        text.Format(L"计算填挖方面积时发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", error->GetMessage().GetString());
        // An MFC exception caught by pointer is released through its own Delete, and only after
        // its message has been copied into the text.
        error->Delete();
        ::MessageBox(GetSafeHwnd(), text, L"Tarvel市政提示", MB_OK | MB_ICONERROR);
    } catch (...) {
        ::MessageBox(GetSafeHwnd(), L"计算填挖方面积时发生未知错误。", L"Tarvel市政提示", MB_OK | MB_ICONERROR);
    }
    fill = cut = 0;
    return false;
}

void CSqxDlg::ShowTotalFillCut() {
    double fill = 0, cut = 0;
    // When the calculation fails, the text of the last successful one stays and is shown again.
    if (CalcFillCutAreas(fill, cut)) m_strTotalFillCut = sketch::FillCutTotalsText({fill, cut});
    SetDlgItemText(IDC_HINT, m_strTotalFillCut);
}

// Needs an idle command line and a drawn sketch. The point comes from a pick in the drawing or
// from the list selection, and either way the number serves both as list row and as index into the
// grade points.
void CSqxDlg::OnCheckSightDistance() {
    int active = 0;
    KV::GetCADVar(L"CMDACTIVE", active);
    if (active != 0) {
        acutPrintf(L"\n 请结束当前命令再进行视距检查!");
        return;
    }
    if (!m_bSketchDrawn) {
        acutPrintf(L"\n提示：对话框数据与图面数据不对应，请重新绘制草图。");
        return;
    }
    int row = -1;
    if (m_bTuMianDianQuBPD) {
        if (!SelectGcp(row)) return;
    } else {
        row = m_listGcp.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) {
            ::MessageBox(GetSafeHwnd(), L"请在列表当中选择要检查视距的变坡点!", L"Tarvel市政提示", MB_OK | MB_TASKMODAL);
            m_bVcDesignRunning = false;
            return;
        }
    }
    RollUp();
    ZoomToGcp(row);
    profilecheck::GradePointSight sight;
    if (!profilecheck::GetGradePointSight(m_sjgFile, row, sight)) return;
    // The radius as the list shows it.
    sight.radius = std::fabs(GcpCell(row, 3));
    // Must be in force before the check's window is created, so that its resources are looked up
    // in this module and not in the host's.
    CAcModuleResourceOverride resources;
    profilecheck::ShowSightCheck(sight, nullptr);
}

} // namespace gradeworks::classicdlg
