/*
 * Draws a polyline entity together with three mark segments and a list of extra shapes, each held
 * as a kind and a run of plan points. worldDraw sets a colour, hands each shape to DrawItem and
 * last lets the base polyline draw itself. Points are lifted to 3D only at the moment of drawing,
 * so the shapes themselves stay in plan coordinates.
 */
#include "roadcore/curvetools/curvepreview.h"

#include "ed/acedpickers.h"
#include "ge/matrix3d.h"
#include "ge/planpoint.h"
#include "gi/acgi.h"

#include <vector>

ShowStruct::ShowStruct() {
    points.setGrowLength(8);
}

ShowStruct::ShowStruct(const ShowStruct& other) : kind(other.kind), points(other.points) {}

ShowStruct& ShowStruct::operator=(const ShowStruct& other) {
    if (this == &other) return *this;
    kind = other.kind;
    points = other.points;
    return *this;
}

ShowStruct::~ShowStruct() = default;

CDynamicBoundyLine::CDynamicBoundyLine() = default;

CDynamicBoundyLine::~CDynamicBoundyLine() = default;

// The first five shapes have colours of their own and the rest share 2: index 0 gives 4, index 4
// gives 3, index 5 or a negative one gives 2.
unsigned short CDynamicBoundyLine::ItemColor(int index) {
    static const unsigned short kColors[] = {4, 1, 6, 5, 3};
    if (index >= 0 && index < 5) return kColors[index];
    return 2;
}

namespace {

void Segment(AcGiWorldDraw* mode, const AcGePoint2d& a, const AcGePoint2d& b) {
    const AcGePoint3d points[2] = {ge::to3d(a), ge::to3d(b)};
    mode->geometry().polyline(2, points);
}

// The normal of the current UCS plane (the world's when there is none).
AcGeVector3d UcsNormal() {
    AcGeMatrix3d ucs;
    if (acedGetCurrentUCS(ucs) != Acad::eOk) return AcGeVector3d::kZAxis;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    const AcGeVector3d normal = x.crossProduct(y);
    if (normal.isZeroLength()) return AcGeVector3d::kZAxis;
    return normal.normal();
}

void DrawItem(AcGiWorldDraw* mode, const ShowStruct& item) {
    const int n = item.points.length();
    // Kind 1 is an arc through the first three points or, with just two, a circle given by its
    // centre and a point on it: (0,0) and (3,4) give radius 5. Fewer points draw nothing.
    if (item.kind == 1) {
        if (n >= 3) {
            mode->geometry().circularArc(ge::to3d(item.points[0]), ge::to3d(item.points[1]),
                                         ge::to3d(item.points[2]), kAcGiArcSimple);
        } else if (n == 2) {
            const double radius = item.points[0].distanceTo(item.points[1]);
            mode->geometry().circle(ge::to3d(item.points[0]), radius, UcsNormal());
        }
        return;
    }
    if (n < 2) return;
    std::vector<AcGePoint3d> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        points.push_back(ge::to3d(item.points[i]));
    mode->geometry().polyline(static_cast<Adesk::UInt32>(n), points.data());
}

} // namespace

bool CDynamicBoundyLine::worldDraw(AcGiWorldDraw* mode) {
    if (mode == nullptr) return true;
    mode->subEntityTraits().setColor(4);
    Segment(mode, markA, markB);
    Segment(mode, markC, markD);
    Segment(mode, markE, markF);
    for (int i = 0; i < shapes.GetSize(); ++i) {
        // The colour stays in force until it is changed, so it is set again before each shape.
        mode->subEntityTraits().setColor(ItemColor(i));
        DrawItem(mode, shapes[i]);
    }
    AcDbPolyline::worldDraw(mode);
    return true;
}
