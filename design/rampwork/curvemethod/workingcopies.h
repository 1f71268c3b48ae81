// The working copies of the entities a curve-method dialog edits: each
// picked entity cloned into model space, the picked ones hidden while the
// dialog runs.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

class CWnd;

namespace rampwork::curvemethod {

// Copies the `count` picked entities into `copies`. When a picked entity
// cannot be opened or copied, the copies made so far are erased, the picked
// entities stay visible, the error box names the host's status, and the
// result is false (the dialog then ends as a cancel with nothing changed).
bool MakeWorkingCopies(CWnd* dialog, const AcDbObjectId* picked, AcDbObjectId* copies, int count);

// A working circle or arc trimmed to the curve piece that touches it
// (HhqxGlobe::ClipCircle, which replaces it by a new arc): the extended data
// it carried (its road information) go with it onto the new arc. `circle`
// then names the arc; false, nothing changed, as ClipCircle.
bool TrimWorkingCircle(AcDbObjectId& circle, AcDbObjectId piece);

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
