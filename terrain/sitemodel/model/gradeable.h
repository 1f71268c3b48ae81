// The grading engine: what a grading is to reach (the criteria), the
// grading elements a feature line's curve is cut into (a grade line per
// straight member, a grade arc per arc member, a grade corner at every
// joint whose outside is graded), the joint records that make two adjacent
// daylights meet, and the grading record holding them.
//
// Slopes are rise over run; elevations, relative elevations and distances
// are in drawing units. The grading direction of a segment is the base's
// plan direction turned +π/2 on the left side (1) and −π/2 on the right
// (2). An element owns its daylight (where its slope meets the target) and
// its target line (the parts of the daylight that reached the criteria's
// own target rather than the ground); every projection deletes what it
// replaces.
#pragma once
#pragma GCC visibility push(default)

#include "sitemodel/base/tin.h"
#include "sitemodel/curves/curve3d.h"
#include "sitemodel/model/gradesurface.h"

#include "dbframe/civilobject.h"

#include "db/dbid.h"

#include <functional>

class AcDbCurve;
class CCivilSlopePattern;

namespace Tarvel {
class CStreamAcad;
}

// What a grading reaches.
enum GradeTarget {
    kTargetSurface = 1,
    kTargetElevation = 2,
    kTargetRelativeElevation = 3,
    kTargetDistance = 4,
    kTargetBoundary = 5,
};

// How it gets there.
enum GradeProjection {
    kProjCutSlope = 1,
    kProjFillSlope = 2,
    kProjCutFillSlope = 3,
    kProjSlope = 4,
    kProjDistance = 5,
    kProjElevation = 6,
    kProjRelativeElevation = 7,
};

// Filing: the civil object's version, the class version (3), the sampled
// and use-surface flags, target and projection (Int16), elevation,
// relative elevation, distance, slope, cut and fill slopes; from version 3
// the four sampling options and the grade boundary. Versions 1 and 2 read
// with the default sampling options and a null boundary.
class CCivilGradingCriteria : public Tarvel::CCivilObject {
    DECLARE_SERIAL(CCivilGradingCriteria)
public:
    static constexpr Adesk::UInt32 kVersion = 3;

    CCivilGradingCriteria() = default;
    CCivilGradingCriteria(int target, int projection);
    CCivilGradingCriteria(const CCivilGradingCriteria&) = default;
    CCivilGradingCriteria& operator=(const CCivilGradingCriteria&) = default;
    ~CCivilGradingCriteria() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    int GetTarget() const { return m_target; }
    void SetTarget(int target) { m_target = target; }
    int GetProjection() const { return m_projection; }
    void SetProjection(int projection) { m_projection = projection; }
    bool GetSampleMode() const { return m_sampleMode; }
    void SetSampleMode(bool on) { m_sampleMode = on; }
    int GetSurfaceMode() const { return m_surfaceMode; }
    void SetSurfaceMode(int mode) { m_surfaceMode = mode; }
    bool GetUseSurface() const { return m_useSurface; }
    void SetUseSurface(bool on) { m_useSurface = on; }
    double GetSampleStep() const { return m_options.step; }
    void SetSampleStep(double step) { m_options.step = step; }
    double GetChordTolerance() const { return m_options.chordTolerance; }
    void SetChordTolerance(double tolerance) { m_options.chordTolerance = tolerance; }
    double GetSimplifyLength() const { return m_options.thinLength; }
    void SetSimplifyLength(double length) { m_options.thinLength = length; }
    double GetSimplifyAngle() const { return m_options.thinAngle; }
    void SetSimplifyAngle(double angle) { m_options.thinAngle = angle; }
    double GetElevation() const { return m_elevation; }
    void SetElevation(double z) { m_elevation = z; }
    double GetRelativeElevation() const { return m_relativeElevation; }
    void SetRelativeElevation(double dz) { m_relativeElevation = dz; }
    double GetDistance() const { return m_distance; }
    void SetDistance(double distance) { m_distance = distance; }
    double GetSlope() const { return m_slope; }
    void SetSlope(double slope) { m_slope = slope; }
    double GetCutSlope() const { return m_cutSlope; }
    void SetCutSlope(double slope) { m_cutSlope = slope; }
    double GetFillSlope() const { return m_fillSlope; }
    void SetFillSlope(double slope) { m_fillSlope = slope; }
    AcDbObjectId GetGradeBoundary() const { return m_boundary; }
    void SetGradeBoundary(AcDbObjectId id) { m_boundary = id; }

    // The four sampling options in the order the sampled projections take.
    const sitemodel::SampleOptions& GetSampleOptions() const { return m_options; }

    bool IsValid() const;
    CCivilGradingCriteria* Clone() const { return new CCivilGradingCriteria(*this); }

private:
    int m_target = kTargetElevation;
    int m_projection = kProjCutFillSlope;
    bool m_sampleMode = false;
    int m_surfaceMode = 1;
    bool m_useSurface = true;
    sitemodel::SampleOptions m_options;
    double m_elevation = 0.0;
    double m_relativeElevation = 0.0;
    double m_distance = 0.0;
    double m_slope = 0.0;
    double m_cutSlope = 0.0;
    double m_fillSlope = 0.0;
    AcDbObjectId m_boundary;
};

// The abstract grading element. Filing: the civil object's version, the
// class version (2), whether a daylight is held, and then its class name
// and versioned fields.
class CCivilGradeable : public Tarvel::CCivilObject {
    DECLARE_DYNAMIC(CCivilGradeable)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilGradeable() = default;
    CCivilGradeable(const CCivilGradeable&) = delete;
    CCivilGradeable& operator=(const CCivilGradeable&) = delete;
    ~CCivilGradeable() override;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    // Runs the projection the criteria's target and projection select (the
    // sampled form when the sampled mode is on and a surface is given);
    // false when none is selected. The target line is cleared first.
    virtual bool Project(CCivilGradingCriteria* criteria, Tin* surface);
    virtual CCivilGeCurve3d* GetDayLight() const { return m_dayLight; }
    virtual CCivilGeCurve3d* GetTargetLine() const { return m_targetLine; }
    // Appends the element's points, break lines and boundary rings (the new
    // arrays are the caller's).
    virtual void AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                            AcArray<AcGePoint3dArray*>& boundaries) = 0;
    // The kernel's volume figures of the element's faces against the
    // ground, in the order second, first, third of the kernel's results.
    virtual bool Volume(Tin* ground, double& first, double& second, double& third);
    // Adds the faces' surface and plan areas to the outputs.
    virtual bool Area(double& surfaceArea, double& planArea);
    virtual Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) = 0;
    // The piece of the target curve, or of the surface piece, that stands
    // for the part of the surface piece between two of its points (or the
    // whole piece); `fromTarget` says which. A new curve or null.
    virtual CCivilGeCurve3d* ClipCurveBetween(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, AcGePoint3d from,
                                              AcGePoint3d to, bool& fromTarget);
    virtual CCivilGeCurve3d* ClipCurve(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, bool& fromTarget);
    // The projection to the criteria's target clipped by the ground: where
    // the slope meets the ground first, the ground's daylight.
    virtual bool ProjectWithSurface(CCivilGradingCriteria* criteria, Tin* surface);

    // The projections: each pair's sampled form takes the ground and the
    // sampling options besides. The surface forms and the sampled forms
    // answer false here; the elements grading against a terrain override
    // them.
    virtual bool ProjectToElevationSampled(double elevation, double fill, double cut, Tin* surface,
                                           const sitemodel::SampleOptions* options);
    virtual bool ProjectToElevation(double elevation, double fill, double cut) = 0;
    virtual bool ProjectToElevationCutSampled(double elevation, double cut, Tin* surface,
                                              const sitemodel::SampleOptions* options);
    virtual bool ProjectToElevationCut(double elevation, double cut) = 0;
    virtual bool ProjectToElevationFillSampled(double elevation, double fill, Tin* surface,
                                               const sitemodel::SampleOptions* options);
    virtual bool ProjectToElevationFill(double elevation, double fill) = 0;
    virtual bool ProjectRelativeBySlopeSampled(double relative, double slope, Tin* surface,
                                               const sitemodel::SampleOptions* options);
    virtual bool ProjectRelativeBySlope(double relative, double slope) = 0;
    virtual bool ProjectRelativeByDistanceSampled(double relative, double distance, Tin* surface,
                                                  const sitemodel::SampleOptions* options);
    virtual bool ProjectRelativeByDistance(double relative, double distance) = 0;
    virtual bool ProjectDistanceBySlopeSampled(double distance, double slope, Tin* surface,
                                               const sitemodel::SampleOptions* options);
    virtual bool ProjectDistanceBySlope(double distance, double slope) = 0;
    virtual bool ProjectToBoundarySampled(AcDbObjectId boundary, double fill, double cut, Tin* surface,
                                          const sitemodel::SampleOptions* options);
    virtual bool ProjectToBoundary(AcDbObjectId boundary, double slope) = 0;
    virtual bool ProjectDistanceToElevationSampled(double distance, double elevation, Tin* surface,
                                                   const sitemodel::SampleOptions* options);
    virtual bool ProjectDistanceToElevation(double distance, double elevation) = 0;
    virtual bool ProjectDistanceToRelativeSampled(double distance, double relative, Tin* surface,
                                                  const sitemodel::SampleOptions* options);
    virtual bool ProjectDistanceToRelative(double distance, double relative) = 0;
    virtual bool ProjectToSurfaceSampled(Tin* surface, double fill, double cut, int mode,
                                         const sitemodel::SampleOptions* options);
    virtual bool ProjectToSurface(Tin* surface, double fill, double cut, int mode);
    virtual bool ProjectToSurfaceCutSampled(Tin* surface, double cut, const sitemodel::SampleOptions* options);
    virtual bool ProjectToSurfaceCut(Tin* surface, double cut);
    virtual bool ProjectToSurfaceFillSampled(Tin* surface, double fill, const sitemodel::SampleOptions* options);
    virtual bool ProjectToSurfaceFill(Tin* surface, double fill);

    virtual void DrawSlopePattern(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) = 0;
    // The shaded faces (only in a view that is not the plan).
    virtual void DrawFaces(Tarvel::CStreamAcad* stream) = 0;
    virtual void ClearDayLight();

    // The element's faces triangulated into the (empty) terrain; false when
    // the kernel failed.
    bool BuildTin(Tin* tin);

protected:
    // Takes the curve as the daylight (or target line), deleting the one held.
    void SetDayLight(CCivilGeCurve3d* curve);
    void SetTargetLine(CCivilGeCurve3d* curve);

private:
    CCivilGeCurve3d* m_dayLight = nullptr;
    CCivilGeCurve3d* m_targetLine = nullptr;
};

// Where two adjacent elements meet at a vertex without a corner: makes
// their daylights meet once both are projected. The elements are borrowed.
class GradeJoint {
public:
    GradeJoint(CCivilGradeable* first, CCivilGradeable* second, bool sampleMode)
        : m_first(first), m_second(second), m_sampleMode(sampleMode) {}
    ~GradeJoint() = default;

    CCivilGradeable* First() const { return m_first; }
    CCivilGradeable* Second() const { return m_second; }
    bool SampleMode() const { return m_sampleMode; }

    // Crossing daylights are cut back to their crossing (at the mean of
    // their elevations there); daylights that miss each other are cut where
    // they cross the other's line back to the shared base vertex.
    void Resolve();

private:
    CCivilGradeable* m_first;
    CCivilGradeable* m_second;
    bool m_sampleMode;
};

// The grading of one member of a feature line's curve. Filing after the
// element's: the class version (2), the side (Int16), the start and end
// flags.
class CCivilGradeSegment : public CCivilGradeable {
    DECLARE_DYNAMIC(CCivilGradeSegment)
public:
    enum GradeSide { kGradeLeft = 1, kGradeRight = 2 };
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilGradeSegment() = default;
    explicit CCivilGradeSegment(int side) : m_side(side) {}
    ~CCivilGradeSegment() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    void DrawSlopePattern(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) override;
    virtual CCivilGeCurve3d* GetBaseCurve() const = 0;
    // The lines joining the base's ends to the daylight's.
    virtual void DrawEnds(Tarvel::CStreamAcad* stream);

    int GetGradeSide() const { return m_side; }
    void SetGradeSide(int side) { m_side = side; }
    // Whether the daylight starts (ends) opposite the base's start (end).
    bool GetStartFlag() const { return m_startFlag; }
    bool GetEndFlag() const { return m_endFlag; }

protected:
    // The plan unit grading direction for a tangent of the base.
    AcGeVector3d GradeDirection(const AcGeVector3d& tangent) const;

    bool m_startFlag = true;
    bool m_endFlag = true;
    int m_side = kGradeRight;
};

// The grading of a straight member. Filing after the segment's: the class
// version (2), the base line's versioned fields, the face mode (Int16).
class CCivilGradeLine : public CCivilGradeSegment {
    DECLARE_SERIAL(CCivilGradeLine)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilGradeLine();
    // Takes the base.
    CCivilGradeLine(CCivilGeLineSeg3d* base, int side);
    ~CCivilGradeLine() override;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    void AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                    AcArray<AcGePoint3dArray*>& boundaries) override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) override;
    CCivilGeCurve3d* ClipCurveBetween(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, AcGePoint3d from,
                                      AcGePoint3d to, bool& fromTarget) override;
    CCivilGeCurve3d* ClipCurve(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, bool& fromTarget) override;
    bool ProjectToElevation(double elevation, double fill, double cut) override;
    bool ProjectToElevationCut(double elevation, double cut) override;
    bool ProjectToElevationFill(double elevation, double fill) override;
    bool ProjectRelativeBySlope(double relative, double slope) override;
    bool ProjectRelativeByDistance(double relative, double distance) override;
    bool ProjectDistanceBySlope(double distance, double slope) override;
    bool ProjectToBoundary(AcDbObjectId boundary, double slope) override;
    bool ProjectDistanceToElevation(double distance, double elevation) override;
    bool ProjectDistanceToRelative(double distance, double relative) override;
    bool ProjectToSurface(Tin* surface, double fill, double cut, int mode) override;
    bool ProjectToSurfaceCut(Tin* surface, double cut) override;
    bool ProjectToSurfaceFill(Tin* surface, double fill) override;
    bool ProjectToSurfaceSampled(Tin* surface, double fill, double cut, int mode,
                                 const sitemodel::SampleOptions* options) override;
    bool ProjectToSurfaceCutSampled(Tin* surface, double cut, const sitemodel::SampleOptions* options) override;
    bool ProjectToSurfaceFillSampled(Tin* surface, double fill, const sitemodel::SampleOptions* options) override;
    bool ProjectToElevationSampled(double elevation, double fill, double cut, Tin* surface,
                                   const sitemodel::SampleOptions* options) override;
    bool ProjectToElevationCutSampled(double elevation, double cut, Tin* surface,
                                      const sitemodel::SampleOptions* options) override;
    bool ProjectToElevationFillSampled(double elevation, double fill, Tin* surface,
                                       const sitemodel::SampleOptions* options) override;
    bool ProjectRelativeBySlopeSampled(double relative, double slope, Tin* surface,
                                       const sitemodel::SampleOptions* options) override;
    bool ProjectRelativeByDistanceSampled(double relative, double distance, Tin* surface,
                                          const sitemodel::SampleOptions* options) override;
    bool ProjectDistanceBySlopeSampled(double distance, double slope, Tin* surface,
                                       const sitemodel::SampleOptions* options) override;
    bool ProjectDistanceToElevationSampled(double distance, double elevation, Tin* surface,
                                           const sitemodel::SampleOptions* options) override;
    bool ProjectDistanceToRelativeSampled(double distance, double relative, Tin* surface,
                                          const sitemodel::SampleOptions* options) override;
    bool ProjectToBoundarySampled(AcDbObjectId boundary, double fill, double cut, Tin* surface,
                                  const sitemodel::SampleOptions* options) override;
    void DrawFaces(Tarvel::CStreamAcad* stream) override;
    CCivilGeCurve3d* GetBaseCurve() const override { return m_base; }

    // 1 planar quadrilaterals, 2 triangles from daylight samples, others no
    // faces.
    int GetFaceMode() const { return m_faceMode; }

private:
    // The base's plan unit grading direction.
    AcGeVector3d Normal() const;
    bool ProjectToElevationOneWay(double elevation, double slope, bool cut);
    // The part of the base a one-way elevation grading acts on (the flags
    // cleared where it is cut); false when the target lies wholly on the
    // wrong side.
    bool ClipToElevation(double elevation, bool cut, AcGePoint3d& S, AcGePoint3d& E);
    // Samples S-E, each station's offset fed to the sampled run; the two
    // results kept when not empty.
    using Offset = std::function<AcGeVector3d(const AcGePoint3d&)>;
    void SamplePass(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E, const Offset& offset,
                    const sitemodel::SampleOptions& options, CCivilGeCompositeCurve3d& all,
                    CCivilGeCompositeCurve3d& target);
    bool TakeSampled(CCivilGeCompositeCurve3d* all, CCivilGeCompositeCurve3d* target);

    CCivilGeLineSeg3d* m_base;
    int m_faceMode = 0;
};

// The grading of an arc member. Filing after the segment's: the class
// version (2), the base helix's versioned fields.
class CCivilGradeArc : public CCivilGradeSegment {
    DECLARE_SERIAL(CCivilGradeArc)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilGradeArc();
    // Takes the base.
    CCivilGradeArc(CCivilGeHelixSeg* base, int side);
    ~CCivilGradeArc() override;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    void AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                    AcArray<AcGePoint3dArray*>& boundaries) override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) override;
    CCivilGeCurve3d* ClipCurveBetween(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, AcGePoint3d from,
                                      AcGePoint3d to, bool& fromTarget) override;
    CCivilGeCurve3d* ClipCurve(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, bool& fromTarget) override;
    bool ProjectToElevation(double elevation, double fill, double cut) override;
    bool ProjectToElevationCut(double elevation, double cut) override;
    bool ProjectToElevationFill(double elevation, double fill) override;
    bool ProjectRelativeBySlope(double relative, double slope) override;
    bool ProjectRelativeByDistance(double relative, double distance) override;
    bool ProjectDistanceBySlope(double distance, double slope) override;
    bool ProjectToBoundary(AcDbObjectId boundary, double slope) override;
    bool ProjectDistanceToElevation(double distance, double elevation) override;
    bool ProjectDistanceToRelative(double distance, double relative) override;
    bool ProjectToSurface(Tin* surface, double fill, double cut, int mode) override;
    bool ProjectToSurfaceCut(Tin* surface, double cut) override;
    bool ProjectToSurfaceFill(Tin* surface, double fill) override;
    bool ProjectToSurfaceSampled(Tin* surface, double fill, double cut, int mode,
                                 const sitemodel::SampleOptions* options) override;
    bool ProjectToSurfaceCutSampled(Tin* surface, double cut, const sitemodel::SampleOptions* options) override;
    bool ProjectToSurfaceFillSampled(Tin* surface, double fill, const sitemodel::SampleOptions* options) override;
    bool ProjectToElevationSampled(double elevation, double fill, double cut, Tin* surface,
                                   const sitemodel::SampleOptions* options) override;
    bool ProjectToElevationCutSampled(double elevation, double cut, Tin* surface,
                                      const sitemodel::SampleOptions* options) override;
    bool ProjectToElevationFillSampled(double elevation, double fill, Tin* surface,
                                       const sitemodel::SampleOptions* options) override;
    bool ProjectRelativeBySlopeSampled(double relative, double slope, Tin* surface,
                                       const sitemodel::SampleOptions* options) override;
    bool ProjectRelativeByDistanceSampled(double relative, double distance, Tin* surface,
                                          const sitemodel::SampleOptions* options) override;
    bool ProjectDistanceBySlopeSampled(double distance, double slope, Tin* surface,
                                       const sitemodel::SampleOptions* options) override;
    bool ProjectDistanceToElevationSampled(double distance, double elevation, Tin* surface,
                                           const sitemodel::SampleOptions* options) override;
    bool ProjectDistanceToRelativeSampled(double distance, double relative, Tin* surface,
                                          const sitemodel::SampleOptions* options) override;
    bool ProjectToBoundarySampled(AcDbObjectId boundary, double fill, double cut, Tin* surface,
                                  const sitemodel::SampleOptions* options) override;
    void DrawFaces(Tarvel::CStreamAcad* stream) override;
    CCivilGeCurve3d* GetBaseCurve() const override { return m_base; }

    // The ground point of the base point P along its grading direction at
    // the fill or cut slope: P itself on the ground, without a slope or
    // when the ray misses; toward the centre a hit beyond it is the point
    // at plan distance R. False off the surface.
    bool ProjectPointToSurface(Tin* surface, const AcGePoint3d& P, double fill, double cut, AcGePoint3d& out) const;
    // The daylight of the span A-B (the ground crossing it nowhere inside):
    // a cone daylight for a level span, rays a degree apart otherwise.
    // False on the ground, off it or without a slope.
    bool ProjectSpanToSurface(Tin* surface, const AcGePoint3d& A, const AcGePoint3d& B, double fill, double cut,
                              CCivilGeCompositeCurve3d* out);

    // The polyline daylight of the span from-to (points on the base) to the
    // elevation, a vertex a degree; false when no piece was added.
    bool SampleToElevation(const AcGePoint3d& from, const AcGePoint3d& to, double elevation, double slope,
                           CCivilGeCompositeCurve3d& out) const;
    // The base and daylight points of the faces to a helix daylight, pair
    // by pair (base, daylight); the faces reach the base's start or end
    // where told to, though a joint trimmed the daylight short of it.
    void CollectFacePairs(const CCivilGeHelixSeg& dayLight, bool toStart, bool toEnd, AcGePoint3dArray& points) const;
    void DrawArcFaces(Tarvel::CStreamAcad* stream, const CCivilGeHelixSeg& dayLight, bool toStart, bool toEnd) const;

private:
    // The grading direction at a base point; false without a tangent.
    bool Direction(const AcGePoint3d& point, AcGeVector3d& n) const;
    bool TowardCentre() const;
    // The parallel helix of the horizontal distance h, the height
    // differences given per end (as functions of the end's elevation).
    bool ParallelHelix(double h, double dzStart, double dzEnd);
    bool ProjectToElevationOneWay(double elevation, double slope, bool cut);
    // The base's points where it passes through the ground, its ends
    // included; false when its start lies off the surface.
    bool SplitAtGround(Tin& surface, AcGePoint3dArray& splits) const;
    // The sampled forms whose target daylight is the plain projection's
    // helix: `plain` projects, `vector` gives each station's offset.
    bool SampleExact(Tin& surface, const sitemodel::SampleOptions& options, const std::function<bool()>& plain,
                     const std::function<AcGeVector3d(const AcGePoint3d&, const AcGeVector3d&)>& vector);
    // The helix's stations through the polyline step into the results.
    void SamplePolyline(Tin& surface, const CCivilGeHelixSeg& piece, const sitemodel::SampleOptions& options,
                        const std::function<bool(const AcGePoint3d&, const AcGeVector3d&, AcGeVector3d&)>& vector,
                        CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target, bool& missed);
    bool TakeSampled(CCivilGeCompositeCurve3d* all, CCivilGeCompositeCurve3d* target);

    CCivilGeHelixSeg* m_base;
};

// The grading of a vertex whose outside is graded: a fan of directions
// from the start to the end angle. Filing after the element's: the class
// version (2), the vertex, the start and end angles, the turning sense.
class CCivilGradeCorner : public CCivilGradeable {
    DECLARE_SERIAL(CCivilGradeCorner)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilGradeCorner() = default;
    CCivilGradeCorner(const AcGePoint3d& vertex, double startAngle, double endAngle, bool clockwise)
        : m_vertex(vertex), m_startAngle(startAngle), m_endAngle(endAngle), m_clockwise(clockwise) {}
    ~CCivilGradeCorner() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    void AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                    AcArray<AcGePoint3dArray*>& boundaries) override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) override;
    CCivilGeCurve3d* ClipCurveBetween(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, AcGePoint3d from,
                                      AcGePoint3d to, bool& fromTarget) override;
    CCivilGeCurve3d* ClipCurve(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, bool& fromTarget) override;
    bool ProjectToElevation(double elevation, double fill, double cut) override;
    bool ProjectToElevationCut(double elevation, double cut) override;
    bool ProjectToElevationFill(double elevation, double fill) override;
    bool ProjectRelativeBySlope(double relative, double slope) override;
    bool ProjectRelativeByDistance(double relative, double distance) override;
    bool ProjectDistanceBySlope(double distance, double slope) override;
    bool ProjectToBoundary(AcDbObjectId boundary, double slope) override;
    bool ProjectDistanceToElevation(double distance, double elevation) override;
    bool ProjectDistanceToRelative(double distance, double relative) override;
    bool ProjectToSurface(Tin* surface, double fill, double cut, int mode) override;
    bool ProjectToSurfaceCut(Tin* surface, double cut) override;
    bool ProjectToSurfaceFill(Tin* surface, double fill) override;
    bool ProjectToSurfaceSampled(Tin* surface, double fill, double cut, int mode,
                                 const sitemodel::SampleOptions* options) override;
    bool ProjectToSurfaceCutSampled(Tin* surface, double cut, const sitemodel::SampleOptions* options) override;
    bool ProjectToSurfaceFillSampled(Tin* surface, double fill, const sitemodel::SampleOptions* options) override;
    bool ProjectToElevationSampled(double elevation, double fill, double cut, Tin* surface,
                                   const sitemodel::SampleOptions* options) override;
    bool ProjectToElevationCutSampled(double elevation, double cut, Tin* surface,
                                      const sitemodel::SampleOptions* options) override;
    bool ProjectToElevationFillSampled(double elevation, double fill, Tin* surface,
                                       const sitemodel::SampleOptions* options) override;
    bool ProjectRelativeBySlopeSampled(double relative, double slope, Tin* surface,
                                       const sitemodel::SampleOptions* options) override;
    bool ProjectRelativeByDistanceSampled(double relative, double distance, Tin* surface,
                                          const sitemodel::SampleOptions* options) override;
    bool ProjectDistanceBySlopeSampled(double distance, double slope, Tin* surface,
                                       const sitemodel::SampleOptions* options) override;
    bool ProjectDistanceToElevationSampled(double distance, double elevation, Tin* surface,
                                           const sitemodel::SampleOptions* options) override;
    bool ProjectDistanceToRelativeSampled(double distance, double relative, Tin* surface,
                                          const sitemodel::SampleOptions* options) override;
    bool ProjectToBoundarySampled(AcDbObjectId boundary, double fill, double cut, Tin* surface,
                                  const sitemodel::SampleOptions* options) override;
    void DrawSlopePattern(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) override;
    void DrawFaces(Tarvel::CStreamAcad* stream) override;

    const AcGePoint3d& GetVertex() const { return m_vertex; }
    double GetStartAngle() const { return m_startAngle; }
    double GetEndAngle() const { return m_endAngle; }
    bool IsClockWise() const { return m_clockwise; }

    // The fan's plan unit directions a step apart, from the start angle to
    // the end angle (the end once, also after a whole number of steps).
    void GetRayDirections(AcGeVector3dArray& out, const double& step) const;
    void DrawFanFaces(Tarvel::CStreamAcad* stream, const CCivilGeHelixSeg& dayLight) const;

private:
    // The fan helix of radius r at elevation z as the daylight.
    bool Fan(double r, double z);
    double Sweep() const;
    // The sampled forms whose target daylight is the plain projection's fan:
    // each fan direction's offset is dir·h + (0, 0, dz).
    bool SampleFan(Tin& surface, const sitemodel::SampleOptions& options, const std::function<bool()>& plain, double h,
                   double dz);
    bool TakeSampled(CCivilGeCompositeCurve3d* all, CCivilGeCompositeCurve3d* target);

    AcGePoint3d m_vertex;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    bool m_clockwise = false;
};

// The grading record of one feature line: the criteria, the elements in
// the line's order and the joint records. Filing: the civil object's
// version, the class version (2), the criteria's fields, a 16-bit count and
// per element its class name and versioned fields; the joints are not
// filed.
class CCivilGrading : public Tarvel::CCivilObject {
    DECLARE_SERIAL(CCivilGrading)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilGrading();
    // Takes the criteria; the curve is read only.
    CCivilGrading(CCivilGeCompositeCurve3d* curve, CCivilGradingCriteria* criteria, int side);
    CCivilGrading(const CCivilGrading&) = delete;
    CCivilGrading& operator=(const CCivilGrading&) = delete;
    ~CCivilGrading() override;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    // Projects every element, resolves the joints and appends the daylight
    // chains (new curves, the caller's); true when there is an element.
    virtual bool Grade(AcArray<CCivilGeCurve3d*>& dayLights, Tin* surface);
    virtual void AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                            AcArray<AcGePoint3dArray*>& boundaries);
    virtual void Draw(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern);

    // The elements' figures added up as absolute values; the number of
    // elements whose measurement failed, an element without a daylight
    // counted by both.
    int Volume(Tin* ground, double& first, double& second, double& third);
    int Area(double& surfaceArea, double& planArea);
    // The segments' base curves and the elements' daylights (still theirs).
    void FootPrint(AcArray<CCivilGeCurve3d*>& curves) const;
    void DayLight(AcArray<CCivilGeCurve3d*>& curves) const;

    CCivilGradingCriteria* GetCriteria() const { return m_criteria; }
    const AcArray<CCivilGradeable*>& GetItems() const { return m_items; }
    const AcArray<GradeJoint*>& GetJoints() const { return m_joints; }

private:
    void Clear();
    Acad::ErrorStatus ReadItems(AcDbDwgFiler* filer, bool versioned);

    CCivilGradingCriteria* m_criteria;
    AcArray<CCivilGradeable*> m_items;
    AcArray<GradeJoint*> m_joints;
};

namespace sitemodel {

// Allows the three grading element classes where an element is read by
// class name.
void AllowGradeClasses();

// Plan and 3-D distances.
double PlanDistance(const AcGePoint3d& a, const AcGePoint3d& b);
double Distance3d(const AcGePoint3d& a, const AcGePoint3d& b);
// The sweep from angle a to angle b in the turning sense, in [0, 2π).
double SweepAngle(double a, double b, bool clockwise);
// Whether p and q lie on the same side of the line a-b (a point on the
// line counts for both sides).
bool SameSide(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& a, const AcGePoint3d& b);
// Whether p lies in the triangle a-b-c or on its edges.
bool IsInTriangle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& p);

// One shaded triangle and quadrilateral.
void DrawTriangleFace(Tarvel::CStreamAcad* stream, const AcGePoint3d& a, const AcGePoint3d& b,
                      const AcGePoint3d& c);
void DrawQuadFace(Tarvel::CStreamAcad* stream, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                  const AcGePoint3d& d);
// Whether the stream draws a viewport looking along another direction
// than the Z axis.
bool IsNonPlanView(Tarvel::CStreamAcad* stream);

// The plan distance from P to the boundary (extended) along the ray of
// plan direction n, to its nearest crossing; false when the ray misses it.
bool BoundaryDistance(const AcDbCurve* boundary, const AcGePoint3d& P, const AcGeVector3d& n, double& distance);

// The helix sampled by the chord tolerance of the options, each sample at
// the helix's elevation there.
void SampleHelixByChord(const CCivilGeHelixSeg& helix, const SampleOptions& options, AcGePoint3dArray& points);

} // namespace sitemodel

#pragma GCC visibility pop
