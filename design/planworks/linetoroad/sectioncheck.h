// The check of sections by stake against the road before line-to-road
// builds it: every stake within the road's stake range (one step of the
// drawing's stake precision of tolerance), abrupt changes only where the
// layout changes, and the transition kinds repaired where a side's width
// (its kerb width: the boards inside its first sidewalk) does or does not
// change. A kerb width that changes next to a green belt needs an abrupt
// change on that side of the pair.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"

class CRoadStake;

// True when the sections pass (their transition kinds may have been
// repaired); false, without a message, with the index of the first faulty
// section. A road without a stake range fails at section 0.
bool CheckSections(HDM::CSesDataArray& sections, const CRoadStake& road, int& faulty);
// The same against a given stake range.
bool CheckSections(HDM::CSesDataArray& sections, double roadStart, double roadEnd, int& faulty);

// The kerb width of a side: the widths of its boards from the centre line up
// to its first sidewalk (all of them without one); the right side of a
// symmetric section is its left.
double KerbWidth(const HDM::CSesData& section, bool left);

#pragma GCC visibility pop
