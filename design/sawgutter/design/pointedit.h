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

} // namespace sawgutter

#pragma GCC visibility pop
