// Rounding the kerb corners of a junction pass (kerbcorners.h).
#include "kerbfillet/fillets/kerbcorners.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/curves.h"
#include "drafting/fillet.h"
#include "drafting/glgeom.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/acutgeom.h"
#include "ge/getol.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kerbfillet {
namespace {

constexpr double kPi = std::numbers::pi;
// The temporary entity the drag transforms: a fillet or circle of this
// radius, shown scaled by its inverse times the radius.
constexpr double kDragRadius = 0.001;
constexpr double kDragScale = 1 / kDragRadius;
// The corner's small selection: the square of this half-diagonal about it.
constexpr double kCornerReach = 0.1;
// Pieces too small to fillet: lines shorter than this, arcs whose angles
// differ by less than 2π/1000.
constexpr double kShortestLine = 0.001;
constexpr double kSmallestSweep = 2 * kPi / 1000;
// The bisector of a LINE-LINE corner is taken through the points at this
// distance along the two lines.
constexpr double kBisectorReach = 10;
// What the largest LINE-LINE radius keeps clear of the shorter line's end.
constexpr double kMaxRadiusMargin = 0.01;
// The search for the point of an arc next to the corner: the first step,
// and the step below which it gives up (a corner in the middle of an arc).
constexpr double kFirstArcStep = kPi / 100;
constexpr double kSmallestArcStep = 1e-9;
// The angle tolerance of the host's on-arc test (gl_ptarc), which moves
// each end of an arc outward.
constexpr double kOnArcSlack = 1e-6;
// The shared end of two pieces for the quarter picks: ends this near on
// each axis.
constexpr double kSharedEnd = 0.1;
// Rounding to half units: fractions below the first go down, below the
// second to the half, the rest up.
constexpr double kDownBelow = 0.25;
constexpr double kHalfBelow = 0.75;
// acdbDisToF in decimal units.
constexpr int kDecimalUnits = 2;
// acedInitGet: any text is an answer.
constexpr int kAnyText = 128;

// The maximum as the drag callbacks print it for the corner being filleted.
CString g_maxText;

enum class Kind { kLine, kArc, kOther };

Kind KindOf(const ads_name entity) {
    CString type;
    KV::EntGetData(entity, 0, type);
    if (type.CompareNoCase(L"LINE") == 0) return Kind::kLine;
    if (type.CompareNoCase(L"ARC") == 0) return Kind::kArc;
    return Kind::kOther;
}

void Copy(const double from[3], double to[3]) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

double Distance(const double p[3], const double q[3]) {
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

double Direction(const double from[3], const double to[3]) {
    return std::atan2(to[1] - from[1], to[0] - from[0]);
}

// The point at the distance from p in the direction, z = 0.
void Polar(const double p[3], double angle, double distance, double out[3]) {
    out[0] = p[0] + distance * std::cos(angle);
    out[1] = p[1] + distance * std::sin(angle);
    out[2] = 0;
}

void Midpoint(const double p[3], const double q[3], double out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = (p[i] + q[i]) / 2;
}

double LineValue(const linfo& line, const double p[3]) {
    return line.a * p[0] + line.b * p[1] + line.c;
}

// The line's ends ordered so that the first is the one nearer the corner
// (a tie keeps them), its direction and coefficients made again.
void OrderFromCorner(linfo& line, const double corner[3]) {
    double start[3], end[3];
    Copy(line.start, start);
    Copy(line.end, end);
    if (Distance(corner, end) < Distance(corner, start)) std::swap(start, end);
    gl_line(&line, start, end);
    gl_line_coef(&line, start, end);
}

// T(centre) · S(1000 × radius) · T(−from): the drag entity about `from`
// shown as the fillet of the radius about the centre.
void FilletMatrix(const double centre[3], double radius, const double from[3], ads_matrix matrix) {
    double to[4][4], back[4][4], unit[4][4], scale[4][4], m[4][4];
    gl_mat_trans(to, centre[0], centre[1], centre[2]);
    gl_mat_trans(back, -from[0], -from[1], -from[2]);
    gl_mat_ident(unit);
    gl_mat_scal(scale, kDragScale * radius, unit);
    scale[3][3] = 1;
    gl_matXmat(m, to, scale);
    gl_matXmat(m, m, back);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            matrix[r][k] = m[r][k];
}

// Moves the rubber band from the corner to the cursor.
void MoveRubberBand(const double cursor[3]) {
    FilletDragState& s = DragState();
    acedGrDraw(s.corner, s.cursor, -1, 0);
    Copy(cursor, s.cursor);
    acedGrDraw(s.corner, s.cursor, -1, 0);
}

void ShowRadius(double radius) {
    acutPrintf(L"\r倒角半径(最大半径为%s)<%.2lf米>: ", g_maxText.GetString(), radius);
}

// The radius when no circle goes through the cursor: the pass's last one
// while it fits, else none.
double FallbackRadius() {
    const FilletDragState& s = DragState();
    return s.lastRadius <= s.maxRadius ? s.lastRadius : 0;
}

// Whether exactly one of the two directions θ0 ± k·step lies on the arc.
bool OneSideOnArc(const atype& arc, double from, double offset, double out[3]) {
    double plus[3], minus[3];
    gl_pt_oncirc(plus, &arc, gl_fixang(from + offset));
    gl_pt_oncirc(minus, &arc, gl_fixang(from - offset));
    const bool onPlus = gl_ptarc(arc.sa, arc.ea, plus, &arc) != 0;
    const bool onMinus = gl_ptarc(arc.sa, arc.ea, minus, &arc) != 0;
    if (onPlus == onMinus) return false;
    Copy(onPlus ? plus : minus, out);
    return true;
}

// The point of the arc next to the corner: the first k (1, 2, … up to
// π/step) for which exactly one of the directions θ0 ± k·step from the
// arc's centre lies on the arc, halving the step after each k that passes
// π/step. Which side lies on the arc changes only where a direction crosses
// an end of the arc, so of each step's k only the first and those just past
// an end are tried. False when the step falls below the smallest (the
// corner is in the middle of the arc); step is where the search ended.
bool PointNextToCorner(const atype& arc, const double corner[3], double& step, double q[3]) {
    const double from = gl_ang_ptcirc(corner, &arc);
    const double ends[] = {gl_fixang(arc.sa - from), gl_fixang(arc.ea - from), gl_fixang(from - arc.sa),
                           gl_fixang(from - arc.ea)};
    for (; step >= kSmallestArcStep; step /= 2) {
        const double last = std::floor(kPi / step);
        std::vector<double> tried = {1};
        for (double end : ends)
            for (double slack : {-2 * kOnArcSlack, 0.0, 2 * kOnArcSlack}) {
                const double k0 = std::floor((end + slack) / step);
                for (double k = k0 - 1; k <= k0 + 2; ++k)
                    if (k >= 1 && k <= last) tried.push_back(k);
            }
        std::sort(tried.begin(), tried.end());
        for (double k : tried)
            if (OneSideOnArc(arc, from, k * step, q)) return true;
    }
    return false;
}

// The corner's two pieces as the drag callbacks use them.
struct Pieces {
    ads_name one = {0, 0}, two = {0, 0};
    Kind kind1 = Kind::kOther, kind2 = Kind::kOther;
};

enum class Corner { kDone, kSkipped, kEndCommand };

void Erase(const SelectionSet& set) {
    if (set.Has()) acedCommand(RTSTR, L".erase", RTPICKS, set.Name(), RTSTR, L"", RTNONE);
}

bool LastEntity(ads_name out) {
    return acdbEntLast(out) == RTNORM;
}

bool CentreOf(const ads_name entity, double centre[3]) {
    modulekit::RbChain data(acdbEntGet(entity));
    const resbuf* rb = FindGroupRb(data.get(), 10);
    if (rb == nullptr) return false;
    Copy(rb->resval.rpoint, centre);
    return true;
}

// The LINE-LINE corner: its point, the sides and the largest radius, and the
// small fillet the drag shows. False for parallel lines.
bool PrepareLineLine(SelectionSet& dragSet) {
    FilletDragState& s = DragState();
    double corner[3];
    if (acdbInters(s.line1.start, s.line1.end, s.line2.start, s.line2.end, 0, corner) != RTNORM) return false;
    Copy(corner, s.corner);
    OrderFromCorner(s.line1, corner);
    OrderFromCorner(s.line2, corner);
    const double a1 = Direction(corner, s.line1.end);
    const double a2 = Direction(corner, s.line2.end);
    Midpoint(s.line1.end, s.line2.end, s.sidePoint);
    s.sidePoint[2] = 0;
    s.maxRadius = std::min(Distance(corner, s.line1.end), Distance(corner, s.line2.end));
    double along1[3], along2[3], middle[3];
    Polar(corner, a1, kBisectorReach, along1);
    Polar(corner, a2, kBisectorReach, along2);
    Midpoint(along1, along2, middle);
    middle[2] = 0;
    s.bisectorAngle = Direction(corner, middle);
    s.halfAngle = std::fabs(s.bisectorAngle - a1);
    if (s.halfAngle > kPi) s.halfAngle = 2 * kPi - s.halfAngle;
    s.maxRadius = s.maxRadius * std::tan(s.halfAngle) - kMaxRadiusMargin;

    double p1[3], p2[3], p3[3];
    Polar(corner, a1, kDragRadius / std::tan(s.halfAngle), p1);
    Polar(corner, s.bisectorAngle, (1 - std::sin(s.halfAngle)) * kDragRadius / std::sin(s.halfAngle), p2);
    Polar(corner, a2, kDragRadius / std::tan(s.halfAngle), p3);
    acedCommand(RTSTR, L".arc", RT3DPOINT, p1, RT3DPOINT, p2, RT3DPOINT, p3, RTNONE);
    ads_name arc;
    if (!LastEntity(arc) || !CentreOf(arc, s.dragCentre)) return false;
    dragSet.Make(arc);
    return true;
}

// The other three cases: the meeting point nearest the listed corner, the
// points next to it on each piece, the largest radius, and the small circle
// the drag shows.
Corner PrepareWithArc(const Pieces& pieces, const AcGePoint3dArray& met, const double listed[3],
                      SelectionSet& dragSet) {
    FilletDragState& s = DragState();
    if (met.isEmpty()) {
        DebugPrintf(L"\nkerbfillet: the pieces at the corner do not meet");
        return Corner::kSkipped;
    }
    AcGePoint3d nearest = met[0];
    if (met.length() > 1 && met[1].distanceTo(AcGePoint3d(listed[0], listed[1], listed[2])) <
                                nearest.distanceTo(AcGePoint3d(listed[0], listed[1], listed[2])))
        nearest = met[1];
    const double corner[3] = {nearest.x, nearest.y, nearest.z};
    Copy(corner, s.corner);

    double point1[3], point2[3];
    double step = kFirstArcStep;
    const auto sidePointOf = [&](Kind kind, linfo& line, const atype& arc, double out[3]) {
        if (kind == Kind::kLine) {
            OrderFromCorner(line, corner);
            for (int i = 0; i < 3; ++i)
                out[i] = corner[i] + (line.end[i] - corner[i]) / 2;
            return true;
        }
        return PointNextToCorner(arc, corner, step, out);
    };
    if (!sidePointOf(pieces.kind1, s.line1, s.arc1, point1) ||
        !sidePointOf(pieces.kind2, s.line2, s.arc2, point2)) {
        DebugPrintf(L"\nkerbfillet: the corner lies in the middle of an arc");
        return Corner::kSkipped;
    }
    Midpoint(point1, point2, s.sidePoint);

    bool isReal = false;
    double largest = 0;
    if (!LargestFilletRadius(pieces.one, point1, pieces.two, point2, isReal, largest))
        return Corner::kEndCommand;
    s.maxRadius = isReal ? largest : kFallbackMaxRadius;

    acedCommand(RTSTR, L".circle", RT3DPOINT, corner, RTREAL, kDragRadius, RTNONE);
    ads_name circle;
    if (!LastEntity(circle) || !CentreOf(circle, s.dragCentre)) return Corner::kSkipped;
    dragSet.Make(circle);
    return Corner::kDone;
}

// Asks for the radius over the drag: true with it (radius of DragState), and
// whether it was typed; false when the user cancelled.
bool ChooseRadius(const SelectionSet& dragSet, int (*callback)(ads_point, ads_matrix), bool& typed) {
    FilletDragState& s = DragState();
    const CString prompt = L"\n倒角半径(最大半径为" + g_maxText + L")<>:";
    while (true) {
        Copy(s.corner, s.cursor);
        acedGrDraw(s.corner, s.cursor, -1, 0);
        acedInitGet(kAnyText, nullptr);
        ads_point picked;
        const int rc = acedDragGen(dragSet.Name(), prompt, 0, callback, picked);
        if (rc == RTCAN) {
            acedGrDraw(s.corner, s.cursor, -1, 0);
            return false;
        }
        bool accepted = false;
        if (rc == RTNORM || rc == RTNONE) {
            typed = false;
            accepted = true;
        } else if (rc == RTSTR) {
            typed = true;
            wchar_t text[512] = {0};
            acedGetInput(text, 512);
            ads_real value = 0;
            if (text[0] == 0) {
                typed = false;
                accepted = true;
            } else if (acdbDisToF(text, kDecimalUnits, &value) != RTNORM) {
                acutPrintf(L"\n非法输入!");
            } else if (AboveMaximum(value, s.maxRadius)) {
                acutPrintf(L"\n倒角半径不能大于最大半径!");
            } else if (value < 0) {
                acutPrintf(L"\n倒角半径不能为负!");
            } else {
                s.radius = value;
                accepted = true;
            }
        }
        acedGrDraw(s.corner, s.cursor, -1, 0);
        if (accepted) return true;
    }
}

Corner FilletCorner(const double listed[3], JunctionPass& pass) {
    FilletDragState& s = DragState();
    double from[3], to[3];
    Polar(listed, kPi / 4, kCornerReach, from);
    Polar(listed, 5 * kPi / 4, kCornerReach, to);
    from[2] = to[2] = listed[2];
    SelectionSet small;
    if (!small.Select(L"C", from, to, pass.filter)) return Corner::kSkipped;

    // Pieces too small to fillet are left out.
    for (std::int32_t i = 0; i < small.Length();) {
        ads_name member;
        if (!small.Member(i, member)) break;
        bool tiny = false;
        const Kind kind = KindOf(member);
        double normal[3];
        if (kind == Kind::kLine) {
            linfo line{};
            gl_getline(member, &line, normal);
            tiny = Distance(line.start, line.end) < kShortestLine;
        } else if (kind == Kind::kArc) {
            atype arc{};
            ozm_getarc(member, &arc, normal);
            tiny = std::fabs(arc.ea - arc.sa) < kSmallestSweep;
        }
        if (tiny)
            acedSSDel(member, small.Name());
        else
            ++i;
    }
    if (small.Length() < 2) return Corner::kSkipped;

    Pieces pieces;
    small.Member(0, pieces.one);
    small.Member(1, pieces.two);
    AcGePoint3dArray met;
    KV::GetEntIntersect(pieces.one, pieces.two, met);
    if (acedSSMemb(pieces.one, pass.processed) == RTNORM || acedSSMemb(pieces.two, pass.processed) == RTNORM)
        return Corner::kSkipped;
    acedSSAdd(pieces.one, pass.processed, pass.processed);
    acedSSAdd(pieces.two, pass.processed, pass.processed);
    KV::RedrawSS(small.Name(), 3);
    struct Unhighlight {
        const SelectionSet& set;
        ~Unhighlight() { KV::RedrawSS(set.Name(), 4); }
    } unhighlight{small};

    double normal[3];
    pieces.kind1 = KindOf(pieces.one);
    pieces.kind2 = KindOf(pieces.two);
    const auto read = [&](Kind kind, const ads_name name, linfo& line, atype& arc) {
        if (kind == Kind::kLine) gl_getline(name, &line, normal);
        if (kind == Kind::kArc) ozm_getarc(name, &arc, normal);
        return kind != Kind::kOther;
    };
    if (!read(pieces.kind1, pieces.one, s.line1, s.arc1) || !read(pieces.kind2, pieces.two, s.line2, s.arc2))
        return Corner::kEndCommand;
    const bool line1 = pieces.kind1 == Kind::kLine, line2 = pieces.kind2 == Kind::kLine;
    DebugPrintf(line1 ? (line2 ? L"\nLINE-LINE" : L"\nLINE-ARC") : (line2 ? L"\nARC-LINE" : L"\nARC-ARC"));

    SelectionSet drag;
    int (*callback)(ads_point, ads_matrix) = nullptr;
    if (line1 && line2) {
        if (!PrepareLineLine(drag)) return Corner::kSkipped;
        callback = DragFilletLineLine;
    } else {
        const Corner prepared = PrepareWithArc(pieces, met, listed, drag);
        if (prepared != Corner::kDone) return prepared;
        callback = line1 ? DragFilletLineArc : (line2 ? DragFilletArcLine : DragFilletArcArc);
    }

    g_maxText = MaxRadiusText(s.maxRadius);
    bool typed = false;
    const bool chosen = ChooseRadius(drag, callback, typed);
    Erase(drag);
    drag.Free();
    if (!chosen || s.radius == 0) return Corner::kDone;

    s.lastRadius = s.radius;
    double pick1[3], pick2[3];
    Copy(s.tangent1, pick1);
    Copy(s.tangent2, pick2);
    if (typed) QuarterPickPoints(pieces.one, pick1, pieces.two, pick2);
    ads_name arc;
    if (FilletPieces(s.radius, pieces.one, pick1, pieces.two, pick2, arc)) DropRoadData(arc);
    return Corner::kDone;
}

// The arc's end points and the middle of the counter-clockwise arc between
// two of its points.
struct ArcPoints {
    circ circle{};
    double start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
    void Middle(const double p[3], const double q[3], double out[3]) const {
        gl_pt_oncirc(out, &circle, Direction(p, q) - kPi / 2);
    }
};

// A piece's ends as QuarterPickPoints reads them; false for another kind.
bool EndsOf(const ads_name piece, bool& isArc, ArcPoints& arc) {
    modulekit::RbChain data(acdbEntGet(piece));
    const resbuf* type = FindGroupRb(data.get(), 0);
    if (type == nullptr || type->resval.rstring == nullptr) return false;
    const CString kind = type->resval.rstring;
    const resbuf* p10 = FindGroupRb(data.get(), 10);
    if (p10 == nullptr) return false;
    if (kind.CompareNoCase(L"LINE") == 0) {
        const resbuf* p11 = FindGroupRb(data.get(), 11);
        if (p11 == nullptr) return false;
        isArc = false;
        Copy(p10->resval.rpoint, arc.start);
        Copy(p11->resval.rpoint, arc.end);
        return true;
    }
    if (kind.CompareNoCase(L"ARC") != 0) return false;
    const resbuf* r = FindGroupRb(data.get(), 40);
    const resbuf* a = FindGroupRb(data.get(), 50);
    const resbuf* b = FindGroupRb(data.get(), 51);
    if (r == nullptr || a == nullptr || b == nullptr) return false;
    isArc = true;
    Copy(p10->resval.rpoint, arc.circle.cen);
    arc.circle.r = r->resval.rreal;
    gl_pt_oncirc(arc.start, &arc.circle, a->resval.rreal);
    gl_pt_oncirc(arc.end, &arc.circle, b->resval.rreal);
    arc.start[2] = arc.end[2] = arc.circle.cen[2];
    return true;
}

} // namespace

double RoundRadius(double raw, double maxRadius) {
    const double whole = std::trunc(raw);
    const double fraction = raw - whole;
    double rounded = whole + 1;
    if (fraction >= 0 && fraction < kDownBelow)
        rounded = whole;
    else if (fraction >= kDownBelow && fraction < kHalfBelow)
        rounded = whole + 0.5;
    return std::min(rounded, maxRadius);
}

bool AboveMaximum(double value, double maxRadius) {
    return value - maxRadius > ge::kRelTol * std::max(1.0, std::fabs(maxRadius));
}

CString MaxRadiusText(double maxRadius) {
    CString text;
    text.Format(L"%.3f", maxRadius);
    return text.Left(text.GetLength() - 1);
}

int DragFilletLineLine(ads_point cursor, ads_matrix matrix) {
    MoveRubberBand(cursor);
    FilletDragState& s = DragState();
    const linfo& l1 = s.line1;
    const linfo& l2 = s.line2;
    double raw = 0;
    bool found = LineValue(l1, cursor) * LineValue(l1, s.sidePoint) >= 0 &&
                 LineValue(l2, cursor) * LineValue(l2, s.sidePoint) >= 0;
    if (found) {
        const double s1 = std::sqrt(l1.a * l1.a + l1.b * l1.b) * (LineValue(l1, cursor) > 0 ? 1 : -1);
        const double s2 = std::sqrt(l2.a * l2.a + l2.b * l2.b) * (LineValue(l2, cursor) > 0 ? 1 : -1);
        const double det = l1.a * l2.b - l1.b * l2.a;
        const double e = l2.a * s1 - s2 * l1.a;
        const double h = l2.b * s1 - s2 * l1.b;
        const double d = l1.a * l2.c - l2.a * l1.c + det * cursor[1];
        const double g = l1.b * l2.c - l2.b * l1.c - det * cursor[0];
        const double a = e * e + h * h - det * det;
        const double b = 2 * (e * d + h * g);
        const double c = d * d + g * g;
        const double discriminant = b * b - 4 * a * c;
        found = a != 0 && discriminant >= 0;
        if (found) raw = (std::sqrt(discriminant) - b) / (2 * a);
    }
    s.radius = found ? RoundRadius(raw, s.maxRadius) : FallbackRadius();
    double centre[3];
    Polar(s.corner, s.bisectorAngle, s.radius / std::sin(s.halfAngle), centre);
    centre[2] = 0;
    gl_pt_pq2l2d(s.tangent1, centre, &s.line1);
    gl_pt_pq2l2d(s.tangent2, centre, &s.line2);
    s.tangent1[2] = s.tangent2[2] = 0;
    ShowRadius(s.radius);
    FilletMatrix(centre, s.radius, s.dragCentre, matrix);
    return RTNORM;
}

int DragFilletArcLine(ads_point cursor, ads_matrix matrix) {
    MoveRubberBand(cursor);
    FilletDragState& s = DragState();
    double centre[3] = {s.corner[0], s.corner[1], s.corner[2]}, raw = 0;
    if (ozm_al_circle(cursor, s.sidePoint, s.arc1, s.line2, centre, s.tangent1, s.tangent2, &raw) == RTNORM)
        s.radius = RoundRadius(raw, s.maxRadius);
    else
        s.radius = FallbackRadius();
    ozm_al_cen(s.dragCentre, s.sidePoint, s.radius, s.arc1, s.line2, centre, s.tangent1, s.tangent2);
    ShowRadius(s.radius);
    FilletMatrix(centre, s.radius, s.dragCentre, matrix);
    return RTNORM;
}

int DragFilletLineArc(ads_point cursor, ads_matrix matrix) {
    MoveRubberBand(cursor);
    FilletDragState& s = DragState();
    double centre[3] = {s.corner[0], s.corner[1], s.corner[2]}, raw = 0;
    if (ozm_al_circle(cursor, s.sidePoint, s.arc2, s.line1, centre, s.tangent2, s.tangent1, &raw) == RTNORM)
        s.radius = RoundRadius(raw, s.maxRadius);
    else
        s.radius = FallbackRadius();
    ozm_al_cen(s.dragCentre, s.sidePoint, s.radius, s.arc2, s.line1, centre, s.tangent2, s.tangent1);
    ShowRadius(s.radius);
    FilletMatrix(centre, s.radius, s.dragCentre, matrix);
    return RTNORM;
}

int DragFilletArcArc(ads_point cursor, ads_matrix matrix) {
    MoveRubberBand(cursor);
    FilletDragState& s = DragState();
    double centre[3] = {s.corner[0], s.corner[1], s.corner[2]}, raw = 0;
    if (ozm_aa_circle(cursor, s.sidePoint, s.arc1, s.arc2, centre, s.tangent1, s.tangent2, &raw) == RTNORM &&
        raw > 0)
        s.radius = RoundRadius(raw, s.maxRadius);
    else
        s.radius = FallbackRadius();
    ozm_aa_cen(s.dragCentre, s.sidePoint, s.radius, s.arc1, s.arc2, centre, s.tangent1, s.tangent2);
    ShowRadius(s.radius);
    FilletMatrix(centre, s.radius, s.dragCentre, matrix);
    return RTNORM;
}

void QuarterPickPoints(const ads_name piece1, double pick1[3], const ads_name piece2, double pick2[3]) {
    bool arc1 = false, arc2 = false;
    ArcPoints one, two;
    if (!EndsOf(piece1, arc1, one) || !EndsOf(piece2, arc2, two)) return;
    // The first near pair of ends: start-start, start-end, end-start, end-end.
    const double* ends1[] = {one.start, one.start, one.end, one.end};
    const double* ends2[] = {two.start, two.end, two.start, two.end};
    int pair = -1;
    for (int i = 0; i < 4 && pair < 0; ++i)
        if (PointsNear(ends1[i], ends2[i], kSharedEnd)) pair = i;
    if (pair < 0) return;
    const auto quarter = [](bool isArc, const ArcPoints& piece, bool atStart, double out[3]) {
        const double* shared = atStart ? piece.start : piece.end;
        const double* other = atStart ? piece.end : piece.start;
        if (!isArc) {
            for (int i = 0; i < 3; ++i)
                out[i] = (3 * shared[i] + other[i]) / 4;
            return;
        }
        double middle[3];
        piece.Middle(piece.start, piece.end, middle);
        if (atStart)
            piece.Middle(piece.start, middle, out);
        else
            piece.Middle(middle, piece.end, out);
    };
    quarter(arc1, one, pair < 2, pick1);
    quarter(arc2, two, pair % 2 == 0, pick2);
}

bool LargestFilletRadius(const ads_name piece1, const double point1[3], const ads_name piece2,
                         const double point2[3], bool& isReal, double& radius) {
    // The picks are the search's working storage: copies go in.
    double pick1[3] = {point1[0], point1[1], point1[2]};
    double pick2[3] = {point2[0], point2[1], point2[2]};
    double found = 0;
    isReal = KV::js_f_max(piece1, pick1, piece2, pick2, found);
    if (isReal) radius = found;
    return true;
}

bool FilletPieces(double radius, const ads_name piece1, const double pick1[3], const ads_name piece2,
                  const double pick2[3], ads_name arc) {
    ads_name before = {0, 0};
    const bool hadLast = LastEntity(before);
    acedCommand(RTSTR, L".fillet", RTSTR, L"r", RTREAL, radius, RTNONE);
    acedCommand(RTSTR, L".fillet", RTLB, RTENAME, piece1, RT3DPOINT, pick1, RTLE, RTLB, RTENAME, piece2,
                RT3DPOINT, pick2, RTLE, RTNONE);
    if (!LastEntity(arc) || (hadLast && arc[0] == before[0] && arc[1] == before[1])) return false;
    return KindOf(arc) == Kind::kArc;
}

void DropRoadData(const ads_name entity) {
    const modulekit::RbChain args(acutBuildList(RTENAME, entity, RTSTR, kRoadApp, RTNONE));
    KV::KZSJXZ(args.get());
}

bool FilletCorners(const AcGePoint3dArray& corners, JunctionPass& pass) {
    for (const AcGePoint3d& corner : corners) {
        const double listed[3] = {corner.x, corner.y, corner.z};
        if (FilletCorner(listed, pass) == Corner::kEndCommand) return false;
    }
    return true;
}

} // namespace kerbfillet
