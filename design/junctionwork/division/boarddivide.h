// Board division geometry: the three automatic divisions of a crossroads
// into boards (`CJckBKHF`), the corner points at every crossing of board
// lines, and the routines that fill, offset and trim board lines in a
// region, which the grid methods and the board-line commands share.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

class AcDbCurve;
class AcDbEntity;

namespace junctionwork {

// The lines a division draws are board lines (a curve on "PP-DL-JCKBK",
// colour by layer); construction lines stay in memory.
class CJckBKHF {
public:
    CJckBKHF();
    virtual ~CJckBKHF();

    // Method one: roads of different grade, large difference (kerb points A).
    bool DivideByMethodOne();
    // Method two: different grade, small difference (kerb points B); the
    // result of its body.
    bool DivideByMethodTwo();
    // Method three: roads of the same grade (kerb points B); true when both
    // halves were divided.
    bool DivideByMethodThree();
    bool DivideAlongMainRoad();
    bool DivideAlongRidge();
    // The central region (a new curve the caller owns) or null; the mouth
    // regions into the list (new curves).
    AcDbCurve* BuildRegions(AcDbObjectId lineA, AcDbObjectId lineB, AcArray<void*>& mouths);
    // The piece of the curve that spans ridge 2 (new) or null; its two ends
    // appended, the left one first.
    AcDbCurve* GetSpanAcrossRidge(AcDbObjectId curve, AcGePoint3dArray& points);
    void OffsetRidgeBySteps(AcDbObjectId base, const AcGePoint3dArray& sidePoints, AcDbObjectIdArray& ids);
    bool ReplaceRidgesByChords();
    bool FindDividingLine(AcDbObjectId& id, AcArray<void*>& lines);
    bool CreateTransverseXLines(AcArray<void*>& lines, const AcGePoint3d& crossing, const AcGePoint3d& target,
                                bool fromCrossing);

    AcDbObjectId m_boundary;
    AcDbObjectId m_ridge1;
    AcDbObjectId m_ridge2;
    AcGeVector3d m_mainDirection;
    AcGePoint3dArray m_kerbPointsA{0, 8};
    AcGePoint3dArray m_kerbPointsB{0, 8};
    double m_boardLength = 4.0;
    double m_boardWidth = 3.0;
};

// Corner points (corner marks) at the crossings of the board lines, one a
// place: a crossing within a mark's reach of one made before gets none.
// Always 0.
int ProcessCrosswayBoards(const AcDbObjectIdArray& boardLines);

// Parallel board lines filling the region: lines along the angle (radians
// from +X) at every multiple of the spacing from the through point that
// meets the region. False for no region or a spacing too small.
bool CreateParallelLinesInRegion(const AcDbCurve* region, const AcGePoint3d& through, double angle, double spacing);
bool CreatePerpLinesAlongCurve(const AcDbCurve* region, const AcGePoint3d& base, AcDbObjectId guide, double step);
bool CreatePerpLinesBetweenCurves(AcArray<void*>& regions, AcDbObjectId guide, double step);
bool DivideMouthRegions(AcArray<void*>& mouths, AcDbObjectId ridge1, AcDbObjectId ridge2, double boardLength,
                        double boardWidth);
bool OffsetUntilOutside(const AcDbCurve* region, AcDbObjectId base, const AcGePoint3d& side, double distance);
bool OffsetToPoint(const ads_name base, const AcGePoint3d& side, double step, AcDbObjectIdArray& ids);
bool TrimCurvesToBoundary(const AcDbCurve* boundary, const AcDbObjectIdArray& ids);
void AskAutoTrim(AcDbObjectId boundary, const AcDbObjectIdArray& ids);
bool SplitByBoundary(const AcDbCurve* boundary, AcDbEntity* entity, bool eraseEntity);
AcDbCurve* GetClosedCurveCopy(const AcDbCurve* curve, double tolerance);
bool GetCurveIntersections(AcDbObjectId first, AcDbObjectId second, AcGePoint3dArray& points);
AcGePoint3d GetNearestPointToCurve(const AcGePoint3dArray& points, const AcDbCurve* curve);
AcGePoint3d GetFarthestPointFromCurve(const AcGePoint3dArray& points, const AcDbCurve* curve);
AcDbObjectId CreateLineEntity(AcDbObjectId& id, const AcGePoint3d& start, const AcGePoint3d& end, bool draw,
                              bool visible);
bool CreateBoardLine(const AcGePoint3d& start, const AcGePoint3d& end);
bool IsBoardLine(const AcDbEntity* entity);

} // namespace junctionwork

#pragma GCC visibility pop
