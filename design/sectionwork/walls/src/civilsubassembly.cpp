// Roadway points, links and shapes, the subassembly base and the five
// barrier kinds.
#include "sectionwork/walls/civilsubassembly.h"
#include "sectionwork/walls/civilmodel.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "ge/matrix2d.h"

#include <cmath>
#include <map>

namespace Tarvel {
namespace {

// Millimetres and per cent into metres and ratios.
constexpr double kCivilMillimetre = 0.001;
constexpr double kCivilPerCent = 0.01;
// Outline points of a custom wall level or apart within this (m).
constexpr double kCivilLevelTol = 0.0001;
// The top of the shelf wall is always this wide (m).
constexpr double kCivilShelfTop = 0.5;

// The number is joined without padding, as in P1 or X0. The fifth kind also uses the result as a
// parameter key, so another format would break those look-ups as well as the outline's names.
CString CivilIndexed(const wchar_t* name, int index) {
    CString text;
    text.Format(L"%s%d", name, index);
    return text;
}

} // namespace

// Links and shapes.

CCivilRoadwayLink::CCivilRoadwayLink(const CString& name, CCivilRoadwayPoint* const* points, int count)
    : CCivilRoadwayComponent(name, -1), m_points(points, points + count) {}

CCivilRoadwayLink::CCivilRoadwayLink(const CString& name, CCivilRoadwayPoint* first, CCivilRoadwayPoint* second)
    : CCivilRoadwayComponent(name, -1), m_points{first, second} {}

// Throws on an index outside 0 to count - 1. Adjoining links hold the same point, so moving the
// returned one moves the neighbour's end too.
CCivilRoadwayPoint* CCivilRoadwayLink::GetPoint(int index) const {
    if (index < 0 || index >= GetPointCount()) throw std::invalid_argument("link point index");
    return m_points[static_cast<size_t>(index)];
}

// Exchanges the pointer only and leaves the former point alone. The copy constructor of the
// subassembly relies on this to turn a copied link to its own points.
void CCivilRoadwayLink::SetPoint(int index, CCivilRoadwayPoint* point) {
    if (index < 0 || index >= GetPointCount()) throw std::invalid_argument("link point index");
    m_points[static_cast<size_t>(index)] = point;
}

CCivilRoadwayShape::CCivilRoadwayShape(const CString& name, CCivilRoadwayLink* const* links, int count)
    : CCivilRoadwayComponent(name, -1), m_links(links, links + count) {}

CCivilRoadwayLink* CCivilRoadwayShape::GetLink(int index) const {
    if (index < 0 || index >= GetLinkCount()) throw std::invalid_argument("shape link index");
    return m_links[static_cast<size_t>(index)];
}

void CCivilRoadwayShape::SetLink(int index, CCivilRoadwayLink* link) {
    if (index < 0 || index >= GetLinkCount()) throw std::invalid_argument("shape link index");
    m_links[static_cast<size_t>(index)] = link;
}

// The subassembly base.

CCivilSubassembly::CCivilSubassembly(const CCivilSubassembly& other)
    : m_name(other.m_name), m_boolParams(other.m_boolParams), m_longParams(other.m_longParams),
      m_doubleParams(other.m_doubleParams), m_textParams(other.m_textParams) {
    // Deep copy in three passes, points before links before shapes, since the later passes look up
    // the copies made earlier. The map leads from a source point to its copy, so links that shared
    // a corner share the copied corner too.
    std::map<const CCivilRoadwayPoint*, CCivilRoadwayPoint*> points;
    for (int i = 0; i < other.m_points.GetCount(); ++i) {
        const CCivilRoadwayPoint* source = other.m_points.GetAt(i);
        auto* copy = new CCivilRoadwayPoint(*source);
        m_points.Append(copy);
        points[source] = copy;
    }
    std::map<const CCivilRoadwayLink*, CCivilRoadwayLink*> links;
    for (int i = 0; i < other.m_links.GetCount(); ++i) {
        const CCivilRoadwayLink* source = other.m_links.GetAt(i);
        auto* copy = new CCivilRoadwayLink(*source);
        // The copied link still holds the source's pointers. Each is exchanged for its copy; a
        // point that isn't in the source's own list becomes null and no longer leads into the
        // other subassembly.
        for (int k = 0; k < copy->GetPointCount(); ++k) {
            const auto found = points.find(copy->GetPoint(k));
            copy->SetPoint(k, found == points.end() ? nullptr : found->second);
        }
        links[source] = copy;
        m_links.Append(copy);
    }
    for (int i = 0; i < other.m_shapes.GetCount(); ++i) {
        auto* copy = new CCivilRoadwayShape(*other.m_shapes.GetAt(i));
        // Same exchange for the shape's links, again with null for one the source doesn't list.
        for (int k = 0; k < copy->GetLinkCount(); ++k) {
            const auto found = links.find(copy->GetLink(k));
            copy->SetLink(k, found == links.end() ? nullptr : found->second);
        }
        m_shapes.Append(copy);
    }
}

// Build only adds to the lists, so the old geometry has to go first or it would pile up with each
// call. The parameters stay and are read anew.
void CCivilSubassembly::Rebuild() {
    Clear();
    Build();
}

// Goes from the dependents down: shapes refer to links and links to points, so nothing still
// listed refers to something already removed.
void CCivilSubassembly::Clear() {
    m_shapes.RemoveAll();
    m_links.RemoveAll();
    m_points.RemoveAll();
}

// Draws the links alone, each as an open polyline of its own. Offsets become x and elevations y,
// both counted from the attachment point, which therefore lands on the given place. It uses what
// the last Build left, so a changed parameter shows only after Rebuild.
void CCivilSubassembly::DrawAt(const AcGePoint2d& at) const {
    const AcGeVector2d move = at.asVector();
    for (int i = 0; i < m_links.GetCount(); ++i) {
        const CCivilRoadwayLink* link = m_links.GetAt(i);
        auto* polyline = new AcDbPolyline(static_cast<unsigned>(link->GetPointCount()));
        for (int k = 0; k < link->GetPointCount(); ++k) {
            const CCivilRoadwayPoint* p = link->GetPoint(k);
            polyline->addVertexAt(static_cast<unsigned>(k), AcGePoint2d(p->m_offset, p->m_elevation) + move);
        }
        AppendCivilEntity(polyline);
    }
}

// One scan serves the four queries below. The strict comparison keeps the first point on a tie,
// and an empty list gives -1, which callers must test before using it as an index.
int CCivilSubassembly::ExtremePointIndex(bool byElevation, bool largest) const {
    double best = largest ? -kCivilFloatMax : kCivilFloatMax;
    int index = -1;
    for (int i = 0; i < m_points.GetCount(); ++i) {
        const CCivilRoadwayPoint* p = m_points.GetAt(i);
        const double v = byElevation ? p->m_elevation : p->m_offset;
        if (largest ? v > best : v < best) {
            best = v;
            index = i;
        }
    }
    return index;
}

int CCivilSubassembly::GetLeftmostPointIndex() const {
    return ExtremePointIndex(false, false);
}
int CCivilSubassembly::GetRightmostPointIndex() const {
    return ExtremePointIndex(false, true);
}
int CCivilSubassembly::GetLowestPointIndex() const {
    return ExtremePointIndex(true, false);
}
int CCivilSubassembly::GetHighestPointIndex() const {
    return ExtremePointIndex(true, true);
}

void CCivilSubassembly::ShiftValues(double* values, int count, double value) {
    for (int i = 0; i < count; ++i)
        values[i] -= value;
}

// Takes the corners in order round the outline and makes (x0, y0) the local origin. The vectors
// come by value, so the shift leaves the caller's arrays as they were. Both must be equally long,
// as only the length of xs is read.
void CCivilSubassembly::AddOutline(std::vector<double> xs, std::vector<double> ys, double x0, double y0,
                                   int firstLink) {
    const int n = static_cast<int>(xs.size());
    ShiftValues(xs.data(), n, x0);
    ShiftValues(ys.data(), n, y0);
    std::vector<CCivilRoadwayPoint*> points;
    for (int i = 0; i < n; ++i)
        points.push_back(m_points.Add(CivilIndexed(L"P", i + 1), xs[static_cast<size_t>(i)],
                                      ys[static_cast<size_t>(i)]));
    std::vector<CCivilRoadwayLink*> links;
    // The modulo closes the ring: with six corners the last link runs from P6 back to P1. Points
    // count from 1, links from firstLink, which is 1 for kinds 1 to 4 and 0 for kind 5.
    for (int i = 0; i < n; ++i)
        links.push_back(m_links.Add(CivilIndexed(L"L", firstLink + i), points[static_cast<size_t>(i)],
                                    points[static_cast<size_t>((i + 1) % n)]));
    m_shapes.Add(L"S1", links.data(), n);
}

// Kinds 1 to 3 share their parameters and the attachment rule.
namespace {

struct CivilBarrierSizes {
    double B, TW, MW, BW, H, MD, BD, TS, S, m;
    long fillCut;
};

CivilBarrierSizes CivilSizesOf(const CCivilParams<long>& longs, const CCivilParams<double>& doubles) {
    CivilBarrierSizes z{};
    z.fillCut = longs.GetValue(L"FillCut");
    const long side = longs.GetValue(L"Side");
    // The x direction from the front corner P1 toward the back. Side 1 with FillCut 1 gives -1,
    // and changing the sign of either flips the wall. A zero in one of them would put all corners
    // on one vertical.
    z.m = -static_cast<double>(side) * static_cast<double>(z.fillCut);
    z.B = doubles.GetValue(L"BaseDepth") * kCivilMillimetre;
    z.TW = doubles.GetValue(L"TopWidth") * kCivilMillimetre;
    z.MW = doubles.GetValue(L"MiddleWidth") * kCivilMillimetre;
    z.BW = doubles.GetValue(L"BottomWidth") * kCivilMillimetre;
    z.H = doubles.GetValue(L"TopDepth") * kCivilMillimetre;
    z.MD = doubles.GetValue(L"MiddleDepth") * kCivilMillimetre;
    z.BD = doubles.GetValue(L"BottomDepth") * kCivilMillimetre;
    z.TS = doubles.GetValue(L"TopSlope") * kCivilPerCent;
    // A slope of 20 becomes 0.2, that is 0.2 m sideways for each metre of height.
    z.S = doubles.GetValue(L"Slope") * kCivilPerCent;
    return z;
}

// The arguments are what differs between the three kinds. Sizes are in millimetres and slopes in
// per cent, as CivilSizesOf expects, and the names must match those it reads.
void CivilAddBarrierDefaults(CCivilParams<long>& longs, CCivilParams<double>& doubles, double topWidth,
                             double middleWidth, double bottomWidth, double middleDepth, double bottomDepth,
                             double topSlope) {
    longs.Add(L"Side", 1);
    longs.Add(L"FillCut", 1);
    doubles.Add(L"BaseDepth", 1367.0);
    doubles.Add(L"TopWidth", topWidth);
    doubles.Add(L"MiddleWidth", middleWidth);
    doubles.Add(L"BottomWidth", bottomWidth);
    doubles.Add(L"TopDepth", 6000.0);
    doubles.Add(L"MiddleDepth", middleDepth);
    doubles.Add(L"BottomDepth", bottomDepth);
    doubles.Add(L"TopSlope", topSlope);
    doubles.Add(L"Slope", 20.0);
}

// The attachment point of kinds 1 to 3 from their P3 and P5.
void CivilAttachment(const CivilBarrierSizes& z, double x3, double x5, double& x0, double& y0) {
    // With a FillCut other than 1 or -1 this zero stands, and P1 remains the origin.
    x0 = y0 = 0;
    if (z.fillCut == 1) {
        // On the top, B behind its front corner P4 (toward the back).
        x0 = x3 - z.m * (z.TW - z.B);
        // The top falls from P3 toward P4 by TS. With kind 1's defaults TW - B is 0.95 - 1.367 =
        // -0.417, so the point lies past P3 on the extended top line, at y0 = 5.733 + 0.0417 =
        // 5.7747.
        y0 = z.H - z.BD - z.TS * (z.TW - z.B);
    } else if (z.fillCut == -1) {
        // B counts up from the underside at -BD. On kinds 1 and 3, whose face from P4 to P5 leans
        // by S, x0 is the face's offset at that height; for B = MD + BD it is x5 itself.
        x0 = x5 + z.m * z.S * (z.B - z.MD - z.BD);
        y0 = z.B - z.BD;
    }
}

} // namespace

void CCivilSubassemblyBarrier1::AddDefaultParams() {
    CivilAddBarrierDefaults(m_longParams, m_doubleParams, 950.0, 450.0, 1333.0, 1000.0, 267.0, 10.0);
}

// The corners run along the underside, up the back, over the top and down the face to the step.
// The defaults with m = -1 give P2 (-1.333, -0.267), P3 (-2.533, 5.733), P4 (-1.583, 5.638), P5
// (-0.6554, 1) and P6 (-0.2054, 1).
void CCivilSubassemblyBarrier1::Build() {
    const CivilBarrierSizes z = CivilSizesOf(m_longParams, m_doubleParams);
    const double x2 = z.m * z.BW, y2 = -z.BD;
    const double x3 = z.m * (z.BW + z.S * z.H), y3 = z.H - z.BD;
    const double x4 = x3 - z.m * z.TW, y4 = z.H - z.BD - z.TS * z.TW;
    const double x5 = x4 - z.m * z.S * (y4 - z.MD), y5 = z.MD;
    const double x6 = x5 - z.m * z.MW, y6 = z.MD;
    double x0 = 0, y0 = 0;
    CivilAttachment(z, x3, x5, x0, y0);
    AddOutline({0, x2, x3, x4, x5, x6}, {0, y2, y3, y4, y5, y6}, x0, y0, 1);
}

void CCivilSubassemblyBarrier2::AddDefaultParams() {
    CivilAddBarrierDefaults(m_longParams, m_doubleParams, 750.0, 600.0, 2777.0, 900.0, 555.0, 5.0);
}

void CCivilSubassemblyBarrier2::Build() {
    const CivilBarrierSizes z = CivilSizesOf(m_longParams, m_doubleParams);
    const double x2 = z.m * z.BW, y2 = -z.BD;
    const double x3 = z.m * (z.BW - z.S * z.H), y3 = z.H - z.BD;
    const double x4 = x3 - z.m * z.TW, y4 = z.H - z.BD - z.TS * z.TW;
    const double x5 = z.m * z.MW, y5 = z.MD;
    double x0 = 0, y0 = 0;
    CivilAttachment(z, x3, x5, x0, y0);
    AddOutline({0, x2, x3, x4, x5, 0}, {0, y2, y3, y4, y5, z.MD}, x0, y0, 1);
}

void CCivilSubassemblyBarrier3::AddDefaultParams() {
    CivilAddBarrierDefaults(m_longParams, m_doubleParams, 500.0, 250.0, 1875.0, 500.0, 375.0, 20.0);
}

// The back is vertical, with P2 and P3 both at m * BW, so S leans only the face. The defaults with
// m = -1 give x4 = -1.375, y4 = 5.525, x5 = -1.375 + 0.2 * 5.025 = -0.37 and x6 = -0.12.
void CCivilSubassemblyBarrier3::Build() {
    const CivilBarrierSizes z = CivilSizesOf(m_longParams, m_doubleParams);
    const double x2 = z.m * z.BW, y2 = -z.BD;
    const double x3 = z.m * z.BW, y3 = z.H - z.BD;
    const double x4 = z.m * z.BW - z.m * z.TW, y4 = z.H - z.BD - z.TS * z.TW;
    const double x5 = x4 - z.m * z.S * (y4 - z.MD), y5 = z.MD;
    const double x6 = x5 - z.m * z.MW, y6 = z.MD;
    double x0 = 0, y0 = 0;
    CivilAttachment(z, x3, x5, x0, y0);
    AddOutline({0, x2, x3, x4, x5, x6}, {0, y2, y3, y4, y5, y6}, x0, y0, 1);
}

void CCivilSubassemblyBarrier4::AddDefaultParams() {
    m_longParams.Add(L"Side", 1);
    m_longParams.Add(L"FillCut", 1);
    m_doubleParams.Add(L"BaseDepth", 1367.0);
    m_doubleParams.Add(L"Width1", 200.0);
    m_doubleParams.Add(L"Width2", 550.0);
    m_doubleParams.Add(L"BottomWidth", 1450.0);
    m_doubleParams.Add(L"TopDepth", 6000.0);
    m_doubleParams.Add(L"Depth1", 2400.0);
    m_doubleParams.Add(L"Depth2", 800.0);
    m_doubleParams.Add(L"TopSlope", 5.0);
    m_doubleParams.Add(L"Slope1", 35.0);
    m_doubleParams.Add(L"Slope2", 25.0);
}

// Eight corners, with a shelf W1 wide on the back, D1 below the top. The defaults with m = 1 give
// P3 (2.35, 3.6), P4 (2.15, 3.6), P5 (1.31, 6), P6 (0.81, 5.975), P7 (0.55, 0.8) and P8 (0, 0.8).
void CCivilSubassemblyBarrier4::Build() {
    const long fillCut = m_longParams.GetValue(L"FillCut");
    const double m = -static_cast<double>(m_longParams.GetValue(L"Side")) * static_cast<double>(fillCut);
    auto mm = [this](const wchar_t* name) { return m_doubleParams.GetValue(name) * kCivilMillimetre; };
    const double B = mm(L"BaseDepth"), W1 = mm(L"Width1"), W2 = mm(L"Width2"), BW = mm(L"BottomWidth"),
                 H = mm(L"TopDepth"), D1 = mm(L"Depth1"), D2 = mm(L"Depth2");
    const double TS = m_doubleParams.GetValue(L"TopSlope") * kCivilPerCent,
                 S1 = m_doubleParams.GetValue(L"Slope1") * kCivilPerCent,
                 S2 = m_doubleParams.GetValue(L"Slope2") * kCivilPerCent;
    const double x2 = m * BW, y2 = 0;
    const double x3 = m * (BW + S2 * (H - D1)), y3 = H - D1;
    const double x4 = x3 - m * W1, y4 = H - D1;
    const double x5 = x4 - m * S1 * D1, y5 = H;
    const double x6 = x5 - m * kCivilShelfTop, y6 = H - kCivilShelfTop * TS;
    const double x7 = m * W2, y7 = D2;
    double x0 = 0, y0 = 0;
    if (fillCut == 1) {
        // On the top, B behind its front corner P6 (toward the back).
        x0 = x5 - m * (kCivilShelfTop - B);
        y0 = H - TS * (kCivilShelfTop - B);
    } else if (fillCut == -1 && y6 != D2) {
        // Interpolates the face from P7 to P6 at height B; the defaults with m = 1 give 0.55 +
        // 0.26 * 0.567 / 5.175 = 0.5785. The test on y6 keeps the divisor from being zero, and
        // when it fails the origin stays at P1.
        x0 = m * W2 + (x6 - m * W2) * (B - D2) / (y6 - D2);
        y0 = B;
    }
    AddOutline({0, x2, x3, x4, x5, x6, x7, 0}, {0, y2, y3, y4, y5, y6, y7, D2}, x0, y0, 1);
}

void CCivilSubassemblyBarrier5::AddDefaultParams() {
    m_longParams.Add(L"Side", 1);
    m_longParams.Add(L"FillCut", 1);
    m_longParams.Add(L"LinkCount", 200);
    m_doubleParams.Add(L"BaseDepth", 1367.0);
    m_doubleParams.Add(L"TopDepth", 6000.0);
}

// Walks a free outline from (0, 0), noting its highest and lowest points on the way, and picks the
// attachment point from them. The n increments give n + 1 points, and AddOutline adds the closing
// link.
void CCivilSubassemblyBarrier5::Build() {
    const long fillCut = m_longParams.GetValue(L"FillCut");
    const long side = m_longParams.GetValue(L"Side");
    // A negative count is read as none, which leaves the start point alone.
    const int n = std::max(0, static_cast<int>(m_longParams.GetValue(L"LinkCount")));
    const double B = m_doubleParams.GetValue(L"BaseDepth") * kCivilMillimetre;
    // The increments draw the wall with its face on the left and its back on
    // the right, as the library's sketches draw a wall; like kinds 1 to 4 it
    // turns its back to the road's fill and to the cut slope (sigma 1: the
    // back toward growing offsets).
    const double sigma = (side == -1) != (fillCut == -1) ? 1.0 : -1.0;
    std::vector<double> xs{0}, ys{0};
    AcGePoint2d top(0, 0), low(0, 0);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        xs.push_back(xs.back() + sigma * m_doubleParams.GetValue(CivilIndexed(L"X", i)) * kCivilMillimetre);
        ys.push_back(ys.back() + m_doubleParams.GetValue(CivilIndexed(L"Y", i)) * kCivilMillimetre);
        const AcGePoint2d q(xs.back(), ys.back());
        // The tolerance lets a later point on the same level replace an earlier one, so top ends
        // as the last point of a level stretch and k as its index in xs.
        if (q.y > top.y - kCivilLevelTol) {
            top = q;
            k = i + 1;
        }
        if (q.y < low.y + kCivilLevelTol) low = q;
    }
    AcGePoint2d o = top;
    if (fillCut == 1) {
        // On a level top B from its back's end toward the face.
        auto examine = [&](int index) {
            const AcGePoint2d q(xs[static_cast<size_t>(index)], ys[static_cast<size_t>(index)]);
            // Only a neighbour on the same level at another offset marks a level top. Otherwise
            // the attachment stays on the highest point itself.
            if (std::fabs(q.y - top.y) >= kCivilLevelTol || std::fabs(q.x - o.x) <= kCivilLevelTol) return;
            const bool smaller = q.x < o.x;
            // With sigma negative the back is the end with the smaller offset and B is added to
            // it; else it is the larger end and B is taken off. Ends at -2 and -1 with sigma -1
            // and B 0.3 give -1.7.
            if (sigma < 0)
                o.x = smaller ? q.x + B : o.x + B;
            else
                o.x = smaller ? o.x - B : q.x - B;
        };
        if (k >= 2) examine(k - 1);
        if (k + 1 <= n) examine(k + 1);
    } else if (fillCut == -1) {
        o.y = low.y + B;
        AcDbPolyline outline(static_cast<unsigned>(n + 1));
        for (int i = 0; i <= n; ++i)
            outline.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(xs[static_cast<size_t>(i)], ys[static_cast<size_t>(i)]));
        // The closing side must take part in the intersection, or a crossing on the link from the
        // last point to the first would be missed.
        outline.setClosed(true);
        AcDbXline level;
        level.setBasePoint(AcGePoint3d(low.x, o.y, 0));
        level.setUnitDir(AcGeVector3d(1, 0, 0));
        AcGePoint3dArray meets;
        outline.intersectWith(&level, AcDb::kOnBothOperands, meets);
        if (!meets.isEmpty()) {
            int best = 0;
            // Of several crossings the one on the face counts: the largest offset for Side -1,
            // else the smallest. Without a crossing the offset stays that of the highest point.
            for (int i = 1; i < meets.length(); ++i)
                if (side == -1 ? meets[i].x > meets[best].x : meets[i].x < meets[best].x) best = i;
            o.x = meets[best].x;
        }
    }
    AddOutline(xs, ys, o.x, o.y, 0);
}

// The caller owns the new object. An unknown type gives null, which has to be tested.
CCivilSubassembly* NewBarrierOfType(int type) {
    switch (type) {
    case 1: return new CCivilSubassemblyBarrier1();
    case 2: return new CCivilSubassemblyBarrier2();
    case 3: return new CCivilSubassemblyBarrier3();
    case 4: return new CCivilSubassemblyBarrier4();
    case 5: return new CCivilSubassemblyBarrier5();
    default: return nullptr;
    }
}

} // namespace Tarvel
