// Contour lines of a designed road surface: for every selected board of the
// road's standard sections, the surface sampled across the board at close
// stakes (the profile's design elevation at the centre line, the section's
// surface across, superelevation and widening applied), triangulated within
// the board's two edges and contoured at the interval, every level that is
// a multiple of five intervals wider and labelled. Minor contours on
// "设计道路_首曲线", major ones and their labels on "设计道路_计曲线", each
// tagged with the road's stake code, so that a run replaces only its own
// road's contours. Junction stretches and stake ranges left out get none.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/cgjkdata.h"
#include "roadstore/zddata.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbCurve;
class CSetOfPolylinesIterator;
class CTin;

namespace planworks {

// A stake range (start, end) that gets contours.
struct ZHUnit {
    double m_start = 0;
    double m_end = 0;
};

class CCreateDGX {
public:
    CCreateDGX() = default;
    explicit CCreateDGX(AcDbObjectId road) : m_road(road) {}

    // The road's stake code (out), stake model, whole range, feature stakes,
    // widening kind and the stake interval of the project's settings
    // ("桩号间隔" of "设计道路生成等高线", 5 when missing or not above 0).
    // False for a null road or one without stakes.
    bool InitFromRoad(CString& stakeCode);
    // The sections of the section file (a missing file gives none); false,
    // after the message box "打开横断文件错误！", when it does not read.
    bool ReadSectionFile();
    // Board selection flags: lanes (types 1 and 2) only, all, none.
    void SelectCarriageways();
    void SelectAllBoards();
    void ClearBoardSelection();
    // Boards picked in the drawing ("请选择板块内一点" until Enter): a
    // point inside a board, beside the centre line and between two
    // sections of one layout, selects that board in both sections.
    void PickBoards();
    // Draws the contours. False when a data file does not read, the
    // contour interval is not above 0, or a user break (ESC) or a host
    // error stopped the drawing (what was drawn stays).
    bool Create();

    // The ranges less every junction's stretch (stake − before to stake +
    // after): a stretch inside a range splits it, one covering it removes
    // it, one that only touches it leaves it.
    void ExcludeJunctions();
    // The stakes of the band from m to h: m + 0.05, the stakes at the
    // interval and the feature stakes strictly between, and h.
    void MakeStakeList(double from, double to, CArray<double, double>& stakes) const;
    // The contours of the current board on the side between the stakes of
    // two neighbouring sections, within every range.
    void CreateBandContours(double from, double to, bool left);
    // The current board's inner and outer offset on the side at the stake,
    // the section there (superelevation and widening applied) and the
    // centre's design elevation; false without a section or elevation.
    bool GetBoardAtStake(double stake, bool left, double& inner, double& outer, HDM::CSesData& section,
                         double& centre) const;
    // The elevation of the side's surface at the offset; false when the
    // vertical there misses the surface.
    static bool GetSurfaceElevation(const HDM::CSesData& section, double centre, double offset, bool left,
                                    double& elevation);
    // The band outline (the inner edge, then the outer edge back) as the
    // model's boundary; nothing for an edge of fewer than two points.
    static void SetBandBoundary(CTin& model, const AcGePoint3dArray& inner, const AcGePoint3dArray& outer);
    // The contours of the level into the drawing (split at the kerb arcs
    // on "Road-1" they cross when the break option is on).
    void DrawContourLines(const CSetOfPolylinesIterator& lines, double level, bool major);

    AcDbObjectId m_road;
    CString m_strStakeCode;
    CRoadStake m_stake;
    CBrokenChain m_chains;
    CString m_strBgs, m_strHdm, m_strCg, m_strJk;
    int m_nRangeMode = 0;
    int m_nBoardMode = 0;
    bool m_bBreak = false;
    double m_dInterval = 0.1;
    CArray<ZDM::JckData, const ZDM::JckData&> m_junctions;
    CArray<ZHUnit, const ZHUnit&> m_ranges;
    HDM::CHdmDataFile m_hdm;
    ZDM::CZdmSjgFile m_profile;
    CgJk::RoadSuperArray m_supers;
    CgJk::RoadWidenArray m_widens;
    CArray<double, double> m_featureStakes;
    int m_nWidenKind = 0;
    int m_nCurrentBoard = 0;
    double m_dLabelHeight = 1;
    double m_dStakeInterval = 5;

private:
    bool ReadDesignData();
    bool m_bProfile = false;
};

// Erases the contours and labels of the road (of the stake code) on the
// two contour layers; those of other roads and untagged ones stay.
void EraseDesignContours(const CString& stakeCode);
// The curve made to run from its point nearest the first point towards its
// point nearest the second (reversed when needed); false when the two are
// one place or the reversal failed.
bool EnsureCurveDirection(AcDbCurve* curve, const AcGePoint3d& from, const AcGePoint3d& to);

} // namespace planworks

#pragma GCC visibility pop
