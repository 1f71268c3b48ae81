// One element of a horizontal alignment: a straight line, a circular arc or
// a clothoid spiral, placed from a start point, a start direction and a turn
// side (1 turns right, clockwise; −1 turns left). A radius of 1e8 or more is
// infinite (HhQx::IsInfinite).
//
// The clothoid frame of a spiral: origin at the point of infinite radius,
// tangent along +X, curving towards +Y; C(l) is the point at arc length l,
// the tangent there turns by l²/(2A²). A spiral covers the clothoid between
// A²/R1 and A²/R2; it runs away from the origin when R2 < R1 (entry spiral)
// and towards it otherwise (exit spiral).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "mfc/cstring.h"

namespace HhQx {

// Which value a spiral is given by.
enum CurvePara : int { Length = 0, Parameter = 1 };

class CQxdy {
public:
    int nIndex = -1;           // 1, 2, ... in travel order; the last −2 (−1 when alone)
    int nType = 0;             // 0 line, 1 arc, 2 spiral
    double R1 = 0;             // radius at the start (an arc's radius)
    double R2 = 0;             // radius at the end
    double L = 0;              // length
    double A = 0;              // clothoid parameter of a spiral, else 0
    AcGePoint3d spt;           // start point
    AcGePoint3d ept;           // end point
    AcDbObjectId entId;        // the entity drawn for it
    AcGePoint3dArray arrowPts; // the ten points of its direction arrow

    CQxdy();
    // Stores the values as given, derives L and A from the value and places
    // the element from the start point.
    CQxdy(int index, int type, double r1, double r2, double value, CurvePara para, AcGePoint3d start,
          double startDirection, int turn);

    // Index −1, everything else 0 and the points at the origin; the entity
    // and the arrow stay.
    void InitValue();
    // Stores the values; radii equal within 0.001 make R2 twice R1. A spiral
    // given by its parameter gets the length between its radii, one given by
    // its length the parameter. The points stay.
    CQxdy& SetValue(int index, int type, double r1, double r2, double value, CurvePara para);

    // The number of terms of the clothoid series at length l, τ = l²/(2A²):
    // one more than the index of the first x term of at most 1e-10, at least 3.
    int CalcSpiralN(double l, double tau) const;
    // C(l), the point at clothoid length l from the origin: by that series
    // up to a turning τ of π, by the Fresnel integrals beyond, so that it is
    // finite and correct to full double precision for every finite τ (a
    // spiral that winds about itself included). Not finite for a τ that is
    // not (no parameter, a length that is no number).
    AcGePoint2d CalcSpiralCoord(double l) const;

    // Sets spt and ept from the start; returns the end direction.
    double CalcEndPt(AcGePoint3d start, double startDirection, int turn);
    // The point at that distance along the element (at most its length); the
    // direction there. The element is not changed.
    double CalcAnyPtOnCurve(AcGePoint3d start, double startDirection, int turn, double distance,
                            AcGePoint3d& point) const;
    // Points to draw the element from the start given in point, which then
    // holds the end; bulges (may be null) one a segment for a spiral. Returns
    // the end direction. An arc also sets spt and ept.
    double GetCurvePointArray(AcGePoint2d& point, double startDirection, int turn, AcGePoint2dArray& points,
                              bool fine, AcGeDoubleArray* bulges);
    // A spiral's points, 50 segments (90 when fine) at most.
    double GetSpiralPtArray(AcGePoint2d start, double startDirection, int turn, AcGePoint2dArray& points,
                            bool fine, AcGeDoubleArray* bulges) const;
    // The element's turning angle; a its chord's angle to the start tangent,
    // the chord, the tangents from the start and to the end through the
    // meeting point of the end tangents, and a spiral's q and p.
    double CalcCurve(double& a, double& chord, double& tStart, double& tEnd, double& q, double& p) const;

    // Creates a line, arc or polyline from the points in model space of the
    // current drawing with the colour and layer; id is the new entity. False
    // for fewer than two points or when the drawing does not take it.
    bool Draw(const AcGePoint2dArray& points, unsigned short color, CString layer, AcDbObjectId& id,
              AcGeDoubleArray* bulges);
    // Flashes the direction arrow (forward or back); false without its ten
    // points.
    bool DrawArrow(bool forward) const;

private:
    // The point at clothoid length l, placed from start (which lies at C(l1),
    // tangent turned by beta1) by the chord from C(l1); z is 0.
    AcGePoint3d ChordPoint(const AcGePoint3d& start, double startDirection, int turn, double l1, double beta1,
                           double l) const;
};

} // namespace HhQx

#pragma GCC visibility pop
