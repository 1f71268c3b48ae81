// The open-file dialog of the design elevation dialogs: a road's data file
// chosen in the project folder, and the chains of the road the project
// gives it.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"

#include "mfc/cstring.h"

class CWnd;

namespace gradeworks::sketchlisp {

// Hide-read-only, overwrite prompt, the current folder left as it is. On OK
// `path` is the chosen file and `chain` holds the breaks of its road (none
// when the project gives it no road); false, both untouched, when cancelled.
bool ChooseRoadDataFile(CWnd* owner, const wchar_t* extension, const CString& name, const wchar_t* filter,
                        const CString& folder, CString& path, CBrokenChain& chain);

} // namespace gradeworks::sketchlisp

#pragma GCC visibility pop
