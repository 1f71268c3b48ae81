// The exports that trim and break a selection set at a closed boundary.
// A member is erased only once all its kept pieces are in the drawing; a
// piece the drawing refuses keeps the member and takes back its other
// pieces.
#include "polyquery/polyquery.h"

#include "polyquery/boundary/boundary.h"

#include "db/dbmain.h"
#include "ed/aced.h"

#include <vector>

namespace polyquery {
namespace {

// The boundary's and the members' object ids; false when one cannot be had.
bool MemberIds(const ads_name set, const ads_name boundary, AcDbObjectId& boundaryId,
               std::vector<AcDbObjectId>& members) {
    std::int32_t length = 0;
    if (acdbGetObjectId(boundaryId, boundary) != Acad::eOk || acedSSLength(set, &length) != RTNORM) return false;
    for (std::int32_t i = 0; i < length; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) return false;
        members.push_back(id);
    }
    return true;
}

void NewResult(ads_name result) {
    acedSSFree(result);
    acedSSAdd(nullptr, nullptr, result);
}

// Adds the pieces to the drawing and to result; on a refusal the pieces
// already added are erased again, the rest deleted, and false is answered.
bool AddPieces(AcDbVoidPtrArray& pieces, ads_name result) {
    std::vector<AcDbObjectId> added;
    bool refused = false;
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        AcDbObjectId id;
        if (refused || AppendToCurrentSpace(piece, true, id) != Acad::eOk) {
            refused = true;
            delete piece;
            continue;
        }
        added.push_back(id);
    }
    pieces.setLogicalLength(0);
    if (refused) {
        for (const AcDbObjectId& id : added) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) == Acad::eOk) {
                entity->erase(true);
                entity->close();
            }
        }
        return false;
    }
    for (const AcDbObjectId& id : added) {
        ads_name name;
        if (acdbGetAdsName(name, id) == Acad::eOk) acedSSAdd(name, result, result);
    }
    return true;
}

// Cuts one curve member: its kept pieces into the drawing, then the member
// erased. keepInside 1 keeps the inside pieces, 0 the outside ones, -1 all.
void CutMember(const AcDbCurve* boundary, AcDbCurve* member, int keepInside, ads_name result) {
    AcDbVoidPtrArray inside, outside;
    inside.setGrowLength(8);
    outside.setGrowLength(8);
    const bool split = keepInside < 0 ? SplitByBoundary(boundary, member, inside, inside)
                                      : SplitByBoundary(boundary, member, inside, outside);
    if (!split) return;
    AcDbVoidPtrArray& kept = keepInside == 0 ? outside : inside;
    DeletePieces(keepInside == 0 ? inside : outside);
    if (AddPieces(kept, result)) member->erase(true);
}

} // namespace

int DwgTrimObj(ads_name set, ads_name boundary, int keepInside, int keepCrossing, ads_name result) {
    if (keepInside != 0 && keepInside != 1) return RTERROR;
    AcDbObjectId boundaryId;
    std::vector<AcDbObjectId> members;
    if (!MemberIds(set, boundary, boundaryId, members)) return RTERROR;
    AcDbCurve* edge = nullptr;
    if (acdbOpenObject(edge, boundaryId, AcDb::kForRead) != Acad::eOk) return RTNORM;
    NewResult(result);
    for (const AcDbObjectId& id : members) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForWrite) == Acad::eOk) {
            CutMember(edge, curve, keepInside, result);
            curve->close();
            continue;
        }
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        int side = 0;
        bool erase = false;
        if (ClassifyEntity(edge, entity, side))
            erase = (side == 1 && keepInside == 1) || (side == -1 && keepInside == 0) ||
                    (side == 0 && keepCrossing == 0);
        else
            erase = keepCrossing == 0;
        if (erase) entity->erase(true);
        entity->close();
    }
    edge->close();
    return RTNORM;
}

int DwgBreakObj(ads_name set, ads_name boundary, ads_name result) {
    AcDbObjectId boundaryId;
    std::vector<AcDbObjectId> members;
    if (!MemberIds(set, boundary, boundaryId, members)) return RTERROR;
    AcDbCurve* edge = nullptr;
    if (acdbOpenObject(edge, boundaryId, AcDb::kForRead) != Acad::eOk) return RTNORM;
    NewResult(result);
    for (const AcDbObjectId& id : members) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForWrite) != Acad::eOk) continue;
        CutMember(edge, curve, -1, result);
        curve->close();
    }
    edge->close();
    return RTNORM;
}

} // namespace polyquery
