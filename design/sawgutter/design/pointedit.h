// Adding and deleting single gullies and watersheds on a sketch: a new
// point extends, joins or splits segments, a deletion shortens, joins across
// or splits one; each changed segment is erased and drawn again, keeping its
// parameters (the parts of a split inherit them; a joined segment takes
// those of the lower one).
#pragma once
#pragma GCC visibility push(default)

#include "sawgutter/sketch/sketchmap.h"

namespace sawgutter {

// The sketch loaded (its segments read). True when it was changed.
bool AddGully(CZZCSketchMap& sketch, double stake, double elevation);
bool AddWatershed(CZZCSketchMap& sketch, double stake, double elevation);
bool DelGorS(CZZCSketchMap& sketch, AcDbObjectId symbol);
// Replaces the stored point `from` by `to` and redraws its segment (the
// ends follow a moved end point); false when no stored point stands at
// `from`'s stake.
bool MoveGorS(CZZCSketchMap& sketch, const ZDM::GullyOrShed& from, const ZDM::GullyOrShed& to);

} // namespace sawgutter

#pragma GCC visibility pop
