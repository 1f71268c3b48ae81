// The channelising islands' constructions once their checks have passed:
// the corners of the islands between three lines filleted, with the group
// and the dimensions they leave for the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/islands/islandchecks.h"
#include "planworks/junctiontools/junctiondims.h"

#include "db/dbid.h"
#include "mfc/cstring.h"

namespace planworks {

// What a construction leaves for the dialog: the entities of its group and,
// with the dimension switch on, the dimensions waiting to be drawn.
struct IslandDrawn {
    AcDbObjectIdArray group;
    CAliDimArray aligned;
    CRadiuDimArray radial;
};

// Types c and d: the third offset filleted with the first (R1) and with the
// second (R2), then the first with the second (R); type c picked at the
// kerb offset's middle and the lane edges' points nearest it, type d
// between the tangent points its check found on each curve. The offsets and the arcs join the group;
// with `dimensions` the lists are emptied and the widths (each offset
// against its pick) and the three radii recorded. False at the first
// fillet that fails, its reason in `failure` when given (what was made
// stays for the caller's undo).
bool FilletIslandCorners(int type, const AcDbObjectId (&offsets)[3], const AcDbObjectId (&picks)[3],
                         const IslandCornerValues& values, const IslandTangentPoints& tangents, bool dimensions,
                         IslandDrawn& drawn, CString* failure = nullptr);

// The prefix of a refused design's prompt text.
inline constexpr const wchar_t* kIslandRefusedPrefix = L"参数不合理，请参考以下建议：\r\n";

// The values of a type a island: entry and exit lane widths, the corner
// radius, the island's length from the corner arc and its width at the tail.
struct IslandAValues {
    double W1 = 3;
    double W2 = 3;
    double Ra = 3;
    double La = 40;
    double Wa = 20;
};

// The island a design routine builds: the picks, the values (`typeA` type
// a's, `values` those of types c and d) and the dialog's dimension and
// grouping switches.
struct IslandDesign {
    IslandPicks picks;
    IslandCornerValues values;
    IslandAValues typeA;
    IslandB2Values typeB2;
    IslandB1Values typeB1;
    bool dimensions = true;
    bool group = true;
};

// What a design routine leaves: the prompt text of a refusal (the prefix and
// the check's message with its line breaks as "\r\n", or the reason a
// fillet failed) and what it drew.
struct IslandDesignResult {
    CString prompt;
    IslandDrawn drawn;
};

// Type a once its check has passed: the lane edges filleted with Ra at their
// far ends, the island's axis from the arc's middle towards its centre, La
// between the fillet's reach on the axis and the lane edges' ends, the tail
// arc of width Wa through the tail point (its width between the fillet's
// and the lane edges' at the tail), the lane edges kept from the tail arc
// to the fillet, all on "PP-COM". False with the reason in `message` (empty
// when a fillet or a crossing fails); what was made stays for the caller's
// undo.
bool DrawIslandA(const IslandDesign& design, const IslandAEnds& ends, AcDbObjectId entryOffset,
                 AcDbObjectId exitOffset, IslandDrawn& drawn, CString& message);

// Type a's check and island run to find the valid design values (slots W1,
// W2, Ra, La, Wa) instead of reporting: a width that breaks its limit
// becomes 3.5 with its offset made again (its id replaced in `offsets`), Ra
// is clamped to the largest fillet, La outside its range becomes the middle
// of it; the fillet is drawn (the caller takes the drawing back to its
// mark) but nothing past the widths' limits. True when it ran through.
bool EvaluateIslandA(IslandDesign& design, AcDbObjectId (&offsets)[2], IslandSlotLimits& limits);

// Type a, run after the caller's undo mark: the offsets, the check, the
// island, then the dimensions and the group; a refusal leaves its prompt
// text and takes the drawing back to the mark.
bool DesignIslandA(const IslandDesign& design, IslandDesignResult& result);

// Type b1's picks made ready: the two entry edges joined into one new curve
// of the current space (pick 1; the exit edge becomes pick 2, pick 3 null),
// turned to start at the end whose piece runs more along the exit edge, the
// exit edge turned to run the way of the joined curve, and the side points
// moved onto them. False, nothing made, when an entry edge does not open or
// the edges do not join.
bool PrepareIslandB1(IslandPicks& picks);
// The polyline's pieces before and after its vertex nearest the corner, each
// replaced by a straight line between its ends on "PP-COM" in the current
// space (the polyline itself stays).
bool SplitAtCorner(AcDbObjectId polyline, const AcGePoint3d& corner, AcDbObjectId& firstLine,
                   AcDbObjectId& secondLine);
// Type b1 once its check has passed (the picks made ready): the entry offset
// split at its corner, the piece before it filleted with the exit offset
// with Rb, the island's axis along the exit offset from the arc's middle, Lb
// between the corner's and the edges' ends' reach on it, the nose arc
// between the entry piece, the exit offset and the end line Lb out, the
// pieces trimmed to the outline, all on "PP-COM"; a nose narrower than the
// norm minimum asks whether to go on. False with the reason in `message`
// (empty when a fillet or a crossing fails); what was made stays for the
// caller's undo.
bool DrawIslandB1(const IslandDesign& design, AcDbObjectId entryOffset, AcDbObjectId exitOffset,
                  IslandDrawn& drawn, CString& message);
// Type b1's run for the dialog's valid design values (slots W1, W2, Rb,
// Lb): the widths as EvaluateIslandB1Widths, Rb clamped to the largest
// fillet, Lb's range; nothing drawn past the fillet (the caller takes the
// drawing back to its mark). True when it ran through.
bool EvaluateIslandB1(IslandDesign& design, IslandSlotLimits& limits);
// Type b1, run after the caller's undo mark: the picks made ready, the
// offsets, the check, the island, the dimensions and the group; the joined
// entry edge never stays. A refusal leaves its prompt text and takes the
// drawing back to the mark.
bool DesignIslandB1(const IslandDesign& design, IslandDesignResult& result);

// Type b2 once its check has passed: the lane edges filleted with Rb, the
// back lines (the centre lines moved Lb past the lane edges towards the
// kerb) and every piece trimmed to the island's outline on "PP-COM". False
// when a fillet, an offset or a crossing fails, the reason in `failure` when
// given; what was made stays for the caller's undo.
bool DrawIslandB2(const IslandDesign& design, const AcDbObjectId (&offsets)[3], IslandDrawn& drawn,
                  CString* failure = nullptr);

// Type b2, run after the caller's undo mark: refused for a left turn, then
// the offsets, the side points moved onto the lane edges, the check, the
// island, the dimensions and the group; as type c for a refusal or a failed
// fillet.
bool DesignIslandB2(const IslandDesign& design, IslandDesignResult& result);

// Types c and d, run after the caller's undo mark: the three offsets, the
// check, the corners, then the dimensions (style "KvDim") and the group.
// Type c refuses a left turn first ("非右转道路,不能进行右转导流岛设计!").
// A refused check leaves its prompt text and takes the drawing back to the
// mark; a failed corner's reason goes to a box and the prompt text, and
// the drawing back to the mark. False unless the island was drawn.
bool DesignIslandC(const IslandDesign& design, IslandDesignResult& result);
bool DesignIslandD(const IslandDesign& design, IslandDesignResult& result);

} // namespace planworks

#pragma GCC visibility pop
