// The junction sketch on the profile: where a road crosses or meets the
// profiled road, a small plan sketch above the design line (the centre lines
// of the roads that meet there, their edges with rounded corners, the far
// side of a road that ends there closed straight) and the junction's
// numbered label with its stake. The arms come from the road centre lines on
// "AXIS" through the junction point (CollectArms) or from the directions a
// caller gives (m_arrGivenAngles); every entity drawn goes into the current
// space and its id into the caller's array.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <memory>
#include <vector>

class AcDbCurve;
class AcDbPolyline;
class CStakeDimBaseSet;

namespace ZDM {
class CZdmSjgFile;
}

// One arm of a junction.
struct CrossElement {
    // A road at least 10 drawing units long from the junction point; only
    // long arms are drawn.
    bool bLong = false;
    // Not a road: the straight continuation of a road ending at the point.
    bool bContinuation = false;
    // Direction from the junction point (radians); after NormalizeArms
    // measured from the profiled road's arm, in [0, 2π).
    double angle = 0;
};

class CCrossSketch {
public:
    // Drawing length of the arms before the angle correction.
    double m_dArmLength = 0;
    // Arm directions given by the caller (radians).
    std::vector<double> m_arrGivenAngles;
    // The junction's stake on the profiled road.
    double m_dStake = 0;
    // The neighbours in a caller's list of sketches.
    CCrossSketch* m_pPrev = nullptr;
    CCrossSketch* m_pNext = nullptr;
    // Drawing units per metre of stake along the profile.
    double m_dHorizontalFactor = 1.0;
    // Layer of the sketch's lines and arcs (empty: the current layer).
    CString m_strLayer;
    // The arms, closed by a copy of the first at 2π after NormalizeArms.
    std::vector<CrossElement> m_arrArms;

    // Fills the arms from the centre lines through the junction point;
    // mainAngle is the profiled road's direction there. True.
    bool CollectArms(const AcGePoint3d& point, double mainAngle);
    // The arms of the given angles: each a long arm that is no
    // continuation, normalised against the direction 0.
    void ArmsFromGivenAngles();
    // The given angles brought into [1e-5, 2π + 0.0001] by whole turns,
    // sorted ascending.
    void NormalizeGivenAngles();
    // The sketch at the junction's place on the profile (origin at the start
    // stake); false, nothing drawn, without arms.
    bool DrawAtStake(const AcGePoint3d& origin, double startStake, AcDbObjectIdArray& ids);
    // The junction's leader from the design line and its two texts on
    // "纵断_交叉口"; false, nothing drawn, when the design elevation at the
    // stake cannot be computed.
    static bool DrawJunctionLabel(const ZDM::CZdmSjgFile& grade, const CStakeDimBaseSet& stakeTexts,
                                  const AcGePoint3d& origin, double baseElevation, int number, double startStake,
                                  double stake, double horizontalFactor, double verticalFactor,
                                  AcDbObjectIdArray& ids);

    // The profiled road drawn across the junction row beside the sketches:
    // a new polyline of width 0 on "纵断_平面线形" from the point along +x,
    // not yet in a space (the caller adds it where it draws).
    static AcDbPolyline* MakeRoadLine(const AcGePoint3d& from, double length);
    // Copies of the lines, arcs and polylines on "AXIS" crossing a window of
    // ±0.01 around the point (the view zoomed to it and put back); true when
    // there is one.
    static bool FindAxisCurves(const AcGePoint3d& point, std::vector<std::unique_ptr<AcDbCurve>>& curves);
    // The direction away from the point of a curve that starts or ends
    // there (within 0.001); false otherwise.
    static bool GetRoadAngleAt(const AcDbCurve& curve, const AcGePoint3d& point, double& angle);
    // At least 10 units long.
    static bool IsLongArm(const AcDbCurve& curve);
    // Angles measured from the long arm nearest the main direction (the
    // wrapped difference), sorted, arms within 0.1° merged, continuations
    // near a real arm dropped, the first arm repeated at 2π.
    void NormalizeArms(double mainAngle);
    // A non-continuation arm strictly within 45° of the arm, either side.
    bool HasRealArmNear(std::size_t index) const;
    static double NormalizeAngle(double angle);
    // The basis over |sin| of the smallest angle that is not 0, π or 2π.
    double GetArmLength() const;
    // The edges' points between the arms of angles a and b: A1–A2 along a,
    // B1–B2 along b, on the side of the angle between them.
    static void GetCornerPoints(const AcGePoint3d& point, double a, double b, double length, AcGePoint3d& A2,
                                AcGePoint3d& A1, AcGePoint3d& B1, AcGePoint3d& B2);
    void DrawArmPair(const AcGePoint3d& point, std::size_t index, double length, AcDbObjectIdArray& ids) const;
    void DrawFilletCorner(const AcGePoint3d& point, const AcGePoint3d& A2, const AcGePoint3d& A1,
                          const AcGePoint3d& B1, const AcGePoint3d& B2, AcDbObjectIdArray& ids) const;
    void DrawClosingEdge(const AcGePoint3d& A2, const AcGePoint3d& A1, const AcGePoint3d& B1,
                         const AcGePoint3d& B2, AcDbObjectIdArray& ids) const;
    // The curve's closest point to the point equals it within the tolerance.
    static bool IsPointOnCurve(const AcDbCurve& curve, const AcGePoint3d& point, double tolerance);
    void DrawSketch(const AcGePoint3d& point, AcDbObjectIdArray& ids) const;
};

#pragma GCC visibility pop
