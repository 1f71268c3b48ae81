// Reading the arguments of the host's LISP functions (acedGetArgs), for the
// editor's LISP sources.
#pragma once
#pragma GCC visibility push(default)

#include <string>
#include <vector>

struct resbuf;

namespace ed::detail {

// The buffer after the item at rb (after the whole list for RTLB).
const resbuf* SkipRbItem(const resbuf* rb);
// The items of a chain: a list (RTLB ... RTLE) is one item.
std::vector<const resbuf*> RbItems(const resbuf* chain);
// A number of any of the integer and real kinds.
bool RbNumber(const resbuf* rb, double& value);
// A 2D or 3D point (z 0 for 2D).
bool RbPoint(const resbuf* rb, double point[3]);
// A string's text; null for anything else.
const wchar_t* RbText(const resbuf* rb);
// Nothing given, or nil.
bool RbNil(const resbuf* rb);
// A wrong call: the message for LISP's error (SetLispError), RTERROR.
int FailLispCall(const std::wstring& message);

} // namespace ed::detail

#pragma GCC visibility pop
