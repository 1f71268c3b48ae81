// A junction's attributes: its name, its centre control point, the roads
// that meet in it with their entry and corner points and slopes, and the
// parameters of the design steps. They live as extended data "Jck_Attrib" on
// the junction's boundary. Also the module's registry key, whose value
// "Advanced" switches the advanced mode on.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <memory>
#include <vector>

class AcDbCurve;
class AcDbObject;
class AcDbPolyline;

namespace junctionwork {

inline constexpr const wchar_t* kAttributeApp = L"Jck_Attrib";
inline constexpr const wchar_t* kAdvancedValue = L"Advanced";
inline constexpr const wchar_t* kPassPhraseValue = L"ExpertKitPhrase";
inline constexpr const wchar_t* kDefaultPassPhrase = L"Open Expert Kit!";

// "<product registry path>\junctionwork", below HKEY_CURRENT_USER.
CString ModuleRegKey();
// The phrase that switches the advanced mode on: the key's "ExpertKitPhrase",
// the product's phrase when unset.
CString AdvancedPassPhrase();
// True when the key's "Advanced" reads exactly "True".
bool IsAdvancedEnabled();

// One road of a junction.
class CCrosswayRoad {
public:
    CString m_strName;
    int m_nMainRoad = 0;
    double m_dCrossSlope = -0.015;
    double m_dGrade = -0.005;
    AcGePoint3d m_ptEntry;
    AcGePoint3d m_ptLeft[3];  // turning point, kerb tangent point, control point 3
    AcGePoint3d m_ptRight[3];
    // The road's ridge line from the centre to the entry point, in plan
    // (filled by ridge parsing).
    std::unique_ptr<AcDbCurve> m_pRidge;

    CCrosswayRoad();
    ~CCrosswayRoad();
    CCrosswayRoad(const CCrosswayRoad&) = delete;
    CCrosswayRoad& operator=(const CCrosswayRoad&) = delete;

    // The distance along the ridge piece between the entry point and the
    // point; without a piece the plan distance.
    double RidgeLength(const AcGePoint3d& point) const;
};

class CCrosswayAttribute {
public:
    CCrosswayAttribute();
    ~CCrosswayAttribute();
    CCrosswayAttribute(const CCrosswayAttribute&) = delete;
    CCrosswayAttribute& operator=(const CCrosswayAttribute&) = delete;

    // Reads the record of the entity: false (the defaults kept) without one
    // or with a layout version other than 1 or 2.
    bool ReadXdata(const AcDbObject* entity);
    // Replaces the entity's record by a version 2 record with every road;
    // the entity is upgraded to write when open for reading.
    bool WriteXdata(AcDbObject* entity) const;

    int RoadCount() const { return static_cast<int>(m_roads.size()); }
    CCrosswayRoad* Road(int index) const;
    // The road's name, or null past the roads.
    const wchar_t* GetRoadName(int index) const;
    int FindRoad(const CCrosswayRoad* road) const;
    int RemoveRoad(CCrosswayRoad* road);
    void RemoveAllRoads();
    CCrosswayRoad* AddRoad(std::unique_ptr<CCrosswayRoad> road);
    // Puts the roads in the order of their present indexes in `order` (a
    // permutation; anything else leaves them as they are).
    void ReorderRoads(const std::vector<int>& order);

    // Grades and the elevations of the roads' side points from the centre,
    // the entry points and the cross slopes; with a boundary also the right
    // control points 3 on it by the crown. False when a ray from the centre
    // towards a corner meets the boundary other than once.
    bool CalcRoadElevations(const AcDbCurve* boundary);
    // Each road's ridge piece between the centre and its entry point, from
    // the joined ridge lines; false when no line could be joined.
    bool ParseRidges(const AcDbObjectIdArray& ridges);
    // Appends each road's right control point 3 whose corner is in order on
    // the boundary (a lightweight polyline, walked counter-clockwise from
    // it): the next road's left kerb tangent point, then the road's right
    // turning and kerb tangent points. The number appended.
    int CollectCornerThirdPoints(const AcDbCurve* boundary, AcGePoint3dArray& points) const;
    // Whether road i's corner passes that order test on a counter-clockwise
    // boundary.
    bool IsCornerInOrder(const AcDbPolyline* ccwBoundary, int road) const;

    int m_nVersion = 1;
    bool m_bAdvanced = false;
    int m_nPavement = 1;
    double m_dBoardLength = 4.0;
    double m_dBoardWidth = 3.0;
    double m_dMinBoardLength = 2.0;
    double m_dContourInterval = 0.1;
    CString m_strName;
    AcGePoint3d m_ptCentre;
    int m_nCrownType = 7;
    double m_dCalcLineStep = 1.0;
    double m_dCalcLineSpacing = 1.0;
    int m_nContourMethod = 0;
    bool m_bLabelContours = false;
    double m_dMaxCrossSlope = 0.015;
    double m_dCircleRatio = 1.0 / 3.0;
    double m_dParabolaPower = 1.4;
    int m_nDigitsBeforePoint = 1;
    double m_dTextHeight = 0.8;
    double m_dTextDistance = 0.0;
    int m_nAngleControl = 0;
    double m_dTextAngle = 0.0;
    int m_nInterpolation = 0;
    int m_nFitSurface = 0;
    int m_nMinGridSpacing = 50;
    int m_nContourType = 1;
    int m_nCornerMethod = 0;

private:
    std::vector<std::unique_ptr<CCrosswayRoad>> m_roads;
};

} // namespace junctionwork

#pragma GCC visibility pop
