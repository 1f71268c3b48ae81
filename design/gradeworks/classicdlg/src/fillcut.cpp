// The classic dialog's evaluations of the design: fill or cut at a grade
// change point, the total fill and cut areas between its design line and
// the ground line polyline of its sketch, and the sight distance check of
// the vertical curve at the selected row.
#include "gradeworks/classicdlg/sqxdlg.h"

#include "gradeworks/profilecheck/sightdistdlg.h"

#include "commonkit/debugtrace.h"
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

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace gradeworks::classicdlg {

namespace {

// Crossing parameters beyond this are a failed intersection.
constexpr double kSqxParamBound = 999999999;

struct SqxCrossing {
    double onDesign = 0;
    double onGround = 0;
};

std::unique_ptr<AcDbPolyline> SqxFlatPolyline(const AcGePoint3dArray& points) {
    auto line = std::make_unique<AcDbPolyline>();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
    return line;
}

// The closed polygon between two crossings: the design vertices between
// them forwards, the ground vertices backwards.
double SqxPolygonArea(const AcDbPolyline& design, const AcDbPolyline& ground, const SqxCrossing& from,
                      const SqxCrossing& to) {
    AcGePoint3dArray ring;
    AcGePoint3d point;
    design.getPointAtParam(from.onDesign, point);
    ring.append(point);
    for (int i = static_cast<int>(std::floor(from.onDesign)) + 1; i < to.onDesign; ++i) {
        design.getPointAt(static_cast<unsigned int>(i), point);
        ring.append(point);
    }
    design.getPointAtParam(to.onDesign, point);
    ring.append(point);
    for (int i = static_cast<int>(std::floor(to.onGround)); i > from.onGround; --i) {
        ground.getPointAt(static_cast<unsigned int>(i), point);
        ring.append(point);
    }
    std::unique_ptr<AcDbPolyline> polygon = SqxFlatPolyline(ring);
    polygon->setClosed(true);
    double area = 0;
    polygon->getArea(area);
    return std::fabs(area);
}

} // namespace

AcGePoint3d CSqxDlg::SketchPoint(double stake, double elevation) const {
    return AcGePoint3d(m_ptOrigin.x + (stake - m_dStartStake) * m_dHScale,
                       m_ptOrigin.y + (elevation - m_nMinElev) * m_dVScale, 0);
}

bool CSqxDlg::GetFillCutAt(const ZDM::CZdmSjgFile& data, int index, double& difference, double& ground) const {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize() || index >= data.gradePoints.GetSize()) return false;
    const double stake = data.gradePoints[index].stake;
    double groundElevation = 0, designElevation = 0;
    if (!m_zrgFile.ZdmCalZrElev(stake, groundElevation) || !data.ZdmCalSjElev(stake, designElevation, true))
        return false;
    ground = groundElevation;
    difference = groundElevation - designElevation;
    return true;
}

void CSqxDlg::UpdateFillCutTip(const ZDM::CZdmSjgFile& data, int index) {
    double difference = 0, ground = 0;
    m_strFillCutTip.Empty();
    if (!GetFillCutAt(data, index, difference, ground)) return;
    m_strFillCutTip.Format(difference > 0 ? L"挖深:%.3f,原地面高 %.3f" : L"填高:%.3f,原地面高 %.3f",
                           std::fabs(difference), ground);
}

void CSqxDlg::GetVCurvePoints(int index, AcGePoint3dArray& points) const {
    points.setLogicalLength(0);
    std::unique_ptr<AcDbPolyline> curve(
        m_sjgFile.GetVtclCurve(m_ptOrigin, m_dHScale, m_dVScale, m_dStartStake, m_nMinElev, index));
    if (!curve) return;
    AcGePoint3d point;
    for (unsigned int i = 0; i < curve->numVerts(); ++i) {
        curve->getPointAt(i, point);
        points.append(point);
    }
}

bool CSqxDlg::GetDesignLinePoints(AcGePoint3dArray& points) const {
    const ZDM::CBgsDataArray& gcps = m_sjgFile.gradePoints;
    if (gcps.GetSize() == 0) return false;
    points.setLogicalLength(0);
    points.append(SketchPoint(gcps[0].stake, gcps[0].elevation));
    for (int i = 1; i < gcps.GetSize(); ++i) {
        const AcGePoint3d at = SketchPoint(gcps[i].stake, gcps[i].elevation);
        double r = 0, e = 0, t = 0;
        if (!m_sjgFile.ZdmGetRET(i, r, e, t) || r <= 0.0001) {
            points.append(at);
            continue;
        }
        AcGePoint3dArray curve;
        GetVCurvePoints(i, curve);
        if (curve.isEmpty()) {
            DebugPrintf(L"\n计算竖曲线失败!");
            points.append(at);
        }
        points.append(curve);
    }
    return true;
}

bool CSqxDlg::CalcFillCutAreas(double& fill, double& cut) {
    fill = cut = 0;
    try {
        AcAxDocLock lock;
        std::unique_ptr<AcDbPolyline> ground;
        {
            AcDbPolyline* drawn = nullptr;
            if (acdbOpenObject(drawn, m_idGroundLine, AcDb::kForRead) != Acad::eOk) return false;
            AcGePoint3dArray vertices;
            AcGePoint3d point;
            for (unsigned int i = 0; i < drawn->numVerts(); ++i) {
                drawn->getPointAt(i, point);
                vertices.append(point);
            }
            drawn->close();
            if (vertices.isEmpty()) return false;
            ground = SqxFlatPolyline(vertices);
        }
        AcGePoint3dArray points;
        if (!GetDesignLinePoints(points) || points.isEmpty()) return false;
        AcGePoint3d start, end;
        ground->getPointAt(0, start);
        ground->getPointAt(ground->numVerts() - 1, end);
        start.z = end.z = 0;
        if (!points.first().isEqualTo(start)) points.insertAt(0, start);
        if (!points.last().isEqualTo(end)) points.append(end);
        std::unique_ptr<AcDbPolyline> design = SqxFlatPolyline(points);
        AcGePoint3dArray crossings;
        design->intersectWith(ground.get(), AcDb::kOnBothOperands, crossings);
        std::vector<SqxCrossing> ordered;
        for (int i = 0; i < crossings.length(); ++i) {
            SqxCrossing crossing;
            design->getParamAtPoint(crossings[i], crossing.onDesign);
            ground->getParamAtPoint(crossings[i], crossing.onGround);
            if (crossing.onDesign < -kSqxParamBound || crossing.onDesign > kSqxParamBound) return false;
            ordered.push_back(crossing);
        }
        std::sort(ordered.begin(), ordered.end(),
                  [](const SqxCrossing& a, const SqxCrossing& b) { return a.onDesign < b.onDesign; });
        for (size_t k = 0; k + 1 < ordered.size(); ++k) {
            const double area = SqxPolygonArea(*design, *ground, ordered[k], ordered[k + 1]);
            AcGePoint3d designMid, groundMid;
            design->getPointAtParam((ordered[k].onDesign + ordered[k + 1].onDesign) / 2, designMid);
            ground->getPointAtParam((ordered[k].onGround + ordered[k + 1].onGround) / 2, groundMid);
            (designMid.y > groundMid.y ? fill : cut) += area;
        }
        fill /= m_dHScale * m_dVScale;
        cut /= m_dHScale * m_dVScale;
        return true;
    } catch (CException* error) {
        CString text;
        text.Format(L"计算填挖方面积时发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", error->GetMessage().GetString());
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
    if (CalcFillCutAreas(fill, cut)) m_strTotalFillCut.Format(L"总填方面积%.3f,总挖方面积%.3f", fill, cut);
    SetDlgItemText(IDC_HINT, m_strTotalFillCut);
}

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
    sight.radius = std::fabs(_wtof(m_listGcp.GetItemText(row, 3).GetString()));
    CAcModuleResourceOverride resources;
    profilecheck::ShowSightCheck(sight, nullptr);
}

} // namespace gradeworks::classicdlg
