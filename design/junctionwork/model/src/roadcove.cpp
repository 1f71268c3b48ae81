/*
 * Computes the crossfall profile of a road surface, as the drop below the crown at a distance x
 * from it, for straight, parabolic and circular shapes and for curves continued by a straight
 * line. Setup has to come first, since the other CRoadCove methods work from the values it stores.
 * HeightDiffer picks the formula by type and takes the joint, slope and radius from the helper
 * methods. InterpolateCalcLineByCrown uses it to turn two end points into a row of points with
 * elevations.
 */
#include "junctionwork/model/roadcove.h"

#include "commonkit/debugtrace.h"

#include "ge/getol.h"

#include <cmath>
#include <cwctype>

namespace junctionwork {
namespace {

// The position of a name is its type number, so this order must match the kCove constants.
constexpr const wchar_t* kCoveNames[] = {L"直线",
                                         L"二次抛物线",
                                         L"三次抛物线",
                                         L"圆弧 + 直线",
                                         L"二次抛物线 + 直线",
                                         L"三次抛物线 + 直线",
                                         L"圆弧",
                                         L"变次抛物线",
                                         L"变次抛物线 + 直线"};
constexpr int kCoveCount = static_cast<int>(std::size(kCoveNames));

bool SameNoCase(const wchar_t* a, const wchar_t* b) {
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (std::towlower(*a) != std::towlower(*b)) return false;
    // True only when both strings end together, so "圆弧" does not match the longer "圆弧 + 直线".
    return *a == *b;
}

bool HasStraight(int type) {
    return type == kCoveArcLine || type == kCoveParabola2Line || type == kCoveParabola3Line ||
           type == kCoveVarParabolaLine;
}

} // namespace

// An unknown or null name is logged and treated as kCoveParabola2.
int GetRoadCoveType(const wchar_t* name) {
    const wchar_t* text = name != nullptr ? name : L"";
    for (int type = 0; type < kCoveCount; ++type)
        if (SameNoCase(text, kCoveNames[type])) return type;
    DebugPrintf(L"\nUnexpect not find RoadCove type:%s", text);
    return kCoveParabola2;
}

CString GetRoadCoveTypeName(int type) {
    if (type >= 0 && type < kCoveCount) return kCoveNames[type];
    DebugPrintf(L"\nUnexpect default coveType:%d", type);
    return L"";
}

// An unsupported type is logged but still stored; HeightDiffer then has no formula for it.
void CRoadCove::Setup(int type, double length, double height, double power, double ratio) {
    if (type < 0 || type >= kCoveCount) DebugPrintf(L"\nUnexpect not support type:%d", type);
    m_type = type;
    m_length = length;
    m_height = height;
    m_power = power;
    m_ratio = ratio;
}

// The plain cubic is not listed because HeightDiffer gives it a polynomial of its own and does not
// ask for a power.
double CRoadCove::Power() const {
    switch (m_type) {
    case kCoveParabola2:
    case kCoveParabola2Line:
        return 2.0;
    case kCoveParabola3Line:
        return 3.0;
    default:
        return m_power;
    }
}

double CRoadCove::CriticalDist() const {
    if (!HasStraight(m_type)) {
        DebugPrintf(L"\nUnexpect use funtion CriticalDist");
        return 0.0;
    }
    if (m_type == kCoveArcLine) return m_ratio * m_length;
    const double n = Power();
    // At this distance the curve's slope equals that of the line, so the two meet without a kink.
    // Power 2 puts the joint at L / 2, power 3 at about 0.577 L. The power must not be 1, which
    // would divide by zero.
    return m_length / std::pow(n, 1.0 / (n - 1.0));
}

// For the arc type this calls CriticalHeight, while for the parabolas CriticalHeight calls this.
// Each type goes one way only, so they do not recurse endlessly; keep that when changing either.
double CRoadCove::slopeOnLine() const {
    if (!HasStraight(m_type)) {
        DebugPrintf(L"\nUnexpect coveType when cal slopeOnLine");
        return 0.0;
    }
    const double x0 = CriticalDist();
    if (m_type == kCoveArcLine) return (m_height - CriticalHeight()) / (m_length - x0);
    const double n = Power();
    // Chosen so that curve and line together drop exactly the height. With L = 10, H = 0.3 and
    // power 2 the joint is at 5 and the slope is 0.3 / (2.5 + 5) = 0.04: 0.1 on the curve and 0.2
    // on the line.
    return m_height / (std::pow(x0, n) / std::pow(m_length, n - 1.0) + (m_length - x0));
}

double CRoadCove::CriticalHeight() const {
    if (!HasStraight(m_type)) {
        DebugPrintf(L"\nUnexpect use funtion CriticalHeight");
        return 0.0;
    }
    const double x0 = CriticalDist();
    // Makes the line twice as steep as the arc's chord. With L = 10, H = 0.36 and ratio 0.2, the
    // joint is at 2 with height 0.36 - 8 * 0.72 / 18 = 0.04; the chord slope is 0.02 and the line
    // slope 0.04.
    if (m_type == kCoveArcLine) return m_height - (m_length - x0) * 2.0 * m_height / (2.0 * m_length - x0);
    const double n = Power();
    return std::pow(x0, n) * slopeOnLine() / std::pow(m_length, n - 1.0);
}

// Radius of the circle that is level at the crown and passes through a point x out and h down: (x
// * x + h * h) / (2 * h).
double CRoadCove::ArcRadius() const {
    if (m_type == kCoveArcLine) {
        const double x0 = CriticalDist();
        const double h0 = CriticalHeight();
        return (x0 * x0 + h0 * h0) / (2.0 * h0);
    }
    if (m_type == kCoveArc) return (m_length * m_length + m_height * m_height) / (2.0 * m_height);
    DebugPrintf(L"\n Error Type:%d", m_type);
    return 0.0;
}

bool CRoadCove::HeightDiffer(double x, double& drop) const {
    // The slack lets through distances just outside the range from rounding; beyond it drop is
    // left unset.
    if (x < -kCoveRangeSlack || x > m_length + kCoveRangeSlack) {
        DebugPrintf(L"\nUnexpect dist out of range...");
        return false;
    }
    const double L = m_length;
    const double H = m_height;
    if (L <= ge::kZeroLength) { // no width: the crown and the edge are one point
        drop = 0.0;
        return true;
    }
    switch (m_type) {
    case kCoveLine:
        drop = H * x / L;
        return true;
    case kCoveParabola2:
    case kCoveVarParabola:
        // x may be slightly negative within the slack, and a fractional power of a negative number
        // is not defined.
        drop = H * std::pow(std::fabs(x) / L, Power());
        return true;
    case kCoveParabola3: {
        // B is twice the length, so both terms give H / 2 at the edge. With L = 10, H = 0.4 and x
        // = 5 the drop is 0.025 + 0.1 = 0.125.
        const double B = 2.0 * L;
        drop = 4.0 * H * x * x * x / (B * B * B) + H * x / B;
        return true;
    }
    case kCoveArcLine: {
        const double x0 = CriticalDist();
        const double h0 = CriticalHeight();
        if (x < x0) {
            const double R = ArcRadius();
            // fmax keeps the root real when x is a trace larger than R.
            drop = R - std::sqrt(std::fmax(R * R - x * x, 0.0));
        } else {
            drop = h0 + slopeOnLine() * (x - x0);
        }
        return true;
    }
    case kCoveParabola2Line:
    case kCoveParabola3Line:
    case kCoveVarParabolaLine: {
        const double x0 = CriticalDist();
        const double s = slopeOnLine();
        const double n = Power();
        if (x < x0)
            drop = s * std::pow(std::fabs(x), n) / std::pow(L, n - 1.0);
        else
            drop = CriticalHeight() + s * (x - x0);
        return true;
    }
    case kCoveArc: {
        // The arc level at the crown through the edge.
        if (std::fabs(H) <= ge::kZeroLength) {
            // A level arc has an infinite radius, and ArcRadius would divide by zero.
            drop = 0.0;
            return true;
        }
        const double R = ArcRadius();
        drop = R - std::sqrt(std::fmax(R * R - x * x, 0.0));
        return true;
    }
    default:
        DebugPrintf(L"\nUnexpect parse type:%d", m_type);
        return false;
    }
}

// Appends points from the lower end to the higher, whichever way the ends are passed; the higher
// one acts as the crown. A count of 1 or more overrides the spacing.
bool InterpolateCalcLineByCrown(const AcGePoint3d& end, const AcGePoint3d& start, double spacing, int type,
                                double power, double ratio, std::vector<AcGePoint3d>& points, int count) {
    AcGePoint3d high = end;
    AcGePoint3d low = start;
    if (high.z < low.z) std::swap(high, low);
    const double planL = std::hypot(high.x - low.x, high.y - low.y);
    const double H = std::fabs(high.z - low.z);
    const double length = high.distanceTo(low);
    // The fraction is cut off and the line is then divided equally: length 10.5 with spacing 3
    // gives 3 parts of 3.5 and 4 points.
    if (count < 1 && spacing > 0.0) count = static_cast<int>(length / spacing);
    if (count <= 0) {
        points.push_back(low);
        points.push_back(high);
        // Without a single full interval only the two ends are added, and false tells the caller
        // that no profile was applied.
        return false;
    }
    CRoadCove cove;
    cove.Setup(type, planL, H, power, ratio);
    for (int i = 0; i <= count; ++i) {
        const double t = static_cast<double>(i) / count;
        AcGePoint3d at(low.x + (high.x - low.x) * t, low.y + (high.y - low.y) * t, 0.0);
        // The profile is measured from the crown, so x falls from the full plan length at the
        // first point to 0 at the last.
        const double x = std::hypot(high.x - at.x, high.y - at.y);
        double drop = 0.0;
        if (!cove.HeightDiffer(x, drop)) {
            DebugPrintf(L"\nUnexpect get Height Differ Failed...");
            continue;
        }
        at.z = high.z - drop;
        points.push_back(at);
    }
    return true;
}

} // namespace junctionwork
