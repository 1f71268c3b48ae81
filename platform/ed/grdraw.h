// Transient graphics: temporary vectors, redraw modes and highlighting.
//
// The console host has no screen; what would be drawn is recorded in a
// process-wide log that tests and the host read:
// - acedGrDraw / acedGrVecs add vectors. Colour -1 is exclusive-or ink:
//   drawing the same vector again in it takes it away. A non-zero highlight
//   flag draws the vector highlighted (dashed).
// - acedRedraw(null, 0 or 1) redraws the drawing and clears every temporary
//   vector; acedRedraw(entity, mode): 1 redraw, 2 hide (undraw, which also
//   drops the highlight), 3 highlight, 4 unhighlight. Highlighting is the
//   entity's own state (AcDbEntity::highlight / isHighlighted), so it
//   survives a redraw of the drawing. An invalid name answers RTERROR.
// - Jigs record each drawing of their entity (ed/jig.h).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

#include <string>
#include <vector>

// The temporary vector between two points (UCS) in a colour (1..255, -1
// exclusive-or); hl non-zero highlights it. RTNORM.
int acedGrDraw(const ads_point from, const ads_point to, int color, int hl);
// A list of vectors: RTSHORT colour (applies to the pairs after it; a
// negative one other than -1 highlights), then pairs of points; an optional
// matrix transforms them. RTNORM, RTERROR for a malformed list.
int acedGrVecs(const resbuf* vlist, ads_matrix mat);
int acedRedraw(const ads_name ent, int mode);
// Brings the screen up to date with the drawing (recorded as an update).
void acedUpdateDisplay();

// Drags a selection set: for each scripted cursor movement ("drag x,y")
// scnf is called with the cursor point and an identity matrix to fill; when
// it answers RTNORM the set is drawn transformed (recorded as a jig drawing
// of class "AcEdDragGen"), RTNONE draws nothing, anything else ends the drag
// with RTERROR. The final answer is read as acedGetPoint reads it (with the
// acedInitGet in force): RTNORM with the point in p, RTNONE for Enter, RTCAN
// for Esc, RTKWORD for a keyword and RTSTR for other text accepted with
// initget bit 128 (acedGetInput then answers the text). The cursor form is
// not used.
int acedDragGen(const ads_name ss, const wchar_t* pmt, int cursor, int (*scnf)(ads_point pt, ads_matrix mt),
                ads_point p);

namespace ed {

struct TransientRecord {
    enum Kind {
        kVector,    // acedGrDraw / acedGrVecs
        kRedrawAll, // acedRedraw(null, ...)
        kRedraw,    // acedRedraw(entity, mode)
        kJigDraw,   // a jig drew its entity
        kUpdate,    // acedUpdateDisplay
    };
    Kind kind = kVector;
    double from[3] = {0, 0, 0}; // vector ends; jig: extents min
    double to[3] = {0, 0, 0};   // jig: extents max
    int color = 0;
    bool highlight = false;
    std::int32_t ent[2] = {0, 0}; // kRedraw
    int mode = 0;                 // kRedraw, kRedrawAll
    std::wstring entityClass;     // kJigDraw
    bool hasExtents = false;      // kJigDraw
};

// Everything recorded since the last clear, in order.
const std::vector<TransientRecord>& TransientLog();
// The temporary vectors now on screen.
std::vector<TransientRecord> VisibleVectors();
// Whether the entity is highlighted; hidden: acedRedraw mode 2 was the
// last mode it got (a redraw, mode 1 or 3, shows it again).
bool IsHighlighted(const ads_name ent);
bool IsHidden(const ads_name ent);
// Forgets the log, the vectors and the hidden states.
void ClearTransientGraphics();

namespace detail {
// Whether the next scripted step is a cursor movement ("drag ...").
bool NextStepIsDragSample();
// Takes that step (not echoed on the command line: the cursor moves while
// the prompt stays); false when there is none. `sample` is the text after
// "drag".
bool TakeDragSample(std::wstring& sample);
void RecordJigDraw(const std::wstring& entityClass, bool hasExtents, const double mn[3], const double mx[3]);
} // namespace detail

} // namespace ed

#pragma GCC visibility pop
