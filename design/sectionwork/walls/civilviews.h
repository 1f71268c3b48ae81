// The views of the civil drawing model: the plan view (alignment,
// baselines and wall segments of a station range rotated, scaled and placed
// at an insertion point), the profile view (profiles and wall segments at a
// horizontal and vertical scale over data bands, with a grid and an
// elevation rule), the view groups that walk a long range page by page, and
// the data bands under each page.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/walls/civilmodel.h"

#include "db/dbid.h"
#include "ge/matrix3d.h"
#include "ge/point3d.h"

#include <utility>
#include "mfc/collections.h"

#include <vector>

class AcDbEntity;
class CBrokenChain;

namespace Tarvel {

class CCivilSubassembly;
class CCivilSubassemblySegment;

// The plan strip under a profile page.
class CCivilPlanView {
public:
    CCivilPlanView(const CCivilAlignment& alignment, double startStation, double endStation);
    ~CCivilPlanView() = default;
    CCivilPlanView(const CCivilPlanView&) = delete;
    CCivilPlanView& operator=(const CCivilPlanView&) = delete;

    void SetRange(double start, double end);
    double StartStation() const { return m_startStation; }
    double EndStation() const { return m_endStation; }
    AcGePoint3d GetInsertionPoint() const { return m_insertionPoint; }
    void SetInsertionPoint(const AcGePoint3d& point) { m_insertionPoint = point; }
    const CCivilAlignment& Alignment() const { return m_alignment; }
    void AddBaseline(CCivilBaseline* baseline);
    void AddSegment(CCivilSubassemblySegment* segment);
    double PaperToDrawing(double millimetres) const;
    double HorizontalToDrawing(double length) const;
    AcGeMatrix3d GetTransform() const;
    AcGePoint3d TransformPoint(const AcGePoint3d& point) const;
    AcGePoint3d TransformPoint(const AcGePoint2d& point) const;
    // Transformed when asked, its extents taken in, appended and recorded.
    void AddEntity(AcDbEntity* entity, bool transform);
    double ExtentsHeight() const { return m_highest.y - m_lowest.y; }
    const AcDbObjectIdArray& DrawnEntities() const { return m_drawn; }
    virtual void Draw();

    int m_horizontalScale = 1000;
    int m_drawingScale = 1000;

private:
    double m_startStation = 0, m_endStation = 0;
    AcGePoint2d m_chordStart, m_chordEnd;
    AcGePoint2d m_lowest, m_highest;
    AcGePoint3d m_insertionPoint;
    const CCivilAlignment& m_alignment;
    std::vector<CCivilBaseline*> m_baselines;
    std::vector<CCivilSubassemblySegment*> m_segments;
    AcDbObjectIdArray m_drawn;
};

class CCivilProfileViewGrid {
public:
    CCivilProfileViewGrid() = default;
    virtual ~CCivilProfileViewGrid() = default;
    virtual void Draw(CCivilProfileView& view) const;
    virtual void DrawSolid(CCivilProfileView& view) const;
    virtual void DrawDotted(CCivilProfileView& view) const;

    double m_spacing = 1.0;
    int m_mode = 1; // 1 solid, 2 dotted
    CCivilDisplayStyle m_style;
};

class CCivilProfileViewRule {
public:
    CCivilProfileViewRule() = default;
    virtual ~CCivilProfileViewRule() = default;
    virtual void Draw(CCivilProfileView& view, double offset) const;
    void DrawLabel(const AcGePoint3d& at, double value, CCivilProfileView& view) const;

    double m_interval = 1.0;
    double m_width = 0.5;
    double m_textGap = 1.0;
    double m_textHeight = 1.5;
    CCivilDisplayStyle m_style;
};

class CCivilBand;
// The bands of a profile view, owned.
class CCivilBands : public CArray<CCivilBand*, CCivilBand*> {
public:
    CCivilBands() = default;
    ~CCivilBands();
    CCivilBands(const CCivilBands&) = delete;
    CCivilBands& operator=(const CCivilBands&) = delete;
    int GetCount() const { return static_cast<int>(GetSize()); }
    // The band, or null outside the collection.
    CCivilBand* GetAt(int index) const;
};

// One page: a window on a station range.
class CCivilProfileView {
public:
    CCivilProfileView();
    CCivilProfileView(double startStation, double endStation);
    ~CCivilProfileView();
    CCivilProfileView(const CCivilProfileView&) = delete;
    CCivilProfileView& operator=(const CCivilProfileView&) = delete;

    double StartStation() const { return m_startStation; }
    double EndStation() const { return m_endStation; }
    void SetStations(double start, double end) {
        m_startStation = start;
        m_endStation = end;
    }
    double DatumElevation() const { return m_datumElevation; }
    double TopElevation() const { return m_topElevation; }
    int DrawingScale() const { return m_drawingScale; }
    AcGePoint3d Origin() const { return m_origin; }
    void SetOrigin(const AcGePoint3d& origin) { m_origin = origin; }

    double PaperToDrawing(double millimetres) const;
    double HorizontalToDrawing(double length) const;
    double VerticalToDrawing(double height) const;
    AcGePoint2d ToDrawing2d(double station, double elevation) const;
    AcGePoint3d ToDrawing(double station, double elevation) const;
    double Length() const;
    double Height() const;
    double TitleWidth() const;
    double BandsHeight() const;
    double TotalWidth() const { return TitleWidth() + Length(); }
    double TotalHeight() const { return BandsHeight() + Height(); }

    void AddProfile(CCivilProfile* profile);
    void AddSegment(CCivilSubassemblySegment* segment);
    void AddBand(CCivilBand* band);
    const CCivilBands& Bands() const { return m_bands; }
    void SetTitleGap(double millimetres);
    void SetRuleOffset(double millimetres) { m_ruleOffset = millimetres; }
    CCivilProfileViewGrid& Grid() { return *m_grid; }
    CCivilProfileViewRule& Rule() { return *m_rule; }

    // False when no profile and no wall segment has an elevation in range.
    bool ComputeElevationRange();
    // False (nothing drawn) for a page with nothing in its range.
    bool Draw();
    // Appended to model space; deleted when it cannot be.
    void AppendEntity(AcDbEntity* entity);

    int m_horizontalScale = 1000;
    int m_verticalScale = 1000;
    int m_drawingScale = 1000;
    int m_flags = 3; // bit 0 the grid, bit 1 the rule
    int m_marginAbove = 1;
    int m_marginBelow = 1;

private:
    void Init();
    double m_startStation = 0, m_endStation = 0;
    double m_datumElevation = 0, m_topElevation = 0;
    AcGePoint3d m_origin;
    CCivilProfileViewGrid* m_grid = nullptr;
    CCivilProfileViewRule* m_rule = nullptr;
    double m_ruleOffset = 0;
    std::vector<CCivilProfile*> m_profiles;
    std::vector<CCivilSubassemblySegment*> m_segments;
    CCivilBands m_bands;
};

// Walks a station range page by page with one profile view (and a plan
// view under it), laying the pages out in rows or columns.
class CCivilProfileViewGroup {
public:
    CCivilProfileViewGroup(CCivilProfileView& view, const AcGePoint3d& origin);
    CCivilProfileViewGroup(CCivilProfileView& view, CCivilPlanView* planView, const AcGePoint3d& origin);
    virtual ~CCivilProfileViewGroup() = default;
    virtual double NextStation(double station) const { return station; }
    virtual double ViewLength(double station) const;
    virtual double StartStation() const { return m_startStation; }
    virtual double EndStation() const { return m_endStation; }
    // The pages drawn, [start, end] each, in order.
    std::vector<std::pair<double, double>> Draw();

    AcGePoint3d m_origin;
    int m_arrangement = 1; // 1 rows, 2 columns
    int m_pagesPerRow = 2147483647;
    int m_pagesPerColumn = 2147483647;
    double m_xGap = 0;
    double m_yGap = 0;
    double m_sheetLength = 0;
    double m_startStation = 0;
    double m_endStation = 0;

protected:
    CCivilProfileView& m_view;
    CCivilPlanView* m_planView = nullptr;
};

// Pages that follow the wall segments: a page never spans a gap between
// walls.
class CCivilProfileViewGroupSegment : public CCivilProfileViewGroup {
public:
    using CCivilProfileViewGroup::CCivilProfileViewGroup;
    double NextStation(double station) const override;
    double ViewLength(double station) const override;
    double StartStation() const override;
    double EndStation() const override;
    void AddSegment(CCivilSubassemblySegment* segment);
    void AddSegments(const std::vector<CCivilSubassemblySegment*>& segments);

private:
    std::vector<CCivilSubassemblySegment*> m_segments;
};

class CCivilBandTitle {
public:
    CCivilBandTitle(const CString& text, double width, double textHeight, double gap, int value)
        : m_text(text), m_width(width), m_textHeight(textHeight), m_gap(gap), m_value(value) {}
    CString m_text;
    double m_width;
    double m_textHeight;
    double m_gap;
    int m_value;
};

// A strip under the page with its title cell to the left.
class CCivilBand {
public:
    CCivilBand(const CString& name, double height, double titleWidth);
    virtual ~CCivilBand() = default;
    virtual void Draw(CCivilProfileView& view, double offset) const;
    virtual void DrawData(CCivilProfileView&, const AcGePoint3d&) const {}
    virtual void DrawTitle(CCivilProfileView& view, const AcGePoint3d& at) const;
    // The band's value text, upright in the band's middle at `at`.
    void DrawValueText(CCivilProfileView& view, const AcGePoint3d& at, const CString& text) const;

    CCivilBandTitle& Title() { return m_title; }
    const CCivilBandTitle& Title() const { return m_title; }
    double Height() const { return m_height; }
    double GapAbove() const { return m_gapAbove; }
    void SetGapAbove(double gap) { m_gapAbove = gap; }
    bool IsFirstBand() const { return m_firstBand; }
    void SetFirstBand(bool first) { m_firstBand = first; }

    CCivilDisplayStyle m_frameStyle;
    CCivilDisplayStyle m_titleFrameStyle;
    CCivilDisplayStyle m_titleTextStyle;
    CString m_textStyleName;
    double m_valueTextHeight = 2.5;

protected:
    bool HasTopLine() const;
    CCivilBandTitle m_title;
    CString m_name;
    double m_height;
    double m_gapAbove = 0;
    bool m_firstBand = false;
};

// A band of the wall segments' values: stations, elevations, heights,
// lengths between joints.
class CCivilBandSegmentData : public CCivilBand {
public:
    CCivilBandSegmentData(const CCivilProfile& profile, CCivilSubassemblySegment* segment, int kind, double height,
                          double titleWidth);
    CCivilBandSegmentData(const CCivilProfile& profile, const std::vector<CCivilSubassemblySegment*>& segments,
                          int kind, double height, double titleWidth);
    void SetDefaults();
    void AddSegment(CCivilSubassemblySegment* segment);
    void DrawData(CCivilProfileView& view, const AcGePoint3d& at) const override;
    virtual void DrawSegment(CCivilProfileView& view, const AcGePoint3d& at,
                             const CCivilSubassemblySegment& segment) const;
    virtual void DrawValue(CCivilProfileView& view, const AcGePoint3d& at, double station,
                           const CCivilSubassembly& subassembly) const;
    void DrawLengthText(CCivilProfileView& view, const AcGePoint3d& p1, const AcGePoint3d& p2,
                        double length) const;

    const CBrokenChain* m_brokenChain = nullptr;

private:
    // A value to write at a station.
    struct StationText {
        double station;
        CString text;
    };
    void DrawTick(CCivilProfileView& view, const AcGePoint3d& at) const;
    // The band's value for the subassembly at the station; false where the
    // band's line has no elevation or the kind writes none.
    bool ValueAt(double station, const CCivilSubassembly& subassembly, double& value) const;
    // The segment's values at its ends on the page and at its joints, and
    // the stations of its length ticks; its lengths are drawn.
    void CollectSegment(CCivilProfileView& view, const AcGePoint3d& at, const CCivilSubassemblySegment& segment,
                        std::vector<StationText>& texts, std::vector<double>& ticks) const;
    // Each station's values once: one text where the segments meeting there
    // agree, their texts side by side (the earlier segment's first) where
    // they differ; each tick once.
    void DrawCollected(CCivilProfileView& view, const AcGePoint3d& at, std::vector<StationText> texts,
                       std::vector<double> ticks) const;
    const CCivilProfile& m_profile;
    std::vector<CCivilSubassemblySegment*> m_segments;
    int m_kind;
};

} // namespace Tarvel

#pragma GCC visibility pop
