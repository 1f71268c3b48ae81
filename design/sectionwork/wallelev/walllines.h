// The wall position lines of one road side: for every ground stake the
// place across the section where the side's retaining wall begins (the
// formation edge reached by the side's slope components before the wall
// component), its offset from the centre line, its design elevation and the
// natural ground there. They are the base of the elevation sketch: the
// design line, the ground line and the stake/offset list.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hthnfile.h"
#include "roadstore/slpdata.h"

#include "ge/gearrays.h"

// The three lists, of equal length and in the order of the ground stakes:
// (stake, offset; negative on the left), (stake, design elevation, 0) and
// (stake, ground elevation, 0).
struct WallLines {
    AcGePoint2dArray zhDist;
    AcGePoint3dArray design;
    AcGePoint3dArray ground;
};

// True when a component of the list is a retaining wall.
bool HasWallComponent(const HDM::CSlpDataArray& components);

// Where the side's wall begins at one stake, from the centre line's design
// elevation, the section (its superelevation applied), the ground section
// and the side's slope record: the edge of the last board on the finished
// surface when the side's components hold no wall or the wall comes after a
// component that met the ground, else the point the components before the
// wall reach. False when the side has no boards, no ground at the edge or
// where a component needs it, no ground points, or a graded slope that never
// meets the ground.
bool FindWallFootPoint(double designElev, const HDM::CSesData& section, const Bghn::CBghData& ground,
                       const HDM::CNewSpdData& record, bool left, double& offset, double& elevation);

// Empties and rebuilds the lines of the side from the road's elevation
// basis (ground stakes, grade line, sections, superelevation, widening and
// the design line's position), its slope parameters and its soil
// replacement, at the ground stakes and at the further stakes given (the
// slope results' sections, their ground interpolated between the ground
// stakes), in stake order. A stake without a grade elevation, outside the
// sections, without a wall position or without ground there gives no point.
bool BuildWallLines(const CRoadElevTotal& road, const HDM::CNewRoadSpd& slopes,
                    const CArray<HDM::CHthnData, const HDM::CHthnData&>& soil, bool left, WallLines& lines,
                    const CArray<double, double>* sectionStakes = nullptr);

#pragma GCC visibility pop
