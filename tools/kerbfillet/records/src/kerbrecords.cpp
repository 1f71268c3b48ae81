/*
 * Gives the kerb commands edge records that copy by value, one drag state for the whole module,
 * and helpers for the view, buffer lists and points. Each CRoad allocates its own two records and
 * copies contents between them, so copies never share a pointer that two destructors would delete.
 * PanIntoView reads the view variables and sends a pan only when they put the point on or outside
 * the rectangle.
 */
#include "kerbfillet/records/kerbrecords.h"

#include "drafting/cadvar.h"

#include "base/hostconst.h"
#include "ed/aced.h"

#include <cmath>

namespace kerbfillet {
namespace {

// The visible rectangle: half its height is this share of VIEWSIZE, and it
// is taken to be this many times wider than high.
constexpr double kVisibleHalfHeight = 0.98 * 0.5;
constexpr double kViewAspect = 1.4;

FilletDragState g_dragState{};

} // namespace

IMPLEMENT_DYNCREATE(CRoad, CObject)

CRoad::CRoad() : arc(new atype{}), line(new linfo{}) {}

CRoad::CRoad(const CRoad& other)
    : CObject(), name{other.name[0], other.name[1]}, kind(other.kind), arc(new atype(*other.arc)),
      line(new linfo(*other.line)) {}

// A source of neither kind, such as a new record with kind 0, passes on its name and kind but no
// geometry.
CRoad& CRoad::operator=(const CRoad& other) {
    if (this == &other) return *this;
    name[0] = other.name[0];
    name[1] = other.name[1];
    kind = other.kind;
    if (kind == kKindLine) *line = *other.line;
    else if (kind == kKindArc) *arc = *other.arc;
    return *this;
}

CRoad::~CRoad() {
    delete arc;
    delete line;
}

FilletDragState& DragState() {
    return g_dragState;
}

int PanIntoView(const double point[3]) {
    double size = 0;
    double centre[3] = {0, 0, 0};
    KV::GetCADVar(L"VIEWSIZE", size);
    KV::GetCADVar(L"VIEWCTR", centre);
    const double halfHeight = kVisibleHalfHeight * size;
    const double halfWidth = kViewAspect * halfHeight;
    if (std::fabs(point[0] - centre[0]) < halfWidth && std::fabs(point[1] - centre[1]) < halfHeight)
        return RTERROR;
    double from[3] = {point[0], point[1], point[2]};
    // The displacement runs from the point to the centre, which brings the point itself to the
    // middle.
    acedCommand(RTSTR, L".pan", RT3DPOINT, from, RT3DPOINT, centre, RTNONE);
    return RTNORM;
}

const resbuf* FindGroupRb(const resbuf* list, int code) {
    for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

// The negated comparison makes a NaN coordinate count as not near.
bool PointsNear(const double p[3], const double q[3], double tolerance) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(p[i] - q[i]) < tolerance)) return false;
    return true;
}

} // namespace kerbfillet
