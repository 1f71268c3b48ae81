// A straight segment picked by the user: a line, or a straight segment of a
// light or old-style polyline, with its ends, the pick point and its
// directions.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace planworks {

struct LineSegmentPick {
    AcGePoint3d start, end, pick;
    double direction = 0; // from start to end
    double normal = 0;    // a quarter turn off it, towards increasing y
    double eastward = 0;  // the line taken towards increasing x (within a quarter turn of 0)
    AcDbObjectId entity;
    CString keyword;
};

enum class SegmentPickResult { kPicked, kKeyword, kCancelled };

// Asks until a straight segment is picked ("\n选择直线段!" for a curved
// one, "\n没选中实体!重选!" for a miss), a keyword is typed or the prompt is
// cancelled.
SegmentPickResult SelectLineSegment(const wchar_t* prompt, const wchar_t* keywords, LineSegmentPick& out);

// (planworks_ckxdw): an angle in degrees, typed or taken from a reference
// line ("X"); 0 for Enter or a cancel; no value when no line is picked.
int ReferenceAngleFn();
// (road_jcdl [ename pt ename pt]): two road centre lines (lines or arcs on
// "AXIS") joined at a junction: T when joined, and T for two arcs, which
// are left as they are; nil when they cannot be joined.
int JoinCentreLinesFn();

} // namespace planworks

#pragma GCC visibility pop
