// Board corner marks: a circle of radius 0.25 on "PP-DL-JCKPT" at a board
// corner, whose design elevation (and the handle of its label) is kept in
// its extended data "JCKJDBG", list 20001.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

class AcDbCircle;
class AcDbEntity;

namespace junctionwork {

inline constexpr const wchar_t* kCornerPointLayer = L"PP-DL-JCKPT";
inline constexpr const wchar_t* kBoundaryLayer = L"PP-DL-JCKBJ";
inline constexpr const wchar_t* kCornerElevationApp = L"JCKJDBG";
inline constexpr int kCornerElevationTag = 20001;
// The mark's radius: two corners closer than twice it are one corner.
inline constexpr double kCornerMarkRadius = 0.25;

// False for a null entity; else true with the record's elevation (0 when
// the mark has none).
bool GetCornerMarkElevation(const AcDbEntity* entity, double& elevation);
// True with the elevation when the mark's record holds one.
bool HasCornerMarkElevation(const AcDbEntity* entity, double& elevation);
// A corner mark at the point in model space of the working drawing.
bool CreateCornerMarker(const AcGePoint3d& centre, AcDbObjectId& id);
// The corner mark's radius and layer for an existing circle.
void SetCornerMarkerStyle(AcDbCircle* circle);

} // namespace junctionwork

#pragma GCC visibility pop
