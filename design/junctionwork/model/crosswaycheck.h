// The test of a junction's data before a design step: the roads' control
// points stand in the drawing and their entry points lie on the boundary and
// on ridge lines.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class AcDbCurve;
class AcDbLine;
class AcDbPolyline;

namespace junctionwork {

class CCrosswayAttribute;
class CCrossWayStake;

class CCrosswayCheck {
public:
    // Copies the boundary (counter-clockwise) and the ridge lines that open.
    CCrosswayCheck(const CCrosswayAttribute* attribute, AcDbObjectId boundary, const AcDbObjectIdArray& ridges);
    // The same on attributes the analysis may rebuild.
    CCrosswayCheck(CCrosswayAttribute* attribute, AcDbObjectId boundary, const AcDbObjectIdArray& ridges);
    CCrosswayCheck(std::nullptr_t, AcDbObjectId boundary, const AcDbObjectIdArray& ridges)
        : CCrosswayCheck(static_cast<const CCrosswayAttribute*>(nullptr), boundary, ridges) {}
    ~CCrosswayCheck();
    CCrosswayCheck(const CCrosswayCheck&) = delete;
    CCrosswayCheck& operator=(const CCrosswayCheck&) = delete;

    // A control point block at the centre and at every road's entry and
    // turning points; the first missing one is marked in the drawing.
    bool CheckControlPoints();
    // Every entry point on the boundary and on a ridge line.
    bool CheckEntryPoints() const;
    // The centre on every joined ridge line inside the junction.
    bool CheckCentrePoint() const;
    // The centre, then each road's entry, turning and kerb tangent points,
    // and its control points 3 when its corner is in order; the count.
    int CollectKeyPoints(AcGePoint3dArray& points) const;
    const CString& ErrorText() const { return m_error; }

    // Rebuilds the road records from the boundary and the ridge lines: the
    // centre where ridge lines cross, an entry point where one meets the
    // boundary, each road's turning and kerb tangent points the two points
    // of the boundary point ring on either side of its entry point. False,
    // the records kept and the reason in the error text, without editable
    // attributes, or when the ring holds 8 points or fewer or there are
    // fewer than three entry points.
    bool AnalyseRoads();
    // The roads in order along the boundary, the westernmost entry first.
    void SortRoads();
    // The calculation lines fanned out over every corner, from the ridge
    // path (road i's ridge piece, the centre, the next road's) to the
    // boundary between the two roads, each end with its elevation; new
    // lines the caller owns. The ridge points take the roads' design
    // elevations when junction stakes are given. With `edgeThroughControls`
    // a line ends on the polyline through the corner's control points.
    // False with the reason in the error text.
    bool GenerateCalcLines(AcArray<AcDbLine*>& lines, CCrossWayStake* stakes, bool edgeThroughControls);
    // The design points along those lines by the crown profile (spaced by
    // the calculation line spacing, a third of it when dense); false with
    // the reason in the error text.
    bool GenerateDesignPoints(AcGePoint3dArray& points, bool dense);

private:
    // The walk of both builders: the ridge path and the outer ends of
    // every corner.
    bool BuildCorners(CCrossWayStake* stakes, bool forPoints, bool edgeThroughControls,
                      std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& pairs);

    const CCrosswayAttribute* m_attribute;
    CCrosswayAttribute* m_editable = nullptr;
    std::unique_ptr<AcDbPolyline> m_boundary;
    std::vector<std::unique_ptr<AcDbCurve>> m_ridges;
    CString m_error;
};

} // namespace junctionwork

#pragma GCC visibility pop
