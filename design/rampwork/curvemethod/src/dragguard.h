// The guard of a curve-method dialog's drag: a drag that throws is told in a
// box (its reason, or that it is unknown), the editor command the drag
// stepped aside in is completed and the dialog closed.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

#include <functional>

namespace rampwork::curvemethod {

// Runs `drag`; false after a throw (told and closed as above). `program`
// names what the box asks the user to start again ("CAD", "AutoCAD").
bool RunGuardedDrag(CAcUiDialog& dialog, const wchar_t* caption, const wchar_t* program,
                    const std::function<void()>& drag);

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
