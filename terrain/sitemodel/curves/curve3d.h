// The land model's 3-D curves: plan elements (a straight segment or a
// circular arc in the XY plane) whose elevation varies linearly along them,
// and owned chains of them. Plain objects filed by their owners with the
// civil object's versioned filing; composite members are filed by class
// name and built only from the three curve classes (AllowCurveClasses).
//
// Filing: every curve writes the civil object's version (2) and the curve
// version (2), then its class version and fields: a line (2) its start and
// end; a helix (2) its centre, radius, start and end angles, start and end
// elevations and turning sense; a composite (1) its closed flag, a 16-bit
// member count and per member its class name and versioned fields. The
// unversioned form holds the fields alone (members unversioned too).
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civilobject.h"

#include "ge/circarc2d.h"
#include "ge/gearrays.h"
#include "ge/getol.h"
#include "ge/plane.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

class CCivilGradeSegment;

namespace Tarvel {
class CStreamAcad;
}

class CCivilGeCurve3d : public Tarvel::CCivilObject {
    DECLARE_DYNAMIC(CCivilGeCurve3d)
public:
    static constexpr Adesk::UInt32 kCurveVersion = 2;

    CCivilGeCurve3d() = default;
    CCivilGeCurve3d(const CCivilGeCurve3d&) = default;
    CCivilGeCurve3d& operator=(const CCivilGeCurve3d&) = default;
    ~CCivilGeCurve3d() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    virtual CCivilGeCurve3d* Clone() const = 0;
    virtual AcGePoint3d StartPoint() const = 0;
    // The plan forms move the end along the element's own trace (a point
    // off it changes nothing); the 3-D forms take the point.
    virtual void SetStartPoint(const AcGePoint2d& point) = 0;
    virtual void SetStartPoint(const AcGePoint3d& point) = 0;
    virtual AcGePoint3d EndPoint() const = 0;
    virtual void SetEndPoint(const AcGePoint2d& point) = 0;
    virtual void SetEndPoint(const AcGePoint3d& point) = 0;
    // The point of the curve midway between two of its points; false (the
    // result untouched) when it has none.
    virtual bool MidPoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid) const = 0;
    virtual AcGePoint3d MidPoint() const = 0;
    virtual double StartElev() const = 0;
    virtual void SetStartElev(double z) = 0;
    virtual double EndElev() const = 0;
    virtual void SetEndElev(double z) = 0;
    // The curve's elevation at a plan point; false off its plan trace.
    virtual bool Elevation(const AcGePoint2d& point, double& z) const = 0;
    virtual CCivilGeCurve3d& ReverseParam() = 0;
    virtual bool IsOn(const AcGePoint3d& point, const AcGeTol& tol) const = 0;
    virtual AcGePoint3d ProjClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction,
                                           const AcGeTol& tol) const = 0;
    virtual bool Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const = 0;
    virtual void GetSamplePoints(int count, AcArray<AcGePoint3d>& points) const = 0;
    // The point at a 3-D distance along the curve from its start.
    virtual bool GetPointAtDist(double distance, AcGePoint3d& point) const = 0;
    virtual bool IntersectRayWith(const AcGePoint3d& origin, const AcGeVector3d& direction, const AcGePlane& plane,
                                  AcGePoint3d& hit) const = 0;
    // Appends the meeting points with the other curve: the exploded pieces'
    // crossings in 3-D.
    virtual bool IntersectWith(const CCivilGeCurve3d* other, const AcGePlane& plane,
                               AcArray<AcGePoint3d>& points) const;
    virtual bool TrimStart(const AcGePoint3d& point, const AcGeTol& tol);
    virtual bool TrimEnd(const AcGePoint3d& point, const AcGeTol& tol);
    // Appends new host geometry (AcGeLineSeg3d, AcGeCircArc3d) making up the
    // curve; the caller deletes it.
    virtual void Explode(AcArray<void*>& pieces) const = 0;
    virtual Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const = 0;
    virtual double Length() const = 0;
    // The grade piece of the curve on a side (1 left, 2 right); null for a
    // chain (its members grade one by one).
    virtual CCivilGradeSegment* CreateGradeSegment(int side) const;
    // Whether the point lies left of the curve's direction.
    virtual bool IsLeft(const AcGePoint3d& point, const AcGeTol& tol) const;
};

class CCivilGeLineSeg3d : public CCivilGeCurve3d {
    DECLARE_SERIAL(CCivilGeLineSeg3d)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilGeLineSeg3d() = default;
    CCivilGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
    CCivilGeLineSeg3d(const CCivilGeLineSeg3d&) = default;
    CCivilGeLineSeg3d& operator=(const CCivilGeLineSeg3d&) = default;
    ~CCivilGeLineSeg3d() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    CCivilGeCurve3d* Clone() const override { return new CCivilGeLineSeg3d(*this); }
    AcGePoint3d StartPoint() const override { return m_start; }
    void SetStartPoint(const AcGePoint2d& point) override;
    void SetStartPoint(const AcGePoint3d& point) override { m_start = point; }
    AcGePoint3d EndPoint() const override { return m_end; }
    void SetEndPoint(const AcGePoint2d& point) override;
    void SetEndPoint(const AcGePoint3d& point) override { m_end = point; }
    bool MidPoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid) const override;
    AcGePoint3d MidPoint() const override;
    double StartElev() const override { return m_start.z; }
    void SetStartElev(double z) override { m_start.z = z; }
    double EndElev() const override { return m_end.z; }
    void SetEndElev(double z) override { m_end.z = z; }
    bool Elevation(const AcGePoint2d& point, double& z) const override;
    CCivilGeCurve3d& ReverseParam() override;
    bool IsOn(const AcGePoint3d& point, const AcGeTol& tol) const override;
    AcGePoint3d ProjClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction,
                                   const AcGeTol& tol) const override;
    bool Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const override;
    void GetSamplePoints(int count, AcArray<AcGePoint3d>& points) const override;
    bool GetPointAtDist(double distance, AcGePoint3d& point) const override;
    bool IntersectRayWith(const AcGePoint3d& origin, const AcGeVector3d& direction, const AcGePlane& plane,
                          AcGePoint3d& hit) const override;
    bool IntersectWith(const CCivilGeCurve3d* other, const AcGePlane& plane,
                       AcArray<AcGePoint3d>& points) const override;
    void Explode(AcArray<void*>& pieces) const override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    double Length() const override;
    // A grade line on a copy of the segment.
    CCivilGradeSegment* CreateGradeSegment(int side) const override;

private:
    AcGePoint3d m_start;
    AcGePoint3d m_end;
};

class CCivilGeHelixSeg : public CCivilGeCurve3d {
    DECLARE_SERIAL(CCivilGeHelixSeg)
public:
    static constexpr Adesk::UInt32 kVersion = 2;
    // The largest angle step of the sampling (one degree).
    static constexpr double kSampleStep = 0.017453292519943295;

    CCivilGeHelixSeg();
    // The angles are brought into the turning sense's order (an angle out
    // of it is shifted by a whole turn).
    CCivilGeHelixSeg(const AcGePoint2d& center, double radius, double startAngle, double endAngle, double startElev,
                     double endElev, bool clockwise);
    CCivilGeHelixSeg(const CCivilGeHelixSeg&) = default;
    CCivilGeHelixSeg& operator=(const CCivilGeHelixSeg&) = default;
    ~CCivilGeHelixSeg() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    CCivilGeCurve3d* Clone() const override { return new CCivilGeHelixSeg(*this); }
    AcGePoint3d StartPoint() const override;
    void SetStartPoint(const AcGePoint2d& point) override;
    void SetStartPoint(const AcGePoint3d& point) override;
    AcGePoint3d EndPoint() const override;
    void SetEndPoint(const AcGePoint2d& point) override;
    void SetEndPoint(const AcGePoint3d& point) override;
    bool MidPoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid) const override;
    AcGePoint3d MidPoint() const override;
    double StartElev() const override { return m_startElev; }
    void SetStartElev(double z) override { m_startElev = z; }
    double EndElev() const override { return m_endElev; }
    void SetEndElev(double z) override { m_endElev = z; }
    bool Elevation(const AcGePoint2d& point, double& z) const override;
    CCivilGeCurve3d& ReverseParam() override { return *this; }
    bool IsOn(const AcGePoint3d& point, const AcGeTol& tol) const override;
    AcGePoint3d ProjClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction,
                                   const AcGeTol& tol) const override;
    bool Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const override;
    void GetSamplePoints(int count, AcArray<AcGePoint3d>& points) const override;
    bool GetPointAtDist(double distance, AcGePoint3d& point) const override;
    bool IntersectRayWith(const AcGePoint3d& origin, const AcGeVector3d& direction, const AcGePlane& plane,
                          AcGePoint3d& hit) const override;
    bool IntersectWith(const CCivilGeCurve3d* other, const AcGePlane& plane,
                       AcArray<AcGePoint3d>& points) const override;
    void Explode(AcArray<void*>& pieces) const override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    double Length() const override;
    // A grade arc on a copy of the helix.
    CCivilGradeSegment* CreateGradeSegment(int side) const override;

    virtual double Radius() const { return m_radius; }
    virtual void SetRadius(double radius);
    virtual AcGePoint2d Center() const { return m_center; }
    virtual void SetCenter(const AcGePoint2d& center);
    virtual double StartAngle() const { return m_startAngle; }
    virtual void SetStartAngle(double angle);
    virtual double EndAngle() const { return m_endAngle; }
    virtual void SetEndAngle(double angle);
    virtual bool IsClockWise() const { return m_clockwise; }
    virtual void SetIsClockWise(bool clockwise);
    virtual bool GetPointAtElev(AcGePoint3d& point, double z) const;
    virtual void GetSamplePoints(double angleStep, AcArray<AcGePoint3d>& points) const;
    virtual bool IntersectPlane(const AcGePlanarEnt& plane, int& count, AcGePoint3d& first, AcGePoint3d& second,
                                const AcGeTol& tol) const;
    // Sampled every min(sweep, one degree).
    void GetSamplePoints(AcArray<AcGePoint3d>& points) const;

    // The plan arc and its sweep.
    const AcGeCircArc2d& PlanArc() const { return m_arc; }
    double Sweep() const { return AngleSweep(m_endAngle); }
    // The sweep from the start angle to the given angle in the turning sense.
    double AngleSweep(double angle) const;

private:
    void UpdateArc();
    void KeepAngleOrder();
    double PlanLength() const;
    // The plan arc length from the start to a point on the arc.
    double PlanLengthTo(const AcGePoint2d& point) const;

    AcGeCircArc2d m_arc;
    AcGePoint2d m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    double m_startElev = 0.0;
    double m_endElev = 0.0;
    bool m_clockwise = true;
};

class CCivilGeCompositeCurve3d : public CCivilGeCurve3d {
    DECLARE_SERIAL(CCivilGeCompositeCurve3d)
public:
    static constexpr Adesk::UInt32 kVersion = 1;
    // Members shorter than this are dropped after a trim.
    static constexpr double kShortestMember = 1e-6;

    CCivilGeCompositeCurve3d() = default;
    CCivilGeCompositeCurve3d(const CCivilGeCompositeCurve3d& other);
    CCivilGeCompositeCurve3d& operator=(const CCivilGeCompositeCurve3d& other);
    ~CCivilGeCompositeCurve3d() override;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    CCivilGeCurve3d* Clone() const override { return new CCivilGeCompositeCurve3d(*this); }
    AcGePoint3d StartPoint() const override;
    void SetStartPoint(const AcGePoint2d& point) override;
    void SetStartPoint(const AcGePoint3d& point) override;
    AcGePoint3d EndPoint() const override;
    void SetEndPoint(const AcGePoint2d& point) override;
    void SetEndPoint(const AcGePoint3d& point) override;
    // A chain has no single point between two of its points: false.
    bool MidPoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid) const override;
    AcGePoint3d MidPoint() const override;
    double StartElev() const override;
    void SetStartElev(double z) override;
    double EndElev() const override;
    void SetEndElev(double z) override;
    bool Elevation(const AcGePoint2d& point, double& z) const override;
    CCivilGeCurve3d& ReverseParam() override { return *this; }
    bool IsOn(const AcGePoint3d& point, const AcGeTol& tol) const override;
    AcGePoint3d ProjClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction,
                                   const AcGeTol& tol) const override;
    bool Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const override;
    void GetSamplePoints(int, AcArray<AcGePoint3d>&) const override {}
    bool GetPointAtDist(double distance, AcGePoint3d& point) const override;
    bool IntersectRayWith(const AcGePoint3d& origin, const AcGeVector3d& direction, const AcGePlane& plane,
                          AcGePoint3d& hit) const override;
    bool IntersectWith(const CCivilGeCurve3d* other, const AcGePlane& plane,
                       AcArray<AcGePoint3d>& points) const override;
    bool TrimStart(const AcGePoint3d& point, const AcGeTol& tol) override;
    bool TrimEnd(const AcGePoint3d& point, const AcGeTol& tol) override;
    void Explode(AcArray<void*>&) const override {}
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    double Length() const override;
    CCivilGradeSegment* CreateGradeSegment(int) const override { return nullptr; }

    // The summed length of the first `count` members.
    virtual double Length(int count) const;

    bool IsClosed() const { return m_closed; }
    void SetClosed(bool closed) { m_closed = closed; }
    // Members + 1 open, members closed, 0 empty.
    int NumPoints() const;
    int GetPoint(int index, AcGePoint3d& point) const;
    int GetElevation(int index, double& z) const;
    // The end of the member before the joint and the start of the one after.
    int SetElevation(int index, double z);
    void AppendLine(const AcGePoint3d& start, const AcGePoint3d& end);
    void AppendHelix(const AcGePoint2d& center, double radius, double startAngle, double endAngle, double startElev,
                     double endElev, bool clockwise);
    // Takes ownership.
    void AppendCurve(CCivilGeCurve3d* curve);
    // Appends the members (still the composite's).
    void GetCurves(AcArray<CCivilGeCurve3d*>& curves) const;
    // Deletes the members and takes over the given ones.
    void SetCurves(const AcArray<CCivilGeCurve3d*>& curves);
    int Count() const { return m_curves.length(); }

private:
    Acad::ErrorStatus ReadMembers(AcDbDwgFiler* filer, bool versioned);
    void DeleteCurves();

    bool m_closed = false;
    AcArray<CCivilGeCurve3d*> m_curves;
};

namespace sitemodel {

// Allows the three curve classes where a curve is read by class name.
void AllowCurveClasses();

} // namespace sitemodel

#pragma GCC visibility pop
