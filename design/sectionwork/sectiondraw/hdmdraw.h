// The cross-section drawing of one road: its section data (filled by the
// caller), the drawing settings read at construction, the stake filter and
// the layouts of a drawing job (columns and sheets in title frames), one
// stake's section with the extended data of drawn sections, and the element
// drawers (design lines, slopes and walls, ground lines, benching).
//
// A section is drawn around its base point B: the centre line at the
// section's datum elevation. Offset d (left negative) and elevation E are
// drawn at (B.x + d * xFactor, B.y + (E - datum) * yFactor), the factors
// being the drawing scale over the section's scale denominators. Sizes on the
// sheet are paper millimetres times drawing scale / 1000.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/benching/steppross.h"
#include "sectionwork/sectiondraw/batchunit.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/hthnfile.h"
#include "roadstore/wtjfile.h"
#include "roadstore/zddata.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbEntity;
class AcDbExtents;
class CBorderManager;

// The layers of drawn sections.
namespace hdmlayer {
inline constexpr const wchar_t* kExtension = L"VR-LMX-YCX"; // carriageway extension lines
inline constexpr const wchar_t* kFormation = L"VR-HDM-LJX";
inline constexpr const wchar_t* kSurface = L"VR-HDM-LMX";
inline constexpr const wchar_t* kSlope = L"VR-HDM-BPX";
inline constexpr const wchar_t* kGround = L"VR-HDM-ZRX";
inline constexpr const wchar_t* kCentre = L"VR-HDM-ZXX";
inline constexpr const wchar_t* kStructure = L"VR-HDM-BCX";
inline constexpr const wchar_t* kBenching = L"VR-HDM-WTJ";
inline constexpr const wchar_t* kFrame = L"PP-PM-TK";
} // namespace hdmlayer

// The extended-data applications of drawn sections.
inline constexpr const wchar_t* kHdmJobApp = L"HDMMainEnt_";       // + project + "_" + stake code
inline constexpr const wchar_t* kHdmLinesApp = L"TSPROFILE_LINES"; // the section's lines
inline constexpr const wchar_t* kHdmAreaApp = L"TSPROFILE_DFDATA"; // the area texts
// The tags of the job record.
inline constexpr int kJobTagBatch = 1999;
inline constexpr int kJobTagPaths = 2000;
inline constexpr int kJobTagFlags = 2001;
// Group member kinds.
inline constexpr int kMemberElement = 0;
inline constexpr int kMemberBenching = 12;
inline constexpr int kMemberFrame = 30;

// The settings a drawing reads at construction.
struct HdmDrawSettings {
    int columns = 1; // per sheet
    int stakesPerColumn = 4;
    int xScale = 500;         // horizontal section scale denominator
    int yScale = 100;         // vertical
    int halfCentreLength = 5; // drawing units
    int columnSpacing = 200;  // drawing units
    int rowSpacing = 200;     // drawing units
    int textBlockStyle = 1;   // 0 one column, 1 two columns
    int drawingScale = 1000;
    double xFactor = 2;
    double yFactor = 10;
    double textHeight = 2.5;
    int wholeUnit = 1;
    double signOffset = 2.5;
    double signOffsetSmall = 0.5;
    double labelSpacing = 10;
    // The label switches.
    int edgeElev = 0, formationWidth = 0, landWidth = 0, formation = 0, boardSize = 0, slopeGrade = 0,
        allBoardNodes = 0, boardGrade = 0, groundGradePoints = 0, cutGroundAtToe = 0, heightWithPavement = 0;
    int labelStyle = 0; // 1: distance and elevation labels where slope and ground meet
    // The label prefixes.
    CString designElevText, fillText, cutText, fillAreaText, cutAreaText, leftFormationText,
        rightFormationText, leftLandText, rightLandText;
};

class CHdmDraw {
public:
    // Reads the settings (CMDECHO off, the suite's text style current).
    CHdmDraw();
    virtual ~CHdmDraw();
    CHdmDraw(const CHdmDraw&) = delete;
    CHdmDraw& operator=(const CHdmDraw&) = delete;

    // ---- the drawing job --------------------------------------------------
    // Sheets from the job's base point (the frame layer made too); false
    // when no stake is left after filtering or a stake fails.
    bool DrawBatch(const BatchUnit& job);
    // Ten stakes a column upwards from the base point; false when no stake
    // is left or a stake fails.
    bool DrawInColumns(const BatchUnit& job);
    // The size of the stake's section as drawn (with margins); false
    // without its ground record, section or slope results.
    bool MeasureTransect(double stake, double& width, double& height) const;
    // One stake at the point (prompted for when `pick`); false without a
    // ground record at or before the stake or when drawing fails.
    bool DrawStakeAt(double stake, bool pick, AcGePoint3d point, bool boardSize, AcDbObjectId& key);
    // The stake drawn at the point and taken out of the drawing again: its
    // entities' clones (in no database, the caller's) in `copies`; true when
    // there is any. `benching` allows benching to be computed.
    bool DrawStakeCopies(double stake, AcArray<AcDbEntity*>& copies, bool benching, AcGePoint3d point);
    // The slope preview of one side: the side's ground line (and thinned
    // ground line when the stake has soil replacement) drawn cut at the
    // slope ends, and the side's slope start point; false without section,
    // slope results or design elevation.
    bool DrawSideSlopeAndGround(double stake, AcGePoint3d point, bool left, AcDbObjectId& groundLine,
                                AcDbObjectId& thinnedLine, AcGePoint3d& slopeStart);
    // The benching processor's steps for the preview: the road's data and
    // the step parameters handed to it, the record of the last stake it
    // benched.
    void PrepareBenching() { stepPross.SetRoadData(elevTotal, results); }
    void SetBenching(bool byWidth, double stepSize, double minSlope, double maxSlope) {
        stepPross.SetStepParam(byWidth, stepSize, minSlope, maxSlope);
    }
    bool GetBenchingStep(HDM::StakeStep& step) const { return stepPross.GetStakeStep(step); }
    // The stakes of the ground records with slope results, earthwork and a
    // standard section.
    bool GetDrawableStakes(CArray<double, double>& stakes) const;
    void GetChainAndCode(CBrokenChain& outChain, CString& code) const;
    bool GetStakeResults(double stake, HDM::CHdrData& result, HDM::CEwkData& ewk) const;
    void GetSectionFactors(double& xFactor, double& yFactor) const;
    const HdmDrawSettings& Settings() const { return m_set; }
    // The stakes a layout left out for want of results, in order.
    const CArray<double, double>& StakesNotDrawn() const { return m_notDrawn; }
    // The drawing job as copied and filled by the last layout.
    const BatchUnit& Job() const { return m_job; }
    // The stake of the section drawn last (or that failed to draw).
    double LastStake() const { return m_lastStake; }

    // ---- one stake --------------------------------------------------------
    // The section of the ground record `index` centred at the point. On
    // success the out section is the standard section at the stake and the
    // key id the centre line (appended to the job's list); on failure after
    // the centre line was made nothing of the section stays.
    bool DrawTransect(AcGePoint2d point, int index, HDM::CSesData& section, bool boardSize,
                      AcDbObjectId& key);
    bool GetNearestHdr(double stake, const HDM::CHdrDataArray& list, HDM::CHdrData& out) const;
    bool GetNearestEwk(double stake, const HDM::CEwkDataArray& list, HDM::CEwkData& out) const;
    // The index of the ground record at the stake (within 0.001), else of a
    // record interpolated for it and inserted in stake order (`inserted`);
    // false (index -1) before the first record or without neighbours.
    bool FindOrInsertGround(double stake, int& index, bool& inserted);
    // The centre design elevation at the stake, the design-line kind and
    // the standard section with superelevation and widening; false without
    // a design elevation or a section.
    bool CentreDesignElev(double stake, double& elev, double& designElev, double& roadBedElev,
                          HDM::CSesData& section, int& lineKind) const;

    // ---- the records of a drawn section -------------------------------------
    CString JobAppName() const;
    bool WriteJobRecord(AcDbObjectId key, const BatchUnit& job) const;
    bool ReadJobRecord(AcDbObjectId key, BatchUnit& job) const;
    bool ReadJobGuid(AcDbObjectId key, CString& guid) const;
    // The stake of a drawn section from its centre line's section lines.
    static bool ReadSectionStake(AcDbObjectId key, double& stake);

    // ---- the elements --------------------------------------------------------
    // Nothing (the id untouched) for points equal under the point tolerance;
    // a null layer is the current one.
    void DrawLine(AcGePoint2d p1, AcGePoint2d p2, const wchar_t* layer, AcDbObjectId& id);
    // Nothing (the id untouched) for fewer than two points.
    void DrawPolyline(AcDbObjectId& id, AcArray<AcGePoint2d> points, CString layer, int colour);
    void DrawDesignLines(const HDM::CSesData& section, AcGePoint2d base, int lineKind, double datum,
                         AcDbObjectId& leftFormation, AcDbObjectId& rightFormation);
    static void RemoveDuplicatePoints(AcArray<AcGePoint2d>& points);
    void DrawStructureDividers(const AcArray<AcGePoint2d>& surface, const AcArray<AcGePoint2d>& formation,
                               bool left);

    // Mode 0 draws; -1 and 1 only measure, `first` then the left (-1) or
    // right (1) slope's first point. The end points are set in every mode.
    void DrawSlopes(const HDM::CSesData& section, const HDM::CHdrData& result, double baseX, double baseY,
                    double datum, AcGePoint3d& leftEnd, AcGePoint3d& rightEnd, AcDbObjectId& leftSlope,
                    AcDbObjectId& rightSlope, int mode, AcGePoint3d& first);
    // A closed outline; false (nothing drawn) for fewer than two points.
    bool DrawWallOutline(const CArray<DL::Point2d, const DL::Point2d&>& outline);
    // One slope component as drawn: its points from where it begins, and
    // its slope data.
    struct SlopeComponent {
        AcArray<AcGePoint2d> points;
        HDM::CSlpData slope;
    };
    using SlopeComponentArray = CArray<SlopeComponent, const SlopeComponent&>;
    void DrawSlopeRatioLabels(const SlopeComponentArray& components, bool left);
    void GetSlopeLabelPos(AcGePoint2d p0, AcGePoint2d p1, AcGePoint2d& label, AcGeVector2d& direction,
                          bool left) const;
    // The label text of a ratio ("1:1.5") or a percentage ("2%").
    static CString RatioText(double value);
    static CString PercentText(double value);
    bool WallDrawn(bool left) const { return left ? m_leftWall : m_rightWall; }

    // Variant 0 the surveyed ground, 1 the ground after soil replacement.
    void DrawGroundLine(const Bghn::CBghData& ground, AcGePoint2d base, double datum, AcGePoint3d leftEnd,
                        AcGePoint3d rightEnd, int variant, AcDbObjectId& left, AcDbObjectId& right,
                        bool noLabels);
    void LabelGroundVertexElevs(const Bghn::CBghData& ground, AcArray<AcGePoint2d> points, bool left);
    // The lines: left and right ground, slope and formation ids.
    bool DrawBenching(const Bghn::CBghData& ground, AcDbObjectId leftGround, AcDbObjectId rightGround,
                      AcDbObjectId leftSlope, AcDbObjectId rightSlope, AcDbObjectId leftFormation,
                      AcDbObjectId rightFormation, const HDM::CEwkData& ewk);
    bool IsBenchingDrawn() const { return m_benchingDrawn; }

    // The sign blocks, by their file names under the install's block
    // folder; each is asked for once per drawing.
    enum SignBlock : int { kGroundSign = 0, kGroundSignDown, kDesignSign, kDesignSignDown };
    // The centre ground elevation's sign and text; `point` enters at the
    // datum on the centre line and leaves at the sign. False (not inverted)
    // without centre ground elevation.
    bool DrawCentreGroundSign(const Bghn::CBghData& ground, AcGePoint2d& point, bool& inverted, double datum,
                              double clearance);
    // A design elevation sign (label style 0; `point` moves to its text) or
    // a distance-elevation label (style 1).
    void DrawElevSign(AcGePoint2d& point, double elev, bool inverted, double distance);
    void DrawDistElevLabel(AcGePoint2d point, double elev, bool downward, double distance, bool skip);
    void DrawBoardNodeSigns(const HDM::CSesData& section, AcGePoint2d base, double datum);

    // The cross-slope labels of the boards walking out from P on both
    // sides (lanes and sidewalks labelled, other boards passed over).
    void DrawBoardSlopeLabels(AcGePoint2d start, const HDM::CSesData& section);
    // A percentage over a downhill arrow above a-b; nothing for a board of
    // no width.
    void DrawBoardSlopeLabel(AcGePoint2d a, AcGePoint2d b, double slope);
    // The board width dimensions with the overall width above them.
    void DrawBoardDims(const HDM::CSesData& section, AcGePoint3d base);

    // The text block under a section, anchored at (x, y): the stake, the
    // design elevation, the fill height (elevA - elevB > 0) or cut depth,
    // the areas and, when switched on, the formation and land-use widths;
    // one column, or two columns.
    void DrawSectionTexts(const HDM::CEwkData& ewk, const HDM::CSesData& section, double x, double y,
                          double designElev, double elevA, double elevB, double leftLand, double rightLand,
                          AcDbObjectId key);
    void DrawSectionTexts2(const HDM::CEwkData& ewk, const HDM::CSesData& section, double x, double y,
                           double designElev, double elevA, double elevB, double leftLand, double rightLand,
                           AcDbObjectId key);
    // The two area texts recorded on the key entity; nothing when it cannot
    // be opened.
    void WriteAreaLinks(AcDbObjectId key, AcDbObjectId fillText, AcDbObjectId cutText);
    int GetBenchingStatus() const { return m_benchingStatus; }

    // ---- the road's data, filled by the caller ----------------------------
    CRoadElevTotal elevTotal;
    HDM::CHdrDataArray results;
    HDM::CEwkDataArray earthwork;
    HDM::CHthnDataArray soilReplacement;
    HDM::StakeStepArray benching;
    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    CArray<ZDM::FormationData, const ZDM::FormationData&> formations;
    CBrokenChain chain;
    CString roadName;
    CString stakeCode;
    CString projectName;         // the current project's at construction
    CStakeDimBaseSet stakeTexts; // loaded at construction
    // Leaves out the formation, edge and divider lines.
    bool elementOption = false;
    // Whether benching steps may be computed while a section is drawn.
    bool allowBenching = false;
    CStepPross stepPross;

private:
    void MakeLayers(bool withFrame) const;
    // The ground records the job's range and the road's sections hold.
    bool FilterStakes();
    // Removes the ground records without results or section; their stakes
    // noted.
    void RemoveUndrawable();
    void ReportNotDrawn() const;
    bool IsDrawable(double stake) const;
    bool DrawSheets();
    // How far the section of the ground record `index` reaches below and
    // above its base point as drawn at `at`, measured by drawing it and
    // taking it out again; false (nothing left) for a stake without centre
    // ground or one that does not draw.
    bool MeasureDrawnReach(int index, AcGePoint2d at, bool boardSize, double& below, double& above);
    // Sheets packed by the measured sizes of the sections.
    bool DrawAdaptiveSheets();
    // One packed sheet: false when a stake fails. A break before a stake
    // (`broken` set) finishes the sheet for the stakes drawn on it; a break
    // before its first stake draws no frame. `drawn` counts the stakes of
    // the run for the meter.
    bool DrawAdaptiveSheet(CBorderManager& border, AcGePoint3d origin, const CArray<double, double>& stakes,
                           int rows, int columns, int page, int pages, int& drawn, bool& broken);
    // Enters the entity in the current section's group.
    void Mark(AcDbObjectId entity, int kind = kMemberElement);
    // Adds the entity to the current space and the group; its id.
    AcDbObjectId AddEntity(AcDbEntity* entity, int kind = kMemberElement);
    // Erases what the current section drew, its centre line last.
    void EraseCurrentSection();
    AcDbObjectId Label(const CString& text, AcGePoint2d point, int justify, double rotation);
    // The decimals of labels: the drawing's dimension precision, 3 without.
    int DimDecimals() const;
    void DrawTextBlock(const HDM::CEwkData& ewk, const HDM::CSesData& section, double x, double y,
                       double designElev, double elevA, double elevB, double leftLand, double rightLand,
                       AcDbObjectId key, bool twoColumns);
    // The rows of the text block (pairs of texts: left and right column).
    struct TextRow {
        CString left, right;
        bool areas = false;
    };
    void SectionTextRows(const HDM::CEwkData& ewk, const HDM::CSesData& section, double designElev,
                         double elevA, double elevB, double leftLand, double rightLand,
                         CArray<TextRow, const TextRow&>& rows, CString& stake) const;
    // The block record of a sign; null when it cannot be had.
    AcDbObjectId SignBlockId(SignBlock sign);
    void InsertSign(SignBlock sign, AcGePoint2d at);
    // The signs at the outer edges and at the design line.
    void DrawEdgeSigns(const HDM::CSesData& section, AcGePoint2d base, double datum, int lineKind);
    CString ElevText(const wchar_t* prefix, double value) const;
    bool DrawGroundSide(const Bghn::CBghData& ground, AcGePoint2d base, double datum, bool left, double to,
                        AcArray<AcGePoint2d>& points) const;
    // How low and how high the section drawn so far reaches over x0..x1:
    // its centre line and its members before `end`, lines and polylines
    // where they run over the stretch, other entities by their extents.
    // False when nothing reaches it.
    bool DrawnOver(double x0, double x1, int end, double& low, double& high) const;
    // The extents of the members from `begin` on; false without any.
    bool MemberExtents(int begin, AcDbExtents& extents) const;
    // The members from `begin` on (a text block anchored at `anchorY`)
    // lowered until the anchor stands the label spacing below the lowest
    // point the section drew before them under the block.
    void LowerBelowSection(int begin, double anchorY);
    // A label drawn from the centre line (justified left at it) moved a
    // gap to the right, or as far to the left where that moves it less, and
    // above (`below` false) or below what the section drew before it there.
    void ClearCentreLabel(AcDbObjectId label, double centreX, bool below);

    HdmDrawSettings m_set;
    BatchUnit m_job;
    CArray<double, double> m_notDrawn;
    AcDbObjectId m_key;                 // the section being drawn
    AcDbObjectIdArray m_sectionMembers; // what it drew
    AcDbObjectId m_lastKey;
    double m_lastStake = 0;
    AcDbObjectId m_signBlocks[4];
    bool m_leftWall = false;
    bool m_rightWall = false;
    bool m_benchingDrawn = false;
    int m_benchingStatus = 0;
};

#pragma GCC visibility pop
