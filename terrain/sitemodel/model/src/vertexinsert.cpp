// Vertices inserted into polylines at given points, per-vertex elevations
// kept in step.
#include "sitemodel/model/landutil.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "ge/circarc2d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"

#include <cmath>
#include <memory>

namespace sitemodel {
namespace {

constexpr double kRound = 6.283185307179586;

double Heading(const AcGePoint2d& centre, const AcGePoint2d& to) {
    double angle = (to - centre).angle();
    while (angle < 0.0)
        angle += kRound;
    return std::fmod(angle, kRound);
}

// The sweep of the arc from its start to the point, in its own sense.
double SweepTo(const AcGeCircArc2d& arc, const AcGePoint2d& point) {
    const double start = Heading(arc.center(), arc.startPoint());
    const double at = Heading(arc.center(), point);
    double sweep = arc.isClockWise() ? start - at : at - start;
    while (sweep < 0.0)
        sweep += kRound;
    return std::fmod(sweep, kRound);
}

// The two bulges of an arc split at the point, and the fraction of the
// sweep up to it.
void SplitArc(const AcGeCircArc2d& arc, const AcGePoint2d& q, double& first, double& second, double& fraction) {
    const double whole = SweepTo(arc, arc.endPoint());
    const double part = SweepTo(arc, q);
    const double sign = arc.isClockWise() ? -1.0 : 1.0;
    first = sign * std::tan(part / 4.0);
    second = sign * std::tan((whole - part) / 4.0);
    fraction = whole > 0.0 ? part / whole : 0.0;
}

double Fraction(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& q) {
    const double length = a.distanceTo(b);
    return length > 0.0 ? a.distanceTo(q) / length : 0.0;
}

void InsertElevation(AcGeDoubleArray& elevations, int at, int before, int after, double fraction) {
    if (elevations.isEmpty()) return;
    const double z = elevations[before] + (elevations[after] - elevations[before]) * fraction;
    elevations.insertAt(at, z);
}

bool Writable(AcDbObject* object) {
    return object->isWriteEnabled() || object->objectId().isNull() || object->upgradeOpen() == Acad::eOk;
}

} // namespace

bool InsertPolylineVertices(AcDbPolyline* polyline, const AcGePoint3dArray& points, AcGeDoubleArray& elevations,
                            const AcGeTol& tol) {
    if (polyline == nullptr || points.isEmpty() || polyline->numVerts() < 2) return false;
    if (!elevations.isEmpty() && elevations.length() != static_cast<int>(polyline->numVerts())) return false;
    if (!Writable(polyline)) return false;
    AcGePoint2d first, last;
    polyline->getPointAt(0, first);
    polyline->getPointAt(polyline->numVerts() - 1, last);
    if (!polyline->isClosed() && first.isEqualTo(last, tol)) {
        polyline->removeVertexAt(polyline->numVerts() - 1);
        if (!elevations.isEmpty()) elevations.removeLast();
        polyline->setClosed(true);
    }
    for (const AcGePoint3d& point : points) {
        AcGePoint3d closest;
        if (polyline->getClosestPointTo(point, closest, false) != Acad::eOk) continue;
        const AcGePoint2d q(closest.x, closest.y);
        const unsigned count = polyline->numVerts();
        const unsigned segments = polyline->isClosed() ? count : count - 1;
        for (unsigned i = 0; i < segments; ++i) {
            const unsigned next = (i + 1) % count;
            if (polyline->segType(i) == AcDbPolyline::kLine) {
                AcGeLineSeg2d segment;
                polyline->getLineSegAt(i, segment);
                if (q.isEqualTo(segment.startPoint(), tol) || q.isEqualTo(segment.endPoint(), tol)) break;
                if (!segment.isOn(q, tol)) continue;
                double bulge = 0.0, startWidth = -1.0, endWidth = -1.0;
                polyline->getBulgeAt(i, bulge);
                polyline->getWidthsAt(i, startWidth, endWidth);
                polyline->addVertexAt(i + 1, q, bulge, startWidth, endWidth);
                InsertElevation(elevations, static_cast<int>(i) + 1, static_cast<int>(i), static_cast<int>(next),
                                Fraction(segment.startPoint(), segment.endPoint(), q));
                break;
            }
            if (polyline->segType(i) == AcDbPolyline::kArc) {
                AcGeCircArc2d arc;
                polyline->getArcSegAt(i, arc);
                if (q.isEqualTo(arc.startPoint(), tol) || q.isEqualTo(arc.endPoint(), tol)) break;
                if (!arc.isOn(q, tol)) continue;
                double firstBulge = 0.0, secondBulge = 0.0, fraction = 0.0;
                SplitArc(arc, q, firstBulge, secondBulge, fraction);
                polyline->setBulgeAt(i, firstBulge);
                polyline->addVertexAt(i + 1, q, secondBulge);
                InsertElevation(elevations, static_cast<int>(i) + 1, static_cast<int>(i), static_cast<int>(next),
                                fraction);
                break;
            }
        }
    }
    return true;
}

bool Insert2dPolylineVertices(AcDb2dPolyline* polyline, const AcGePoint3dArray& points, AcGeDoubleArray& elevations,
                              const AcGeTol& tol) {
    if (polyline == nullptr || points.isEmpty() || !Writable(polyline)) return false;
    for (const AcGePoint3d& point : points) {
        AcGePoint3d closest;
        if (polyline->getClosestPointTo(point, closest, false) != Acad::eOk) continue;
        const AcGePoint2d q(closest.x, closest.y);
        const AcDbObjectIdArray ids = polyline->vertexIds();
        for (int i = 0; i + 1 < ids.length(); ++i) {
            AcDbVertex* a = nullptr;
            AcDbVertex* b = nullptr;
            if (polyline->openVertex(a, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
            if (polyline->openVertex(b, ids[i + 1], AcDb::kForRead) != Acad::eOk) {
                a->close();
                continue;
            }
            auto* start = AcDb2dVertex::cast(a);
            auto* end = AcDb2dVertex::cast(b);
            bool done = false, inserted = false;
            if (start != nullptr && end != nullptr) {
                const AcGePoint2d p0(start->position().x, start->position().y);
                const AcGePoint2d p1(end->position().x, end->position().y);
                const double bulge = start->bulge();
                if (q.isEqualTo(p0, tol) || q.isEqualTo(p1, tol)) {
                    done = true;
                } else if (bulge == 0.0) {
                    if (AcGeLineSeg2d(p0, p1).isOn(q, tol)) {
                        auto* vertex = new AcDb2dVertex(AcGePoint3d(q.x, q.y, start->position().z), 0.0,
                                                        start->startWidth(), start->endWidth());
                        inserted = polyline->insertVertexAt(start, vertex) == Acad::eOk;
                        if (!inserted) delete vertex;
                        InsertElevation(elevations, i + 1, i, i + 1, Fraction(p0, p1, q));
                        done = true;
                    }
                } else if (bulge != 1.0) {
                    const AcGeCircArc2d arc(p0, p1, bulge, true);
                    if (arc.isOn(q, tol)) {
                        double firstBulge = 0.0, secondBulge = 0.0, fraction = 0.0;
                        SplitArc(arc, q, firstBulge, secondBulge, fraction);
                        start->setBulge(firstBulge);
                        auto* vertex = new AcDb2dVertex(AcGePoint3d(q.x, q.y, start->position().z), secondBulge,
                                                        start->startWidth(), start->endWidth());
                        inserted = polyline->insertVertexAt(start, vertex) == Acad::eOk;
                        if (!inserted) delete vertex;
                        InsertElevation(elevations, i + 1, i, i + 1, fraction);
                        done = true;
                    }
                }
            }
            a->close();
            b->close();
            if (done) break;
        }
    }
    return true;
}

bool Insert3dPolylineVertices(AcDb3dPolyline* polyline, const AcGePoint3dArray& points, AcGeDoubleArray& elevations,
                              const AcGeTol& tol) {
    if (polyline == nullptr || points.isEmpty() || !Writable(polyline)) return false;
    for (const AcGePoint3d& point : points) {
        AcGePoint3d q;
        if (polyline->getClosestPointTo(point, q, false) != Acad::eOk) continue;
        const AcDbObjectIdArray ids = polyline->vertexIds();
        for (int i = 0; i + 1 < ids.length(); ++i) {
            AcDbVertex* a = nullptr;
            AcDbVertex* b = nullptr;
            if (polyline->openVertex(a, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            if (polyline->openVertex(b, ids[i + 1], AcDb::kForRead) != Acad::eOk) {
                a->close();
                continue;
            }
            auto* start = AcDb3dPolylineVertex::cast(a);
            auto* end = AcDb3dPolylineVertex::cast(b);
            bool done = false;
            if (start != nullptr && end != nullptr) {
                const AcGeLineSeg3d segment(start->position(), end->position());
                if (q.isEqualTo(segment.startPoint(), tol) || q.isEqualTo(segment.endPoint(), tol)) {
                    done = true;
                } else if (segment.isOn(q, tol)) {
                    auto* vertex = new AcDb3dPolylineVertex(q);
                    if (polyline->insertVertexAt(start, vertex) != Acad::eOk) delete vertex;
                    const double length = segment.length();
                    InsertElevation(elevations, i + 1, i, i + 1,
                                    length > 0.0 ? segment.startPoint().distanceTo(q) / length : 0.0);
                    done = true;
                }
            }
            a->close();
            b->close();
            if (done) break;
        }
    }
    return true;
}

} // namespace sitemodel
