// Rotation of the whole drawing that keeps the survey coordinates: every
// entity turns about the base point through the database, and the coordinate
// relation is redefined from two points so that each point of the drawing
// still has the survey coordinates it had. Either both happen or neither.
#include "setupdesk/tools/drawtools.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "setupdesk/settings/coordrelation.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "roadstore/roadtol.h"

#include <cmath>
#include <vector>

namespace setupdesk {
namespace {

// The second point of the new relation lies this far along X from the base.
constexpr double kRelationSpan = 30.0;

double Degrees(double radians) {
    return radians * 180.0 / ge::kPi;
}

// Asks for a reference curve until an open one is picked; false when the
// pick is cancelled. `angle` (degrees) turns it parallel to X.
bool ReferenceAngle(double& angle) {
    for (;;) {
        acedInitGet(RSG_NONULL, nullptr);
        ads_name picked;
        ads_point at;
        const int status = acedEntSel(L"\n 选择参线", picked, at);
        if (status == RTCAN) return false;
        if (status != RTNORM) continue;
        AcDbObjectId id;
        if (acdbGetObjectId(id, picked) != Acad::eOk) continue;
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        AcGePoint3d start, end;
        if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk) continue;
        if (start.isEqualTo(end, AcGeTol(road::kSamePoint, road::kSamePoint))) {
            acutPrintf(L"\n 选择实体是闭合的，请重新选择");
            continue;
        }
        const double direction = Degrees(std::atan2(start.y - end.y, start.x - end.x));
        angle = std::fmod(-direction, 180.0);
        return true;
    }
}

// The survey point of a drawing point under the current relation.
AcGePoint3d Survey(const AcGePoint3d& point) {
    const double in[3] = {point.x, point.y, point.z};
    double out[3] = {};
    DL::TransCoord(in, out, 0);
    return AcGePoint3d(out[0], out[1], out[2]);
}

// Transforms the entities; on the first that cannot be changed the ones done
// are turned back and the answer is false.
bool TransformAll(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& matrix) {
    std::vector<AcDbObjectId> done;
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk && entity->transformBy(matrix) == Acad::eOk) {
            done.push_back(id);
            continue;
        }
        const AcGeMatrix3d back = matrix.inverse();
        for (const AcDbObjectId& undo : done) {
            AcDbObjectPointer<AcDbEntity> turned(undo, AcDb::kForWrite);
            if (turned.openStatus() == Acad::eOk) turned->transformBy(back);
        }
        return false;
    }
    return true;
}

std::vector<AcDbObjectId> AllEntities() {
    std::vector<AcDbObjectId> ids;
    ads_name all;
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, all) != RTNORM) return ids;
    std::int32_t count = 0;
    acedSSLength(all, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name one;
        AcDbObjectId id;
        if (acedSSName(all, i, one) == RTNORM && acdbGetObjectId(id, one) == Acad::eOk) ids.push_back(id);
    }
    acedSSFree(all);
    return ids;
}

} // namespace

int RotateDrawing() {
    acedInitGet(RSG_NOZERO, L"X");
    double angle = 0;
    const int status = acedGetAngle(nullptr, L"\n (X选择参考实体)／请输入旋转角度", &angle);
    DL::ArxTrace(L"\n status == %d", status);
    if (status == RTNORM) {
        angle = Degrees(angle);
    } else if (status == RTKWORD) {
        wchar_t keyword[32] = {};
        acedGetInput(keyword, 32);
        if (CString(keyword).CompareNoCase(L"X") != 0) return RTERROR;
        if (!ReferenceAngle(angle)) return RTERROR;
    } else {
        return RTERROR;
    }
    ads_point picked;
    if (acedGetPoint(nullptr, L"\n 请输入旋转基点", picked) != RTNORM) return RTERROR;
    const AcGePoint3d base(picked[0], picked[1], picked[2]);

    // The survey points of the new relation, under the relation before.
    const double radians = angle * ge::kPi / 180.0;
    AcGeVector3d span(kRelationSpan, 0, 0);
    const AcGePoint3d surveyBase = Survey(base);
    const AcGePoint3d surveyFar = Survey(base + span.rotateBy(-radians, AcGeVector3d::kZAxis));

    const AcGeMatrix3d rotation = AcGeMatrix3d::rotation(radians, AcGeVector3d::kZAxis, base);
    const std::vector<AcDbObjectId> ids = AllEntities();
    if (!TransformAll(ids, rotation)) return RTERROR;

    CDefCoord2PPage relation;
    relation.m_x1 = base.x;
    relation.m_y1 = base.y;
    relation.m_x2 = base.x + kRelationSpan;
    relation.m_y2 = base.y;
    relation.m_surveyX1 = surveyBase.x;
    relation.m_surveyY1 = surveyBase.y;
    relation.m_surveyX2 = surveyFar.x;
    relation.m_surveyY2 = surveyFar.y;
    if (!relation.StoreRelation()) {
        TransformAll(ids, rotation.inverse());
        return RTERROR;
    }
    return RTNORM;
}

} // namespace setupdesk
