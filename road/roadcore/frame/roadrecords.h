// The small value records that cross the design modules: entity and road
// pieces, stake segments and points, profile points, grade records, the
// label styles of the curve and stake annotation, and a guard that changes a
// host system variable for a while. Plain values: copying copies every
// field; none owns a drawing object.
//
// Stake comparisons use the stake tolerance: the rounding step of the
// drawing's decimals (DL::GetDoublePrec(-1), 0.001 without any).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

struct EntPt {
    AcDbObjectId entity;
    AcGePoint3d point;
};

// One candidate piece of a chain of joined pieces (RoadPub::PLineJoin).
struct EntData {
    AcGePoint2d ptStart; // in plan
    AcGePoint2d ptEnd;
    AcDbObjectId id;
    int type = 0;        // 1 line, 2 arc, 3 lightweight polyline
    double startAng = 0; // an arc's angles (radians); endAng raised by 2π
    double endAng = 0;   // when below startAng
};

// One edge entity and its plan distance from the centre-line point the
// search started at (not set by construction).
struct RoadEnt {
    AcDbObjectId id;
    double dist;
};

// One board between the two entities bounding it (an edge, or the centre
// line), with its kind and width as the board reader gives them (not set by
// construction).
struct BkEnt {
    int bklx;
    double width; // the outer boundary's distance less the inner one's
    AcDbObjectId leftId;
    AcDbObjectId rightId;
};

// An entity crossing a line or curve: its crossing point kept (the first, or
// the nearest) and that point's distance from the search's reference point,
// by which lists of them are sorted.
struct IntEnt {
    AcDbObjectId id;
    AcGePoint3d pt;
    double dist;
};

class Road : public CObject {
public:
    Road() = default;
    Road(const Road& other);
    Road& operator=(const Road& other);
    ~Road() override;

    // The edge search across a centre line on "Axis" (roadcore/model/edgesel.h;
    // defined with the road model).
    bool GetRoadEnt(AcDbObjectId centre, bool stakeOrder, bool strict);
    bool GetRoadEnt(const ads_name centre, bool stakeOrder, bool strict);
    bool GetRoadEnt(const ads_name centre, const AcGePoint3d& pick, bool strict, double leftWidth,
                    double rightWidth);
    bool GetRoadEnt(const ads_name centre, bool stakeOrder, const AcGePoint3d& pick, bool strict,
                    double leftWidth, double rightWidth);
    bool GetRoadEnt(const ads_name centre, const AcGePoint3d& start, const AcGePoint3d& end, bool strict);
    bool GetRoadEnt(const ads_name centre, const AcGePoint3d& start, const AcGePoint3d& end,
                    const AcGePoint3d& pick, bool strict, double leftWidth, double rightWidth);
    // Stable sort by dist, ascending.
    static void Sort__(CArray<RoadEnt, RoadEnt&>& items);
    static bool DistCompare__(const RoadEnt& a, const RoadEnt& b);

    // The edges found across a centre-line piece, nearest first, on the left
    // and on the right seen along the search direction.
    CArray<RoadEnt, RoadEnt&> m_LRoadEnt;
    CArray<RoadEnt, RoadEnt&> m_RRoadEnt;
};

struct StakePtAng {
    double stake;
    AcGePoint3d point;
    double angle; // radians
};

struct StakeSeg {
    StakeSeg() = default;
    StakeSeg(double start, double end) : start(start), end(end) {}
    double start = 0;
    double end = 0;
};

// One segment of a polyline (DL::GetPlineChildArr, roadcore/model/stakeconv.h).
struct _CPLineChild {
    int bIsArc = 0;       // 1 an arc, 0 a straight segment
    AcGePoint3d ptCenter; // the arc's centre
    AcGePoint3d ptStart;
    AcGePoint3d ptEnd;
    AcGePoint3d ptMid; // halfway along the segment
    double dRadius = 0;
    double dLength = 0; // the arc length for arcs
    double dBulge = 0;  // > 0 anticlockwise, < 0 clockwise
};

// A road of the old stake-code list: a code of up to 7 and a name of up to
// 31 characters (longer ones are cut, the fields stay terminated).
struct KvStake {
    KvStake();
    KvStake(const wchar_t* stakeCode, const wchar_t* roadName);
    wchar_t StakeCode[8];
    wchar_t RoadName[32];
};

struct SurveyPtAndAng {
    CString name;
    double x = 0, y = 0, z = 0;
    bool on = false;
    double angle = 0;
};

namespace ZDM {

struct StakeAndDist {
    StakeAndDist() = default;
    StakeAndDist(double stake, double distance) : stake(stake), distance(distance) {}
    // Below by more than the stake tolerance.
    bool operator<(const StakeAndDist& other) const;
    // Stakes equal within the stake tolerance; the distance is not compared.
    bool operator==(const StakeAndDist& other) const;
    double stake = 0;
    double distance = 0;
};

// A gully or a watershed point.
struct GullyOrShed {
    bool operator<(const GullyOrShed& other) const;
    // Stakes within the stake tolerance, second values within 0.0001, the
    // same kind; the fourth value is not compared.
    bool operator==(const GullyOrShed& other) const;
    double stake = 0;
    double second = 0;
    bool gully = true;
    double fourth;
};

} // namespace ZDM

namespace HhQx {
// One text of an annotation band (the curvature map's).
struct pt_text {
    AcGePoint3d point;      // position and alignment point
    double angle = 0;       // rotation, radians
    CString text;           //
    int horizontalMode = 1; // the host's horizontal mode (1 centre)
    int verticalMode = 1;   // the host's vertical mode (1 bottom, 2 middle, 3 top)
};
} // namespace HhQx

namespace RoadPub {
// A road grade of the design criteria: name, default and allowed speeds.
struct RdGradeData {
    RdGradeData() = default;
    RdGradeData(const RdGradeData& other);
    RdGradeData& operator=(const RdGradeData& other);
    CString name;
    double defaultSpeed;
    CArray<double, double> speeds;
};
} // namespace RoadPub

// Curve point labels.
struct DimPCCPointStyle {
    int position = 0;  // inside, outside, left or right of the route
    int direction = 0; // parallel or square to the route
    int facing = 0;    // towards the start or the end
    double distance = 10.0;
    int labelMidpoint = 0;
    int dot = 0;
    int leader = 0;
    int firstLine = 0;
    int secondLine = 0;
    int spiralContent = 0; // parameter or length
};

// Curve parameter labels.
struct SpiralParamStyle {
    int position = 0;
    int direction = 0;
    int facing = 0;
    double distance = 10.0;
    int spiralContent = 0;
};

// Stake and elevation labels.
struct DimStakeAndElevStyle {
    int type = 0;
    int firstLine = 0;
    int secondLine = 0;
    int position = 10; // outside the three choices until set
    int facing = 0;
    double distance = 5.0;
    bool names = false;
    CString designName, naturalName, cutFillName;
};

// Stake distance labels.
struct DimStakeDistStyle {
    double start = 0, end = 0;
    double offset0 = 40.0, offset1 = 10.0, offset2 = 10.0;
    bool left = true, stakes = true, towardsStart = true, prefixOn = true, arrows = true;
    CString prefix;
    double arrowLength = 2.0;
};

// Curve parameter table style: a name and 30 × 30 texts, rows first.
struct PCCParamStyle {
    static constexpr int kSize = 30;
    // Empties the grid; the name stays.
    void Reset();
    CString name;
    CString cells[kSize][kSize];
};

// Sets a host system variable for the guard's life: the old value is put
// back when the guard goes. Nothing changes (and nothing is put back) for an
// unknown or empty name, or a value of another type than the variable's.
class CKvSysVar {
public:
    CKvSysVar(const wchar_t* name, int value);
    CKvSysVar(const wchar_t* name, const wchar_t* value);
    CKvSysVar(const wchar_t* name, double value);
    ~CKvSysVar();
    // A copy would put the value back twice.
    CKvSysVar(const CKvSysVar&) = delete;
    CKvSysVar& operator=(const CKvSysVar&) = delete;

    bool Restores() const { return m_restore; }

private:
    bool GetVar();
    bool SetVar(const resbuf* value);
    bool SetVar(int value);
    bool SetVar(const wchar_t* value);
    bool SetVar(double value);
    template <class T> void Start(const T& value);

    CString m_name;
    resbuf* m_saved = nullptr;
    bool m_restore = false;
};

namespace CalDrawPub {
// The value in unit `to` (units are powers of ten: value × 10^((to − from) ×
// power)); the value itself for equal units.
double ConvertUnit(double value, int from, int to, int power);
} // namespace CalDrawPub

namespace DL {
void copyEname(ads_name destination, const ads_name source);
} // namespace DL

#pragma GCC visibility pop
