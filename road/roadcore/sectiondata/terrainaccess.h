// Terrain from the drawing: the elevation at a plan point from the nearest
// elevation points around it (no triangulation), triangulated terrains built
// from the elevation points and terrain lines, and the process-wide list of
// such terrains that LISP reaches by number.
//
// Elevation points are point entities tagged with extended data: "ZRBG"
// natural, "SJBG" design, the elevation as the first real (1040). Terrain
// lines lie on fixed layers: natural bank lines "PP-DX-DKXZ" (tagged "ZRDK",
// one real a vertex) and contours "PP-DX-DGXZ"; design bank lines
// "PP-DX-DKXS" ("SJDK") and contours "PP-DX-DGXS".
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "mfc/cstring.h"

class AcGePoint3d;
class CTin;

namespace Dtm {

// A terrain of the points on the layer tagged with the application (each
// point at its "ZRBG" real when it has one), owned by the caller; null with
// fewer than three points or when the kernel refuses them.
CTin* Init_Triangle(const CString& layer, const CString& app);

// The elevations at the plan point from the nearest tagged point of each
// quadrant around it (searched within 50, then 450). `app` is "ZRBG"
// (natural only), "SJBG" (design only) or "ALL" (both, points of either
// tag), case ignored. An output that is not computed keeps its value; a
// design value needs the "SJBG" real of every point it uses. The view is put
// back as it was. Sets point[2] to 0; false only when memory runs out.
bool p_ptbg(double point[3], const CString& app, const wchar_t* layer, double& design, double& natural);

} // namespace Dtm

namespace DL {

// Appends the points on the layer tagged with the application (at their
// real) to `points`, and one point array a terrain line to `lines` ("ZRBG"
// and "SJBG" only); repeated points reduced within the tolerance. The number
// of points plus the number of line points.
int GetTinTerrainPoints(const CString& app, const CString& layer, AcGePoint3dArray& points,
                        AcArray<AcGePoint3dArray>& lines, double tolerance);

// Builds a terrain from the terrain data of the application and keeps it in
// the list: its number, or -1 (fewer than three points, or refused by the
// kernel). The second form gives the listed terrain too (still the list's).
int Init_Triangle(const CString& app, const CString& layer);
bool Init_Triangle(const CString& app, const CString& layer, CTin*& tin);
// Removes the listed terrain; later numbers drop by one. False outside.
bool Destory_Triangle(int handle);
// Sets the point's z to the terrain's elevation at its plan position; false
// (z kept) for no terrain, a number outside the list or a point outside.
bool GetPtElev_Triangle(CTin* tin, AcGePoint3d& point);
bool GetPtElev_Triangle(int handle, AcGePoint3d& point);

} // namespace DL

#pragma GCC visibility pop
