// The picks of a traverse-method S/C curve and its first design: three
// lines (the first traverse line, the second traverse line and the common
// tangent between them), or two designed basic curves that join on a common
// tangent. For three lines the corners JD1 (first line × common tangent) and
// JD2 (common tangent × second line) and their middle M are found; each
// corner's first design is a symmetric curve of equal spiral, arc and spiral
// lengths whose longer tangent is half of JD1–JD2, so the two meet at M.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/curvedialogs.h"

// Whether two basic curves form an S/C curve: one's end is the other's
// start (within 0.001) and the directions there differ by a multiple of π
// within 0.001 on either side. The curves are swapped when b comes first.
// The same curve twice is none.
bool IsSCUnitPair(HhQx::CQxData& a, HhQx::CQxData& b);

class CTraverSCPicker : public TraverSCPicks {
public:
    // The whole pick on the command line; false when the user ends it or a
    // check fails.
    bool Select() override;
    // The second curve of a designed pair; sets m_existing.
    bool SelectSecondUnit();
    // The first design of the corner `ip` from line A (through point A) to
    // line B (through point B); false (with the reason printed) when it
    // cannot be built.
    bool CalcInitCurve(AcDbObjectId lineA, AcDbObjectId lineB, const AcGePoint3d& pointA,
                       const AcGePoint3d& pointB, const AcGePoint3d& ip, HhQx::CQxData& curve) override;

private:
    // The corner of `line` and the common tangent, flattening both to z = 0
    // when they miss each other in space; `pick` follows the line.
    bool FindCorner(AcDbObjectId line, AcGePoint3d& pick, AcGePoint3d& corner, bool first);
};

#pragma GCC visibility pop
