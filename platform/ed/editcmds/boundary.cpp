// BOUNDARY: closed outlines (or regions) around picked points, from the
// lines, arcs, circles and polylines of a boundary set. HATCH: a hatch
// filling the closed boundaries the user picks.
#include "boundary_arrangement.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/elliparc2d.h"
#include "ge/knotvector.h"
#include "ge/nurbcurve2d.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ed::detail {
namespace {

namespace bd = boundary;

constexpr double kPi = 3.14159265358979323846;
// What the host says when no closed area is found around a point, or no
// closed boundary among the picked objects.
constexpr const wchar_t* kNoBoundary = L"Valid hatch boundary not found.";
// Points nearer than kTolAbs are one, widened by ge's policy for large
// coordinates (ge::pointTol: a few ulps of the largest coordinate).
constexpr double kTolAbs = ge::kOnCurveTol;
// A curve lies in the drawing plane when its normal is this near ±Z.
constexpr double kFlatTol = ge::kRelTol;
// Points a curved hatch loop (spline, ellipse) is sampled at to tell which
// loops lie inside which.
constexpr int kCurveSamples = 128;

bd::Pt xy(const AcGePoint3d& p) {
    return {p.x, p.y};
}

bool flat(const AcGeVector3d& n) {
    return std::fabs(std::fabs(n.z) - 1.0) <= kFlatTol;
}

void polylinePieces(const AcDbPolyline& pl, int tag, std::vector<bd::Piece>& out) {
    unsigned n = pl.numVerts();
    unsigned segs = pl.numSegments();
    // Seen from below, a polyline's bulges turn the other way.
    double turn = pl.normal().z < 0 ? -1.0 : 1.0;
    for (unsigned i = 0; i < segs && n > 1; ++i) {
        AcGePoint3d a, b;
        double bulge = 0;
        pl.getPointAt(i, a);
        pl.getPointAt((i + 1) % n, b);
        pl.getBulgeAt(i, bulge);
        out.push_back(bd::Piece::Bulged(xy(a), xy(b), bulge * turn, tag));
    }
}

// The pieces of a curve as seen from above (world XY), and its height.
// False for what a boundary is not made of (other entities, curves out of
// the drawing plane).
bool curvePieces(const AcDbEntity* e, int tag, std::vector<bd::Piece>& out, double& z) {
    if (const auto* l = AcDbLine::cast(e)) {
        out.push_back(bd::Piece::Line(xy(l->startPoint()), xy(l->endPoint()), tag));
        z = l->startPoint().z;
        return true;
    }
    if (const auto* a = AcDbArc::cast(e)) {
        if (!flat(a->normal())) return false;
        // Seen from below the arc runs clockwise, mirrored in x.
        double start = a->normal().z > 0 ? a->startAngle() : kPi - a->endAngle();
        out.push_back(bd::Piece::Arc(xy(a->center()), a->radius(), start, a->totalAngle(), tag));
        z = a->center().z;
        return true;
    }
    if (const auto* c = AcDbCircle::cast(e)) {
        if (!flat(c->normal())) return false;
        out.push_back(bd::Piece::Arc(xy(c->center()), c->radius(), 0, kPi, tag));
        out.push_back(bd::Piece::Arc(xy(c->center()), c->radius(), kPi, kPi, tag));
        z = c->center().z;
        return true;
    }
    if (const auto* pl = AcDbPolyline::cast(e)) {
        if (!flat(pl->normal()) || pl->numVerts() < 2) return false;
        polylinePieces(*pl, tag, out);
        AcGePoint3d s;
        pl->getPointAt(0, s);
        z = s.z;
        return true;
    }
    if (const auto* p2 = AcDb2dPolyline::cast(e)) {
        AcDbPolyline pl;
        if (!flat(p2->normal()) || p2->toPolyline(pl) != Acad::eOk || pl.numVerts() < 2) return false;
        polylinePieces(pl, tag, out);
        AcGePoint3d s;
        pl.getPointAt(0, s);
        z = s.z;
        return true;
    }
    return false;
}

double toleranceFor(const std::vector<bd::Piece>& pieces) {
    double most = 0;
    for (const auto& p : pieces)
        most = std::max({most, std::fabs(p.a.x), std::fabs(p.a.y), std::fabs(p.b.x), std::fabs(p.b.y),
                         std::fabs(p.c.x) + p.r, std::fabs(p.c.y) + p.r});
    // A part relative to the coordinates beyond rounding (1e-9 × 3,000,000
    // is 3 mm) would merge distinct kerb lines.
    return ge::pointTol(AcGeTol(kTolAbs, kTolAbs), most);
}

// The pieces of the boundary set; zs[tag] is the height of entity `tag`.
std::vector<bd::Piece> piecesOf(const std::vector<AcDbObjectId>& ids, std::vector<double>& zs) {
    std::vector<bd::Piece> pieces;
    zs.assign(ids.size(), 0.0);
    for (size_t i = 0; i < ids.size(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        curvePieces(e, static_cast<int>(i), pieces, zs[i]);
        e->close();
    }
    return pieces;
}

AcDbPolyline* outlineOf(const bd::Loop& loop, double z) {
    auto* pl = new AcDbPolyline();
    for (size_t i = 0; i < loop.pts.size(); ++i)
        pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(loop.pts[i].x, loop.pts[i].y), loop.bulges[i]);
    pl->setClosed(true);
    pl->setElevation(z);
    return pl;
}

// Adds a loop to the drawing as a closed polyline or as a region; how
// many entities were made.
int addLoop(const bd::Loop& loop, double z, bool region) {
    AcDbPolyline* pl = outlineOf(loop, z);
    if (!region) return AppendEntity(pl).isNull() ? 0 : 1;
    AcDbVoidPtrArray curves, regions;
    curves.append(pl);
    Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions);
    delete pl;
    int made = 0;
    if (es != Acad::eOk) return 0;
    for (void* r : regions)
        if (!AppendEntity(static_cast<AcDbEntity*>(r)).isNull()) ++made;
    return made;
}

struct BoundaryOptions {
    bool islands = true;
    bool region = false;
    bool haveSet = false;
    std::vector<AcDbObjectId> set;
};

int askBoundarySet(BoundaryOptions& o) {
    acedInitGet(0, L"New Everything");
    wchar_t kw[32];
    int rc = acedGetKword(L"Specify candidate set for boundary [New/Everything] <Everything>: ", kw, 32);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTNONE || (rc == RTNORM && Upper(kw) == L"EVERYTHING")) {
        o.haveSet = false;
        o.set.clear();
        return RTNORM;
    }
    if (rc != RTNORM) return rc;
    std::vector<AcDbObjectId> ids;
    if ((rc = SelectIds(ids)) == RTCAN) return RTCAN;
    // Nothing selected keeps the set there was.
    if (!ids.empty()) {
        o.set = std::move(ids);
        o.haveSet = true;
    }
    return RTNORM;
}

int askIslands(BoundaryOptions& o) {
    acedInitGet(0, L"Yes No");
    wchar_t kw[32];
    int rc = acedGetKword(L"Do you want island detection? [Yes/No] <Y>: ", kw, 32);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTNONE || (rc == RTNORM && Upper(kw) == L"YES")) {
        o.islands = true;
        return RTNORM;
    }
    if (rc != RTNORM) return rc;
    o.islands = false;
    // Without islands the host finds the outline by casting a ray; any way
    // of casting it finds the same area here.
    acedInitGet(0, L"Nearest +X -X +Y -Y Angle");
    rc = acedGetKword(L"Enter type of ray casting [Nearest/+X/-X/+Y/-Y/Angle] <Nearest>: ", kw, 32);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTNORM && Upper(kw) == L"ANGLE") {
        double angle = 0;
        if ((rc = acedGetAngle(nullptr, L"Specify ray casting angle: ", &angle)) == RTCAN) return RTCAN;
    }
    return RTNORM;
}

int askObjectType(BoundaryOptions& o) {
    acedInitGet(0, L"Region Polyline");
    wchar_t kw[32];
    int rc = acedGetKword(L"Enter type of boundary object [Region/Polyline] <Polyline>: ", kw, 32);
    if (rc == RTCAN) return RTCAN;
    if (rc == RTNORM) o.region = Upper(kw) == L"REGION";
    return RTNORM;
}

// The advanced options, until eXit or Enter.
int askAdvanced(BoundaryOptions& o) {
    for (;;) {
        acedInitGet(0, L"Boundary Island Object eXit");
        wchar_t kw[32];
        int rc = acedGetKword(L"Enter an option [Boundary set/Island detection/Object type/eXit] <eXit>: ",
                              kw, 32);
        if (rc == RTCAN) return RTCAN;
        if (rc == RTNONE) return RTNORM;
        if (rc != RTNORM) return rc;
        std::wstring k = Upper(kw);
        if (k == L"EXIT") return RTNORM;
        if (k == L"BOUNDARY")
            rc = askBoundarySet(o);
        else if (k == L"ISLAND")
            rc = askIslands(o);
        else if (k == L"OBJECT")
            rc = askObjectType(o);
        if (rc == RTCAN) return RTCAN;
    }
}

struct Found {
    bd::Boundary boundary;
    double z = 0;
};

int cmdBoundary() {
    BoundaryOptions o;
    std::vector<Found> found;
    for (;;) {
        acedInitGet(0, L"Advanced");
        ads_point pt;
        int rc = acedGetPoint(nullptr, L"Specify internal point or [Advanced options]: ", pt);
        if (rc == RTCAN) return RTCAN;
        if (rc == RTNONE) break;
        if (rc == RTKWORD) {
            if (askAdvanced(o) == RTCAN) return RTCAN;
            continue;
        }
        if (rc != RTNORM) return RTERROR;
        if (!o.haveSet) acutPrintf(L"\nSelecting everything visible...");
        acutPrintf(L"\nAnalyzing the selected data...");
        std::vector<AcDbObjectId> ids = o.haveSet ? o.set : VisibleEntities();
        std::vector<double> zs;
        std::vector<bd::Piece> pieces = piecesOf(ids, zs);
        if (o.islands) acutPrintf(L"\nAnalyzing internal islands...");
        Found f;
        if (!bd::FindBoundary(pieces, {ed::detail::ToPoint(pt).x, ed::detail::ToPoint(pt).y}, o.islands,
                              toleranceFor(pieces), f.boundary)) {
            acutPrintf(L"\n%s", kNoBoundary);
            continue;
        }
        int src = f.boundary.outer.source;
        f.z = src >= 0 && src < static_cast<int>(zs.size()) ? zs[static_cast<size_t>(src)] : 0.0;
        found.push_back(std::move(f));
    }
    // Islands first: the outline around the last point is the last entity.
    int made = 0;
    for (const auto& f : found) {
        for (const auto& island : f.boundary.islands)
            made += addLoop(island, f.z, o.region);
        made += addLoop(f.boundary.outer, f.z, o.region);
    }
    const wchar_t* what = o.region ? L"region" : L"polyline";
    acutPrintf(L"\nBOUNDARY created %d %s%s", made, what, made == 1 ? L"" : L"s");
    return RTNORM;
}

// ---------------------------------------------------------------------------
// HATCH

// One loop of a hatch: vertices and bulges, or one closed curve edge (a
// spline or an ellipse); `probe` tells which loops lie inside which.
struct HatchLoop {
    AcGePoint2dArray verts;
    AcGeDoubleArray bulges;
    std::unique_ptr<AcGeCurve2d> edge;
    int edgeType = 0;
    bd::Loop probe;
    double area = 0;
};

// A curve counts as closed when its ends are this near (drawing units),
// the gap closed by a chord.
constexpr double kHatchGapTol = 1e-3;

bool endsMeet(const AcDbCurve& c) {
    AcGePoint3d s, e;
    if (c.getStartPoint(s) != Acad::eOk || c.getEndPoint(e) != Acad::eOk) return false;
    return c.isClosed() || std::hypot(s.x - e.x, s.y - e.y) <= kHatchGapTol;
}

// Points along a curve for telling which loops lie inside which.
bool sampleProbe(const AcDbCurve& c, bd::Loop& probe) {
    double p0 = 0, p1 = 0;
    if (c.getStartParam(p0) != Acad::eOk || c.getEndParam(p1) != Acad::eOk) return false;
    for (int i = 0; i < kCurveSamples; ++i) {
        AcGePoint3d p;
        if (c.getPointAtParam(p0 + (p1 - p0) * i / kCurveSamples, p) != Acad::eOk) return false;
        probe.pts.push_back(xy(p));
        probe.bulges.push_back(0.0);
    }
    return true;
}

bool splineLoop(const AcDbSpline& sp, HatchLoop& out, double& z) {
    if (!endsMeet(sp)) return false;
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    AcGePoint3dArray ctrl;
    AcGeDoubleArray knots, weights;
    double ctrlTol = 0, knotTol = 0;
    if (sp.getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol) !=
            Acad::eOk ||
        ctrl.isEmpty())
        return false;
    AcGePoint2dArray ctrl2d;
    for (const auto& p : ctrl)
        ctrl2d.append(AcGePoint2d(p.x, p.y));
    AcGeKnotVector kv(knots);
    if (rational)
        out.edge = std::make_unique<AcGeNurbCurve2d>(degree, kv, ctrl2d, weights, periodic);
    else
        out.edge = std::make_unique<AcGeNurbCurve2d>(degree, kv, ctrl2d, periodic);
    out.edgeType = AcDbHatch::kSpline;
    z = ctrl[0].z;
    return sampleProbe(sp, out.probe);
}

bool ellipseLoop(const AcDbEllipse& el, HatchLoop& out, double& z) {
    if (!flat(el.normal()) || !el.isClosed()) return false;
    AcGeVector3d major = el.majorAxis(), minor = el.minorAxis();
    double a = std::hypot(major.x, major.y), b = std::hypot(minor.x, minor.y);
    if (!(a > 0) || !(b > 0)) return false;
    AcGePoint3d c = el.center();
    out.edge = std::make_unique<AcGeEllipArc2d>(AcGePoint2d(c.x, c.y), AcGeVector2d(major.x / a, major.y / a),
                                                AcGeVector2d(minor.x / b, minor.y / b), a, b);
    out.edgeType = AcDbHatch::kEllArc;
    z = c.z;
    return sampleProbe(el, out.probe);
}

// A closed boundary the user picked as a hatch loop; false for anything
// else (open curves, other entities).
bool hatchLoop(const AcDbEntity* e, HatchLoop& out, double& z) {
    if (const auto* sp = AcDbSpline::cast(e)) return splineLoop(*sp, out, z);
    if (const auto* el = AcDbEllipse::cast(e)) return ellipseLoop(*el, out, z);
    if (AcDbLine::cast(e) || AcDbArc::cast(e)) return false;
    std::vector<bd::Piece> pieces;
    if (!curvePieces(e, 0, pieces, z)) return false;
    double tol = toleranceFor(pieces);
    // A last vertex on the first one closes the loop as well.
    while (!pieces.empty() && !pieces.back().arc &&
           std::hypot(pieces.back().b.x - pieces.back().a.x, pieces.back().b.y - pieces.back().a.y) <= tol)
        pieces.pop_back();
    if (pieces.size() < 2) return false;
    const bd::Pt& first = pieces.front().a;
    const bd::Pt& end = pieces.back().b;
    if (std::hypot(first.x - end.x, first.y - end.y) > std::max(tol, kHatchGapTol)) return false;
    for (const auto& p : pieces) {
        double bulge = p.arc ? std::tan(p.sweep / 4) : 0.0;
        out.verts.append(AcGePoint2d(p.a.x, p.a.y));
        out.bulges.append(bulge);
        out.probe.pts.push_back(p.a);
        out.probe.bulges.push_back(bulge);
    }
    return true;
}

int askPattern(std::wstring& name, AcDbHatch::HatchPatternType& type, AcDbHatch::HatchStyle& style) {
    for (;;) {
        acedInitGet(RSG_OTHER, L"? Solid User");
        wchar_t text[256];
        int rc = acedGetKword(L"Enter a pattern name or [?/Solid/User defined] <ANSI31>: ", text, 256);
        if (rc == RTCAN) return RTCAN;
        if (rc != RTNORM && rc != RTNONE) return RTERROR;
        std::wstring k = rc == RTNONE ? std::wstring(L"ANSI31") : Upper(text);
        if (k == L"?") continue;
        // "name,style": N normal, O outermost, I ignore islands.
        style = AcDbHatch::kNormal;
        size_t comma = k.find(L',');
        if (comma != std::wstring::npos) {
            std::wstring s = k.substr(comma + 1);
            if (s == L"O") style = AcDbHatch::kOuter;
            if (s == L"I") style = AcDbHatch::kIgnore;
            k.erase(comma);
        }
        if (k.empty()) {
            acutPrintf(L"\nInvalid pattern name.");
            continue;
        }
        type = k == L"USER" || k == L"U" ? AcDbHatch::kUserDefined : AcDbHatch::kPreDefined;
        name = type == AcDbHatch::kUserDefined ? L"_USER" : k;
        return RTNORM;
    }
}

int cmdHatch() {
    std::wstring name;
    AcDbHatch::HatchPatternType type = AcDbHatch::kPreDefined;
    AcDbHatch::HatchStyle style = AcDbHatch::kNormal;
    int rc = askPattern(name, type, style);
    if (rc != RTNORM) return rc;
    double scale = 1.0, angle = 0.0, space = 1.0;
    bool twice = false;
    if (type == AcDbHatch::kUserDefined) {
        if ((rc = acedGetAngle(nullptr, L"Specify angle for crosshatch lines <0>: ", &angle)) == RTCAN)
            return rc;
        if (rc != RTNORM) angle = 0;
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        if ((rc = acedGetDist(nullptr, L"Specify spacing between the lines <1.0000>: ", &space)) == RTCAN)
            return rc;
        if (rc != RTNORM) space = 1.0;
        acedInitGet(0, L"Yes No");
        wchar_t kw[16];
        if ((rc = acedGetKword(L"Double hatch area? [Yes/No] <N>: ", kw, 16)) == RTCAN) return rc;
        twice = rc == RTNORM && Upper(kw) == L"YES";
    } else if (name != L"SOLID") {
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        if ((rc = acedGetReal(L"Specify a scale for the pattern <1.0000>: ", &scale)) == RTCAN) return rc;
        if (rc != RTNORM) scale = 1.0;
        if ((rc = acedGetAngle(nullptr, L"Specify an angle for the pattern <0>: ", &angle)) == RTCAN)
            return rc;
        if (rc != RTNORM) angle = 0;
    }
    acutPrintf(L"\nSelect objects to define hatch boundary or <direct hatch>,");
    std::vector<AcDbObjectId> ids;
    if ((rc = SelectIds(ids)) == RTCAN) return RTCAN;
    std::vector<HatchLoop> loops;
    double z = 0;
    for (AcDbObjectId id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        HatchLoop loop;
        double at = 0;
        if (hatchLoop(e, loop, at)) {
            if (loops.empty()) z = at;
            loop.area = std::fabs(bd::SignedArea(loop.probe));
            loops.push_back(std::move(loop));
        }
        e->close();
    }
    if (loops.empty()) {
        acutPrintf(L"\n%s", kNoBoundary);
        return RTERROR;
    }
    auto* h = new AcDbHatch();
    h->setNormal(AcGeVector3d(0, 0, 1));
    h->setElevation(z);
    h->setAssociative(false);
    h->setHatchStyle(style);
    h->setPattern(type, name.c_str());
    if (type == AcDbHatch::kUserDefined) {
        h->setPatternSpace(space);
        h->setPatternDouble(twice);
    } else {
        h->setPatternScale(scale);
    }
    h->setPatternAngle(angle);
    for (size_t i = 0; i < loops.size(); ++i) {
        // A loop inside no other one is an outer loop.
        bool outer = true;
        const bd::Pt probe = loops[i].probe.pts.front();
        for (size_t k = 0; k < loops.size() && outer; ++k)
            if (k != i && loops[k].area > loops[i].area && bd::Contains(loops[k].probe, probe)) outer = false;
        Adesk::Int32 loopType = outer ? AcDbHatch::kExternal : AcDbHatch::kDefault;
        Acad::ErrorStatus es;
        if (loops[i].edge) {
            AcGeVoidPointerArray edges;
            AcGeIntArray types;
            edges.append(loops[i].edge.get());
            types.append(loops[i].edgeType);
            es = h->appendLoop(loopType, edges, types);
        } else {
            es = h->appendLoop(loopType, loops[i].verts, loops[i].bulges);
        }
        if (es != Acad::eOk) {
            delete h;
            acutPrintf(L"\n%s", kNoBoundary);
            return RTERROR;
        }
    }
    h->evaluateHatch();
    if (AppendEntity(h).isNull()) return RTERROR;
    return RTNORM;
}

} // namespace

void AddBoundaryHatchCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"BOUNDARY", cmdBoundary});
    out.push_back({L"HATCH", cmdHatch});
}

} // namespace ed::detail
