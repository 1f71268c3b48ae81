// The traffic-rate diagram drawn into model space: per direction its bands
// and two volume texts, the width legend, the sixteen turning arcs.
#include "workbench/trafficrate/trafficrate.h"

#include "drafting/entcreate.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "db/dbents.h"
#include "ge/circarc2d.h"
#include "ge/gearrays.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/vector2d.h"

#include <cmath>

namespace {

// The fallbacks of the road library's own text functions.
constexpr int kFallbackScale = 1000;
// Used when no positive text height is set. TextHeight then gives 3.0 * 2.5 * S / 1000, which is
// 7.5 drawing units at a scale of 1000.
constexpr double kFallbackTextHeight = 2.5;
constexpr double kPerThousand = 1000.0;
constexpr double kTextFactor = 3.0;
// The arcs' bulge: a counter-clockwise arc of 72°.
const double kArcBulge = std::tan(ge::kPi / 10);

// A direction's own frame: t points the way its traffic runs, n towards the side its bands lie on.
// Draw states the bands once in these terms and gets all four directions from them.
struct Axes {
    AcGeVector2d t;
    AcGeVector2d n;
};

// Indexed by direction code, so the rows must stay in the order of the codes. With the first row,
// 200 against t and 50 along n lands at P + (200, 50).
const Axes kAxes[kTrafficDirections] = {
    {{-1, 0}, {0, 1}},
    {{1, 0}, {0, -1}},
    {{0, 1}, {1, 0}},
    {{0, -1}, {-1, 0}},
};

using namespace traffic;

// The eight ends of a direction's turning bands.
struct Ends {
    // Approach ends, at -4h along t. Indices 0 and 1 bound the left-turn band, 2 and 3 the
    // right-turn band.
    AcGePoint2d a[4];
    // Exit ends, at +4h, numbered like the approach ends so that an arc can join equal indices of
    // two directions.
    AcGePoint2d e[4];
};

} // namespace

CTrafficRateDiagram::CTrafficRateDiagram(const TrafficRecords& records, double perThousand, double halfWidth)
    : m_records(records) {
    int scale = 0;
    S = DL::GetDrawingScale(scale) && scale > 0 ? scale : kFallbackScale;
    // Half the width of the junction's free middle in model units: at scale 1000 a half width of
    // 50 gives h = 50. The fixed lengths in Draw are multiples of it.
    h = S * halfWidth / kPerThousand;
    // The model width of a volume of 1000. With perThousand 10 at scale 1000, u is 10, so a volume
    // of 6000 is drawn 60 wide.
    u = S * perThousand / kPerThousand;
}

double CTrafficRateDiagram::TextHeight() const {
    double height = 0;
    if (!DL::GetTextHeight(height) || height <= 0) height = kFallbackTextHeight;
    return kTextFactor * height * S / kPerThousand;
}

void CTrafficRateDiagram::Draw(const AcGePoint3d& p3) const {
    // The z of the point is dropped; the diagram is worked out in the plane and the legend is set
    // at z 0.
    const AcGePoint2d p(p3.x, p3.y);
    auto w = [this](double volume) { return volume * u / kPerThousand; };
    auto at = [&p](int code, double a, double b) { return p + a * kAxes[code].t + b * kAxes[code].n; };
    auto line = [](const AcGePoint2d& from, const AcGePoint2d& to) {
        AcDbObjectId id;
        KV::CreateLine(from, to, id);
    };
    auto number = [](double value) {
        CString text;
        text.Format(L"%.0f", value);
        return text;
    };
    const double th = TextHeight();
    Ends ends[kTrafficDirections];
    for (int d = 0; d < kTrafficDirections; ++d) {
        // The place in the array decides the direction; the record's own code is not read here.
        const TrafficRecord& r = m_records[static_cast<size_t>(d)];
        const double in = r.totalIn, lo = r.leftOut, ro = r.rightOut, li = r.leftIn, out = r.totalOut;
        // The inner lines at n = h and h + w(through) bound the straight traffic. Left turns lie
        // below h and right turns above the straight band. For 6000 in with 400 each way, the
        // edges are 46, 50, 102 and 106.
        const double through = in - lo - ro;
        line(at(d, -4 * h, h), at(d, 4 * h, h));
        line(at(d, -4 * h, h + w(through)), at(d, 4 * h, h + w(through)));
        line(at(d, -4 * h, h - w(lo)), at(d, -6 * h, h - w(lo)));
        line(at(d, -4 * h, h + w(in - lo)), at(d, -6 * h, h + w(in - lo)));
        // The two slanted lines meet at half the band's width, h + w(in / 2 - lo). At the approach
        // the tip is at 5.5h, inside the 6h end, so it is a notch; at the exit it is at 6.5h and
        // forms a point.
        line(at(d, -5.5 * h, h + w(in / 2 - lo)), at(d, -6 * h, h + w(in - lo)));
        line(at(d, -5.5 * h, h + w(in / 2 - lo)), at(d, -6 * h, h - w(lo)));
        line(at(d, 4 * h, h - w(li)), at(d, 6 * h, h - w(li)));
        line(at(d, 4 * h, h + w(out - li)), at(d, 6 * h, h + w(out - li)));
        line(at(d, 6.5 * h, h + w(out / 2 - li)), at(d, 6 * h, h + w(out - li)));
        line(at(d, 6.5 * h, h + w(out / 2 - li)), at(d, 6 * h, h - w(li)));
        const double m = h + w(out / 2 - li);
        const double rotation = d == kEW || d == kWE ? ge::kPi / 2 : 0.0;
        DL::Text(number(out), at(d, 5.5 * h, m), th, DL::kMidCenter, rotation);
        DL::Text(number(in), at(d, -5 * h, m), th, DL::kMidCenter, rotation);
        Ends& e = ends[d];
        e.a[0] = at(d, -4 * h, h);
        e.a[1] = at(d, -4 * h, h - w(lo));
        e.a[2] = at(d, -4 * h, h + w(through));
        e.a[3] = at(d, -4 * h, h + w(in - lo));
        e.e[0] = at(d, 4 * h, h);
        e.e[1] = at(d, 4 * h, h - w(li));
        e.e[2] = at(d, 4 * h, h + w(through));
        e.e[3] = at(d, 4 * h, h + w(out - li));
    }

    // The legend below and to the left of P.
    static const double kLegend[][2] = {{0, 0},   {-1, 0},   {-1, -1}, {-2, -1}, {-2, -2}, {-3, -2},
                                        {-3, -3}, {-4, -3},  {-4, -4}, {-5, -4}, {-5, -5}, {-5, -6},
                                        {-4, -6}, {-4, -7},  {-3, -7}, {-3, -8}, {-2, -8}, {-2, -9},
                                        {-1, -9}, {-1, -10}, {0, -10}};
    const AcGePoint2d c = p + AcGeVector2d(-4 * h, -4 * h);
    AcGePoint3dArray vertices;
    // The outline is a stepped rhomb in units of u. Its columns, from right to left, are 10, 8, 6,
    // 4 and 2 units high, and each height is the width of a band of that many thousands.
    for (const auto& v : kLegend)
        vertices.append(AcGePoint3d(c.x + v[0] * u, c.y + v[1] * u, 0));
    AcDbObjectId legend;
    KV::Create3dPline(AcDb::k3dSimplePoly, vertices, legend, 1);
    for (int i = 0; i < 5; ++i) {
        CString text;
        // The number is the height of column i; the text stands centred over it, 0.1u above its
        // top edge.
        text.Format(L"%d", 10 - 2 * i);
        DL::Text(text, c + AcGeVector2d((-0.5 - i) * u, (0.1 - i) * u), th, DL::kBottomCenter, 0.0);
    }

    // The arcs, two a movement; the second carries the volume.
    struct Movement {
        int from;
        bool fromApproach;
        int to;
        double label;
        double angle;
    };
    const TrafficRecord& ew = m_records[kEW];
    const TrafficRecord& we = m_records[kWE];
    // from side: approach ends (A) turn left (indices 0, 1), exit ends (E)
    // join on the right (indices 2, 3).
    const Movement movements[] = {
        {kEW, true, kNS, ew.leftOut, ge::kPi / 2},    {kEW, false, kNS, ew.rightIn, ge::kPi},
        {kSN, false, kEW, ew.rightOut, -ge::kPi / 2}, {kSN, true, kEW, ew.leftIn, -ge::kPi},
        {kNS, false, kWE, we.rightOut, -ge::kPi},     {kNS, true, kWE, we.leftIn, -ge::kPi / 2},
        {kWE, true, kSN, we.leftOut, -ge::kPi},       {kWE, false, kSN, we.rightIn, ge::kPi / 2},
    };
    for (const Movement& mv : movements) {
        for (int edge = 0; edge < 2; ++edge) {
            AcGePoint2d from, to;
            if (mv.fromApproach) {
                from = ends[mv.from].a[edge];
                to = ends[mv.to].e[edge];
            } else {
                // Right turns are drawn against the traffic, from the exit of one direction back
                // to the approach of the other. This keeps them counter-clockwise too, so one
                // positive bulge serves all arcs.
                from = ends[mv.from].e[2 + edge];
                to = ends[mv.to].a[2 + edge];
            }
            auto* arc = new AcDbPolyline();
            arc->addVertexAt(0, from, kArcBulge);
            arc->addVertexAt(1, to);
            AcDbObjectId id;
            // Once appended, the arc belongs to the database and must only be closed; if the
            // append fails it still belongs to this code and is deleted.
            if (KV::Append(arc, id) == Acad::eOk)
                arc->close();
            else
                delete arc;
            if (edge == 0 || mv.label == 0) continue;
            const AcGeCircArc2d curve(from, to, kArcBulge);
            const AcGePoint2d middle = curve.evalPoint((curve.startAng() + curve.endAng()) / 2);
            const AcGeVector2d radial = middle - curve.center();
            double tangent = std::atan2(radial.y, radial.x) + ge::kPi / 2;
            // Folds the tangent into 0 to pi, as fmod keeps the sign of a negative angle. For the
            // first movement with equal volumes the radius points to 135°, the tangent 225°
            // becomes 45°, and subtracting 90° turns the text to -45°.
            tangent = std::fmod(tangent, ge::kPi);
            if (tangent < 0) tangent += ge::kPi;
            DL::Text(number(mv.label), middle, th, DL::kTopCenter, tangent - mv.angle);
        }
    }
}
