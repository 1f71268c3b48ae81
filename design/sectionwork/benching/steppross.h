// The benching processor of drawn cross-sections: the steps cut into the
// natural ground under a fill, worked out for one stake from the lines of
// its drawn section (ground, slope and roadbed lines of both sides), the
// stake's benching record and its earthwork corrected on the stepped ground.
//
// The drawn lines are in drawing units; the processor brings them to metres
// around the section's centre ground point (the origin) with its two drawing
// factors: a vertex (x, y) becomes origin + ((x - origin.x) / xScale,
// (y - origin.y) / yScale). Every entity it makes is its own and deleted
// before it returns; the drawn lines are only read.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/calc/hdmcal.h"

#include "roadcore/sectiondata/elevbasis.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/wtjfile.h"

#include "db/dbid.h"
#include "ge/point3d.h"

class AcDbCurve;
class AcDbPolyline;

class CStepPross {
public:
    // The answers of Process.
    enum Result : int {
        kFailed = 0,         // the section's lines give no ground or road body
        kProcessed = 1,      // steps made and the earthwork corrected
        kNothingToBench = 2, // no ground under the body in the gradient range, or no run steppable
        kNoEarthwork = 3,    // steps made, the earthwork could not be corrected
    };
    // Step sizes (m) below this are refused: the stepping would not end.
    static constexpr double kMinStepSize = 0.001;

    CStepPross();
    virtual ~CStepPross();
    CStepPross(const CStepPross&) = delete;
    CStepPross& operator=(const CStepPross&) = delete;

    // Drawing units per metre, horizontal and vertical.
    void SetScale(double xScale, double yScale);
    // The step mode (true: equal widths), the step's width or height (m)
    // and the gradients benched (rise over run, both bounds inclusive).
    void SetStepParam(bool byWidth, double stepSize, double minSlope, double maxSlope);
    // The road's data the earthwork of the stepped ground is computed on.
    void SetRoadData(const CRoadElevTotal& road, const HDM::CHdrDataArray& slopeResults);
    // Both results count as absent.
    void Clear();
    // Benches one stake. `centreElev` is the centre-line ground elevation
    // of the stake's ground record; `out` receives the stake and one step
    // unit per benched run, left first; `ewk` enters as the stake's
    // earthwork record and is corrected in place when the stepped ground
    // could be measured. A Result.
    int Process(double stake, double centreElev, AcDbObjectId leftGround, AcDbObjectId rightGround,
                AcDbObjectId leftSlope, AcDbObjectId rightSlope, AcDbObjectId leftRoadbed,
                AcDbObjectId rightRoadbed, HDM::StakeStep& out, HDM::CEwkData& ewk);
    // The corrected earthwork record and the benching record of the last
    // Process; false when it gave none.
    bool GetEwkData(HDM::CEwkData& out) const;
    bool GetStakeStep(HDM::StakeStep& out) const;

    // ---- the pieces of Process (curves in metres, in no drawing) ----------
    // Whether the road body (the virtual line, catch point to catch point)
    // lies over the piece of ground.
    static bool IsUnderVirtualLine(const AcDbCurve* virtualLine, const AcDbCurve* piece);
    // Whether the piece's gradient lies within the bounds; level and
    // vertical pieces never.
    bool IsSlopeInRange(const AcDbCurve* piece) const;
    // The steps of one run of ground: its step unit appended to `out` and
    // the stepped line (the caller's) in `stepped`. False (traced, nothing
    // appended) for a step size below kMinStepSize or a run giving two
    // points or fewer.
    bool DoStep(const AcGePoint3d& origin, double baseElev, const AcDbCurve* run, HDM::StakeStep& out,
                AcDbPolyline*& stepped) const;
    // The stake's earthwork on the stepped ground line: the extra fill the
    // steps take is booked as extra cut of the same part.
    bool CalEwkData(double stake, const AcGePoint3d& origin, double baseElev, const AcDbCurve* ground,
                    HDM::CEwkData& ewk);

    bool byWidth = true;
    double stepSize = 2.0;
    double minSlope = 0.2;
    double maxSlope = 0.4;
    double xScale = 2.0;
    double yScale = 10.0;
    CHdmCal cal;
    bool ewkValid = false;
    HDM::CEwkData ewk;
    bool stepValid = false;
    HDM::StakeStep stakeStep;

private:
    // The two ground halves joined into one polyline in metres, and their
    // shared point.
    bool GetNatureLine(AcDbObjectId left, AcDbObjectId right, AcDbPolyline*& line, AcGePoint3d& origin) const;
    // The outline of the road body from catch point to catch point.
    bool GetVirtualLine(const AcGePoint3d& origin, AcDbObjectId leftSlope, AcDbObjectId rightSlope,
                        AcDbObjectId leftRoadbed, AcDbObjectId rightRoadbed, AcDbPolyline*& line) const;
    // A polyline through the curve's vertices brought to metres; the curve
    // is deleted. Null when the curve has no vertices.
    AcDbPolyline* ToRealScale(const AcGePoint3d& origin, AcDbCurve* curve) const;
};

#pragma GCC visibility pop
