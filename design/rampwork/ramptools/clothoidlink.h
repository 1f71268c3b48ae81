// Two spirals drawn as polylines joined at the ends the designer picks near:
// by the arc that continues both when their radii there are equal, or by a
// straight line when both ends are straight. A link that would leave a kink
// is refused.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

namespace rampwork::ramptools {

class CLinkTwoClothoidByArc {
public:
    CLinkTwoClothoidByArc() = default;
    virtual ~CLinkTwoClothoidByArc() = default;

    // The whole tool: picks the two spirals again after every refused pair;
    // true when an arc or a line was added, false when a pick was cancelled.
    bool Run();

    // The picked end of one spiral: the spiral, the end nearer the pick
    // point (the end on a tie), the radius there (1e8 or more: straight) and
    // the direction there, pointing into the spiral.
    struct PickedEnd {
        AcDbObjectId spiral;
        AcGePoint3d point;
        double radius = 0;
        double direction = 0;
    };
    // The link of the two ends: an arc of the common radius tangent to both
    // ends' directions, or a line along both; the new entity, or null (and
    // nothing added) when no such link exists.
    static AcDbObjectId Link(const PickedEnd& first, const PickedEnd& second);

protected:
    // Prompts for the first (which 0) or second spiral; false when cancelled.
    bool Pick(int which);

private:
    PickedEnd m_end[2];
};

// "ic_linktwoclothoids": the tool run once; RTNORM.
int LinkTwoClothoidsFn();

} // namespace rampwork::ramptools

#pragma GCC visibility pop
