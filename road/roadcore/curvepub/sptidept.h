// One piece of a chain of curves: the entity and the points where the chain
// enters and leaves it. A piece may run against the entity's own direction.
// Chains travel as CArray<SptIdEpt, SptIdEpt&>, in travel order.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

template <class TYPE, class ARG_TYPE> class CArray;

class SptIdEpt {
public:
    SptIdEpt() = default;
    SptIdEpt(const AcGePoint3d& start, AcDbObjectId entity, const AcGePoint3d& end)
        : spt(start), id(entity), ept(end) {}

    AcGePoint3d spt; // start of the piece in the chain's direction
    AcDbObjectId id; // the piece's line, arc or polyline
    AcGePoint3d ept; // end of the piece in the chain's direction
    double dist = 0; // sort key (the start stake while a chain is sorted)

    // Reads the entity's own start and end into spt and ept; false, both
    // points kept, when it does not open as a curve or its ends do not read.
    bool GetPt();
    // Swaps spt and ept.
    void ReversePt();
    // Whether the piece runs the entity's own way: spt equals the curve's
    // start point within 0.001. False when the curve does not open.
    bool Order_Pt() const;
    // Makes this piece continue `previous` (points equal within 0.01):
    // unchanged when previous.ept is spt, reversed when it is ept; false
    // otherwise.
    bool SortPt(const SptIdEpt& previous);
    // Orients the first two pieces of a chain so that a.ept meets b.spt
    // (within 0.01), trying a.spt on b.spt (a reversed), a.spt on b.ept (both
    // reversed), a.ept on b.spt (as they are), a.ept on b.ept (b reversed);
    // false, both unchanged, when no ends meet.
    static bool SortPt(SptIdEpt& a, SptIdEpt& b);
    // Sorts by dist ascending; pieces with equal keys keep their order.
    static void Sort__(CArray<SptIdEpt, SptIdEpt&>& pieces);
};

#pragma GCC visibility pop
