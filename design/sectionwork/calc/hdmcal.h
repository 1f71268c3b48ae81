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
#include "roadstore/hdrfile.h"
#include "roadstore/hthnfile.h"
#include "roadstore/slpdata.h"
#include "roadstore/wtjfile.h"
#include "roadstore/zddata.h"

#include "base/wintypes.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CDynUpdate;
class CDynUpdateContent;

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
    void AddHdrStake(StakeList& stakes, double stake, bool isUpdate, const CDynUpdateContent* content);
    // "长短齿之间的距离" of "示坡线" in the project's settings file; 4 without
    // it, without a settings file, and for a spacing that is no positive
    // number.
    double GetSlopeTickSpacing();

    // The notes of the run, in order.
    void AddNote(double stake, const CString& reason);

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
    enum class SourceCheck { kRecalculate, kNotSource, kNoFileTypes };
    SourceCheck CheckSources(const wchar_t* stakeCode, CDynUpdate& update, CalcBasis& basis);
    void ReadOptionalFiles(const CalcBasis& basis);
};

#pragma GCC visibility pop
