// A road's design elevation at a stake from its elevation basis: the grade
// line's elevation with its vertical curve, carried to the centre line
// through the section at the stake with its superelevation and widening.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/elevbasis.h"

// The grade line's elevation at the stake (without the vertical curve), then
// its vertical-curve correction added; false (elev the no-elevation mark)
// where the grade line gives none.
bool GradeElevAt(const CRoadElevTotal& basis, double stake, double& elev);

// The section at the stake with the road's superelevation applied, and
// `elev` (the grade elevation) turned into the centre line's design
// elevation, the widening's rise added where the design line lies on a
// carriageway edge; false when no section can be had there.
bool SectionDesignAt(const CRoadElevTotal& basis, double stake, double& elev, HDM::CSesData& section);

#pragma GCC visibility pop
