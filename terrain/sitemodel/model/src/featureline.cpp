// Feature lines: a 3-D chain answering the host's curve protocol through
// its plan polyline.
#include "sitemodel/model/feature.h"

#include "sitemodel/base/filing.h"

#include "dbframe/services.h"
#include "dbframe/stream.h"

#include "db/dbfiler.h"
#include "ge/circarc3d.h"
#include "ge/line3d.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <memory>
#include <string>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// While the host's own plan commands run, the feature line answers in plan.
bool PlanCommandActive() {
    Tarvel::CAppEditorServices* editor = Tarvel::getEditorServices();
    if (!editor->IsCommandActive()) return false;
    CString names;
    if (editor->GetCommandNames(names) != Acad::eOk) return false;
    std::wstring lower;
    for (const wchar_t* c = names.GetString(); *c != 0; ++c)
        lower += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*c)));
    // The whole lower-cased string must equal one of the two names, so "EXTEND" and "Break" count,
    // while a string that also names other commands does not. With no active command, or names
    // that can't be fetched, the answer is false and callers keep the chain's heights.
    return lower == L"extend" || lower == L"break";
}

// An entity's plane is the XY plane when its normal is +Z or -Z.
bool FlatInPlan(const AcGeVector3d& normal) {
    return normal.isParallelTo(AcGeVector3d::kZAxis);
}

// The angle is taken in world plan coordinates from two points, not from an arc's own angles:
// those are measured in the arc's coordinate system, whose X axis is reversed when the normal is
// -Z. From centre (0,0) to (0,5) gives pi/2 whichever way the normal points.
double PlanAngle(const AcGePoint3d& from, const AcGePoint3d& to) {
    return AcGeVector2d(to.x - from.x, to.y - from.y).angle();
}

} // namespace

// The base part is built by default and the description alone is carried over.
CCivilDbFeatureLineStyle::CCivilDbFeatureLineStyle(const CCivilDbFeatureLineStyle& other) : CCivilDbStyle() {
    SetDescription(other.GetDescription());
}

// m_chain is never null: both constructors fall back to an empty chain, and dwgInFields puts a new
// chain in place of the one it deletes. The other methods rely on this and use it unchecked.
CCivilDbFeatureLine::CCivilDbFeatureLine() : m_chain(new CCivilGeCompositeCurve3d()) {}

// Takes ownership of the chain, which the destructor deletes, so the caller must hand over a heap
// object that nothing else will free.
CCivilDbFeatureLine::CCivilDbFeatureLine(CCivilGeCompositeCurve3d* chain)
    : m_chain(chain != nullptr ? chain : new CCivilGeCompositeCurve3d()) {}

CCivilDbFeatureLine::~CCivilDbFeatureLine() {
    delete m_chain;
}

bool CCivilDbFeatureLine::IsClosed() const {
    assertReadEnabled();
    return m_chain->IsClosed();
}
double CCivilDbFeatureLine::Length(int count) const {
    assertReadEnabled();
    return m_chain->Length(count);
}
double CCivilDbFeatureLine::Length() const {
    assertReadEnabled();
    return m_chain->Length();
}
void CCivilDbFeatureLine::SetClosed(bool closed) {
    // This has to come before the change: it checks that the object is open for write and lets the
    // host record its state for undo.
    assertWriteEnabled();
    m_chain->SetClosed(closed);
}
int CCivilDbFeatureLine::NumPoints() const {
    assertReadEnabled();
    return m_chain->NumPoints();
}
bool CCivilDbFeatureLine::IsLeft(const AcGePoint3d& point, const AcGeTol& tol) const {
    assertReadEnabled();
    return m_chain->IsLeft(point, tol);
}
int CCivilDbFeatureLine::GetElevation(int index, double& z) const {
    assertReadEnabled();
    return m_chain->GetElevation(index, z);
}
Acad::ErrorStatus CCivilDbFeatureLine::SetElevation(int index, double z) {
    assertWriteEnabled();
    m_chain->SetElevation(index, z);
    return Acad::eOk;
}
const CCivilGeCompositeCurve3d& CCivilDbFeatureLine::Curve() const {
    assertReadEnabled();
    // The reference is to the feature line's own chain. It is good until dwgInFields replaces that
    // chain or the feature line is destroyed.
    return *m_chain;
}
int CCivilDbFeatureLine::GetPoint(int index, AcGePoint3d& point) const {
    assertReadEnabled();
    return m_chain->GetPoint(index, point);
}

// Adds one vertex at the start of each member and a final one at the end, so in a polyline that
// was empty vertex k begins member k; MemberAtDistance depends on this. Heights are dropped here,
// and callers that need them look them up in the members again. There is no access check, since
// the callers make it.
void CCivilDbFeatureLine::ToPolyline(AcDbPolyline* polyline) const {
    if (polyline == nullptr) return;
    AcArray<CCivilGeCurve3d*> members;
    m_chain->GetCurves(members);
    unsigned index = polyline->numVerts();
    for (const CCivilGeCurve3d* member : members) {
        double bulge = 0.0;
        if (const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(member)) {
            // The raw difference can have the wrong sign when an arc passes angle zero. A
            // counterclockwise arc from 3pi/2 to pi/2 gives -pi; adding a full turn makes it pi,
            // and the bulge is tan(pi/4) = 1, a half circle. A clockwise arc has to end with a
            // negative sweep, because a negative bulge is what bends a polyline clockwise.
            double sweep = helix->EndAngle() - helix->StartAngle();
            if (helix->IsClockWise() && sweep > 0.0) {
                sweep -= kTwoPi;
                bulge = std::tan(sweep / 4.0);
            } else if (!helix->IsClockWise() && sweep < 0.0) {
                sweep += kTwoPi;
                bulge = std::fabs(std::tan(sweep / 4.0));
            } else {
                bulge = std::tan(sweep / 4.0);
            }
        }
        const AcGePoint3d start = member->StartPoint();
        polyline->addVertexAt(index++, AcGePoint2d(start.x, start.y), bulge, -1.0, -1.0);
    }
    // An empty chain adds no vertex, and first() and last() below need at least one member.
    if (members.isEmpty()) return;
    const AcGePoint3d last = m_chain->IsClosed() ? members.first()->StartPoint() : members.last()->EndPoint();
    polyline->addVertexAt(index, AcGePoint2d(last.x, last.y), 0.0, -1.0, -1.0);
    if (m_chain->IsClosed()) polyline->setClosed(true);
}

// --- building ---------------------------------------------------------------------

int CCivilDbFeatureLine::CreateFromLine(const AcDbLine* line) {
    assertWriteEnabled();
    if (line != nullptr) m_chain->AppendLine(line->startPoint(), line->endPoint());
    return 0;
}

int CCivilDbFeatureLine::CreateFromArc(const AcDbArc* arc) {
    assertWriteEnabled();
    // An arc in a tilted plane projects to an ellipse, which one centre and one radius can't
    // describe, so it is left out.
    if (arc == nullptr || !FlatInPlan(arc->normal())) return 0;
    AcGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    const AcGePoint3d centre = arc->center();
    // An arc runs counterclockwise about its own normal, so with a normal of -Z it runs clockwise
    // seen from above. Passing centre.z for both heights makes the helix level.
    const bool clockwise = arc->normal().z < 0.0;
    m_chain->AppendHelix(AcGePoint2d(centre.x, centre.y), arc->radius(), PlanAngle(centre, start),
                         PlanAngle(centre, end), centre.z, centre.z, clockwise);
    return 0;
}

int CCivilDbFeatureLine::CreateFromPolyline(const AcDbPolyline* source) {
    assertWriteEnabled();
    if (source == nullptr || !FlatInPlan(source->normal())) return 0;
    // The source is const and the closing step below edits the polyline, so the work is done on a
    // clone, which the unique_ptr frees.
    std::unique_ptr<AcDbPolyline> copy(static_cast<AcDbPolyline*>(source->clone()));
    if (!copy) return 0;
    AcGePoint3d first, last;
    // An open polyline whose last vertex repeats its first is turned into a closed one. A square
    // drawn with five vertices becomes four vertices and the closed flag; its last side keeps its
    // shape, because the bulge is stored at the vertex where the side starts, not at the one
    // removed.
    if (!copy->isClosed() && copy->numVerts() > 1 && copy->getPointAt(0, first) == Acad::eOk &&
        copy->getPointAt(copy->numVerts() - 1, last) == Acad::eOk && first.isEqualTo(last)) {
        copy->removeVertexAt(copy->numVerts() - 1);
        copy->setClosed(true);
    }
    // A closed polyline has as many segments as vertices, an open one has one fewer. The count is
    // unsigned, so zero vertices are tested for first; otherwise 0 - 1 would wrap to a huge
    // number.
    const unsigned segments = copy->isClosed() ? copy->numVerts() : (copy->numVerts() > 0 ? copy->numVerts() - 1 : 0);
    for (unsigned i = 0; i < segments; ++i) {
        switch (copy->segType(i)) {
        case AcDbPolyline::kLine: {
            AcGeLineSeg3d segment;
            copy->getLineSegAt(i, segment);
            m_chain->AppendLine(segment.startPoint(), segment.endPoint());
            break;
        }
        case AcDbPolyline::kArc: {
            AcGeCircArc3d arc;
            copy->getArcSegAt(i, arc);
            const AcGePoint3d centre = arc.center();
            m_chain->AppendHelix(AcGePoint2d(centre.x, centre.y), arc.radius(), PlanAngle(centre, arc.startPoint()),
                                 PlanAngle(centre, arc.endPoint()), centre.z, centre.z, arc.normal().z < 0.0);
            break;
        }
        // A point segment becomes a line of zero length. Other kinds, such as coincident vertices,
        // fall to the default and add no member.
        case AcDbPolyline::kPoint: {
            AcGePoint3d at;
            copy->getPointAt(i, at);
            m_chain->AppendLine(at, at);
            break;
        }
        default:
            break;
        }
    }
    m_chain->SetClosed(copy->isClosed());
    return 0;
}

namespace {
// With OwnZ each vertex keeps its own height; without it they all take the polyline's single
// elevation. Parameter i is vertex i, and each vertex after the first is joined to the one before,
// so four vertices give three lines.
template <bool OwnZ, class Polyline> void AddVertices(CCivilGeCompositeCurve3d& chain, const Polyline* polyline) {
    const int count = polyline->numVertices();
    AcGePoint3d previous;
    for (int i = 0; i < count; ++i) {
        AcGePoint3d p;
        if (polyline->getPointAtParam(i, p) != Acad::eOk) continue;
        if constexpr (!OwnZ) p.z = polyline->elevation();
        if (i > 0) chain.AppendLine(previous, p);
        previous = p;
    }
    chain.SetClosed(polyline->isClosed());
}
} // namespace

int CCivilDbFeatureLine::CreateFrom2dPolyline(const AcDb2dPolyline* polyline) {
    assertWriteEnabled();
    if (polyline != nullptr && FlatInPlan(polyline->normal())) AddVertices<false>(*m_chain, polyline);
    return 0;
}

int CCivilDbFeatureLine::CreateFrom3dPolyline(const AcDb3dPolyline* polyline) {
    assertWriteEnabled();
    if (polyline != nullptr) AddVertices<true>(*m_chain, polyline);
    return 0;
}

// A cast yields null for a null entity as well as for another class, so either one drops through
// to the end with the chain unchanged. Write access is checked by the builder that is chosen, not
// here.
int CCivilDbFeatureLine::CreateFromEntity(const AcDbEntity* entity) {
    if (const auto* line = AcDbLine::cast(entity)) return CreateFromLine(line);
    if (const auto* arc = AcDbArc::cast(entity)) return CreateFromArc(arc);
    if (const auto* polyline = AcDbPolyline::cast(entity)) return CreateFromPolyline(polyline);
    if (const auto* polyline = AcDb2dPolyline::cast(entity)) return CreateFrom2dPolyline(polyline);
    if (const auto* polyline = AcDb3dPolyline::cast(entity)) return CreateFrom3dPolyline(polyline);
    return 0;
}

int CCivilDbFeatureLine::CreateFromPoints(const AcArray<AcGePoint3d>& points) {
    assertWriteEnabled();
    for (int i = 1; i < points.length(); ++i) {
        // Once the chain has members the next line starts at its end, so on a chain that was not
        // empty at entry points[0] goes unused.
        const AcGePoint3d start = m_chain->Count() == 0 ? points[0] : m_chain->EndPoint();
        // A point already on the chain adds nothing. With (0,0,0), (10,0,0), (5,0,0), (10,10,0)
        // the third lies on the first line and is passed over, and the next line runs from
        // (10,0,0) to (10,10,0).
        if (m_chain->Count() > 0 && m_chain->IsOn(points[i], AcGeContext::gTol)) continue;
        if (start.distanceTo(points[i]) < kSamePoint) continue;
        m_chain->AppendLine(start, points[i]);
    }
    return 0;
}

// --- the curve protocol -------------------------------------------------------------

Acad::ErrorStatus CCivilDbFeatureLine::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
    // The line reports itself as planar in XY whatever its heights, in keeping with the plan
    // polyline that answers for its parameters.
    plane = AcGePlane::kXYPlane;
    type = AcDb::kPlanar;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbFeatureLine::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                     Adesk::GsMarker otherMarker) const {
    assertReadEnabled();
    // The temporary polyline lies at elevation 0, so the chain's heights play no part in finding
    // the intersections.
    AcDbPolyline plan;
    ToPolyline(&plan);
    return plan.intersectWith(other, type, points, thisMarker, otherMarker);
}

Acad::ErrorStatus CCivilDbFeatureLine::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                     const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
    assertReadEnabled();
    AcDbPolyline plan;
    ToPolyline(&plan);
    return plan.intersectWith(other, type, projPlane, points, thisMarker, otherMarker);
}

Acad::ErrorStatus CCivilDbFeatureLine::getStartParam(double& param) const {
    assertReadEnabled();
    AcDbPolyline plan;
    ToPolyline(&plan);
    // The polyline is asked for its status, so that a plan without a start parameter reports the
    // error; the value it gives is then replaced by 0.
    if (Acad::ErrorStatus es = plan.getStartParam(param); es != Acad::eOk) return es;
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbFeatureLine::getEndParam(double& param) const {
    assertReadEnabled();
    AcDbPolyline plan;
    ToPolyline(&plan);
    return plan.getEndParam(param);
}

Acad::ErrorStatus CCivilDbFeatureLine::getStartPoint(AcGePoint3d& point) const {
    assertReadEnabled();
    if (m_chain->Count() == 0) return Acad::eInvalidInput;
    point = m_chain->StartPoint();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbFeatureLine::getEndPoint(AcGePoint3d& point) const {
    assertReadEnabled();
    if (m_chain->Count() == 0) return Acad::eInvalidInput;
    point = m_chain->EndPoint();
    return Acad::eOk;
}

int CCivilDbFeatureLine::MemberAtDistance(const AcDbPolyline& plan, double distance) const {
    const int count = m_chain->Count();
    if (count == 0) return -1;
    for (int k = 1; k < static_cast<int>(plan.numVerts()); ++k) {
        double at = 0.0;
        if (plan.getDistAtParam(k, at) != Acad::eOk) continue;
        if (distance <= at) return std::min(k - 1, count - 1);
    }
    return count - 1;
}

Acad::ErrorStatus CCivilDbFeatureLine::getPointAtParam(double param, AcGePoint3d& point) const {
    assertReadEnabled();
    AcDbPolyline plan;
    ToPolyline(&plan);
    AcGePoint3d at;
    if (Acad::ErrorStatus es = plan.getPointAtParam(param, at); es != Acad::eOk) return es;
    // While extend or break runs, the point is returned at height 0 and no member is looked up.
    if (PlanCommandActive()) {
        point = AcGePoint3d(at.x, at.y, 0.0);
        return Acad::eOk;
    }
    double distance = 0.0;
    if (Acad::ErrorStatus es = plan.getDistAtParam(param, distance); es != Acad::eOk) return es;
    const int member = MemberAtDistance(plan, distance);
    if (member < 0) return Acad::eInvalidInput;
    AcArray<CCivilGeCurve3d*> members;
    m_chain->GetCurves(members);
    double z = 0.0;
    // The plan supplies x and y, the member supplies z. On a single line from (0,0,100) to
    // (10,0,110), parameter 0.5 gives the plan point (5,0) and height 105. If the member has no
    // height there the call fails and leaves the caller's point as it was.
    if (!members[member]->Elevation(AcGePoint2d(at.x, at.y), z)) return Acad::eInvalidInput;
    point = AcGePoint3d(at.x, at.y, z);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbFeatureLine::getParamAtPoint(const AcGePoint3d& point, double& param) const {
    assertReadEnabled();
    AcDbPolyline plan;
    ToPolyline(&plan);
    // The plan polyline lies at height 0 and expects a point on itself, so the given height is
    // dropped first; a raised point would otherwise count as off the curve.
    return plan.getParamAtPoint(AcGePoint3d(point.x, point.y, 0.0), param);
}

Acad::ErrorStatus CCivilDbFeatureLine::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    AcDbPolyline plan;
    ToPolyline(&plan);
    return plan.getParamAtDist(dist, param);
}

Acad::ErrorStatus CCivilDbFeatureLine::getPointAtDist(double dist, AcGePoint3d& point) const {
    assertReadEnabled();
    // The chain answers this itself, with no plan polyline and no test for the extend and break
    // commands.
    return m_chain->GetPointAtDist(dist, point) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus CCivilDbFeatureLine::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_chain->Tangent(point, deriv, AcGeContext::gTol) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus CCivilDbFeatureLine::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                         bool extend) const {
    return getClosestPointTo(given, AcGeVector3d::kZAxis, onCurve, extend);
}

Acad::ErrorStatus CCivilDbFeatureLine::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                                         AcGePoint3d& onCurve, bool extend) const {
    assertReadEnabled();
    // Extension is refused before anything else is looked at, so even an empty chain answers "not
    // implemented" here.
    if (extend) return Acad::eNotImplementedYet;
    if (m_chain->Count() == 0) return Acad::eInvalidInput;
    onCurve = m_chain->ProjClosestPointTo(given, direction, AcGeContext::gTol);
    if (PlanCommandActive()) onCurve.z = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbFeatureLine::getOffsetCurves(double, AcDbVoidPtrArray&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilDbFeatureLine::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i) {
        double param = 0.0;
        // Points that have no parameter on the plan are left out. If none remains, the overload
        // below gets an empty list and returns one whole copy.
        if (getParamAtPoint(points[i], param) == Acad::eOk) params.append(param);
    }
    return getSplitCurves(params, curves);
}

// Takes over the chain and returns a new feature line that the caller owns. A copy of a closed
// chain may still be marked closed, so the flag is cleared: a piece is open.
CCivilDbFeatureLine* CCivilDbFeatureLine::Piece(CCivilGeCompositeCurve3d* chain) const {
    chain->SetClosed(false);
    auto* piece = new CCivilDbFeatureLine(chain);
    piece->setPropertiesFrom(this);
    return piece;
}

Acad::ErrorStatus CCivilDbFeatureLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    if (params.isEmpty()) {
        auto* whole = new CCivilDbFeatureLine(static_cast<CCivilGeCompositeCurve3d*>(m_chain->Clone()));
        whole->setPropertiesFrom(this);
        curves.append(whole);
        return Acad::eOk;
    }
    AcGeDoubleArray sorted = params;
    // Pieces are cut between neighbouring points, so the cuts must follow the order of the curve,
    // whatever order the caller gave.
    std::sort(sorted.asArrayPtr(), sorted.asArrayPtr() + sorted.length());
    AcDbPolyline plan;
    ToPolyline(&plan);
    AcArray<CCivilGeCurve3d*> members;
    m_chain->GetCurves(members);
    AcArray<AcGePoint3d> at;
    for (int i = 0; i < sorted.length(); ++i) {
        AcGePoint3d p;
        double distance = 0.0;
        if (plan.getPointAtParam(sorted[i], p) != Acad::eOk || plan.getDistAtParam(sorted[i], distance) != Acad::eOk)
            continue;
        const int member = MemberAtDistance(plan, distance);
        double z = 0.0;
        // A parameter without a member or a height gives no cut point, so n can be smaller than
        // the number of parameters asked for.
        if (member < 0 || !members[member]->Elevation(AcGePoint2d(p.x, p.y), z)) continue;
        at.append(AcGePoint3d(p.x, p.y, z));
    }
    const int n = at.length();
    // Each piece begins as a copy of the full chain whose ends are then cut back; a null point
    // leaves that end alone. m_chain itself is not changed.
    auto trimmed = [&](const AcGePoint3d* from, const AcGePoint3d* to) {
        auto* copy = static_cast<CCivilGeCompositeCurve3d*>(m_chain->Clone());
        if (from != nullptr) copy->TrimStart(*from, AcGeContext::gTol);
        if (to != nullptr) copy->TrimEnd(*to, AcGeContext::gTol);
        return copy;
    };
    // Two cuts on an open chain give three pieces: start to at[0], at[0] to at[1], at[1] to end.
    // While extend or break runs, a closed chain is divided the same way, so it also parts at its
    // start point.
    if (!m_chain->IsClosed() || PlanCommandActive()) {
        for (int i = 0; i <= n; ++i)
            curves.append(Piece(trimmed(i > 0 ? &at[i - 1] : nullptr, i < n ? &at[i] : nullptr)));
        return Acad::eOk;
    }
    // This loop makes n - 1 pieces and the code after it makes one more across the joint. With a
    // single cut the loop does nothing, and the last piece alone runs from the cut all the way
    // round to it.
    for (int k = 1; k < n; ++k)
        curves.append(Piece(trimmed(&at[k - 1], &at[k])));
    // Across the closing joint: from the last point round to the first. A
    // first point at the start needs no joining (nothing is doubled).
    const bool atStart = m_chain->StartPoint().distanceTo(at[0]) < kSamePoint;
    if (atStart) {
        curves.append(Piece(trimmed(&at[n - 1], nullptr)));
        return Acad::eOk;
    }
    CCivilGeCompositeCurve3d* head = trimmed(nullptr, &at[0]);
    CCivilGeCompositeCurve3d* tail = trimmed(&at[n - 1], nullptr);
    AcArray<CCivilGeCurve3d*> headMembers;
    head->GetCurves(headMembers);
    // The head goes after the tail, so the piece runs from the last cut through the chain's start
    // to the first cut. Clones are appended so that the tail shares no member with the head, which
    // is deleted next.
    for (const CCivilGeCurve3d* member : headMembers)
        tail->AppendCurve(member->Clone());
    delete head;
    curves.append(Piece(tail));
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbFeatureLine::extend(bool extendStart, const AcGePoint3d& toPoint) {
    assertWriteEnabled();
    // Only the plan position is passed on; the height of toPoint is dropped.
    const AcGePoint2d plan(toPoint.x, toPoint.y);
    if (extendStart)
        m_chain->SetStartPoint(plan);
    else
        m_chain->SetEndPoint(plan);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbFeatureLine::extend(double) {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilDbFeatureLine::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    return m_chain->Draw(stream);
}

Acad::ErrorStatus CCivilDbFeatureLine::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbFeature::dwgOutFields(filer); es != Acad::eOk) return es;
    // The order is base fields, version, chain, and dwgInFields must read them back in the same
    // order.
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    return m_chain->DwgOutFields(filer);
}

Acad::ErrorStatus CCivilDbFeatureLine::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbFeature::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    auto* chain = new CCivilGeCompositeCurve3d();
    // Drawings with a version below 2 hold the chain in a layout without a version of its own, so
    // it needs the other reader.
    const Acad::ErrorStatus es = version < 2 ? chain->DwgInFieldsNoVersion(filer) : chain->DwgInFields(filer);
    // The chain is swapped even when the read failed: the line then holds whatever was read, and
    // the status returned tells the caller.
    delete m_chain;
    m_chain = chain;
    return es;
}
