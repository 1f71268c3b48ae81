// Entities: the curve protocol and the common entity types.
//
// Curve parameters: a line runs from 0 to its length, an arc from its start
// to its end angle (radians about its normal, the end raised by 2π when it
// is below the start), a circle from 0 to 2π, a lightweight polyline from 0
// to its number of segments (vertex index + the fraction of the segment,
// measured along the segment; bulged segments included).
//
// Offsets: a positive distance offsets a circle or arc outwards (larger
// radius), a line or polyline to the right of its direction of travel
// (seen from the normal), so a counter-clockwise closed polyline grows.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ge/scale3d.h"

// Declares drawing entities and the parameter-based interface that lines, circles, arcs and
// polylines answer to. A caller holding an AcDbCurve turns a point or a distance into a curve
// parameter and back, then measures, offsets, splits or extends the curve by it, while the
// concrete class supplies the geometry. Single-line text is the base of attribute definitions and
// attributes. A block reference places a block's content by a transform and owns the attributes
// attached to it. Changes and queries mostly report an error status and hand results back through
// reference arguments. The concrete entity classes pair their DWG and DXF readers with writers,
// which must stay in step.
class AcDbSpline;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGeCircArc2d;
class AcGeCircArc3d;
class AcDbAttribute;
class AcDbAttributeDefinition;
class AcDbObjectIterator;

// Common base for geometry addressed by a single parameter. Its virtual methods have bodies rather
// than being pure, so a derived class that leaves one out compiles and silently takes the base
// behaviour. Circles and arcs do this for getStartPoint and getEndPoint, which the line and the
// polyline override.
class AcDbCurve : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbCurve);

public:
    ~AcDbCurve() override;

    // Lines and arcs answer a fixed false and circles a fixed true; the polyline alone among the
    // curves here works it out per object.
    virtual bool isClosed() const;
    virtual bool isPeriodic() const;
    // None of the curves declared here overrides this, so a curve that can leave a plane has to do
    // so itself.
    virtual bool isPlanar() const { return true; }
    // The planarity result matters as much as the plane: a straight line lies in infinitely many
    // planes, so the plane returned for it is just one of them.
    virtual Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& type) const;

    // The range depends on the curve type, so loops must ask for both ends instead of assuming 0
    // to 1. An arc starts at its start angle, not at 0.
    virtual Acad::ErrorStatus getStartParam(double& param) const;
    virtual Acad::ErrorStatus getEndParam(double& param) const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
    // Turns a parameter into a world point. On a line from (0,0,0) to (3,4,0) the range is 0 to 5,
    // so parameter 2.5 is the middle, (1.5,2,0).
    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    // Inverse of getPointAtParam. For a point that may lie off the curve, getClosestPointTo gives
    // one on it first.
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
    // Length along the curve from its start to the parameter. Distance and parameter agree on a
    // line but not elsewhere: on a circle of radius 2, parameter π lies at distance 2π.
    virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
    virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
    // No curve class here overrides this or getPointAtDist; they override the parameter forms and
    // leave these two to the base.
    virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
    virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
    // The derivative is taken per unit of parameter, so its length follows the curve's
    // parametrisation. Normalise it before using it as a unit tangent.
    virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
    // Shares its name with the parameter form, so a class overriding one of the two hides the
    // other unless it adds a using-declaration, as the curves below do.
    virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const;
    // The nearest point of the curve; with extend the curve's ends are
    // prolonged (lines along their direction, arcs round their circle).
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                bool extend = false) const;
    // The nearest point as seen along a direction: the point and the curve
    // are projected on the plane normal to it.
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, bool extend = false) const;
    // The special case of getProjectedCurve in which the projection runs along the plane's own
    // normal.
    virtual Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const;
    // The direction must not be parallel to the plane, since such a projection never meets it.
    virtual Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                                AcDbCurve*& projCrv) const;
    // New curves (the caller's) at the distance; see the header comment for
    // the side.
    virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
    // For a curve with no plane of its own, such as a line, the given normal decides which side is
    // the right one; reversing the normal moves the offset to the other side.
    virtual Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                              AcDbVoidPtrArray& offsetCurves) const;
    // The spline type is merely forward declared here, which is enough for a reference to a
    // pointer; code that uses the result needs the spline's own header.
    virtual Acad::ErrorStatus getSpline(AcDbSpline*& spline) const;
    // The pieces between the given parameters / points, in curve order
    // (sorted along the curve; duplicates and the curve's own ends ignored).
    // A closed curve split at n > 0 places gives n pieces, the last one
    // running through the start.
    virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                             AcDbVoidPtrArray& curveSegments) const;
    // The curves here override the parameter form and not this one, and bring it back into scope
    // with a using-declaration.
    virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                             AcDbVoidPtrArray& curveSegments) const;
    // The parameter is in the curve's own units: a length for a line, an angle for an arc. The
    // circle, having no ends, overrides neither form of extend.
    virtual Acad::ErrorStatus extend(double newParam);
    // The flag picks the end that moves: true for the start, false for the end.
    virtual Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint);
    virtual Acad::ErrorStatus getArea(double& area) const;
    // Turns the direction of travel. Parameters saved earlier then name other points, and a
    // positive offset of a line or polyline falls on the opposite side.
    virtual Acad::ErrorStatus reverseCurve();

protected:
    // Protected, so a curve can be created only through a derived class.
    AcDbCurve();
};

// A straight segment held as its two world end points. Length, direction and parameter range are
// derived from them on demand, so moving an end leaves no cached value to refresh.
class AcDbLine : public AcDbCurve {
    ACRX_DECLARE_MEMBERS(AcDbLine);

public:
    AcDbLine();
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
    ~AcDbLine() override;

    AcGePoint3d startPoint() const;
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
    AcGePoint3d endPoint() const;
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);
    // Distance by which the line is extruded along its normal; 0 leaves a plain line.
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    // The extrusion direction. It need not be perpendicular to the line, as the two end points are
    // independent of it.
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // Vector from start to end, not normalised. From (1,1,0) to (4,5,0) it is (3,4,0), and
    // length() gives 5.
    AcGeVector3d delta() const { return mEnd - mStart; }
    // Also the end of the parameter range. With coincident ends it is 0, and the range shrinks to
    // the single value 0.
    double length() const { return (mEnd - mStart).length(); }
    double angle() const;

    // Stays false even when the two ends coincide.
    bool isClosed() const override { return false; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::extend;
    using AcDbCurve::getClosestPointTo;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    using AcDbCurve::getSplitCurves;
    // An override hides the base overloads of the same name, so the using-declarations above keep
    // the form with a viewing direction callable on a line.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // The array holds untyped pointers and does not free them, so the caller casts and disposes of
    // the results. With a +Z normal, a line from (0,0,0) to (10,0,0) offset by 2 runs from
    // (0,-2,0) to (10,-2,0), to the right of its travel.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // On a line of length 10, parameters 3 and 7 give the pieces 0 to 3, 3 to 7 and 7 to 10.
    // Listing 3 twice, or adding 0 or 10, changes nothing.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // Parameter 12 on a line of length 10 names the point 2 units past its end.
    Acad::ErrorStatus extend(double newParam) override;
    // Parameters count from the start point, so moving the start shifts the parameter of every
    // point on the line.
    Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The order of the points is a contract: moveGripPointsAt receives positions in this list as
    // its indices, so the two methods must be changed together.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    // The line and the polyline override this; circles, arcs, points, texts and block references
    // take the entity base's version.
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // The pick point chooses between several candidates of the asked mode, while the last point
    // serves modes that depend on where the user comes from, such as perpendicular.
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    void list() const override;

    // A DWG filer is a plain sequence of values without tags, so this must read the same fields in
    // the same order and types as dwgOutFields writes them. A field added to one must be added at
    // the same place in the other.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    // DXF data carries a group code with each value, so values are recognised by code; those codes
    // have to match the ones dxfOutFields writes.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mStart, mEnd;
    double mThickness = 0;
    // World Z unless set; a normal is a direction and must never be the zero vector.
    AcGeVector3d mNormal{0, 0, 1};
};

// A full circle given by centre, normal and radius. No start direction is stored: parameter 0 lies
// on the X axis that axes() derives from the normal, so changing the normal can also move the
// start.
class AcDbCircle : public AcDbCurve {
    ACRX_DECLARE_MEMBERS(AcDbCircle);

public:
    AcDbCircle();
    // The normal comes before the radius, the same order as in the arc's longer constructor.
    AcDbCircle(const AcGePoint3d& cntr, const AcGeVector3d& nrm, double radius);
    ~AcDbCircle() override;

    AcGePoint3d center() const { return mCenter; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& c);
    double radius() const { return mRadius; }
    Acad::ErrorStatus setRadius(double r);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // Equal to the distance at the end parameter, 2π times the radius.
    double circumference() const;
    double diameter() const { return 2 * mRadius; }

    bool isClosed() const override { return true; }
    // The parameter wraps round, so values that differ by 2π name the same point. A closed
    // polyline, by contrast, reports false.
    bool isPeriodic() const override { return true; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    // The parameter is an angle from the plane's X axis. With centre (1,2,0), radius 3 and a +Z
    // normal, π/2 gives (1,5,0).
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    // Radius times parameter: with radius 2, the quarter turn π/2 lies at distance π.
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getClosestPointTo;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    using AcDbCurve::getSplitCurves;
    // A circle has no ends to prolong, so extend has nothing to act on. The centre is equally far
    // from every point of the circle and therefore has no unique nearest point.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // Radius 5 offset by 2 gives 7, and by -2 gives 3. At -5 or below no positive radius is left.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // Follows the closed-curve rule: cuts at π/2 and 3π/2 give two pieces, the second running from
    // 3π/2 through the start to π/2. A single cut gives one piece.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getArea(double& area) const override;
    // The fields hold no sense of travel apart from the normal, about which the parameter runs
    // counter-clockwise.
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The circle has no matching moveGripPointsAt override, so moving its grips is handled by the
    // entity base.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    void list() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    // Protected, unlike the arc's private fields, so a derived circle can write them directly and
    // thereby bypass the setters.
    AcGePoint3d mCenter;
    double mRadius = 1.0;
    double mThickness = 0;
    AcGeVector3d mNormal{0, 0, 1};
    // The circle's plane axes (arbitrary-axis rule).
    void axes(AcGeVector3d& x, AcGeVector3d& y) const;
};

// Part of a circle, running counter-clockwise about its normal from start to end angle. It derives
// from AcDbCurve and not from AcDbCircle, so code that handles circles by type does not catch
// arcs.
class AcDbArc : public AcDbCurve {
    ACRX_DECLARE_MEMBERS(AcDbArc);

public:
    AcDbArc();
    // Angles in radians, counter-clockwise about the normal from the OCS X
    // axis (the arbitrary-axis rule; +X for the Z normal).
    AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
    // The angles are measured in the plane of this normal, from the X axis derived from it, so the
    // same angles with another normal describe another arc.
    AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
            double endAngle);
    ~AcDbArc() override;

    AcGePoint3d center() const { return mCenter; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& c);
    double radius() const { return mRadius; }
    Acad::ErrorStatus setRadius(double r);
    // The stored angle, which is also where the parameter range begins.
    double startAngle() const { return mStartAngle; }
    // A start above the end is a valid state and not an error: the arc then runs through angle 0.
    // Swapping the two angles does not reverse the arc but selects the rest of the circle.
    Acad::ErrorStatus setStartAngle(double a);
    // The stored angle. It can be 2π less than the end parameter, so use getEndParam when working
    // with parameters.
    double endAngle() const { return mEndAngle; }
    Acad::ErrorStatus setEndAngle(double a);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // The sweep from start to end, with the end raised by 2π when it is below the start. Start
    // 3π/2 and end π/2 sweep π, not -π.
    double totalAngle() const;
    // With radius 2 and a sweep of π this is 2π, about 6.28.
    double length() const { return mRadius * totalAngle(); }

    // Fixed at false, whatever the angles; a full turn is the circle's case.
    bool isClosed() const override { return false; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    // For start 3π/2 and end π/2 this is 5π/2, which keeps the range increasing.
    Acad::ErrorStatus getEndParam(double& param) const override;
    // The parameter is the angle itself and not the angle travelled since the start. On an arc
    // from π/2 to π, the middle is 3π/4.
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    // Measured from the start angle: with radius 2 and start π/2, parameter π lies at distance 2
    // times π/2, which is π.
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::extend;
    using AcDbCurve::getClosestPointTo;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // The centre and the angles stay and the radius changes: 5 offset by -2 gives 3. The direction
    // of travel plays no part, unlike for a line.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // Cutting an arc from 0 to π at π/2 gives 0 to π/2 and π/2 to π. On an arc whose end was
    // raised, the parameters follow the raised range, so with start 3π/2 the angle π/4 is
    // parameter 9π/4.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // The parameter is an angle on the arc's circle, so the centre and radius stay as they are.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;
    // An arc can only run counter-clockwise about its normal. Reversing it while keeping its shape
    // therefore takes an opposite normal, with the angles measured anew from that normal's X axis.
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // As with the circle, there is no matching moveGripPointsAt override.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    void list() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mCenter;
    // Without other values these describe a half circle of radius 1, from 0 to π.
    double mRadius = 1.0, mStartAngle = 0, mEndAngle = 3.141592653589793, mThickness = 0;
    AcGeVector3d mNormal{0, 0, 1};
    // Gives the directions of angle 0 and of angle π/2 in the arc's plane; points and angles must
    // both be worked out from this pair to agree.
    void axes(AcGeVector3d& x, AcGeVector3d& y) const;
};

// A planar chain of straight and arc segments. Vertices are 2-D points in the polyline's own
// plane, which its normal and one shared elevation place in space. Bulge and widths are kept per
// vertex but describe the segment that starts there.
class AcDbPolyline : public AcDbCurve {
    ACRX_DECLARE_MEMBERS(AcDbPolyline);

public:
    // kLine goes with getLineSegAt and kArc with getArcSegAt. The other three are degenerate cases
    // with no segment of either kind, so a switch over the types must handle them too.
    enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

    AcDbPolyline();
    explicit AcDbPolyline(unsigned int num_verts);
    ~AcDbPolyline() override;

    // Valid vertex indices run from 0 to this count less one. Do not use it as the number of
    // segments, which is one less when the polyline is open.
    unsigned int numVerts() const;
    // Points in the polyline's own (OCS) plane, and in world coordinates.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
    // The same vertex in space: with a +Z normal and elevation 5, the stored point (1,2) comes out
    // as (1,2,5). The type of the argument alone chooses between the two forms.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
    // Takes a point in the polyline's own plane, so a world point must be converted first. A
    // single vertex cannot leave the plane; height is changed for the whole polyline by
    // setElevation.
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
    // The bulge is the tangent of a quarter of the segment's included angle: 0 is straight, 1 a
    // half circle, about 0.414 a quarter circle. Positive values turn counter-clockwise from this
    // vertex to the next, negative ones clockwise.
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    // Shapes the segment from this vertex to the next. On the last vertex of an open polyline
    // there is no such segment, so the bulge shows once the polyline is closed.
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    // The widths at the two ends of the segment starting here; different values make it taper.
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    // Reports a status because a polyline whose widths vary has no single width to give.
    Acad::ErrorStatus getConstantWidth(double& width) const;
    Acad::ErrorStatus setConstantWidth(double width);
    // Inserts before index (index == numVerts() appends).
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);
    // Later vertices move down by one index, so a loop that removes several should run from the
    // highest index to the lowest.
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    void reset(bool reuse, unsigned int numVerts);
    bool isOnlyLines() const;
    // Closing adds a segment from the last vertex back to the first without adding a vertex. With
    // 4 vertices the segments go from 3 to 4, and the end parameter with them.
    void setClosed(bool closed);
    bool hasWidth() const;
    bool hasBulges() const;
    // Height of the polyline's plane along its normal, which is world Z only when the normal is
    // +Z.
    double elevation() const;
    void setElevation(double elev);
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const;
    // The 2-D vertices are read in the plane this normal defines, so it bears on where every
    // vertex lies in space.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // When on, a linetype pattern runs on through the vertices instead of starting again at each
    // one.
    bool hasPlinegen() const;
    void setPlinegen(bool plinegen);
    // The kind of segment that starts at the vertex (the closing segment
    // starts at the last vertex of a closed polyline).
    SegType segType(unsigned int index) const;
    // Gives the segment in the polyline's own plane, and the 3-D form gives it in space. Ask
    // segType first, since this fits a kLine segment only.
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& ln) const;
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& ln) const;
    // For a segment that segType reports as kArc, that is, one with a bulge.
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
    // Tests one segment, with the point given in the polyline's own plane and not in world
    // coordinates.
    bool onSegAt(unsigned int index, const AcGePoint2d& pt2d, double& param) const;
    // Does nothing and reports success, as does maximizeMemory.
    Acad::ErrorStatus minimizeMemory() { return Acad::eOk; }
    Acad::ErrorStatus maximizeMemory() { return Acad::eOk; }
    // The segments' count: numVerts() - 1, or numVerts() when closed.
    unsigned int numSegments() const;

    bool isClosed() const override;
    bool isPeriodic() const override { return false; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    // Equal to the number of segments: 4 vertices give 3 when open and 4 when closed.
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    // The whole part of the parameter picks the segment and the fraction is the share of its
    // length. For vertices (0,0), (10,0), (10,4), parameter 1.5 is the point (10,2).
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    // Adds up whole segments and then part of the next. For vertices (0,0), (10,0), (10,4),
    // parameter 1.5 gives 10 + 2 = 12, and getParamAtDist turns 12 back into 1.5.
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    // At a corner the two adjoining segments have different tangents, so a whole-number parameter
    // has no single natural direction there.
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::extend;
    using AcDbCurve::getClosestPointTo;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    // The side depends on the order of the vertices: a closed polyline running clockwise has its
    // inside on the right, so a positive distance shrinks it.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // Cutting a closed polyline of 4 segments at 1 and 3 gives the pieces 1 to 3 and 3 through the
    // start to 1.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;
    // Keeping the shape takes more than reversing the vertices: each bulge must change sign and
    // move to the vertex at the other end of its segment, and start and end widths must trade
    // places.
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // Being const, it leaves the polyline in place; a caller that wants to replace it erases it
    // afterwards.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    // The indices are positions in the list getGripPoints gives, and the offset is a world vector.
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    void list() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    // Defined outside this header, so the vertex storage can change without affecting the code
    // that includes it.
    struct Data;

private:
    Data* mData;
};

// A single location in space. It is no curve, so code that works through AcDbCurve does not meet
// it.
class AcDbPoint : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbPoint);

public:
    AcDbPoint();
    explicit AcDbPoint(const AcGePoint3d& position);
    AcGePoint3d position() const { return mPos; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // Turns the axes of the symbol the point is shown with, in radians; the position is
    // unaffected.
    double ecsRotation() const { return mRotation; }
    Acad::ErrorStatus setEcsRotation(double r);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    void list() const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mPos;
    double mThickness = 0, mRotation = 0;
    AcGeVector3d mNormal{0, 0, 1};
};

// Single-line text. The text string keeps control codes (%%d, %%p, %%c) as
// written.
// Text metrics (fixed font metrics, shared with the drawing output): a
// character's width in units of the text height (1 for wide East Asian
// characters, 0.5 for the others), the string a text shows (the control
// codes %%d, %%p, %%c, %%%, %%nnn replaced, %%u/%%o dropped; raw: as given;
// length -1: all), and its width in units of the height.
double acdbCharWidth(wchar_t ch);
// For "45%%d" this gives "45°", while raw keeps the five characters as written. Use the shown form
// for anything measured or drawn, and the stored one for editing.
AcString acdbShownText(const wchar_t* text, int length = -1, bool raw = false);
// Sums the character widths: two Latin letters and one wide character make 0.5 + 0.5 + 1 = 2
// cells, which at height 2.5 is 5 units. "45%%d" counts 1.5 cells, but 2.5 when raw.
double acdbTextCells(const wchar_t* text, int length = -1, bool raw = false);

namespace dbimpl {
struct TextAccess; // whether a text is as its drawing file gave it
} // namespace dbimpl

// Text on one line, and the base of attribute definitions and attributes. Position and alignment
// point are separate: with default alignment the position places the text, otherwise the alignment
// point does and adjustAlignment works the position out from it.
class AcDbText : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbText);
    friend struct dbimpl::TextAccess;

public:
    AcDbText();
    AcDbText(const AcGePoint3d& position, const wchar_t* text, AcDbObjectId style = AcDbObjectId::kNull,
             double height = 0, double rotation = 0);
    ~AcDbText() override;

    AcGePoint3d position() const;
    // On text that is not default aligned, a later adjustAlignment replaces this position; move
    // the alignment point instead.
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    AcGePoint3d alignmentPoint() const;
    Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& p);
    // True for the plain left, baseline case, in which the alignment point has no say.
    bool isDefaultAlignment() const;
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    double oblique() const;
    Acad::ErrorStatus setOblique(double a);
    double rotation() const;
    Acad::ErrorStatus setRotation(double a);
    double height() const;
    Acad::ErrorStatus setHeight(double h);
    // Stretches the characters sideways without changing their height. Two cells at height 2.5 and
    // factor 0.8 are 2 × 2.5 × 0.8 = 4 units wide.
    double widthFactor() const;
    Acad::ErrorStatus setWidthFactor(double w);
    // Mirrored in X reads backwards, and mirrored in Y is upside down.
    bool isMirroredInX() const;
    Acad::ErrorStatus mirrorInX(bool m);
    bool isMirroredInY() const;
    Acad::ErrorStatus mirrorInY(bool m);
    // Works together with the vertical mode. The aligned and fit modes span the text between
    // position and alignment point, so they need both points set.
    AcDb::TextHorzMode horizontalMode() const;
    Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode m);
    AcDb::TextVertMode verticalMode() const;
    Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode m);
    Acad::ErrorStatus setJustification(int justification);
    // The caller frees the copy with acutDelString.
    wchar_t* textString() const;
    // No copy is made, so this pointer must not be passed to acutDelString; read it before the
    // text is changed.
    const wchar_t* textStringConst() const;
    Acad::ErrorStatus setTextString(const wchar_t* s);
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId id);
    // Recomputes the position from the alignment point (fixed character
    // metrics: each character as wide as the height times the width factor).
    Acad::ErrorStatus adjustAlignment(const AcDbDatabase* pDb = nullptr);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    void list() const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
    void subSetDatabaseDefaults(AcDbDatabase* pDb) override;

    // The text's four corners as it is drawn (fixed metrics), in world
    // coordinates: the lower left, lower right, upper right, upper left.
    void corners(AcGePoint3d pts[4]) const;

    // Defined outside this header. The pointer to it is protected, so the attribute classes can
    // reach the text's data, whereas the polyline and AcDbMText keep theirs private.
    struct Data;

protected:
    Data* mText;
    Acad::ErrorStatus dxfInText(AcDbDxfFiler* pFiler);
};

namespace AcDb {
// How an MTEXT spaces its lines: at least the factor's spacing (more where
// a line needs it), or exactly it.
enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };
} // namespace AcDb

namespace dbimpl {
struct MTextAccess; // the drawing file's groups an MTEXT keeps
} // namespace dbimpl

// Paragraph text whose contents mix characters with format codes. It is not an AcDbText, so code
// that collects texts must handle both types.
class AcDbMText : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbMText);
    friend struct dbimpl::MTextAccess;

public:
    // The values count along the rows from the top left and are what drawings store, so they must
    // not be renumbered. For a value a, (a-1)/3 is the row and (a-1)%3 the column: 6 gives row 1,
    // column 2, the middle right.
    enum AttachmentPoint {
        kTopLeft = 1,
        kTopCenter = 2,
        kTopRight = 3,
        kMiddleLeft = 4,
        kMiddleCenter = 5,
        kMiddleRight = 6,
        kBottomLeft = 7,
        kBottomCenter = 8,
        kBottomRight = 9
    };
    // kByStyle leaves the direction to the text style.
    enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };

    AcDbMText();
    ~AcDbMText() override;

    // The world point at which the attachment point of the text sits, not necessarily a corner of
    // it.
    AcGePoint3d location() const;
    Acad::ErrorStatus setLocation(const AcGePoint3d& p);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // Direction of the text's X axis in world coordinates; rotation() expresses the same turn as
    // an angle.
    AcGeVector3d direction() const;
    Acad::ErrorStatus setDirection(const AcGeVector3d& d);
    double rotation() const;
    Acad::ErrorStatus setRotation(double a);
    // The width at which lines wrap, not the measured extent of the text; 0 means no wrapping.
    double width() const;
    Acad::ErrorStatus setWidth(double w);
    // The defined height of the text's frame (0: the frame follows the
    // text); negative heights are refused (eInvalidInput).
    double height() const;
    Acad::ErrorStatus setHeight(double h);
    // Height of the characters, as against height(), which is that of the frame.
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double h);
    AttachmentPoint attachment() const;
    // Fixes which part of the text sits on the location, so with an unchanged location another
    // value shifts the text itself.
    Acad::ErrorStatus setAttachment(AttachmentPoint a);
    FlowDirection flowDirection() const;
    Acad::ErrorStatus setFlowDirection(FlowDirection d);
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId id);
    // A multiple of single line spacing; the spacing style decides whether it is a minimum or
    // exact.
    double lineSpacingFactor() const;
    Acad::ErrorStatus setLineSpacingFactor(double f);
    AcDb::LineSpacingStyle lineSpacingStyle() const;
    Acad::ErrorStatus setLineSpacingStyle(AcDb::LineSpacingStyle style);
    // The background mask behind the text: on or off, in the drawing
    // window's colour or its own, reaching past the text by a scale of the
    // text height (1 to 5, 1.5 unless set), with its transparency.
    bool backgroundFillOn() const;
    Acad::ErrorStatus setBackgroundFill(bool enable);
    // When on, the mask takes the window's colour, and the mask's own colour has no effect.
    bool useBackgroundColorOn() const;
    Acad::ErrorStatus setUseBackgroundColor(bool enable);
    Acad::ErrorStatus getBackgroundFillColor(AcCmColor& color) const;
    Acad::ErrorStatus setBackgroundFillColor(const AcCmColor& color);
    Acad::ErrorStatus getBackgroundScaleFactor(double& scale) const;
    Acad::ErrorStatus setBackgroundScaleFactor(double scale);
    Acad::ErrorStatus getBackgroundTransparency(AcCmTransparency& transparency) const;
    Acad::ErrorStatus setBackgroundTransparency(const AcCmTransparency& transparency);
    // The frame drawn around the text.
    bool showBorders() const;
    Acad::ErrorStatus setShowBorders(bool enable);
    // The contents with their format codes, exactly as set.
    wchar_t* contents() const;
    // Unlike contents(), this hands out a const pointer that the caller does not free.
    const wchar_t* contentsConst() const;
    // Backslashes and braces are read as format codes, so literal ones must be escaped with a
    // backslash.
    Acad::ErrorStatus setContents(const wchar_t* s);
    // The contents without format codes; paragraphs (\P) become line feeds.
    AcString text() const;
    // This and the three constants below are for composing contents without spelling out the
    // codes. Neither the pointers nor the characters they point to can be changed.
    static const wchar_t* const blockBegin;
    static const wchar_t* const blockEnd;
    static const wchar_t* const paragraphBreak;
    static const wchar_t* const lineBreak;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // One single-line text per line of the plain text.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    void list() const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
    void subSetDatabaseDefaults(AcDbDatabase* pDb) override;

    struct Data;

private:
    Data* mData;
};

// Has to precede the namespace: the function there takes a reference to this class, and the class
// can befriend a qualified function only after it has been declared.
class AcDbBlockReference;
namespace dbimpl {
// The scale factors a drawing file gives a reference, zero factors included
// (setScaleFactors refuses those).
void setScaleFactorsAsRead(AcDbBlockReference& ref, const AcGeScale3d& scale);
} // namespace dbimpl

// Shows a block at a place. It stores the block's id and a placement, not the geometry, so a
// change to the block shows in its references; attributes are the content that belongs to one
// reference alone.
class AcDbBlockReference : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbBlockReference);
    friend void dbimpl::setScaleFactorsAsRead(AcDbBlockReference&, const AcGeScale3d&);

public:
    AcDbBlockReference();
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRec);
    ~AcDbBlockReference() override;

    AcDbObjectId blockTableRecord() const;
    // The placement setters are virtual, unlike those of the other entities here, so a derived
    // reference can keep its own state in step.
    virtual Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
    AcGePoint3d position() const;
    virtual Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    AcGeScale3d scaleFactors() const;
    // Refuses a zero factor, which would flatten the block and leave blockTransform without an
    // inverse. A negative factor mirrors.
    virtual Acad::ErrorStatus setScaleFactors(const AcGeScale3d& s);
    double rotation() const;
    virtual Acad::ErrorStatus setRotation(double a);
    AcGeVector3d normal() const;
    virtual Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // Block coordinates → world: translate the block's origin to 0, scale,
    // rotate about the normal, map the OCS to world and move to the position.
    AcGeMatrix3d blockTransform() const;
    // The counterpart of blockTransform: the matrix has to be split into position, scale, rotation
    // and normal. A matrix with shear cannot be expressed by these four.
    virtual Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& m);

    // Attributes are owned by the reference.
    AcDbObjectId appendAttribute(AcDbAttribute* pAttr);
    // Same action as the form above, but with the status as the result and the new id in the first
    // argument, so a failure can be told by its reason.
    Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* pAttr);
    // Opens one of the reference's attributes, which the caller must close again. An erased one is
    // refused unless openErasedOne is set.
    Acad::ErrorStatus openAttribute(AcDbAttribute*& pAttr, AcDbObjectId id, AcDb::OpenMode mode,
                                    bool openErasedOne = false);
    AcDbObjectIterator* attributeIterator() const;
    // A list returned by value, so it does not change when attributes are appended or erased while
    // the caller walks it.
    AcDbObjectIdArray attributeIds() const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The block's entities transformed into place (attribute definitions
    // left out) and the reference's attributes as texts.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    // Where the block's entities, put in place, meet the other entity (not
    // extended: an extension asked for this one applies to none of them);
    // texts meet nothing.
    using AcDbEntity::intersectWith;
    // The using-declaration above keeps the base overload without a projection plane visible,
    // which this override would otherwise hide.
    Acad::ErrorStatus intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType, const AcGePlane& projPlane,
                                    AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                    Adesk::GsMarker otherGsMarker = 0) const override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    void list() const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
    // Runs for unerasing as well, with erasing false. No other entity declared in this header
    // overrides it; a reference has attributes of its own whose state goes with it.
    Acad::ErrorStatus subErase(bool erasing) override;

    struct Data;

protected:
    Data* mRef;
};

// Iterates a block reference's attributes.
class AcDbObjectIterator {
public:
    // True at once for an empty list. With two ids the positions 0 and 1 are valid, and stepping
    // to 2 ends the walk.
    bool done() const { return mPos >= mIds.length(); }
    // Skips erased objects by default; pass false as the second argument to visit them too.
    void step(bool backwards = false, bool skipErasedObjects = true);
    // For a backward walk, start with true here and pass true to step as well.
    void start(bool atEnd = false);
    // Gives a null id once the walk is done, so no index past the end is read.
    AcDbObjectId objectId() const { return done() ? AcDbObjectId() : mIds[mPos]; }
    AcDbEntity* entity() const; // for read access on open entities; null when not resident
    // Moves to the entry with this id, which is an object id and not an index.
    void setPosition(AcDbObjectId id);
    // A new iterator over the ids (the caller deletes it).
    static AcDbObjectIterator* over(const AcDbObjectIdArray& ids);

private:
    friend class AcDbBlockReference;
    // The iterator's own list of ids, so attributes appended after it was made do not turn up in
    // the walk.
    AcDbObjectIdArray mIds;
    int mPos = 0;
};

// The template, stored inside a block, for the attributes of its references. Its text is the
// default value, its tag the name and its prompt the question put to the user. Exploding a
// reference leaves it out.
class AcDbAttributeDefinition : public AcDbText {
    ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);

public:
    AcDbAttributeDefinition();
    AcDbAttributeDefinition(const AcGePoint3d& position, const wchar_t* text, const wchar_t* tag,
                            const wchar_t* prompt, AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttributeDefinition() override;

    wchar_t* prompt() const;
    const wchar_t* promptConst() const;
    Acad::ErrorStatus setPrompt(const wchar_t* s);
    wchar_t* tag() const;
    const wchar_t* tagConst() const;
    Acad::ErrorStatus setTag(const wchar_t* s);
    bool isInvisible() const;
    Acad::ErrorStatus setInvisible(bool v);
    // A constant value is the same in all references and belongs to the block, so it is not asked
    // for on insertion.
    bool isConstant() const;
    Acad::ErrorStatus setConstant(bool v);
    // The user is asked to confirm the value on insertion.
    bool isVerifiable() const;
    Acad::ErrorStatus setVerifiable(bool v);
    // The default value is taken on insertion without asking.
    bool isPreset() const;
    Acad::ErrorStatus setPreset(bool v);
    // The attributes made from it keep their place in the block.
    bool lockPositionInBlock() const;
    Acad::ErrorStatus setLockPositionInBlock(bool v);
    // Fixed at 0; no field length is stored.
    Adesk::UInt16 fieldLength() const { return 0; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcString mTag, mPrompt;
    // One bit per property, so a setter must change its own bit and leave the others. Constant
    // plus preset is 2 + 8 = 10, and with the locked position 0x100 added it is 266.
    Adesk::Int16 mFlags = 0; // 1 invisible, 2 constant, 4 verify, 8 preset, 0x100 lock position
};

// The value one block reference carries for a tag. It has its own text and placement, so editing
// the definition later does not by itself change it.
class AcDbAttribute : public AcDbText {
    ACRX_DECLARE_MEMBERS(AcDbAttribute);

public:
    AcDbAttribute();
    AcDbAttribute(const AcGePoint3d& position, const wchar_t* text, const wchar_t* tag,
                  AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttribute() override;

    wchar_t* tag() const;
    const wchar_t* tagConst() const;
    Acad::ErrorStatus setTag(const wchar_t* s);
    bool isInvisible() const;
    Acad::ErrorStatus setInvisible(bool v);
    bool isConstant() const;
    Acad::ErrorStatus setConstant(bool v);
    bool isVerifiable() const;
    Acad::ErrorStatus setVerifiable(bool v);
    bool isPreset() const;
    Acad::ErrorStatus setPreset(bool v);
    bool lockPositionInBlock() const;
    Acad::ErrorStatus setLockPositionInBlock(bool v);
    Adesk::UInt16 fieldLength() const { return 0; }
    // Takes the definition's properties, text and flags, placed by the block
    // transform.
    Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* pAttdef,
                                            const AcGeMatrix3d& blkXform);
    // Takes no definition, so the transform is the sole input besides what the attribute already
    // holds.
    Acad::ErrorStatus setAttributeFromBlock(const AcGeMatrix3d& blkXform);

    // The tag and flags come on top of the fields of AcDbText, so reader and writer must both
    // handle the inherited part first and then these in the same order.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcString mTag;
    Adesk::Int16 mFlags = 0;
};

#pragma GCC visibility pop
