// The frame of the civil drawing model: styles, profiles, baselines and
// alignments with their elements.
#include "sectionwork/walls/civilmodel.h"
#include "sectionwork/walls/civilviews.h"

#include "drafting/entcreate.h"

#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tarvel {
namespace {

// Room the in-memory polylines are made with.
constexpr unsigned kCivilPolylineRoom = 20;
// A quarter turn as the drawing code writes it.
constexpr double kCivilQuarterTurn = 1.5707963;
constexpr double kCivilFullTurn = 6.283185307179586;

double g_civilJointWidth = 1.0;

// The y of the first point where the vertical line through the station
// meets the polyline.
bool CivilLineYAt(const AcDbPolyline& line, double station, double& y) {
    if (line.numVerts() == 0) return false;
    AcDbXline vertical;
    vertical.setBasePoint(AcGePoint3d(station, 0, 0));
    vertical.setUnitDir(AcGeVector3d(0, 1, 0));
    AcGePoint3dArray points;
    line.intersectWith(&vertical, AcDb::kOnBothOperands, points);
    if (points.isEmpty()) return false;
    y = points[0].y;
    return true;
}

double CivilVertexX(const AcDbPolyline& line, unsigned index) {
    AcGePoint2d p;
    line.getPointAt(index, p);
    return p.x;
}

// Inserts (station, value) keeping the vertices in station order.
int CivilInsertInOrder(AcDbPolyline& line, double station, double value) {
    const unsigned count = line.numVerts();
    const AcGePoint2d point(station, value);
    if (count == 0) {
        line.addVertexAt(0, point);
        return 0;
    }
    if (count == 1) {
        const unsigned at = station < CivilVertexX(line, 0) ? 0 : 1;
        line.addVertexAt(at, point);
        return static_cast<int>(at);
    }
    double y = 0;
    if (CivilLineYAt(line, station, y)) {
        for (unsigned i = 0; i + 1 < count; ++i) {
            double param = 0;
            if (line.onSegAt(i, AcGePoint2d(station, y), param)) {
                line.addVertexAt(i + 1, point);
                return static_cast<int>(i + 1);
            }
        }
        return -1;
    }
    if (station > CivilVertexX(line, count - 1)) {
        line.addVertexAt(count, point);
        return static_cast<int>(count);
    }
    line.addVertexAt(0, point);
    return 0;
}

// A copy of the station-space polyline cut to [from, to] where it has a
// value there (`valueAt` the line's value at a station).
template <class ValueAt>
std::unique_ptr<AcDbPolyline> CivilClipped(const AcDbPolyline& line, double from, double to, ValueAt valueAt) {
    auto copy = std::make_unique<AcDbPolyline>(kCivilPolylineRoom);
    for (unsigned i = 0; i < line.numVerts(); ++i) {
        AcGePoint2d p;
        line.getPointAt(i, p);
        copy->addVertexAt(i, p);
    }
    double value = 0;
    if (valueAt(from, value)) {
        while (copy->numVerts() > 0 && CivilVertexX(*copy, 0) < from)
            copy->removeVertexAt(0);
        copy->addVertexAt(0, AcGePoint2d(from, value));
    }
    if (valueAt(to, value)) {
        while (copy->numVerts() > 0 && CivilVertexX(*copy, copy->numVerts() - 1) > to)
            copy->removeVertexAt(copy->numVerts() - 1);
        copy->addVertexAt(copy->numVerts(), AcGePoint2d(to, value));
    }
    return copy;
}

} // namespace

CString CivilNumberText(double value) {
    CString text;
    text.Format(L"%.3f", value);
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

AcDbObjectId CivilStyleId(const CString& name, bool dimensionStyle) {
    AcDbObjectId id;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (name.IsEmpty() || db == nullptr) return id;
    auto find = [&](auto* table) {
        if (table->getAt(name.GetString(), id) != Acad::eOk) id = AcDbObjectId::kNull;
        table->close();
    };
    if (dimensionStyle) {
        AcDbDimStyleTable* table = nullptr;
        if (db->getDimStyleTable(table, AcDb::kForRead) == Acad::eOk) find(table);
    } else {
        AcDbTextStyleTable* table = nullptr;
        if (db->getTextStyleTable(table, AcDb::kForRead) == Acad::eOk) find(table);
    }
    return id;
}

bool AppendCivilEntity(AcDbEntity* entity, AcDbObjectId* id) {
    AcDbObjectId added;
    if (KV::Append(entity, added) != Acad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    if (id != nullptr) *id = added;
    return true;
}

// The display style.

CCivilDisplayStyle::CCivilDisplayStyle() {
    m_color.setColorIndex(256);
}

CCivilDisplayStyle::CCivilDisplayStyle(const CString& layer, int colorIndex) : m_layer(layer) {
    m_color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
}

CCivilDisplayStyle::CCivilDisplayStyle(int colorIndex, const CString& secondName, double scale)
    : m_secondName(secondName), m_scale(scale) {
    m_color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
}

void CCivilDisplayStyle::ApplyTo(AcDbEntity* entity) const {
    if (!m_layer.IsEmpty()) entity->setLayer(m_layer.GetString(), true, false);
    entity->setColor(m_color, true);
}

void CCivilDisplayStyle::ApplyToPolyline(AcDbPolyline* polyline) const {
    ApplyTo(polyline);
    polyline->setConstantWidth(m_constantWidth);
}

// Profiles.

CCivilProfile::CCivilProfile() : m_line(std::make_unique<AcDbPolyline>(kCivilPolylineRoom)) {}

CCivilProfile::CCivilProfile(double x1, double y1, double x2, double y2) : CCivilProfile() {
    m_line->addVertexAt(0, AcGePoint2d(x1, y1));
    m_line->addVertexAt(1, AcGePoint2d(x2, y2));
}

double CCivilProfile::StartStation() const {
    return m_line->numVerts() == 0 ? 0 : CivilVertexX(*m_line, 0);
}

double CCivilProfile::EndStation() const {
    return m_line->numVerts() == 0 ? 0 : CivilVertexX(*m_line, m_line->numVerts() - 1);
}

int CCivilProfile::NumPoints() const {
    return static_cast<int>(m_line->numVerts());
}

AcGePoint2d CCivilProfile::GetPoint(int index) const {
    AcGePoint2d p;
    m_line->getPointAt(static_cast<unsigned>(index), p);
    return p;
}

double CCivilProfile::MinElevation() const {
    double lowest = kCivilFloatMax;
    for (int i = 0; i < NumPoints(); ++i)
        lowest = std::min(lowest, GetPoint(i).y);
    return lowest;
}

double CCivilProfile::MaxElevation() const {
    double highest = -kCivilFloatMax;
    for (int i = 0; i < NumPoints(); ++i)
        highest = std::max(highest, GetPoint(i).y);
    return highest;
}

bool CCivilProfile::ElevationAt(double station, double& elevation) const {
    return CivilLineYAt(*m_line, station, elevation);
}

bool CCivilProfile::ElevationRange(double from, double to, double& lowest, double& highest) const {
    if (EndStation() < from || StartStation() > to) return false;
    lowest = kCivilFloatMax;
    highest = -kCivilFloatMax;
    auto take = [&](double y) {
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    };
    double y = 0;
    if (ElevationAt(from, y)) take(y);
    if (ElevationAt(to, y)) take(y);
    for (int i = 0; i < NumPoints(); ++i) {
        const AcGePoint2d p = GetPoint(i);
        if (p.x >= from && p.x <= to) take(p.y);
    }
    return true;
}

int CCivilProfile::InsertPoint(double station, double elevation) {
    return CivilInsertInOrder(*m_line, station, elevation);
}

void CCivilProfile::Draw(CCivilProfileView& view) const {
    if (StartStation() > view.EndStation() || EndStation() < view.StartStation()) return;
    std::unique_ptr<AcDbPolyline> copy =
        CivilClipped(*m_line, view.StartStation(), view.EndStation(),
                     [this](double s, double& y) { return ElevationAt(s, y); });
    for (unsigned i = 0; i < copy->numVerts(); ++i) {
        AcGePoint2d p;
        copy->getPointAt(i, p);
        copy->setPointAt(i, view.ToDrawing2d(p.x, p.y));
    }
    m_style.ApplyToPolyline(copy.get());
    view.AppendEntity(copy.release());
}

// Baselines.

CCivilBaseline::CCivilBaseline() : m_line(std::make_unique<AcDbPolyline>(kCivilPolylineRoom)) {}

double CCivilBaseline::StartStation() const {
    return m_line->numVerts() == 0 ? 0 : CivilVertexX(*m_line, 0);
}

double CCivilBaseline::EndStation() const {
    return m_line->numVerts() == 0 ? 0 : CivilVertexX(*m_line, m_line->numVerts() - 1);
}

int CCivilBaseline::NumPoints() const {
    return static_cast<int>(m_line->numVerts());
}

void CCivilBaseline::GetPoint(int index, double& station, double& offset) const {
    AcGePoint2d p;
    m_line->getPointAt(static_cast<unsigned>(index), p);
    station = p.x;
    offset = p.y;
}

bool CCivilBaseline::OffsetAt(double station, double& offset) const {
    return CivilLineYAt(*m_line, station, offset);
}

int CCivilBaseline::InsertPoint(double station, double offset) {
    return CivilInsertInOrder(*m_line, station, offset);
}

int CCivilBaseline::SplitAt(double station) {
    double offset = 0;
    if (!OffsetAt(station, offset)) return -1;
    return InsertPoint(station, offset);
}

void CCivilBaseline::CollectPoints(double from, double to, AcGePoint2dArray& points) const {
    if (StartStation() > from || EndStation() < to) return;
    for (int i = 0; i < NumPoints(); ++i) {
        AcGePoint2d p;
        m_line->getPointAt(static_cast<unsigned>(i), p);
        if (p.x >= from && p.x <= to) points.append(p);
    }
}

void CCivilBaseline::DrawPlan(CCivilPlanView& view) const {
    if (StartStation() > view.EndStation() || EndStation() < view.StartStation()) return;
    std::unique_ptr<AcDbPolyline> copy =
        CivilClipped(*m_line, view.StartStation(), view.EndStation(),
                     [this](double s, double& y) { return OffsetAt(s, y); });
    auto plan = std::make_unique<AcDbPolyline>(kCivilPolylineRoom);
    for (unsigned i = 0; i < copy->numVerts(); ++i) {
        AcGePoint2d p, at;
        copy->getPointAt(i, p);
        if (view.Alignment().PointAt(p.x, p.y, at)) plan->addVertexAt(plan->numVerts(), at);
    }
    m_style.ApplyToPolyline(plan.get());
    view.AddEntity(plan.release(), true);
}

// Alignment elements.

bool CCivilAlignmentCurve::PlanRange(const CCivilPlanView& view, double& from, double& to) const {
    if (EndStation() < view.StartStation() || StartStation() > view.EndStation()) return false;
    from = std::max(StartStation(), view.StartStation());
    to = std::min(EndStation(), view.EndStation());
    return true;
}

CCivilAlignmentTangent::CCivilAlignmentTangent(double startStation, const AcGePoint2d& start,
                                               const AcGePoint2d& end)
    : CCivilAlignmentCurve(startStation), m_start(start), m_end(end) {}

double CCivilAlignmentTangent::Length() const {
    return m_start.distanceTo(m_end);
}

AcGePoint2d CCivilAlignmentTangent::MidPoint() const {
    return AcGePoint2d((m_start.x + m_end.x) / 2, (m_start.y + m_end.y) / 2);
}

double CCivilAlignmentTangent::Direction() const {
    return (m_end - m_start).angle();
}

bool CCivilAlignmentTangent::PointAt(double station, double offset, AcGePoint2d& point) const {
    if (station < StartStation() || station > EndStation()) return false;
    const double direction = Direction();
    const AcGePoint2d along = ge::polar(m_start, direction, station - StartStation());
    point = ge::polar(along, direction - kCivilQuarterTurn, offset);
    return true;
}

bool CCivilAlignmentTangent::Corner(double from, double to, bool lowest, AcGePoint2d& point) const {
    if (EndStation() < from || StartStation() > to) return false;
    from = std::max(from, StartStation());
    to = std::min(to, EndStation());
    AcGePoint2d a, b;
    PointAt(from, 0, a);
    PointAt(to, 0, b);
    point = lowest ? AcGePoint2d(std::min(a.x, b.x), std::min(a.y, b.y))
                   : AcGePoint2d(std::max(a.x, b.x), std::max(a.y, b.y));
    return true;
}

bool CCivilAlignmentTangent::MinPoint(double from, double to, AcGePoint2d& point) const {
    return Corner(from, to, true, point);
}

bool CCivilAlignmentTangent::MaxPoint(double from, double to, AcGePoint2d& point) const {
    return Corner(from, to, false, point);
}

void CCivilAlignmentTangent::DrawPlan(CCivilPlanView& view, const CCivilDisplayStyle& style) const {
    double from = 0, to = 0;
    if (!PlanRange(view, from, to)) return;
    AcGePoint2d a, b;
    if (!PointAt(from, 0, a) || !PointAt(to, 0, b)) return;
    auto* line = new AcDbPolyline(2);
    line->addVertexAt(0, a);
    line->addVertexAt(1, b);
    style.ApplyToPolyline(line);
    view.AddEntity(line, true);
}

CCivilAlignmentArc::CCivilAlignmentArc(double startStation, const AcGePoint2d& start, const AcGePoint2d& onArc,
                                       const AcGePoint2d& end)
    : CCivilAlignmentCurve(startStation), m_start(start), m_end(end), m_arc(start, onArc, end) {}

double CCivilAlignmentArc::Length() const {
    return m_arc.length(m_arc.paramOf(m_start), m_arc.paramOf(m_end));
}

AcGePoint2d CCivilAlignmentArc::Center() const {
    return m_arc.center();
}

double CCivilAlignmentArc::Radius() const {
    return m_arc.radius();
}

bool CCivilAlignmentArc::IsClockwise() const {
    return m_arc.isClockWise();
}

bool CCivilAlignmentArc::PointAt(double station, double offset, AcGePoint2d& point) const {
    if (station < StartStation() || station > EndStation()) return false;
    const double sweep = (station - StartStation()) / Radius();
    AcGeVector2d fromCentre = m_start - Center();
    fromCentre.rotateBy(IsClockwise() ? -sweep : sweep);
    const AcGePoint2d along = Center() + fromCentre;
    const AcGeVector2d toCentre = (Center() - along).normal();
    // Right of travel: towards the centre on a clockwise arc.
    point = along + toCentre * (IsClockwise() ? offset : -offset);
    return true;
}

bool CCivilAlignmentArc::ClosestPoint(const AcGePoint2d& point, AcGePoint2d& closest) const {
    closest = m_arc.closestPointTo(point);
    return true;
}

bool CCivilAlignmentArc::Corner(double from, double to, bool lowest, AcGePoint2d& point) const {
    if (EndStation() < from || StartStation() > to) return false;
    from = std::max(from, StartStation());
    to = std::min(to, EndStation());
    AcGePoint2d a, m, b;
    PointAt(from, 0, a);
    PointAt((from + to) / 2, 0, m);
    PointAt(to, 0, b);
    AcGePoint2d low(std::min(a.x, b.x), std::min(a.y, b.y)), high(std::max(a.x, b.x), std::max(a.y, b.y));
    if (a.distanceTo(b) > kCivilStationTol) {
        const AcGeBoundBlock2d box = AcGeCircArc2d(a, m, b).boundBlock();
        box.getMinMaxPoints(low, high);
    }
    point = lowest ? low : high;
    return true;
}

bool CCivilAlignmentArc::MinPoint(double from, double to, AcGePoint2d& point) const {
    return Corner(from, to, true, point);
}

bool CCivilAlignmentArc::MaxPoint(double from, double to, AcGePoint2d& point) const {
    return Corner(from, to, false, point);
}

void CCivilAlignmentArc::DrawPlan(CCivilPlanView& view, const CCivilDisplayStyle& style) const {
    double from = 0, to = 0;
    if (!PlanRange(view, from, to)) return;
    AcGePoint2d a, b;
    if (!PointAt(from, 0, a) || !PointAt(to, 0, b)) return;
    const double angleA = (a - Center()).angle(), angleB = (b - Center()).angle();
    double sweep = IsClockwise() ? angleA - angleB : angleB - angleA;
    if (sweep < 0) sweep += kCivilFullTurn;
    double bulge = std::tan(sweep / 4);
    if (IsClockwise()) bulge = -bulge;
    auto* line = new AcDbPolyline(2);
    line->addVertexAt(0, a, bulge);
    line->addVertexAt(1, b);
    style.ApplyToPolyline(line);
    view.AddEntity(line, true);
}

CCivilAlignmentPolyline::CCivilAlignmentPolyline(double startStation, const AcGePoint2dArray& points)
    : CCivilAlignmentCurve(startStation), m_line(std::make_unique<AcDbPolyline>(kCivilPolylineRoom)) {
    for (int i = 0; i < points.length(); ++i)
        m_line->addVertexAt(static_cast<unsigned>(i), points[i]);
}

double CCivilAlignmentPolyline::Length() const {
    double param = 0, length = 0;
    if (m_line->getEndParam(param) != Acad::eOk || m_line->getDistAtParam(param, length) != Acad::eOk) return 0;
    return length;
}

AcGePoint2d CCivilAlignmentPolyline::StartPoint() const {
    AcGePoint2d p;
    if (m_line->numVerts() > 0) m_line->getPointAt(0, p);
    return p;
}

AcGePoint2d CCivilAlignmentPolyline::EndPoint() const {
    AcGePoint2d p;
    if (m_line->numVerts() > 0) m_line->getPointAt(m_line->numVerts() - 1, p);
    return p;
}

bool CCivilAlignmentPolyline::PointAt(double station, double offset, AcGePoint2d& point) const {
    if (station < StartStation() || station > EndStation()) return false;
    double param = 0;
    if (m_line->getParamAtDist(station - StartStation(), param) != Acad::eOk) return false;
    AcGePoint3d at;
    AcGeVector3d derivative;
    if (m_line->getPointAtParam(param, at) != Acad::eOk || m_line->getFirstDeriv(param, derivative) != Acad::eOk)
        return false;
    AcGeVector2d side = AcGeVector2d(derivative.x, derivative.y).rotateBy(kCivilQuarterTurn);
    if (side.length() == 0) return false;
    side = side.normal() * -offset;
    point = AcGePoint2d(at.x, at.y) + side;
    return true;
}

void CCivilAlignmentPolyline::DrawPlan(CCivilPlanView& view, const CCivilDisplayStyle& style) const {
    double from = 0, to = 0;
    if (!PlanRange(view, from, to)) return;
    AcGePoint2d a, b;
    if (!PointAt(from, 0, a) || !PointAt(to, 0, b)) return;
    auto* line = new AcDbPolyline(kCivilPolylineRoom);
    line->addVertexAt(0, a);
    for (unsigned i = 0; i < m_line->numVerts(); ++i) {
        AcGePoint3d vertex;
        double param = 0, distance = 0;
        m_line->getPointAt(i, vertex);
        if (m_line->getParamAtPoint(vertex, param) != Acad::eOk ||
            m_line->getDistAtParam(param, distance) != Acad::eOk)
            continue;
        const double station = StartStation() + distance;
        if (station >= from && station <= to) line->addVertexAt(line->numVerts(), AcGePoint2d(vertex.x, vertex.y));
    }
    line->addVertexAt(line->numVerts(), b);
    style.ApplyToPolyline(line);
    view.AddEntity(line, true);
}

// The alignment.

CCivilAlignment::CCivilAlignment(double startStation) : m_startStation(startStation) {}

CCivilAlignment::~CCivilAlignment() {
    for (CCivilAlignmentCurve* curve : m_curves)
        delete curve;
}

CCivilAlignmentTangent* CCivilAlignment::AddTangent(const AcGePoint2d& start, const AcGePoint2d& end) {
    auto* curve = new CCivilAlignmentTangent(EndStation(), start, end);
    m_curves.push_back(curve);
    return curve;
}

CCivilAlignmentArc* CCivilAlignment::AddArc(const AcGePoint2d& start, const AcGePoint2d& onArc,
                                            const AcGePoint2d& end) {
    auto* curve = new CCivilAlignmentArc(EndStation(), start, onArc, end);
    m_curves.push_back(curve);
    return curve;
}

CCivilAlignmentPolyline* CCivilAlignment::AddPolyline(const AcGePoint2dArray& points) {
    auto* curve = new CCivilAlignmentPolyline(EndStation(), points);
    m_curves.push_back(curve);
    return curve;
}

double CCivilAlignment::Length() const {
    double length = 0;
    for (const CCivilAlignmentCurve* curve : m_curves)
        length += curve->Length();
    return length;
}

CCivilAlignmentCurve* CCivilAlignment::GetCurve(int index) const {
    return m_curves.at(static_cast<size_t>(index));
}

CCivilAlignmentCurve* CCivilAlignment::RemoveCurveAt(int index) {
    CCivilAlignmentCurve* curve = GetCurve(index);
    m_curves.erase(m_curves.begin() + index);
    return curve;
}

AcGePoint2d CCivilAlignment::StartPoint() const {
    return m_curves.empty() ? AcGePoint2d() : m_curves.front()->StartPoint();
}

AcGePoint2d CCivilAlignment::EndPoint() const {
    return m_curves.empty() ? AcGePoint2d() : m_curves.back()->EndPoint();
}

AcGePoint2d CCivilAlignment::MinPoint(double from, double to) const {
    AcGePoint2d lowest(kCivilFloatMax, kCivilFloatMax), p;
    for (const CCivilAlignmentCurve* curve : m_curves)
        if (curve->MinPoint(from, to, p)) lowest.set(std::min(lowest.x, p.x), std::min(lowest.y, p.y));
    return lowest;
}

AcGePoint2d CCivilAlignment::MaxPoint(double from, double to) const {
    AcGePoint2d highest(-kCivilFloatMax, -kCivilFloatMax), p;
    for (const CCivilAlignmentCurve* curve : m_curves)
        if (curve->MaxPoint(from, to, p)) highest.set(std::max(highest.x, p.x), std::max(highest.y, p.y));
    return highest;
}

bool CCivilAlignment::PointAt(double station, double offset, AcGePoint2d& point) const {
    for (const CCivilAlignmentCurve* curve : m_curves)
        if (curve->PointAt(station, offset, point)) return true;
    return false;
}

void CCivilAlignment::DrawPlan(CCivilPlanView& view) const {
    for (const CCivilAlignmentCurve* curve : m_curves)
        curve->DrawPlan(view, m_style);
}

void SetJointWidth(double width) {
    g_civilJointWidth = width;
}

double GetJointWidth() {
    return g_civilJointWidth;
}

} // namespace Tarvel
