// The plan queries for LISP: lengths, distances, points and intersections
// measured on a curve's projection onto the XY plane, with the argument
// check and the debugger trace they share.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "base/hostconst.h"

#include <memory>

class AcDbCurve;

namespace polyquery {

// Formats printf-style into 512 characters (longer text is cut) and writes
// it to the debugger output; no line end is added.
void DebugTrace(const wchar_t* format, ...);
// "KV:Acad ErrorStatus:<text>" on the debugger output.
void TraceStatus(Acad::ErrorStatus status);

// Matches the arguments in order against the 0-terminated expected type
// codes (RTNONE accepts any type; arguments beyond the list are ignored).
// 0 when all are there with their types; else the 1-based position of the
// first missing argument, or the complement of the 0-based index of the
// first argument of a wrong type.
int CheckLispArgs(const resbuf* args, ...);

struct CurveDeleter {
    void operator()(AcDbCurve* curve) const;
};
using TempCurve = std::unique_ptr<AcDbCurve, CurveDeleter>;

// The curve projected onto the XY plane (a copy when the projection gives
// nothing), owned by the caller; null when neither could be had.
TempCurve PlanCurve(const AcDbCurve* curve);

// The LISP handlers (each answers RTNORM; problems give nil).
int LispPlanIntersections(); // kv_qxpmjd
int LispPlanLength();        // kv_qxpmcd
int LispPlanDistance();      // kv_qxpmdjl
int LispPointAtPlanDistance(); // kv_qxpmjld
int LispPlanNearestPoint();  // kv_qxpmzjd
int LispCurveEnds();         // kv_qxdd

} // namespace polyquery

#pragma GCC visibility pop
