// Straight segment picks and the queries that use them (linesegment.h).
#include "planworks/queries/linesegment.h"

#include "planworks/junctiontools/cornerfillet.h"

#include "modulekit/lispargs.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/line3d.h"
#include "ge/planpoint.h"

#include <cmath>

namespace planworks {
namespace {

// The straight piece of the entity at the pick; false for a curved piece or
// another kind.
bool StraightPieceAt(AcDbObjectId id, const AcGePoint3d& pick, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    bool straight = false;
    if (const AcDbLine* line = AcDbLine::cast(entity)) {
        start = line->startPoint();
        end = line->endPoint();
        straight = true;
    } else {
        AcDbPolyline flat;
        const AcDbPolyline* polyline = AcDbPolyline::cast(entity);
        if (polyline == nullptr) {
            const auto* old = AcDb2dPolyline::cast(entity);
            if (old != nullptr && old->toPolyline(flat) == Acad::eOk) polyline = &flat;
        }
        AcGePoint3d nearest;
        double param = 0;
        if (polyline != nullptr && polyline->numVerts() > 1 &&
            polyline->getClosestPointTo(pick, nearest, false) == Acad::eOk &&
            polyline->getParamAtPoint(nearest, param) == Acad::eOk) {
            unsigned int index = static_cast<unsigned int>(std::floor(param));
            if (index >= polyline->numVerts() - 1 && !polyline->isClosed()) index = polyline->numVerts() - 2;
            if (polyline->segType(index) == AcDbPolyline::kLine) {
                AcGeLineSeg3d segment;
                if (polyline->getLineSegAt(index, segment) == Acad::eOk) {
                    start = segment.startPoint();
                    end = segment.endPoint();
                    straight = true;
                }
            }
        }
    }
    entity->close();
    return straight;
}

} // namespace

SegmentPickResult SelectLineSegment(const wchar_t* prompt, const wchar_t* keywords, LineSegmentPick& out) {
    for (;;) {
        acedInitGet(0, keywords);
        ads_name name = {0, 0};
        ads_point picked = {0, 0, 0};
        const int rc = acedEntSel(prompt, name, picked);
        if (rc == RTKWORD) {
            wchar_t typed[512] = {};
            acedGetInput(typed);
            out.keyword = typed;
            return SegmentPickResult::kKeyword;
        }
        if (rc == RTCAN) return SegmentPickResult::kCancelled;
        AcDbObjectId id;
        if (rc != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) {
            acutPrintf(L"\n没选中实体!重选!");
            continue;
        }
        const AcGePoint3d pick(picked[0], picked[1], picked[2]);
        AcGePoint3d start, end;
        if (!StraightPieceAt(id, pick, start, end) || ge::planDistance(start, end) <= 0) {
            acutPrintf(L"\n选择直线段!");
            continue;
        }
        out.start = start;
        out.end = end;
        out.pick = pick;
        out.entity = id;
        out.direction = ge::planAngle(start, end);
        out.normal = std::sin(out.direction + ge::kPi / 2) >= 0 ? out.direction + ge::kPi / 2
                                                                : out.direction - ge::kPi / 2;
        out.eastward = end.x >= start.x ? ge::planAngle(start, end) : ge::planAngle(end, start);
        if (out.eastward > ge::kPi) out.eastward -= 2 * ge::kPi;
        return SegmentPickResult::kPicked;
    }
}

int ReferenceAngleFn() {
    acedGetArgs(); // read and ignored
    ArxDbgUiPrAngle prompt(L"\n X 选择参考线 / 请输入旋转角度<0>", L"X", ArxDbgUiPrAngle::kAny);
    prompt.setAllowNone(true);
    double angle = 0;
    switch (prompt.go()) {
    case ArxDbgUiPrBase::kKeyWord: {
        LineSegmentPick line;
        if (SelectLineSegment(L"\n ESC退出 / 选择参考线:", nullptr, line) != SegmentPickResult::kPicked) {
            acedRetVoid();
            return RTNORM;
        }
        angle = line.eastward;
        break;
    }
    case ArxDbgUiPrBase::kOk:
        angle = prompt.value();
        break;
    default:
        break;
    }
    acedRetReal(angle * 180.0 / ge::kPi);
    return RTNORM;
}

int JoinCentreLinesFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    ads_name entities[2] = {{0, 0}, {0, 0}};
    AcGePoint3d picks[2];
    if (args != nullptr) {
        const wchar_t* usages[4] = {
            L"\n road_jcdl 用法: 参数:ENT1 pt1 ent2 pt2", L"\n road_jcdl 用法: 参数:ent1 PT1 ent2 pt2",
            L"\n road_jcdl 用法: 参数:ent1 pt1 ENT2 pt2", L"\n road_jcdl 用法: 参数:ent1 pt1 ent2 PT"};
        const resbuf* rb = args;
        for (int i = 0; i < 4; ++i, rb = rb != nullptr ? rb->rbnext : nullptr) {
            const bool entity = i % 2 == 0;
            const bool fits = rb != nullptr && (entity ? rb->restype == RTENAME : rb->restype == RT3DPOINT);
            if (!fits) {
                acutPrintf(L"%s", usages[i]);
                return RTNORM;
            }
            if (entity) {
                entities[i / 2][0] = rb->resval.rlname[0];
                entities[i / 2][1] = rb->resval.rlname[1];
            } else {
                picks[i / 2].set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
            }
        }
    } else {
        const wchar_t* prompts[2] = {L"\n选第一线或弧", L"\n选第二线或弧"};
        for (int i = 0; i < 2; ++i) {
            ads_point at = {0, 0, 0};
            if (acedEntSel(prompts[i], entities[i], at) != RTNORM) return RTNORM;
            picks[i].set(at[0], at[1], at[2]);
        }
    }
    bool arcs[2] = {false, false};
    const wchar_t* kinds[2] = {L"\n ent1必须是直线或弧!!!", L"\n ent2必须是直线或弧!!!"};
    const wchar_t* layers[2] = {L"\n ent1必须是道路中心线!!!", L"\n ent2必须是道路中心线!!!"};
    for (int i = 0; i < 2; ++i) {
        AcDbObjectId id;
        AcDbEntity* entity = nullptr;
        if (acdbGetObjectId(id, entities[i]) != Acad::eOk ||
            acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"%s", kinds[i]);
            return RTNORM;
        }
        const bool line = AcDbLine::cast(entity) != nullptr;
        arcs[i] = AcDbArc::cast(entity) != nullptr;
        const bool onAxis = CString(entity->layer()).CompareNoCase(L"AXIS") == 0;
        entity->close();
        if (!line && !arcs[i]) {
            acutPrintf(L"%s", kinds[i]);
            return RTNORM;
        }
        if (!onAxis) {
            acutPrintf(L"%s", layers[i]);
            return RTNORM;
        }
    }
    // Two arcs are not joined: the answer is T and the drawing stays.
    if (arcs[0] && arcs[1]) return acedRetT();
    const bool filleted = arcs[0] || arcs[1] ? FilletRoadLineArc(entities[0], picks[0], entities[1], picks[1])
                                             : FilletRoadLines(entities[0], picks[0], entities[1], picks[1]);
    if (filleted) return acedRetT();
    acutPrintf(L"\n 不能倒角!!!");
    return RTNORM;
}

} // namespace planworks
