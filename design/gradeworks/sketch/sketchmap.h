// The profile sketch (纵草图) model: one road's profile drawn in model space
// with its ruler, head table, ground line, design line, reference points and
// grids. CVSectionSketchMap is a plain value built for one sketch operation:
// bound to the sketch in the drawing (SetSketchId), filled from the data
// files or from the records kept on the sketch's ruler polyline, worked on,
// written back and let go. Nothing of it outlives the operation except what
// was drawn or stored in the drawing.
//
// Sketch coordinates: x = base.x + 10 + (stake - start stake) * horizontal
// scale, y = base.y + (elevation - lowest ruler elevation) * vertical scale;
// stakes are continuous stakes, broken chains change only the stake texts.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/curvestakes.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/curves/curvedata.h"
#include "roadstore/brokenchain.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

class CWnd;


namespace gradeworks::sketch {

// The vertical section design dialog's settings as a sketch keeps them: 80
// raw little-endian bytes in the order and at the offsets of the members
// (the gaps carry nothing).
struct CVSDialogData {
    // 0 "自由拉坡", 1 "固定坡长", 2 "固定坡度(%)", 3 "关联参考点".
    std::int32_t m_nPullMode = 0;
    double m_dFixLength = 0;
    // Percent.
    double m_dFixGrade = 0;
    // The reference point list's selection, -1 for none.
    std::int32_t m_nRefPoint = -1;
    double m_dElevDiff = 0;
    bool m_bDrawGrid = false;
    bool m_bGridHJM = false;
    std::int32_t m_nGridHJM = 2;
    bool m_bGridSJM = false;
    std::int32_t m_nGridSJM = 2;
    bool m_bTuMianDianQuBPD = false;
    // The sketch shows the elevation band.
    bool m_bBiaoGao = false;
    bool m_bKaiXinTu = false;
    // 1 when the minimum grade length is shown: a new sketch without design
    // data then gets a grade line following the ground.
    std::uint8_t m_bFollowGround = 0;
    double m_dRRMinPC = 0;
    bool m_bFixPreGrade = false;

    static constexpr std::size_t kBytes = 80;
    using Bytes = std::array<unsigned char, kBytes>;
    // The stored form (gaps zero) and back.
    Bytes ToBytes() const;
    static CVSDialogData FromBytes(const Bytes& bytes);
};

// The sketch parameters, stored as "VSD_SKETCHPARAM".
struct SketchParam {
    int m_nRecordTag = 70;
    CString m_wcStakeCode;
    // Drawing units per metre of stake and of elevation.
    double m_dHScale = 1.0;
    double m_dVScale = 10.0;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    // The ruler's whole elevations.
    int m_nMinElev = 0;
    int m_nMaxElev = 0;
    AcDbObjectId m_idGroundLine;
    AcDbObjectId m_idDesignLine;
    AcDbObjectId m_idGcpMarker;
};

// One label of the stake band: its stake, design elevation and texts (null
// where not drawn).
struct StakeLabelRecord {
    double m_dStake = 0;
    double m_dDesignElev = 0;
    AcDbObjectId m_idStakeText;
    AcDbObjectId m_idGroundText;
    AcDbObjectId m_idDesignText;
    AcDbObjectId m_idFillCutText;
};

// Two labels are the same one: stakes within the stake precision, design
// elevations within the road's elevation tolerance.
bool IsSameLabel(const StakeLabelRecord& a, const StakeLabelRecord& b);

// One drawn reference point table.
struct RefPointRecord {
    double m_dStake = 0;
    AcDbObjectId m_idText;
    double m_dElev = 0;
};

// One restore point: when it was made (seconds since 1970 UTC), the grade
// points before the step, its description.
struct COperatorRecord {
    COperatorRecord();
    std::int64_t m_time = 0;
    ZDM::CZdmSjgFile m_sjgFile;
    CString m_strText;
};

// The application whose extended data tags a sketch's entities with the
// ruler's handle.
inline constexpr const wchar_t* kSketchTagApp = L"VSD_RULEHANDLE";

// The sketch's layers.
inline constexpr const wchar_t* kSketchLayerGround = L"纵草图-自然线";
inline constexpr const wchar_t* kSketchLayerDesign = L"纵草图-设计线";
inline constexpr const wchar_t* kSketchLayerCurve = L"纵草图-竖曲线";
inline constexpr const wchar_t* kSketchLayerHead = L"纵草图-表头";
inline constexpr const wchar_t* kSketchLayerRef = L"纵草图-参考点";
inline constexpr const wchar_t* kSketchLayerFeatures = L"纵草图-平曲线标注";
inline constexpr const wchar_t* kSketchLayerGrid = L"纵草图-网格线";
inline constexpr const wchar_t* kSketchLayerHGrid = L"纵草图-横向加密";
inline constexpr const wchar_t* kSketchLayerVGrid = L"纵草图-竖向加密";
inline constexpr const wchar_t* kSketchLayerPlanBand = L"纵草图-平曲线栏";
inline constexpr const wchar_t* kSketchLayerBase = L"纵草图-基点";

// The eleven sketch layers in creation order, each "CONTINUOUS", with its
// colour (-1: not set).
struct SketchLayer {
    const wchar_t* name;
    int colour;
};
inline constexpr std::array<SketchLayer, 11> kSketchLayers{{
    {kSketchLayerGround, 7},
    {kSketchLayerDesign, 7},
    {kSketchLayerCurve, 7},
    {kSketchLayerHead, 7},
    {kSketchLayerRef, 7},
    {kSketchLayerFeatures, 7},
    {kSketchLayerGrid, 251},
    {kSketchLayerHGrid, 249},
    {kSketchLayerVGrid, 249},
    {kSketchLayerPlanBand, 1},
    {kSketchLayerBase, -1},
}};

using StakeLabelList = CArray<StakeLabelRecord, const StakeLabelRecord&>;
using RefPointList = CArray<RefPointRecord, const RefPointRecord&>;
using EntStakeArray = CArray<ZDM::EntStake, const ZDM::EntStake&>;
using OperatorRecordArray = CArray<COperatorRecord, const COperatorRecord&>;

// The road's plan curves, from the IP file when `jdPath` names an existing
// file, else from the road's centre line in the drawing ("Axis" pieces of
// "DOZI_" and the code, matched literally). False with no curves when the
// file does not read, the centre line cannot be selected (`failure` then
// holds the command-line text saying why) or its curve data cannot be made.
bool ReadPlanCurves(const CString& jdPath, const CString& stakeCode,
                    CArray<HhQx::CQxData, const HhQx::CQxData&>& curves, CString& failure);

// The margins above and below the ground of a new sketch's ruler, keys
// "上限范围" and "下限范围" of section "纵断面设计" of the project's
// kvvrcfg.ini (made from the system copy when missing); a value of 0 or
// below, or no number, is 1. False, both 1, without a project copy.
bool ReadElevationMargins(int& upper, int& lower);
// The ruler's whole elevations over the ground (second elevations too):
// the lowest truncated less the lower margin, the highest truncated plus
// the upper one. False (a trace) for fewer than two ground points.
bool GetGroundElevationRange(const ZDM::CZdmZrgFile& ground, int& lowest, int& highest);

// Two designs are the same: as many grade change points, and each one's
// stake, elevation and radius within 0.001 of the other's.
bool IsSameBgsArray(const ZDM::CZdmSjgFile& a, const ZDM::CZdmSjgFile& b);
// A stake the point may take: beyond the one before and short of the one
// after, by more than the stake precision.
bool StakeKeepsOrder(const ZDM::CZdmSjgFile& data, int index, double stake);

// The first grade line of a design that has none, over the ground's
// points: a straight one from the first to the last (the last's second
// elevation where it has one), or one following the ground that changes
// grade only where the ground does, no closer than `minLength`.
void BuildStraightGrade(const ZDM::CZdmZrgFile& ground, ZDM::CZdmSjgFile& design);
void BuildGradeFromGround(const ZDM::CZdmZrgFile& ground, double minLength, ZDM::CZdmSjgFile& design);
// An entity of a sketch of the sketch-based design: tagged with
// kSketchTagApp, or the ruler holding the sketch's parameters.
bool IsSketchDesignEntity(const AcDbObjectId& id);

class CVSDesignLine;
struct PullGradeHooks;

// What a vertical curve drag shows of its grade data while it runs: the
// point's row in the design dialog's list.
using VCurveRowShow = std::function<void(const ZDM::CZdmSjgFile& data, int index)>;

class CVSectionSketchMap {
public:
    CVSectionSketchMap();
    CVSectionSketchMap(const CVSectionSketchMap&) = default;
    CVSectionSketchMap& operator=(const CVSectionSketchMap&) = default;
    virtual ~CVSectionSketchMap();

    // Ground, design, reference point and IP file; the design file list
    // replaces the stored one.
    void SetDataFilePaths(const CString& zrg, const CString& sjg, const CString& rfd, const CString& jd,
                          const CStringArray& sjgPaths);
    void GetDataFilePaths(CString& zrg, CString& sjg, CString& rfd, CString& jd, CStringArray& sjgPaths) const;
    ZDM::CZdmSjgFile* GetSjgFile() { return &m_sjgFile; }
    ZDM::CZdmZrgFile* GetZrgFile() { return &m_zrgFile; }
    void GetRfdData(ZDM::CRfdDataArray& points) const;
    void GetRefPointRecords(RefPointList& records) const;
    void GetStakeLabels(StakeLabelList& labels) const;
    void GetEntStakes(EntStakeArray& stakes) const;
    const CString& GetSjgFilePath() const { return m_strSjgPath; }
    void SetBasePoint(const AcGePoint3d& base) { m_ptBase = base; }
    const AcGePoint3d& GetBasePoint() const { return m_ptBase; }
    // The design line polyline (kept in the sketch parameters).
    AcDbObjectId GetDesignLineId() const { return m_param.m_idDesignLine; }
    void SetDesignLineId(const AcDbObjectId& id) { m_param.m_idDesignLine = id; }
    // The road's code; its broken chains are loaded (none when the road has
    // no chain file).
    void SetStakeCode(const CString& code);
    void SetSketchId(const AcDbObjectId& id) { m_idSketch = id; }
    AcDbObjectId GetSketchId() const { return m_idSketch; }
    void SetDialogData(const CVSDialogData& data) { m_dlgData = data; }
    void GetDialogData(CVSDialogData& data) const { data = m_dlgData; }

    // Tags the entity with the ruler's handle (extended data of
    // kSketchTagApp, its first 1000 string); an entity that does not open
    // for write is left alone, silently.
    void TagEntity(const AcDbObjectId& id) const;
    void TagEntities(const AcArray<AcDbObjectId>& ids) const;

    // The drawing point of a profile position and back.
    void StakeElevToPoint(double stake, double elevation, AcGePoint3d& point) const;
    void StakeElevToPoint(double stake, double elevation, AcGePoint2d& point) const;
    double XToStake(double x) const;
    double PointToElevation(const AcGePoint3d& point) const;

    // The sketch's records in the extension dictionary of its ruler
    // polyline. Writers report nothing; an empty label list, path or grid
    // list leaves its stored record. Readers of a damaged record (a chunk of
    // another size, a chain ending inside an entry) show the unknown-error
    // message and answer false with the member as it was.
    void WriteSketchRecords() const;
    void WriteSketchParam() const;
    void WriteDialogData() const;
    void WriteStakeLabels() const;
    void WriteGroundLine() const;
    void WriteDataFilePaths() const;
    void WriteGridRecords() const;
    void WriteMainGridRecord() const;
    void WriteHGridRecord() const;
    void WriteVGridRecord() const;
    // A densification's record taken away (its lines are gone).
    void RemoveHGridRecord() const;
    void RemoveVGridRecord() const;
    // False unless the sketch id is a polyline of the working drawing with
    // its record; sets the ruler's handle text.
    bool ReadSketchParam();
    bool ReadDialogData();
    // Sorted by stake.
    bool ReadStakeLabels();
    bool ReadGroundLine();
    // An absent record leaves its path; the design file list is appended to.
    void ReadDataFilePaths();
    // An absent record empties its list; a stored handle the drawing does
    // not hold gives a null id.
    void ReadGridRecords();
    void ReadMainGridRecord();
    void ReadHGridRecord();
    void ReadVGridRecord();

    // Reads the ground line (its stakes the sketch's range), the design
    // grade points (two points stretched over the range; fewer, none), the
    // further design lines of the list after its first and the reference
    // points. False after a message box when the ground is missing or has
    // fewer than two points, or when the reader refuses the design file (a
    // word that is no number, its lines named); a design or reference point
    // file that does not read otherwise is named on the command line and
    // counts as empty.
    bool ReadDataFiles();
    // A grade line when the design has none (following the ground when the
    // dialog shows the minimum grade length, else straight), the ruler's
    // range, the text style and the sketch layers. False without a range.
    bool InitSketchData();
    void BuildGradeFromGround();
    void BuildStraightGrade();

    // Fills the model from the sketch's records (and the design line's):
    // false when the ruler, its parameters, its dialog settings or its
    // stake labels cannot be read; a missing ground line is an empty one.
    bool Prepare();
    // Finds the sketch of the current drawing (the only one, the only one in
    // view, or the one the user picks: its ruler or an entity tagged with
    // it) and prepares it.
    bool LoadFromDrawing();
    // The ruler polyline's start point becomes the base point (kept when the
    // ruler does not open); returns it.
    AcGePoint3d UpdateBasePoint();

    // Draws the new sketch whose stake code, data, dialog settings and base
    // point are set: the ruler, the head table with its bands, the ground
    // line, the reference point tables, the grids when the settings have
    // them, the design line and the further design lines; then writes its
    // records onto the ruler. False (a trace, nothing drawn) when the
    // sketch data cannot be initialised.
    bool DrawSketch();

    // Drawing a new sketch into model space. Every entity but the ruler
    // polyline is tagged with the ruler's handle. The ruler: the frame
    // polyline (it becomes the sketch id and gives the handle), its half bars
    // and its elevation texts.
    void DrawRuler();
    // The head table's titles and title column ("直线及平曲线", "桩号", and
    // with the elevation band "设计标高", "自然标高", "填挖高").
    void DrawHeadTitles();
    // The head table's row lines over the stake range.
    void DrawHeadRows();
    // The ground polyline (colour 1); nothing with fewer than two points.
    void DrawGroundLine();
    // A circle, a leader and a table above the ruler for each reference
    // point; the design-minus-reference value, where the design reaches
    // the point's stake, is recorded in the reference point records.
    void DrawRefPoints();
    // A vertical text (height as given, middle baseline at the position) on
    // the head layer in the sketch's text style, tagged.
    void AddVerticalText(const AcGePoint3d& position, const CString& text, double height, AcDbObjectId& id);
    // The stake text of each grade point in the stake row, recorded.
    void LabelGradePoints();

    // The sketch's design line drawn from its grade data, ground,
    // reference points, labels and plan curve elements.
    void DrawDesignLine();

    // The stake band's labels. The position of the first label at the stake
    // (within the stake precision) with the design elevation (within
    // 0.001), else the list's size.
    int FindStakeLabel(double stake, double designElevation) const;
    // A label of the stake, with the design, ground and fill-cut texts when
    // the sketch shows the elevation band, appended unsorted. Without force
    // an existing label is refused with a trace; false then.
    bool AddStakeLabel(double stake, double designElevation, bool force);
    // Erases the label's texts and drops it; false when there is none.
    bool RemoveStakeLabel(double stake, double designElevation);
    // After the grade line between the labelled stakes changed: the labels
    // from one to the other get the new design elevations, the grade points
    // between them their labels, the list its stake order. Nothing without
    // a label at either end.
    void RelabelRange(double fromStake, double toStake);

    // Editing the design point by point, on a prepared sketch. The drawing
    // point of the design line's origin: the base point moved by 10 along x.
    AcGePoint3d DesignLineOrigin() const;
    // After one grade change point changed: the radii limited around it (its
    // interior neighbours first; for the first point only the second, for
    // the last only the one before it, nothing with two points), the design
    // line drawn anew and the sketch's design taken from it, the stake
    // labels rebuilt from the curve before the previous point to the curve
    // after the next one (from the first or to the last point's own stake
    // at the ends) and written, the marker on the point. Nothing for an
    // index outside the points.
    void RedrawDesignLine(int index);
    // The point's stake set, its stake label moved to it, then
    // RedrawDesignLine; false, and nothing changed, for an index outside the
    // points or a stake at or beyond a neighbour's (StakeKeepsOrder).
    bool EditGcpStake(int index, double stake);
    // Every interior radius limited, the whole line drawn anew, the labels
    // from the first to the last rebuilt and written.
    void RebuildDesignLine();
    // The marker block "dl-c" on the point (the recorded one moved, else a
    // new one inserted and recorded), scaled to the view height / 15, and
    // the view from the previous to the next point.
    void ShowGcpMarker(int index);
    // The recorded marker erased; its id stays.
    void EraseGcpMarker();
    void ZoomToGcp(int index) const;
    // The vertical curve of an interior point dragged or typed
    // (vcurvedrag.h; the refusal's box owned by owner, the row shown while
    // dragging), drawn and recorded; the stake labels over the curve's reach
    // rebuilt and written. False, and nothing changed, for an end point, a
    // point without a drawn record, one that allows no curve and a cancel.
    bool DesignVerticalCurve(int index, CWnd* owner, const VCurveRowShow& showRow);
    // One dynamic pull of the design line (gradepull.h, CVSDesignLine::Drag)
    // and the sketch's records written after it whatever it gave; true when
    // the grade line changed (the sketch then holds it).
    bool DynamicPullGrade(const PullGradeHooks& hooks);
    // Ground minus design elevation (curves included) at the point's stake,
    // and the ground; false for an index past the sketch's own points or
    // where either elevation is missing. The second form takes the design.
    bool GetFillCutAtGcp(int index, double& cut, double& ground) const;
    bool GetFillCutAtGcp(const ZDM::CZdmSjgFile& data, int index, double& cut, double& ground) const;
    // The lines the fill and cut areas are taken between (fillcut.h): the
    // design line's drawing points with its vertical curves sampled (false
    // for a design without points), and the vertices of the drawn ground
    // line (none when it does not open).
    bool BuildDesignProfilePoints(AcGePoint3dArray& points) const;
    void GetGroundLinePoints(AcGePoint3dArray& points) const;
    // Drawing units per metre of stake and of elevation.
    double GetHScale() const { return m_param.m_dHScale; }
    double GetVScale() const { return m_param.m_dVScale; }
    // A grade change point picked on the drawing (the ends noted and asked
    // again): a point within 9 units across and 9 / vertical scale up,
    // else the nearer point of the segment picked in (the later on a tie).
    // False with fewer than three points (a box), on cancel or Enter.
    bool SelectGcp(int& index) const;

    // The restore points. A record of the design before the step, added
    // unless it equals the last one's; true when added (and saved).
    bool PushUndo(const CString& text, const ZDM::CZdmSjgFile& before);
    bool AddOperatorRecord(const COperatorRecord& record);
    // The record and every later one dropped and saved; false for an index
    // that names none.
    bool DropOperatorRecordsFrom(int index);
    // Every record dropped (no "VSD_UNDODATA" left).
    void ClearOperatorRecords();
    int OperatorRecordCount() const { return static_cast<int>(m_arrOperatorRecord.GetSize()); }

    // The restore points, oldest first, in "VSD_UNDODATA" (no record
    // without any). Loading replaces them; a damaged record (a time chunk
    // other than 8 bytes, a point chunk other than 32, a chain ending inside
    // a record) shows the unknown-error message, answers false and keeps
    // them; a record without its point count is dropped.
    void SaveUndoData() const;
    bool LoadUndoData();
    void GetOperatorRecords(OperatorRecordArray& records) const { records.Copy(m_arrOperatorRecord); }

    // Each further design line of the list drawn over the sketch's stake
    // range.
    void DrawOtherDesignLines();

    // The road's plan curves. True when the IP file names an existing file.
    bool HasIpFile() const;
    // Whether the current drawing holds pieces of the road's centre line.
    bool HoldsCentreLine() const;
    // The curves from the IP file, else from the road's centre line in the
    // drawing ("Axis" pieces of "DOZI_" and the code, matched literally),
    // and their arcs and spirals over the sketch's stakes, in stake order.
    // False with no curves when the file does not read or the curve data
    // cannot be made; a centre line that cannot be selected is explained in
    // a balloon over the command line.
    bool LoadPlanCurves();
    // The element records in ascending start stake; true.
    bool SortEntStakes();
    // Whether the curves span the sketch's stake range (within twice the
    // stake precision); true without curves.
    bool CheckPlanCurveLength() const;

    // The head table's two upper rows: the plan curve band (the road
    // library's curvature diagram in its profile band mode, tagged) and the
    // stake band's labels at the grade points, at both ends of every curve
    // element (with a tick through the plan curve band), at the whole
    // multiples of the stake label interval and at the broken chains (with
    // a mark rising from the head table and its chain text). A stake already
    // labelled is not labelled again.
    void DrawPlanCurveBand();
    void DrawBands();

    // The grids (gridding.h) of a new sketch by its dialog settings: the
    // main grid when it is on, then each densification that is on with its
    // count; tagged and recorded.
    void DrawGrids();
    // The dialog's grid switches, on a prepared sketch only (nothing after a
    // failed Prepare). The main grid is drawn once and then shown or
    // hidden; hiding it erases both densifications. A densification is
    // drawn with the current count when switched on and erased, its list
    // and record emptied, when switched off.
    void SwitchMainGrid(bool on);
    void SwitchHGrid(bool on);
    void SwitchVGrid(bool on);

protected:
    // The design line draws into the sketch: its scales, its grade data,
    // its design line's id and its text style.
    friend class CVSDesignLine;

    AcGePoint3d m_ptBase;
    AcDbObjectId m_idSketch;
    CString m_strSketchHandle;
    SketchParam m_param;
    CVSDialogData m_dlgData;
    StakeLabelList m_arrStakeLabel;
    CString m_strZrgPath;
    CString m_strSjgPath;
    CString m_strRfdPath;
    CString m_strJdPath;
    CStringArray m_arrSjgPath;
    ZDM::CZdmZrgFile m_zrgFile;
    ZDM::CZdmSjgFile m_sjgFile;
    CArray<ZDM::CZdmSjgFile, const ZDM::CZdmSjgFile&> m_arrOtherSjg;
    ZDM::CRfdDataArray m_arrRfd;
    CArray<HhQx::CQxData, const HhQx::CQxData&> m_arrQxData;
    EntStakeArray m_arrEntStake;
    RefPointList m_arrRefPoint;
    AcDbObjectId m_idTextStyle;
    AcArray<AcDbObjectId> m_arrMainGridId{0, 8};
    AcArray<AcDbObjectId> m_arrHGridId{0, 8};
    AcArray<AcDbObjectId> m_arrVGridId{0, 8};
    CBrokenChain m_brokenChain;
    OperatorRecordArray m_arrOperatorRecord;
    // The last Prepare succeeded.
    bool m_bPrepared = false;
};

} // namespace gradeworks::sketch

#pragma GCC visibility pop
