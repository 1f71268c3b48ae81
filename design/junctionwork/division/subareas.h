// Junction sub-areas for the grid board methods: one corner sub-area for
// each kerb corner between two neighbouring roads and one road sub-area for
// each road leg between two corners. They live only while a board method
// runs, among the junction entity set's pointers.
#pragma once
#pragma GCC visibility push(default)

#include "junctionwork/model/crosswayset.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"

#include <memory>

class AcDbCurve;
class AcDbLine;

namespace junctionwork {

enum SubareaType : int { kSubareaNone = 0, kSubareaRoad = 1, kSubareaCorner = 2 };

class CSubarea : public CCrosswayOwned {
public:
    ~CSubarea() override;
    int m_type = kSubareaNone;
    std::unique_ptr<AcDbCurve> m_region; // closed
    CString m_name;
};

class CCrosswaySubarea : public CSubarea {
public:
    CCrosswaySubarea();
    ~CCrosswaySubarea() override;

    // Makes this the corner sub-area round the inner point; true on success
    // (else it is reset).
    bool InitCorner(AcDbObjectId boundary, const AcDbObjectIdArray& ridges, const AcGePoint3d& inner);
    // A new line from the corner of the inner edge along the bisector of its
    // two ridge pieces to the kerb edge; null when none.
    AcDbLine* GetBisector() const;
    // The closed half nearer to the point (a new curve) and the bisector's
    // end on the kerb edge; null when there is none.
    AcDbCurve* GetHalf(const AcGePoint3d& point, AcGePoint3d& kerbEnd) const;
    // The road direction of a road sub-area, in the plan, from +X.
    bool GetRoadAngle(double& angle) const;
    void Reset();

    std::unique_ptr<AcDbCurve> m_innerEdge;
    std::unique_ptr<AcDbCurve> m_kerbEdge;
    AcGePoint3d m_kerbStart, m_kerbEnd;
    std::unique_ptr<AcDbCurve> m_roadEdge;
    AcGePoint3d m_reference;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis;
};

// A new road sub-area between two corner sub-areas, or null.
CCrosswaySubarea* CreateRoadSubarea(const CCrosswaySubarea& a, const CCrosswaySubarea& b);
// The set's sub-areas in order (null entries for other pointers).
CCrosswaySubarea* SubareaAt(CCrosswayEntitySet& set, size_t index);

} // namespace junctionwork

#pragma GCC visibility pop
