// Standard cross-sections taken from the road drawn on the plan: the road's
// edge curves on "Road-1", "Road" and "XRoad" (with the marks the drawing
// modules put on them), the stakes where the board layout changes, and the
// section at a stake from the edges a ray square to the road meets.
// Junction ranges along the road are skipped, bounded or sampled by their
// treatment.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/defaultblock.h"
#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/projmanager.h"
#include "roadstore/zddata.h"

#include "base/wintypes.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class AcDbCurve;
class AcDbLine;
class AcDbPolyline;

namespace extraction {

// The distances of the extraction (metres).
inline constexpr double kWidthMargin = 4.0;    // added to both road widths
inline constexpr double kStakeOffset = 0.05;   // sections beside a change stake
inline constexpr double kWidthTol = 0.1;       // simplification and change
inline constexpr double kEdgeMergeTol = 0.01;  // edges at one distance
inline constexpr double kSameStakeTol = 0.005; // extraction stakes kept apart
inline constexpr double kNoRoadWidth = 30.0;   // a side where no road is found
inline constexpr double kMinRoadWidth = 0.001; // a side width that counts
inline constexpr double kRayLength = 200.0;    // the ray from the centre line
inline constexpr double kEdgeReach = 2.0;      // an edge's stake range widened
inline constexpr double kJunctionReach = 30.0; // the same for junction edges
inline constexpr double kNoseStakeTol = 0.01;  // both ends of a green-belt nose
inline constexpr double kNoseSquareTol = 0.001;
inline constexpr double kNearPointTol = 0.0001; // meeting points, shortening
inline constexpr double kMinSampleStep = 0.005;
inline constexpr double kInnerLaneWidth = 3.5; // makes the outer lane slow

} // namespace extraction

// One edge of the road. The curve is never in a database; copies share it,
// Release deletes it.
struct RoadEdge {
    enum Kind { kCrossedGreen = 0, kGreen = 1, kRoad = 2, kXRoad = 3, kJunction = 4 };
    RoadEdge() { m_range.SetAsHuge(); }
    // A copy with a clone of the curve.
    RoadEdge Clone() const;
    void Release();

    AcDbCurve* m_pCurve = nullptr;
    int m_nType = kCrossedGreen;
    double m_dDist = 0;
    CStakeRange m_range; // the stakes of the curve's ends, smaller first
};

using RoadEdgeArray = CArray<RoadEdge, const RoadEdge&>;

// Pieces marked as one straight edge by a shared GUID.
struct VirtualEdge {
    void Release();
    RoadEdgeArray m_edges;
    GUID m_guid{};
};

using VirtualEdgeArray = CArray<VirtualEdge, const VirtualEdge&>;
using JckDataArray = CArray<ZDM::JckData, const ZDM::JckData&>;

class CTransectionExtract {
public:
    enum InitStatus { kNotSearched = -1, kFailed = 0, kReady = 1 };

    explicit CTransectionExtract(const CString& stakeCode);
    virtual ~CTransectionExtract();
    CTransectionExtract(const CTransectionExtract&) = delete;
    CTransectionExtract& operator=(const CTransectionExtract&) = delete;

    void SetShowProgress(bool show) { m_bShowProgress = show; }
    void SetDefaultBlockData(const HDM::CBlkDataArray& boards);
    // Replaces the junctions; the edges are searched again on next use.
    void SetCrossData(const JckDataArray& junctions);
    const CRoadStake& GetRoadStake() const { return m_road; }
    bool IsUserCancel() const { return m_bUserCancel; }

    // The whole road, the sections adjusted; true with more than one.
    bool AutoExtract(HDM::CSesDataArray& sections, bool autoWidth);
    // A stake range (null: the user picks it), widened by the junctions it
    // overlaps or touches; the sections adjusted; true with more than one.
    bool ExtractPart(HDM::CSesDataArray& sections, CStakeRange* range);
    // Sections at the stakes (with `map`, each from both sides of the stake);
    // false when a stake gave none (the others are still returned).
    bool ExtractStakeList(const CArray<double, double>& stakes, HDM::CSesDataArray& sections, bool map,
                          bool parseCross);
    bool ExtractStake(double stake, HDM::CSesDataArray& sections, bool map, bool parseCross);
    // From the board layout found around the stake's point.
    bool ExtractTransect(double stake, HDM::CSesData& section);
    // From the board text ("PP-AXIS") of the centre-line piece at the stake.
    bool ExtractFromXData(double stake, HDM::CSesData& section);
    // The junctions as trace lines; true.
    static bool TestCross(const JckDataArray& junctions, const wchar_t* label);

protected:
    // The section of a board text ("3.5R 4L 7.5K = 7.5K 4L 3.5R"): left
    // boards outer to inner, the centre mark, right boards inner to outer.
    bool ParseBoardText(const CString& text, HDM::CSesData& section);
    // --- stakes to extract ---------------------------------------------------
    bool Init(bool parseCross, bool autoWidth);
    bool AutoGetStakeList(CArray<double, double>& stakes, const CStakeRange* range);
    void MapMiniOffStake(double stake, CArray<double, double>& stakes, const CStakeRange* range);
    void MapExtractStake(double extract, double stake, CArray<double, double>& stakes,
                         const CStakeRange* range);
    void SetMapStakeList(const CArray<double, double>& stakes, CArray<double, double>& extract);
    bool GetStakeAtPoint(const AcGePoint3d& point, double& stake);
    bool ExtractByStakeList(const CArray<double, double>& stakes, HDM::CSesDataArray& sections, bool direct,
                            bool simplify, CArray<double, double>& failed);
    bool GetEdgeStakeRange(RoadEdge& edge);

    // --- the edge search -----------------------------------------------------
    bool SearchRoadEnt(const CString& stakeCode, bool autoWidth);
    bool GetRoadWidth(double& left, double& right, const AcDbObjectIdArray& pieces, bool autoWidth);
    bool AutoGetRoadWidth(double& left, double& right, const AcDbObjectIdArray& pieces);
    bool UserInputRoadWidth(double& left, double& right);
    bool MutiGetRoadEnt(Road& road, AcDbObjectId piece);
    bool GetEpibolyOut(const CRoadStake& road, AcGePoint3dArray& centre, AcGePoint3dArray& polygon,
                       double left, double right);
    bool GetSplitPoints(const SptIdEpt& piece, AcGePoint3dArray& points, bool last, int parts);
    int ArcSimpleType(const SptIdEpt& piece);
    void SetInView(const AcGePoint3dArray& points);
    void SeparateEnt(const AcDbObjectIdArray& inside, const AcDbObjectIdArray& crossed, RoadEdgeArray& edges);
    bool IsGreenBeltVertex(const AcDbCurve* curve);
    bool TransformEdge_Arc(const RoadEdge& edge, RoadEdgeArray& edges);
    bool ArcTangentIntersect(const AcDbCurve* arc, AcGePoint3d& point);
    // 1 kept, 0 dropped (released), 2 held in a group.
    int CheckAndModidyEnt(RoadEdge& edge, VirtualEdgeArray& groups);
    bool ExtentCurve(AcDbCurve* curve, bool atStart, double length);
    bool ModifyLine(AcDbCurve* curve, bool atStart, double length);
    bool ModifyArc(AcDbCurve* curve, bool atStart, double length);
    static int PosInList(const GUID& guid, const VirtualEdgeArray& groups);
    void ProcessVirtualEnt(VirtualEdgeArray& groups, RoadEdgeArray& edges);
    bool TransToVirtualEdge(const VirtualEdge& group, RoadEdge& edge);
    bool SearchCrossEnt(const ZDM::JckData& junction, RoadEdgeArray& edges);
    bool VirtualTopLine(const AcArray<AcDbCurve*>& curves, const AcDbPolyline* rectangle, AcDbObjectId piece,
                        AcArray<AcDbCurve*>& out);
    static int FindFarestOne(const AcGePoint3dArray& points, const AcDbCurve* curve);
    static bool FindFarestTwo(AcGePoint3dArray& points, const AcDbCurve* curve);
    static void ClearRoadEdgesPtr(RoadEdgeArray& edges);
    static int GetBroadenType(const AcDbCurve* curve);
    static bool IsAllDerivEqual(const AcDbCurve* curve);

    // --- the section at one stake --------------------------------------------
    bool ExtractFromDwg(double stake, HDM::CSesData& section, bool direct);
    bool GetPreExtStake(double stake, bool direct, double& out) const;
    static bool FindCrossPoint(const AcGePoint3dArray& points, const AcGePoint3d& centre, AcGePoint3d& out);
    static void AdjustEdgeList(RoadEdgeArray& edges);
    bool ParseBlockType(const RoadEdgeArray& left, const RoadEdgeArray& right, CRdSesData& layout,
                        int& leftBroaden, int& rightBroaden);
    static bool ParseHalfBlock(const RoadEdgeArray& edges, CBkDataArray& boards, int& broaden);
    static void AdjustBlkData(HDM::CSesData& section);
    static void AdjustOneSide(HDM::CBlkDataArray& boards);
    bool AdjustBlockWidth(double& dist, const AcDbCurve* curve, const AcGePoint3d& point, double roadAngle,
                          double stake, bool left, const AcDbLine* ray);
    static bool AdjustWidth_Quick(double& dist, const AcDbCurve* curve, const AcGePoint3d& point,
                                  double roadAngle, double delta, bool left);
    static bool AdjustWidth_General(double& dist, const AcDbCurve* curve, const AcGeVector3d& shift,
                                    const AcDbLine* ray);
    static double FormatAngle(double angle);
    static bool ResetBroadenType(HDM::CSesDataArray& sections);
    static int FindInsertPos(double stake, const HDM::CSesDataArray& sections);

    CString m_strStakeCode;
    bool m_bShowProgress = false;
    bool m_bUserCancel = false;
    CDefaultBlockSet m_defaultBlocks;
    RoadEdgeArray m_edges;
    CRoadStake m_road;
    std::map<double, double> m_stakeMap; // extraction stake to section stake
    JckDataArray m_junctions;
    int m_nInitStatus = kNotSearched;
    // Stakes already found for points, oldest first, and an index of them
    // by plan cells of the point tolerance (m_cacheCell, set at first use).
    std::vector<std::pair<AcGePoint3d, double>> m_stakeCache;
    std::unordered_map<std::int64_t, std::vector<int>> m_cacheIndex;
    double m_cacheCell = 0;
};

#pragma GCC visibility pop
