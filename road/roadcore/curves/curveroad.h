// What follows a road's curve when it is replaced: the road information
// ("VORLZYXX": 1000 name, 1040 design speed, 1070 grade) on the new pieces,
// the road's other curves found from a picked piece, the road edges erased
// and drawn again around the new curve, and the stakes defined again over
// the road's new chain of pieces.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvecollect.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class Road;
class SptIdEpt;

namespace HhqxGlobe {

// Joins the road edges of a centre-line piece to those of the next one: the
// road model's RoadPub::RoadConnect unless another is set (tests record the
// joints). Returns the previous joiner.
using RoadJoiner = bool (*)(SptIdEpt piece, SptIdEpt next);
RoadJoiner SetRoadJoiner(RoadJoiner joiner);

// The road information of the first source that has a road name (source 1,
// else source 2) written on every element of the curve: RTNORM, or RTERROR
// with nothing written when neither has a name. A source without a speed
// gives no speed, one without a grade grade 0.
int SetRoadInfo(AcDbObjectId source1, AcDbObjectId source2, HhQx::CQxData curve);
// The first element's road information with a name, a speed and a grade
// (each ≥ 0) along the curves; false when there is none.
bool GetRoadInfo(const HhQx::CurveArray& curves, CString& name, double& speed, int& grade);

// The staked road of the picked piece (its application matching `app`,
// which then holds the piece's application): its curves without the one on
// the picked piece, the first curve's first piece and start stake, and the
// picked piece's road name. Nothing is set when the piece has no such
// application.
void GetRoadEntity(AcDbObjectId picked, AcDbObjectId& firstPiece, CString& app, CString& roadName,
                   HhQx::CurveArray& curves, double& startStake);

// The road edges across the piece seen from `from` to `to`: 1 when both
// sides have edges, else 0.
int GetRoadEnt_routeplan(const ads_name piece, AcGePoint3d from, AcGePoint3d to, Road& road, bool strict);
// Erases the road edges found across the piece (at its middle, and seen
// both ways). True.
bool EraseRoadBX(const ads_name piece);

// The road edges around a replaced curve: the edges of the old curve's
// pieces and of the neighbours the new curve's kind names are erased, and
// the edges drawn again along the neighbours and the new curve's pieces
// with the road's section, grade, speed and name. Nothing changes when no
// road information is found or the new pieces do not form one chain.
void DealRoadQx(const HhQx::CQxData& newCurve, HhQx::CQxData oldCurve, AcDbObjectId neighbour1,
                AcDbObjectId neighbour2, AcDbObjectId neighbour3, AcDbObjectId neighbour4);

// The stakes of the road defined again from `startStake` over the pieces of
// the curves, the changed curve (with the lines at its ends on "AXIS") and
// the other curve, from the end of the chain that `firstPiece` lies at.
// When the pieces do not form one chain, or the first piece is not at an
// end of it, "\n 自动重新定义桩号失败，请检查各单元曲线是否连续。" is
// shown and the road keeps its stakes, labels and code.
void ModiRoadStk(const HhQx::CurveArray& curves, const HhQx::CQxData& changed, AcDbObjectId firstPiece,
                 CString stakeCode, CString roadName, double startStake, const HhQx::CQxData& other);
// The same over the pieces of the curves alone, from the first curve's
// first piece.
void ModiRoadStk(const HhQx::CurveArray& curves, CString stakeCode, CString roadName, double startStake);

} // namespace HhqxGlobe

#pragma GCC visibility pop
