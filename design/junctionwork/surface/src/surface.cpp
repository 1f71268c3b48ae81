// The junction's design surface and the corner and point elevations taken
// from it.
#include "junctionwork/surface/surface.h"

#include "junctionwork/contours/contours.h"
#include "junctionwork/cornerelev/cornerelev.h"
#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/cornerlabel.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/drawsettings.h"
#include "junctionwork/model/roadcove.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/tinwrapper.h"

#include "dbframe/geometry.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace junctionwork {
namespace {

bool Build(CTinVORL& tin, const AcGePoint3dArray& points) {
    if (points.isEmpty()) return false;
    tin.m_bOldTin = true;
    tin.SetPoints(points);
    return tin.Create();
}

std::vector<AcDbObjectId> SelectCorners(const wchar_t* prompt) {
    const wchar_t* prompts[2] = {prompt, L""};
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"CIRCLE", 8, kCornerPointLayer, 0));
    ads_name set = {0, 0};
    std::vector<AcDbObjectId> ids;
    if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return ids;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name = {0, 0};
        AcDbObjectId id;
        if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.push_back(id);
    }
    acedSSFree(set);
    return ids;
}

void EraseAll(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        entity->erase();
        entity->close();
    }
}

// Erases the junction's faces and draws the surface's inside the boundary.
bool DrawFaces(CCrosswayEntitySet& set, CTinVORL& tin, double factor) {
    EraseAll(set.GetIds(kSurface3d));
    MakeJunctionLayer(kSurfaceLayer, false);
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, set.Boundary(), AcDb::kForRead) != Acad::eOk) return false;
    std::unique_ptr<AcDbCurve> outline(AcDbCurve::cast(boundary->clone()));
    boundary->close();
    const unsigned scale = static_cast<unsigned>(std::lround(std::max(factor, 1.0)));
    AcDbObjectIdArray ids;
    if (tin.m_bOldTin)
        tin.DrawTin(scale, outline.get(), kSurfaceLayer, ids);
    else
        tin.DrawTin(tin, scale, outline.get(), kSurfaceLayer, ids);
    return true;
}

} // namespace

bool GetCornerCenter(const AcDbEntity* entity, AcGePoint3d& centre) {
    const auto* circle = AcDbCircle::cast(entity);
    if (circle == nullptr) return false;
    centre = circle->center();
    return true;
}

bool CCrosswayEntitySet::BuildTinFromCalcLines(CTinVORL& tin, double spacing, bool addControlPoints) {
    CCrosswayAttribute attribute;
    ReadAttribute(attribute);
    AcGePoint3dArray points;
    const AcDbObjectIdArray lines = GetIds(kCalcLine);
    if (lines.isEmpty()) {
        if (::MessageBox(nullptr, L"图面上没有计算线,要按照基本参数生成计算线吗(不可见)?", L"Tarvel提示",
                         MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        CCrosswayCheck check(&attribute, m_boundary, GetIds(kRidgeLine));
        if (!check.GenerateDesignPoints(points, false)) {
            ::MessageBox(nullptr, check.ErrorText(), L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
            return false;
        }
    } else {
        for (int i = 0; i < lines.length(); ++i) {
            AcDbLine* line = nullptr;
            if (acdbOpenObject(line, lines[i], AcDb::kForRead) != Acad::eOk) continue;
            const AcGePoint3d start = line->startPoint(), end = line->endPoint();
            line->close();
            std::vector<AcGePoint3d> samples;
            InterpolateCalcLineByCrown(end, start, spacing, attribute.m_nCrownType, attribute.m_dParabolaPower,
                                       attribute.m_dCircleRatio, samples);
            for (const AcGePoint3d& p : samples)
                points.append(p);
        }
    }
    if (addControlPoints) CollectControlPoints(*this, points);
    AcGePoint3dArray surface;
    AddFittedGridPoints(points, surface);
    surface.append(points);
    return Build(tin, surface);
}

bool CCrosswayEntitySet::BuildTinFromControlPoints(CTinVORL& tin) {
    AcGePoint3dArray points;
    CollectControlPoints(*this, points);
    AcGePoint3dArray surface;
    if (!AddFittedGridPoints(points, surface)) return false;
    surface.append(points);
    return Build(tin, surface);
}

bool CCrosswayEntitySet::AddFittedGridPoints(const AcGePoint3dArray& points, AcGePoint3dArray& out) {
    CCrosswayAttribute attribute;
    ReadAttribute(attribute);
    if (attribute.m_nFitSurface != 1) return true;
    int method = 0, cells = 0;
    GridFitOptions(attribute, method, cells);
    // Where no grid can be made the reason is told and no surface is built
    // (too few points give their copy, which the triangulation refuses).
    return FitSurfaceGrid(*this, points, out, method, cells);
}

bool CCrosswayEntitySet::BuildTinFromContours(CTinVORL& tin, double spacing, bool addControlPoints, bool oldTin) {
    const bool old = oldTin || tin.IsUseOldTin();
    const AcDbObjectIdArray contours = GetIds(kContour);
    if (contours.isEmpty()) {
        acutPrintf(L"\n请首先生成等高线！");
        return false;
    }
    if (old) {
        AcGePoint3dArray samples;
        if (DiscretiseContours(*this, spacing, samples) != 0) return false;
        AcGePoint3dArray surface;
        if (!AddFittedGridPoints(samples, surface)) return false;
        surface.append(samples);
        if (addControlPoints) CollectControlPoints(*this, surface);
        return Build(tin, surface);
    }
    // The contours go in as break lines of the kernel's surface.
    constexpr double kSampleStep = 1.0, kChordHeight = 0.01, kThinLength = 0.1;
    const double thinAngle = M_PI / 180 / 3;
    tin.m_bOldTin = false;
    tin.Create();
    if (addControlPoints) {
        AcGePoint3dArray controls;
        CollectControlPoints(*this, controls);
        if (!controls.isEmpty()) tin.SetPoints(controls);
    }
    std::vector<std::unique_ptr<AcGePoint3dArray>> inserted;
    for (int i = 0; i < contours.length(); ++i) {
        if (acedUsrBrk()) {
            acutPrintf(L"\n用户取消操作!");
            return false;
        }
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, contours[i], AcDb::kForRead) != Acad::eOk) continue;
        auto samples = std::make_unique<AcGePoint3dArray>();
        Tarvel::getCurveSamplePoints(curve, *samples, kSampleStep, kChordHeight, kThinLength, thinAngle);
        curve->close();
        CTerrainPoint vertex;
        if (samples->length() == 1) tin.InsertPoint(samples->first(), vertex, nullptr);
        if (samples->length() >= 2) tin.InsertBreakline(*samples, vertex, nullptr);
        if (!samples->isEmpty()) inserted.push_back(std::move(samples));
    }
    AcGeVoidPointerArray lines;
    for (const auto& samples : inserted)
        lines.append(samples.get());
    tin.MinimizeFlatTriangles(lines);
    tin.InterTriangle();
    return true;
}

bool CCrosswayEntitySet::DrawSurfaceFromCalcLines(double spacing, double factor, bool addControlPoints) {
    CTinVORL tin;
    if (!BuildTinFromCalcLines(tin, spacing, addControlPoints)) return false;
    return DrawFaces(*this, tin, factor);
}

bool CCrosswayEntitySet::DrawSurfaceFromContours(double spacing, double factor, bool addControlPoints, bool oldTin) {
    CTinVORL tin;
    if (!BuildTinFromContours(tin, spacing, addControlPoints, oldTin)) return false;
    return DrawFaces(*this, tin, factor);
}

bool CCrosswayEntitySet::DrawSurfaceFromCorners(double factor, bool addControlPoints) {
    AcGePoint3dArray points;
    if (!CollectBoardCornerPoints(*this, points)) return false;
    if (points.isEmpty()) {
        acutPrintf(L"\n请首先计算板块角点标高！");
        return false;
    }
    if (addControlPoints) CollectControlPoints(*this, points);
    CTinVORL tin;
    if (!Build(tin, points)) return false;
    return DrawFaces(*this, tin, factor);
}

bool CCrosswayEntitySet::CalcCornerElevFromTin(CTinVORL& tin, bool whole) {
    std::vector<AcDbObjectId> corners;
    if (whole) {
        const AcDbObjectIdArray& ids = GetIds(kCornerPoint);
        for (int i = 0; i < ids.length(); ++i)
            corners.push_back(ids[i]);
        EraseAll(GetIds(kCornerLabel));
    } else {
        corners = SelectCorners(L"\n选择要计算标注的板块角点:");
    }
    if (corners.empty()) return false;
    KV::FlushAcadGraphicsQueue();
    acedSetStatusBarProgressMeter(L"正在计算板块角点标高", 0, static_cast<int>(corners.size()) - 1);
    const CornerLabelSettings settings = ReadCornerLabelSettings();
    const int decimals = DL::DrawingDecimals();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        acedSetStatusBarProgressMeterPos(static_cast<int>(i));
        if (acedUsrBrk()) {
            acutPrintf(L"\n用户取消操作!");
            break;
        }
        AcDbCircle* circle = nullptr;
        if (acdbOpenObject(circle, corners[i], AcDb::kForWrite) != Acad::eOk) continue;
        AcGePoint3d centre;
        GetCornerCenter(circle, centre);
        AcGePoint3d at(centre.x, centre.y, 0);
        const int found = tin.Interpolate(at);
        if (found < 0) {
            DebugPrintf(L"\nUnexpect cal elev failed...[%d],pt(%.3f,%.3f,%.3f)---- failed:%d", static_cast<int>(i),
                        centre.x, centre.y, centre.z, found);
            SetCornerElevation(circle, nullptr, settings.textHeight, settings.digitsBeforePoint, decimals, 0);
        } else {
            const double angle = settings.angleControl != 0 ? settings.angle : GetCornerLabelAngle(circle);
            SetCornerElevation(circle, &at.z, settings.textHeight, settings.digitsBeforePoint, decimals, angle);
        }
        circle->close();
    }
    KV::FlushAcadGraphicsQueue();
    acedRestoreStatusBar();
    return true;
}

bool CCrosswayEntitySet::CalcBoardCornerDesignElev(int method, double spacing, bool oldTin, bool addControlPoints,
                                                   bool whole) {
    if (GetIds(kCornerPoint).isEmpty()) {
        acutPrintf(L"\n请首先进行板块处理！");
        return false;
    }
    CTinVORL tin;
    bool built = false;
    if (method == 0) built = BuildTinFromCalcLines(tin, spacing, addControlPoints);
    if (method == 1) built = BuildTinFromControlPoints(tin);
    if (method == 2) built = BuildTinFromContours(tin, spacing, addControlPoints, oldTin);
    if (!built) return false;
    CalcCornerElevFromTin(tin, whole);
    return true;
}

bool CCrosswayEntitySet::QueryCrosswayPointElev(int method, double spacing, bool oldTin, bool addControlPoints) {
    CTinVORL tin;
    bool built = false;
    if (method == 0) built = BuildTinFromCalcLines(tin, spacing, addControlPoints);
    if (method == 1) built = BuildTinFromControlPoints(tin);
    if (method == 2) built = BuildTinFromContours(tin, spacing, addControlPoints, oldTin);
    if (!built) return false;
    const CornerLabelSettings settings = ReadCornerLabelSettings();
    const int decimals = DL::DrawingDecimals();
    for (;;) {
        ads_point picked = {0, 0, 0};
        if (acedGetPoint(nullptr, L"\n选择交叉口内的点：", picked) != RTNORM) return true;
        AcGePoint3d at(picked[0], picked[1], 0);
        if (tin.Interpolate(at) < 0) {
            acutPrintf(L"\n超出范围，不能计算！");
            continue;
        }
        acutPrintf(L"\n标高为：%.3f", at.z);
        AcDbObjectId id;
        if (!CreateCornerMarker(AcGePoint3d(picked[0], picked[1], 0), id)) continue;
        AcDbEntity* corner = nullptr;
        if (acdbOpenObject(corner, id, AcDb::kForWrite) != Acad::eOk) continue;
        SetCornerElevation(corner, &at.z, settings.textHeight, settings.digitsBeforePoint, decimals, 0);
        corner->close();
    }
}

} // namespace junctionwork
