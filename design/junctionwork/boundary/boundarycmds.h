// The boundary's LISP functions (the modulekit handler form).
#pragma once
#pragma GCC visibility push(default)

namespace junctionwork {

// "dljck_createbj": the method menu, until Exit, Esc or a failed automatic
// build; nil.
int CreateBoundaryFn();
// "dljck_autocreateboundary": the automatic build once; no value.
int AutoCreateBoundaryFn();
// "dljck_userselcurvecreateboundary": the curve-by-curve method once, on
// the boundary layer made current; no value.
int CurvesCreateBoundaryFn();

} // namespace junctionwork

#pragma GCC visibility pop
