// The slope indication lines (示坡线) of one road on its plan: at stations
// every h metres along the centre line, the slope segments of both sides
// interpolated from the road's slope results, drawn as an inner and an
// outer edge line with long ticks at the stations and short ticks midway;
// retaining walls as a thick line with a row of thick dashes, grouped.
//
// A CDrawShiPoXian serves one run. Everything it draws carries extended
// data of the application named by the road's stake code with the single
// string "@"; the next run of the same road erases those entities on the
// three slope line layers just before it draws, after the road's data were
// read and calculated, so that a run that cannot read them keeps the old
// lines. The dynamic update calls _UpdateSlopeLine (roadcore's
// modulecalls.h), which redraws only a road that already has lines.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/elevbasis.h"
#include "roadstore/brokenchain.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <map>
#include <vector>

class AcDbEntity;
class CDynUpdate;

// The data files of a road handed to the job, in this order; the job reads
// the first four, the others are carried through.
struct CShiPoXianFiles {
    enum Index {
        kHdm = 0, // standard sections, required
        kHdr,     // slope results, required
        kCg,      // superelevation, when the file exists
        kJk,      // widening, when the file exists
        kBghn,
        kBgs,
        kSpd,
        kDtq,
        kDtqLM,
        kHthn,
        kZbg,
        kYbg,
        kFileCount
    };
    // The project file type of each index.
    static const CProjManager::EFileType kTypes[kFileCount];
    // Every path from the project index for the stake code ("" for none).
    void FromProject(const wchar_t* stakeCode);

    CString m_paths[kFileCount];
};

// One straight slope segment of one side at one station.
struct CShiPoXianUnit {
    enum WallMark { kNoWall = 0, kFillWall = 1, kCutWall = 2 };
    double m_dStart = 0;  // from the side's road edge, metres
    double m_dWidth = 0;  // horizontal, positive
    double m_dHeight = 0; // positive rising away from the road (cut)
    int m_nWallMark = kNoWall;
    // The slope component's kind; a wall mark carries the wall's (12).
    int m_nKind = 0;
};

// One station.
struct CShiPoXianData {
    double m_dStake = 0;
    AcGePoint3d m_pt;
    double m_dAngle = 0; // centre-line direction, radians
    double m_dLeftWidth = 0;
    double m_dRightWidth = 0;
    std::vector<CShiPoXianUnit> m_leftUnits; // from the road edge outward
    std::vector<CShiPoXianUnit> m_rightUnits;

    double Width(bool left) const { return left ? m_dLeftWidth : m_dRightWidth; }
    const std::vector<CShiPoXianUnit>& Units(bool left) const { return left ? m_leftUnits : m_rightUnits; }
    std::vector<CShiPoXianUnit>& Units(bool left) { return left ? m_leftUnits : m_rightUnits; }
};

class CDrawShiPoXian {
public:
    // The layers and colours of what is drawn.
    static constexpr const wchar_t* kLineLayer = L"VR-ShiPoXian";
    static constexpr const wchar_t* kToeLayer = L"SlopeLine-Toe";
    static constexpr const wchar_t* kToothLayer = L"SlopeLine-Tooth";
    static constexpr int kInnerColour = 3;
    static constexpr int kOuterColour = 1;
    static constexpr int kLongTickColour = 1;
    static constexpr int kShortTickColour = 2;
    static constexpr int kWallColour = 0;
    // The string of the tag every drawn entity carries.
    static constexpr const wchar_t* kTag = L"@";
    // The settings of the spacing h ("4" when not set).
    static constexpr const wchar_t* kSpacingSection = L"示坡线";
    static constexpr const wchar_t* kSpacingKey = L"长短齿之间的距离";
    // Heights below this are level.
    static constexpr double kLevelHeight = 0.001;
    // Widths and stake spans below this are none.
    static constexpr double kNoWidth = 0.0001;

    CDrawShiPoXian() = default;
    virtual ~CDrawShiPoXian() = default;
    CDrawShiPoXian(const CDrawShiPoXian&) = delete;
    CDrawShiPoXian& operator=(const CDrawShiPoXian&) = delete;

    // The whole run: the data read and checked, the stations calculated,
    // the road's old lines erased and the new ones drawn in one
    // transaction. False when it stopped before drawing or a break (ESC) or
    // failure ended a loop; an update run (isUpdate) also when the road has
    // no lines in the drawing. With an update object the result is logged.
    bool Draw(const wchar_t* stakeCode, const CShiPoXianFiles& files, bool showProgress, bool isUpdate,
              CDynUpdate* update);

    // --- the steps of a run -------------------------------------------------
    // The road's entities on the three layers carrying its tag.
    void FindOld(AcDbObjectIdArray& ids) const;
    // Erases them; whether there were any.
    bool EraseOld();
    // Reads and checks the road's data (messages for what fails); false
    // stops the run.
    bool InitData();
    // The spacing from the project settings; false with a message when it
    // is not a positive whole number.
    bool ReadSpacing();
    void InitStations();
    void InitSkipRanges();
    bool IsSkipped(double stake) const { return m_skipRanges.m_restricted && m_skipRanges.IsInRange(stake); }
    // The units of station k from the two slope-result sections around it.
    void CalcStation(int k);
    // Appends to station m_nCurStation's side the units interpolated at its
    // stake between section P at stake a and section G at stake b.
    void CalcSideUnits(double a, double b, const HDM::CHdrUnitArray& p, const HDM::CHdrUnitArray& g, bool left);

    // --- drawing ----------------------------------------------------------------
    void DrawPair(const CShiPoXianData& d1, const CShiPoXianData& d2, bool first);
    void DrawSide(const CShiPoXianData& d1, const CShiPoXianData& d2, bool left, bool first);
    void DrawTicks(const AcGePoint3d& toe1, const AcGePoint3d& top1, const AcGePoint3d& toe2,
                   const AcGePoint3d& top2, bool first);
    // One tagged line in the current space; nothing when the ends coincide.
    void AddLine(const AcGePoint3d& p, const AcGePoint3d& q, int colour, const wchar_t* layer = kLineLayer);
    void DrawWalls();
    void DrawWallChain(const AcGePoint3dArray& chain, bool left, bool fill);
    // The road at a stake: widths with superelevation and widening, the
    // centre-line point and direction.
    bool GetSectionAt(double stake, double& leftWidth, double& rightWidth, AcGePoint3d& point,
                      double& angle) const;

    // --- what a run works on (the tests set them) ---------------------------------
    std::vector<CShiPoXianData>& Stations() { return m_stations; }
    const HDM::CHdrDataArray& Results() const { return m_results; }
    void SetStakeCode(const CString& stakeCode) { m_strStakeCode = stakeCode; }
    const CString& StakeCode() const { return m_strStakeCode; }
    void SetSpacing(int h) { m_nSpacing = h; }
    int Spacing() const { return m_nSpacing; }
    void SetCurStation(int k) { m_nCurStation = k; }
    void SetFiles(const CShiPoXianFiles& files) { m_files = files; }

private:
    // The chains of one (side, mark): per unit index, numbered chains.
    using WallChains = std::map<int, std::vector<AcGePoint3dArray>>;
    WallChains& WallTable(bool left, bool fill);
    // Tags an entity made here and adds it to the current space (lines) or
    // model space (walls); the id, null when it could not be added.
    AcDbObjectId AddTagged(AcDbEntity* entity, bool modelSpace);
    // The station's road edge point of the side at the distance from it.
    static AcGePoint3d SidePoint(const CShiPoXianData& d, bool left, double distance);

    std::vector<CShiPoXianData> m_stations;
    CString m_strStakeCode;
    CArray<double, double> m_stationStakes;
    CBrokenChain m_chain;
    CShiPoXianFiles m_files;
    int m_nCurStation = 0;
    int m_nSpacing = 4;
    bool m_bFirstTickLeft = false;
    bool m_bFirstTickRight = false;
    HDM::CHdrDataArray m_results;
    CRoadElevTotal m_elev; // standard sections, superelevation, widening
    AcDbObjectIdArray m_axisIds;
    CRoadStake m_road;
    CDynUpdateStakeRange m_skipRanges;
    WallChains m_wallsLeftFill;
    WallChains m_wallsRightFill;
    WallChains m_wallsLeftCut;
    WallChains m_wallsRightCut;
};

#pragma GCC visibility pop
