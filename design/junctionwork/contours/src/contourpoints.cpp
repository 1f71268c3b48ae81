// The points of the junction's surface: control points, board corner
// elevations, the fitted grid and the samples along the contours; and the
// contour labels over their wipeouts.
#include "junctionwork/contours/contours.h"

#include "junctionwork/earthwork/crosswaydim.h"
#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/sectiondata/griddata.h"
#include "roadcore/frame/numbertext.h"

#include "dbframe/dbutil.h"
#include "dbframe/textunits.h"
#include "dbframe/wrapperstore.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "win/debugout.h"

#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <memory>

namespace junctionwork {
namespace {

constexpr int kDefaultScale = 1000;
constexpr double kDefaultTextHeight = 3.0;
// The longest line TraceToDebugger sends, its terminator included.
constexpr std::size_t kTraceLength = 512;

} // namespace

void TraceToDebugger(const wchar_t* format, ...) {
    wchar_t line[kTraceLength] = {0};
    va_list args;
    va_start(args, format);
    std::vswprintf(line, kTraceLength, format, args);
    va_end(args);
    OutputDebugStringW(line);
}

void CollectControlPoints(CCrosswayEntitySet& set, AcGePoint3dArray& points) {
    const AcDbObjectIdArray& ids = set.GetIds(kControlPoint);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d point;
        if (GetControlPoint(entity, point)) points.append(point);
        entity->close();
    }
}

bool CollectBoardCornerPoints(CCrosswayEntitySet& set, AcGePoint3dArray& points) {
    const AcDbObjectIdArray ids = set.GetIds(kCornerPoint);
    acedSetStatusBarProgressMeter(L"正在搜索角点，ESC取消", 0, ids.length());
    bool whole = true;
    try {
        for (int i = 0; i < ids.length(); ++i) {
            if (acedUsrBrk()) {
                acutPrintf(L"\n用户取消操作!");
                whole = false;
                break;
            }
            acedSetStatusBarProgressMeterPos(i);
            AcDbCircle* circle = nullptr;
            if (acdbOpenObject(circle, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            double z = 0;
            if (HasCornerMarkElevation(circle, z))
                points.append(AcGePoint3d(circle->center().x, circle->center().y, z));
            circle->close();
        }
    } catch (...) {
        acutPrintf(L"未知错误！");
        whole = false;
    }
    acedRestoreStatusBar();
    return whole;
}

bool FitSurfaceGrid(CCrosswayEntitySet& set, const AcGePoint3dArray& in, AcGePoint3dArray& out, int method,
                    int cells) {
    constexpr int kLeastFitPoints = 3;
    out.setLogicalLength(0);
    if (in.length() < kLeastFitPoints) {
        out = in;
        return false;
    }
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, set.Boundary(), AcDb::kForRead) != Acad::eOk) return false;
    AcDbExtents extents;
    const bool sized = boundary->getGeomExtents(extents) == Acad::eOk;
    boundary->close();
    if (!sized) return false;
    const auto kind = static_cast<KVDem::Interp2Method>(method);
    CString why;
    if (!KVDem::GridData(in, extents.minPoint(), extents.maxPoint(), cells, out, kind, &why)) {
        acutPrintf(L"\n设计点不能插值成网格：%s", why.GetString());
        out.setLogicalLength(0);
        return false;
    }
    return true;
}

int DiscretiseContours(CCrosswayEntitySet& set, double spacing, AcGePoint3dArray& points) {
    const AcDbObjectIdArray ids = set.GetIds(kContour);
    acedSetStatusBarProgressMeter(L"正在离散等高线，ESC取消", 0, ids.length());
    for (int i = 0; i < ids.length(); ++i) {
        if (acedUsrBrk()) {
            acedRestoreStatusBar();
            return kContoursCancelled;
        }
        acedSetStatusBarProgressMeterPos(i);
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, ids[i], AcDb::kForRead) != Acad::eOk) break;
        const int parts = std::max(1, CurvePub::GetCurveSegNum(curve, spacing));
        const Acad::ErrorStatus es = CurvePub::DivideCurveEnt(curve, points, parts);
        curve->close();
        if (es != Acad::eOk) break;
    }
    acedRestoreStatusBar();
    return 0;
}

void GetTextOutline(AcDbObjectId textId, AcGePoint3dArray& points) {
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, textId, AcDb::kForRead) != Acad::eOk) return;
    const double h = text->height();
    double w = 0;
    if (Tarvel::getTextWidth(text->textStringConst(), h, w, text->textStyle(), text->widthFactor()) != Acad::eOk)
        w = 0;
    const AcDb::TextHorzMode horizontal = text->horizontalMode();
    const AcDb::TextVertMode vertical = text->verticalMode();
    const bool leftBase = horizontal == AcDb::kTextLeft && vertical == AcDb::kTextBase;
    const AcGePoint3d at = leftBase ? text->position() : text->alignmentPoint();
    const double rotation = text->rotation();
    text->close();

    double y0 = -h / 2, y1 = h / 2;
    if (vertical == AcDb::kTextBottom || vertical == AcDb::kTextBase) y0 = 0, y1 = h;
    if (vertical == AcDb::kTextTop) y0 = -h, y1 = 0;
    double x0 = -w / 2, x1 = w / 2;
    if (horizontal == AcDb::kTextLeft) x0 = 0, x1 = w;
    if (horizontal == AcDb::kTextRight) x0 = -w, x1 = 0;
    const double c = std::cos(rotation), s = std::sin(rotation);
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    points.setLogicalLength(0);
    for (const auto& corner : corners)
        points.append(AcGePoint3d(at.x + corner[0] * c - corner[1] * s, at.y + corner[0] * s + corner[1] * c, at.z));
    points.append(points.first());
}

void LabelContour(AcDbObjectId polylineId, double elevation) {
    AcDbPolyline* line = nullptr;
    if (acdbOpenObject(line, polylineId, AcDb::kForRead) != Acad::eOk) return;
    double first = 0, last = 0;
    line->getStartParam(first);
    line->getEndParam(last);
    AcGePoint3d middle;
    const bool placed = line->getPointAtParam((first + last) / 2, middle) == Acad::eOk;
    line->close();
    if (!placed) return;
    double direction = 0;
    if (!CurvePub::GetAngAtPt(polylineId, middle, direction)) direction = 0;

    int scale = kDefaultScale;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kDefaultScale;
    double height = kDefaultTextHeight;
    if (!DL::GetTextHeight(height) || !(height > 0)) height = kDefaultTextHeight;
    const CString value = DL::FormatString(elevation, DL::DrawingDecimals(), true);
    const AcDbObjectId textId = DL::Text(value, middle, scale * height / 1000.0, DL::kMidCenter,
                                         ReadableAngle(direction), kContourLayer);
    if (textId.isNull()) return;

    AcGePoint3dArray outline;
    GetTextOutline(textId, outline);
    AcDbObjectIdArray members;
    members.append(textId);
    if (AcDbWipeout* wipeout = Tarvel::createWipeout(outline)) {
        wipeout->setDatabaseDefaults();
        wipeout->setLayer(kContourLayer);
        AcDbObjectId wipeoutId;
        if (KV::Append(wipeout, wipeoutId) == Acad::eOk) {
            wipeout->close();
            Tarvel::moveBelow(wipeoutId, textId);
            members.append(wipeoutId);
        } else {
            delete wipeout;
        }
    }
    AcDbObjectId group;
    DL::CreateGroup(members, nullptr, group);
}

} // namespace junctionwork
