// Stakes to points and back, directions and samples of a road; the segments
// of polyline pieces.
#include "roadcore/model/stakeconv.h"
#include "roadcore/model/roadstake.h"

#include "roadcore/model/stakedef.h"
#include "roadcore/model/stakemodel.h"

#include "stakelookup.h"

#include "roadcore/curvepub/curvemeasure.h"

#include "commonkit/debugtrace.h"
#include "dbframe/viewframe.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <cmath>
#include <vector>

using namespace stakemodel;

namespace {

const AcGeTol kSegTol(kStakeTol, kStakeTol);

PieceKind PieceKindOf(const AcDbCurve* curve) {
    if (curve->isKindOf(AcDbLine::desc())) return PieceKind::kLine;
    if (curve->isKindOf(AcDbArc::desc())) return PieceKind::kArc;
    return PieceKind::kOther;
}

bool SamePlan(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::fabs(a.x - b.x) < kStakeTol && std::fabs(a.y - b.y) < kStakeTol;
}

void Complete(_CPLineChild& seg) {
    const AcGePoint2d a(seg.ptStart.x, seg.ptStart.y), b(seg.ptEnd.x, seg.ptEnd.y);
    ge::BulgeArc arc;
    if (seg.dBulge == 0 || !ge::bulgeToArc(a, b, seg.dBulge, AcGeContext::gTol, arc)) {
        seg.bIsArc = 0;
        seg.dLength = seg.ptStart.distanceTo(seg.ptEnd);
        seg.ptMid = seg.ptStart + (seg.ptEnd - seg.ptStart) / 2;
        return;
    }
    seg.bIsArc = 1;
    seg.dRadius = arc.radius;
    seg.dLength = std::fabs(arc.sweep) * arc.radius;
    seg.ptCenter = AcGePoint3d(arc.center.x, arc.center.y, 0);
    seg.ptMid = ge::polar(seg.ptCenter, arc.startAngle + arc.sweep / 2, arc.radius);
}

// A segment walked from `from`: its start, end, and for an arc its centre,
// radius, start angle and signed sweep from that start.
struct StakeConvWalk {
    _CPLineChild seg;
    AcGePoint3d from, to;
    double startAngle = 0, sweep = 0;
};

std::vector<StakeConvWalk> Walks(const CArray<_CPLineChild, _CPLineChild&>& segs, bool reversed) {
    std::vector<StakeConvWalk> out;
    const INT_PTR n = segs.GetSize();
    for (INT_PTR k = 0; k < n; ++k) {
        StakeConvWalk w;
        w.seg = segs[reversed ? n - 1 - k : k];
        w.from = reversed ? w.seg.ptEnd : w.seg.ptStart;
        w.to = reversed ? w.seg.ptStart : w.seg.ptEnd;
        if (w.seg.bIsArc) {
            w.startAngle = ge::angleOf(w.from.x - w.seg.ptCenter.x, w.from.y - w.seg.ptCenter.y);
            const double sweep = w.seg.dLength / w.seg.dRadius;
            w.sweep = (w.seg.dBulge > 0) != reversed ? sweep : -sweep;
        }
        out.push_back(w);
    }
    return out;
}

// The point r along the walked segment from its start.
AcGePoint3d Along(const StakeConvWalk& w, double r) {
    if (!w.seg.bIsArc) {
        AcGeVector3d dir = w.to - w.from;
        const double len = dir.length();
        if (len <= 0) return w.from;
        return w.from + dir * (r / len);
    }
    const double turn = w.sweep > 0 ? r / w.seg.dRadius : -r / w.seg.dRadius;
    return ge::polar(w.seg.ptCenter, w.startAngle + turn, w.seg.dRadius);
}

// How the samples of a piece are taken.
struct SampleRule {
    bool planEnds;   // the piece runs against its entity: x and y within, else 3-D
    double pastLast; // how far past the last polyline segment a sample may lie
};

// The samples of one piece from `first` while the stake is at most the
// record's end; each stake and point handed to `add`.
template <class Add>
bool SamplePiece(const SptIdEpt& piece, double step, double first, const double (&record)[3], SampleRule rule,
                 Add&& add) {
    if (record[1] < first || !(step > 0)) return false;
    AcDbObjectPointer<AcDbCurve> curve(piece.id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    auto runsAgainst = [&](const AcGePoint3d& entityStart) {
        return rule.planEnds ? SamePlan(entityStart, piece.ept)
                             : entityStart.distanceTo(piece.ept) < kStakeTol;
    };
    if (auto* line = AcDbLine::cast(curve.object())) {
        (void)line;
        const double length = piece.spt.distanceTo(piece.ept);
        for (double z = first; z <= record[1]; z += step) {
            const double d = z - record[0];
            AcGePoint3d p;
            if (std::fabs(d) < kStakeTol)
                p = piece.spt;
            else if (std::fabs(d - length) < kStakeTol)
                p = piece.ept;
            else
                p = piece.spt + (piece.ept - piece.spt) * (d / length);
            add(z, p);
        }
        return true;
    }
    if (auto* arc = AcDbArc::cast(curve.object())) {
        const AcGePoint3d c = arc->center();
        const double r = arc->radius(), a0 = arc->startAngle();
        double a1 = arc->endAngle();
        if (a0 > a1) a1 += ge::kTwoPi;
        const double length = (a1 - a0) * r;
        const AcGePoint3d p0 = ge::polar(c, a0, r), p1 = ge::polar(c, a1, r);
        const bool against = runsAgainst(p0);
        for (double z = first; z <= record[1]; z += step) {
            double d = z - record[0];
            if (against) d = length - d;
            add(z, std::fabs(d) < kStakeTol            ? p0
                   : std::fabs(d - length) < kStakeTol ? p1
                                                       : ge::polar(c, a0 + d / r, r));
        }
        return true;
    }
    CArray<_CPLineChild, _CPLineChild&> segs;
    DL::GetPlineChildArr(piece.id, segs);
    if (segs.IsEmpty()) return false;
    double total = 0;
    for (INT_PTR k = 0; k < segs.GetSize(); ++k)
        total += segs[k].dLength;
    const bool against = runsAgainst(segs[0].ptStart);
    const std::vector<StakeConvWalk> walks = Walks(segs, false);
    for (double z = first; z <= record[1]; z += step) {
        double d = z - record[0];
        if (against) d = total - d;
        double walked = 0;
        bool found = false;
        for (const StakeConvWalk& w : walks) {
            const double before = walked;
            walked += w.seg.dLength;
            if (walked + rule.pastLast < d) continue;
            add(z, std::fabs(d - walked) <= rule.pastLast ? w.to : Along(w, d - before));
            found = true;
            break;
        }
        if (!found) return false;
    }
    return true;
}

// The point at distance d (not negative) along the piece from its start in
// stake order, on the piece's curve: the entity open for read, or the copy
// the model keeps, with a polyline's segments when they are at hand.
bool DistPoint(PieceKind kind, const AcDbCurve* curve, const SptIdEpt& piece, double d,
               const CArray<_CPLineChild, _CPLineChild&>* segments, AcGePoint3d& point) {
    if (kind == PieceKind::kLine) {
        const double length = piece.spt.distanceTo(piece.ept);
        if (std::fabs(d) < kStakeTol) {
            point = piece.spt;
        } else if (std::fabs(d - length) < kStakeTol) {
            point = piece.ept;
        } else if (d > 0 && d < length) {
            AcGeVector3d dir(piece.ept.x - piece.spt.x, piece.ept.y - piece.spt.y, 0);
            dir.normalize();
            point = piece.spt + dir * d;
        } else {
            return false;
        }
        return true;
    }
    if (kind == PieceKind::kArc) {
        const auto* arc = static_cast<const AcDbArc*>(curve);
        const AcGePoint3d c = arc->center();
        const double r = arc->radius(), a0 = arc->startAngle();
        double a1 = arc->endAngle();
        if (a0 > a1) a1 += ge::kTwoPi;
        const double length = (a1 - a0) * r;
        const AcGePoint3d p0 = ge::polar(c, a0, r), p1 = ge::polar(c, a1, r);
        if (SamePlan(p0, piece.ept)) d = length - d;
        if (std::fabs(d) < kStakeTol)
            point = p0;
        else if (std::fabs(d - length) < kStakeTol)
            point = p1;
        else if (d > 0 && d < length)
            point = ge::polar(c, a0 + d / r, r);
        else
            return false;
        return true;
    }
    if (std::fabs(d) < kStakeTol) {
        point = piece.spt;
        return true;
    }
    CArray<_CPLineChild, _CPLineChild&> read;
    if (segments == nullptr) DL::GetPlineChildArr(piece.id, read);
    const CArray<_CPLineChild, _CPLineChild&>& segs = segments != nullptr ? *segments : read;
    if (segs.IsEmpty()) return false;
    if (SamePlan(segs[0].ptStart, piece.ept)) {
        double total = 0;
        for (INT_PTR k = 0; k < segs.GetSize(); ++k)
            total += segs[k].dLength;
        d = total - d;
    }
    double walked = 0;
    for (const StakeConvWalk& w : Walks(segs, false)) {
        const double before = walked;
        walked += w.seg.dLength;
        if (std::fabs(d - walked) < kStakeTol) {
            point = w.to;
            return true;
        }
        if (d <= walked) {
            point = Along(w, d - before);
            return true;
        }
    }
    return false;
}

// The same on a piece of a model whose shape was kept: from the copy of its
// curve when there is one, else from the entity.
bool ShapePoint(const PieceShape& shape, const SptIdEpt& piece, double d, AcGePoint3d& point) {
    if (!shape.curve) return CRoadStake::zhdistgetpt(piece, d, point);
    if (d < 0) return false;
    return DistPoint(shape.kind, shape.curve.get(), piece, d, &shape.segments, point);
}

// The stake of the point of the piece's curve (the entity open for read, or
// the model's copy) nearest to the point, the piece's record starting at
// `start`; a polyline's segments are read when not at hand.
bool StakeOnCurve(PieceKind kind, const AcDbCurve* curve, const SptIdEpt& p, double start,
                  const AcGePoint3d& point, const CArray<_CPLineChild, _CPLineChild&>* segments, double& stake) {
    AcGePoint3d on;
    if (curve->getClosestPointTo(point, on, false) != Acad::eOk) return false;
    if (kind == PieceKind::kLine) {
        stake = start + p.spt.distanceTo(on);
        return true;
    }
    if (kind == PieceKind::kArc) {
        double at = 0, from = 0;
        if (curve->getDistAtPoint(on, at) != Acad::eOk || curve->getDistAtPoint(p.spt, from) != Acad::eOk)
            return false;
        stake = start + std::fabs(at - from);
        return true;
    }
    CArray<_CPLineChild, _CPLineChild&> read;
    if (segments == nullptr) DL::GetPlineChildArr(p.id, read);
    const CArray<_CPLineChild, _CPLineChild&>& segs = segments != nullptr ? *segments : read;
    if (segs.IsEmpty()) return false;
    const bool reversed = !SamePlan(p.spt, segs[0].ptStart);
    const AcGePoint2d at(on.x, on.y);
    double walked = 0;
    for (const StakeConvWalk& w : Walks(segs, reversed)) {
        const AcGePoint2d from(w.from.x, w.from.y), to(w.to.x, w.to.y);
        if (!w.seg.bIsArc) {
            if (ge::isOnSegment(at, from, to, kSegTol)) {
                stake = start + walked + from.distanceTo(at);
                return true;
            }
        } else {
            const AcGePoint2d c(w.seg.ptCenter.x, w.seg.ptCenter.y);
            const double r = w.seg.dRadius;
            if (std::fabs(c.distanceTo(at) - r) <= kStakeTol &&
                ge::angleOnArc(ge::angleOf(at.x - c.x, at.y - c.y), w.startAngle, w.sweep, kStakeTol / r)) {
                const double chord = from.distanceTo(at);
                const double half = chord / (2 * r) > 1 ? 1 : chord / (2 * r);
                stake = start + walked + 2 * r * std::asin(half);
                return true;
            }
        }
        walked += w.seg.dLength;
    }
    stake = start + walked;
    return true;
}

// The stake of the point of the piece at place i of the model (-1: none)
// nearest to the point.
bool StakeAtPlace(const StakeLookup& index, const CArray<SptIdEpt, SptIdEpt&>& pieces, int i,
                  const AcGePoint3d& point, double& stake) {
    if (i < 0) return false;
    double record[3];
    if (!index.Record(i, record[0], record[1])) return false;
    const PieceShape& shape = index.Shape(i);
    if (shape.curve)
        return StakeOnCurve(shape.kind, shape.curve.get(), pieces[i], record[0], point, &shape.segments, stake);
    AcDbObjectPointer<AcDbCurve> curve(pieces[i].id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    return StakeOnCurve(PieceKindOf(curve.object()), curve.object(), pieces[i], record[0], point, nullptr, stake);
}

} // namespace

namespace DL {

bool GetPlineChildArr(const ads_name entity, CArray<_CPLineChild, _CPLineChild&>& segments) {
    segments.RemoveAll();
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) return true;
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return true;
    AcDbPolyline flat;
    const AcDbPolyline* pl = AcDbPolyline::cast(ent.object());
    if (pl == nullptr) {
        const auto* old = AcDb2dPolyline::cast(ent.object());
        if (old == nullptr || old->toPolyline(flat) != Acad::eOk) return true;
        pl = &flat;
    }
    const unsigned n = pl->numVerts();
    if (n < 2) return true;
    AcGePoint2d v0;
    pl->getPointAt(0, v0);
    const AcGePoint3d first(v0.x, v0.y, 0);
    for (unsigned i = 0; i + 1 < n; ++i) {
        AcGePoint2d a, b;
        double bulge = 0;
        pl->getPointAt(i, a);
        pl->getPointAt(i + 1, b);
        pl->getBulgeAt(i, bulge);
        _CPLineChild seg;
        seg.ptStart = AcGePoint3d(a.x, a.y, 0);
        seg.ptEnd = AcGePoint3d(b.x, b.y, 0);
        if (seg.ptEnd.distanceTo(first) < kStakeTol) continue;
        seg.dBulge = bulge;
        Complete(seg);
        segments.Add(seg);
    }
    return true;
}

bool GetPlineChildArr(AcDbObjectId entity, CArray<_CPLineChild, _CPLineChild&>& segments) {
    ads_name name;
    if (!EntityName(entity, name)) {
        segments.RemoveAll();
        return false;
    }
    return GetPlineChildArr(name, segments);
}

} // namespace DL

int CRoadStake::FindPiece(double stake, double (&record)[3]) const {
    // The pieces run in stake order: halve the kept records to the first
    // whose end (with the tolerance) reaches the stake, then look on from
    // there.
    const stakemodel::StakeLookup& index = Index();
    INT_PTR lo = 0, hi = m_arrPiece.GetSize();
    while (lo < hi) {
        const INT_PTR mid = (lo + hi) / 2;
        double r[3];
        if (!index.Record(mid, r[0], r[1])) {
            lo = 0;
            break;
        }
        if (stake - r[1] >= kStakeTol)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (INT_PTR i = lo; i < m_arrPiece.GetSize(); ++i) {
        if (!index.Record(i, record[0], record[1])) continue;
        const double s = record[0], e = record[1];
        if (std::fabs(stake - s) < kStakeTol || std::fabs(stake - e) < kStakeTol ||
            (s <= stake && stake <= e))
            return static_cast<int>(i);
        if (s > stake + kStakeTol) break;
    }
    return -1;
}

bool CRoadStake::Zh_GetPt(double stake, AcGePoint3d& point, AcDbObjectId& piece) const {
    // The road's stake range, the piece and its neighbours from the kept
    // records; the point from the piece's geometry.
    const stakemodel::StakeLookup& index = Index();
    const INT_PTR n = m_arrPiece.GetSize();
    double start = 0, end = 0, unused = 0;
    if (n == 0 || !index.Record(0, start, unused) || !index.Record(n - 1, unused, end)) return false;
    const double z = stake < start ? start : stake > end ? end : stake;
    double record[3];
    const int found = FindPiece(z, record);
    for (int i = found; i >= 0 && i < n; ++i) {
        if (i != found && !index.Record(i, record[0], record[1])) continue;
        const SptIdEpt& p = m_arrPiece[i];
        const double s = record[0], e = record[1];
        const PieceShape& shape = index.Shape(i);
        if (std::fabs(z - s) < kStakeTol) {
            if (shape.kind == PieceKind::kNone) return false;
            point = p.spt;
            piece = shape.kind == PieceKind::kOther && i > 0 ? m_arrPiece[i - 1].id : p.id;
            return true;
        }
        if (std::fabs(z - e) < kStakeTol) {
            if (shape.kind == PieceKind::kNone) return false;
            point = p.ept;
            piece = shape.kind == PieceKind::kOther && i + 1 < n ? m_arrPiece[i + 1].id : p.id;
            return true;
        }
        if (s <= z && z <= e) {
            if (ShapePoint(shape, p, z - s, point)) {
                piece = p.id;
                return true;
            }
            continue;
        }
        if (s > z) break;
    }
    if (z <= start) {
        point = m_arrPiece[0].spt;
        piece = m_arrPiece[0].id;
        return true;
    }
    if (z >= end) {
        point = m_arrPiece[n - 1].ept;
        piece = m_arrPiece[n - 1].id;
        return true;
    }
    return false;
}

bool CRoadStake::Zh_GetId(double stake, AcDbObjectId& piece) const {
    const stakemodel::StakeLookup& index = Index();
    INT_PTR lo = 0, hi = m_arrPiece.GetSize();
    while (lo < hi) {
        const INT_PTR mid = (lo + hi) / 2;
        double r[3];
        if (!index.Record(mid, r[0], r[1])) {
            lo = 0;
            break;
        }
        if (r[1] < stake)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (INT_PTR i = lo; i < m_arrPiece.GetSize(); ++i) {
        double r[3];
        if (!index.Record(i, r[0], r[1])) continue;
        if (r[0] <= stake && stake <= r[1]) {
            piece = m_arrPiece[i].id;
            return true;
        }
        if (r[0] > stake) break;
    }
    return false;
}

bool CRoadStake::zhdistgetpt(const SptIdEpt& piece, double distance, AcGePoint3d& point) {
    if (distance < 0) return false;
    AcDbObjectPointer<AcDbCurve> curve(piece.id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    return DistPoint(PieceKindOf(curve.object()), curve.object(), piece, distance, nullptr, point);
}

bool CRoadStake::zhdistgetpt(AcDbObjectId entity, const AcGePoint3d& start, const AcGePoint3d& end,
                             double distance, AcGePoint3d& point) {
    return zhdistgetpt(SptIdEpt(start, entity, end), distance, point);
}

bool CRoadStake::zhdistgetpt(const ads_name entity, const AcGePoint3d& start, const AcGePoint3d& end,
                             double distance, AcGePoint3d& point) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) return false;
    return zhdistgetpt(id, start, end, distance, point);
}

bool CRoadStake::zhdistgetpt(const SptIdEpt& piece, double step, CArray<StakePtAng, StakePtAng&>& samples,
                             double first, const double (&record)[3]) {
    return SamplePiece(piece, step, first, record, SampleRule{false, 0.0},
                       [&](double z, const AcGePoint3d& p) {
                           StakePtAng s{z, p, 0.0};
                           samples.Add(s);
                       });
}

bool CRoadStake::zhdistgetpt(const SptIdEpt& piece, double step, CArray<double, double>& stakes,
                             AcGePoint3dArray& points, double first, const double (&record)[3]) {
    return SamplePiece(piece, step, first, record, SampleRule{true, kStakeTol},
                       [&](double z, const AcGePoint3d& p) {
                           stakes.Add(z);
                           points.append(p);
                       });
}

bool CRoadStake::GetZhArr_AngArr(double step, CArray<double, double>& stakes, CArray<double, double>& angles,
                                 AcGePoint3dArray& points, const double* first, bool progress) const {
    stakes.RemoveAll();
    angles.RemoveAll();
    if (!(step > 0)) return false;
    const INT_PTR n = m_arrPiece.GetSize();
    struct StatusBar {
        bool on;
        ~StatusBar() {
            if (on) acedRestoreStatusBar();
        }
    } bar{progress};
    if (progress) acedSetStatusBarProgressMeter(L"提取桩号", 0, static_cast<int>(n));
    double next = 0, last = 0;
    for (INT_PTR i = 0; i < n; ++i) {
        if (progress) acedSetStatusBarProgressMeterPos(static_cast<int>(i));
        double record[3];
        if (!GetEntZh(m_arrPiece[i].id, record, m_bJunction)) continue;
        if (i == 0) next = first != nullptr ? *first : record[0];
        if (i == n - 1) last = record[1];
        if (record[1] < next) continue;
        CArray<double, double> z;
        AcGePoint3dArray p;
        if (!zhdistgetpt(m_arrPiece[i], step, z, p, next, record)) return false;
        if (z.IsEmpty()) continue;
        next = z[z.GetSize() - 1] + step;
        CArray<double, double> a;
        if (!CurvePub::GetAngAtPt(m_arrPiece[i], p, a)) return false;
        for (INT_PTR k = 0; k < z.GetSize(); ++k) {
            stakes.Add(z[k]);
            angles.Add(a[k]);
            points.append(p[static_cast<int>(k)]);
        }
    }
    AcGePoint3d endPoint;
    AcDbObjectId endPiece;
    double endAngle = 0;
    if (!Zh_GetPt(last, endPoint, endPiece) || !GetRoadAng(endPiece, endPoint, endAngle)) return false;
    stakes.Add(last);
    angles.Add(endAngle);
    points.append(endPoint);
    return true;
}

bool CRoadStake::ZhOrder_PtOrder(AcDbObjectId piece, AcGePoint3d& start, AcGePoint3d& end) const {
    const int i = PieceIndex(piece);
    if (i < 0) return false;
    start = m_arrPiece[i].spt;
    end = m_arrPiece[i].ept;
    return true;
}

bool CRoadStake::ZhOrder_PtOrder(const ads_name piece, AcGePoint3d& start, AcGePoint3d& end) const {
    AcDbObjectId id;
    if (acdbGetObjectId(id, piece) != Acad::eOk) return false;
    return ZhOrder_PtOrder(id, start, end);
}

bool CRoadStake::Pt_GetZh(AcDbObjectId piece, const AcGePoint3d& point, double& stake) const {
    const stakemodel::StakeLookup& index = Index();
    return StakeAtPlace(index, m_arrPiece, index.FirstPlace(piece), point, stake);
}

bool CRoadStake::Pt_GetZh(const ads_name piece, const AcGePoint3d& point, double& stake) const {
    AcDbObjectId id;
    if (acdbGetObjectId(id, piece) != Acad::eOk) return false;
    return Pt_GetZh(id, point, stake);
}

bool CRoadStake::Pt_GetZh(const AcGePoint3d& point, double& stake) const {
    AcDbObjectId piece;
    return Pt_GetZh(point, stake, piece);
}

bool CRoadStake::Pt_GetZh(const AcGePoint3d& point, double& stake, AcDbObjectId& piece) const {
    const stakemodel::StakeLookup& index = Index();
    AcDbObjectId nearest;
    AcGePoint3d on;
    const int curve = index.Nearest().Nearest(point, nearest, on);
    if (curve < 0 || !StakeAtPlace(index, m_arrPiece, index.CurvePlace(curve), on, stake)) return false;
    piece = nearest;
    return true;
}

bool CRoadStake::GetPt_Zh(const AcDbCurve* curve, AcGePoint3d& point, double& stake) const {
    if (curve == nullptr) return false;
    for (int i = 0; i < m_arrAxisId.length(); ++i) {
        AcGePoint3dArray crossings;
        {
            AcDbObjectPointer<AcDbCurve> axis(m_arrAxisId[i], AcDb::kForRead);
            if (axis.openStatus() != Acad::eOk) continue;
            if (axis->intersectWith(curve, AcDb::kOnBothOperands, crossings) != Acad::eOk ||
                crossings.isEmpty())
                continue;
        }
        point = crossings[0];
        return Pt_GetZh(m_arrAxisId[i], point, stake);
    }
    return false;
}

bool CRoadStake::GetRoadAng(AcDbObjectId piece, const AcGePoint3d& point, double& angle) const {
    const stakemodel::StakeLookup& index = Index();
    for (int i = index.FirstPlace(piece); i >= 0; i = index.NextPlace(i))
        if (CurvePub::GetAngAtPt(m_arrPiece[i], point, angle)) return true;
    return false;
}

bool CRoadStake::GetRoadAng(const ads_name piece, const AcGePoint3d& point, double& angle) const {
    AcDbObjectId id;
    if (acdbGetObjectId(id, piece) != Acad::eOk) return false;
    return GetRoadAng(id, point, angle);
}

bool CRoadStake::GetRoadAng(double stake, double& angle) const {
    AcGePoint3d point;
    AcDbObjectId piece;
    return Zh_GetPt(stake, point, piece) && GetRoadAng(piece, point, angle);
}

bool CRoadStake::FrameStakeRange(const Tarvel::CCivilDbViewFrame* frame, double& first,
                                 double& second) const {
    if (!m_bInitStatus || frame == nullptr) return false;
    const AcGePoint3d position = frame->GetPosition();
    AcGeVector3d direction = frame->GetDirection();
    direction.z = 0;
    if (direction.isZeroLength()) return false;
    direction.normalize();
    const AcGePoint3d edge = position + direction * frame->GetDrawingWidth();
    // The line square to the direction through the far edge, long enough to
    // reach across every piece (the host intersects bounded lines only).
    double reach = 1;
    for (INT_PTR i = 0; i < m_arrPiece.GetSize(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(m_arrPiece[i].id, AcDb::kForRead);
        AcDbExtents box;
        if (curve.openStatus() != Acad::eOk || curve->getGeomExtents(box) != Acad::eOk) continue;
        const AcGePoint3d flat(edge.x, edge.y, 0);
        const double far = AcGePoint3d(box.minPoint().x, box.minPoint().y, 0).distanceTo(flat) +
                           AcGePoint3d(box.maxPoint().x, box.maxPoint().y, 0).distanceTo(flat);
        if (far > reach) reach = far;
    }
    const AcGeVector3d square(-direction.y * reach, direction.x * reach, 0);
    const AcGePoint3d base(edge.x, edge.y, 0);
    AcDbLine across(base - square, base + square);
    bool crossed = false;
    AcGePoint3d nearest;
    for (INT_PTR i = 0; i < m_arrPiece.GetSize(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(m_arrPiece[i].id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            DebugPrintf(L"\nUnexpect continue:%d", static_cast<int>(i));
            continue;
        }
        AcGePoint3dArray points;
        if (curve->intersectWith(&across, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) != Acad::eOk)
            continue;
        for (int k = 0; k < points.length(); ++k) {
            if (!crossed || points[k].distanceTo(position) < nearest.distanceTo(position))
                nearest = points[k];
            crossed = true;
        }
    }
    if (!crossed) {
        // A frame whose far edge lies past an end of the road (a last sheet
        // reaching beyond it) ends at that end.
        double start = 0, end = 0;
        if (!GetStakeRange(start, end) || !Pt_GetZh(base, second)) return false;
        if (std::fabs(second - start) >= road::kSameStake && std::fabs(second - end) >= road::kSameStake)
            return false;
        return Pt_GetZh(position, first);
    }
    return Pt_GetZh(position, first) && Pt_GetZh(nearest, second);
}
