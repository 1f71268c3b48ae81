// Curve combination from arcs and spirals drawn piece by piece, and the
// split of a curve into one-piece curves.
#include "roadcore/curves/curvecombine.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curvedrawing.h"
#include "roadcore/curves/curvehelpers.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "drafting/settings.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace HhQx {

namespace {

// Joints of the selected pieces; tangency of consecutive pieces (the
// host's equal-vector test); the turning beyond a half turn that makes a
// curve turn back.
constexpr double kJointTol = 0.0001;
const AcGeTol kTangencyTol(1e-10, 0.1);
constexpr double kTurnBackTol = 1e-6;
// Radii of neighbouring elements that continue each other.
constexpr double kRadiusTol = 0.0001;
// Where the traverse points sit between a curve end and its IP.
constexpr double kTraverseFraction = 0.1;

constexpr const wchar_t* kUnknownKind = L"合并类型无法识别!";
constexpr const wchar_t* kParallel = L"两条导线平行无交点!";

// False also covers an entity that can't be opened. SortQxArr then gives it type 2, the same as a
// spiral.
bool IsArc(AcDbObjectId id) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && AcDbArc::cast(curve.object()) != nullptr;
}

// A polyline's vertices at either end that repeat their neighbour.
bool DegenerateEnds(const AcDbPolyline& polyline, bool& atStart, bool& atEnd) {
    const unsigned n = polyline.numVerts();
    atStart = atEnd = false;
    // A polyline of two vertices is left alone, because dropping one would leave no segment. The
    // test also keeps n - 2 from wrapping round, as n is unsigned.
    if (n < 3) return false;
    AcGePoint3d p0, p1, q0, q1;
    polyline.getPointAt(0, p0);
    polyline.getPointAt(1, p1);
    polyline.getPointAt(n - 1, q1);
    polyline.getPointAt(n - 2, q0);
    // Only the outermost pair at each end is compared. Vertices (0,0), (0,0), (5,0) set atStart;
    // repeats further inside are not looked for.
    atStart = KV::IsPointEQ(p0, p1);
    atEnd = KV::IsPointEQ(q0, q1);
    return atStart || atEnd;
}

// The first derivative of the curve at the point; a polyline is taken
// without a repeated end vertex (which gives no direction), in a copy.
Acad::ErrorStatus Tangent(const AcDbCurve* curve, const AcGePoint3d& point, AcGeVector3d& tangent) {
    // The result follows the direction in which the entity was drawn, not the direction of the
    // chain. Callers that need the latter turn it themselves.
    const AcDbPolyline* polyline = AcDbPolyline::cast(curve);
    bool atStart = false, atEnd = false;
    if (polyline == nullptr || !DegenerateEnds(*polyline, atStart, atEnd))
        return curve->getFirstDeriv(point, tangent);
    // The copy is never added to the drawing, so the entity can stay open for read only.
    AcDbPolyline copy;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        if ((i == 0 && atStart) || (i == polyline->numVerts() - 1 && atEnd)) continue;
        AcGePoint2d vertex;
        polyline->getPointAt(i, vertex);
        double bulge = 0;
        // A bulge belongs to the segment that starts at its vertex. Skipping the first vertex
        // therefore drops only the empty segment, and when the last is skipped the bulge before it
        // has no segment left to bend.
        polyline->getBulgeAt(i, bulge);
        copy.addVertexAt(copy.numVerts(), vertex, bulge);
    }
    AcGePoint3d nearest;
    // getFirstDeriv wants a point on the curve. The copy is built from 2D vertices at elevation 0
    // and lacks the repeated vertex, so the point is first moved onto it.
    if (copy.getClosestPointTo(point, nearest) != Acad::eOk) return Acad::eInvalidInput;
    return copy.getFirstDeriv(nearest, tangent);
}

// Removes a polyline's repeated end vertices from the drawing.
void RemoveDegenerateEnds(AcDbObjectId id) {
    AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForWrite);
    bool atStart = false, atEnd = false;
    // An arc doesn't open as a polyline and ends here, which lets CombineCurve pass every piece
    // without asking its kind.
    if (polyline.openStatus() != Acad::eOk || !DegenerateEnds(*polyline.object(), atStart, atEnd)) return;
    if (atEnd) polyline->removeVertexAt(polyline->numVerts() - 1);
    if (atStart) polyline->removeVertexAt(0);
}

bool LinesMeet(const AcGePoint3d& p, const AcGeVector3d& dp, const AcGePoint3d& q, const AcGeVector3d& dq,
               AcGePoint3d& meet) {
    double t = 0, u = 0;
    // Works in plan on unlimited lines. From (0,0) along (1,0) and from (10,5) along (0,1), t is
    // 10 and the lines meet at (10,0). meet always gets z 0 and stays unchanged when there is no
    // crossing.
    if (!ge::intersectLines(AcGePoint2d(p.x, p.y), AcGeVector2d(dp.x, dp.y), AcGePoint2d(q.x, q.y),
                            AcGeVector2d(dq.x, dq.y), ge::kTightTol, t, u))
        return false;
    meet.set(p.x + t * dp.x, p.y + t * dp.y, 0);
    return true;
}

double Angle(const AcGeVector3d& v) {
    return ge::angleOf(v.x, v.y);
}

// The kind of the arrangement ("SAS" and so on), -1 when it is none.
int CombinedKind(const std::wstring& order, bool turnBack) {
    struct Row {
        const wchar_t* order;
        int kind, turnBackKind;
    };
    // The second number applies when the curve turns through more than a half turn, and -1 there
    // means the arrangement isn't accepted in that case. AS and SA both appear, while the other
    // rows read the same from either end, so the direction of the chain doesn't matter.
    static const Row rows[] = {{L"SS", 2, -1},   {L"AS", 1, -1}, {L"SA", 1, -1},    {L"SAS", 1, 12},
                               {L"SAAS", 3, -1}, {L"AA", 4, -1}, {L"SASAS", 13, 14}};
    for (const Row& row : rows)
        if (order == row.order) return turnBack ? row.turnBackKind : row.kind;
    return -1;
}

// A reverse bend at a joint: the pieces on either side lie on opposite
// sides of the tangent there.
bool HasReverseBend(const CombineArray& pieces) {
    for (INT_PTR i = 0; i + 1 < pieces.GetSize(); ++i) {
        const CombineQx& a = pieces[i];
        const CombineQx& b = pieces[i + 1];
        AcGeVector3d d;
        {
            AcDbObjectPointer<AcDbCurve> curve(a.id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) {
                KV::ShowMessage(L"打开曲线实体失败!", L"");
                return false;
            }
            if (Tangent(curve.object(), a.ept, d) != Acad::eOk) {
                KV::ShowMessage(L"求得曲线的导数失败!", L"");
                return false;
            }
        }
        // Both vectors point away from the joint, so equal signs mean the same side. With tangent
        // (1,0), the vectors (-10,2) and (10,3) give -2 and -3, no reverse bend; (10,-3) gives 3,
        // and the product turns negative. The sign of the tangent drops out because it enters both
        // products.
        const double c1 = (a.spt - a.ept).crossProduct(d).z;
        const double c2 = (b.ept - b.spt).crossProduct(d).z;
        if (c1 * c2 < 0) return true;
    }
    return false;
}

} // namespace

// Does not change the order of the ids: they must already follow one another. It only finds which
// way each piece runs and appends it. Fewer than two ids give true with nothing added, hence the
// IsEmpty tests in the callers.
bool SortQxArr(const AcDbObjectIdArray& ids, CombineArray& pieces) {
    for (int s = 0; s + 1 < ids.length(); ++s) {
        AcGePoint3d as, ae, bs, be;
        {
            AcDbObjectPointer<AcDbCurve> a(ids[s], AcDb::kForRead);
            AcDbObjectPointer<AcDbCurve> b(ids[s + 1], AcDb::kForRead);
            if (a.openStatus() != Acad::eOk || b.openStatus() != Acad::eOk) {
                acutPrintf(L"打开实体失败!");
                return false;
            }
            a->getStartPoint(as);
            a->getEndPoint(ae);
            b->getStartPoint(bs);
            b->getEndPoint(be);
        }
        CombineQx first, second;
        first.id = ids[s];
        // The end that touches the next piece becomes the end of this one, whichever way the
        // entity was drawn. A piece running (0,0) to (50,0) before one that begins at (0,0) is
        // stored as (50,0) to (0,0).
        if (KV::IsPointEQ(bs, as, kJointTol) || KV::IsPointEQ(be, as, kJointTol)) {
            first.spt = ae;
            first.ept = as;
        } else if (KV::IsPointEQ(bs, ae, kJointTol) || KV::IsPointEQ(be, ae, kJointTol)) {
            first.spt = as;
            first.ept = ae;
        } else {
            KV::ShowMessage(L"选择的曲线必须顺次相连!", L"");
            return false;
        }
        second.id = ids[s + 1];
        // The second piece starts where the first ends, so its free end becomes its ept.
        const bool forward = KV::IsPointEQ(bs, first.ept);
        second.spt = forward ? bs : be;
        second.ept = forward ? be : bs;
        first.nType = IsArc(first.id) ? 1 : 2;
        second.nType = IsArc(second.id) ? 1 : 2;
        pieces.Add(first);
        // Each pass stores only its first piece, since the next pass takes the second up again
        // with its own neighbour. Three ids add one piece in the first pass and two in the last.
        if (s + 2 == ids.length()) pieces.Add(second);
    }
    return true;
}

// Compares the directions at the joint only: the end of a and the start of b, as SortQxArr has set
// them. Failure to open or to derive counts as not tangent.
bool IsTangency(const CombineQx& a, const CombineQx& b) {
    AcGeVector3d da, db;
    {
        AcDbObjectPointer<AcDbCurve> first(a.id, AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> second(b.id, AcDb::kForRead);
        if (first.openStatus() != Acad::eOk || second.openStatus() != Acad::eOk) {
            acutPrintf(L"打开曲线实体失败!");
            return false;
        }
        if (Tangent(first.object(), a.ept, da) != Acad::eOk ||
            Tangent(second.object(), b.spt, db) != Acad::eOk) {
            acutPrintf(L"\n求得曲线的导数失败!");
            return false;
        }
    }
    // isParallelTo accepts opposite vectors too. That is needed because each tangent follows its
    // entity's drawn direction, so two smoothly joined pieces may give (1,0) and (-1,0).
    if (da.isParallelTo(db, kTangencyTol)) return true;
    acutPrintf(L"\n合并成的曲线不相切!");
    return false;
}

bool IsGeometryAble(const AcDbObjectIdArray& ids) {
    CombineArray pieces;
    if (!SortQxArr(ids, pieces)) return false;
    // Reached when fewer than two ids were passed in.
    if (pieces.IsEmpty()) {
        KV::ShowMessage(L"实体个数小于0!", L"");
        return false;
    }
    const CombineQx& first = pieces[0];
    const CombineQx& last = pieces[pieces.GetUpperBound()];
    AcGeVector3d entry, exit;
    {
        AcDbObjectPointer<AcDbCurve> a(first.id, AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> b(last.id, AcDb::kForRead);
        if (a.openStatus() != Acad::eOk || b.openStatus() != Acad::eOk) {
            KV::ShowMessage(L"无法打开实体!", L"");
            return false;
        }
        if (Tangent(a.object(), first.spt, entry) != Acad::eOk ||
            Tangent(b.object(), last.ept, exit) != Acad::eOk || entry.isParallelTo(exit)) {
            KV::ShowMessage(L"合并成的曲线无交点!", L"");
            return false;
        }
    }
    for (INT_PTR i = 0; i + 1 < pieces.GetSize(); ++i) {
        // IsTangency prints its reason on the command line; the message box comes from here, once,
        // as the first bad joint ends the check.
        if (IsTangency(pieces[i], pieces[i + 1])) continue;
        KV::ShowMessage(L"选择合并的曲线实体不相切", L"");
        return false;
    }
    return true;
}

bool IfCombineable(const AcDbObjectIdArray& ids) {
    // An empty selection is refused without a message; a wrong number of pieces gets one.
    if (ids.isEmpty()) return false;
    if (ids.length() < 2 || ids.length() > 5) {
        KV::ShowMessage(L"选择的曲线个数必须是2-5之间!", L"");
        return false;
    }
    int arcs = 0, spirals = 0;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(ids[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            KV::ShowMessage(L"选择的实体无法打开!", L"");
            return false;
        }
        if (AcDbArc::cast(curve.object()) != nullptr) {
            ++arcs;
        } else if (AcDbPolyline::cast(curve.object()) != nullptr) {
            // Closed before GetQxData, which reads the same entity again by its id.
            curve.close();
            CQxData record;
            if (record.GetQxData(ids[i], true)) ++spirals;
        } else {
            KV::ShowMessage(L"只能合并圆曲线和缓和曲线!", L"");
            return false;
        }
    }
    // These are the most that the longest arrangement in CombinedKind, SASAS, contains. Only the
    // numbers are tested here; the order of the pieces is judged later, in CombineCurve.
    if (arcs > 2 || spirals > 3) {
        KV::ShowMessage(L"圆曲线不可超过2个,缓和曲线不可超过3个!", L"");
        return false;
    }
    return IsGeometryAble(ids);
}

// Builds one element per piece, then makes the spiral radii run on from piece to piece. curve
// should come in without elements, because the second pass goes over its whole array from index 0.
bool GetQxInfoData(const CombineArray& pieces, CQxData& curve) {
    const INT_PTR n = pieces.GetSize();
    for (INT_PTR r = 0; r < n; ++r) {
        const CombineQx& piece = pieces[r];
        CQxdy element;
        // Position marks: -1 for a piece on its own, -2 for the last one, otherwise counted from
        // 1. Three pieces get 1, 2 and -2.
        element.nIndex = n == 1 ? -1 : r == n - 1 ? -2 : static_cast<int>(r) + 1;
        bool arc = false;
        {
            AcDbObjectPointer<AcDbCurve> entity(piece.id, AcDb::kForRead);
            if (entity.openStatus() != Acad::eOk) {
                KV::ShowMessage(L"实体无法打开!", L"");
                return false;
            }
            if (const AcDbArc* a = AcDbArc::cast(entity.object())) {
                arc = true;
                // An arc needs no stored record: its radius serves both ends, and its length is
                // the distance along it at the end parameter.
                element.R1 = element.R2 = a->radius();
                double param = 0;
                entity->getEndParam(param);
                entity->getDistAtParam(param, element.L);
            }
        }
        if (!arc) {
            CQxData record;
            bool found = false;
            if (record.GetQxData(piece.id, true)) {
                for (INT_PTR i = 0; i < record.m_qxdyArr.GetSize() && !found; ++i) {
                    // A record may describe several pieces, so the element is picked by its entity
                    // id.
                    if (record.m_qxdyArr[i].entId != piece.id) continue;
                    const int index = element.nIndex;
                    element = record.m_qxdyArr[i];
                    // The copied element carries its index from the curve it was stored with, so
                    // the new position is put back.
                    element.nIndex = index;
                    found = true;
                }
            }
            if (!found) {
                KV::ShowMessage(L"读扩展数据失败!", L"");
                return false;
            }
        }
        // The ends come from the chain and replace any copied from the record, whose direction may
        // be the opposite one.
        element.spt = piece.spt;
        element.ept = piece.ept;
        element.entId = piece.id;
        element.nType = piece.nType;
        if (arc) element.A = 0;
        curve.m_qxdyArr.Add(element);
    }
    // Spiral radii continue the element before (the first spiral leads into
    // the one after).
    CArray<CQxdy, const CQxdy&>& elements = curve.m_qxdyArr;
    const INT_PTR count = elements.GetSize();
    // Has to run from front to back: a spiral corrected here passes its R2 on to a spiral that
    // follows it.
    for (INT_PTR r = 0; r < count; ++r) {
        CQxdy& element = elements[r];
        if (element.nType != 2) continue;
        if (r > 0) {
            const CQxdy& before = elements[r - 1];
            // The radius at which the element before ends: R2 for a spiral, R1 for an arc, where
            // both are equal.
            const double c = before.nType == 2 ? before.R2 : before.R1;
            if (std::fabs(element.R1 - c) >= kRadiusTol) {
                // The spiral was stored the other way round. After an arc of 300, a spiral with R1
                // 9000 and R2 300 differs at its start, so R2 takes 9000 and R1 takes 300. One
                // that already starts at 300 is left as it is.
                element.R2 = element.R1;
                element.R1 = c;
            }
        } else if (count > 1) {
            // Turned round when its start, not its end, meets the next one
            // (two spirals meet at a radius; both their far ends are
            // infinite).
            const CQxdy& next = elements[1];
            // The next spiral has not been put in order yet at this point, so either of its radii
            // may be the one at the joint.
            auto meets = [&next](double radius) {
                return std::fabs(radius - next.R1) < kRadiusTol ||
                       (next.nType == 2 && std::fabs(radius - next.R2) < kRadiusTol);
            };
            // Swapped only when the answer is clear. Before an arc of 300, a spiral with R1 300
            // and R2 9000 becomes 9000 and 300; if both radii match, or neither does, it stays.
            if (meets(element.R1) && !meets(element.R2)) std::swap(element.R1, element.R2);
        }
    }
    return true;
}

// Orders the pieces, measures the turning, finds the intersection point, fills the elements and
// names the kind. curve is filled along the way, so after false it may be partly set and should be
// dropped.
bool CombineCurve(const AcDbObjectIdArray& selection, CQxData& curve) {
    AcDbObjectIdArray ids = selection;
    double s0 = 0, e0 = 0, s1 = 0, e1 = 0;
    // Stakes on the first two pieces decide the direction. If the first runs 200 to 300 and the
    // second 100 to 200, the second lies ahead and the list is reversed. Without stakes on both,
    // the order of selection stands.
    if (ids.length() >= 2 && DL::GetStakeFromEnt(ids[0], s0, e0) && DL::GetStakeFromEnt(ids[1], s1, e1) &&
        (s1 < s0 || e1 < s0))
        ids.reverse();
    CombineArray pieces;
    if (!SortQxArr(ids, pieces) || pieces.IsEmpty()) return false;
    std::wstring order;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        order += pieces[i].nType == 1 ? L'A' : L'S';

    // The turning, left negative.
    double total = 0;
    AcGeVector3d entry, exit;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        const CombineQx& piece = pieces[i];
        AcGeVector3d t1, t2;
        {
            AcDbObjectPointer<AcDbCurve> entity(piece.id, AcDb::kForRead);
            if (entity.openStatus() != Acad::eOk) return false;
            AcGePoint3d own;
            entity->getStartPoint(own);
            if (Tangent(entity.object(), piece.spt, t1) != Acad::eOk ||
                Tangent(entity.object(), piece.ept, t2) != Acad::eOk)
                return false;
            // The piece runs against its entity's drawn direction, so both tangents are turned to
            // point along the chain. The turning and the entry and exit directions below depend on
            // this.
            if (!KV::IsPointEQ(piece.spt, own)) {
                t1 = -t1;
                t2 = -t2;
            }
        }
        // angleTo gives 0 to pi without a sign, so the side is found separately from the plan
        // angles.
        const int side = KV::IsDirectAngles(Angle(t1), Angle(t2)) ? -1 : 1;
        // Summed piece by piece because the angle between entry and exit alone can never exceed
        // pi. Pieces turning 1.0, 1.5 and 1.0 the same way add up to 3.5, about 0.36 over a half
        // turn, which makes turnBack true.
        total += side * t1.angleTo(t2);
        if (i == 0) entry = t1;
        if (i == pieces.GetUpperBound()) exit = t2;
    }
    const bool turnBack = std::fabs(total) - ge::kPi >= kTurnBackTol;

    const AcGePoint3d start = pieces[0].spt, end = pieces[pieces.GetUpperBound()].ept;
    AcGePoint3d ip;
    // Needed before anything is stored, as the traverse points are placed relative to this point.
    if (!LinesMeet(start, entry, end, exit, ip)) {
        KV::ShowMessage(kParallel, L"");
        return false;
    }
    curve.nJdType = 1;
    curve.m_jd = ip;
    // Four points in order along the road. With the start at (0,0) and the intersection point at
    // (100,0), the second point is (10,0); the third is set in the same way from the other end.
    curve.m_traversePts.append(start);
    curve.m_traversePts.append(start + kTraverseFraction * (ip - start));
    curve.m_traversePts.append(end + kTraverseFraction * (ip - end));
    curve.m_traversePts.append(end);
    if (!GetQxInfoData(pieces, curve)) return false;

    // Tested apart from the kind, because the letters don't show which way a piece bends: AA can
    // be two arcs on one side or an S.
    if (HasReverseBend(pieces)) {
        KV::ShowMessage(kUnknownKind, L"");
        return false;
    }
    const int kind = CombinedKind(order, turnBack);
    if (kind < 0) {
        // Spirals alone other than two are no curve to name.
        if (order.find(L'A') != std::wstring::npos || order == L"SS") KV::ShowMessage(kUnknownKind, L"");
        return false;
    }
    curve.nQxType = kind;
    curve.nJdType = 1;
    curve.m_spt = start;
    curve.m_ept = end;
    // Called once the kind, the ends, the intersection point and the elements are all in place.
    curve.CalcJd();
    // The only change this function itself makes to the entities. It waits until nothing more can
    // fail, so a refused combination keeps its vertices.
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        RemoveDegenerateEnds(pieces[i].id);
    return true;
}

// Gives every element a curve record of its own in memory, then replaces the stored data. A curve
// of one piece is already apart and returns true with nothing done.
bool TakeApartQx(const CQxData& curve) {
    if (curve.m_qxdyArr.GetSize() == 1) return true;
    // Every one-piece curve first, so that a failing element changes nothing.
    std::vector<CQxData> singles;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        CQxdy element = curve.m_qxdyArr[i];
        // The mark of a piece on its own, as in GetQxInfoData.
        element.nIndex = -1;
        AcGeVector3d startTangent, endTangent;
        {
            AcDbObjectPointer<AcDbCurve> entity(element.entId, AcDb::kForRead);
            if (entity.openStatus() != Acad::eOk) {
                KV::ShowMessage(L"打开实体失败!", L"");
                return false;
            }
            // Both tangents are tried before either status is tested, so that the message can show
            // the two codes.
            const Acad::ErrorStatus a = Tangent(entity.object(), element.spt, startTangent);
            const Acad::ErrorStatus b = Tangent(entity.object(), element.ept, endTangent);
            if (a != Acad::eOk || b != Acad::eOk) {
                acutPrintf(L"\n error**%d+++%d", static_cast<int>(a), static_cast<int>(b));
                KV::ShowMessage(L"求切向量失败!", L"");
                return false;
            }
        }
        AcGePoint3d ip;
        // The tangents needn't be turned to the direction of the element here, since a line
        // crosses another at the same point whichever way its vector points.
        if (!LinesMeet(element.spt, startTangent, element.ept, endTangent, ip)) {
            KV::ShowMessage(kParallel, L"");
            return false;
        }
        CQxData single;
        single.m_traversePts.append(element.spt);
        // The intersection point fills both inner places, which keeps the list at four points as
        // in CombineCurve.
        single.m_traversePts.append(ip);
        single.m_traversePts.append(ip);
        single.m_traversePts.append(element.ept);
        single.nQxType = 10;
        single.nJdType = 1;
        single.m_jd = ip;
        single.m_spt = element.spt;
        single.m_ept = element.ept;
        single.m_qxdyArr.Add(element);
        single.CalcJd();
        singles.push_back(single);
    }
    for (CQxData& single : singles) {
        const CQxdy& element = single.m_qxdyArr[0];
        CStringArray removed;
        // Takes the old shared record off every element, arcs included. It must come before the
        // write below, because a new record would match the same pattern and be removed with the
        // old.
        OxData(element.entId).DeleteXData(kCurveAppPattern, removed);
        // Only spirals get a record again. GetQxInfoData takes an arc's radius and length from the
        // arc itself but depends on stored data for a spiral.
        if (element.nType != 2) continue;
        if (!single.WriteExtendData(true, CString())) {
            KV::ShowMessage(L"写扩展数据失败.", L"");
            return false;
        }
    }
    return true;
}

} // namespace HhQx
