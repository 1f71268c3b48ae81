// Entity blinking: an entity, the members of a selection set or a temporary
// polyline through points blink (undrawn and redrawn on a thread timer) for a
// time or until stopped, optionally in another colour, linetype or polyline
// width, which the last blink on the entity puts back.
//
// Durations are milliseconds of the host's timer clock: 0 is 3000 and
// kTwinkleForever blinks until stopped. Identifiers of blinks and of
// selection-set groups come from one counter and are never reused.
//
// Before a drawing is saved or destroyed, the blinking in it stops (its
// entities put back, its temporary polylines erased); the library's unload
// stops everything and kills the timer (EndTwinkle).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "db/adsdef.h"
#include "ge/point3d.h"

class AcDbDatabase;
class AcDbObjectId;

inline constexpr DWORD kTwinkleForever = 0xFFFFFFFFu;

// The entity, or each readable member of the selection set (`isSelectionSet`
// nonzero), starts blinking. A colour below 0, no (or an empty) linetype and
// a width of 0 or less keep the entity's own. The blink's identifier; for a
// selection set the group's, 0 when no member started, -1 when the set does
// not read.
int KVTwinkle(const ads_name name, int isSelectionSet, int colour, const wchar_t* linetype, double width,
              DWORD duration);
int KVTwinkle(const ads_name name, int isSelectionSet, DWORD duration);
// A temporary closed polyline through the points (colour 0 to 256: a
// negative one is 0) blinks and is erased when it ends. 0 when the polyline
// cannot be made (fewer than two points included), -1 after an exception.
int KVTwinkle(const AcGePoint3dArray& points, int colour, const wchar_t* linetype, double width,
              DWORD duration);
int KVTwinkle(const AcGePoint3dArray& points, DWORD duration);

// Stops a blink or, with a null window, a whole group (1). With a window a
// group's members stop but the group stays (0). 0 also when a hidden
// entity cannot be opened to be drawn again; an unknown identifier is 1.
int KVStopTwinkle(int id, HWND window);
void KVStopAllTwinkle(HWND window);
// 1 while the identifier is a live blink or group.
int KVHasTwinkle(int id);
// Blinks a second (3 at load); a new value is taken from 0.1 to 10, both
// included (1), and acts when the timer next starts.
double KVGetTwinkleFreQuency();
int KVSetTwinkleFreQuency(double frequency);

// A lightweight polyline in model space through the points in plan (each
// vertex with the width at both ends); with `close` the first point again at
// the end when the last lies more than 0.01 from it. A linetype the drawing
// lacks is loaded with the host's LINETYPE command. 1 with the id, else 0
// (fewer than two points too).
int CreatePline(AcGePoint3dArray points, AcDbObjectId& id, int close, const wchar_t* linetype,
                double linetypeScale, double width, short colour);

namespace roadframe {
// The blinking in the drawing stops (entities put back, polylines erased).
void StopTwinkleIn(AcDbDatabase* db);
// Everything stops and the timer is killed (the library's unload).
void EndTwinkle();
} // namespace roadframe

#pragma GCC visibility pop
