// Transition sections: their definition, the records of the qualifying
// curves, and the cutting of the calculation lines that cross them.
#include "junctionwork/calclines/transition.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "ed/arxdbg.h"

#include <cmath>
#include <memory>

namespace junctionwork {
namespace {

// A line end this near (in plan) a transition curve takes its elevation.
constexpr double kEndOnTransition = 0.1;
// Transition curves are joined where their ends meet within this.
constexpr double kTransitionJoin = 0.1;
// Half the side of the square searched around a picked crossing.
constexpr double kPickedCrossingHalf = 0.5;
// Colours of a cut line's pieces by their place: the first by block, then
// alternating, every piece after the tenth the last one.
constexpr int kFirstPieceColour = 0;
constexpr int kOddPieceColour = 3;
constexpr int kEvenPieceColour = 57;
constexpr int kLaterPieceColour = 80;
constexpr int kAlternatingPieces = 10;

// Places 0, 1, 2 and 3 give 0, 3, 57 and 3. Place 9 is the last to alternate, and from 10 on the
// colour is 80, so that limit must be tested before the parity.
int PieceColour(int place) {
    if (place == 0) return kFirstPieceColour;
    if (place >= kAlternatingPieces) return kLaterPieceColour;
    return place % 2 == 1 ? kOddPieceColour : kEvenPieceColour;
}

// The filter matches the layer name (group 8), and a crossing window also takes curves that are
// only partly inside. The filter list is ours to release; if nothing is selected the result is
// empty.
AcDbObjectIdArray TransitionCurvesIn(const AcGePoint3d& low, const AcGePoint3d& high) {
    resbuf* filter = acutBuildList(8, kTransitionLayer, 0);
    ArxDbgSelSet set;
    AcDbObjectIdArray ids;
    if (set.crossingSelect(low, high, filter) == ArxDbgSelSet::kSelected) set.asArray(ids);
    acutRelRb(filter);
    return ids;
}

// Only for pieces that were never added to the drawing. An entity in the database must be closed,
// not deleted.
void DeletePieces(AcArray<void*>& pieces) {
    for (void* piece : pieces)
        delete static_cast<AcDbEntity*>(piece);
    pieces.setLogicalLength(0);
}

} // namespace

// Appends to `transitions` without clearing it. Curves that cannot be opened or do not qualify are
// passed over without a message.
void BuildGddRecords(const AcDbObjectIdArray& curves, std::vector<Jsx_Gdd>& transitions) {
    for (AcDbObjectId id : curves) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        Jsx_Gdd record;
        record.m_id = id;
        GetControlPointsOnCurve(curve, record.m_points);
        // Interpolation needs two elevations at least. An open curve must also have control points
        // at its ends, so that no stretch lies outside them; a closed curve has no ends to cover.
        // The test reads the curve and so comes before close().
        const bool qualifies =
            record.m_points.length() >= 2 && (curve->isClosed() || HasControlPointsAtEnds(curve));
        curve->close();
        if (qualifies) transitions.push_back(record);
    }
}

// Moves each end of the line onto the first transition curve found near it and gives it that
// curve's elevation. The line must be open for write. An end with no transition near it keeps its
// position and elevation.
void SetLineEndsFromGdd(const std::vector<Jsx_Gdd>& transitions, AcDbLine* line) {
    int matched = 0;
    for (int end = 0; end < 2 && matched < 2; ++end) {
        const AcGePoint3d at = end == 0 ? line->startPoint() : line->endPoint();
        for (const Jsx_Gdd& record : transitions) {
            AcDbCurve* curve = nullptr;
            if (acdbOpenObject(curve, record.m_id, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d on;
            // The query point is put at zero elevation, so the line's own height does not
            // influence which curve is near.
            const bool near = curve->getClosestPointTo(AcGePoint3d(at.x, at.y, 0), on) == Acad::eOk &&
                              ge::planDistance(on, at) <= kEndOnTransition;
            if (!near) {
                curve->close();
                continue;
            }
            // The elevation starts as 0 and is filled in by CurveInterpolate, working from the
            // record's control points.
            AcGePoint3d point(on.x, on.y, 0);
            if (CurveInterpolate(curve, record.m_points, point)) {
                end == 0 ? line->setStartPoint(point) : line->setEndPoint(point);
            } else {
                // The end stays unchanged after a failed interpolation, and no further curve is
                // tried for it because the break below still applies.
                acutPrintf(L"\n内插错误,请检查断开的计算线!!!");
            }
            curve->close();
            ++matched;
            break;
        }
    }
}

// Takes over the pieces: each one ends up in the drawing or deleted, and the array is emptied so
// that the caller cannot free them again. Their order along the cut line decides the colours.
void AppendCutPieces(const std::vector<Jsx_Gdd>& transitions, AcArray<void*>& pieces) {
    for (int i = 0; i < pieces.length(); ++i) {
        auto* line = AcDbLine::cast(static_cast<AcDbEntity*>(pieces[i]));
        if (line == nullptr) {
            delete static_cast<AcDbEntity*>(pieces[i]);
            continue;
        }
        line->setColorIndex(static_cast<Adesk::UInt16>(PieceColour(i)));
        AcDbObjectId id;
        if (Tarvel::addToModelSpace(line, id) != Acad::eOk) {
            delete line;
            continue;
        }
        // The line is still open after being added, so its ends can be corrected before it is
        // closed.
        SetLineEndsFromGdd(transitions, line);
        line->close();
    }
    pieces.setLogicalLength(0);
}

// Searches the transitions once, in the box around the boundary. If the boundary cannot be opened
// or measured there are no records, and Process then cuts nothing and returns 0.
CCrossWayGdd::CCrossWayGdd(AcDbObjectId boundary, const AcDbObjectIdArray& calcLines)
    : m_boundary(boundary), m_calcLines(calcLines) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, boundary, AcDb::kForRead) != Acad::eOk) return;
    AcDbExtents extents;
    const bool sized = entity->getGeomExtents(extents) == Acad::eOk;
    entity->close();
    if (sized) BuildGddRecords(TransitionCurvesIn(extents.minPoint(), extents.maxPoint()), m_gdds);
}

CCrossWayGdd::~CCrossWayGdd() = default;

// Collects the crossings of all lines first and cuts afterwards. Returns the number of lines cut,
// not of pieces.
int CCrossWayGdd::Process() {
    m_crossings.clear();
    for (AcDbObjectId lineId : m_calcLines) {
        AcDbCurve* line = nullptr;
        if (acdbOpenObject(line, lineId, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d start, end;
        line->getStartPoint(start);
        line->getEndPoint(end);
        // Here the record type serves the other way round: its id is the calculation line and its
        // points are that line's crossings, not control points.
        Jsx_Gdd crossing;
        crossing.m_id = lineId;
        for (const Jsx_Gdd& transition : m_gdds) {
            AcDbEntity* curve = nullptr;
            if (acdbOpenObject(curve, transition.m_id, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3dArray points;
            line->intersectWith(curve, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
            curve->close();
            for (const AcGePoint3d& p : points)
                if (ge::planDistance(p, start) >= road::kSamePoint && ge::planDistance(p, end) >= road::kSamePoint)
                    crossing.m_points.append(p);
        }
        // The line has to be closed here, because SplitCrossedCalcLines opens it again for write
        // and that fails while a reader holds it.
        line->close();
        if (!crossing.m_points.isEmpty()) m_crossings.push_back(crossing);
    }
    return SplitCrossedCalcLines();
}

int CCrossWayGdd::SplitCrossedCalcLines() {
    int cut = 0;
    acedSetStatusBarProgressMeter(L"正在处理过渡段", 0, static_cast<int>(m_crossings.size()));
    int done = 0;
    for (Jsx_Gdd& crossing : m_crossings) {
        acedSetStatusBarProgressMeterPos(++done);
        AcDbLine* line = nullptr;
        // Process accepts any curve, but only straight lines open here; other kinds are skipped
        // uncut.
        if (acdbOpenObject(line, crossing.m_id, AcDb::kForWrite) != Acad::eOk) continue;
        // The crossings on the line itself (its elevation comes from its ends).
        AcGePoint3dArray points;
        for (const AcGePoint3d& p : crossing.m_points) {
            AcGePoint3d on;
            line->getClosestPointTo(p, on);
            points.append(on);
        }
        // getSplitCurves expects its points in order along the curve, while the crossings were
        // gathered transition by transition. Sorting also brings equal points together before they
        // are reduced.
        CurvePub::SortCurvePoints(line, points);
        PointPub::ReducePointArray(points, road::kSamePoint);
        AcDbVoidPtrArray split;
        AcArray<void*> pieces;
        // The old line is erased only once there are at least two pieces to replace it. Two
        // crossings give three pieces, coloured 0, 3 and 57.
        if (line->getSplitCurves(points, split) == Acad::eOk && split.length() > 1) {
            for (void* piece : split)
                pieces.append(piece);
            line->erase();
            line->close();
            AppendCutPieces(m_gdds, pieces);
            ++cut;
            continue;
        }
        // Without a real cut the line stays in the drawing, and any piece produced has to be freed
        // here.
        for (void* piece : split)
            delete static_cast<AcDbEntity*>(piece);
        line->close();
    }
    acedRestoreStatusBar();
    return cut;
}

int DefineTransitionFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetVoid();
    // A redefinition replaces the old transition sections.
    DefineJunctionCurves(kTransitionLayer, {.types = L"LINE,CIRCLE,ARC,*POLYLINE",
                                            .prompt = L"\n请选择要定义为过渡段的曲线:",
                                            .join = kTransitionJoin,
                                            .layerFirst = true});
    return RTNORM;
}

int TransitionByHandFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    // One filter serves every pick, so it is released after the loop and not inside it.
    resbuf* filter = acutBuildList(RTDXF0, L"Line", 8, kCalcLineLayer, 0);
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc =
            DL::mentsel(L"\n回车退出 / 请点取要处理的计算线与过渡段的交点:", keywords, filter, picked, at);
        // Enter or empty space ends; Esc ends too, so that the command can
        // always be left.
        if (rc == 3 || rc == 4) break;
        // Code 2 is a picked line; any other code that does not end the command asks again.
        if (rc != 2) continue;
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, picked, AcDb::kForWrite) != Acad::eOk) continue;
        AcGePoint3d on;
        // The pick may lie beside the line, so its nearest point on the line becomes the cut.
        line->getClosestPointTo(at, on);
        AcGePoint3dArray points;
        points.append(line->startPoint());
        points.append(line->endPoint());
        points.append(on);
        AcDbVoidPtrArray split;
        AcArray<void*> pieces;
        line->getSplitCurves(points, split);
        for (void* piece : split)
            pieces.append(piece);
        // Anything but two pieces means there is no usable cut, for instance a pick at the line's
        // end. The line is left whole and the next pick is asked for.
        if (pieces.length() != 2) {
            DeletePieces(pieces);
            line->close();
            continue;
        }
        // The search square has sides of 1.0 centred on the cut, so only transitions passing close
        // to the pick are considered.
        const AcGePoint3d low(on.x - kPickedCrossingHalf, on.y - kPickedCrossingHalf, 0);
        const AcGePoint3d high(on.x + kPickedCrossingHalf, on.y + kPickedCrossingHalf, 0);
        CadView::ozm_zm2pt(low, high);
        const AcDbObjectIdArray near = TransitionCurvesIn(low, high);
        DebugPrintf(L"\n过渡段条数_前　＝　%d", near.length());
        std::vector<Jsx_Gdd> transitions;
        BuildGddRecords(near, transitions);
        DebugPrintf(L"\n过渡段条数　＝　%d", static_cast<int>(transitions.size()));
        if (transitions.empty()) {
            acutPrintf(L"\n找不到过渡段,或者过渡段上的控制点个数不够!!!");
            // The pieces already exist at this point but have no owner, so they are freed while
            // the line itself stays untouched.
            DeletePieces(pieces);
            line->close();
            continue;
        }
        // Erasing waits until both the pieces and a qualifying transition are at hand.
        // AppendCutPieces then owns the two pieces and colours them 0 and 3.
        line->erase();
        line->close();
        AppendCutPieces(transitions, pieces);
    }
    acutRelRb(filter);
    acedRetNil();
    return RTNORM;
}

} // namespace junctionwork
