// The design elevations of an earthwork area's grid points from the
// junction's design surface, and "dljcktf_calc", which computes both
// elevations of the area's points and then its volumes.
#include "junctionwork/surface/cornercalcdlg.h"

#include "junctionwork/earthwork/ewkcalc.h"
#include "junctionwork/earthwork/ewkmodel.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"
#include "junctionwork/contours/contours.h"
#include "junctionwork/surface/surface.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadmarks.h"
#include "roadcore/sectiondata/tinwrapper.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"

#include "base/format.h"
#include "base/hostconst.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <memory>

namespace junctionwork {
namespace {

// The area's grid points: all, or those without a design elevation.
AcDbObjectIdArray EwkGridPoints(AcDbObjectId ewkBoundary, bool all) {
    AcDbObjectIdArray area, points;
    GetEwkAreaEntities(ewkBoundary, kEwkCornerLayer, L"POINT", area);
    for (AcDbObjectId id : area) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        double value = 0;
        if (all || !GetEwkValue(e, kDesignElevApp, value)) points.append(id);
        e->close();
    }
    return points;
}

// How many of the area's grid points carry the value.
int CountWithValue(AcDbObjectId ewkBoundary, const wchar_t* app) {
    int count = 0;
    for (AcDbObjectId id : EwkGridPoints(ewkBoundary, true)) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        double value = 0;
        if (GetEwkValue(e, app, value)) ++count;
        e->close();
    }
    return count;
}

} // namespace

bool CCrosswayEntitySet::CalcEwkCornerDesignElev(int method, double spacing, bool oldTin, bool addControlPoints,
                                                 int& failed, bool all, AcDbObjectId ewkBoundary) {
    failed = 0;
    AcDbPolyline* junction = nullptr;
    if (acdbOpenObject(junction, m_boundary, AcDb::kForRead) != Acad::eOk) {
        DebugPrintf(L"\nUnexpect open object failed...");
        return false;
    }
    const std::unique_ptr<AcDbPolyline> outline(AcDbPolyline::cast(junction->clone()));
    junction->close();
    const AcDbObjectIdArray points = EwkGridPoints(ewkBoundary, all);
    if (all && points.length() < 3) {
        acutPrintf(L"\n请首先进行土方三角网处理！");
        return false;
    }
    if (points.isEmpty()) return true;
    CTinVORL tin;
    bool built = false;
    if (method == 0) built = BuildTinFromCalcLines(tin, spacing, addControlPoints);
    if (method == 1) built = BuildTinFromControlPoints(tin);
    if (method == 2) built = BuildTinFromContours(tin, spacing, addControlPoints, oldTin);
    if (!built) return false;
    AcGePoint3dArray controlPoints;
    CollectControlPoints(*this, controlPoints);
    const CBoundElev profile(outline.get(), controlPoints);
    KV::FlushAcadGraphicsQueue();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    db->transactionManager()->startTransaction();
    acedSetStatusBarProgressMeter(L"正在计算土方角点设计标高", 0, points.length() - 1);
    acdbRegApp(kDesignElevApp);
    try {
        for (int i = 0; i < points.length(); ++i) {
            acedSetStatusBarProgressMeterPos(i);
            if (acedUsrBrk()) {
                acutPrintf(L"\n用户取消操作!");
                break;
            }
            AcDbPoint* p = nullptr;
            if (acdbOpenObject(p, points[i], AcDb::kForRead) != Acad::eOk) continue;
            const AcGePoint3d at = p->position();
            p->close();
            AcGePoint3d plan(at.x, at.y, 0);
            const bool found = tin.Interpolate(plan) >= 0 || profile.GetElevation(plan);
            if (found) {
                SetEwkValue(points[i], kDesignElevApp, plan.z);
                continue;
            }
            SetEwkValue(points[i], kDesignElevApp, kNoElevation);
            ads_point mark = {at.x, at.y, 0};
            ads_name drawn;
            RoadPub::Draw_CircVector(mark, drawn);
            ++failed;
        }
    } catch (...) {
        acutPrintf(L"未知错误！");
    }
    db->transactionManager()->endTransaction();
    acedRestoreStatusBar();
    return true;
}

int EwkCalcFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetVoid();
    AcDbObjectId boundary;
    if (!SelectEarthworkBoundary(boundary)) return RTNORM;
    AcDbEntity* b = nullptr;
    if (acdbOpenObject(b, boundary, AcDb::kForRead) != Acad::eOk) return RTNORM;
    AcDbExtents extents;
    const bool sized = b->getGeomExtents(extents) == Acad::eOk;
    b->close();
    if (sized) CadView::CCadView::SetCurrentView(extents, 1);
    const int withDesign = CountWithValue(boundary, kDesignElevApp);
    const int withNatural = CountWithValue(boundary, kNaturalElevApp);
    int design = 1, natural = 1;
    if (withDesign != 0 || withNatural != 0) {
        CTfSelectDlg choice(CWnd::FromHandle(adsw_acadMainWnd()));
        choice.m_nDesign = withDesign == 0 ? 1 : 0;
        choice.m_nNatural = withNatural == 0 ? 1 : 0;
        if (choice.DoModal() != IDOK) return RTNORM;
        design = choice.m_nDesign;
        natural = choice.m_nNatural;
    }
    int failedNatural = 0;
    if (!CalcEwkCornerGroundElev(boundary, failedNatural, natural != 0)) return RTNORM;
    const AcDbObjectId junction = GetEwkJunction(boundary);
    if (junction.isNull()) {
        acutPrintf(L"\n找不到土方边界所在的交叉口!");
        return RTNORM;
    }
    CCorPtCalcDlg dialog(junction, 3, CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.m_idEwkBoundary = boundary;
    dialog.m_bAllPoints = design;
    if (dialog.DoModal() != IDOK) return RTNORM;
    // Without a design surface no corner has a design elevation: the volumes
    // would be taken from 9999.
    if (!dialog.m_bComputed) {
        acutPrintf(L"\n不能建立交叉口的设计曲面，没有计算土方！");
        return RTNORM;
    }
    const int failed = dialog.m_nFailed + failedNatural;
    if (failed < 1) {
        CalcCrosswayEarthwork(boundary);
        acutPrintf(L"\n计算完毕!!!");
    } else {
        ::MessageBox(nullptr,
                     platform::Format(L"有%d个角点的标高计算不正确(图面上有标记),请用角点高修改工具修改后在进行计算!!!", failed)
                         .c_str(),
                     L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    }
    return RTNORM;
}

} // namespace junctionwork
