// The line-to-road drawing pass: the road's plan drawn along its centre
// line when the road drawing dialog is confirmed in its line-to-road or
// road-network mode. The centre line is split at the stake segments'
// boundaries, every piece is drawn with the layout of the segment it lies
// in (the road library's LineToRoad), neighbouring pieces are joined in
// line-to-road mode and crossings are processed on request; the system
// variables and the current layer come back however the pass ends.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/boards/stakesegments.h"
#include "planworks/plandraw/centreline.h"

#include "roadcore/model/roadgrade.h"

#include "db/adsdef.h"
#include "mfc/cstring.h"

#include <string>
#include <utility>
#include <vector>

// The system variables a road drawing changes (ANGDIR, BLIPMODE, CLAYER,
// SNAPANG ...), saved while it lives and set back when it ends; on the way
// in the layers "AXIS", "Road-1", "Road" and "XRoad" are made (from the
// standard, else plain), on, thawed, unlocked and current in turn.
class PlanPassScope {
public:
    PlanPassScope();
    ~PlanPassScope();
    PlanPassScope(const PlanPassScope&) = delete;
    PlanPassScope& operator=(const PlanPassScope&) = delete;

private:
    std::vector<std::pair<std::wstring, resbuf>> m_saved;
};

// What the pass draws from: the dialog's state.
struct PlanDrawState {
    SptIdEptArray pieces;       // the chained centre-line pieces
    AcDbObjectIdArray entities; // their entities
    bool staked = true;
    CRdSesDataArray segments;
    CString roadName;
    double speed = 60.0;
    bool crossing = false; // "交叉处理"
    int mode = 0;          // CPlanviewEdit's mode: line-to-road (0) or road network (2)
};

// Draws the road; "\n CAD错误！" when the pass is broken off (the break key;
// what was drawn stays), "\n桩号段拆分失败!" when the splitting fails or does
// not settle within pieces × boundaries + 1 passes (then nothing is drawn).
void DrawPlanFromLines(PlanDrawState& state, RoadPub::RoadGrade grade);

#pragma GCC visibility pop
