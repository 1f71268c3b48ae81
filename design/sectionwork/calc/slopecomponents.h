// The slope of one side of one cross-section, component by component: from
// the outer edge of the road boards outward until it meets the natural
// ground. Plain geometry in the section plane: x is the offset from the
// centre line (negative on the left), y the elevation; a side's outward
// direction is +1 on the right and -1 on the left.
//
// Every component takes the running base point (x, y) and leaves it at the
// end of what it laid; what it lays goes into its result unit as (distance,
// height) increments from the previous point, distances signed by the
// outward direction. A component returns true when the slope met the ground
// there (the slope has ended). A forced component never tests the ground.
// The ground line of a side is its points from the centre line outward, z 0.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/calc/hdmcal.h"

#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadcore/sectiondata/wallelevation.h"
#include "roadstore/dtq.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hdrfile.h"
#include "roadstore/slpdata.h"

#include "ge/gearrays.h"
#include "ge/point3d.h"

// ---- the geometry of meeting the ground ----------------------------------

// Where the segment from-to first meets the ground line, taking the ground
// segments in order from the centre outward, both bounded; then the level
// segment 1000 m outward from the last ground point. False when none meets.
bool IntersectGroundLine(const AcGePoint3d& from, const AcGePoint3d& to, const AcGePoint3dArray& ground,
                         bool isLeft, AcGePoint3d& hit);
// The ground vertically at the offset: of the ground line's meetings with
// that vertical the one nearest the reference point (9999 m at most), else
// the level of the last ground point. False for an empty ground line.
bool VerticalGroundPoint(double offset, const AcGePoint3d& reference, const AcGePoint3dArray& ground,
                         AcGePoint3d& point);
// The side's ground points between two distances from the centre line,
// appended (z 0); false when the section gives none.
bool GetSideGroundPoints(const Bghn::CBghData& ground, double from, double to, AcGePoint3dArray& points,
                         bool isLeft);
// The points from (x, y) over the ground outward by `distance`: the point
// itself, the ground points whose offsets lie within the span, and the ground
// vertically at its far end; appended.
void CollectGroundSpan(double x, double y, double distance, const AcGePoint3dArray& ground, bool isLeft,
                       AcGePoint3dArray& points);
// Lays one piece (distance outward, height) from (x, y): up to the ground
// where it meets it (true) unless forced, else whole (false).
bool LaySlopeSegment(double& x, double& y, double distance, double height, bool forced,
                     const AcGePoint3dArray& ground, HDM::CHdrUnit& unit, bool isLeft);
// Appends the step from (x, y) to the point and moves there.
void AppendPointStep(double& x, double& y, const AcGePoint3d& to, HDM::CHdrUnit& unit);
// The gutter component of a list: the last ditch (kinds 1, 2, 15) or graded
// slope with a gully step; -1 when there is none.
int FindGutterComponent(const HDM::CSlpDataArray& components);
// The last step of a graded slope that carries a gully; -1 when none does.
int FindLastGullyStep(const HDM::CSlpData& graded);

// ---- the components --------------------------------------------------------

bool CalcSlopeShoulder(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                       HDM::CHdrUnit& unit, bool isLeft);
bool CalcSlopeRectDitch(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                        HDM::CHdrUnit& unit, bool isLeft);
bool CalcSlopeTrapDitch(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                        HDM::CHdrUnit& unit, bool isLeft);
// Down by its height when the base is above the ground at the base offset,
// else up.
bool CalcSlopeFixedHeight(double& x, double& y, double groundElev, const HDM::CSlpData& slope,
                          const AcGePoint3dArray& ground, HDM::CHdrUnit& unit, bool isLeft);
bool CalcSlopeBerm(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                   HDM::CHdrUnit& unit, bool isLeft);
// Down at the fill grade when the base is above the ground, else up at the
// cut grade, to the nearest meeting with the ground.
bool CalcSlopeFree(double& x, double& y, double groundElev, const HDM::CSlpData& slope,
                   const AcGePoint3dArray& ground, HDM::CHdrUnit& unit, bool isLeft);
bool CalcSlopeStraightUp(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                         HDM::CHdrUnit& unit, bool isLeft);
bool CalcSlopeStraightDown(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                           HDM::CHdrUnit& unit, bool isLeft);
bool CalcSlopeUp(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                 HDM::CHdrUnit& unit, bool isLeft);
bool CalcSlopeDown(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                   HDM::CHdrUnit& unit, bool isLeft);
// To the ground vertically at its width.
bool CalcSlopeFixedDistance(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                            HDM::CHdrUnit& unit, bool isLeft);
// Its segments in order; an arc as 20 chords from its end nearer the angle π.
bool CalcSlopeCustomComponent(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                              HDM::CHdrUnit& unit, bool isLeft);
// The wall of the engine's wall data (CHdmCal::WallDataMode) for the height
// above the ground; none laid (a note of the stake) goes on.
bool CalcSlopeRetainingWall(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                            HDM::CHdrUnit& unit, bool isLeft, const Dtq::CDtqFileData& wallRecord,
                            const Dtq::CLiMianResult& wallResult, double stake, int wallDataMode,
                            CalcNoteArray* notes);
// To the absolute elevation BankElev.
bool CalcSlopeRiverBank(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                        HDM::CHdrUnit& unit, bool isLeft);
// Its steps in order, the last repeating, until the ground is met. A run of
// 1000 steps without meeting it starts again reversed; when that one does
// not meet it either, `failed` is set and the side has no slope.
bool CalcSlopeGraded(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                     HDM::CHdrUnit& unit, bool isLeft, bool isFill, bool& failed);

// Where an intercepting ditch's gutter bottom goes: the side's gutter grade
// point, whether the side has a gutter grade file and whether the bottom
// follows it.
struct GutterLink {
    ZDM::CBgsData* point = nullptr;
    bool hasGutterGrade = false;
    bool followGrade = false;
};
// Down (or up) to the ground, the extension over ExDist (along the ground or
// by its grade), then the ditch, each a unit of its own appended to `units`;
// the slope goes on from the ditch's outer top. `gutter` is given for the
// side's gutter component. `lastKind` becomes the ditch's kind.
bool CalcSlopeInterceptDitch(double& x, double& y, double groundElev, const HDM::CSlpData& slope,
                             const AcGePoint3dArray& ground, HDM::CHdrUnitArray& units, bool isLeft,
                             const GutterLink* gutter, int& lastKind);
// The final slope: a free slope of 1:1.5 in fill, 1:1 in cut, recorded as
// such; it never ends the slope.
bool CalcSlopeFinish(double& x, double& y, double groundElev, const AcGePoint3dArray& ground,
                     HDM::CHdrUnit& unit, bool isLeft);

// The component list of the fill/cut sets whose height band holds |h|, h the
// base elevation over the ground (lowest - 0.001 < |h| < highest - 0.001):
// fill lists when h > 0.001 (isFill set), else cut lists (isFill cleared);
// every matching set in order. `components` is emptied first.
void SelectFillDigSlope(const HDM::CNewSpdData& record, HDM::CSlpDataArray& components, double baseElev,
                        double groundElev, bool& isFill);

// The slope of one side: its units appended (also those laid before a
// failure). False when the side has no result: no boards, no ground at the
// base or where a component needs it, no ground points, or a graded slope
// that never meets the ground. Walls come from the wall data the mode names;
// a wall that lays nothing is noted.
bool CalcSlopeComponents(double designElev, const HDM::CSesData& section, const Bghn::CBghData& ground,
                         const HDM::CNewSpdData& record, const Dtq::CDtqFileData& wallRecord,
                         const Dtq::CLiMianResult& wallResult, HDM::CHdrUnitArray& units, bool isLeft,
                         double& outerOffset, bool& hasGutterComponent, bool freeSlopeWhenEmpty,
                         ZDM::CBgsData& gutterPoint, bool hasGutterGrade,
                         int wallDataMode = CHdmCal::kNoWallData, CalcNoteArray* notes = nullptr);

#pragma GCC visibility pop
