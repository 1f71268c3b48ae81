// The civil drawing model of the retaining-wall plan and elevation sheets:
// plain in-memory classes (nothing of them is filed) from which a sheet run
// draws native entities into model space. This header holds the frame: the
// display style, profiles and wall baselines in station space, and the road
// alignment with its tangent, arc and polyline elements; the views, bands,
// subassemblies and wall segments are in the headers beside it.
#pragma once
#pragma GCC visibility push(default)

#include "db/cmcolor.h"
#include "db/dbents.h"
#include "ge/circarc2d.h"
#include "ge/gearrays.h"
#include "ge/line2d.h"
#include "ge/point2d.h"
#include "mfc/cstring.h"

#include <memory>
#include <vector>

class AcDbEntity;

namespace Tarvel {

class CCivilPlanView;
class CCivilProfileView;

// Stations closer than this are one station (m), lengths below it none.
inline constexpr double kCivilStationTol = 0.001;
// The start values of the box and range searches.
inline constexpr double kCivilFloatMax = 3.4028234663852886e38;

// "%.3f" with trailing zeros and then a trailing point removed.
CString CivilNumberText(double value);

// The working drawing's dimension style (or text style) of that name; null
// for an empty name or one the drawing lacks.
AcDbObjectId CivilStyleId(const CString& name, bool dimensionStyle);

// Appends an entity to the model space of the working drawing and closes
// it (true, its id in `id` when asked); an entity that cannot be appended is
// deleted.
bool AppendCivilEntity(AcDbEntity* entity, AcDbObjectId* id = nullptr);

// How an entity is dressed: only the layer, the colour and a polyline's
// constant width are ever applied.
class CCivilDisplayStyle {
public:
    CCivilDisplayStyle();
    CCivilDisplayStyle(const CString& layer, int colorIndex);
    CCivilDisplayStyle(int colorIndex, const CString& secondName, double scale);
    virtual ~CCivilDisplayStyle() = default;

    // The layer when one is named (sub-entities too), then the colour.
    void ApplyTo(AcDbEntity* entity) const;
    // ApplyTo, then the constant width.
    void ApplyToPolyline(AcDbPolyline* polyline) const;

    CString m_layer;
    CString m_secondName;
    double m_scale = 1.0;
    int m_value = -1;
    double m_constantWidth = 0.0;
    CString m_thirdName;
    AcCmColor m_color;
};

// A line along the road in station space: x the station, y the elevation.
class CCivilProfile {
public:
    CCivilProfile();
    CCivilProfile(double x1, double y1, double x2, double y2);
    virtual ~CCivilProfile() = default;
    CCivilProfile(const CCivilProfile&) = delete;
    CCivilProfile& operator=(const CCivilProfile&) = delete;

    double StartStation() const;
    double EndStation() const;
    double Length() const { return EndStation() - StartStation(); }
    int NumPoints() const;
    AcGePoint2d GetPoint(int index) const;
    double MinElevation() const;
    double MaxElevation() const;
    bool ElevationAt(double station, double& elevation) const;
    bool ElevationRange(double from, double to, double& lowest, double& highest) const;
    // Keeps the vertices in station order: the index of the new vertex, or -1.
    int InsertPoint(double station, double elevation);
    // Clipped to the view's range, through the view into model space.
    void Draw(CCivilProfileView& view) const;

    CString m_name;
    CCivilDisplayStyle m_style;
    const AcDbPolyline& Polyline() const { return *m_line; }

private:
    std::unique_ptr<AcDbPolyline> m_line;
};

// The wall's plan line: x the station, y the offset right of the alignment.
class CCivilBaseline {
public:
    CCivilBaseline();
    virtual ~CCivilBaseline() = default;
    CCivilBaseline(const CCivilBaseline&) = delete;
    CCivilBaseline& operator=(const CCivilBaseline&) = delete;

    double StartStation() const;
    double EndStation() const;
    int NumPoints() const;
    void GetPoint(int index, double& station, double& offset) const;
    bool OffsetAt(double station, double& offset) const;
    int InsertPoint(double station, double offset);
    // A vertex at the station on the line: its index, or -1 off the line.
    int SplitAt(double station);
    // The vertices in [from, to] when the baseline covers the whole range.
    void CollectPoints(double from, double to, AcGePoint2dArray& points) const;
    void DrawPlan(CCivilPlanView& view) const;

    CCivilDisplayStyle m_style;

private:
    std::unique_ptr<AcDbPolyline> m_line;
};

// An element of an alignment.
class CCivilAlignmentCurve {
public:
    explicit CCivilAlignmentCurve(double startStation) : m_startStation(startStation) {}
    virtual ~CCivilAlignmentCurve() = default;
    virtual int Type() const = 0;
    virtual double Length() const = 0;
    virtual AcGePoint2d StartPoint() const = 0;
    virtual AcGePoint2d EndPoint() const = 0;
    virtual bool MinPoint(double from, double to, AcGePoint2d& point) const = 0;
    virtual bool MaxPoint(double from, double to, AcGePoint2d& point) const = 0;
    virtual double StartStation() const { return m_startStation; }
    virtual double EndStation() const { return StartStation() + Length(); }
    virtual bool PointAt(double station, double offset, AcGePoint2d& point) const = 0;
    virtual bool ClosestPoint(const AcGePoint2d& point, AcGePoint2d& closest) const = 0;
    virtual void DrawPlan(CCivilPlanView& view, const CCivilDisplayStyle& style) const = 0;

protected:
    // The drawn range [from, to] of the element in the view; false outside.
    bool PlanRange(const CCivilPlanView& view, double& from, double& to) const;
    double m_startStation;
};

class CCivilAlignmentTangent : public CCivilAlignmentCurve {
public:
    CCivilAlignmentTangent(double startStation, const AcGePoint2d& start, const AcGePoint2d& end);
    int Type() const override { return 1; }
    double Length() const override;
    AcGePoint2d StartPoint() const override { return m_start; }
    AcGePoint2d EndPoint() const override { return m_end; }
    bool MinPoint(double from, double to, AcGePoint2d& point) const override;
    bool MaxPoint(double from, double to, AcGePoint2d& point) const override;
    bool PointAt(double station, double offset, AcGePoint2d& point) const override;
    bool ClosestPoint(const AcGePoint2d&, AcGePoint2d&) const override { return false; }
    void DrawPlan(CCivilPlanView& view, const CCivilDisplayStyle& style) const override;
    virtual AcGePoint2d MidPoint() const;
    virtual double Direction() const;

private:
    bool Corner(double from, double to, bool lowest, AcGePoint2d& point) const;
    AcGePoint2d m_start, m_end;
};

class CCivilAlignmentArc : public CCivilAlignmentCurve {
public:
    CCivilAlignmentArc(double startStation, const AcGePoint2d& start, const AcGePoint2d& onArc,
                       const AcGePoint2d& end);
    int Type() const override { return 2; }
    double Length() const override;
    AcGePoint2d StartPoint() const override { return m_start; }
    AcGePoint2d EndPoint() const override { return m_end; }
    bool MinPoint(double from, double to, AcGePoint2d& point) const override;
    bool MaxPoint(double from, double to, AcGePoint2d& point) const override;
    bool PointAt(double station, double offset, AcGePoint2d& point) const override;
    bool ClosestPoint(const AcGePoint2d& point, AcGePoint2d& closest) const override;
    void DrawPlan(CCivilPlanView& view, const CCivilDisplayStyle& style) const override;
    virtual AcGePoint2d Center() const;
    virtual double Radius() const;
    bool IsClockwise() const;

private:
    bool Corner(double from, double to, bool lowest, AcGePoint2d& point) const;
    AcGePoint2d m_start, m_end;
    AcGeCircArc2d m_arc;
};

class CCivilAlignmentPolyline : public CCivilAlignmentCurve {
public:
    CCivilAlignmentPolyline(double startStation, const AcGePoint2dArray& points);
    int Type() const override { return -1; }
    double Length() const override;
    AcGePoint2d StartPoint() const override;
    AcGePoint2d EndPoint() const override;
    bool MinPoint(double, double, AcGePoint2d&) const override { return false; }
    bool MaxPoint(double, double, AcGePoint2d&) const override { return false; }
    bool PointAt(double station, double offset, AcGePoint2d& point) const override;
    bool ClosestPoint(const AcGePoint2d&, AcGePoint2d&) const override { return false; }
    void DrawPlan(CCivilPlanView& view, const CCivilDisplayStyle& style) const override;

private:
    std::unique_ptr<AcDbPolyline> m_line;
};

// A road centre line: its elements follow each other without gaps.
class CCivilAlignment {
public:
    explicit CCivilAlignment(double startStation = 0);
    virtual ~CCivilAlignment();
    CCivilAlignment(const CCivilAlignment&) = delete;
    CCivilAlignment& operator=(const CCivilAlignment&) = delete;

    CCivilAlignmentTangent* AddTangent(const AcGePoint2d& start, const AcGePoint2d& end);
    CCivilAlignmentArc* AddArc(const AcGePoint2d& start, const AcGePoint2d& onArc, const AcGePoint2d& end);
    CCivilAlignmentPolyline* AddPolyline(const AcGePoint2dArray& points);

    double StartStation() const { return m_startStation; }
    double Length() const;
    double EndStation() const { return StartStation() + Length(); }
    int GetCurveCount() const { return static_cast<int>(m_curves.size()); }
    // The index must lie in the list (std::out_of_range otherwise).
    CCivilAlignmentCurve* GetCurve(int index) const;
    // Takes the element out of the list; the caller owns it then.
    CCivilAlignmentCurve* RemoveCurveAt(int index);
    AcGePoint2d StartPoint() const;
    AcGePoint2d EndPoint() const;
    AcGePoint2d MinPoint(double from, double to) const;
    AcGePoint2d MaxPoint(double from, double to) const;
    bool PointAt(double station, double offset, AcGePoint2d& point) const;
    void DrawPlan(CCivilPlanView& view) const;

    CCivilDisplayStyle m_style;

private:
    double m_startStation;
    std::vector<CCivilAlignmentCurve*> m_curves;
};

// The expansion joint width the wall segments draw (1.0 until set).
void SetJointWidth(double width);
double GetJointWidth();

} // namespace Tarvel

#pragma GCC visibility pop
