// The road crown detail drawing (路拱大样图): one half of a motor-vehicle
// carriageway from the centre line to its edge, at an exaggerated vertical
// scale.
//
// x is the offset from the centre line in metres (0 to B/2), y(x) the level
// of the crown surface below the crown apex in metres (negative down); the
// apex (0, 0) is the base point of the drawing. A point (x, y) is drawn at
// base + (x * m_nXFactor, y * m_nYFactor).
//
// The command sets the segments (multi-segment shape only), the parameters,
// computes the curve's vertices, draws the curve and then its detail: the
// axes, the ordinates at every whole metre, the dimensions of the shape, the
// centre-line mark, the crown height and the title with both scales.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"

// One segment of the multi-segment shape: its width across the road in
// metres and its own cross slope in percent.
struct PLPtData {
    double dSegWidth = 0;
    double dSegSlope = 0;
};

class CRoadCoveDraw {
public:
    // The shape codes (4 to 6 are not used).
    enum CoveType {
        kStraight = 0,          // 直线形
        kParabola2 = 1,         // 二次抛物线形
        kParabola3 = 2,         // 三次抛物线形
        kStraightArc = 3,       // 直线接圆曲线形
        kParabolaN = 7,         // N 次抛物线形
        kStraightParabolaN = 8, // 直线接N次抛物线形
        kPolyline = 9,          // 多折线形
    };

    CRoadCoveDraw();
    virtual ~CRoadCoveDraw();

    // Stores the shape and its parameters (B, XT and n in metres and as a
    // power, i in percent) and derives the factors from the drawing scale:
    // scale / horzScale across and scale / vertScale vertically, 10 and 100
    // where that gives 0 or less (no drawing scale included).
    void SetParam(int coveType, double roadWidth, double curveWidth, double roadSlope, double power,
                  int horzScale, int vertScale);
    // The segments of the multi-segment shape, innermost first (copied).
    void SetPLPtData(const CArray<PLPtData, PLPtData&>& segments);

    // y(x) of the current shape in metres (0 or less).
    double GetHeight(double x) const;
    // The crown height h, the drop from the apex to the road edge (positive).
    double GetCrownHeight() const;

    // Keeps `basePoint` as the apex and appends the crown curve's vertices in
    // drawing coordinates from the road edge to the centre line. The curve
    // parts are sampled along the chord from their outer end to the apex,
    // every `step` metres or in `count` pieces when count is 1 or more.
    // `edgePoint` is the road edge in true metres (basePoint + (B/2, -sB/2)).
    void CalcCurvePoints(const AcGePoint3d& edgePoint, const AcGePoint3d& basePoint, double step, int coveType,
                         AcGePoint3dArray& points, int count);
    // The crown polyline through the vertices, of constant width, in model
    // space on the current layer; nothing without vertices.
    void DrawCurve(const AcGePoint3dArray& points, double width);
    // The annotation around the drawn curve (the vertex count tells the
    // number of segments of the multi-segment shape).
    void DrawDetail(const AcGePoint3dArray& points);

    double m_dRoadWidth = 0;
    double m_dCurveWidth = 0;
    double m_dRoadSlope = 0;
    double m_dPower = 0;
    int m_nXFactor = 0;
    int m_nYFactor = 0;
    int m_nCoveType = kParabolaN;
    AcGePoint3d m_ptBase;
    CArray<PLPtData, PLPtData&> m_arrPLPt;
    int m_nHorzScale = 0;
    int m_nVertScale = 0;

private:
    double Slope() const { return m_dRoadSlope / 100; }
    // The parabola of the N-th power at x.
    double ParabolaN(double x) const;
    // The drawing point of (x, y).
    AcGePoint3d DrawPoint(double x, double y) const;
    // Appends the drawing point of (x, y) unless it is the last one.
    void AddVertex(AcGePoint3dArray& points, double x, double y) const;
    // The sampling from the start (true metres from the apex) to the apex.
    void SampleToApex(double startX, double startY, double step, int count, AcGePoint3dArray& points) const;
};

#pragma GCC visibility pop
