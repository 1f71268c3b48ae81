// Elevation points: the plane, two-point and triangle rules, the extended
// data of the tags, and the LISP functions "p_bgdy" and "p_ptbg".
#include "roadlisp.h"

#include "roadcore/sectiondata/terrainaccess.h"
#include "roadstore/roadtol.h"

#include "dbframe/polydata.h"
#include "drafting/rbutil.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "db/entdata.h"
#include "drafting/cadvar.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/point2d.h"
#include "ge/vector2d.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Direction changes within this of 0, π or 2π make three points collinear.
constexpr double kCollinearTurn = 0.1;
// Areas within this make a point part of a triangle.
constexpr double kAreaTolerance = 0.001;
constexpr double kNoValue = -5001.0;

// What stands for "no contour on that side".
constexpr double kNoContour = 12345.12345;
// Directions of the two corners of the direct-hit window, and its size.
constexpr double kHitAngle1 = 0.78, kHitAngle2 = 3.82, kHitHalfSize = 0.1;
// Kept intersection points lie on the ray's own direction within this many
// degrees.
constexpr double kRayDirectionDegrees = 0.1;

struct Direction {
    double total = 0;
    double forward = kNoContour, backward = kNoContour;
    double zForward = kNoContour, zBackward = kNoContour;
};

// A contour's elevation: an old-style polyline's vertex z, else its
// elevation (group 38).
double ContourElevation(const ads_name contour) {
    modulekit::RbChain data(acdbEntGet(contour));
    const resbuf* type = KV::GetRbXDXF(data.get(), 0);
    if (type != nullptr && CString(type->resval.rstring).CompareNoCase(L"POLYLINE") == 0) {
        const resbuf* at = KV::GetRbXDXF(data.get(), 10);
        return at != nullptr ? at->resval.rpoint[2] : 0.0;
    }
    const resbuf* elevation = KV::GetRbXDXF(data.get(), 38);
    return elevation != nullptr ? elevation->resval.rreal : 0.0;
}

// The first contour inside the small window around p.
std::optional<double> DirectHit(const ads_point p, const resbuf* filter) {
    ads_point a, b;
    acutPolar(p, kHitAngle1, kHitHalfSize, a);
    acutPolar(p, kHitAngle2, kHitHalfSize, b);
    ads_name ss;
    if (acedSSGet(L"C", a, b, filter, ss) != RTNORM) return std::nullopt;
    std::optional<double> z;
    ads_name first;
    if (acedSSName(ss, 0, first) == RTNORM) z = ContourElevation(first);
    acedSSFree(ss);
    return z;
}

// The ray from p at angle (length d) cut at the first of the sides that it
// crosses, tried in order.
AcGePoint2d CutRay(const AcGePoint2d& p, double angle, double d, const AcGePoint2d (&sides)[3][2]) {
    const AcGePoint2d end(p.x + d * std::cos(angle), p.y + d * std::sin(angle));
    const AcGeTol tol;
    for (const auto& side : sides) {
        AcGePoint2d at;
        if (ge::intersectSegments(p, end, side[0], side[1], tol, at)) return at;
    }
    return end;
}

double DegreesBetween(double a, double b) {
    double d = std::fabs(ge::normalizeAngle(a) - ge::normalizeAngle(b));
    if (d > ge::kPi) d = ge::kTwoPi - d;
    return d * 180.0 / ge::kPi;
}

// The nearest contour along the ray: its distance and elevation; false when
// none. Failing calls of the drafting library are reported and end the run.
bool NearestOnRay(const AcGePoint2d& p, const AcGePoint2d& end, double angle, const resbuf* filter,
                  double& distance, double& z, bool& failed) {
    const ads_point from = {p.x, p.y, 0}, to = {end.x, end.y, 0};
    modulekit::RbChain fence(acutBuildList(RT3DPOINT, from, RT3DPOINT, to, 0));
    ads_name ss;
    if (acedSSGet(L"F", fence.get(), nullptr, filter, ss) != RTNORM) return false;
    bool found = false;
    std::int32_t count = 0;
    acedSSLength(ss, &count);
    for (std::int32_t i = 0; i < count && !failed; ++i) {
        ads_name contour;
        if (acedSSName(ss, i, contour) != RTNORM) continue;
        const double elevation = ContourElevation(contour);
        modulekit::RbChain call(acutBuildList(RTSTR, L"KV_LinePLineInt", RTENAME, contour, RT3DPOINT, from,
                                              RT3DPOINT, to, RTSHORT, 0, 0));
        resbuf* result = nullptr;
        if (acedInvoke(call.get(), &result) != RTNORM) {
            acdbFail(L"\nError:p_bgdy call KV_LinePLineInt().");
            failed = true;
            break;
        }
        modulekit::RbChain owned(result);
        // (within beyond): the points of the first list lie on the segment.
        const resbuf* rb = owned.get();
        if (rb != nullptr && rb->restype == RTLB) rb = rb->rbnext;
        for (; rb != nullptr && rb->restype != RTLE && rb->restype != RTNIL; rb = rb->rbnext) {
            if (rb->restype != RT3DPOINT && rb->restype != RTPOINT) continue;
            const AcGePoint2d q(rb->resval.rpoint[0], rb->resval.rpoint[1]);
            const double d = p.distanceTo(q);
            if (DegreesBetween(ge::angleOf(q.x - p.x, q.y - p.y), angle) > kRayDirectionDegrees) continue;
            if (!found || d < distance) {
                distance = d;
                z = elevation;
                found = true;
            }
        }
    }
    acedSSFree(ss);
    return found;
}

// The elevation the direction records give; none when no direction found
// any contour.
std::optional<double> ChooseElevation(std::vector<Direction> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Direction& a, const Direction& b) { return a.total < b.total; });
    bool anyBoth = false, anyContour = false;
    for (Direction& r : records) {
        const bool f = r.zForward != kNoContour, b = r.zBackward != kNoContour;
        anyBoth = anyBoth || (f && b);
        anyContour = anyContour || f || b;
        if (!f) r.zForward = r.zBackward;
        if (!b) r.zBackward = r.zForward;
    }
    if (!anyContour) return std::nullopt;
    if (anyBoth) {
        for (const Direction& r : records) {
            if (r.forward == kNoContour || r.backward == kNoContour) continue;
            if (std::fabs(r.zForward - r.zBackward) > road::kSameElevation)
                return r.zForward + (r.zBackward - r.zForward) * r.forward / (r.forward + r.backward);
        }
        return records.front().zForward;
    }
    const Direction& first = records.front();
    return first.zForward != kNoContour ? first.zForward : first.zBackward;
}

} // namespace

namespace elevpoints {

double PlaneElevation(const AcGePoint3d& at, const AcGePoint3d& p1, const AcGePoint3d& p2,
                      const AcGePoint3d& p3) {
    const double a12 = ge::angleOf(p2.x - p1.x, p2.y - p1.y);
    const double a23 = ge::angleOf(p3.x - p2.x, p3.y - p2.y);
    const double m = std::fabs(a12 - a23);
    const double dx2 = p2.x - p1.x, dy2 = p2.y - p1.y, dz2 = p2.z - p1.z;
    const double dx3 = p3.x - p1.x, dy3 = p3.y - p1.y, dz3 = p3.z - p1.z;
    const double denominator = dy3 * dx2 - dy2 * dx3;
    const bool collinear = std::fabs(m) <= kCollinearTurn || std::fabs(m - ge::kPi) <= kCollinearTurn ||
                           std::fabs(m - ge::kTwoPi) <= kCollinearTurn;
    // A vanishing denominator (coinciding points) takes the same rule.
    if (collinear || denominator == 0) {
        if (std::fabs(p2.z - p1.z) <= road::kSameElevation && std::fabs(p3.z - p1.z) <= road::kSameElevation)
            return p1.z;
        return (p1.z + p2.z + p3.z) / 3;
    }
    const double b = (dz2 * dy3 - dz3 * dy2) / denominator;
    const double c = (dz2 * dx3 - dz3 * dx2) / -denominator;
    return b * (at.x - p1.x) + c * (at.y - p1.y) + p1.z;
}

void TwoPointValues(const AcGePoint3d& at, const AcGePoint3d& p1, const AcGePoint3d& p2, double s1, double s2,
                    double& natural, double& design) {
    const AcGePoint2d a(p1.x, p1.y), b(p2.x, p2.y), q(at.x, at.y);
    const AcGeVector2d d = b - a;
    AcGePoint2d foot = a;
    if (d.length() > 0) foot = a + d * (((q - a).dotProduct(d)) / d.dotProduct(d));
    const double d1 = foot.distanceTo(a), d2 = foot.distanceTo(b);
    const double t = d1 + d2 > 0 ? d1 / (d1 + d2) : 0.0;
    natural = p1.z + (p2.z - p1.z) * t;
    design = s1 + (s2 - s1) * t;
}

bool IsPointInTriangle(const AcGePoint3d& at, const AcGePoint3d& a, const AcGePoint3d& b,
                       const AcGePoint3d& c) {
    const AcGePoint2d p(at.x, at.y), a2(a.x, a.y), b2(b.x, b.y), c2(c.x, c.y);
    const double whole = Tarvel::triangleArea(a2, b2, c2);
    const double parts =
        Tarvel::triangleArea(p, a2, b2) + Tarvel::triangleArea(p, b2, c2) + Tarvel::triangleArea(p, c2, a2);
    return std::fabs(parts - whole) <= kAreaTolerance;
}

double ChainArea(const resbuf* points) {
    if (KV::GetRbLength(points) < 3) return 0;
    return std::fabs(KV::JSPTBArea(points));
}

bool HasXDataApp(const ads_name entity, const wchar_t* app) {
    modulekit::RbChain names(acutBuildList(RTSTR, app, 0));
    modulekit::RbChain data(acdbEntGetX(entity, names.get()));
    if (data == nullptr) {
        acutPrintf(L"\nError:appftc当前图形中没有给定Entity.");
        return false;
    }
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring != nullptr &&
            CString(rb->resval.rstring).CompareNoCase(app) == 0)
            return true;
    return false;
}

double GetXDataReal(const ads_name entity, const wchar_t* app) {
    modulekit::RbChain names(acutBuildList(RTSTR, app, 0));
    modulekit::RbChain data(acdbEntGetX(entity, names.get()));
    if (data == nullptr) {
        acutPrintf(L"\nError:q10xxc当前图形中没有给定Entity.");
        return kNoValue;
    }
    resbuf* start = KV::GetRbXDXF(data.get(), 1001);
    const resbuf* value = start != nullptr ? KV::GetRbXDXF(start, 1040) : nullptr;
    return value != nullptr ? value->resval.rreal : kNoValue;
}

} // namespace elevpoints

namespace roadlisp {

// Tags the point with the elevation by the mode: "zr" moves it to the
// elevation (natural), "sj" only colours it (design), others tag it only.
int SetPointElevation(const wchar_t* mode, const ads_name point, double elevation) {
    const CString m(mode);
    const wchar_t* tag = L"YHBG";
    if (m == L"zr") {
        const wchar_t* colour = elevpoints::HasXDataApp(point, L"SJBG") ? L"1" : L"2";
        acedCommand(RTSTR, L".change", RTENAME, point, RTSTR, L"", RTSTR, L"p", RTSTR, L"e", RTREAL,
                    elevation, RTSTR, L"c", RTSTR, colour, RTSTR, L"", RTNONE);
        tag = L"ZRBG";
    } else if (m == L"sj") {
        const wchar_t* colour = elevpoints::HasXDataApp(point, L"ZRBG") ? L"1" : L"5";
        acedCommand(RTSTR, L".change", RTENAME, point, RTSTR, L"", RTSTR, L"p", RTSTR, L"c", RTSTR, colour,
                    RTSTR, L"", RTNONE);
        tag = L"SJBG";
    }
    modulekit::RbChain call(
        acutBuildList(RTSTR, L"KV_KZSJXZ", RTENAME, point, RTSTR, tag, RTSHORT, 1040, RTREAL, elevation, 0));
    resbuf* result = nullptr;
    if (acedInvoke(call.get(), &result) != RTNORM) {
        acdbFail(L"\nError:modibg call KV_KZSJXZ(...).");
        return RTERROR;
    }
    modulekit::RbChain owned(result);
    return RTNORM;
}

int SetElevations() {
    acedRetVoid();
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError: p_bgdy none参数.");
    const resbuf* selection = in.Selection(modulekit::ArgMessage{L"\nError: p_bgdy 参数1(ss)."});
    const wchar_t* layer = in.String(modulekit::ArgMessage{L"\nError: p_bgdy 参数2(string)."});
    const wchar_t* modeText = in.String(modulekit::ArgMessage{L"\nError: p_bgdy 参数3(string)."});
    if (!in) return RTNORM;
    // The arguments are replaced by the calls below: keep copies.
    ads_name ss;
    ads_name_set(selection->resval.rlname, ss);
    const CString layerName(layer), mode(modeText);

    KV::ZoomE();
    modulekit::RbChain call(acutBuildList(RTSTR, L"KV_GetScreenLBRT", 0));
    resbuf* corners = nullptr;
    if (acedInvoke(call.get(), &corners) != RTNORM || corners == nullptr) {
        acdbFail(L"\nError:p_bgdy call KV_GetScreenLBRT().");
        return RTNORM;
    }
    modulekit::RbChain ownedCorners(corners);
    std::vector<AcGePoint2d> points;
    for (const resbuf* rb = corners; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == RTPOINT || rb->restype == RT3DPOINT)
            points.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1]);
    if (points.size() < 2) {
        acdbFail(L"\nError:p_bgdy call KV_GetScreenLBRT().");
        return RTNORM;
    }
    const AcGePoint2d lo(std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y));
    const AcGePoint2d hi(std::max(points[0].x, points[1].x), std::max(points[0].y, points[1].y));
    const AcGePoint2d lr(hi.x, lo.y), ul(lo.x, hi.y);
    const double reach = lo.distanceTo(hi);
    const AcGePoint2d right[2] = {lr, hi}, top[2] = {ul, hi}, left[2] = {lo, ul}, bottom[2] = {lo, lr};
    const AcGePoint2d forwardSides[3][2] = {{right[0], right[1]}, {top[0], top[1]}, {left[0], left[1]}};
    const AcGePoint2d backwardSides[3][2] = {
        {left[0], left[1]}, {bottom[0], bottom[1]}, {right[0], right[1]}};

    modulekit::RbChain filter(acutBuildList(RTSTR, L"*POLYLINE", 8, layerName.GetString(), 0));
    filter->restype = 0; // the entity type group
    const int steps = mode == L"zr" ? 9 : 6;
    const double step = mode == L"zr" ? 20.0 : 30.0;

    acedCommand(RTSTR, L".change", RTPICKS, ss, RTSTR, L"", RTSTR, L"p", RTSTR, L"c", RTSTR, L"7", RTSTR, L"",
                RTNONE);
    acutPrintf(L"\n正在计算, 请稍候...");

    std::int32_t count = 0;
    acedSSLength(ss, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name point;
        if (acedSSName(ss, i, point) != RTNORM) continue;
        modulekit::RbChain data(acdbEntGet(point));
        const resbuf* position = KV::GetRbXDXF(data.get(), 10);
        if (position == nullptr) continue;
        const ads_point p = {position->resval.rpoint[0], position->resval.rpoint[1], 0};
        std::optional<double> elevation = DirectHit(p, filter.get());
        if (!elevation) {
            const AcGePoint2d p2(p[0], p[1]);
            std::vector<Direction> records;
            bool failed = false;
            for (int k = 0; k < steps && !failed; ++k) {
                const double angle = k * step * ge::kPi / 180.0;
                Direction r;
                const double back = angle + ge::kPi;
                if (!NearestOnRay(p2, CutRay(p2, angle, reach, forwardSides), angle, filter.get(), r.forward,
                                  r.zForward, failed)) {
                    r.forward = r.zForward = kNoContour;
                }
                if (!failed && !NearestOnRay(p2, CutRay(p2, back, reach, backwardSides), back, filter.get(),
                                             r.backward, r.zBackward, failed)) {
                    r.backward = r.zBackward = kNoContour;
                }
                r.total = r.forward + r.backward;
                records.push_back(r);
            }
            if (failed) return RTNORM;
            elevation = ChooseElevation(records);
        }
        // A point that finds no contour at all is left as it is.
        if (elevation && SetPointElevation(mode, point, *elevation) != RTNORM) return RTNORM;
    }
    return RTNORM;
}

int PointElevation() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError: p_ptbg none参数.");
    const AcGePoint3d at = in.Point(modulekit::ArgMessage{L"\nError: p_ptbg 参数1(pt)."});
    const wchar_t* kind = in.String(modulekit::ArgMessage{L"\nError: p_ptbg 参数2(string)."});
    if (!in) return RTNORM;
    const wchar_t* layerArg = in.String(modulekit::kQuiet); // optional
    const CString layer = in ? layerArg : L"PP-TF-PT";
    double point[3] = {at.x, at.y, at.z};
    const CString app(kind);
    double design = 0, natural = 0;
    Dtm::p_ptbg(point, app, layer.GetString(), design, natural);
    if (app.CompareNoCase(L"ZRBG") == 0) {
        acedRetReal(natural);
    } else if (app.CompareNoCase(L"SJBG") == 0) {
        acedRetReal(design);
    } else if (app.CompareNoCase(L"ALL") == 0) {
        modulekit::RetList(modulekit::RbChain(acutBuildList(RTREAL, natural, RTREAL, design, 0)));
    }
    return RTNORM;
}

int TinElevation() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const int number = in.Int(modulekit::kQuiet);
    AcGePoint3d point = ge::withZ(in.Point(modulekit::kQuiet), 0);
    if (!in || in.More()) { // exactly the two
        acutPrintf(L"\n GetPtBg_TriAngle需要两个参数.");
        return RTNORM;
    }
    if (DL::GetPtElev_Triangle(number, point)) acedRetReal(point.z);
    return RTNORM;
}

int InitTin() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const modulekit::ArgMessage two{L"\n 参数错误:DL_INITTRIANGLE需要两个参数."};
    const wchar_t* kind = in.String(two);
    const wchar_t* layer = in.String(two);
    if (!in) return RTNORM;
    const CString app(kind);
    if (app.CompareNoCase(L"ZRBG") != 0 && app.CompareNoCase(L"SJBG") != 0) {
        acutPrintf(L"\n 参数错误:DL_INITTRIANGLE的第一个参数必须为ZRBG或SJBG.");
        return RTNORM;
    }
    const CString layerName(layer);
    acedRetInt(DL::Init_Triangle(app, layerName));
    return RTNORM;
}

int DestroyTin() {
    acedRetNil();
    const resbuf* last = nullptr;
    const modulekit::LispArgs in(acedGetArgs());
    for (const resbuf* rb = in.Rest(); rb != nullptr; rb = rb->rbnext) // the items, lists opened
        if (rb->restype == RTSHORT) last = rb;
    if (last != nullptr) DL::Destory_Triangle(last->resval.rint);
    return RTNORM;
}

} // namespace roadlisp
