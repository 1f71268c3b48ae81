// The profile sheet's LISP functions that read a road's profile data files:
// the ground line (.bgz) and the grade points (.bgs) whole, and both at
// given stakes. Each reads its file with the broken chains of the road the
// project index records for it (the main road's when it records none), sets
// nil as its result first and answers RTNORM.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace gradeworks::sheetlisp {

// The stake code of the road a data file belongs to: the one the project
// index records, else the main road's (empty when neither is known).
CString RoadOfFile(const CString& path);

} // namespace gradeworks::sheetlisp

// (arx_readbgz path): ((stake elevation [second-elevation]) ...).
int ArxReadbgzFn();
// (arx_readbgs path): a record of sixteen values a grade point (flags, index,
// stake, elevation, radius, neighbours, E, T, curve range, grade change);
// nil with a message when two points share a stake.
int ArxReadbgsFn();
// (arx_calsjbg (list path stake ...)): ((stake grade-line-elevation
// curve-correction) ...), one a number after the path.
int ArxCalsjbgFn();
// (arx_calzrbg (list path stake ...)): the ground record at each number
// after the path, ((stake elevation [second-elevation]) ...); nil for a
// ground line without points.
int ArxCalzrbgFn();

#pragma GCC visibility pop
