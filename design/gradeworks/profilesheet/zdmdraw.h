// The profile drawing job: one object holds every input, setting and
// intermediate table of one drawing of a road's vertical profile sheets.
// Its caller fills it, calls one run and destroys it.
//
// Units: paper millimetres times m_dScale, metres of stake times
// m_dHFactor, metres of elevation times m_dVFactor give drawing units.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/bandtable.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/zddata.h"

#include "base/hostconst.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>
#include <optional>
#include <vector>

class AcDbObject;
class CBorderManager;

namespace gradeworks {

class CZdmDraw;

// The sheet and drawing settings, in the order a sheet record keeps them.
struct ZdmDrawSet {
    int m_nSheetSize = 0;      // 0 to 4: A0 to A4
    int m_bFirstStake = 0;     // the first sheet ends at m_dFirstStake
    double m_dFirstStake = 0;
    double m_dLayerThick = 0;  // pavement structure thickness, m
    int m_nSplitLength = 0;    // stake length of a sheet, metres of stake
    int m_nHScale = 0;         // 1:n
    int m_nVScale = 0;
    int m_nXOffset = 0;        // profile offset inside the frame, paper mm
    int m_nYOffset = 0;
    int m_bLabelLines = 0;
    int m_bDrawGrid = 0;
    int m_bDrawVLines = 0;
    double m_dRulerGap = 0;    // ruler to band table header, paper mm
    int m_bRulerGrad = 0;
    int m_bGridGrad = 0;
    double m_dRulerGrad = 1.0; // metres of elevation
    double m_dGridGrad = 1.0;
    double m_dRulerSpan = 0;   // elevation span of one segment's ruler, m
    int m_bUseRulerTotal = 0;
    int m_nRulerStyle = 0;     // 0 one ruler height for all sheets, 1 adaptive
    int m_bLabelCurveEnds = 0;
};

// Wording and text style of the ground and design line labels.
struct DimFontStyle {
    DimFontStyle();
    CString m_strNatureLine;
    CString m_strDesignLine;
    CString m_strFontStyleN;
    CString m_strFontStyleD;
    double m_dAngleN = 0;
    double m_dAngleD = 0;
    double m_dTextHightN = 2.5;
    double m_dTextHightD = 2.5;
};

// One grade point row of the grade point table.
struct SQXSjBg {
    int bHasPrev = 0;
    int bHasNext = 0;
    int bHasCurve = 0;
    int nIndex = 0;
    double dStake = 0;
    double dElev = 0;
    double dRadius = 0;
    double dPrevStake = 0;
    double dPrevElev = 0;
    double dNextStake = 0;
    double dNextElev = 0;
    double dExternal = 0;
    double dTangent = 0;
    double dCurveStart = 0;
    double dCurveEnd = 0;
    double dGradeDiff = 0;
};

// The twelve profile layers, in the order loading makes them.
inline constexpr int kProfileLayerCount = 12;
extern const wchar_t* const kProfileLayers[kProfileLayerCount];
inline constexpr const wchar_t* kDesignLineLayer = L"纵断_设计线";
inline constexpr const wchar_t* kGroundLineLayer = L"纵断_地面线";
inline constexpr const wchar_t* kElevationGridLayer = L"纵断_高程网格";
inline constexpr const wchar_t* kHeaderLayer = L"纵断_表头";

// Kind codes of the entity tags.
enum SheetTag : short {
    kTagGroundLine = 1,
    kTagDesignLine = 2,
    kTagStructures = 3,
    kTagGrid = 4,
    kTagScaleSymbol = 5,
    kTagRuler = 6,
    kTagBandFrame = 7,
    // The band rows, and the junction ranges in the design elevation rows.
    kTagGradeBand = 20,
    kTagDesignElevationBand = 21,
    kTagJunctionRange = 21,
    kTagGroundElevationBand = 22,
    kTagCentreFillCutBand = 23,
    kTagFillCutVolumeBand = 24,
    kTagSpacingBand = 25,
    kTagStakeBand = 26,
    kTagIntersectionBand = 27,
    kTagHorizontalCurveBand = 28,
    kTagFillHeightBand = 29,
    kTagCutDepthBand = 30,
    kTagSuperelevationBand = 31,
    kTagBlankBand = 32,
    kTagVerticalCurveBand = 33,
    kTagGeologyBand = 34,
    kTagZigzagGutterBand = 35,
    kTagSubgradeElevationBand = 36,
};

// The band rows' lines and texts.
inline constexpr const wchar_t* kBandLineLayer = L"纵断_分栏线";
inline constexpr const wchar_t* kBandTextLayer = L"纵断_分栏文字";
// Paper millimetres from the band table's header (or the segment before)
// to a segment's first stake: the room of that stake's labels on its left.
inline constexpr double kBandInsetMm = 10;

// Where the labels of a segment's stakes stand in the per-stake rows of its
// band table, the same in every row: each stake's main label left of its
// line (the usual place), right of it (beside a stake too close on the
// left), or left out with its line (a stake between two too close to
// label, the least important one of them).
enum class LabelSide : signed char { Out = 0, Left = -1, Right = 1 };
struct StakeLabelSides {
    std::vector<double> stakes;
    std::vector<LabelSide> sides;
    // The side of a stake of the plan; Left for a stake it does not hold.
    LabelSide SideOf(double stake) const;
};

// The points of one segment: parallel lists of stakes and of the ground
// and design records (each list used when its file is set).
struct SegmentPoints {
    std::vector<double> stakes;
    std::vector<ZDM::CBgzData> ground;
    std::vector<ZDM::CBgsData> design;
    void Clear() {
        stakes.clear();
        ground.clear();
        design.clear();
    }
};

// What SplitSegment reports of a segment.
struct SegmentEnd {
    double lastStake = 0;
    ZDM::CBgzData lastGround;
    ZDM::CBgsData lastDesign;
    double rulerBase = 0;
    double stakeLength = 0;
};

// The ruler span question: the smallest acceptable span in, the span the
// user gave out; false when the user cancels. The module sets the dialog
// ("重新输入标尺的有效高度") at load; without one nothing is asked and the
// question counts as cancelled.
using RulerSpanQuestion = bool (*)(double minimum, double& span);
// Sets the question; returns the one set before.
RulerSpanQuestion SetRulerSpanQuestion(RulerSpanQuestion question);
RulerSpanQuestion GetRulerSpanQuestion();

// A band row's superelevation diagram: the diagram file drawn along
// [s0, sn] from `base` (the row's left end at its middle height) with
// `horizontalFactor` and `verticalFactor` drawing units a metre, the row
// `rowHeight` drawing units high, the numbers with `digits` decimals.
struct SuperelevationBandRequest {
    CString path;
    double horizontalFactor = 0;
    double verticalFactor = 0;
    double rowHeight = 0;
    bool zeroPad = false;
    int digits = 0;
    AcGePoint3d base;
    double s0 = 0;
    double sn = 0;
};
// The diagram drawer: every entity's id appended. The module sets the
// profile notes' diagram at load; without one the band keeps its bottom
// line.
using SuperelevationDiagram = void (*)(const SuperelevationBandRequest& request, AcDbObjectIdArray& ids);
// Sets the drawer; returns the one set before.
SuperelevationDiagram SetSuperelevationDiagram(SuperelevationDiagram diagram);

// A run's structures drawer, made when the run prepares its structures.
class SheetStructures {
public:
    virtual ~SheetStructures() = default;
    // The structures and join marks of the segment [s0, sn], drawn from
    // `origin` (the profile's point at s0 on the ruler's base elevation
    // `rulerBase`), the decks along `designLine` (the segment's design line;
    // the null id: none drawn); the ids made appended. True when a structure
    // record was taken.
    virtual bool Draw(const CZdmDraw& job, const AcGePoint3d& origin, double rulerBase, double s0, double sn,
                      AcDbObjectId designLine, AcDbObjectIdArray& ids) = 0;
};

// The drawers along a segment's profile: the design line (its id out), the
// stake remarks, the grade labels, the vertical curve labels, the line
// labels, the stake notes, and the maker of a run's structures drawer from
// the composite data (null when the job's elevations are not accepted). The
// module sets them at load; a drawer not set draws nothing.
struct ProfileLineDrawers {
    bool (*designLine)(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                       double rulerBase, AcDbObjectId& line) = nullptr;
    bool (*stakeRemarks)(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                         double rulerBase) = nullptr;
    bool (*gradeLabels)(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                        double rulerBase) = nullptr;
    int (*verticalCurveLabels)(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                               double rulerBase) = nullptr;
    void (*lineLabels)(CZdmDraw& job, AcDbObjectId groundLine, AcDbObjectId designLine) = nullptr;
    int (*stakeNotes)(CZdmDraw& job, const std::vector<ZDM::ZHInfo>& notes, const AcGePoint3d& origin,
                      const std::vector<double>& stakes, double rulerBase) = nullptr;
    std::unique_ptr<SheetStructures> (*structures)(const CZdmDraw& job, const ZDM::CXMLReadDZGZ& composite) = nullptr;
    // The elevation up to which the labels of the vertical curves over the
    // stake reach (their brackets and elements over the lines under them and
    // the grade points' marks); -infinity where no curve is over it. A
    // segment's ruler holds them under its top.
    double (*curveLabelsReach)(const CZdmDraw& job, double stake) = nullptr;
};
// Sets the drawers; returns the ones set before.
ProfileLineDrawers SetProfileLineDrawers(const ProfileLineDrawers& drawers);
const ProfileLineDrawers& GetProfileLineDrawers();

// Extends the grade points to the stake range with level points at its
// ends (nothing for an empty list).
void ExtendGradePoints(ZDM::CBgsDataArray& points, double startStake, double endStake);

// The sheet breaks of [start, end] for the settings: ascending, the first
// `start`, the last `end`; inner breaks floored to whole 10 m, except the
// first sheet's end stake when the settings ask for one.
std::vector<double> CutSheets(double start, double end, const ZdmDrawSet& set);

// What ends a run's sheet loop early: the user's ESC (eUserBreak) or
// another host error status. DrawSheet raises it on ESC before a segment.
struct SheetRunStopped {
    Acad::ErrorStatus status;
};

// The points of a sheet: the anchor (top-right corner of the band table's
// header column), the band origin, the ruler base and the profile origin.
struct SheetBasePoints {
    AcGePoint3d anchor;
    AcGePoint3d bandOrigin;
    AcGePoint3d rulerBase;
    AcGePoint3d profileOrigin;
};

class CZdmDraw {
public:
    CZdmDraw();
    virtual ~CZdmDraw();
    CZdmDraw(const CZdmDraw&) = delete;
    CZdmDraw& operator=(const CZdmDraw&) = delete;

    // --- tags ---
    // The object's extended data of the application m_strSheetHandle
    // replaced by the name and the kind code (opened for write when only
    // open for read); false when the host refuses it.
    bool TagObject(AcDbObject* object, short kind) const;
    bool TagEntity(AcDbObjectId id, short kind) const;
    bool TagEntities(const AcDbObjectIdArray& ids, short kind) const;

    // --- loading ---
    bool ReadBandTable();
    bool BuildGradePointTable(const ZDM::CZdmSjgFile& design, std::vector<SQXSjBg>& table) const;
    void FindLowestPoint();
    // The lowest point of the sag curve at `current`: on the parabola under
    // the parabolic formula, on the circle tangent to both grades otherwise;
    // false for a point that is no sag.
    static bool SagLowestPoint(const SQXSjBg& previous, const SQXSjBg& current, const SQXSjBg& next,
                               double& stake, double& elevation);
    bool CalcGroundPoints(const ZDM::CZdmZrgFile& ground, const std::vector<double>& stakes,
                          std::vector<ZDM::CBgzData>& records) const;
    bool CalcDesignPoints(const CString& path, const std::vector<double>& stakes,
                          std::vector<ZDM::CBgsData>& records);
    // The run's structures drawer made afresh from the composite data (the
    // module's maker); false, no structures drawn, without a ground or a
    // design file, without a readable composite data file or maker, or when
    // the maker does not accept the elevations.
    bool PrepareStructures();
    // The structures of the segment through the prepared drawer, every entity
    // tagged as structures; false with fewer than two stakes, without a
    // drawer, or when no structure record was taken.
    bool DrawStructures(const AcGePoint3d& origin, const std::vector<double>& stakes, double rulerBase,
                        AcDbObjectId designLine);
    bool ReadCentreLineCurves(const CString& jdFile, HhQx::CurveArray& curves) const;
    bool LoadData(const std::vector<double>& breaks);

    // --- segments and the ruler span ---
    bool CollectRangeData(double from, double to, SegmentPoints& out) const;
    bool SplitSegment(SegmentPoints& remaining, SegmentPoints& segment, SegmentEnd& end) const;
    bool NextSegmentBase(const SegmentPoints& points, size_t first, double& base) const;
    double MaxAdjacentSpan(const ZDM::CZdmZrgFile* ground, const ZDM::CZdmSjgFile* design,
                           const std::vector<double>& stakes) const;
    bool EnsureRulerSpan(const std::vector<double>& breaks, const std::vector<double>& stakes);

    // --- ruler, scale symbol, grid, ground line ---
    void DrawScaleSymbol(const AcGePoint3d& rulerBase) const;
    void DrawRuler(const AcGePoint3d& rulerBase, double baseElevation, AcGePoint3d& top) const;
    void DrawElevationGrid(const AcGePoint3d& origin, double stakeLength) const;
    bool AddWidthSegment(const AcGePoint3d& a, const AcGePoint3d& b, double width, AcDbObjectId& id) const;
    bool AddWidthPolyline(const std::vector<AcGePoint3d>& points, double width, AcDbObjectId& id) const;
    bool DrawGroundLine(const std::vector<double>& stakes, const AcGePoint3d& origin, const AcGePoint3d& anchor,
                        double baseElevation, const std::vector<ZDM::CBgzData>& ground, AcDbObjectId& id) const;
    // The vertices of the segment's ground line on the sheet: its ground at
    // its first and last stakes (`first`, `last`, each with its second
    // elevation) and the ground file's points between them; none with fewer
    // than two stakes.
    std::vector<AcGePoint3d> GroundLineVertices(const std::vector<double>& stakes, const AcGePoint3d& origin,
                                                double baseElevation, const ZDM::CBgzData& first,
                                                const ZDM::CBgzData& last) const;

    // --- the run ---
    // The interactive drawing of the sheets: true once the first corner
    // was picked (also when ESC or an error ended the sheets early); false
    // when loading or the prompts failed, nothing drawn.
    bool DrawProfile(bool bNoBorder);
    bool PickFirstCorner();
    AcGePoint3d DrawSheetBorder(CBorderManager& borders, const AcGePoint3d& at, double sheetStart,
                                double sheetEnd, int page, int pages);
    bool InsertAnchor(const AcGePoint3d& corner, AcDbObjectId& anchor);
    // One sheet from its corner; with the top of its border's drawing area
    // (`areaTop`, drawing units; none without a border) a ruler span too
    // tall for the area gives way on this sheet to the whole metres that
    // fit, the profile then broken into more segments, unless one step
    // between two stakes of the sheet needs more than their ruler holds
    // (the sheet then gets that step's span). `m_dSheetRulerSpan` tells the
    // span the sheet got.
    bool DrawSheet(const AcGePoint3d& corner, double sheetStart, double sheetEnd, bool structures,
                   AcGePoint3d& top, std::optional<double> areaTop = std::nullopt);
    // The ruler span of a sheet whose ruler base stands at `rulerBaseY`
    // under a drawing area's top, for the sheet's stakes.
    double SheetRulerSpan(double areaTop, double rulerBaseY, const std::vector<double>& stakes) const;
    // The anchor of a sheet corner and back; the sheet's points.
    AcGePoint3d CornerToOrigin(const AcGePoint3d& corner) const;
    AcGePoint3d OriginToCorner(const AcGePoint3d& anchor) const;
    SheetBasePoints GetSheetBasePoints(const AcGePoint3d& corner) const;
    // The sum of the band rows' heights, paper mm.
    double BandTableHeight() const;

    // --- the band table under a segment ---
    // The table's top line and its rows in band order, each drawer moving
    // the band origin down by its row; 0 (nothing drawn) for fewer than two
    // stakes or a segment without length, else 1.
    int DrawBandTable(const AcGePoint3d& bandTableOrigin, const AcGePoint3d& profileOrigin, double baseElevation,
                      const std::vector<double>& sheetStakes, const std::vector<ZDM::CBgzData>& groundRecords,
                      const std::vector<ZDM::CBgsData>& designRecords);
    // The drawers of the rows: each moves `origin` (the row's top-left
    // corner) to the row's bottom-left corner and draws the row between;
    // false when the row got only its frame.
    bool DrawGradeBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                       const std::vector<ZDM::CBgsData>& designRecords, AcGePoint3d& origin);
    // Codes 1 (A: on the curve, the grade line's in brackets), 14 (B: the
    // grade line's) and 17 (C: on the curve).
    bool DrawDesignElevationBand(int kindCode, double rowHeight, int digits, int zeroPad, double s0, double sn,
                                 const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                                 AcGePoint3d& origin);
    bool DrawGroundElevationBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                 const std::vector<ZDM::CBgzData>& groundRecords, double textOffset,
                                 AcGePoint3d& origin);
    bool DrawCentreFillCutBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                               const std::vector<ZDM::CBgzData>& groundRecords,
                               const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                               AcGePoint3d& origin);
    bool DrawFillCutVolumeBand(double rowHeight, double s0, double sn, AcGePoint3d& origin);
    bool DrawSpacingBand(double rowHeight, int digits, int zeroPad, const std::vector<double>& sheetStakes,
                         AcGePoint3d& origin);
    bool DrawStakeBand(double rowHeight, const std::vector<double>& sheetStakes, double textOffset,
                       const AcGePoint3d& profileOrigin, AcGePoint3d& origin);
    bool DrawFillHeightBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                            const std::vector<ZDM::CBgzData>& groundRecords,
                            const std::vector<ZDM::CBgsData>& designRecords, double textOffset, AcGePoint3d& origin);
    bool DrawCutDepthBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                          const std::vector<ZDM::CBgzData>& groundRecords,
                          const std::vector<ZDM::CBgsData>& designRecords, double textOffset, AcGePoint3d& origin);
    bool DrawVerticalCurveBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                               const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                               AcGePoint3d& origin);
    bool DrawSubgradeElevationBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                   const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                                   AcGePoint3d& origin);
    // The curvature diagram of the road's horizontal curves; false without
    // curves.
    bool DrawHorizontalCurveBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                 AcGePoint3d& origin);
    // The superelevation diagram file's diagram; false without the file.
    bool DrawSuperelevationBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                AcGePoint3d& origin);
    // The zigzag gutter of the `ordinal`-th gutter result file (counted from
    // 0 on each segment): false without its file or points on the segment.
    // A file its reader refuses (a format error, a word that is no number)
    // draws no gutter; the reader's message goes to the command line, once a
    // file in a run.
    bool DrawZigzagGutterBand(double rowHeight, int digits, int zeroPad, double s0, double sn, int ordinal,
                              AcGePoint3d& origin);
    // The geology notes' ranges with their texts.
    bool DrawGeologyBand(double rowHeight, double s0, double sn, AcGePoint3d& origin);
    // The first of `heights` (taken off the list; 0 when it is empty) added
    // to the design elevation at every stake.
    bool DrawBlankBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                       const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                       std::vector<double>& heights, AcGePoint3d& origin);
    // The junction row: the bottom line and, at every junction stake of
    // the segment, the junction's sketch on the row's middle line with its
    // numbered label above the design line, then the road itself across the
    // row; false (only the bottom line) without a design file or a stake
    // model. A junction found nowhere on the centre line is skipped.
    bool DrawIntersectionBand(double rowHeight, const AcGePoint3d& profileOrigin, double baseElevation, double s0,
                              double sn, AcGePoint3d& origin);
    // The notes of the junction ranges over the segment in the design
    // elevation row at `topLeft` (its top-left corner); `remaining` gets the
    // design records outside every range, the ones the row labels.
    void DrawIntersectionRanges(const AcGePoint3d& topLeft, double rowHeight,
                                const std::vector<ZDM::CBgsData>& designRecords,
                                std::vector<ZDM::CBgsData>& remaining) const;
    // A stake's label: shown with the broken chains, with the reference
    // stake and the stake code as the stake label settings ask.
    CString StakeLabel(double stake) const;
    // On the command line, once a run for each: the vertical curve at
    // `stake` has its labels under its segment's ruler top, over its grade
    // point, for want of ruler height.
    void ReportCurveLabelsWithoutRoom(double stake);
    // The sides of the labels of the segment's stakes (ascending, the
    // segment's ends first and last): no label covers another or stands
    // across another stake's line, none stands right of the last stake but
    // where the road goes on past it (a sheet break: there the last one's
    // may keep within a band inset on its right, as the first one's keep
    // within the band inset on its left); as few labels as
    // can be moved off their usual side, and left out only where moving
    // cannot make room: an ordinary stake before a segment's end, that
    // before a feature stake (a grade point, a vertical curve's end, a plan
    // curve's point, a junction), that before the road's ends.
    StakeLabelSides PlanStakeLabels(const std::vector<double>& stakes) const;
    // Whether the stake is one of the road's feature stakes named above.
    bool IsFeatureStake(double stake) const;
    // The room right of a segment's last stake for its labels: the band
    // inset where the road goes on past it, else none.
    double BandEndRoom(double lastStake) const;
    // How far the band's rows reach right of a segment's last stake: its
    // end room where the segment's plan puts the last stake's labels right
    // of its line, else nothing.
    double BandEndReach(double lastStake) const;
    // The design elevation at a design record: the grade line's plus the
    // vertical curve's ordinate at its stake.
    double DesignOnCurve(const ZDM::CBgsData& record) const;

    // --- sheet records on the anchor ---
    // "ZDTalbeHead_" + the current project's name + "_" + the stake code.
    CString SheetHeadApp() const;
    bool WriteSheetHead(AcDbObject* anchor, const ZdmDrawSet& set, const DimFontStyle& style, double sheetStart,
                        double sheetEnd, const CString& group) const;
    // Fills the settings, the label style, the file lists and paths and the
    // sheet range from what the record holds; false only when the anchor
    // cannot be opened.
    bool ReadSheetHead(AcDbObjectId anchor, ZdmDrawSet& set, DimFontStyle& style, double& sheetStart,
                       double& sheetEnd);
    bool ReadSheetRange(const AcDbObject* anchor, double& sheetStart, double& sheetEnd) const;
    // The ruler span the sheet of the anchor was drawn with.
    bool ReadSheetRulerSpan(const AcDbObject* anchor, double& span) const;
    bool WriteStakeInfo(AcDbObject* anchor, const std::vector<ZDM::ZHInfo>& stakeList,
                        const std::vector<double>& crossStakes, double dataEndStake, double startStake,
                        double endStake, const std::vector<double>& breaks) const;
    // False when the anchor cannot be opened or its stake list is missing.
    bool ReadStakeInfo(AcDbObjectId anchor, std::vector<ZDM::ZHInfo>& stakeList, std::vector<double>& crossStakes,
                       double& dataEndStake, double& startStake, double& endStake,
                       std::vector<double>& breaks) const;

    // The group identifier the run wrote in the head record; false without one.
    bool ReadSheetGroup(const AcDbObject* anchor, CString& group) const;

    // --- the redraw of drawn sheets ---
    // Whether a change of the data kind (the dynamic update's kinds)
    // concerns the sheets whose head record this job read; kinds 10, 11, 14
    // and 15, 16 adopt the project's composite data or superelevation
    // diagram file when the sheets were drawn without one.
    bool IsAffected(int kind);
    // Redraws the group's sheets in place from the current files (the job
    // prepared with the road's stake code, chains and stake model); false
    // when the change does not concern it or a sheet could not be redrawn
    // (that sheet then keeps what it had).
    bool RedrawGroup(const AcDbObjectIdArray& anchors, int kind);

    // The ruler's height (span and both margins) and its and the grid's
    // division, metres of elevation.
    double RulerHeight() const { return m_Set.m_dRulerSpan + m_Table.m_dTopMargin + m_Table.m_dBottomMargin; }
    double RulerDivision() const;
    double GridDivision() const;

    // --- inputs ---
    CString m_strStakeCode;
    CString m_strRoadName;
    CStringArray m_arrGroundFiles;
    CStringArray m_arrDesignFiles;
    CStringArray m_arrGutterFiles;
    CString m_strJdFile;
    CString m_strZdDataFile;
    CString m_strSuperDiagramFile;
    CString m_strSectionFile;
    CString m_strSuperFile;
    CString m_strWidenFile;
    int m_bSuperDiagramFound = 1;
    int m_bZdDataFound = 1;
    ZdmDrawSet m_Set;
    DimFontStyle m_LabelStyle;
    std::vector<ZDM::ZHInfo> m_arrStakeList;
    std::vector<double> m_arrCrossStakes;
    double m_dDataEndStake = 0;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    ZDM::CZdmZrgFile m_GroundFile;
    ZDM::CZdmSjgFile m_DesignFile;

    // --- derived ---
    BandRows m_arrBands;
    CString m_strSheetHandle;
    std::vector<double> m_arrPlainGradeStakes;
    double m_dLowestStake = 0;
    double m_dLowestElev = 0;
    AcGePoint3d m_ptFirstCorner;
    CString m_strGroundPath;
    CString m_strDesignPath;
    std::vector<SQXSjBg> m_arrGradePoints;
    CRoadElevTotal m_ElevTotal;
    BandTableSet m_Table;
    std::vector<double> m_arrBlankOffsets;
    double m_dScale = 0;
    double m_dHFactor = 0;
    double m_dVFactor = 0;
    std::vector<double> m_arrStakes;
    std::vector<ZDM::CBgzData> m_arrGroundPoints;
    std::vector<ZDM::CBgsData> m_arrDesignPoints;
    int m_nDimPrec = 3;
    double m_dTextHeight = 2.5;
    CBrokenChain m_BrokenChain;
    CRoadStake m_RoadStake;
    HhQx::CurveArray m_arrCurves;
    CStakeDimBaseSet m_StakeDimSet;
    // Of the profile composite data: the geology notes and the junctions'
    // vertical design ranges.
    std::vector<ZDM::DZData> m_arrGeology;
    std::vector<ZDM::JckData> m_arrJunctions;
    // Of the profile composite data: the custom stakes with their notes.
    std::vector<ZDM::ZHInfo> m_arrCustomStakes;
    // The structures drawer PrepareStructures made (none: no structures).
    std::unique_ptr<SheetStructures> m_pFormation;
    // The junctions numbered so far in this drawing run and the stake of
    // the last, so a junction on the boundary of two sheets keeps its number.
    int m_nCrossNo = 0;
    double m_dCrossNoStake = -99999.9;
    bool m_bUpdating = false;
    // The ruler span the last sheet drawn got (its record keeps it).
    double m_dSheetRulerSpan = 0;
    // The first stake found without a standard section was reported.
    bool m_bMissingSectionReported = false;
    // The gutter result files whose refusal was reported.
    std::vector<CString> m_refusedGutterFiles;
    // The grade points whose curve labels were reported without room.
    std::vector<double> m_curvesWithoutRoom;
    // The label sides of the segment whose band table is being drawn
    // (empty outside DrawBandTable: each row then plans its own stakes).
    StakeLabelSides m_labelSides;

private:
    // Low and high elevation of a point of the lists (whichever files are set).
    void PointExtremes(const SegmentPoints& points, size_t i, double& low, double& high) const;
    double RulerBaseOf(const SegmentPoints& points, size_t from, size_t to) const;
    // The base of the ruler a segment is drawn on: RulerBaseOf, taken up
    // into the bottom margin where the segment's lines or curve labels
    // stand over its span.
    double DrawnRulerBaseOf(const SegmentPoints& points) const;
    // How far (elevation) the vertical curves' labels over the stake reach
    // above the top margin of a ruler whose span ends there (the drawers'
    // curveLabelsReach less the top margin); -infinity without them.
    double CurveLabelsOverSpan(double stake) const;
    void AppendPoint(SegmentPoints& to, const SegmentPoints& from, size_t i) const;
    // List 2000 of the head record: the run's group and the sheet range (x
    // the start, y the end); false when it is missing or short.
    bool ReadHeadRange(const AcDbObject* anchor, CString& group, AcGePoint3d& range) const;
    // A gutter point's line, stake and elevation (and a gully's sign) in the
    // gutter row at `rowTopLeft`.
    void DrawGutterPoint(const AcGePoint3d& rowTopLeft, const ZDM::GullyOrShed& point, double s0, double rowHeight,
                         int digits, int zeroPad) const;
    // The slope from `previous` to `current` cut to [s0, sn], with its length
    // and grade; false when it is not drawn (two ridge points, no length,
    // wholly outside).
    bool DrawGutterSlope(const AcGePoint3d& rowTopLeft, const ZDM::GullyOrShed& previous,
                         const ZDM::GullyOrShed& current, double s0, double sn, double rowHeight, int digits,
                         int zeroPad) const;
    // The first stake of a run without a standard section, in a message
    // box (on the command line during an update); later ones are not.
    void ReportMissingSection(double stake);
};

} // namespace gradeworks

#pragma GCC visibility pop
