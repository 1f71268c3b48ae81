// Rounding the kerb corners of a junction pass: for each corner the two kerb
// pieces that meet there (LINE-LINE, LINE-ARC, ARC-LINE or ARC-ARC), the
// largest radius that fits, the radius dragged (a fillet arc follows the
// cursor, its radius snapped to half units) or typed, and the host's FILLET;
// the fillet arcs lose the road drawing's extended data. And what changing a
// fillet's radius shares with it.
#pragma once
#pragma GCC visibility push(default)

#include "kerbfillet/records/kerbrecords.h"

#include "db/adsdef.h"
#include "ge/gearrays.h"
#include "mfc/cstring.h"

namespace kerbfillet {

// The fallback maximum when drafting's largest-radius function answers no
// real.
inline constexpr double kFallbackMaxRadius = 150;

// A raw radius snapped to half units (a fraction below 0.25 down, from 0.25
// below 0.75 to the half, from 0.75 or a negative one up), capped at the
// maximum.
double RoundRadius(double raw, double maxRadius);
// The maximum as the prompts show it: "%.3f" without its last digit
// (cut, not rounded).
CString MaxRadiusText(double maxRadius);

// Whether a typed radius is above the maximum: a value that agrees with the
// maximum as lengths agree (ge::kRelTol) is not, so the maximum the prompt
// shows can be typed although it is computed.
bool AboveMaximum(double value, double maxRadius);

// Fillets the corners of a pass in list order (the junction command's
// filleter); false when the command must end (a piece of another kind than
// LINE or ARC, or no answer from the largest-radius function).
bool FilletCorners(const AcGePoint3dArray& corners, JunctionPass& pass);

// The drag callbacks of the four cases: the rubber band to the cursor, the
// radius of the fillet through the cursor rounded and capped, its centre and
// tangent points, the prompt line, and the matrix that shows the 0.001 drag
// entity as that fillet. RTNORM.
int DragFilletLineLine(ads_point cursor, ads_matrix matrix);
int DragFilletArcLine(ads_point cursor, ads_matrix matrix);
int DragFilletLineArc(ads_point cursor, ads_matrix matrix);
int DragFilletArcArc(ads_point cursor, ads_matrix matrix);

// The FILLET picks for a typed radius: the quarter point of each piece next
// to their shared end (ends within 0.1 on each axis); both picks stay as
// they were when the pieces share no end.
void QuarterPickPoints(const ads_name piece1, double pick1[3], const ads_name piece2, double pick2[3]);

// Drafting's largest fillet radius between the two pieces picked at the
// points (KV::js_f_max, the work of "KV_js_f_max"): isReal says whether one
// was found and radius holds it; the answer is always there (true).
bool LargestFilletRadius(const ads_name piece1, const double point1[3], const ads_name piece2,
                         const double point2[3], bool& isReal, double& radius);
// Fillets the two pieces at the picks with the radius (FILLET); true with
// the new arc, false when FILLET made none.
bool FilletPieces(double radius, const ads_name piece1, const double pick1[3], const ads_name piece2,
                  const double pick2[3], ads_name arc);
// Removes the road drawing's extended data from the entity (KV::KZSJXZ, the
// work of "KV_KZSJXZ", with the entity and the application).
void DropRoadData(const ads_name entity);

} // namespace kerbfillet

#pragma GCC visibility pop
