// Board processing, trimming, edge boards and corner editing.
#include "junctionwork/division/boardproc.h"

#include "junctionwork/division/boarddivide.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/roadrecords.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/circarc3d.h"
#include "ge/plane.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace junctionwork {
namespace {

// A corner is picked within this square round a crossing; pieces are
// shortened by it before their fences.
constexpr double kCornerPick = 0.01;
// Two corner marks nearer than this are one corner.
constexpr double kOneCorner = 2 * kCornerMarkRadius;
// Island chains join within this.
constexpr double kIslandJoin = 0.1;
// Directions within this are the same (the kerb test).
constexpr double kSameWay = 0.01;
// OSMODE's bit for the intersection snap. AskCorners sets it alone, so the user's other running
// snaps are off while a corner is asked for.
constexpr int kIntersectionSnap = 32;
// Result of a run the user stopped. It has to differ from 0, which callers read as done:
// TrimBoardFn answers T on 0, and StretchCornerPointFn stops asking on this value.
constexpr int kCancelled = 180;
constexpr const wchar_t* kIslandLayer = L"ROAD-1";

// Pairs one bit of a kinds mask with the layer its entities lie on. Each entry needs a bit of its
// own, as KindFilter tests the bits one by one.
struct KindLayer {
    int bit;
    const wchar_t* layer;
};
// The bits add up to 511, the mask KindFilter tests first, so an entry with a new bit needs that
// mask widened too. Bits 8 and 64 share a layer, and a filter for either selects the same
// entities.
constexpr KindLayer kKindLayers[] = {{1, L"RROAD"},        {2, L"PP-DL-JCKBK"},  {4, L"PP-DL-JCKJSX"},
                                     {8, L"PP-DL-JCKDGX"}, {16, L"PP-DL-JCKPT"}, {32, L"PP-COM"},
                                     {64, L"PP-DL-JCKDGX"}, {128, L"PP-DL-JCKBJ"}, {256, L"PP-DL-JCKKZD"}};

// Both curves are projected to the XY plane, so lines at different heights still cross. The array
// isn't emptied first: CutArms gathers the crossings with several lines in one array that way. The
// count returned is the array's whole length, so a caller wanting one pair's crossings passes a
// fresh array.
int Crossings(const AcDbCurve* a, const AcDbCurve* b, AcGePoint3dArray& points) {
    a->intersectWith(b, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
    return points.length();
}

// An empty list gives false, so the first point offered is accepted.
bool Near(const std::vector<AcGePoint3d>& corners, const AcGePoint3d& p, double within) {
    return std::any_of(corners.begin(), corners.end(),
                       [&](const AcGePoint3d& c) { return ge::planDistance(c, p) < within; });
}

// A board ending on the boundary can come out a hair outside it by rounding, so a point also
// counts when its nearest boundary point is within ten thousand times the equal-point tolerance.
// With a tolerance of 1e-10 that margin is 1e-6.
bool InsideOrOn(const AcDbCurve* boundary, const AcGePoint3d& p) {
    AcGePoint3d on;
    boundary->getClosestPointTo(p, on);
    return CurvePub::IsInsideCurve(boundary, p) != 0 || ge::planDistance(on, p) < AcGeContext::gTol.equalPoint() * 1e4;
}

// Asks for corner points with object snap at intersections until the
// answer is no point; each point runs the step (the old snap meanwhile).
template <class Step> void AskCorners(const wchar_t* prompt, Step step) {
    resbuf old;
    acedGetVar(L"OSMODE", &old);
    for (;;) {
        resbuf snap;
        snap.restype = RTSHORT;
        snap.resval.rint = kIntersectionSnap;
        acedSetVar(L"OSMODE", &snap);
        ads_point p;
        const int status = acedGetPoint(nullptr, prompt, p);
        acedSetVar(L"OSMODE", &old);
        // Anything but a plain point, such as Enter or ESC, ends the asking, and so does a step
        // that returns false. The saved snap is already back by then.
        if (status != RTNORM || !step(AcGePoint3d(p[0], p[1], p[2]))) break;
    }
    acedSetVar(L"OSMODE", &old);
}

// Cuts every board line through the corner into arms: broken at the corner,
// each piece again at its next crossing with a board line or the boundary.
void CutArms(const AcGePoint3d& corner, AcDbObjectIdArray& arms) {
    // Both filters are owned here and released at the end. The loop skips pieces with continue; a
    // return inside it would leak them.
    resbuf* boards = KindFilter(kBoardLine);
    resbuf* boardsAndBoundary = KindFilter(kBoardLine | kBoundary);
    AcDbObjectIdArray pieces;
    SelectAtPoint(boards, corner, pieces, true);
    for (AcDbObjectId piece : pieces) {
        AcGePoint3dArray vertices;
        CurvePub::GetVertex(piece, vertices);
        if (vertices.length() < 2) continue;
        AcDbObjectIdArray others;
        FenceSelect(boardsAndBoundary, vertices, others);
        std::unique_ptr<AcDbCurve> curve(CopyOfCurve(piece));
        if (curve == nullptr) continue;
        AcGePoint3dArray cuts;
        for (AcDbObjectId other : others) {
            // The fence runs along the piece itself, so the piece is usually among its own
            // results.
            if (other == piece) continue;
            std::unique_ptr<AcDbCurve> o(CopyOfCurve(other));
            if (o != nullptr) Crossings(curve.get(), o.get(), cuts);
        }
        // The cut is made at the crossing nearest the corner in a straight line. For a board from
        // 0 to 10 with its corner at 4 and other lines at 6 and 9, the piece 4 to 10 is broken at
        // 6, which leaves 4 to 6 as the arm.
        const AcGePoint3d* nearest = nullptr;
        for (const AcGePoint3d& c : cuts) {
            // The other lines through the corner cross the piece there too. Without this skip the
            // corner would be the nearest cut and the arm would run on past its neighbour.
            if (c.distanceTo(corner) < kCornerPick) continue;
            if (nearest == nullptr || c.distanceTo(corner) < nearest->distanceTo(corner)) nearest = &c;
        }
        // With no further crossing the piece stays whole and is an arm up to its free end.
        if (nearest == nullptr) continue;
        AcGePoint3dArray at;
        at.append(*nearest);
        AcDbObjectIdArray made;
        CurvePub::CurveEntBreak(piece, at, made);
    }
    // Selected anew and without breaking, since the cuts may have replaced the pieces found
    // before.
    SelectAtPoint(boards, corner, arms, false);
    acutRelRb(boards);
    acutRelRb(boardsAndBoundary);
}

} // namespace

// Builds a layer list between "<or" and "or>", so an entity on any one of the layers passes. For
// kinds 1 and 4 it reads: <or, RROAD, PP-DL-JCKJSX, or>. The caller owns the list and frees it
// with acutRelRb.
resbuf* KindFilter(int kinds) {
    // Without a known bit the "<or" group would be empty, so no list is built.
    if ((kinds & 511) == 0) return nullptr;
    resbuf* head = acutBuildList(-4, L"<or", 0);
    resbuf* tail = head;
    for (const KindLayer& k : kKindLayers) {
        if ((kinds & k.bit) == 0) continue;
        tail->rbnext = acutBuildList(8, k.layer, 0);
        tail = tail->rbnext;
    }
    tail->rbnext = acutBuildList(-4, L"or>", 0);
    return head;
}

// Adds to ids without emptying it. With breakThere set, a curve is broken at the point and its
// pieces are added in its place; the drawing is changed even if the caller then does nothing with
// them.
void SelectAtPoint(const resbuf* filter, const AcGePoint3d& point, AcDbObjectIdArray& ids, bool breakThere) {
    ArxDbgSelSet set;
    // Half the side of the selection square, which is therefore 0.02 wide.
    const AcGeVector3d corner(kCornerPick, kCornerPick, 0);
    if (set.crossingSelect(point - corner, point + corner, filter) != ArxDbgSelSet::kSelected) return;
    AcDbObjectIdArray found;
    set.asArray(found);
    for (AcDbObjectId id : found) {
        AcDbCurve* curve = nullptr;
        // Opened just to learn whether the id is a curve; other entities are passed over. It is
        // closed at once because CurveEntBreak gets the id, not this pointer.
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        curve->close();
        if (!breakThere) {
            ids.append(id);
            continue;
        }
        AcGePoint3dArray at;
        at.append(point);
        AcDbObjectIdArray pieces;
        // If the break fails or makes no pieces, the whole curve is handed on, so the caller
        // doesn't lose it.
        if (CurvePub::CurveEntBreak(id, at, pieces) == Acad::eOk && !pieces.isEmpty()) ids.append(pieces);
        else ids.append(id);
    }
}

// Returns how many ids this call added, not the length of the array; CropSideBoard compares that
// number with 2. Fewer than two points make no fence and give 0.
int FenceSelect(const resbuf* filter, const AcGePoint3dArray& points, AcDbObjectIdArray& ids) {
    ArxDbgSelSet set;
    if (points.length() < 2 || set.fenceSelect(points, filter) != ArxDbgSelSet::kSelected) return 0;
    const int before = ids.length();
    set.asArray(ids);
    return ids.length() - before;
}

// ---- processing -------------------------------------------------------------

void CCrosswayEntitySet::ProcessBoards() {
    MakeJunctionLayer(kCornerPointLayer, true);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // The transaction is ended, not aborted, after ESC as well, so marks erased or made up to that
    // moment stay as they are.
    db->transactionManager()->startTransaction();
    bool cancelled = false;
    AcDbObjectIdArray old = GetIds(kCornerPoint | kCornerLabel);
    acedSetStatusBarProgressMeter(L"正在删除原有角点标志，ESC取消", 0, old.length());
    for (int i = 0; i < old.length() && !cancelled; ++i) {
        if (acedUsrBrk()) {
            cancelled = true;
            break;
        }
        KV::Erase(old[i]);
        KV::FlushAcadGraphicsQueue();
        acedSetStatusBarProgressMeterPos(i + 1);
    }
    std::vector<std::unique_ptr<AcDbCurve>> curves;
    AcDbObjectIdArray ids;
    // The boundary goes in first because curves[0] is taken as the boundary below. It also lets
    // the pair loop cross it with the board lines without a case of its own.
    ids.append(m_boundary);
    ids.append(GetIds(kBoardLine));
    for (AcDbObjectId id : ids)
        if (AcDbCurve* c = CopyOfCurve(id)) curves.emplace_back(c);
    if (!cancelled && !curves.empty() && AcDbCurve::cast(curves[0].get()) != nullptr && ids[0] == m_boundary) {
        const AcDbCurve* boundary = curves[0].get();
        const int n = static_cast<int>(curves.size());
        acedSetStatusBarProgressMeter(L"正在进行板块处理，ESC取消", 0, std::max(0, (n - 2) * (n - 1) / 2));
        std::vector<AcGePoint3d> corners;
        AcGePoint3dArray bends;
        // Bends are marked before the crossings, so a board line that meets the boundary close to
        // a bend gets no second mark there.
        if (auto* pline = AcDbPolyline::cast(boundary)) CurvePub::GetPolylineInflexion(pline, bends, false);
        for (const AcGePoint3d& p : bends) {
            if (Near(corners, p, kOneCorner)) continue;
            AcDbObjectId mark;
            // A point is remembered once its mark exists. If making the mark fails, a later
            // crossing at the same place can still get one.
            if (CreateCornerMarker(p, mark)) corners.push_back(p);
        }
        int done = 0;
        // Takes each pair once: three curves give 0-1, 0-2 and 1-2. The break after ESC leaves the
        // inner loop, and the outer condition ends the rest.
        for (int i = 0; i < n && !cancelled; ++i)
            for (int j = i + 1; j < n; ++j) {
                if (acedUsrBrk()) {
                    cancelled = true;
                    break;
                }
                acedSetStatusBarProgressMeterPos(++done);
                AcGePoint3dArray points;
                Crossings(curves[i].get(), curves[j].get(), points);
                for (const AcGePoint3d& p : points) {
                    // Board lines may also cross beyond the boundary, where there is no corner to
                    // mark.
                    if (Near(corners, p, kOneCorner) || !InsideOrOn(boundary, p)) continue;
                    AcDbObjectId mark;
                    if (CreateCornerMarker(p, mark)) corners.push_back(p);
                }
            }
        KV::FlushAcadGraphicsQueue();
    }
    db->transactionManager()->endTransaction();
    acedRestoreStatusBar();
    if (cancelled) acutPrintf(L"\n用户取消操作!");
}

// Returns 0 when all lines were handled and kCancelled after ESC; lines trimmed before ESC stay
// trimmed, as the transaction is ended either way.
int CCrosswayEntitySet::TrimBoards() {
    std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(m_boundary));
    if (boundary == nullptr) return Acad::eNullObjectId;
    const AcDbObjectIdArray boards = GetIds(kBoardLine);
    acedSetStatusBarProgressMeter(L"正在进行板块修剪，ESC取消", 0, boards.length());
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    db->transactionManager()->startTransaction();
    int result = 0;
    for (int i = 0; i < boards.length(); ++i) {
        if (acedUsrBrk()) {
            result = kCancelled;
            break;
        }
        // Lines are passed one at a time so that ESC and the progress bar are served between them.
        AcDbObjectIdArray one;
        one.append(boards[i]);
        TrimCurvesToBoundary(boundary.get(), one);
        KV::FlushAcadGraphicsQueue();
        acedSetStatusBarProgressMeterPos(i + 1);
    }
    db->transactionManager()->endTransaction();
    acedRestoreStatusBar();
    return result;
}

// Removes the parts of board lines that lie inside islands. Islands are joined from copies, so the
// curves on the island layer aren't changed.
int CCrosswayEntitySet::TrimIslandBoards() {
    std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(m_boundary));
    if (boundary == nullptr) return Acad::eNullObjectId;
    // The island curves of the junction: on "ROAD-1", inside it or crossing
    // it.
    resbuf* filter = acutBuildList(8, kIslandLayer, 0);
    ArxDbgSelSet all;
    all.allSelect(filter);
    acutRelRb(filter);
    AcDbObjectIdArray found;
    all.asArray(found);
    AcArray<void*> chains;
    for (AcDbObjectId id : found) {
        AcDbCurve* curve = CopyOfCurve(id);
        if (curve == nullptr) continue;
        if (CurvePub::IsInsideCurve(boundary.get(), curve, true) == 0) {
            delete curve;
            continue;
        }
        // The list holds raw copies that belong to this method until the loop at its end deletes
        // them.
        chains.append(curve);
    }
    CurvePub::CurvesCompositeToMulti(chains, kIslandJoin);
    for (void* item : chains) {
        auto* pline = AcDbPolyline::cast(static_cast<AcDbCurve*>(item));
        if (pline == nullptr) continue;
        // A joined chain may still be open, and the inside tests below need a closed outline.
        pline->setClosed(true);
        for (AcDbObjectId id : GetIds(kBoardLine)) {
            std::unique_ptr<AcDbCurve> board(CopyOfCurve(id));
            if (board == nullptr) continue;
            AcGePoint3dArray points;
            Crossings(board.get(), pline, points);
            // Without a crossing the board lies wholly inside or wholly outside the island, so its
            // middle decides for all of it.
            if (points.isEmpty()) {
                double s = 0, e = 0;
                AcGePoint3d middle;
                board->getStartParam(s);
                board->getEndParam(e);
                board->getPointAtParam((s + e) / 2, middle);
                if (CurvePub::IsInsideCurve(pline, middle) != 0) KV::Erase(id);
                continue;
            }
            AcArray<void*> pieces;
            // Split at its crossings, each piece lies on one side of the outline. A board crossing
            // an island at 4 and 6 of its 10 units gives 0-4, 4-6 and 6-10; the middle one is
            // dropped and the others are appended.
            CurvePub::SplitCurves(board.get(), points, pieces);
            for (void* p : pieces) {
                auto* piece = static_cast<AcDbCurve*>(p);
                double s = 0, e = 0;
                AcGePoint3d middle;
                piece->getStartParam(s);
                piece->getEndParam(e);
                piece->getPointAtParam((s + e) / 2, middle);
                AcDbObjectId made;
                // A piece inside the island, or one the drawing didn't take, still belongs to this
                // loop and is deleted here.
                if (CurvePub::IsInsideCurve(pline, middle) != 0 || KV::Append(piece, made) != Acad::eOk) {
                    delete piece;
                    continue;
                }
                piece->setPropertiesFrom(board.get());
                piece->close();
            }
            // The old line goes after its pieces have been made, as they replace it.
            KV::Erase(id);
        }
        KV::FlushAcadGraphicsQueue();
    }
    // Frees the chains skipped above as not being polylines as well.
    for (void* item : chains)
        delete static_cast<AcDbCurve*>(item);
    return 0;
}

// ---- edge boards --------------------------------------------------------------

bool CCrosswayEntitySet::SnapToCorner(AcGePoint3d& point) {
    AcDbObjectIdArray ids;
    resbuf* filter = KindFilter(kBoardLine | kBoundary);
    SelectAtPoint(filter, point, ids, false);
    acutRelRb(filter);
    for (int i = 0; i < ids.length(); ++i)
        for (int j = i + 1; j < ids.length(); ++j) {
            std::unique_ptr<AcDbCurve> a(CopyOfCurve(ids[i])), b(CopyOfCurve(ids[j]));
            if (a == nullptr || b == nullptr) continue;
            AcGePoint3dArray points;
            // The first pair that crosses moves the point from where it was picked onto the
            // computed crossing. If no pair does, the point is left as it came and the answer is
            // false.
            if (Crossings(a.get(), b.get(), points) > 0) {
                point = points[0];
                return true;
            }
        }
    return false;
}

// Finds the boundary arc that faces the point from its centre and returns its segment index, or -1
// with kerb untouched. For an arc of radius 5 round (0,0), the point (8,0) gives kerb (5,0) if the
// arc passes there; (3,0) is refused, being on the centre's side.
int CCrosswayEntitySet::FindKerbPoint(const AcGePoint3d& point, AcGePoint3d& kerb) {
    AcDbPolyline* boundary = nullptr;
    if (acdbOpenObject(boundary, m_boundary, AcDb::kForRead) != Acad::eOk) return -1;
    int found = -1;
    double best = 0;
    // The last vertex of an open polyline starts no segment: five vertices make five segments when
    // closed and four when open.
    const unsigned count = boundary->isClosed() ? boundary->numVerts() : boundary->numVerts() - 1;
    for (unsigned i = 0; i < count; ++i) {
        if (boundary->segType(i) != AcDbPolyline::kArc) continue;
        AcGeCircArc3d arc;
        boundary->getArcSegAt(i, arc);
        const AcGePoint3d q = arc.closestPointTo(point);
        const AcGeVector3d out = point - q, radial = q - arc.center();
        // A zero vector has no direction to compare.
        if (out.isZeroLength() || radial.isZeroLength()) continue;
        // When the foot of the radius falls beyond the arc, the closest point is an arc end and
        // the two directions differ, so that arc is passed over.
        if (!out.normal().isEqualTo(radial.normal(), AcGeTol(kSameWay, kSameWay))) continue;
        const double d = point.distanceTo(q);
        if (found < 0 || d < best) {
            best = d;
            kerb = q;
            found = static_cast<int>(i);
        }
    }
    boundary->close();
    return found;
}

// Replaces the board pieces between a corner and the kerb by one line. The point is a copy,
// because SnapToCorner moves it; a failed snap isn't an obstacle here, while a missing kerb arc
// is.
bool CCrosswayEntitySet::CropSideBoard(AcGePoint3d point, bool automatic) {
    SnapToCorner(point);
    AcGePoint3d kerb;
    if (FindKerbPoint(point, kerb) < 0) return false;
    resbuf* boards = KindFilter(kBoardLine);
    // The exits below go through finish, which releases the filter.
    auto finish = [&](bool result) {
        acutRelRb(boards);
        return result;
    };
    if (automatic) {
        AcGePoint3dArray fence;
        fence.append(point);
        fence.append(kerb);
        AcDbObjectIdArray between, through;
        FenceSelect(boards, fence, between);
        SelectAtPoint(boards, point, through, false);
        // Lines through the corner touch the fence at its start and don't count as lying between.
        for (AcDbObjectId id : through)
            between.remove(id);
        // Another board line before the kerb means the corner isn't next to the edge, so nothing
        // is changed.
        if (!between.isEmpty()) return finish(false);
        KV::UndoM();
        AcDbObjectIdArray pieces;
        SelectAtPoint(boards, point, pieces, true);
        AcDbObjectIdArray loose;
        for (AcDbObjectId piece : pieces) {
            AcGePoint3dArray vertices;
            CurvePub::GetVertex(piece, vertices);
            AcDbObjectIdArray met;
            FenceSelect(boards, vertices, met);
            bool alone = true;
            // A piece's fence also finds the piece itself and its neighbours at the corner.
            // Meeting any other line means it leads on to further boards and is kept.
            for (AcDbObjectId m : met)
                if (!pieces.contains(m)) alone = false;
            if (alone) loose.append(piece);
        }
        KV::Erase(loose);
        // Two loose pieces are the pattern of an edge corner and give way to one line to the kerb.
        // With another count UndoB is called and no line is drawn; the answer is true either way.
        if (loose.length() == 2) CreateBoardLine(point, kerb);
        else KV::UndoB();
        return finish(true);
    }
    // Corner and kerb nearly coincide, so there is no usable direction between them.
    if (ge::planDistance(point, kerb) < kCornerPick) return finish(false);
    const AcGeVector3d u = (point - kerb).normal();
    // With the point at (8,0) and the kerb at (5,0), u is (1,0): (6,1) gives -2 and is on the kerb
    // side, (9,0) gives 1 and is not.
    auto side = [&](const AcGePoint3d& p) { return (p - point).dotProduct(u) < 0; }; // B's side
    AcDbObjectIdArray pieces;
    SelectAtPoint(boards, point, pieces, true);
    KV::UndoM();
    AcGePoint3dArray fence;
    fence.append(point - u * kCornerPick);
    fence.append(kerb + u * (-kCornerPick));
    AcDbObjectIdArray crossing;
    // Counted once, before the loop erases any piece, so the answer is the same for all of them.
    const bool open = FenceSelect(boards, fence, crossing) <= 2;
    int erased = 0;
    for (AcDbObjectId piece : pieces) {
        std::unique_ptr<AcDbCurve> curve(CopyOfCurve(piece));
        if (curve == nullptr) continue;
        AcGePoint3d s, e, m;
        curve->getStartPoint(s);
        curve->getEndPoint(e);
        double end = 0, length = 0;
        curve->getEndParam(end);
        // The middle is taken by length, as half the parameter range need not be half the length.
        curve->getDistAtParam(end, length);
        curve->getPointAtDist(length / 2, m);
        if (!side(m)) continue;
        AcGePoint3dArray shortened;
        AcGePoint3d a, b;
        // Each end is drawn in by 0.01 so that the fence misses lines that merely touch there.
        // Half the length is the limit, which keeps the ends from passing each other: on a piece
        // 0.016 long both land at 0.008.
        curve->getPointAtDist(std::min(kCornerPick, length / 2), a);
        curve->getPointAtDist(std::max(length - kCornerPick, length / 2), b);
        shortened.append(a);
        shortened.append(b);
        AcDbObjectIdArray met;
        // The fence can meet the piece itself, so a count of up to two is still accepted.
        if (open && FenceSelect(boards, shortened, met) <= 2) {
            KV::Erase(piece);
            ++erased;
        }
    }
    if (erased > 0) CreateBoardLine(point, kerb);
    else KV::UndoB();
    return finish(true);
}

void ProcessEdgeBoards(CCrosswayEntitySet& set) {
    resbuf* boards = KindFilter(kBoardLine);
    ArxDbgSelSet all;
    all.allSelect(boards);
    acutRelRb(boards);
    AcDbObjectIdArray ids;
    all.asArray(ids);
    std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(set.Boundary()));
    // Crossings are gathered before any cropping, because CropSideBoard erases lines and draws new
    // ones.
    AcGePoint3dArray crossings;
    for (int i = 0; i < ids.length(); ++i)
        for (int j = i + 1; j < ids.length(); ++j) {
            std::unique_ptr<AcDbCurve> a(CopyOfCurve(ids[i])), b(CopyOfCurve(ids[j]));
            if (a == nullptr || b == nullptr) continue;
            AcGePoint3dArray points;
            Crossings(a.get(), b.get(), points);
            for (const AcGePoint3d& p : points)
                if (boundary == nullptr || InsideOrOn(boundary.get(), p)) crossings.append(p);
        }
    acedSetStatusBarProgressMeter(L"正在进行边板处理", 0, crossings.length());
    for (int i = 0; i < crossings.length(); ++i) {
        if (acedUsrBrk()) {
            acutPrintf(L"\n用户取消操作!");
            break;
        }
        // Where three lines share one crossing it is listed three times; later calls work on what
        // the earlier ones left.
        set.CropSideBoard(crossings[i], true);
        acedSetStatusBarProgressMeterPos(i + 1);
    }
    acedRestoreStatusBar();
}

// ---- corners --------------------------------------------------------------------

bool CCrosswayEntitySet::DeleteCorner(AcGePoint3d point) {
    if (!SnapToCorner(point)) return false;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    db->transactionManager()->startTransaction();
    // After the cuts, erasing takes each line away as far as its next crossing and not along its
    // whole length.
    AcDbObjectIdArray arms;
    CutArms(point, arms);
    KV::Erase(arms);
    db->transactionManager()->endTransaction();
    return true;
}

// Drags the corner with the cursor until a pick. Returns 0 after the pick, and also when there is
// no corner at the point, so that StretchCornerPointFn asks again; kCancelled ends its asking.
int CCrosswayEntitySet::StretchCorner(AcGePoint3d point) {
    if (!SnapToCorner(point)) return 0;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    db->transactionManager()->startTransaction();
    AcDbObjectIdArray arms;
    CutArms(point, arms);
    // EntStretch needs the place the arms meet now, not where they started. From (0,0) by way of
    // (1,0) to (3,0), the second call goes from (1,0) to (3,0).
    AcGePoint3d current = point;
    auto stretchTo = [&](const AcGePoint3d& to) {
        for (AcDbObjectId arm : arms)
            CurvePub::EntStretch(arm, current, to);
        current = to;
    };
    for (;;) {
        int type = 0;
        resbuf result;
        const int status = acedGrRead(1, &type, &result);
        // Aborting undoes the cuts made by CutArms along with the stretching, since both lie
        // inside the transaction.
        if (status == RTCAN) {
            db->transactionManager()->abortTransaction();
            return kCancelled;
        }
        if (status != RTNORM) continue;
        // Type 5 is a cursor move and type 3 a picked point; other input is ignored and the loop
        // reads on.
        if (type == 5) {
            stretchTo(AcGePoint3d(result.resval.rpoint[0], result.resval.rpoint[1], result.resval.rpoint[2]));
        } else if (type == 3) {
            // The corner ends where it is picked.
            stretchTo(AcGePoint3d(result.resval.rpoint[0], result.resval.rpoint[1], result.resval.rpoint[2]));
            db->transactionManager()->endTransaction();
            return 0;
        }
    }
}

// ---- the LISP functions -----------------------------------------------------------

namespace {

// Shared frame of the junction commands: picks a boundary, builds the set, loads it if asked and
// runs the step. Commands that need no more than the boundary pass false.
template <class Step> int WithLoadedJunction(bool load, Step step) {
    CKvSysVar echo(L"CMDECHO", 0);
    // Nil is set first, so leaving early, without a boundary or a loaded set, answers nil. A step
    // that succeeds replaces it with T.
    acedRetNil();
    AcDbObjectId boundary;
    if (!SelectCrosswayBoundary(boundary)) return RTNORM;
    CCrosswayEntitySet set(boundary);
    if (load && set.Load(boundary, AcGePoint3dArray()) != Acad::eOk) return RTNORM;
    step(set);
    return RTNORM;
}

} // namespace

int DisposalBoardFn() {
    // The step loads the set itself, so T is answered whether or not loading succeeds.
    return WithLoadedJunction(false, [](CCrosswayEntitySet& set) {
        if (set.Load(set.Boundary(), AcGePoint3dArray()) == Acad::eOk) set.ProcessBoards();
        acedRetT();
    });
}

int RoadDisposalBoardFn() {
    acedRetVoid();
    acutPrintf(L"选择要处理的板块线:");
    resbuf* filter = acutBuildList(8, kBoardLayer, 0);
    ArxDbgSelSet selection;
    const bool chosen = selection.userSelect(filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    AcDbObjectIdArray lines;
    if (chosen) selection.asArray(lines);
    // Reached with an empty list both when the selection is given up and when it holds nothing.
    if (lines.isEmpty()) return RTERROR;
    ProcessCrosswayBoards(lines);
    return RTNORM;
}

int TrimBoardFn() {
    return WithLoadedJunction(true, [](CCrosswayEntitySet& set) {
        const int result = set.TrimBoards();
        // Any result besides 0 leaves the nil set by WithLoadedJunction.
        if (result == 0) acedRetT();
        else if (result == kCancelled) acutPrintf(L"\n用户取消操作！");
    });
}

int TrimIslandBoardFn() {
    return WithLoadedJunction(true, [](CCrosswayEntitySet& set) {
        const int result = set.TrimIslandBoards();
        if (result == 0) acedRetT();
        else if (result == kCancelled) acutPrintf(L"\n用户取消操作！");
    });
}

int AutoCropSideBoardFn() {
    return WithLoadedJunction(false, [](CCrosswayEntitySet& set) {
        ProcessEdgeBoards(set);
        acedRetT();
    });
}

int CropSideBoardFn() {
    return WithLoadedJunction(false, [](CCrosswayEntitySet& set) {
        AskCorners(L"\n选择要修剪的角点：", [&](const AcGePoint3d& p) {
            // The result is dropped and true returned, so a corner that can't be cropped doesn't
            // end the asking.
            set.CropSideBoard(p, false);
            return true;
        });
        acedRetT();
    });
}

int DeleteCornerPointFn() {
    return WithLoadedJunction(false, [](CCrosswayEntitySet& set) {
        AskCorners(L"\n选择要删除的角点：", [&](const AcGePoint3d& p) {
            set.DeleteCorner(p);
            return true;
        });
        acedRetT();
    });
}

int StretchCornerPointFn() {
    return WithLoadedJunction(false, [](CCrosswayEntitySet& set) {
        // A finished stretch or a missed corner asks for the next one, and ESC during the drag
        // ends the command.
        AskCorners(L"\n选择要拉伸的角点：", [&](const AcGePoint3d& p) { return set.StretchCorner(p) != kCancelled; });
        acedRetT();
    });
}

} // namespace junctionwork
