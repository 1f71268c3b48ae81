#include "base/interaction.h"
#include "curvegeom.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/dbhatch.h"
#include "db/dbspline.h"
#include "dxfitems.h"
#include "ge/circarc2d.h"
#include "ge/elliparc2d.h"
#include "ge/knotvector.h"
#include "ge/line2d.h"
#include "ge/matrix2d.h"
#include "ge/nurbcurve2d.h"
#include "hatchpat.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace dbgeom;

namespace {

using dxfimpl::pointOf;

struct Loop {
    Adesk::Int32 type = AcDbHatch::kDefault;
    // Polyline loops.
    AcGePoint2dArray verts;
    AcGeDoubleArray bulges;
    // Edge loops: owned copies.
    std::vector<std::unique_ptr<AcGeCurve2d>> edges;
    AcGeIntArray edgeTypes;
    // Edges read from a file: their numbers as the file gave them and as
    // the edge made of them gives them back (edgeNumbers). An edge that
    // still gives back the same was not changed and is written as read
    // (angles and end points through sines and cosines drift in their last
    // digits). Empty, or one for each edge.
    struct ReadEdge {
        std::vector<double> read, made;
    };
    std::vector<ReadEdge> readEdges;
    bool isPolyline() const { return (type & AcDbHatch::kPolyline) != 0; }

    Loop() = default;
    Loop(const Loop& o)
        : type(o.type), verts(o.verts), bulges(o.bulges), edgeTypes(o.edgeTypes), readEdges(o.readEdges) {
        for (const auto& e : o.edges)
            edges.emplace_back(e->copy());
    }
    Loop& operator=(const Loop& o) {
        Loop tmp(o);
        std::swap(type, tmp.type);
        std::swap(verts, tmp.verts);
        std::swap(bulges, tmp.bulges);
        std::swap(edges, tmp.edges);
        std::swap(edgeTypes, tmp.edgeTypes);
        std::swap(readEdges, tmp.readEdges);
        return *this;
    }
};

// Sampling of curved edges (points per full turn).
constexpr int kTurnSamples = 256;

void sampleArc(const AcGePoint2d& c, double r, double a0, double sweep, std::vector<AcGePoint2d>& out,
               bool withStart) {
    int n = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / kTwoPi * kTurnSamples)));
    for (int i = withStart ? 0 : 1; i <= n; ++i) {
        double a = a0 + sweep * i / n;
        out.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
}

void sampleCurve(const AcGeCurve2d* c, std::vector<AcGePoint2d>& out, bool withStart) {
    AcGePoint2dArray pts;
    c->getSamplePoints(kTurnSamples / 4, pts);
    for (int i = withStart ? 0 : 1; i < pts.length(); ++i)
        out.push_back(pts[i]);
}

// The outline of a loop (closed, first point not repeated) and its signed
// area, arcs exactly.
double loopOutline(const Loop& l, std::vector<AcGePoint2d>& out) {
    out.clear();
    double area = 0;
    // Relative to the loop's first point, so that survey coordinates keep
    // their digits.
    bool haveRef = false;
    AcGePoint2d ref;
    auto shoelace = [&](const AcGePoint2d& a, const AcGePoint2d& b) {
        if (!haveRef) {
            ref = a;
            haveRef = true;
        }
        area += ((a.x - ref.x) * (b.y - ref.y) - (b.x - ref.x) * (a.y - ref.y)) / 2;
    };
    if (l.isPolyline()) {
        int n = l.verts.length();
        for (int i = 0; i < n; ++i) {
            const AcGePoint2d& p0 = l.verts[i];
            const AcGePoint2d& p1 = l.verts[(i + 1) % n];
            double b = i < l.bulges.length() ? l.bulges[i] : 0.0;
            shoelace(p0, p1);
            ge::BulgeArc arc;
            if (n > 1 && ge::bulgeToArc(p0, p1, b, ge::kTightTol, arc)) {
                const double r = arc.radius, sweep = arc.sweep;
                area += r * r / 2 * (sweep - std::sin(sweep));
                sampleArc(arc.center, r, arc.startAngle, sweep, out, true);
                out.pop_back();
            } else {
                out.push_back(p0);
            }
        }
        return area;
    }
    // Edge loops: lines and circular arcs exactly, other edges by samples;
    // gaps between one edge's end and the next one's start are closed by
    // chords.
    std::vector<AcGePoint2d> ends; // each edge's end point
    for (size_t i = 0; i < l.edges.size(); ++i) {
        const AcGeCurve2d* e = l.edges[i].get();
        int type = i < static_cast<size_t>(l.edgeTypes.length()) ? l.edgeTypes[static_cast<int>(i)] : 0;
        AcGePoint2d start;
        if (type == AcDbHatch::kCirArc) {
            auto* arc = static_cast<const AcGeCircArc2d*>(e);
            AcGePoint2d s = arc->startPoint(), t = arc->endPoint();
            double sweep = arc->endAng() - arc->startAng();
            if (arc->isClockWise()) sweep = -sweep;
            shoelace(s, t);
            area += arc->radius() * arc->radius() / 2 * (sweep - std::sin(sweep));
            double a0 = angleOf(s.x - arc->center().x, s.y - arc->center().y);
            start = s;
            if (!ends.empty()) shoelace(ends.back(), start);
            sampleArc(arc->center(), arc->radius(), a0, sweep, out, true);
            ends.push_back(t);
        } else {
            std::vector<AcGePoint2d> pts;
            if (type == AcDbHatch::kLine) {
                auto* seg = static_cast<const AcGeLineSeg2d*>(e);
                pts = {seg->startPoint(), seg->endPoint()};
            } else {
                sampleCurve(e, pts, true);
            }
            if (pts.empty()) continue;
            if (!ends.empty()) shoelace(ends.back(), pts.front());
            for (size_t k = 1; k < pts.size(); ++k)
                shoelace(pts[k - 1], pts[k]);
            out.insert(out.end(), pts.begin(), pts.end());
            ends.push_back(pts.back());
        }
    }
    if (!out.empty() && !ends.empty()) shoelace(ends.back(), out.front());
    std::vector<AcGePoint2d> clean;
    for (const AcGePoint2d& p : out)
        if (clean.empty() || !clean.back().isEqualTo(p)) clean.push_back(p);
    if (clean.size() > 1 && clean.front().isEqualTo(clean.back())) clean.pop_back();
    out = clean;
    return area;
}

bool inside(const std::vector<AcGePoint2d>& poly, const AcGePoint2d& p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const AcGePoint2d &a = poly[i], &b = poly[j];
        // p lies left of where the edge crosses its level: the exact side
        if ((a.y > p.y) != (b.y > p.y) && ge::sideOfLine(a, b, p) == (b.y > a.y ? 1 : -1)) in = !in;
    }
    return in;
}

} // namespace

struct AcDbHatch::Data {
    double elevation = 0;
    AcGeVector3d normal{0, 0, 1};
    HatchPatternType patType = kPreDefined;
    std::wstring patName = L"SOLID";
    double angle = 0, scale = 1, space = 1;
    bool isDouble = false, associative = false;
    HatchStyle style = kNormal;
    std::vector<Loop> loops;
    AcDbObjectIdArray assocIds;
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> lines; // evaluated pattern
    std::vector<dbhatch::PatternLine> defs;                 // the pattern's line families
    // As a file gives them: the seed points, the pixel size and the
    // gradient's groups (450 to 470 with its colours, 63 and 421).
    std::vector<AcGePoint2d> seeds;
    double pixelSize = 0;
    bool hasPixelSize = false;
    struct Group {
        int code;
        double real;
        long long integer;
        std::wstring text;
    };
    std::vector<Group> gradient;
    // The pattern's angle (52) and its line families' (53) as a file gives
    // them, in degrees, with the angle each gave: an angle still the same is
    // written as read (degrees to radians and back drift in the last digit).
    struct ReadAngle {
        double radians = std::nan(""), degrees = 0;
        double degreesOf(double now) const { return now == radians ? degrees : now * 180 / kPi; }
    };
    ReadAngle readAngle;
    std::vector<ReadAngle> readDefAngles;

    // The families for the current pattern settings; a pattern this program
    // does not know keeps the families it came with.
    void placePattern() {
        std::vector<dbhatch::PatternLine> placed;
        if (dbhatch::placedPattern(patType, patName, angle, scale, space, isDouble, placed))
            defs = std::move(placed);
    }
};

ACRX_DXF_DEFINE_MEMBERS(AcDbHatch, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, HATCH,
                        "Host Classes")

AcDbHatch::AcDbHatch() : mData(new Data) {
    mData->placePattern();
}
AcDbHatch::~AcDbHatch() {
    delete mData;
}

double AcDbHatch::elevation() const {
    return mData->elevation;
}
Acad::ErrorStatus AcDbHatch::setElevation(double e) {
    assertWriteEnabled();
    mData->elevation = e;
    return Acad::eOk;
}
AcGeVector3d AcDbHatch::normal() const {
    return mData->normal;
}
Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->normal = n.normal();
    return Acad::eOk;
}
AcDbHatch::HatchPatternType AcDbHatch::patternType() const {
    return mData->patType;
}
const wchar_t* AcDbHatch::patternName() const {
    return mData->patName.c_str();
}
Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType t, const wchar_t* name) {
    if (name == nullptr || t < kUserDefined || t > kCustomDefined) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->patType = t;
    mData->patName = name;
    for (auto& ch : mData->patName)
        ch = static_cast<wchar_t>(std::towupper(ch));
    mData->defs.clear();
    mData->placePattern();
    return Acad::eOk;
}
bool AcDbHatch::isSolidFill() const {
    // Other programs name the solid fill "_SOLID" as well.
    const std::wstring& n = mData->patName;
    return mData->patType == kPreDefined && (n == L"SOLID" || n == L"_SOLID");
}
double AcDbHatch::patternAngle() const {
    return mData->angle;
}
Acad::ErrorStatus AcDbHatch::setPatternAngle(double a) {
    assertWriteEnabled();
    mData->angle = a;
    mData->placePattern();
    return Acad::eOk;
}
double AcDbHatch::patternScale() const {
    return mData->scale;
}
Acad::ErrorStatus AcDbHatch::setPatternScale(double s) {
    if (!(s > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->scale = s;
    mData->placePattern();
    return Acad::eOk;
}
double AcDbHatch::patternSpace() const {
    return mData->space;
}
Acad::ErrorStatus AcDbHatch::setPatternSpace(double s) {
    if (!(s > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->space = s;
    mData->placePattern();
    return Acad::eOk;
}
bool AcDbHatch::patternDouble() const {
    return mData->isDouble;
}
Acad::ErrorStatus AcDbHatch::setPatternDouble(bool d) {
    assertWriteEnabled();
    mData->isDouble = d;
    mData->placePattern();
    return Acad::eOk;
}
int AcDbHatch::numPatternDefinitions() const {
    return static_cast<int>(mData->defs.size());
}
Acad::ErrorStatus AcDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                                    double& offsetX, double& offsetY,
                                                    AcGeDoubleArray& dashes) const {
    if (index < 0 || index >= numPatternDefinitions()) return Acad::eInvalidIndex;
    const dbhatch::PatternLine& l = mData->defs[static_cast<size_t>(index)];
    angle = l.angle, baseX = l.baseX, baseY = l.baseY, offsetX = l.offsetX, offsetY = l.offsetY;
    dashes.setLogicalLength(0);
    for (double d : l.dashes)
        dashes.append(d);
    return Acad::eOk;
}
AcDbHatch::HatchStyle AcDbHatch::hatchStyle() const {
    return mData->style;
}
Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle s) {
    if (s < kNormal || s > kIgnore) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->style = s;
    return Acad::eOk;
}
bool AcDbHatch::associative() const {
    return mData->associative;
}
Acad::ErrorStatus AcDbHatch::setAssociative(bool a) {
    assertWriteEnabled();
    mData->associative = a;
    if (!a) mData->assocIds.setLogicalLength(0);
    return Acad::eOk;
}
AcDbObjectIdArray AcDbHatch::associativeIds() const {
    return mData->assocIds;
}
Acad::ErrorStatus AcDbHatch::setAssociativeIds(const AcDbObjectIdArray& ids) {
    assertWriteEnabled();
    mData->assocIds = ids;
    return Acad::eOk;
}

int AcDbHatch::numLoops() const {
    return static_cast<int>(mData->loops.size());
}
Acad::ErrorStatus AcDbHatch::insertLoopAt(int at, Adesk::Int32 type, const AcGePoint2dArray& verts,
                                          const AcGeDoubleArray& bulges) {
    if (at < 0 || at > numLoops()) return Acad::eInvalidIndex;
    if (verts.length() < 2 || (bulges.length() != 0 && bulges.length() != verts.length()))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    Loop l;
    l.type = type | kPolyline;
    l.verts = verts;
    l.bulges = bulges;
    // A closing vertex equal to the first is dropped: loops are closed.
    if (l.verts.length() > 2 && l.verts.first().isEqualTo(l.verts.last())) {
        l.verts.removeLast();
        if (l.bulges.length()) l.bulges.removeLast();
    }
    while (l.bulges.length() < l.verts.length())
        l.bulges.append(0.0);
    mData->loops.insert(mData->loops.begin() + at, std::move(l));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::insertLoopAt(int at, Adesk::Int32 type, const AcGeVoidPointerArray& edgePtrs,
                                          const AcGeIntArray& edgeTypes) {
    if (at < 0 || at > numLoops()) return Acad::eInvalidIndex;
    if (edgePtrs.isEmpty() || edgePtrs.length() != edgeTypes.length()) return Acad::eInvalidInput;
    Loop l;
    l.type = type & ~kPolyline;
    for (int i = 0; i < edgePtrs.length(); ++i) {
        auto* c = static_cast<const AcGeCurve2d*>(edgePtrs[i]);
        AcGe::EntityId want = edgeTypes[i] == kLine     ? AcGe::kLineSeg2d
                              : edgeTypes[i] == kCirArc ? AcGe::kCircArc2d
                              : edgeTypes[i] == kEllArc ? AcGe::kEllipArc2d
                              : edgeTypes[i] == kSpline ? AcGe::kNurbCurve2d
                                                        : AcGe::kEntity2d;
        if (c == nullptr || want == AcGe::kEntity2d || c->type() != want) return Acad::eInvalidInput;
        l.edges.emplace_back(c->copy());
        l.edgeTypes.append(edgeTypes[i]);
    }
    assertWriteEnabled();
    mData->loops.insert(mData->loops.begin() + at, std::move(l));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 type, const AcGePoint2dArray& verts,
                                        const AcGeDoubleArray& bulges) {
    return insertLoopAt(numLoops(), type, verts, bulges);
}
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 type, const AcGeVoidPointerArray& edgePtrs,
                                        const AcGeIntArray& edgeTypes) {
    return insertLoopAt(numLoops(), type, edgePtrs, edgeTypes);
}
Adesk::Int32 AcDbHatch::loopTypeAt(int i) const {
    return i >= 0 && i < numLoops() ? mData->loops[static_cast<size_t>(i)].type : 0;
}
Acad::ErrorStatus AcDbHatch::getLoopAt(int i, Adesk::Int32& type, AcGePoint2dArray& verts,
                                       AcGeDoubleArray& bulges) const {
    assertReadEnabled();
    if (i < 0 || i >= numLoops()) return Acad::eInvalidIndex;
    const Loop& l = mData->loops[static_cast<size_t>(i)];
    if (!l.isPolyline()) return Acad::eWrongObjectType;
    type = l.type;
    verts = l.verts;
    bulges = l.bulges;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::getLoopAt(int i, Adesk::Int32& type, AcGeVoidPointerArray& edgePtrs,
                                       AcGeIntArray& edgeTypes) const {
    assertReadEnabled();
    if (i < 0 || i >= numLoops()) return Acad::eInvalidIndex;
    const Loop& l = mData->loops[static_cast<size_t>(i)];
    if (l.isPolyline()) return Acad::eWrongObjectType;
    type = l.type;
    edgePtrs.setLogicalLength(0);
    for (const auto& e : l.edges)
        edgePtrs.append(e.get());
    edgeTypes = l.edgeTypes;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::removeLoopAt(int i) {
    if (i < 0 || i >= numLoops()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mData->loops.erase(mData->loops.begin() + i);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::getLoopOutline(int i, AcGePoint2dArray& outline) const {
    if (i < 0 || i >= numLoops()) return Acad::eInvalidIndex;
    std::vector<AcGePoint2d> pts;
    loopOutline(mData->loops[static_cast<size_t>(i)], pts);
    outline.setLogicalLength(0);
    for (const auto& p : pts)
        outline.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getArea(double& area) const {
    assertReadEnabled();
    if (mData->loops.empty()) return Acad::eAmbiguousOutput;
    std::vector<std::vector<AcGePoint2d>> outlines(mData->loops.size());
    std::vector<double> areas(mData->loops.size());
    for (size_t i = 0; i < outlines.size(); ++i)
        areas[i] = std::fabs(loopOutline(mData->loops[i], outlines[i]));
    area = 0;
    for (size_t i = 0; i < outlines.size(); ++i) {
        if (outlines[i].empty()) continue;
        int depth = 0;
        for (size_t k = 0; k < outlines.size(); ++k)
            if (k != i && outlines[k].size() > 2 && areas[k] > areas[i] &&
                inside(outlines[k], outlines[i][0]))
                ++depth;
        area += depth % 2 ? -areas[i] : areas[i];
    }
    return Acad::eOk;
}

AcGePoint3d AcDbHatch::toWorld(const AcGePoint2d& p) const {
    AcGeVector3d x, y;
    ge::arbitraryAxes(mData->normal, x, y);
    return AcGePoint3d::kOrigin + x * p.x + y * p.y + mData->normal * mData->elevation;
}

Acad::ErrorStatus AcDbHatch::evaluateHatch(bool) {
    mData->lines.clear();
    if (isSolidFill() || mData->loops.empty()) return Acad::eOk;
    std::vector<std::vector<AcGePoint2d>> outlines(mData->loops.size());
    for (size_t i = 0; i < outlines.size(); ++i) {
        loopOutline(mData->loops[i], outlines[i]);
        if (mData->style == kOuter && i > 0 && !(mData->loops[i].type & kExternal)) outlines[i].clear();
        if (mData->style == kIgnore && i > 0) outlines[i].clear();
    }
    // Each family of the pattern: lines through base + k * offset, cut to
    // the loops (even-odd), dashed from the line's base point on.
    auto family = [&](const dbhatch::PatternLine& pl) {
        AcGeVector2d dir(std::cos(pl.angle), std::sin(pl.angle)), nrm(-dir.y, dir.x);
        AcGeVector2d off(pl.offsetX, pl.offsetY);
        double step = off.dotProduct(nrm);
        if (step < 0) off = -off, step = -step;
        if (!(step > kCurveTol.equalPoint())) return;
        double lo = 1e300, hi = -1e300;
        for (const auto& o : outlines)
            for (const auto& p : o) {
                double d = p.x * nrm.x + p.y * nrm.y;
                lo = std::min(lo, d), hi = std::max(hi, d);
            }
        if (lo > hi) return;
        AcGePoint2d base0(pl.baseX, pl.baseY);
        double d0 = base0.x * nrm.x + base0.y * nrm.y;
        double period = 0;
        for (double v : pl.dashes)
            period += std::fabs(v);
        for (double k = std::ceil((lo - d0) / step); d0 + k * step <= hi && mData->lines.size() < 1000000;
             ++k) {
            AcGePoint2d base = base0 + off * k;
            double d = d0 + k * step;
            std::vector<double> ts;
            for (const auto& o : outlines)
                for (size_t i = 0; i < o.size(); ++i) {
                    const AcGePoint2d &a = o[i], &b = o[(i + 1) % o.size()];
                    double da = (a.x * nrm.x + a.y * nrm.y) - d, db = (b.x * nrm.x + b.y * nrm.y) - d;
                    if ((da > 0) == (db > 0)) continue;
                    double f = da / (da - db);
                    AcGePoint2d q(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
                    ts.push_back((q - base).dotProduct(dir));
                }
            std::sort(ts.begin(), ts.end());
            for (size_t i = 0; i + 1 < ts.size(); i += 2) {
                double t0 = ts[i], t1 = ts[i + 1];
                if (t1 - t0 <= kCurveTol.equalPoint()) continue;
                if (pl.dashes.empty() || !(period > kCurveTol.equalPoint())) {
                    mData->lines.emplace_back(base + dir * t0, base + dir * t1);
                    continue;
                }
                // Dashes (and dots) of the repeats that meet [t0, t1].
                double at = std::floor(t0 / period) * period;
                for (; at <= t1 && mData->lines.size() < 1000000;) {
                    for (double v : pl.dashes) {
                        double a = at, b = at + std::fabs(v);
                        at = b;
                        if (v < 0 || b < t0 || a > t1) continue;
                        a = std::max(a, t0), b = std::min(b, t1);
                        mData->lines.emplace_back(base + dir * a, base + dir * b);
                    }
                }
            }
        }
    };
    if (!mData->defs.empty()) {
        for (const dbhatch::PatternLine& pl : mData->defs)
            family(pl);
        return Acad::eOk;
    }
    // A pattern without families (unknown, none in its file): lines at 45°
    // 3.175 units apart times the scale.
    double spacing = 3.175 * mData->scale;
    if (!(spacing > 0)) return Acad::eInvalidInput;
    dbhatch::PatternLine pl;
    pl.angle = mData->angle + kPi / 4;
    pl.offsetX = -std::sin(pl.angle) * spacing;
    pl.offsetY = std::cos(pl.angle) * spacing;
    family(pl);
    return Acad::eOk;
}
int AcDbHatch::numHatchLines() const {
    return static_cast<int>(mData->lines.size());
}
Acad::ErrorStatus AcDbHatch::getHatchLineDataAt(int i, AcGePoint2d& s, AcGePoint2d& e) const {
    if (i < 0 || i >= numHatchLines()) return Acad::eInvalidIndex;
    s = mData->lines[static_cast<size_t>(i)].first;
    e = mData->lines[static_cast<size_t>(i)].second;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::getHatchLinesData(AcGePoint2dArray& s, AcGePoint2dArray& e) const {
    s.setLogicalLength(0);
    e.setLogicalLength(0);
    for (const auto& l : mData->lines) {
        s.append(l.first);
        e.append(l.second);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents();
    std::vector<AcGePoint2d> pts;
    for (const Loop& l : mData->loops) {
        loopOutline(l, pts);
        for (const auto& p : pts)
            ext.addPoint(toWorld(p));
    }
    return ext.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::transformBy(const AcGeMatrix3d& m) {
    AcGeVector3d n = m * mData->normal;
    if (n.isZeroLength()) return Acad::eCannotScaleNonUniformly;
    n = n.normal();
    AcGeVector3d x1, y1;
    ge::arbitraryAxes(n, x1, y1);
    AcGePoint3d o = m * toWorld(AcGePoint2d(0, 0));
    AcGePoint3d px = m * toWorld(AcGePoint2d(1, 0));
    AcGePoint3d py = m * toWorld(AcGePoint2d(0, 1));
    auto plan = [&](const AcGePoint3d& w) {
        AcGeVector3d v = w.asVector();
        return AcGePoint2d(v.dotProduct(x1), v.dotProduct(y1));
    };
    AcGePoint2d o2 = plan(o);
    AcGeMatrix2d m2;
    m2.setCoordSystem(o2, plan(px) - o2, plan(py) - o2);
    double sx = (plan(px) - o2).length();
    if (std::fabs(sx - (plan(py) - o2).length()) > ge::kRelTol * std::max(1.0, sx))
        return Acad::eCannotScaleNonUniformly;
    assertWriteEnabled();
    bool mirrored = m2.det() < 0;
    for (Loop& l : mData->loops) {
        for (int i = 0; i < l.verts.length(); ++i)
            l.verts[i].transformBy(m2);
        if (mirrored)
            for (int i = 0; i < l.bulges.length(); ++i)
                l.bulges[i] = -l.bulges[i];
        for (auto& e : l.edges)
            e->transformBy(m2);
    }
    AcGeVector2d xdir = plan(px) - o2;
    mData->angle += std::atan2(xdir.y, xdir.x);
    mData->scale *= sx;
    mData->space *= sx;
    mData->normal = n;
    mData->elevation = o.asVector().dotProduct(n);
    mData->lines.clear();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::explode(AcDbVoidPtrArray& set) const {
    AcGeVector3d x, y;
    ge::arbitraryAxes(mData->normal, x, y);
    auto add = [&](AcDbEntity* e) {
        e->setPropertiesFrom(this);
        set.append(e);
    };
    if (!isSolidFill()) {
        AcDbHatch copy;
        copy.copyFrom(this);
        copy.evaluateHatch();
        for (const auto& l : copy.mData->lines)
            add(new AcDbLine(toWorld(l.first), toWorld(l.second)));
        return Acad::eOk;
    }
    for (const Loop& l : mData->loops) {
        if (l.isPolyline()) {
            auto* pl = new AcDbPolyline;
            for (int i = 0; i < l.verts.length(); ++i)
                pl->addVertexAt(static_cast<unsigned>(i), l.verts[i], l.bulges[i]);
            pl->setClosed(true);
            pl->setNormal(mData->normal);
            pl->setElevation(mData->elevation);
            add(pl);
            continue;
        }
        for (size_t i = 0; i < l.edges.size(); ++i) {
            const AcGeCurve2d* e = l.edges[i].get();
            switch (l.edgeTypes[static_cast<int>(i)]) {
            case kLine: {
                auto* s = static_cast<const AcGeLineSeg2d*>(e);
                add(new AcDbLine(toWorld(s->startPoint()), toWorld(s->endPoint())));
                break;
            }
            case kCirArc: {
                auto* a = static_cast<const AcGeCircArc2d*>(e);
                AcGePoint2d s = a->startPoint(), t = a->endPoint(), c = a->center();
                double as = angleOf(s.x - c.x, s.y - c.y), at = angleOf(t.x - c.x, t.y - c.y);
                if (a->isClockWise()) std::swap(as, at);
                if (std::fabs(a->endAng() - a->startAng()) >= kTwoPi - ge::kFullTurnTol)
                    add(new AcDbCircle(toWorld(c), mData->normal, a->radius()));
                else
                    add(new AcDbArc(toWorld(c), mData->normal, a->radius(), as, at));
                break;
            }
            case kEllArc: {
                auto* el = static_cast<const AcGeEllipArc2d*>(e);
                AcGeVector2d maj = el->majorAxis() * el->majorRadius();
                AcGeVector3d major = x * maj.x + y * maj.y;
                double s = el->startAng(), t = el->endAng();
                if (el->isClockWise()) std::swap(s, t), s = -s, t = -t;
                add(new AcDbEllipse(toWorld(el->center()), mData->normal, major,
                                    el->minorRadius() / el->majorRadius(), s, t));
                break;
            }
            default: {
                AcGePoint2dArray pts;
                e->getSamplePoints(64, pts);
                for (int k = 0; k + 1 < pts.length(); ++k)
                    add(new AcDbLine(toWorld(pts[k]), toWorld(pts[k + 1])));
                break;
            }
            }
        }
    }
    return Acad::eOk;
}

void AcDbHatch::list() const {
    listBase();
    std::wstring s = L"  pattern " + mData->patName + L", loops " + std::to_wstring(numLoops());
    platform::Interaction::Instance().Record(s);
    double a = 0;
    if (getArea(a) == Acad::eOk) platform::Interaction::Instance().Record(L"  area " + std::to_wstring(a));
}

// Filing. Edges are filed by their defining values.
namespace {
void writeEdge(AcDbDwgFiler* f, int type, const AcGeCurve2d* e) {
    f->writeInt16(static_cast<Adesk::Int16>(type));
    switch (type) {
    case AcDbHatch::kLine: {
        auto* s = static_cast<const AcGeLineSeg2d*>(e);
        f->writePoint2d(s->startPoint());
        f->writePoint2d(s->endPoint());
        break;
    }
    case AcDbHatch::kCirArc: {
        auto* a = static_cast<const AcGeCircArc2d*>(e);
        f->writePoint2d(a->center());
        f->writeDouble(a->radius());
        f->writeDouble(a->startAng());
        f->writeDouble(a->endAng());
        f->writeVector2d(a->refVec());
        f->writeBool(a->isClockWise());
        break;
    }
    case AcDbHatch::kEllArc: {
        auto* el = static_cast<const AcGeEllipArc2d*>(e);
        f->writePoint2d(el->center());
        f->writeVector2d(el->majorAxis());
        f->writeVector2d(el->minorAxis());
        f->writeDouble(el->majorRadius());
        f->writeDouble(el->minorRadius());
        f->writeDouble(el->startAng());
        f->writeDouble(el->endAng());
        break;
    }
    default: {
        auto* n = static_cast<const AcGeNurbCurve2d*>(e);
        double period = 0;
        f->writeInt32(n->degree());
        f->writeBool(n->isRational());
        f->writeBool(n->isPeriodic(period));
        f->writeInt32(n->numKnots());
        for (int i = 0; i < n->numKnots(); ++i)
            f->writeDouble(n->knotAt(i));
        f->writeInt32(n->numControlPoints());
        for (int i = 0; i < n->numControlPoints(); ++i) {
            f->writePoint2d(n->controlPointAt(i));
            f->writeDouble(n->weightAt(i));
        }
        break;
    }
    }
}
AcGeCurve2d* makeArc(const AcGePoint2d& c, double r, double s, double e, const AcGeVector2d& ref, bool cw) {
    return new AcGeCircArc2d(c, r, s, e, ref, cw);
}
AcGeCurve2d* makeNurb(int degree, const AcGeDoubleArray& knots, const AcGePoint2dArray& ctl,
                      const AcGeDoubleArray& weights, bool rational, bool periodic) {
    AcGeKnotVector kv(knots);
    if (rational) return new AcGeNurbCurve2d(degree, kv, ctl, weights, periodic);
    return new AcGeNurbCurve2d(degree, kv, ctl, periodic);
}
constexpr Adesk::Int32 kMaxHatchCount = 10000000;
AcGeCurve2d* readEdge(AcDbDwgFiler* f, Adesk::Int16& type) {
    f->readInt16(&type);
    switch (type) {
    case AcDbHatch::kLine: {
        AcGePoint2d a, b;
        f->readPoint2d(&a);
        f->readPoint2d(&b);
        return new AcGeLineSeg2d(a, b);
    }
    case AcDbHatch::kCirArc: {
        AcGePoint2d c;
        double r = 0, s = 0, e = 0;
        AcGeVector2d ref;
        bool cw = false;
        f->readPoint2d(&c);
        f->readDouble(&r);
        f->readDouble(&s);
        f->readDouble(&e);
        f->readVector2d(&ref);
        f->readBool(&cw);
        return makeArc(c, r, s, e, ref, cw);
    }
    case AcDbHatch::kEllArc: {
        AcGePoint2d c;
        AcGeVector2d maj, min;
        double rMaj = 0, rMin = 0, s = 0, e = 0;
        f->readPoint2d(&c);
        f->readVector2d(&maj);
        f->readVector2d(&min);
        f->readDouble(&rMaj);
        f->readDouble(&rMin);
        f->readDouble(&s);
        f->readDouble(&e);
        return new AcGeEllipArc2d(c, maj, min, rMaj, rMin, s, e);
    }
    case AcDbHatch::kSpline: {
        Adesk::Int32 degree = 0, nk = 0, nc = 0;
        bool rational = false, periodic = false;
        f->readInt32(&degree);
        f->readBool(&rational);
        f->readBool(&periodic);
        f->readInt32(&nk);
        if (nk < 0 || nk > kMaxHatchCount) return nullptr;
        AcGeDoubleArray knots;
        for (int i = 0; i < nk; ++i) {
            double k = 0;
            f->readDouble(&k);
            knots.append(k);
        }
        f->readInt32(&nc);
        if (nc < 0 || nc > kMaxHatchCount) return nullptr;
        AcGePoint2dArray ctl;
        AcGeDoubleArray w;
        for (int i = 0; i < nc; ++i) {
            AcGePoint2d p;
            double wt = 1;
            f->readPoint2d(&p);
            f->readDouble(&wt);
            ctl.append(p);
            w.append(wt);
        }
        if (f->filerStatus() != Acad::eOk || degree < 1 || nc <= degree || nk != nc + degree + 1)
            return nullptr;
        return makeNurb(degree, knots, ctl, w, rational, periodic);
    }
    default:
        return nullptr;
    }
}
} // namespace

Acad::ErrorStatus AcDbHatch::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writeDouble(mData->elevation);
    f->writeVector3d(mData->normal);
    f->writeInt16(static_cast<Adesk::Int16>(mData->patType));
    f->writeString(mData->patName.c_str());
    f->writeDouble(mData->angle);
    f->writeDouble(mData->scale);
    f->writeDouble(mData->space);
    f->writeBool(mData->isDouble);
    f->writeBool(mData->associative);
    f->writeInt16(static_cast<Adesk::Int16>(mData->style));
    f->writeInt32(numLoops());
    for (const Loop& l : mData->loops) {
        f->writeInt32(l.type);
        if (l.isPolyline()) {
            f->writeInt32(l.verts.length());
            for (int i = 0; i < l.verts.length(); ++i) {
                f->writePoint2d(l.verts[i]);
                f->writeDouble(l.bulges[i]);
            }
        } else {
            f->writeInt32(static_cast<Adesk::Int32>(l.edges.size()));
            for (size_t i = 0; i < l.edges.size(); ++i)
                writeEdge(f, l.edgeTypes[static_cast<int>(i)], l.edges[i].get());
        }
    }
    f->writeInt32(mData->assocIds.length());
    for (const AcDbObjectId& id : mData->assocIds)
        f->writeSoftPointerId(id);
    f->writeInt32(static_cast<Adesk::Int32>(mData->defs.size()));
    for (const dbhatch::PatternLine& l : mData->defs) {
        f->writeDouble(l.angle);
        f->writeDouble(l.baseX);
        f->writeDouble(l.baseY);
        f->writeDouble(l.offsetX);
        f->writeDouble(l.offsetY);
        f->writeInt32(static_cast<Adesk::Int32>(l.dashes.size()));
        for (double d : l.dashes)
            f->writeDouble(d);
    }
    f->writeBool(mData->hasPixelSize);
    f->writeDouble(mData->pixelSize);
    f->writeInt32(static_cast<Adesk::Int32>(mData->seeds.size()));
    for (const AcGePoint2d& p : mData->seeds)
        f->writePoint2d(p);
    f->writeInt32(static_cast<Adesk::Int32>(mData->gradient.size()));
    for (const Data::Group& g : mData->gradient) {
        f->writeInt16(static_cast<Adesk::Int16>(g.code));
        f->writeDouble(g.real);
        f->writeInt64(g.integer);
        f->writeString(g.text.c_str());
    }
    return f->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    Data d;
    Adesk::Int16 s16 = 0;
    f->readDouble(&d.elevation);
    f->readVector3d(&d.normal);
    f->readInt16(&s16);
    d.patType = static_cast<HatchPatternType>(s16);
    AcString name;
    f->readString(name);
    d.patName = name.GetString();
    f->readDouble(&d.angle);
    f->readDouble(&d.scale);
    f->readDouble(&d.space);
    f->readBool(&d.isDouble);
    f->readBool(&d.associative);
    f->readInt16(&s16);
    d.style = static_cast<HatchStyle>(s16);
    Adesk::Int32 nLoops = 0;
    f->readInt32(&nLoops);
    if (nLoops < 0 || nLoops > kMaxHatchCount) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    for (Adesk::Int32 i = 0; i < nLoops && f->filerStatus() == Acad::eOk; ++i) {
        Loop l;
        Adesk::Int32 n = 0;
        f->readInt32(&l.type);
        f->readInt32(&n);
        if (n < 0 || n > kMaxHatchCount) {
            f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            return f->filerStatus();
        }
        for (Adesk::Int32 k = 0; k < n && f->filerStatus() == Acad::eOk; ++k) {
            if (l.isPolyline()) {
                AcGePoint2d p;
                double b = 0;
                f->readPoint2d(&p);
                f->readDouble(&b);
                l.verts.append(p);
                l.bulges.append(b);
            } else {
                Adesk::Int16 type = 0;
                AcGeCurve2d* e = readEdge(f, type);
                if (e == nullptr) {
                    f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
                    return f->filerStatus();
                }
                l.edges.emplace_back(e);
                l.edgeTypes.append(type);
            }
        }
        d.loops.push_back(std::move(l));
    }
    Adesk::Int32 nIds = 0;
    f->readInt32(&nIds);
    if (nIds < 0 || nIds > kMaxHatchCount) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    for (Adesk::Int32 i = 0; i < nIds; ++i) {
        AcDbSoftPointerId id;
        f->readSoftPointerId(&id);
        d.assocIds.append(id);
    }
    Adesk::Int32 nDefs = 0;
    f->readInt32(&nDefs);
    if (nDefs < 0 || nDefs > kMaxHatchCount) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    for (Adesk::Int32 i = 0; i < nDefs && f->filerStatus() == Acad::eOk; ++i) {
        dbhatch::PatternLine l;
        Adesk::Int32 nDashes = 0;
        f->readDouble(&l.angle);
        f->readDouble(&l.baseX);
        f->readDouble(&l.baseY);
        f->readDouble(&l.offsetX);
        f->readDouble(&l.offsetY);
        f->readInt32(&nDashes);
        if (nDashes < 0 || nDashes > kMaxHatchCount) {
            f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            return f->filerStatus();
        }
        for (Adesk::Int32 k = 0; k < nDashes && f->filerStatus() == Acad::eOk; ++k) {
            double v = 0;
            f->readDouble(&v);
            l.dashes.push_back(v);
        }
        d.defs.push_back(std::move(l));
    }
    f->readBool(&d.hasPixelSize);
    f->readDouble(&d.pixelSize);
    Adesk::Int32 nSeeds = 0;
    f->readInt32(&nSeeds);
    if (nSeeds < 0 || nSeeds > kMaxHatchCount) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    for (Adesk::Int32 i = 0; i < nSeeds && f->filerStatus() == Acad::eOk; ++i) {
        AcGePoint2d p;
        f->readPoint2d(&p);
        d.seeds.push_back(p);
    }
    Adesk::Int32 nGroups = 0;
    f->readInt32(&nGroups);
    if (nGroups < 0 || nGroups > kMaxHatchCount) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    for (Adesk::Int32 i = 0; i < nGroups && f->filerStatus() == Acad::eOk; ++i) {
        Data::Group g{0, 0, 0, {}};
        Adesk::Int16 code = 0;
        Adesk::Int64 integer = 0;
        AcString text;
        f->readInt16(&code);
        f->readDouble(&g.real);
        f->readInt64(&integer);
        f->readString(text);
        g.code = code;
        g.integer = integer;
        g.text = text.GetString();
        d.gradient.push_back(std::move(g));
    }
    if (f->filerStatus() == Acad::eOk) *mData = std::move(d);
    return f->filerStatus();
}

namespace {

// The numbers a line, arc or elliptical arc edge is written with (none for
// a spline): a line's start and end; an arc's centre, radius and angles
// from +X, counter-clockwise (a clockwise arc's mirrored, flag 73 = 0); an
// elliptical arc's centre, major axis end, axis ratio and angles. Degrees.
std::vector<double> edgeNumbers(int type, const AcGeCurve2d* e) {
    if (type == AcDbHatch::kLine) {
        auto* s = static_cast<const AcGeLineSeg2d*>(e);
        const AcGePoint2d a = s->startPoint(), b = s->endPoint();
        return {a.x, a.y, b.x, b.y};
    }
    if (type == AcDbHatch::kCirArc) {
        auto* a = static_cast<const AcGeCircArc2d*>(e);
        AcGePoint2d s = a->startPoint(), t = a->endPoint(), c = a->center();
        double as = angleOf(s.x - c.x, s.y - c.y);
        double sweep = a->endAng() - a->startAng();
        bool full = sweep >= kTwoPi - ge::kFullTurnTol;
        double ae = full ? as + kTwoPi : angleOf(t.x - c.x, t.y - c.y);
        if (a->isClockWise()) as = kTwoPi - as, ae = full ? as + kTwoPi : kTwoPi - ae;
        return {c.x, c.y, a->radius(), as * 180 / kPi, (full ? as + kTwoPi : ae) * 180 / kPi};
    }
    if (type == AcDbHatch::kEllArc) {
        auto* el = static_cast<const AcGeEllipArc2d*>(e);
        AcGeVector2d maj = el->majorAxis() * el->majorRadius();
        const AcGePoint2d c = el->center();
        return {c.x,
                c.y,
                maj.x,
                maj.y,
                el->minorRadius() / el->majorRadius(),
                el->startAng() * 180 / kPi,
                el->endAng() * 180 / kPi};
    }
    return {};
}

} // namespace

// DXF: the usual HATCH groups (loops with 92 flags, 93 counts, 72 edge
// types; degrees for angles).
Acad::ErrorStatus AcDbHatch::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbHatch");
    f->writeItem(10, AcGePoint3d(0, 0, mData->elevation));
    f->writeItem(210, mData->normal);
    f->writeItem(2, mData->patName.c_str());
    f->writeInt16(70, isSolidFill() ? 1 : 0);
    f->writeInt16(71, mData->associative ? 1 : 0);
    f->writeInt32(91, numLoops());
    for (const Loop& l : mData->loops) {
        f->writeInt32(92, l.type);
        if (l.isPolyline()) {
            bool hasBulge = std::any_of(l.bulges.begin(), l.bulges.end(), [](double b) { return b != 0; });
            f->writeInt16(72, hasBulge ? 1 : 0);
            f->writeInt16(73, 1);
            f->writeInt32(93, l.verts.length());
            for (int i = 0; i < l.verts.length(); ++i) {
                f->writeItem(10, l.verts[i]);
                if (hasBulge) f->writeItem(42, l.bulges[i]);
            }
        } else {
            f->writeInt32(93, static_cast<Adesk::Int32>(l.edges.size()));
            for (size_t i = 0; i < l.edges.size(); ++i) {
                int type = l.edgeTypes[static_cast<int>(i)];
                const AcGeCurve2d* e = l.edges[i].get();
                f->writeInt16(72, static_cast<Adesk::Int16>(type));
                std::vector<double> v = edgeNumbers(type, e);
                if (i < l.readEdges.size() && !l.readEdges[i].made.empty() && l.readEdges[i].made == v)
                    v = l.readEdges[i].read;
                if (type == kLine) {
                    f->writeItem(10, AcGePoint2d(v[0], v[1]));
                    f->writeItem(11, AcGePoint2d(v[2], v[3]));
                } else if (type == kCirArc) {
                    f->writeItem(10, AcGePoint2d(v[0], v[1]));
                    f->writeItem(40, v[2]);
                    f->writeItem(50, v[3]);
                    f->writeItem(51, v[4]);
                    f->writeInt16(73, static_cast<const AcGeCircArc2d*>(e)->isClockWise() ? 0 : 1);
                } else if (type == kEllArc) {
                    f->writeItem(10, AcGePoint2d(v[0], v[1]));
                    f->writeItem(11, AcGePoint2d(v[2], v[3]));
                    f->writeItem(40, v[4]);
                    f->writeItem(50, v[5]);
                    f->writeItem(51, v[6]);
                    f->writeInt16(73, static_cast<const AcGeEllipArc2d*>(e)->isClockWise() ? 0 : 1);
                } else {
                    auto* n = static_cast<const AcGeNurbCurve2d*>(e);
                    double period = 0;
                    f->writeInt32(94, n->degree());
                    f->writeInt16(73, n->isRational() ? 1 : 0);
                    f->writeInt16(74, n->isPeriodic(period) ? 1 : 0);
                    f->writeInt32(95, n->numKnots());
                    f->writeInt32(96, n->numControlPoints());
                    for (int k = 0; k < n->numKnots(); ++k)
                        f->writeItem(40, n->knotAt(k));
                    for (int k = 0; k < n->numControlPoints(); ++k) {
                        f->writeItem(10, n->controlPointAt(k));
                        if (n->isRational()) f->writeItem(42, n->weightAt(k));
                    }
                    f->writeInt32(97, 0);
                }
            }
        }
        // Boundary objects: written with the first loop only.
        bool first = &l == &mData->loops.front();
        f->writeInt32(97, first ? mData->assocIds.length() : 0);
        if (first)
            for (const AcDbObjectId& id : mData->assocIds)
                f->writeItem(330, id);
    }
    f->writeInt16(75, static_cast<Adesk::Int16>(mData->style));
    f->writeInt16(76, static_cast<Adesk::Int16>(mData->patType));
    if (!isSolidFill()) {
        f->writeItem(52, mData->readAngle.degreesOf(mData->angle));
        f->writeItem(41, mData->patType == kUserDefined ? mData->space : mData->scale);
        f->writeInt16(77, mData->isDouble ? 1 : 0);
        f->writeInt16(78, static_cast<Adesk::Int16>(mData->defs.size()));
        for (std::size_t k = 0; k < mData->defs.size(); ++k) {
            const dbhatch::PatternLine& l = mData->defs[k];
            f->writeItem(53, k < mData->readDefAngles.size() ? mData->readDefAngles[k].degreesOf(l.angle)
                                                            : l.angle * 180 / kPi);
            f->writeItem(43, l.baseX);
            f->writeItem(44, l.baseY);
            f->writeItem(45, l.offsetX);
            f->writeItem(46, l.offsetY);
            f->writeInt16(79, static_cast<Adesk::Int16>(l.dashes.size()));
            for (double dash : l.dashes)
                f->writeItem(49, dash);
        }
    }
    if (mData->hasPixelSize) f->writeItem(47, mData->pixelSize);
    f->writeInt32(98, static_cast<Adesk::Int32>(mData->seeds.size()));
    for (const AcGePoint2d& p : mData->seeds)
        f->writeItem(10, p);
    for (const Data::Group& g : mData->gradient) {
        switch (acdbGroupCodeToType(g.code)) {
        case AcDb::kDwgReal:
            f->writeItem(g.code, g.real);
            break;
        case AcDb::kDwgText:
            f->writeItem(g.code, g.text.c_str());
            break;
        case AcDb::kDwgInt32:
            f->writeInt32(g.code, static_cast<Adesk::Int32>(g.integer));
            break;
        default:
            f->writeInt16(g.code, static_cast<Adesk::Int16>(g.integer));
            break;
        }
    }
    return f->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbHatch")) return f->filerStatus();
    // Read every group of the class first, then walk them.
    std::vector<resbuf> items;
    std::vector<std::wstring> strings, gradientNames;
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 100 || rb.restype == 0 || rb.restype == 1001 || rb.restype == -3) {
            f->pushBackItem();
            break;
        }
        if (rb.restype == 2 && rb.resval.rstring) strings.emplace_back(rb.resval.rstring);
        if (rb.restype == 470) gradientNames.emplace_back(rb.resval.rstring ? rb.resval.rstring : L"");
        items.push_back(rb);
        if (items.size() > static_cast<size_t>(kMaxHatchCount)) return Acad::eInvalidDxfCode;
    }
    Data d;
    size_t i = 0, n = items.size();
    auto at = [&](int code) { return i < n && items[i].restype == code; };
    auto real = [&]() { return items[i++].resval.rreal; };
    auto i16 = [&]() { return static_cast<int>(items[i++].resval.rint); };
    auto i32 = [&]() {
        int code = items[i].restype;
        return code >= 90 && code <= 99 ? static_cast<int>(items[i++].resval.rlong)
                                        : static_cast<int>(items[i++].resval.rint);
    };
    auto p2 = [&]() {
        AcGePoint3d p = pointOf(items[i++]);
        return AcGePoint2d(p.x, p.y);
    };
    bool bad = false;
    auto readLoops = [&](int count) {
        for (int k = 0; k < count && !bad; ++k) {
            while (i < n && !at(92))
                ++i;
            if (i >= n) return;
            Loop l;
            l.type = i32();
            if (l.isPolyline()) {
                bool hasBulge = false;
                if (at(72)) hasBulge = i16() != 0;
                if (at(73)) i16();
                int nv = at(93) ? i32() : 0;
                if (nv < 0 || nv > kMaxHatchCount) return void(bad = true);
                for (int v = 0; v < nv && at(10); ++v) {
                    l.verts.append(p2());
                    l.bulges.append(hasBulge && at(42) ? real() : 0.0);
                }
            } else {
                int ne = at(93) ? i32() : 0;
                if (ne < 0 || ne > kMaxHatchCount) return void(bad = true);
                for (int e = 0; e < ne && at(72) && !bad; ++e) {
                    int type = i16();
                    std::vector<double> read;
                    if (type == kLine) {
                        AcGePoint2d a = at(10) ? p2() : AcGePoint2d(), b = at(11) ? p2() : AcGePoint2d();
                        l.edges.emplace_back(new AcGeLineSeg2d(a, b));
                        read = {a.x, a.y, b.x, b.y};
                    } else if (type == kCirArc) {
                        AcGePoint2d c = at(10) ? p2() : AcGePoint2d();
                        double r = at(40) ? real() : 1;
                        const bool hasS = at(50);
                        const double sDeg = hasS ? real() : 0;
                        const bool hasT = at(51);
                        const double tDeg = hasT ? real() : 360;
                        double s = hasS ? sDeg * kPi / 180 : 0, t = hasT ? tDeg * kPi / 180 : kTwoPi;
                        read = {c.x, c.y, r, sDeg, tDeg};
                        bool ccw = at(73) ? i16() != 0 : true;
                        if (!ccw) s = kTwoPi - s, t = kTwoPi - t;
                        double sweep = ccw ? t - s : s - t;
                        while (sweep <= 0)
                            sweep += kTwoPi;
                        if (sweep > kTwoPi) sweep = kTwoPi;
                        // Angles measured from the direction of the start.
                        AcGeVector2d ref(std::cos(s), std::sin(s));
                        l.edges.emplace_back(makeArc(c, r, 0, sweep, ref, !ccw));
                    } else if (type == kEllArc) {
                        AcGePoint2d c = at(10) ? p2() : AcGePoint2d(), m = at(11) ? p2() : AcGePoint2d(1, 0);
                        double ratio = at(40) ? real() : 1;
                        const bool hasS = at(50);
                        const double sDeg = hasS ? real() : 0, s = hasS ? sDeg * kPi / 180 : 0;
                        const bool hasT = at(51);
                        const double tDeg = hasT ? real() : 360, t = hasT ? tDeg * kPi / 180 : kTwoPi;
                        read = {c.x, c.y, m.x, m.y, ratio, sDeg, tDeg};
                        bool ccw = at(73) ? i16() != 0 : true;
                        AcGeVector2d maj(m.x, m.y);
                        double rMaj = maj.length();
                        if (rMaj <= 0) return void(bad = true);
                        AcGeVector2d u = maj / rMaj, v(-u.y, u.x);
                        if (!ccw) v = -v;
                        l.edges.emplace_back(new AcGeEllipArc2d(c, u, v, rMaj, rMaj * ratio, s, t));
                    } else if (type == kSpline) {
                        int degree = at(94) ? i32() : 3;
                        bool rational = at(73) ? i16() != 0 : false;
                        bool periodic = at(74) ? i16() != 0 : false;
                        int nk = at(95) ? i32() : 0, nc = at(96) ? i32() : 0;
                        if (nk < 0 || nc < 0 || nk > kMaxHatchCount || nc > kMaxHatchCount)
                            return void(bad = true);
                        AcGeDoubleArray knots, w;
                        AcGePoint2dArray ctl;
                        for (int q = 0; q < nk && at(40); ++q)
                            knots.append(real());
                        for (int q = 0; q < nc && at(10); ++q) {
                            ctl.append(p2());
                            w.append(at(42) ? real() : 1.0);
                        }
                        if (at(97)) {
                            int nf = i32();
                            for (int q = 0; q < nf && (at(11) || at(12) || at(13)); ++q)
                                ++i;
                        }
                        while (at(12) || at(13))
                            ++i;
                        if (degree < 1 || ctl.length() <= degree ||
                            knots.length() != ctl.length() + degree + 1)
                            return void(bad = true);
                        l.edges.emplace_back(makeNurb(degree, knots, ctl, w, rational, periodic));
                    } else {
                        return void(bad = true);
                    }
                    l.edgeTypes.append(type);
                    l.readEdges.push_back({std::move(read), edgeNumbers(type, l.edges.back().get())});
                }
            }
            if (at(97)) {
                int ns = i32();
                for (int s = 0; s < ns && at(330); ++s) {
                    AcDbObjectId id;
                    acdbGetObjectId(id, items[i++].resval.rlname);
                    if (!id.isNull()) d.assocIds.append(id);
                }
            }
            d.loops.push_back(std::move(l));
        }
    };
    size_t str = 0, names = 0;
    bool solid = false;
    while (i < n && !bad) {
        switch (items[i].restype) {
        case 10:
            d.elevation = pointOf(items[i++]).z;
            break;
        case 210:
            d.normal = pointOf(items[i++]).asVector();
            break;
        case 2:
            d.patName = str < strings.size() ? strings[str++] : L"";
            ++i;
            break;
        case 70:
            solid = i16() & 1;
            break;
        case 71:
            d.associative = i16() != 0;
            break;
        case 91:
            readLoops(i32());
            break;
        case 75:
            d.style = static_cast<HatchStyle>(std::clamp(i16(), 0, 2));
            break;
        case 76:
            d.patType = static_cast<HatchPatternType>(std::clamp(i16(), 0, 2));
            break;
        case 52:
            d.readAngle.degrees = real();
            d.angle = d.readAngle.radians = d.readAngle.degrees * kPi / 180;
            break;
        case 41:
            d.scale = d.space = real();
            break;
        case 77:
            d.isDouble = i16() != 0;
            break;
        case 47:
            d.pixelSize = real();
            d.hasPixelSize = true;
            break;
        case 98: {
            int ns = i32();
            if (ns < 0 || ns > kMaxHatchCount) return Acad::eInvalidDxfCode;
            for (int k = 0; k < ns && at(10); ++k)
                d.seeds.push_back(p2());
            break;
        }
        case 63:
        case 421:
        case 450:
        case 451:
        case 452:
        case 453:
        case 460:
        case 461:
        case 462:
        case 463:
        case 470: {
            const resbuf& g = items[i++];
            Data::Group kept{g.restype, 0, 0, {}};
            switch (acdbGroupCodeToType(g.restype)) {
            case AcDb::kDwgReal:
                kept.real = g.resval.rreal;
                break;
            case AcDb::kDwgText:
                kept.text = names < gradientNames.size() ? gradientNames[names++] : L"";
                break;
            case AcDb::kDwgInt32:
                kept.integer = g.resval.rlong;
                break;
            default:
                kept.integer = g.resval.rint;
                break;
            }
            d.gradient.push_back(std::move(kept));
            break;
        }
        case 78: {
            // The pattern's line families as the file gives them.
            int nd = i16();
            if (nd < 0 || nd > kMaxHatchCount) return Acad::eInvalidDxfCode;
            for (int k = 0; k < nd && at(53); ++k) {
                dbhatch::PatternLine l;
                Data::ReadAngle& read = d.readDefAngles.emplace_back();
                read.degrees = real();
                l.angle = read.radians = read.degrees * kPi / 180;
                if (at(43)) l.baseX = real();
                if (at(44)) l.baseY = real();
                if (at(45)) l.offsetX = real();
                if (at(46)) l.offsetY = real();
                int nDashes = at(79) ? i16() : 0;
                if (nDashes < 0 || nDashes > kMaxHatchCount) return Acad::eInvalidDxfCode;
                for (int q = 0; q < nDashes && at(49); ++q)
                    l.dashes.push_back(real());
                d.defs.push_back(std::move(l));
            }
            break;
        }
        default:
            ++i;
            break;
        }
    }
    if (bad) return Acad::eInvalidDxfCode;
    // The file's solid flag decides, whatever the pattern is named.
    if (solid) {
        d.patType = kPreDefined;
        if (d.patName != L"_SOLID") d.patName = L"SOLID";
    }
    if (d.patType == kUserDefined)
        d.scale = 1;
    else
        d.space = 1;
    if (!(d.scale > 0)) d.scale = 1;
    if (!(d.space > 0)) d.space = 1;
    if (d.defs.empty()) d.placePattern();
    *mData = std::move(d);
    return f->filerStatus();
}

// Registration of the hatch, dimension and the minimal entity classes.
void acdbRegisterDimensionClasses();
void acdbRegisterMinimalEntityClasses();
void acdbRegisterEntityClasses3() {
    AcDbHatch::rxInit();
    acdbRegisterDimensionClasses();
    acdbRegisterMinimalEntityClasses();
}
