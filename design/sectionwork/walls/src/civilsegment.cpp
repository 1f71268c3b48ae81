// The wall segment of the civil drawing model: cross-sections between its
// ends, and its drawing into the plan and profile views.
#include "sectionwork/walls/civilsegment.h"
#include "sectionwork/walls/civilviews.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/line2d.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Tarvel {
namespace {

using CivilSub = std::unique_ptr<CCivilSubassembly>;

// Station marks and dimension lines stand this far off (drawing units).
constexpr double kCivilMarkLength = 2;
// Offset dimensions sit this far inside the plan's ends (m).
constexpr double kCivilOffsetInset = 1.0;
constexpr double kCivilMarkTextHeight = 1.5;
constexpr double kCivilMarkRotation = 1.5707963;
// Widths below this are not dimensioned (m); width texts in centimetres.
constexpr double kCivilWidthCentimetres = 100;

bool CivilNear(double a, double b) {
    return std::fabs(a - b) < kCivilStationTol;
}

AcGePoint3d CivilFlat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0);
}

} // namespace

CCivilSubassemblySegment::CCivilSubassemblySegment(const CCivilProfile& profile, const CCivilAlignment* alignment,
                                                   CCivilBaseline* baseline, double startStation,
                                                   CCivilSubassembly* start, double endStation,
                                                   CCivilSubassembly* end)
    : m_profile(profile), m_baseline(baseline), m_alignment(alignment), m_startStation(startStation),
      m_endStation(endStation), m_start(start), m_end(end) {}

CCivilSubassemblySegment::~CCivilSubassemblySegment() {
    delete m_start;
    delete m_end;
}

CCivilSubassembly* CCivilSubassemblySegment::SubassemblyAt(double station) const {
    if (station < m_startStation || station > m_endStation) return nullptr;
    if (CivilNear(station, m_startStation)) return m_start->Clone();
    if (CivilNear(station, m_endStation)) return m_end->Clone();
    return Interpolate(m_startStation, *m_start, m_endStation, *m_end, station);
}

CCivilSubassembly* CCivilSubassemblySegment::Interpolate(double a, const CCivilSubassembly& A, double b,
                                                         const CCivilSubassembly& B, double s) const {
    if (A.GetName() != B.GetName()) return nullptr;
    CivilSub C(B.Clone());
    const CCivilParams<double>& from = A.GetDoubleParams();
    const CCivilParams<double>& to = B.GetDoubleParams();
    if (from.GetCount() != to.GetCount()) throw std::invalid_argument("subassembly parameter counts differ");
    for (int i = 0; i < from.GetCount(); ++i) {
        const AcGeLine2d line(AcGePoint2d(a, from.GetAt(i)->m_value), AcGePoint2d(b, to.GetAt(i)->m_value));
        const AcGeLine2d vertical(AcGePoint2d(s, 0), AcGeVector2d(0, 1));
        AcGePoint2d meet;
        if (line.intersectWith(vertical, meet)) C->GetDoubleParams().SetValueAt(i, meet.y);
    }
    C->Rebuild();
    return C.release();
}

void CCivilSubassemblySegment::AddJoint(double station) {
    if (station < m_startStation || station > m_endStation) return;
    m_joints.insert(std::upper_bound(m_joints.begin(), m_joints.end(), station), station);
}

double CCivilSubassemblySegment::GetJoint(int index) const {
    return m_joints.at(static_cast<size_t>(index));
}

bool CCivilSubassemblySegment::ElevationRange(double from, double to, double& lowest, double& highest) const {
    if (from > m_endStation || to < m_startStation) return false;
    CivilSub A(At(from));
    if (!A) {
        A.reset(m_start->Clone());
        from = m_startStation;
    }
    CivilSub B(At(to));
    if (!B) {
        B.reset(m_end->Clone());
        to = m_endStation;
    }
    lowest = kCivilFloatMax;
    highest = -kCivilFloatMax;
    // Both the lowest and the highest point, so that the wall tops stay on
    // the page.
    auto take = [&](double s, const CCivilSubassembly& S) {
        double e = 0;
        if (!m_profile.ElevationAt(s, e)) return;
        for (int index : {S.GetLowestPointIndex(), S.GetHighestPointIndex()}) {
            if (index < 0) continue;
            const double v = e + S.GetPoints().GetAt(index)->m_elevation;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    };
    take(from, *A);
    take(to, *B);
    return lowest <= highest;
}

template <class View> void CCivilSubassemblySegment::Walk(View& view) const {
    constexpr bool kPlan = std::is_same_v<View, CCivilPlanView>;
    const double vs = view.StartStation(), ve = view.EndStation();
    // A wall that only touches the page at one of its ends is another page's.
    if (std::min(ve, m_endStation) - std::max(vs, m_startStation) < kCivilStationTol) return;
    const double w = GetJointWidth();
    double a = vs;
    CivilSub A(At(a));
    if (!A) {
        A.reset(m_start->Clone());
        a = m_startStation;
    }
    bool crossA = m_crossAtStart && CivilNear(a, m_startStation);
    double b = ve;
    CivilSub B(At(b));
    if (!B) {
        B.reset(m_end->Clone());
        b = m_endStation;
    }
    const bool crossB = m_crossAtEnd && CivilNear(b, m_endStation);
    for (double j : m_joints) {
        const double g = j - w;
        if (g < m_startStation || g > m_endStation) break;
        if (g < vs || g > ve) continue;
        CivilSub G(At(g));
        if (!G) continue;
        CivilSub J(At(j));
        if constexpr (kPlan) {
            DrawPlanPiece(view, a, *A, crossA, g, *G, true);
            if (J) DrawLengthDimension(view, a, *A, j, *J);
        } else {
            DrawProfilePiece(view, a, *A, crossA, g, *G, true);
        }
        if (!J) break;
        A = std::move(J);
        a = j;
        crossA = true;
    }
    if constexpr (kPlan) {
        DrawPlanPiece(view, a, *A, crossA, b, *B, crossB);
        DrawLengthDimension(view, a, *A, b, *B);
        DrawStationMark(view, vs);
        DrawOffsetDimension(view, vs + kCivilOffsetInset);
        DrawStationMark(view, ve);
        DrawOffsetDimension(view, ve - kCivilOffsetInset);
    } else {
        DrawProfilePiece(view, a, *A, crossA, b, *B, crossB);
    }
}

bool CCivilSubassemblySegment::EndsMatch() const {
    return m_start->GetName() == m_end->GetName() &&
           m_start->GetDoubleParams().GetCount() == m_end->GetDoubleParams().GetCount() &&
           m_start->GetPointCount() == m_end->GetPointCount();
}

CCivilSubassembly* CCivilSubassemblySegment::At(double station) const {
    if (!EndsMatch() && !CivilNear(station, m_startStation) && !CivilNear(station, m_endStation)) return nullptr;
    return SubassemblyAt(station);
}

void CCivilSubassemblySegment::DrawPlan(CCivilPlanView& view) const {
    Walk(view);
}

void CCivilSubassemblySegment::DrawProfile(CCivilProfileView& view) const {
    Walk(view);
}

void CCivilSubassemblySegment::DrawPlanPiece(CCivilPlanView& view, double a, const CCivilSubassembly& A,
                                             bool crossA, double b, const CCivilSubassembly& B,
                                             bool crossB) const {
    if (!EndsMatch() || A.GetName() != B.GetName() || std::fabs(b - a) < kCivilStationTol) return;
    if (crossA) DrawPlanCrossLine(view, a, A, A.GetLeftmostPointIndex(), A.GetRightmostPointIndex());
    if (crossB) DrawPlanCrossLine(view, b, B, B.GetLeftmostPointIndex(), B.GetRightmostPointIndex());
    if (m_baseline != nullptr) {
        m_baseline->SplitAt(a);
        m_baseline->SplitAt(b);
        m_baseline->SplitAt((a + b) * 0.5);
    }
    for (int i = 0; i < A.GetPointCount(); ++i)
        DrawPlanEdge(view, a, A, b, B, i);
    const double m = (a + b) * 0.5;
    const CivilSub M(At(m));
    if (M) DrawWidthDimensions(view, m, *M);
}

void CCivilSubassemblySegment::DrawProfilePiece(CCivilProfileView& view, double a, const CCivilSubassembly& A,
                                                bool crossA, double b, const CCivilSubassembly& B,
                                                bool crossB) const {
    double ea = 0, eb = 0;
    if (!EndsMatch() || A.GetName() != B.GetName() || !m_profile.ElevationAt(a, ea) ||
        !m_profile.ElevationAt(b, eb))
        return;
    if (crossA) DrawProfileCrossLine(view, a, ea, A, A.GetLowestPointIndex(), A.GetHighestPointIndex());
    if (crossB) DrawProfileCrossLine(view, b, eb, B, B.GetLowestPointIndex(), B.GetHighestPointIndex());
    for (int i = 0; i < A.GetPointCount(); ++i)
        DrawProfileEdge(view, a, ea, A, b, eb, B, i);
}

bool CCivilSubassemblySegment::PlanPosition(double s, const CCivilSubassembly& S, int i,
                                            AcGePoint2d& point) const {
    double e = 0;
    if (m_baseline == nullptr || m_alignment == nullptr || !m_baseline->OffsetAt(s, e)) return false;
    return m_alignment->PointAt(s, e + m_lateralScale * S.GetPoints().GetAt(i)->GetOffset(), point);
}

void CCivilSubassemblySegment::DrawPlanCrossLine(CCivilPlanView& view, double s, const CCivilSubassembly& S,
                                                 int i, int j) const {
    AcGePoint2d p, q;
    if (i < 0 || j < 0 || !PlanPosition(s, S, i, p) || !PlanPosition(s, S, j, q)) return;
    auto* line = new AcDbPolyline(2);
    line->addVertexAt(0, p);
    line->addVertexAt(1, q);
    m_jointStyle.ApplyToPolyline(line);
    view.AddEntity(line, true);
}

void CCivilSubassemblySegment::DrawProfileCrossLine(CCivilProfileView& view, double s, double e,
                                                    const CCivilSubassembly& S, int i, int j) const {
    if (i < 0 || j < 0) return;
    auto* line = new AcDbPolyline(2);
    line->addVertexAt(0, view.ToDrawing2d(s, e + S.GetPoints().GetAt(i)->m_elevation));
    line->addVertexAt(1, view.ToDrawing2d(s, e + S.GetPoints().GetAt(j)->m_elevation));
    m_jointStyle.ApplyToPolyline(line);
    view.AppendEntity(line);
}

void CCivilSubassemblySegment::DrawPlanEdge(CCivilPlanView& view, double a, const CCivilSubassembly& A, double b,
                                            const CCivilSubassembly& B, int i) const {
    double ea = 0, eb = 0;
    if (m_baseline == nullptr || !m_baseline->OffsetAt(a, ea) || !m_baseline->OffsetAt(b, eb)) return;
    AcGePoint2dArray vertices;
    AcGePoint2d p;
    if (!PlanPosition(a, A, i, p)) return;
    vertices.append(p);
    AcGePoint2dArray inside;
    m_baseline->CollectPoints(a, b, inside);
    for (int k = 0; k < inside.length(); ++k) {
        const double s = inside[k].x;
        const CivilSub S(At(s));
        double e = 0;
        if (!S || !m_baseline->OffsetAt(s, e)) continue;
        if (!PlanPosition(s, *S, i, p)) return;
        vertices.append(p);
    }
    if (!PlanPosition(b, B, i, p)) return;
    vertices.append(p);
    auto* line = new AcDbPolyline(static_cast<unsigned>(vertices.length()));
    for (int k = 0; k < vertices.length(); ++k)
        line->addVertexAt(static_cast<unsigned>(k), vertices[k]);
    m_outlineStyle.ApplyToPolyline(line);
    view.AddEntity(line, true);
}

void CCivilSubassemblySegment::DrawProfileEdge(CCivilProfileView& view, double a, double ea,
                                               const CCivilSubassembly& A, double b, double eb,
                                               const CCivilSubassembly& B, int i) const {
    auto* line = new AcDbPolyline(2);
    line->addVertexAt(0, view.ToDrawing2d(a, ea + A.GetPoints().GetAt(i)->m_elevation));
    line->addVertexAt(1, view.ToDrawing2d(b, eb + B.GetPoints().GetAt(i)->m_elevation));
    m_outlineStyle.ApplyToPolyline(line);
    view.AppendEntity(line);
}

void CCivilSubassemblySegment::DrawWidthDimensions(CCivilPlanView& view, double s,
                                                   const CCivilSubassembly& S) const {
    std::vector<double> offsets;
    for (int i = 0; i < S.GetPointCount(); ++i) {
        const double o = S.GetPoints().GetAt(i)->GetOffset();
        offsets.insert(std::upper_bound(offsets.begin(), offsets.end(), o), o);
    }
    for (size_t k = 0; k + 1 < offsets.size(); ++k)
        DrawWidthDimension(view, s, offsets[k], offsets[k + 1]);
}

AcDbObjectId CCivilSubassemblySegment::DimensionStyleId() const {
    return CivilStyleId(m_dimensionStyleName, true);
}

void CCivilSubassemblySegment::FinishDimension(CCivilPlanView& view, AcDbDimension* dimension) const {
    m_dimensionStyle.ApplyTo(dimension);
    dimension->setDimtxt(view.PaperToDrawing(dimension->dimtxt()));
    view.AddEntity(dimension, false);
}

void CCivilSubassemblySegment::DrawWidthDimension(CCivilPlanView& view, double s, double o1, double o2) const {
    double e = 0;
    const double d = std::fabs(o2 - o1);
    if (m_baseline == nullptr || m_alignment == nullptr || !m_baseline->OffsetAt(s, e) || d < kCivilStationTol)
        return;
    CString text;
    text.Format(L"%.0f", d * kCivilWidthCentimetres);
    AcGePoint2d q1, q2;
    if (!m_alignment->PointAt(s, e + m_lateralScale * o1, q1) || !m_alignment->PointAt(s, e + m_lateralScale * o2, q2))
        return;
    const AcGePoint3d p1 = CivilFlat(view.TransformPoint(q1)), p2 = CivilFlat(view.TransformPoint(q2));
    const AcGePoint3d mid((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0);
    FinishDimension(view, new AcDbRotatedDimension(ge::planAngle(p1, p2), p1, p2, mid, text.GetString(),
                                                   DimensionStyleId()));
    DrawStationMark(view, s);
}

void CCivilSubassemblySegment::DrawLengthDimension(CCivilPlanView& view, double a, const CCivilSubassembly& A,
                                                   double b, const CCivilSubassembly& B) const {
    double ea = 0, eb = 0;
    if (std::fabs(b - a) < kCivilStationTol || m_baseline == nullptr || !m_baseline->OffsetAt(a, ea) ||
        !m_baseline->OffsetAt(b, eb))
        return;
    const int ia = ea < 0 ? A.GetLeftmostPointIndex() : A.GetRightmostPointIndex();
    const int ib = eb < 0 ? B.GetLeftmostPointIndex() : B.GetRightmostPointIndex();
    AcGePoint2d qa, qb;
    if (ia < 0 || ib < 0 || !PlanPosition(a, A, ia, qa) || !PlanPosition(b, B, ib, qb)) return;
    const AcGePoint3d pa = view.TransformPoint(qa), pb = view.TransformPoint(qb);
    CString text;
    text.Format(L"%.3f", b - a);
    const AcGePoint3d line((pa.x + pb.x) / 2, (pa.y + pb.y) / 2 + kCivilMarkLength, 0);
    FinishDimension(view, new AcDbRotatedDimension(ge::planAngle(pa, pb), pa, pb, line, text.GetString(),
                                                   DimensionStyleId()));
}

void CCivilSubassemblySegment::DrawStationMark(CCivilPlanView& view, double s) const {
    AcGePoint2d q;
    if (m_alignment == nullptr || !m_alignment->PointAt(s, 0, q)) return;
    const AcGePoint3d p = CivilFlat(view.TransformPoint(q));
    view.AddEntity(new AcDbLine(p, p + AcGeVector3d(0, kCivilMarkLength, 0)), false);
    auto* text = new AcDbText(p, CivilNumberText(s).GetString(), AcDbObjectId::kNull,
                              view.PaperToDrawing(kCivilMarkTextHeight), kCivilMarkRotation);
    text->setVerticalMode(AcDb::kTextBottom);
    text->setHorizontalMode(AcDb::kTextLeft);
    text->setAlignmentPoint(p);
    view.AddEntity(text, false);
}

void CCivilSubassemblySegment::DrawOffsetDimension(CCivilPlanView& view, double s) const {
    double e = 0;
    if (m_baseline == nullptr || m_alignment == nullptr || !m_baseline->OffsetAt(s, e) ||
        std::fabs(e) < kCivilStationTol)
        return;
    AcGePoint2d q0, q1;
    if (!m_alignment->PointAt(s, 0, q0) || !m_alignment->PointAt(s, e, q1)) return;
    const AcGePoint3d p0 = view.TransformPoint(q0), p1 = view.TransformPoint(q1);
    CString text;
    text.Format(L"%.3f", e);
    const AcGePoint3d line((p0.x + p1.x) / 2, (p0.y + p1.y) / 2 + kCivilMarkLength, 0);
    FinishDimension(view, new AcDbRotatedDimension(ge::planAngle(p0, p1), p0, p1, line, text.GetString(),
                                                   DimensionStyleId()));
}

} // namespace Tarvel
