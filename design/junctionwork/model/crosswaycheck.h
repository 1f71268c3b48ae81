// The test of a junction's data before a design step: the roads' control
// points stand in the drawing and their entry points lie on the boundary and
// on ridge lines.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <memory>
#include <vector>

class AcDbCurve;
class AcDbPolyline;

namespace junctionwork {

class CCrosswayAttribute;

class CCrosswayCheck {
public:
    // Copies the boundary (counter-clockwise) and the ridge lines that open.
    CCrosswayCheck(const CCrosswayAttribute* attribute, AcDbObjectId boundary, const AcDbObjectIdArray& ridges);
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

private:
    const CCrosswayAttribute* m_attribute;
    std::unique_ptr<AcDbPolyline> m_boundary;
    std::vector<std::unique_ptr<AcDbCurve>> m_ridges;
    CString m_error;
};

} // namespace junctionwork

#pragma GCC visibility pop
