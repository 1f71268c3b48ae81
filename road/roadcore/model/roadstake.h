// The stake model of one road: the pieces of its centre line (lines, arcs
// and polylines carrying the stake-definition record of stakedef.h),
// chained and turned so that they run towards increasing stakes and checked
// against the records; then stakes to points, points to stakes, directions,
// samples at a stake interval and the road's outline between two stakes.
//
// The same model serves junction ridge lines: the junction flag of every
// constructor and Set reads "JCKZH_" records on layer "RRoad" instead of
// "DOZI_" records on layer "Axis" (layers compare without case).
//
// Stakes are continuous chainages; the model never applies the broken-chain
// table m_brokenChain, which callers load when they show stakes. The model
// holds ids and points; every operation opens what it needs for read and
// closes it. From the first conversion after a Set it also keeps what the
// conversions search (src/stakelookup.h), read from the drawing once: the
// pieces' records, to find the piece of a stake by halving the piece list,
// an index of the pieces' plan segments, to find the piece nearest a point,
// each in logarithmic time, and a copy of each line, arc and lightweight
// polyline piece with a polyline's segments, whose geometry the conversions
// then use without opening the drawing (old-style polylines are opened).
// So conversions answer for the road as it was at the first of them: a
// caller that changes a piece's geometry or record builds the model again
// (Set), as the pieces' ends in m_arrPiece already ask. Copies share what
// was kept.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/stakemodel.h"

#include "roadstore/brokenchain.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>

class AcDbCurve;
class AcDbExtents;
namespace Tarvel {
class CCivilDbViewFrame;
}
namespace HDM {
class CSesData;
}
namespace stakemodel {
class StakeLookup;
}

class CRoadStake {
public:
    // The record prefixes and the layers searched from one entity.
    static const wchar_t* const m_cpDOZI;       // "DOZI_"
    static const wchar_t* const m_cpJCKZH;      // "JCKZH_"
    static const wchar_t* const m_cpAxisLayer;  // "Axis"
    static const wchar_t* const m_cpRRoadLayer; // "RRoad"

    CRoadStake() = default;
    // Each calls the matching Set.
    CRoadStake(const CString& stakeCode, bool junction);
    CRoadStake(AcDbObjectId piece, bool junction);
    CRoadStake(const ads_name piece, bool junction);
    CRoadStake(const AcDbObjectIdArray& ids, bool junction);
    // Copies the flags, the ids, the pieces and the outline samples; the
    // broken-chain table is not copied (an assigned model keeps its own).
    CRoadStake(const CRoadStake& other);
    CRoadStake& operator=(const CRoadStake& other);
    void ForOne(const CRoadStake& other);
    // Clears both flags.
    void InitVar();

    // Builds from the ids: chains them (SortSptEntEptArr with sort-by-stake,
    // the flag, start-rightward), then checks the records (StakeInfoIsOk).
    // Empties the outline samples. The result is also InitStatus.
    bool Set(const AcDbObjectIdArray& ids, bool junction);
    // The curves ("LINE,*POLYLINE,ARC") of the current space on the kind's
    // layer carrying the record of that stake code.
    bool Set(const CString& stakeCode, bool junction);
    // The same from the staked pieces of every road found at once
    // (StakedPieces of the same kind, the drawing unchanged since): building
    // every road in turn reads the drawing once instead of once a road.
    bool Set(const CString& stakeCode, bool junction, const stakemodel::PiecesByApp& staked);
    static stakemodel::PiecesByApp StakedPieces(bool junction);
    // The entities of the current space on the kind's layer carrying the
    // entity's record; false, the model unchanged, when it carries none.
    bool Set(const ads_name piece, bool junction);
    bool Set(AcDbObjectId piece, bool junction);

    bool InitStatus() const { return m_bInitStatus; }
    // Every piece's span equals its curve length within 0.001 and the stakes
    // continue from piece to piece within 0.001; otherwise a line on the
    // command line asks for the stakes to be defined again.
    bool StakeInfoIsOk() const;
    bool CheckEntLenEqualZhLen(AcDbObjectId piece, double (&record)[3]) const;
    // The record's three values (start, end, 0); false without a record.
    static bool GetEntZh(AcDbObjectId piece, double (&record)[3], bool junction);
    static bool GetEntZh(AcDbObjectId piece, double& start, double& end, bool junction);
    static bool isDefineStake(AcDbObjectId entity, bool junction);
    static bool isDefineStake(const ads_name entity, bool junction);
    // The first piece's start stake and the last piece's end stake.
    bool GetStakeRange(double& start, double& end) const;

    // Adds the extents of every id of the last build (also those that did
    // not become pieces); false before a successful Set or without ids.
    bool CalculateExtents(AcDbExtents& extents) const;
    // Clones of the curves of every id (the caller deletes them); false
    // before a successful Set or when none opens.
    bool GetAxisPtr(AcArray<AcDbCurve*>& curves) const;
    // Whether a curve of the road passes within the tolerance of the point in
    // plan; a negative tolerance is the drawing's point tolerance.
    bool IsPtOnAxis(const AcGePoint3d& point, double tolerance) const;

    // The chain of the ids' curves (closed ones and ids that are no curves
    // left out); false when they do not form one chain. The first piece is
    // turned to run rightward with `startRightward` (leftward without); with
    // `sortByStake` the pieces are then ordered and turned by their records.
    // Joined ends are found through an index of the ends.
    static bool SortSptEntEptArr(const AcDbObjectIdArray& ids, CArray<SptIdEpt, SptIdEpt&>& pieces,
                                 bool sortByStake, bool junction, bool startRightward);
    static bool ZhPtSort(CArray<SptIdEpt, SptIdEpt&>& pieces, bool junction);
    static bool For_ZhPtSort(CArray<SptIdEpt, SptIdEpt&>& pieces, bool junction);
    static bool ReverseSptEntEptArr(CArray<SptIdEpt, SptIdEpt&>& pieces);
    static bool IsRing(const CArray<SptIdEpt, SptIdEpt&>& pieces);

    // --- stakes and points ------------------------------------------------
    // The road point at the stake (clamped into the road) and the piece
    // holding it; at a joint the earlier piece, except that a polyline hands
    // the joint to a neighbouring line or arc.
    bool Zh_GetPt(double stake, AcGePoint3d& point, AcDbObjectId& piece) const;
    // The first piece whose record holds the stake, both ends included.
    bool Zh_GetId(double stake, AcDbObjectId& piece) const;
    // The point at a distance along one piece from its start in stake order.
    static bool zhdistgetpt(const SptIdEpt& piece, double distance, AcGePoint3d& point);
    static bool zhdistgetpt(AcDbObjectId entity, const AcGePoint3d& start, const AcGePoint3d& end,
                            double distance, AcGePoint3d& point);
    static bool zhdistgetpt(const ads_name entity, const AcGePoint3d& start, const AcGePoint3d& end,
                            double distance, AcGePoint3d& point);
    // Samples of one piece from `first` in steps of `step` up to its end
    // stake (record[1]); appended, the direction field left unset.
    static bool zhdistgetpt(const SptIdEpt& piece, double step, CArray<StakePtAng, StakePtAng&>& samples,
                            double first, const double (&record)[3]);
    static bool zhdistgetpt(const SptIdEpt& piece, double step, CArray<double, double>& stakes,
                            AcGePoint3dArray& points, double first, const double (&record)[3]);
    // Samples of the whole road from `first` (the road's start when null) in
    // steps of `step`, then the end stake; stakes and angles are emptied
    // first, points appended to.
    bool GetZhArr_AngArr(double step, CArray<double, double>& stakes, CArray<double, double>& angles,
                         AcGePoint3dArray& points, const double* first = nullptr,
                         bool progress = false) const;

    // The stake of the point of the piece nearest to the point.
    bool Pt_GetZh(AcDbObjectId piece, const AcGePoint3d& point, double& stake) const;
    bool Pt_GetZh(const ads_name piece, const AcGePoint3d& point, double& stake) const;
    // The stake of the road point nearest to the point.
    bool Pt_GetZh(const AcGePoint3d& point, double& stake) const;
    bool Pt_GetZh(const AcGePoint3d& point, double& stake, AcDbObjectId& piece) const;
    // Where the curve crosses the road, and the stake there.
    bool GetPt_Zh(const AcDbCurve* curve, AcGePoint3d& point, double& stake) const;
    // The piece's start and end in stake order; false when it is no piece.
    bool ZhOrder_PtOrder(AcDbObjectId piece, AcGePoint3d& start, AcGePoint3d& end) const;
    bool ZhOrder_PtOrder(const ads_name piece, AcGePoint3d& start, AcGePoint3d& end) const;
    // The direction of increasing stakes at the piece point nearest to the
    // point, or at the stake (clamped into the road).
    bool GetRoadAng(AcDbObjectId piece, const AcGePoint3d& point, double& angle) const;
    bool GetRoadAng(const ads_name piece, const AcGePoint3d& point, double& angle) const;
    bool GetRoadAng(double stake, double& angle) const;

    // The stakes a sheet frame covers: from the stake at the frame's position
    // to where the line square to its direction through its far edge (the
    // position plus its drawing width along the direction) crosses the road
    // nearest the position; a far edge past an end of the road (the line
    // missing it, the road point nearest the edge that end) ends there.
    // False before a successful Set, for a null frame or when that line
    // misses the road elsewhere.
    bool FrameStakeRange(const Tarvel::CCivilDbViewFrame* frame, double& first, double& second) const;

    // --- the outline between two stakes -------------------------------------
    // The closed outline of the centre line offset `left` to the left and
    // `right` to the right between the two stakes (the left side forward,
    // the right side back, the first point again), cleaned of folds and
    // self-crossings; `start` and `end` are the centre-line points at the two
    // stakes. Stakes outside the road run on along its end tangents. The
    // road's samples at `step` are kept for the next request with the same
    // step; another step, or a Set, samples again. False when `to` is not
    // above `from`.
    bool GetEpiboly(double from, double to, double left, double right, AcGePoint3dArray& outline, double step,
                    AcGePoint3d& start, AcGePoint3d& end);
    // Drops the points of every loop: where a later segment crosses segment
    // i (away from its ends), point i is joined to that segment's start.
    static void ProcSelfIntersect(AcGePoint3dArray& points);
    static void ProcSelfIntersect(AcGePoint2dArray& points);
    // A check command: the user picks a centre line; its road's outline,
    // 15 to each side sampled every 10, is drawn in stretches of 280 as red
    // polylines on the current layer, with developer traces of the ranges.
    static void test_GetEpiboly();

    // --- stake labels (roadlookup.h) -----------------------------------------
    // Erases the road's automatic and manual stake labels (DL::DelZhDim).
    static bool DelZhDim(const wchar_t* stakeCode);
    // Labels every break of m_brokenChain (loaded by the caller; none gives
    // no label) on the plan (breaklabels.cpp): a line square to the road,
    // leftwards, from the break's point, the two chain stakes around "="
    // before it and the kind and length of the break ("短链 20m", "长链 20m")
    // after it, on layer "VR-ZH-DIM" in the current space, each entity
    // tagged under `app` with the break's continuous stake (1040). A break
    // whose point or direction is not found gets no label.
    void DimBCStake(const wchar_t* app) const;

    CArray<SptIdEpt, SptIdEpt&> m_arrPiece; // in stake order once built
    // Stake lists of the road: whole-interval stakes, curve main points,
    // superelevation and widening changes, grade points and vertical curve
    // ends, labelled stakes, the road's width from its sections, and the two
    // clean-ups. Every list is appended to, never emptied or sorted unless
    // said; stakes are continuous. The rules of each are in the model's
    // README ("Stake lists of a road").
    static void GetIntZhArr(double from, double to, CArray<double, double>& stakes, double interval,
                            const CBrokenChain* chain);
    // The interval is the stake label settings' interval.
    static void GetIntZhArr(double from, double to, CArray<double, double>& stakes,
                            const CBrokenChain* chain);
    static void GetPQXZhArr(const CString& stakeApp, CArray<double, double>& stakes);
    void GetPQXZhArr(CArray<double, double>& stakes) const;
    static void GetPQXZhArr(const AcDbObjectIdArray& pieces, CArray<double, double>& stakes);
    static void GetCGZhArr(const CString& stakeApp, CArray<double, double>& stakes);
    static bool GetSqxZhArr(const CString& stakeApp, CArray<double, double>& gradePoints,
                            CArray<double, double>& curveEnds);
    static void GetJKZhArr(const CString& stakeApp, CArray<double, double>& stakes, bool withCurveStakes);
    static bool GetPMDimZH(const CString& stakeCode, CStringArray& texts);
    static bool GetPMDimZH(const CString& stakeCode, const CString& labelApp, CStringArray& texts);
    // The board widths of each side at the point of a centre-line segment carrying road
    // information, from the edges found around it (src/edgesel.cpp); both 0
    // and false without road information or edges.
    static bool GetRoadWid(AcDbObjectId segment, const AcGePoint3d& point, double& left, double& right);
    static bool GetRoadWid(const CString& sectionFile, double stake, double& left, double& right,
                           const CBrokenChain* chain);
    static bool GetRoadWid(const CArray<HDM::CSesData, const HDM::CSesData&>& sections, double stake,
                           double& left, double& right);
    static void DelNearZh(CArray<double, double>& stakes, const CArray<double, double>& reference,
                          double tolerance);
    static void DelSameZh(CArray<double, double>& stakes, double tolerance);

    // Intersection stakes: where other centre lines on "AXIS" cross the
    // road's pieces (real crossings only), rounded to three decimals.
    void GetCrossZhArr(CArray<double, double>& stakes) const;
    static void GetCrossZhArr(AcDbObjectId piece, CArray<double, double>& stakes);
    // The crossing points of one piece, nearest `ref` first, with the
    // records that count.
    static void GetCrossZhArr(AcDbObjectId piece, const AcGePoint3d& ref, AcGePoint3dArray& points,
                              CArray<IntEnt, IntEnt&>& crossings);

    CBrokenChain m_brokenChain; // the caller's to load
    bool m_bJunction = false;
    bool m_bInitStatus = false;
    AcDbObjectIdArray m_arrAxisId;                   // every id of the last build
    CArray<StakePtAng, StakePtAng&> m_arrStakePtAng; // the outline samples
    double m_dStakePtAngStep = 0;                    // the step they were taken at

private:
    bool For_GetEpiboly(double from, double to, double step, CArray<StakePtAng, StakePtAng&>& samples);
    static bool For_GetEpiboly(double offset, const CArray<StakePtAng, StakePtAng&>& samples,
                               AcGePoint3dArray& points, bool left);
    bool SetFromApp(const CString& app, const wchar_t* types, bool junction);
    // The index of the piece that holds the stake by the record's rules, -1
    // when none; the piece's record comes back in `record`.
    int FindPiece(double stake, double (&record)[3]) const;
    int PieceIndex(AcDbObjectId piece) const;
    // What the conversions search, made at the first one after a Set (again
    // when the pieces or ids were replaced since).
    const stakemodel::StakeLookup& Index() const;
    mutable std::shared_ptr<const stakemodel::StakeLookup> m_index;
};

#pragma GCC visibility pop
