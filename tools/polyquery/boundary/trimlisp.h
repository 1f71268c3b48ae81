// The LISP functions that trim and break interactively at a picked
// boundary.
#pragma once
#pragma GCC visibility push(default)

namespace polyquery {

int LispTrimAtBoundary();  // dwgtrimobj
int LispBreakAtBoundary(); // dwgbreakobj

} // namespace polyquery

#pragma GCC visibility pop
