// The line-to-road drawing pass (drawpass.h).
#include "planworks/plandraw/drawpass.h"

#include "planworks/plandraw/segmentedit.h"

#include "roadcore/frame/layers.h"
#include "roadcore/kerbs/crossproc.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadjoin.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/roadtol.h"

#include "drafting/layerslide.h"

#include "base/hostconst.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The variables PlanPassScope saves and puts back. CLAYER has to be among them, since
// OpenPassLayer changes it.
constexpr const wchar_t* kPassVariables[] = {L"ANGDIR",   L"ANGBASE",   L"BLIPMODE", L"CECOLOR",  L"CELTYPE",
                                             L"CLAYER",   L"CMDECHO",   L"EDGEMODE", L"ELEVATION", L"FILLETRAD",
                                             L"PLINEWID", L"SNAPANG",   L"THICKNESS", L"TEXTSTYLE"};
// Opened in this order, each becoming current in turn, so the pass starts with the last one,
// XRoad, as the current layer.
constexpr const wchar_t* kPassLayers[] = {L"AXIS", L"Road-1", L"Road", L"XRoad"};
constexpr int kPlainPassLayerColour = 7;
constexpr const wchar_t* kJoinResolution = L"10000";
constexpr const wchar_t* kPlainResolution = L"100";

// The layer made (from the standard, else plain), on, thawed, unlocked and
// current.
void OpenPassLayer(const wchar_t* name) {
    if (!DL::MakeLayer(name, true)) KV::CreateLayer(name, L"Continuous", kPlainPassLayerColour, true);
    AcDbLayerTable* table = nullptr;
    if (acdbCurDwg() == nullptr || acdbCurDwg()->getLayerTable(table) != Acad::eOk) return;
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus es = table->getAt(name, layer, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return;
    // AutoCAD refuses a frozen layer as CLAYER, so the layer is thawed and its record closed
    // before the variable is set.
    layer->setIsOff(false);
    layer->setIsFrozen(false);
    layer->setIsLocked(false);
    layer->close();
    resbuf current{};
    current.restype = RTSTR;
    current.resval.rstring = const_cast<wchar_t*>(name);
    acedSetVar(L"CLAYER", &current);
}

// The overlap of the segment [s, e] with the piece [ps, pe]: none when they
// only touch.
bool PieceOverlap(double s, double e, double ps, double pe, double& low, double& high) {
    // A segment from 100 to 200 and a piece from 0 to 150 overlap from 100 to 150; a piece that
    // ends at 100, or within kSameStake of it, gives none. `low` and `high` are written only on
    // true.
    if (!(e > ps && pe > s) || std::fabs(ps - e) < road::kSameStake || std::fabs(s - pe) < road::kSameStake)
        return false;
    low = std::max(s, ps);
    high = std::min(e, pe);
    return true;
}

enum class SplitResult { kSettled, kFailed };

// Splits the pieces until each lies in one segment at most.
SplitResult SplitAtSegments(PlanDrawState& state) {
    const int boundaries = 2 * static_cast<int>(state.segments.GetSize());
    // A bound against endless splitting: each piece can be cut at each segment's start and end,
    // and one more pass finds nothing left to do. Three pieces and two segments allow 3 * 4 + 1 =
    // 13 passes.
    const int passes = static_cast<int>(state.pieces.GetSize()) * boundaries + 1;
    for (int pass = 0; pass < passes; ++pass) {
        bool split = false;
        for (INT_PTR s = 0; s < state.segments.GetSize(); ++s) {
            const CRdSesData& segment = state.segments[s];
            for (INT_PTR p = 0; p < state.pieces.GetSize(); ++p) {
                double ps = 0.0, pe = 0.0, low = 0.0, high = 0.0;
                if (!CRoadStake::GetEntZh(state.pieces[p].id, ps, pe, false)) continue;
                if (!PieceOverlap(segment.m_dStartStake, segment.m_dEndStake, ps, pe, low, high)) continue;
                // A boundary within kSameStake of the piece's own end counts as that end; without
                // the tolerance, rounding would keep cutting slivers off.
                const bool startsInside = std::fabs(low - ps) >= road::kSameStake;
                const bool endsInside = std::fabs(high - pe) >= road::kSameStake;
                if (!startsInside && !endsInside) continue;
                // The start is cut first and the end in a later pass. Segment 120 to 150 in a
                // piece from 0 to 200 cuts at 120; the piece from 120 to 200 is then cut at 150
                // with `atEnd` true.
                const bool atEnd = !startsInside && high < pe - road::kSameStake;
                const double range[2] = {ps, pe};
                if (!BreakPieceAtStake(state.pieces[p].id, low, high, range, static_cast<int>(p), atEnd,
                                       state.pieces, state.entities) ||
                    !CRoadStake::SortSptEntEptArr(state.entities, state.pieces, state.staked, false, false))
                    return SplitResult::kFailed;
                split = true;
                // The pieces were just sorted again from `entities`, so index p no longer names
                // the same piece. The next segment starts over at the first piece.
                break;
            }
        }
        if (!split) return SplitResult::kSettled;
    }
    // The passes ran out while pieces were still being cut.
    return SplitResult::kFailed;
}

// Draws every piece of the segment and joins them; false when the break
// key was pressed.
bool DrawSegment(PlanDrawState& state, const CRdSesData& segment, RoadPub::RoadGrade grade) {
    const int count = static_cast<int>(state.pieces.GetSize());
    acedSetStatusBarProgressMeter(L"正在线转道路,请稍等...", 0, count);
    for (int p = 0; p < count; ++p) {
        acedSetStatusBarProgressMeterPos(p);
        if (acedUsrBrk()) return false;
        // With stakes, only the pieces that overlap this segment take its layout. Without stakes
        // there is nothing to match, so each piece is drawn with the segment.
        if (state.staked) {
            double ps = 0.0, pe = 0.0, low = 0.0, high = 0.0;
            if (!CRoadStake::GetEntZh(state.pieces[p].id, ps, pe, false) ||
                !PieceOverlap(segment.m_dStartStake, segment.m_dEndStake, ps, pe, low, high))
                continue;
        }
        // LineToRoad gets its own copy of the segment, so the one in `state` stays as it was for
        // the next piece.
        RoadPub::LineToRoad(state.pieces[p], CRdSesData(segment), grade, state.speed, state.roadName, true);
    }
    acedCommand(RTSTR, L"VIEWRES", RTSTR, L"Y", RTSTR, kJoinResolution, RTNONE);
    acedSetStatusBarProgressMeter(L"正在处理道路边线的连接,请稍等...", 0, std::max(count - 1, 0));
    // Joins each piece to its successor, so the result depends on the order in `pieces`; count
    // pieces give count - 1 joins, and none when there is only one.
    for (int j = 0; j + 1 < count; ++j) {
        acedSetStatusBarProgressMeterPos(j);
        if (acedUsrBrk()) return false;
        if (state.mode == CPlanviewEdit::kLineToRoadMode) RoadPub::RoadConnect(state.pieces[j], state.pieces[j + 1]);
    }
    acedCommand(RTSTR, L"VIEWRES", RTSTR, L"Y", RTSTR, kPlainResolution, RTNONE);
    return true;
}

} // namespace

PlanPassScope::PlanPassScope() {
    // Saved before the layers are opened, otherwise the CLAYER put back later would be a layer of
    // the pass. A variable that cannot be read is not recorded and so not restored.
    for (const wchar_t* name : kPassVariables) {
        resbuf value{};
        if (acedGetVar(name, &value) == RTNORM) m_saved.emplace_back(name, value);
    }
    for (const wchar_t* layer : kPassLayers)
        OpenPassLayer(layer);
}

PlanPassScope::~PlanPassScope() {
    for (auto& [name, value] : m_saved) {
        acedSetVar(name.c_str(), &value);
        if (value.restype == RTSTR) delete[] value.resval.rstring;
    }
}

// Splitting must come before drawing, as DrawSegment gives a whole piece to each segment it
// overlaps: an unsplit piece across two segments would be drawn twice. The scope object restores
// the variables on each return.
void DrawPlanFromLines(PlanDrawState& state, RoadPub::RoadGrade grade) {
    const PlanPassScope scope;
    if (state.staked && SplitAtSegments(state) == SplitResult::kFailed) {
        acutPrintf(L"\n桩号段拆分失败!");
        return;
    }
    actrTransactionManager->startTransaction();
    bool broken = false;
    for (INT_PTR s = 0; s < state.segments.GetSize() && !broken; ++s)
        broken = !DrawSegment(state, state.segments[s], grade);
    // Ended and not aborted even after a break, so the roads drawn up to then stay in the drawing.
    actrTransactionManager->endTransaction();
    acedRestoreStatusBar();
    if (broken) {
        acutPrintf(L"\n CAD错误！");
        return;
    }
    if (!state.crossing) return;
    // The crossings get a transaction of their own, begun after the one that drew the roads has
    // ended.
    actrTransactionManager->startTransaction();
    AcDbObjectIdArray ids;
    for (INT_PTR p = 0; p < state.pieces.GetSize(); ++p)
        ids.append(state.pieces[p].id);
    if (state.mode == CPlanviewEdit::kNetworkMode) {
        JckPub::CCrossProc::LWCrossProc(ids);
    } else {
        JckPub::CCrossProc().XZDLCrossProc(ids);
    }
    actrTransactionManager->endTransaction();
}
