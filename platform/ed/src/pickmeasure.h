// What a pick measures: the plan distance from the picked point to what an
// entity draws, and the nearest entity of a space within the pick's reach.
// Shared between the editor's sources; not for modules (they reach the
// measure through acedSSNearest, ed/ssget.h).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/matrix3d.h"
#include "ge/point3d.h"

#include <vector>

class AcDbEntity;

namespace ed::detail {

class SelectionFilter;

// What a pick found: the entity nearest the point, the block references it
// lies in (outermost first) and the matrix from its own coordinates to the
// world. `inArea` says that the point lies inside an area the entity draws
// (a filled outline, a text's box) rather than on a line of it: at the same
// distance what is drawn later, over the area, goes before it.
struct PickHit {
    AcDbObjectId leaf;
    std::vector<AcDbObjectId> refs;
    AcGeMatrix3d toWorld;
    double dist = 1e300;
    bool inArea = false;
};

// The nearest of the entities of `ownerId` drawn through `m` within `reach`
// of the point (world) goes into `best`: of the owner's own entities (the
// current space's: refs empty) only those `accept` takes, when given. A
// block reference counts by its contents and its attributes.
void PickIn(AcDbObjectId ownerId, const AcGeMatrix3d& m, std::vector<AcDbObjectId>& refs,
            const AcGePoint3d& given, double reach, PickHit& best, const SelectionFilter* accept);
// The same for one entity (open for read) drawn through `m`, inside the
// references `refs`.
void PickEntity(AcDbEntity* e, const AcGeMatrix3d& m, std::vector<AcDbObjectId>& refs, const AcGePoint3d& given,
                double reach, PickHit& best);

} // namespace ed::detail

#pragma GCC visibility pop
