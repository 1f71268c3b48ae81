// A wall of the civil drawing model: a stretch of retaining wall between
// two stations with a subassembly at each end, the cross-section between
// them interpolated from the two ends' parameters, drawn into a plan view
// (outline lines, cross lines at the ends and joints, dimensions) and into
// a profile view (the wall's elevation).
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/walls/civilmodel.h"
#include "sectionwork/walls/civilsubassembly.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <vector>

class AcDbDimension;

namespace Tarvel {

class CCivilPlanView;
class CCivilProfileView;

class CCivilSubassemblySegment {
public:
    // The segment owns both subassemblies from here on.
    CCivilSubassemblySegment(const CCivilProfile& profile, const CCivilAlignment* alignment,
                             CCivilBaseline* baseline, double startStation, CCivilSubassembly* start,
                             double endStation, CCivilSubassembly* end);
    virtual ~CCivilSubassemblySegment();
    CCivilSubassemblySegment(const CCivilSubassemblySegment&) = delete;
    CCivilSubassemblySegment& operator=(const CCivilSubassemblySegment&) = delete;

    double StartStation() const { return m_startStation; }
    double EndStation() const { return m_endStation; }
    double Length() const { return m_endStation - m_startStation; }
    // A new subassembly for the station (the caller's), or null outside.
    CCivilSubassembly* SubassemblyAt(double station) const;
    void AddJoint(double station);
    int GetJointCount() const { return static_cast<int>(m_joints.size()); }
    double GetJoint(int index) const;
    // The lowest and highest wall points at both ends of the part in range.
    bool ElevationRange(double from, double to, double& lowest, double& highest) const;
    // False when the ends are of different kinds or parameter counts.
    bool CanInterpolate() const { return EndsMatch(); }
    void DrawPlan(CCivilPlanView& view) const;
    void DrawProfile(CCivilProfileView& view) const;

    // The interpolated subassembly at s (new), null for ends of different
    // kinds; std::invalid_argument for ends of different parameter counts.
    virtual CCivilSubassembly* Interpolate(double a, const CCivilSubassembly& A, double b,
                                           const CCivilSubassembly& B, double s) const;
    virtual void DrawPlanPiece(CCivilPlanView& view, double a, const CCivilSubassembly& A, bool crossA,
                               double b, const CCivilSubassembly& B, bool crossB) const;
    virtual void DrawProfilePiece(CCivilProfileView& view, double a, const CCivilSubassembly& A, bool crossA,
                                  double b, const CCivilSubassembly& B, bool crossB) const;
    virtual void DrawPlanCrossLine(CCivilPlanView& view, double s, const CCivilSubassembly& S, int i,
                                   int j) const;
    virtual void DrawProfileCrossLine(CCivilProfileView& view, double s, double e, const CCivilSubassembly& S,
                                      int i, int j) const;
    virtual void DrawPlanEdge(CCivilPlanView& view, double a, const CCivilSubassembly& A, double b,
                              const CCivilSubassembly& B, int i) const;
    virtual void DrawProfileEdge(CCivilProfileView& view, double a, double ea, const CCivilSubassembly& A,
                                 double b, double eb, const CCivilSubassembly& B, int i) const;
    virtual void DrawWidthDimensions(CCivilPlanView& view, double s, const CCivilSubassembly& S) const;
    virtual void DrawWidthDimension(CCivilPlanView& view, double s, double o1, double o2) const;
    virtual void DrawLengthDimension(CCivilPlanView& view, double a, const CCivilSubassembly& A, double b,
                                     const CCivilSubassembly& B) const;
    virtual void DrawStationMark(CCivilPlanView& view, double s) const;
    virtual void DrawOffsetDimension(CCivilPlanView& view, double s) const;

    // A cross line at the start and at the end station: none where the
    // wall goes on in the next segment, so that lines stand only at the
    // wall's ends and its joints.
    bool m_crossAtStart = true;
    bool m_crossAtEnd = true;
    double m_lateralScale = 10.0;
    CCivilDisplayStyle m_outlineStyle;
    CCivilDisplayStyle m_jointStyle;
    CCivilDisplayStyle m_dimensionStyle;
    CString m_dimensionStyleName;

private:
    template <class View> void Walk(View& view) const;
    // Both ends of one kind with as many parameters and points: false draws
    // no pieces, only the dimensions and marks.
    bool EndsMatch() const;
    // SubassemblyAt, null inside a segment whose ends do not match.
    CCivilSubassembly* At(double station) const;
    bool PlanPosition(double s, const CCivilSubassembly& S, int i, AcGePoint2d& point) const;
    AcDbObjectId DimensionStyleId() const;
    void FinishDimension(CCivilPlanView& view, AcDbDimension* dimension) const;

    const CCivilProfile& m_profile;
    CCivilBaseline* m_baseline;
    const CCivilAlignment* m_alignment;
    double m_startStation;
    double m_endStation;
    CCivilSubassembly* m_start;
    CCivilSubassembly* m_end;
    std::vector<double> m_joints;
};

} // namespace Tarvel

#pragma GCC visibility pop
