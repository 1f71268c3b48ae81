// Road crowns: the shape of a road's crown across the carriageway, the drop
// below the crown at a distance from it, and the points of a calculation line
// laid on that profile from its higher end.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace junctionwork {

enum RoadCoveType : int {
    kCoveLine = 0,              // "直线"
    kCoveParabola2 = 1,         // "二次抛物线"
    kCoveParabola3 = 2,         // "三次抛物线"
    kCoveArcLine = 3,           // "圆弧 + 直线"
    kCoveParabola2Line = 4,     // "二次抛物线 + 直线"
    kCoveParabola3Line = 5,     // "三次抛物线 + 直线"
    kCoveArc = 6,               // "圆弧"
    kCoveVarParabola = 7,       // "变次抛物线"
    kCoveVarParabolaLine = 8,   // "变次抛物线 + 直线"
};

// How far beyond the crown (before 0, after L) a distance is still taken.
inline constexpr double kCoveRangeSlack = 0.0001;

// The value of a crown name (any letter case); 1 with a trace when unknown.
int GetRoadCoveType(const wchar_t* name);
// The name of a value 0 to 8; "" with a trace for another.
CString GetRoadCoveTypeName(int type);

// The crown calculator: L the horizontal distance from the crown to the
// edge, H the height between them, r the share of the arc in an arc with
// straight, n the power of a variable-power parabola.
class CRoadCove {
public:
    CRoadCove() = default;
    void Setup(int type, double length, double height, double power, double ratio);

    // The distance where the parabola or arc meets the straight (forms 3, 4,
    // 5, 8); 0 with a trace for another form.
    double CriticalDist() const;
    // The drop at the critical distance; 0 with a trace for another form.
    double CriticalHeight() const;
    // The straight's slope beyond the critical distance; 0 with a trace.
    double slopeOnLine() const;
    // The radius of the arc of form 3 (and of the level arc of form 6).
    double ArcRadius() const;
    // The drop below the crown at x; false with a trace for x outside
    // -slack ... L + slack or a form without a profile.
    bool HeightDiffer(double x, double& drop) const;

    int Type() const { return m_type; }
    double Power() const;

private:
    int m_type = kCoveVarParabola;
    double m_length = 0.0;
    double m_height = 0.0;
    double m_power = 1.4;
    double m_ratio = 1.0 / 3.0;
};

// The points of the line between two ends by the crown profile, from the
// lower end to the higher; with count < 1 and spacing > 0 the count is the
// whole part of the 3-D length / spacing. False (the two ends, lower first)
// without a count.
bool InterpolateCalcLineByCrown(const AcGePoint3d& end, const AcGePoint3d& start, double spacing, int type,
                                double power, double ratio, std::vector<AcGePoint3d>& points, int count = 0);

} // namespace junctionwork

#pragma GCC visibility pop
