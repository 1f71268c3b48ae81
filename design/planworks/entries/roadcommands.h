// The road editing commands of the LISP table that need no dialog of their
// own: `delroad` deletes the roads the user picks with their stake marks
// and automatic stake labels, each deletion its own undo step.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace planworks {

// (delroad): no value.
int DelRoadFn();

// The text with every wildcard character of a selection filter (# @ . * ?
// ~ [ ] - , `) escaped by the backquote: matches that text only.
CString EscapeWildcards(const CString& text);

} // namespace planworks

#pragma GCC visibility pop
