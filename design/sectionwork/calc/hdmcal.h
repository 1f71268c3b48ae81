// The cross-section calculation engine: one object holds every input file
// of a road that the calculation needs, the stake lists and the slope
// results of one run. This header gives its data and its set-up: filling it
// from the road's files, the comparison of the current files with the last
// calculation's (calcbasis.h), the stakes of an earthwork update and of a
// slope result run.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/calc/calcbasis.h"
#include "sectionwork/calc/grounddata.h"

#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/sectiondata/wallelevation.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dtq.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/hthnfile.h"
#include "roadstore/slpdata.h"
#include "roadstore/wtjfile.h"
#include "roadstore/zddata.h"

#include "roadcore/sectiondata/sesdata.h"

#include "ge/gearrays.h"
#include "ge/point3d.h"

#include "base/wintypes.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <set>

class CDynUpdate;
class CDynUpdateContent;
struct CDynUpdateStakeRange;

// A stake the engine skipped or could not finish, or a component that laid
// nothing, with the reason; the callers report them.
struct CalcNote {
    double stake = 0;
    CString reason;
};
using CalcNoteArray = CArray<CalcNote, const CalcNote&>;

class CHdmCal {
public:
    // Which wall data the retaining-wall component takes.
    enum WallDataMode {
        kNoWallData = -1,
        kWallDefinitions = 1, // the wall definition file was read
        kWallElevations = 2,  // the wall elevation result was read (wins over 1)
    };

    CHdmCal();
    virtual ~CHdmCal();
    CHdmCal(const CHdmCal&) = delete;
    CHdmCal& operator=(const CHdmCal&) = delete;

    // The set-up for the road: with an update and a calculation basis on
    // record, only a change of the last calculation's sources goes on
    // (else false with sourceDiffers set); then the current files of the
    // road, the four required ones first (each missing or unreadable one
    // fails), the optional ones as far as they read. The slope flag goes to
    // the slope parameter reader and comes back as the file's flag for
    // sections without components. False, sourceDiffers clear, also when
    // the update's changed file types cannot be had.
    bool InitData(const wchar_t* stakeCode, CDynUpdate* update, HWND parent, int& slopeFlag, CalcBasis& basis,
                  bool& sourceDiffers);
    // Whether the update's change concerns the basis's sources (the
    // results must be recalculated). An optional file the basis did not
    // use and did not see is a newcomer: its path is stored in the basis.
    // False when the change is to other files or its file types cannot be
    // had.
    bool IsSourceChanged(const wchar_t* stakeCode, CDynUpdate* update, CalcBasis& basis);
    // The basis's 13 paths become the road's current files (the ground: its
    // cross-section ground, else its profile ground); true when the first
    // four exist.
    bool GetSourceFiles(const wchar_t* stakeCode, CalcBasis& basis);

    // The stakes of an earthwork update by the update's list type: 2 the
    // earthwork file's records, 0 the road's stake list file, any other all
    // the input data's stakes; sorted, equal ones (the drawing's stake
    // precision) dropped. True when not empty.
    bool PrepareEwkList(const wchar_t* stakeCode, const wchar_t* ewkPath, int listType, StakeList& stakes);

    // The stakes of a slope result run: for an update of list type 2 those
    // of the existing slope result file, else (or when that gives none)
    // the ticks from the first to the last ground section, every ground
    // section and the ends of deducting structures and junctions, within
    // the update's stake range; sorted.
    bool GetHdrStakeList(const Bghn::BghArray& ground, StakeList& stakes, bool isUpdate,
                         const CDynUpdateContent* content);
    bool GetLastHdrStakes(const CDynUpdateContent& content, StakeList& stakes);
    bool BuildHdrStakeList(const Bghn::BghArray& ground, StakeList& stakes, bool isUpdate,
                           const CDynUpdateContent* content);
    // Adds the stake unless one within the drawing's stake precision is
    // listed or (for an update) the update's range does not hold it.
    // `listed` holds the stakes of the list in order: only the listed
    // neighbours of the stake are looked at.
    void AddHdrStake(StakeList& stakes, std::set<double>& listed, double stake, bool isUpdate,
                     const CDynUpdateContent* content);
    // "长短齿之间的距离" of "示坡线" in the project's settings file; 4 without
    // it, without a settings file, and for a spacing that is no positive
    // number.
    double GetSlopeTickSpacing();

    // The notes of the run, in order.
    void AddNote(double stake, const CString& reason);

    // ---- the calculation at the stakes ------------------------------------
    // The slope results of the road: one record per stake of the slope
    // result list (GetHdrStakeList) with a ground section, a design
    // elevation, a design section and (where the side's gutter grade file is
    // used) a gutter elevation; a stake without one of the last three is
    // skipped and noted. Where a side has no gutter grade file, the gutter
    // bottoms its ditches laid are collected into elevTotal's gutter list.
    // False (message) when a side has no slope; false (trace) when the list
    // cannot be made.
    bool CalHdrData(HDM::CHdrDataArray& out, bool freeSlopeWhenEmpty, bool showProgress, bool isUpdate,
                    const CDynUpdateContent* content);
    // The earthwork of every ground section of elevTotal (within the range
    // when given), on the slope results in `results`: the stakes CalHdrData
    // skips are skipped and noted; a stake two soil-replacement ranges meet
    // at gets the second pass's parts; a benched stake is corrected on its
    // benched ground (left uncorrected, noted, when that cannot be made).
    // False (trace) for a stake without slope result, (message) for a side
    // that fails.
    bool CalcAllStakes(HDM::CEwkDataArray& out, bool showProgress, const CDynUpdateStakeRange* range);
    // The earthwork of one stake on the ground section given (its stake);
    // the caller sets the record's stake. False without design elevation,
    // design section or slope result (no message), or (message) when a side
    // fails.
    bool CalcStake(HDM::CEwkData& ewk, Bghn::CBghData ground);

    // ---- the earthwork of one side of a stake ---------------------------
    // Section points are (signed offset, elevation); an area is positive
    // where the design line lies above the ground (fill), negative below
    // (cut). The earthwork record's slots: m_dFillArea / m_dCutArea by board
    // kind 1-6 (every slope unit books to kind 6, "边坡"); m_bValid is the
    // counted flag; m_dClearCut is the soil-replacement layer's part above
    // the design line (replAbove), m_dClearFill its part below (replBelow),
    // m_dSpare the width it was measured over (replWidth); m_bSecondFlag
    // marks a stake where two replacement ranges meet (hasSecondRepl), with
    // m_dAltClearCut and m_dAltClearFill its second pass's parts above and
    // below. A component detail's m_nType is the unit's component kind.

    // The side's boards from the centre outward over the replaced ground
    // (the replacement layer between the two grounds when hasReplacement),
    // then its slope units. False for a side without boards, or (noted) when
    // the ground does not reach a board's span; a unit the ground does not
    // reach ends the side's units (noted), the side still counts.
    bool CalcSideBoardAreas(double designElev, const HDM::CSesData& section, const Bghn::CBghData& replaced,
                            const Bghn::CBghData& unreplaced, HDM::CEwkData& ewk, const HDM::CHdrUnitArray& units,
                            bool hasReplacement, bool isLeft);
    // The side's slope units from (offset, elevation), carried on; false
    // without units or at the first unit the ground does not reach (noted).
    bool CalcSideSlopeAreas(double designElev, const HDM::CSesData& section, double& offset, double& elev,
                            const Bghn::CBghData& unreplaced, const Bghn::CBghData& replaced, HDM::CEwkData& ewk,
                            const HDM::CHdrUnitArray& units, bool hasReplacement, bool isLeft);
    // One unit's (distance, height) steps as stored (distances negative on
    // the left): a step running back toward the centre takes its area back.
    // Its detail goes to the side's list; false (no detail) when the ground
    // does not reach a step.
    static bool CalcUnitSlopeAreas(const HDM::CDistHighArray& steps, const Bghn::CBghData& unreplaced,
                                   const Bghn::CBghData& replaced, int kind, double& offset, double& elev,
                                   HDM::CEwkData& ewk, bool hasReplacement, bool isLeft);
    // A retaining wall first in the side's units: the earth beside it, not
    // its masonry. A fill wall's fill behind its back and under the road
    // (the subgrade to where the back meets it, down the back to the
    // ground); where its formation lies in the ground also the cut of its
    // part in the ground above the formation (the formation out to the
    // face, up the face to the ground). A cut wall's cut with the earth dug
    // out where it stands above the formation (the formation, or the wall's
    // underside above it, out to the back, up the back to its top), and
    // where the top stands above the ground the fill under the back. The
    // last board's area outward of where the back meets the subgrade is the
    // wall's. A cut wall where the ground lies below the formation's end
    // (no slope goes on from its top): the fill under the road down the
    // wall's face and along its base to the ground or to its heel, its base
    // never fill, nothing behind its back. A cut wall wholly below the
    // formation: the cut down to the design line over it. A cut wall with
    // no unit after it (`slopeAfter` false): its back followed up to the
    // ground only, nothing behind it above the ground. Its detail and
    // the next unit's start are those of its exposed faces; the rule is one
    // for the standard and the user-defined walls and every placement. A
    // wall whose earth its outline cannot bound is not measured: false with
    // `unmeasured` naming the side. A unit without wall data (told so by the
    // section calculation) is its own steps: where they meet the subgrade
    // line the last board's area from there on is taken back.
    static bool CalcWallUnitAreas(double designElev, const HDM::CSesData& section, double& offset, double& elev,
                                  const Bghn::CBghData& unreplaced, const Bghn::CBghData& replaced,
                                  HDM::CEwkData& ewk, const HDM::CHdrUnit& wall, bool slopeAfter,
                                  bool hasReplacement, bool isLeft, CString& unmeasured);
    // The area between the design segment from-to and the ground points
    // running over its offsets, booked by board kind times sign; a ground
    // piece crossing the design line is split where it meets it.
    static void CalcBoardSpanArea(int kind, const AcGePoint3d& from, const AcGePoint3d& to,
                                  const AcGePoint3dArray& ground, HDM::CEwkData& ewk, double sign);
    // The same for a slope step, its lengths and rise added to the detail
    // (lengths without the sign).
    static void CalcSlopeSpanArea(int kind, const AcGePoint3d& from, const AcGePoint3d& to,
                                  const AcGePoint3dArray& ground, HDM::CEwkData& ewk, HDM::CEwkDMData& detail,
                                  double sign);
    // The soil-replacement layer between the unreplaced ground above and the
    // replaced ground below, split by the design segment from-to into its
    // parts above and below; added, or taken back when subtract.
    static void CalcReplacementArea(const AcGePoint3d& from, const AcGePoint3d& to,
                                    const AcGePoint3dArray& unreplaced, const AcGePoint3dArray& replaced,
                                    HDM::CEwkData& ewk, bool subtract);
    // The points whose offset lies between |a| and |b| of one side, in list
    // order; true when more than one.
    static bool CollectPointsInRange(double a, double b, const AcGePoint3dArray& points, AcGePoint3dArray& out);
    // False (nothing booked) for a kind outside 1-6.
    static bool AddAreaByBoardKind(int kind, double area, HDM::CEwkData& ewk, double sign);
    static bool AddComponentLengths(double area, double slopeLength, double width, HDM::CEwkDMData& detail);
    static bool AddComponentRise(double rise, HDM::CEwkDMData& detail);

    CBrokenChain chain;
    bool hasLeftGutterGrade = false;
    bool hasRightGutterGrade = false;
    CRoadElevTotal elevTotal;
    HDM::CRoadSpdArray oldSlopeParams; // the old layout; never filled here
    HDM::CNewRoadSpd slopeParams;
    Dtq::CDtqFileData defaultWall;
    Dtq::CDtqFileArray walls;
    Dtq::CLiMianResult leftWallResult;
    Dtq::CLiMianResult rightWallResult;
    HDM::CHthnDataArray soilReplacement;
    CArray<ZDM::FormationData, const ZDM::FormationData&> formations;
    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    HDM::StakeStepArray benching;
    HDM::CHdrDataArray results;
    HWND parentWindow = nullptr;
    // The wall data this engine's walls come from (WallDataMode); the
    // calculate-and-draw dialog and the slope-line update set it on their
    // own engine.
    int wallDataMode = kNoWallData;
    CalcNoteArray notes;

private:
    // Why a stake has no calculation.
    enum class StakeSkip { kNone, kNoDesignElev, kNoSection, kNoLeftGutterElev, kNoRightGutterElev };
    // The centre design elevation and the design section at the stake, with
    // superelevation and widening; with gutter points, the side's gutter
    // point (its elevation from the side's gutter grade when used).
    StakeSkip StakeDesign(double stake, double& elev, HDM::CSesData& section, ZDM::CBgsData* leftGutter,
                          ZDM::CBgsData* rightGutter) const;
    // The same for a run's stake with both gutter points; a stake without
    // them is noted (once) and false.
    bool DesignForRun(double stake, double& elev, HDM::CSesData& section, ZDM::CBgsData& leftGutter,
                      ZDM::CBgsData& rightGutter);
    // Both sides and the second replacement pass into the record, with the
    // soil replacement records given (those near the stake, or none); false
    // (message when showErrors) when a side fails.
    bool StakeAreas(HDM::CEwkData& ewk, const Bghn::CBghData& ground, double elev, const HDM::CSesData& section,
                    const HDM::CHdrData& result, const HDM::CHthnDataArray& soil, bool showErrors);
    // The benching correction of the record on the stake's ground and slope
    // result; false (noted, the record unchanged) when it cannot be made.
    bool CorrectForBenching(HDM::CEwkData& ewk, const Bghn::CBghData& ground, HDM::StakeStep* step,
                            const HDM::CHdrData& result);
    void ShowDataError(const wchar_t* prefix, double stake, bool withGrade) const;

    enum class SourceCheck { kRecalculate, kNotSource, kNoFileTypes };
    SourceCheck CheckSources(const wchar_t* stakeCode, CDynUpdate& update, CalcBasis& basis);
    // The files the calculation can go without; false when one that is
    // there does not read (its reader named it): the calculation stops
    // rather than go on without what the project holds.
    bool ReadOptionalFiles(const CalcBasis& basis);
};

// The grade point with the stake (the drawing's stake precision) and the
// elevation (within a millimetre) of `point`; -1 when none.
int FindGradePoint(const ZDM::CZdmSjgFile& grade, const ZDM::CBgsData& point);

#pragma GCC visibility pop
