// The give-way marking: a point picked on a road centre line, the junction
// ahead of it found among the crossing centre lines, the dashed give-way
// line inserted across the right half of the carriageway and clipped to the
// road edge (or to a width asked), and the give-way triangle placed where
// the user points.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "db/dbsymtb.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"

class CRangXingBiaoXian {
public:
    CRangXingBiaoXian() = default;
    virtual ~CRangXingBiaoXian();

    // The point on a centre line and the junction ahead: false on Enter or
    // Esc, or when no junction is found (said on the command line).
    bool PickJunction();
    // The dashed line at the point, clipped: false when the width prompt is
    // cancelled or the drawing is missing (said).
    bool DrawDashedLine();
    // The triangle where the user points: true on Enter (none drawn), false
    // on Esc or when the drawing is missing (said).
    bool PlaceTriangle();

    // The drawings inserted, below the installation.
    static CString DashedLineDrawing();
    static CString TriangleDrawing();

    double Rotation() const { return m_dRotation; }
    const AcGeVector3d& Along() const { return m_vAlong; }
    const AcGeVector3d& Across() const { return m_vAcross; }
    AcDbObjectId CentreLine() const { return m_idCentreLine; }
    const AcGePoint3d& Point() const { return m_ptPick; }
    // The reference of the dashed line drawn last (null before).
    AcDbObjectId DashedLine() const { return m_idDashedLine; }
    bool TrianglePlaced() const { return m_nTriangle != 0; }
    const AcGePoint3d& TrianglePoint() const { return m_ptTriangle; }

private:
    double m_dRotation = 0.0;
    AcGeVector3d m_vAlong;
    AcGeVector3d m_vAcross;
    AcDbViewTableRecord m_view;
    AcDbObjectId m_idCentreLine;
    AcGePoint3d m_ptPick;
    AcGePoint3d m_ptTriangle;
    int m_nTriangle = 0;
    AcDbObjectId m_idDashedLine;
};

namespace symbolshelf {

// An undo mark, then the three steps until one fails.
void DrawGiveWayMarking();

} // namespace symbolshelf

#pragma GCC visibility pop
