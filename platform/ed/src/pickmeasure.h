// What a pick measures: the plan distance from the picked point to what an
// entity draws, and what a pick takes of what it reaches.
// Shared between the editor's sources; not for modules (they reach the
// measure through acedSSNearest, ed/ssget.h).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/matrix3d.h"
#include "ge/point3d.h"

#include <vector>


namespace ed::detail {

class SelectionFilter;

// What a pick found: the entity the user sees under the point, the block
// references it lies in (outermost first) and the matrix from its own
// coordinates to the world.
struct PickHit {
    AcDbObjectId leaf;
    std::vector<AcDbObjectId> refs;
    AcGeMatrix3d toWorld;
};

// The pick at the point (world) within `reach` among the entities of the
// space `ownerId` (only those `accept` takes, when given): a block reference
// counts by its contents and its attributes. Of what the pick box reaches,
// the entity drawn on top where the user looks (see pickmeasure.cpp); false
// when nothing is within reach.
bool PickIn(AcDbObjectId ownerId, const AcGePoint3d& given, double reach, PickHit& hit,
            const SelectionFilter* accept);

} // namespace ed::detail

#pragma GCC visibility pop
