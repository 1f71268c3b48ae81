// Picking what a horizontal curve is designed on: two traverse lines (one
// intersection point), three lines (two IPs, the middle one the common
// tangent), an arc whose tangent lines are found or made, or a designed
// curve whose data is read back. The picks fill the curve record's traverse
// points and the pick state of the current drawing.
//
// Traverse points: one IP [line-1 far end, line-1 IP end, line-2 IP end,
// line-2 far end]; two IPs add the common tangent's two ends from the first
// IP towards the second. The five-unit switchback curve (kind 14) keeps each
// line's ends the other way round: [line-1 IP end, line-1 far end, line-2
// far end, line-2 IP end].
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

class CStringArray;
class AcDbDatabase;

namespace HhQx {
class CQxData;
}

// What the first pick (and the design's picks together) found.
enum SELTYPE : int {
    SEL_NONE = 0,       // cancelled, ended with Enter, or the pick failed
    SEL_LINE = 1,       // a traverse line without road information
    SEL_CURVE = 2,      // a designed curve ("KVVRHHQX-*" data that reads)
    SEL_ARC = 3,        // an arc without road information
    SEL_ROAD_ARC = 4,   // an arc carrying road information ("VORLZYXX")
    SEL_ROAD_CURVE = 5, // a designed curve carrying road information
    SEL_ROAD_LINE = 6,  // a traverse line carrying road information
};

// The last picks of a curve design in one drawing. Entities are kept as ids;
// NameOf gives the entity name for highlighting. A design starting resets
// it, so no field names an entity of an earlier design or of another drawing.
struct TraversePickState {
    AcDbObjectId firstPick;       // the first pick; after a design on lines or an arc, line 1
    AcDbObjectId rightLine;       // the right-hand (second) traverse line
    AcDbObjectId tangentLine;     // the common tangent; after an arc pick, the arc
    AcDbObjectId tempTangentLine; // the temporary common tangent of a two-IP design on an arc
    double shortestFootToIp = 0;  // the shorter distance from a projected pick point to the IP
    double footDistance = 0;      // the distance between the two projected pick points

    void Reset() { *this = TraversePickState(); }
    // The entity name of a kept id; false for a null id, one of another
    // drawing or an erased entity.
    static bool NameOf(AcDbObjectId id, ads_name name);
};

// The pick state of the current drawing (one for each open drawing).
TraversePickState& CurrentTraversePickState();
// Forgets the state kept for a drawing that closes.
void DropTraversePickState(AcDbDatabase* db);

// The first pick: prompts with `prompt` until a line, an arc or a designed
// curve is picked (or takes `givenId` when `useGiven`). Esc prints
// "\n用户取消操作！\n"; a failed pick (Enter) is traced only; both give
// SEL_NONE. `point` is filled only when the user picks. `curve` receives a
// picked designed curve's data; `stakeApp` the entity's "DOZI_*" name.
SELTYPE OnSelFirst(AcDbObjectId& id, double point[3], HhQx::CQxData& curve, CString& stakeApp, CString prompt,
                   AcDbObjectId givenId, bool useGiven);

// The right-hand line and the common tangent line: SEL_LINE, SEL_ROAD_LINE,
// or SEL_NONE on Enter (silently) or Esc ("\n用户取消操作！\n").
SELTYPE PickRightTraverseLine(AcDbObjectId& id, double point[3], CString& stakeApp);
SELTYPE PickCommonTangentLine(AcDbObjectId& id, double point[3], CString& stakeApp);

// The traverse lines at the two ends of the arc in `arcThenLine1`: a line
// on the arc's layer along the arc's tangent at that end, or a new line 0.1
// long when there is none. Returns the start end's line in the first and
// the end end's line in the second argument (exchanged when the road's
// stakes run the other way). False when the arc does not open.
bool FindArcTangentLines(AcDbObjectId& arcThenLine1, AcDbObjectId& line2);

// Runs the picks of one curve design (the record's number of IPs and kind
// say which) and fills the record's traverse points and the pick state.
// `stakeApps` collects the distinct stake application names met.
SELTYPE PickTraverseForCurve(HhQx::CQxData& curve, CStringArray& stakeApps, CString prompt,
                             AcDbObjectId givenId, bool useGiven);

// Erases the temporary common tangent of the current drawing's pick state,
// when there is one, and forgets it.
void EraseTempTangentLine();

#pragma GCC visibility pop
