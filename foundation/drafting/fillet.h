// The largest fillet radius between two lines or arcs.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

namespace KV {

// The largest radius of a fillet arc between entity 1 and entity 2 (each a
// LINE or an ARC) on the side of the midpoint of the two picks, with its
// tangent points on the entities, less a small safety margin. On success the
// LISP symbol t1 and the current FILLET radius hold it too. pick1 and pick2
// are used as working storage. False (radius unchanged) when the entities
// are unusable, parallel, do not meet, or no fitting circle is found.
bool js_f_max(const ads_name ent1, double pick1[3], const ads_name ent2, double pick2[3], double& radius);

} // namespace KV

#pragma GCC visibility pop
