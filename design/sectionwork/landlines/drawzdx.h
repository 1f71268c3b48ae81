// The land acquisition line (征地线) of one road: the boundary points left
// and right of the centre line at every result stake by the stake-range
// rules, the road's land acquisition file (.zdmj), the boundary polylines
// with their leaders and labels, the coordinate tables beside them, and what
// the dynamic update recomputes and redraws.
//
// A CDrawZDX lives for one task: it is built with the stake code, given its
// rules and style, computes once and is dropped. Everything it draws carries
// the application "ZDX_<code>"; the boundary polylines also carry the mark
// (lists 2000 style, 2001 rules, 2002 the zero-fill/cut distance), from
// which an update takes the rules again. The tables carry "ZDMTable_<code>"
// and their anchors "ZDMTable_L_<code>" / "ZDMTable_R_<code>" with the
// table set's identifier.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/elevbasis.h"
#include "roadstore/brokenchain.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <numbers>
#include <vector>

class CDynUpdate;

// One stake-range rule.
struct ZDXSetting {
    enum SpreadType { kOrdinary = 0, kByCutFill = 1, kLeftRight = 2, kFromCentre = 3 };
    enum LabelType { kNoLabel = 0, kDistance = 1, kCoordinates = 2 };

    double m_dStartZh = 0; // continuous stakes
    double m_dEndZh = 0;
    int m_nSpreadType = kOrdinary;
    // Type 0 both sides' extra distance; type 1 the fill distance; types 2
    // and 3 the left distance.
    double m_dLeft = 0;
    // Type 1 the cut distance; types 2 and 3 the right distance.
    double m_dRight = 0;
    int m_nOutlineType = kNoLabel;
    double m_dOutlineLen = 0; // leader length
};
using ZDXSettingArray = CArray<ZDXSetting, const ZDXSetting&>;

// The drawing switches, in the mark's order.
struct ZDXStyle {
    int m_bIsDrawTable = 1;
    int m_bIsDrawZb = 0;      // coordinates in the tables
    int m_bIsDrawMidSDis = 0; // distances in the tables
    int m_bDrawNum = 1;       // point numbers at the leaders
    int m_nHs = 50;           // rows per table
    int m_nTextSide = 0;      // 1 texts turned towards the smaller stakes
};

// One boundary point.
struct ZDXTableInf {
    double m_dZh = 0;   // continuous stake
    double m_dDist = 0; // from the centre line, positive on both sides
    double m_dAng = 0;  // road direction at the stake, radians
    AcGePoint3d m_pt;
    CString m_strName; // "L%d" / "R%d"
    int m_nOutlineType = 0;
    double m_dOutlineLen = 0;
};
using ZDXPointArray = CArray<ZDXTableInf, const ZDXTableInf&>;

// The left and the right points of a computation; their i-th points share
// a stake.
struct ZDXPair {
    ZDXPointArray left;
    ZDXPointArray right;
};

class CDrawZDX {
public:
    // The layers of the lines and of the leaders and labels.
    static constexpr const wchar_t* kLineLayer = L"VR-HD-ZDX";
    static constexpr const wchar_t* kLabelLayer = L"VR-HD-DIMZDX";
    static constexpr const wchar_t* kTableLayer = L"PP-COM";
    // The mark's lists.
    static constexpr int kStyleList = 2000;
    static constexpr int kSettingsList = 2001;
    static constexpr int kDeductList = 2002;
    // The zero-fill/cut distance of a mark without list 2002.
    static constexpr double kDefaultDeduct = 10;
    // The turn from the road direction to the left side (the right side
    // turns back by as much).
    static constexpr double kSideTurn = std::numbers::pi / 2;
    // The point at the distance from the centre-line point, square to the
    // road direction on the side.
    static AcGePoint3d SidePoint(const AcGePoint3d& centre, double direction, double distance, bool left);
    // The files of Calculate, in this order.
    enum InputFile { kHdrFile = 0, kHdmFile, kBghnFile, kCgFile, kJkFile, kBgsFile, kInputFiles };

    explicit CDrawZDX(const CString& stakeCode);

    void SetSettings(const ZDXSettingArray& settings);
    void SetStyle(const ZDXStyle& style);
    void SetDeduct(double distance) { m_dDeduct = distance; }
    const ZDXSettingArray& Settings() const { return m_settings; }
    const ZDXStyle& Style() const { return m_style; }
    double Deduct() const { return m_dDeduct; }
    const CString& GroupName() const { return m_strGroupName; }
    double TextHeight() const { return m_dTextHeight; }
    // The stakes of type-1 rules that had no design elevation (counted as
    // fill) in the last Calculate, ascending.
    const std::vector<double>& StakesWithoutDesign() const { return m_noDesignStakes; }
    // Those stakes named in one message; empty when there are none.
    CString StakesWithoutDesignText() const;
    // The stakes within the slope results' range that a rule takes but
    // that have no slope result or no place on the centre line, so that
    // the last Calculate gave them no point, ascending.
    const std::vector<double>& StakesLeftOut() const { return m_leftOutStakes; }
    // Those stakes named in one message; empty when there are none.
    CString StakesLeftOutText() const;
    // The message that a side's line folds (FoldsBetween); empty when
    // neither does.
    CString FoldText(const ZDXPair& pair) const;

    // --- calculation -------------------------------------------------------
    // Reads the six files and appends every rule's point pairs, in rule
    // order; with a range only its stakes. False when reading fails or a
    // rule's spread type is outside 0..3 (earlier rules' pairs stay).
    bool Calculate(const CStringArray& files, ZDXPair& pair, const CDynUpdateStakeRange* range);
    // Calculate over all stakes, Draw, and SaveZdmj when a path is given;
    // the stakes without design elevation are named in one message box.
    // False only when Calculate fails.
    bool CalcDrawSave(const CStringArray& files, const wchar_t* path, bool redraw);
    bool ReadData(const CStringArray& files);
    // The road's stake model from the drawing (when not yet set) and the
    // text height; false when the road is not in the drawing.
    bool InitDrawing(const CString& stakeCode);
    bool FindRoadInDrawing();
    // The centre-line point and road direction at the stake (cached).
    bool GetCentrePoint(double stake, AcGePoint3d& point, double& direction);
    bool CalcByWidth(const ZDXSetting& setting, ZDXPair& pair, const CDynUpdateStakeRange* range);
    bool CalcByCutFill(const ZDXSetting& setting, ZDXPair& pair, const CDynUpdateStakeRange* range);
    void CollectDeductedRanges(CArray<double, double>& candidates);
    // Mode -1 by the record's deducted flag, 0 cut/fill, 1 deducted.
    bool CalcCutFillPair(double stake, const ZDXSetting& setting, int mode, ZDXTableInf& left,
                         ZDXTableInf& right);
    // 1 cut, -1 fill (also without panels or ground at the edge).
    int GetCutFillState(double stake, bool left);
    bool GetRoadWidths(double stake, double& left, double& right) const;
    bool GetGroundSection(double stake, Bghn::CBghData& section) const;
    // Left and right distances of a type 0, 2 or 3 rule at a record.
    void GetBoundaryDistances(const ZDXSetting& setting, const HDM::CHdrData& record, double& left,
                              double& right) const;

    // --- the land acquisition file --------------------------------------------
    bool SaveZdmj(const CString& path, const ZDXPair& pair);
    // Appends the file's records; true when both lists end with at least
    // two points.
    bool ReadZdmj(const CString& path, ZDXPair& pair, bool simplify);
    // Whether the last ReadZdmj could read its file (whatever it held).
    bool ZdmjReadable() const { return m_bZdmjReadable; }

    // --- drawing -----------------------------------------------------------------
    bool Draw(const ZDXPair& pair, bool redraw);
    // Reads and checks the file first: a file of fewer than two usable
    // records keeps the old lines.
    bool DrawFromFile(const CString& path, CDynUpdate* update);
    bool ReadMark();
    bool EraseOldLines();
    static void SimplifyAndNumber(ZDXPair& pair);
    void DrawBoundary(const ZDXPointArray& points, bool left);
    void DrawPointLabel(const ZDXTableInf& point, bool left);
    bool WriteMark(AcDbObjectId polyline);

    // --- tables --------------------------------------------------------------------
    void DrawTables(const ZDXPair& pair, bool redraw);
    bool DrawSideTable(const ZDXPointArray& points, int rows, int columns, bool left, bool redraw);
    bool FindOldTables(const CString& stakeCode, bool left, AcGePoint3dArray& origins);
    void EraseTableSet(const CString& stakeCode, const CString& identifier);
    void DrawTableFrame(const AcGePoint3d& origin, int rows, int columns, double height, double width, bool left,
                        bool first);
    void DrawTableHeader(const AcGePoint3d& origin, int columns, double height, double width);
    void DrawTableRow(const ZDXTableInf& point, const AcGePoint3d& origin, double y, int columns, double width);
    void DrawTableCell(double value, const AcGePoint3d& at);
    // The drawing's decimals of dimension texts, 3 when it has none.
    static int Decimals();
    // The number with the drawing's decimals, trailing zeros and point cut.
    static CString TableNumber(double value);
    // The column count the style chooses: 5, 4, 3, or 0 for no table.
    int TableColumns() const;

    // --- the dynamic update ------------------------------------------------------
    // One rule over the ground's stakes (type 0, all 0) and the default
    // style; false when the ground does not read or has fewer than two
    // sections.
    bool InitSettingsFromGround(const CString& groundPath);
    bool InitRoadByCode();
    static void RemoveInRange(ZDXPair& pair, const CDynUpdateStakeRange& range);
    // Stable: points at equal stakes keep their order.
    static void SortByStake(ZDXPointArray& points);
    // Where the line of one side turns back on itself (its distance on the
    // inside of a curve beyond the curve's radius): the first two stakes,
    // in stake order, between which the line runs against the road's
    // direction at either of them. False when it nowhere does.
    static bool FoldsBetween(const ZDXPointArray& points, double& from, double& to);

private:
    struct CentrePoint {
        double stake;
        AcGePoint3d point;
        double direction;
    };
    void AppendPair(ZDXPair& pair, double stake, double direction, const AcGePoint3d& centre, double left,
                    double right, const ZDXSetting& setting) const;
    AcDbObjectId TableText(const wchar_t* text, const AcGePoint3d& at);
    void TagTableEntity(AcDbObjectId id, bool anchor, bool left);

    CString m_strStakeCode;
    ZDXSettingArray m_settings;
    CBrokenChain m_chain;
    double m_dDeduct = kDefaultDeduct;
    ZDXStyle m_style;
    CString m_strGroupName;
    HDM::CHdrDataArray m_results;
    int m_nHdrVersion = 0;
    CRoadElevTotal m_elev; // sections, ground, grade, superelevation, widening, settings
    CRoadStake m_road;
    std::vector<CStakeRange> m_deducted;
    double m_dTextHeight = 2.5;
    double m_dLastZh = 0;
    CString m_strTableId;
    std::vector<CentrePoint> m_centres;
    std::vector<double> m_noDesignStakes;
    std::vector<double> m_leftOutStakes;
    bool m_bZdmjReadable = false;
};

#pragma GCC visibility pop
