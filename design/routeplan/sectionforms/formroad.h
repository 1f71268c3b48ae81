// The centre line of the road whose forms the form dialog defines: the
// module's list of the picked road's segments (handed in by the module's
// shell), the segment and point at a stake, and a road's form as drawn there.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace HDM {
class CSesData;
}
class CHdmXsForms;

// The module's list of the last picked road's centre-line segments.
using FormRoadSegmentList = AcDbObjectIdArray& (*)();
// Puts the list in place (null: none) and gives back the previous one.
FormRoadSegmentList SetFormRoadSegments(FormRoadSegmentList list);

// The first segment, in list order, whose stake range ("DOZI_*", ends
// included) holds the stake, its name and the centre-line point at the
// stake; false when none does.
bool FindRoadPieceAtStake(double stake, AcGePoint3d& point, ads_name segment,
                          const AcDbObjectIdArray& segments);

// The road's centre-line segments: those of the module's list that belong to
// the stake code, else the segments on "AXIS" that carry its stake record
// ("DOZI_" + code, wildcards taken literally).
void FormRoadSegments(const CString& stakeCode, AcDbObjectIdArray& segments);

// The form of the boards drawn at the stake (the road's edges around the
// segment and point found there); false when a step fails. The form's stake
// is the stake.
bool DrawnFormAtStake(const CHdmXsForms& forms, double stake, const AcDbObjectIdArray& segments,
                      HDM::CSesData& form);

#pragma GCC visibility pop
