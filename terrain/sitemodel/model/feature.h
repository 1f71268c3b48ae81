// The entity bases of alignments and feature lines (CCivilDbFeature) and of
// gradings (CCivilDbFace), the feature line and its style. The bases and the
// style file their class version (1) after their base's record.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "sitemodel/curves/curve3d.h"
#include "sitemodel/model/classtable.h"

#include "db/dbents.h"
#include "db/dbents2.h"

class CCivilDbFeature : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbFeature, 1);
    CCivilDbFeature() = default;
    ~CCivilDbFeature() override = default;
};

// A feature line: a 3-D chain of lines and helices (owned) that the host
// treats as a curve. Plan queries go to a plan polyline built from the
// chain on demand, elevations come back from the chain; while the active
// command is "extend" or "break" points carry z 0, so that those commands
// work on the plan. Filing: the feature's record, the version (2) and the
// chain's versioned record; version 1 holds the chain unversioned.
class CCivilDbFeatureLine : public CCivilDbFeature {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbFeatureLine, 2);
    // Two points nearer than this make no member of CreateFromPoints; a
    // closing joint this near a split point is that point.
    static constexpr double kSamePoint = 1e-4;

    CCivilDbFeatureLine();
    // Takes ownership of the chain (null: an empty one).
    explicit CCivilDbFeatureLine(CCivilGeCompositeCurve3d* chain);
    ~CCivilDbFeatureLine() override;
    CCivilDbFeatureLine(const CCivilDbFeatureLine&) = delete;
    CCivilDbFeatureLine& operator=(const CCivilDbFeatureLine&) = delete;

    virtual bool IsClosed() const;
    virtual double Length(int count) const;
    virtual double Length() const;
    virtual void SetClosed(bool closed);
    virtual int NumPoints() const;
    virtual bool IsLeft(const AcGePoint3d& point, const AcGeTol& tol) const;
    virtual int GetElevation(int index, double& z) const;
    virtual Acad::ErrorStatus SetElevation(int index, double z);

    const CCivilGeCompositeCurve3d& Curve() const;
    int GetPoint(int index, AcGePoint3d& point) const;
    // The plan polyline of the chain: a vertex at each member's start (a
    // helix's bulge from its sweep), the closing or last end.
    void ToPolyline(AcDbPolyline* polyline) const;

    // Append to the chain; 0.
    int CreateFromLine(const AcDbLine* line);
    // The arc in world plan coordinates (a normal of -Z turns it clockwise);
    // an arc not parallel to the XY plane adds nothing.
    int CreateFromArc(const AcDbArc* arc);
    int CreateFromPolyline(const AcDbPolyline* polyline);
    int CreateFrom2dPolyline(const AcDb2dPolyline* polyline);
    int CreateFrom3dPolyline(const AcDb3dPolyline* polyline);
    int CreateFromEntity(const AcDbEntity* entity);
    int CreateFromPoints(const AcArray<AcGePoint3d>& points);

    bool isPlanar() const override { return false; }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& type) const override;
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                    Adesk::GsMarker thisMarker = 0, Adesk::GsMarker otherMarker = 0) const override;
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                    AcGePoint3dArray& points, Adesk::GsMarker thisMarker = 0,
                                    Adesk::GsMarker otherMarker = 0) const override;
    bool isClosed() const override { return IsClosed(); }
    bool isPeriodic() const override { return false; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
    using CCivilDbFeature::getFirstDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                        bool extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                        AcGePoint3d& onCurve, bool extend = false) const override;
    Acad::ErrorStatus getOffsetCurves(double distance, AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;

private:
    // The member holding the plan point at that distance along the plan
    // polyline; -1 without members.
    int MemberAtDistance(const AcDbPolyline& plan, double distance) const;
    // A new open feature line of this one's properties around the chain.
    CCivilDbFeatureLine* Piece(CCivilGeCompositeCurve3d* chain) const;

    CCivilGeCompositeCurve3d* m_chain = nullptr;
};

class CCivilDbFace : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbFace, 1);
    CCivilDbFace() = default;
    ~CCivilDbFace() override = default;
};

class CCivilDbFeatureLineStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbFeatureLineStyle, 1);
    CCivilDbFeatureLineStyle() = default;
    // The style fields of the other style.
    explicit CCivilDbFeatureLineStyle(const CCivilDbFeatureLineStyle& other);
    ~CCivilDbFeatureLineStyle() override = default;
};

#pragma GCC visibility pop
