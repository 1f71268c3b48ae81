// The LISP functions a module invokes by name (acedInvoke) in a module it
// does not link, each declared once here: the caller builds its call with
// the name, the owner's LISP table registers its function under it (LISP
// names compare without regard to case), and a test that stands in for the
// owner defines the same name. The road
// library's own calls into setupdesk are in roadcore/frame/modulecalls.h.
#pragma once
#pragma GCC visibility push(default)

namespace modulekit {

// setupdesk.arx: the project pane's dynamic-query check box. With the short
// 1 it is ticked, without an argument cleared; the result is not used. The
// attribute palette (attrpalette.arx) calls it when its display goes on or
// off.
inline constexpr const wchar_t* kLispSetDtCxCheck = L"setupdesk_SetDtCxCheck";

} // namespace modulekit

#pragma GCC visibility pop
