// The zigzag gutter sketch (街沟草图): a ruler of elevations, the kerb top
// line and the saw-tooth gutter line drawn ten times exaggerated, and the
// header band below them. The drawing is the design's only store between
// commands: the ruler polyline (layer "街沟草图-表头") carries the sketch's
// records in its extension dictionary, and every other entity of the sketch
// carries the ruler's handle ("ZZC_RULEHANDLE").
//
// CZZCSketchMap is the in-memory view of one sketch for one command: bound
// to a ruler, its records read, worked on, written back and let go.
//
// Coordinates: x = (stake - start stake) * horizontal scale + base.x,
// y = (elevation - minimum height) * vertical scale + base.y.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/sectiondata/curvestakes.h"
#include "roadcore/sectiondata/gutterfile.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/cgjkdata.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class AcDbEntity;

namespace sawgutter {

// The records' keys and the applications of the sketch.
inline constexpr const wchar_t* kSketchParamKey = L"ZZC_SKETCHPARAM";
inline constexpr const wchar_t* kBgsPathKey = L"ZZC_FILESPATH_BGS";
inline constexpr const wchar_t* kHdmPathKey = L"ZZC_FILESPATH_HDM";
inline constexpr const wchar_t* kCgPathKey = L"ZZC_FILESPATH_CG";
inline constexpr const wchar_t* kJkPathKey = L"ZZC_FILESPATH_JK";
inline constexpr const wchar_t* kJgPathKey = L"ZZC_FILESPATH_JG";
inline constexpr const wchar_t* kSegDataKey = L"ZZC_SEGDATA";
inline constexpr const wchar_t* kDesignLineKey = L"ZZC_DESIGNLINEAPP";
inline constexpr const wchar_t* kOtherEntitiesKey = L"ZZC_ALLOTHERARR";
inline constexpr const wchar_t* kRulerPiecesKey = L"ZZC_RULEHANDLE";
inline constexpr const wchar_t* kAxisDistKey = L"ZZC_AXISDIST";
// The tag of every sketch entity but the ruler: one 1000 item, the ruler's
// handle.
inline constexpr const wchar_t* kRulerTagApp = L"ZZC_RULEHANDLE";
// Read only: older tags naming the ruler.
inline constexpr const wchar_t* kDesignLineApp = L"ZZC_DESIGNLINEAPP";
inline constexpr const wchar_t* kTableHeadApp = L"ZZC_TABHEADAPP";

// The sketch's layers.
inline constexpr const wchar_t* kHeadLayer = L"街沟草图-表头";
inline constexpr const wchar_t* kKerbLayer = L"街沟草图-缘石设计线";
inline constexpr const wchar_t* kDesignLayer = L"街沟草图-街沟设计线";
inline constexpr const wchar_t* kPlanBandLayer = L"街沟草图-平曲线栏";
// The block library and its two blocks of the sketch.
inline constexpr const wchar_t* kBlockLibrary = L"zzcblocks.dwg";
inline constexpr const wchar_t* kSketchGullyBlock = L"草图雨水口";
inline constexpr const wchar_t* kPlanGullyBlock = L"2型雨水口";
// The user copy of the block library (found without regard to case), copied
// from the install copy when it is missing; false, after the box naming the
// install copy, when neither exists.
bool EnsureBlockLibrary(CString& path);
// The header band: four bands of this height below the base point, their
// titles in a column this wide left of it.
inline constexpr double kBandHeight = 15.0;
inline constexpr double kTitleWidth = 45.0;

// Spacings and kerb exposures of two segments are the same within this
// (a tenth of a millimetre).
inline constexpr double kSameSegmentValue = 0.0001;

// The sketch parameter block: 128 little-endian bytes, as "ZZC_SKETCHPARAM"
// stores them.
struct SketchParamBlock {
    static constexpr std::size_t kBytes = 128;
    static constexpr std::size_t kTextBytes = 32;
    std::int32_t version = 70;
    std::int32_t designPosition = 1;
    // Zero-terminated ANSI text (the system code page).
    std::array<char, kTextBytes> stakeCode{};
    std::array<char, kTextBytes> roadName{};
    double hScale = 1.0;
    double vScale = 10.0;
    double startStake = 0;
    double endStake = 0;
    std::int32_t minHeight = 0;
    std::int32_t maxHeight = 0;
    double minGrade = 0.0003;
    bool fromFiles = true;

    using Bytes = std::array<unsigned char, kBytes>;
    // The stored form; the padding (bytes 121 to 127) is zero.
    Bytes ToBytes() const;
    static SketchParamBlock FromBytes(const Bytes& bytes);
};

// The longest stake code or road name the block keeps, in ANSI bytes.
inline constexpr std::size_t kMostNameBytes = SketchParamBlock::kTextBytes - 1;
// The text in the system code page when it fits the block's field with its
// terminator; false otherwise.
bool FitsNameField(const CString& text);

// One segment of the gutter.
class CZZCSegData {
public:
    CZZCSegData() = default;
    // Same version and layout mode, stakes within the stake tolerance,
    // spacing and exposures within kSameSegmentValue, same watershed flag,
    // the same ids in the same order; the index is not compared.
    bool operator==(const CZZCSegData& other) const;
    bool operator!=(const CZZCSegData& other) const { return !(*this == other); }

    int m_nVersion = 70;
    double m_dStartStk = 0;
    double m_dEndStk = 0;
    double m_dGullySpace = 40.0;
    double m_dGullyOutH = 0.18;
    bool m_bIsHaveShed = true;
    double m_dShedOutH = 0.12;
    // 0 from the lowest point to both sides, 1 forwards from the start, 2
    // backwards from the end.
    int m_nPartitionType = 0;
    // The segment's place in the list when it was written.
    int m_nIndex = 0;
    AcDbObjectIdArray m_arrPointIds;
    AcDbObjectIdArray m_arrOtherIds;
};

using SegDataArray = std::vector<CZZCSegData>;

// Writes the ids' handles as the owner's record of that key, one 32-byte
// chunk an entity (zero-terminated, zero-padded); ids that do not open are
// left out. The old record is removed first; an empty list leaves none.
// False when the database refused the record.
bool WriteHandleList(const AcDbObjectIdArray& ids, AcDbObjectId owner, const wchar_t* key);
// The ids of the owner's record of that key: a chunk's text ends at its
// zero or after 32 bytes; an empty text or "0" is traced ("\n 句柄为空") and
// left out, as is a handle the drawing lacks ("\n 转换句柄失败"). True when
// at least one id results.
bool ReadHandleList(AcDbObjectIdArray& ids, AcDbObjectId owner, const wchar_t* key);

// The stake tolerance of the gutter module: one unit of the drawing's last
// dimension decimal.
double StakeTolerance();

class CZZCSketchMap {
public:
    CZZCSketchMap();
    virtual ~CZZCSketchMap();
    CZZCSketchMap(const CZZCSketchMap&) = delete;
    CZZCSketchMap& operator=(const CZZCSketchMap&) = delete;

    // --- fields --------------------------------------------------------------
    void SetBasePoint(const AcGePoint3d& point) { m_ptBase = point; }
    const AcGePoint3d& GetBasePoint() const { return m_ptBase; }
    // Also the broken-chain table's stake code.
    void SetStakeCode(const CString& code);
    const CString& GetStakeCode() const { return m_strStakeCode; }
    void SetRoadName(const CString& name) { m_strRoadName = name; }
    const CString& GetRoadName() const { return m_strRoadName; }
    // The five paths; the scales back to 1 and 10.
    void SetDataFiles(const CString& bgs, const CString& hdm, const CString& cg, const CString& jk,
                      const CString& jg);
    const CString& GetBgsFile() const { return m_strBgsFile; }
    const CString& GetHdmFile() const { return m_strHdmFile; }
    const CString& GetCgFile() const { return m_strCgFile; }
    const CString& GetJkFile() const { return m_strJkFile; }
    const CString& GetJgFile() const { return m_strJgFile; }
    void SetMinGrade(double fraction) { m_dMinGrade = fraction; }
    double GetMinGrade() const { return m_dMinGrade; }
    double GetHScale() const { return m_dHScale; }
    double GetVScale() const { return m_dVScale; }
    void SetDesignPosition(int index) { m_nDesignPosition = index; }
    int GetDesignPosition() const { return m_nDesignPosition; }
    void SetStakeRange(double start, double end);
    double GetStartStake() const { return m_dStartStake; }
    double GetEndStake() const { return m_dEndStake; }
    void SetHeightRange(int minimum, int maximum);
    int GetMinHeight() const { return m_nMinHeight; }
    int GetMaxHeight() const { return m_nMaxHeight; }
    void SetFromFiles(bool fromFiles) { m_bFromFiles = fromFiles; }
    bool IsFromFiles() const { return m_bFromFiles; }
    void SetRulerId(AcDbObjectId id) { m_idRuler = id; }
    AcDbObjectId GetRulerId() const { return m_idRuler; }
    const CString& GetRulerHandle() const { return m_strRulerHandle; }
    int GetDimPrecision() const { return m_nPrecision; }
    const CString& GetNumberFormat() const { return m_strNumberFormat; }

    double XToStake(const AcGePoint3d& point) const;
    double YToElevation(const AcGePoint3d& point) const;
    AcGePoint3d ToDrawingPoint(double stake, double elevation) const;
    // The fields as the parameter block (what WriteSketchParam stores);
    // false when the stake code or the road name does not fit (the road name
    // is then cut at a character boundary, the code is never cut).
    bool GetSketchParam(SketchParamBlock& block) const;

    // --- records -----------------------------------------------------------
    // False when the stake code does not fit or the database refused.
    bool WriteSketchParam() const;
    // Binds to the ruler (null: the one set) and reads its parameters; false
    // when the record is missing, empty or damaged (an item shorter than
    // 128 bytes). Sets the ruler handle and the base point.
    bool ReadSketchParam(AcDbObjectId ruler = AcDbObjectId());
    // The ruler's first vertex becomes the base point when the ruler opens.
    AcGePoint3d GetRulerBasePoint();
    // Each path's record: written for a path, removed for an empty one.
    bool WriteFilePaths() const;
    // Each record present gives its path; an absent one leaves it.
    void ReadFilePaths();
    // Segment n of the owner (its record, its point symbols and other
    // entities); false without the record. A missing handle list reads as
    // an empty list.
    static bool ReadSegmentRecord(AcDbObjectId owner, int n, CZZCSegData& segment);
    // Segments 0, 1, 2, ... until a record is missing; true when any.
    static bool ReadSegments(AcDbObjectId owner, SegDataArray& segments);
    bool LoadSegments(SegDataArray& segments) const { return ReadSegments(m_idRuler, segments); }
    // Removes every segment record and handle list of the owner, then writes
    // the list under 0, 1, 2, ...; false when the database refused a record.
    static bool WriteSegments(AcDbObjectId owner, const SegDataArray& segments);
    bool SaveSegments() const { return WriteSegments(m_idRuler, m_segments); }
    void GetSegments(SegDataArray& segments) const { segments = m_segments; }
    SegDataArray& Segments() { return m_segments; }
    // Erases the segment's entities, drops the first segment of the same
    // stakes from the list and rewrites the records.
    bool DeleteSegment(const CZZCSegData& segment);
    // Erases the entities of both lists that belong to this sketch (tagged
    // with its ruler, or plan gullies); others are traced and kept.
    void EraseSegmentEntities(const CZZCSegData& segment) const;
    // Where a stake lies among the segments (sorted by start first): 1 before
    // the first, 2 after the last, 3 inside one, 4 in a gap (segment the one
    // before, next the one after). False without segments.
    bool LocateStakeInSegments(double stake, int& position, CZZCSegData& segment, CZZCSegData& next);
    // The first segment whose point symbols hold the id.
    bool FindSegmentOfPoint(AcDbObjectId id, CZZCSegData& segment) const;
    // ReadSketchParam, then the segments; the trace says "\n读取标尺参数失败!"
    // or "\n没有分段信息!".
    bool LoadFromRuler(AcDbObjectId ruler = AcDbObjectId());
    // Sets the entity's "ZZC_RULEHANDLE" to this sketch's ruler handle.
    void TagWithRuler(AcDbObjectId id) const;
    // The "ZZC_AXISDIST" record: written from the list (an empty list leaves
    // no record), read back (false when missing or damaged: a chunk that is
    // not a multiple of 16 bytes).
    bool WriteAxisDist(const std::vector<ZDM::StakeAndDist>& list) const;
    bool ReadAxisDist(std::vector<ZDM::StakeAndDist>& list) const;

    // --- drawing ------------------------------------------------------------
    // The user copy of the block library (the install copy copied there
    // when missing; an error box when that is missing too), then its two
    // blocks into the drawing. False without the sketch's gully block.
    bool LoadBlocks();
    AcDbObjectId GetSketchGullyBlock() const { return m_idSketchGullyBlock; }
    AcDbObjectId GetPlanGullyBlock() const { return m_idPlanGullyBlock; }
    // Draws the whole sketch at the base point and writes its records; false
    // when it cannot be prepared (nothing drawn then).
    bool DrawSketch();
    bool PrepareDrawing();
    bool ReadRoadData();
    void CalcHeightRange();
    void ReadResultFile();
    void DrawRuler();
    // The ruler's strips and numbers, listed on it ("ZZC_RULEHANDLE").
    void DrawRulerPieces();
    // The ruler kept and reshaped to the new heights: new strips and
    // numbers drawn and listed, then the old ones erased; false when the
    // ruler or its list of pieces cannot be had.
    bool ReshapeRuler(int minimum, int maximum);
    void DrawHeaderTitles();
    void DrawBandLines();
    void DrawStakeBand();
    void DrawGradeBand();
    // The road's plan curves from its centre line in the drawing ("Axis",
    // "DOZI_" and the stake code) and their curved elements' stake ranges.
    bool LoadPlanCurves();
    // The plan curves cover the sketch's stakes (true without curves).
    bool CheckPlanCurveLength() const;
    void DrawPlanCurveBand();
    // The kerb top line from the road's data (pieces where it is found) and
    // the distances from the centre line; false with too few stakes.
    bool CalcKerbTopLine();
    // The segments of the loaded result drawn and appended.
    void DrawResultSegments();
    // A segment's points drawn into the sketch, their ids into the record.
    void DrawSegment(ZDM::CZZCSegMent points, CZZCSegData& segment);
    // The segment's points read back from its point symbols.
    bool ReadSegmentPoints(const CZZCSegData& segment, ZDM::CZZCSegMent& points) const;
    AcDbObjectId DrawSketchPoint(const ZDM::GullyOrShed& point);
    AcDbObjectId DrawBandPoint(const ZDM::GullyOrShed& point);
    // A type II gully on the plan beside the road; null for a watershed, a
    // missing block or a stake the road cannot place.
    AcDbObjectId DrawPlanGully(double stake, double elevation, int kind, const std::vector<ZDM::StakeAndDist>& list);
    // Where the gullies of the points stand on the plan (those the road can
    // place).
    std::vector<AcGePoint3d> PlanGullyPlaces(const ZDM::CZZCSegMent& points,
                                             const std::vector<ZDM::StakeAndDist>& list) const;
    // The stakes at multiples of the profile bands' interval inside each
    // vertical curve.
    void ReadCurveStakes(std::vector<double>& stakes) const;
    // The interval from the first line of the band settings file (its
    // seventh word); 0 when the file is not to be had.
    static double ReadCurveInterval();

    ZDM::CZdmSjgFile& DesignElevations() { return m_sjgFile; }
    HDM::CHdmDataFile& Sections() { return m_hdmFile; }
    CArray<CgJk::RoadSuper, const CgJk::RoadSuper&>& Supers() { return m_arrSuper; }
    CArray<CgJk::RoadWiden, const CgJk::RoadWiden&>& Widens() { return m_arrWiden; }
    ZDM::CZZCData& Result() { return m_zzcData; }

    // --- finding and reading back ------------------------------------------
    // The sketch of the drawing: the only ruler, the only one in view, or the
    // one the user picks ("\n请选择草图:"); loaded.
    bool FindSketch();
    // Asks for an entity of a sketch, loads that sketch and gives the
    // segment at the picked stake.
    bool PickSegment(const CString& prompt, CZZCSegData& segment);
    // The kerb top polylines of this sketch.
    bool FindKerbLines(AcDbObjectIdArray& ids) const;
    // The kerb top where the vertical through x meets exactly one kerb line.
    bool KerbElevationAtX(double x, double& elevation, AcDbObjectId& line) const;
    bool KerbElevationAtStake(double stake, double& elevation, AcDbObjectId& line) const;
    // Where the kerb top bends: (stake, elevation) of every vertex of this
    // sketch's kerb top lines, by stake.
    std::vector<std::pair<double, double>> KerbBends() const;
    // The gutter bottom is straight from a to b while the kerb top may bend
    // between them. At a bend strictly inside the stretch the bottom must lie
    // below the kerb top by no less than the smaller and no more than the
    // larger of the segment's two exposures (or of the ends' own depths,
    // where an adjustment moved them), and never above it. The worst bend
    // that breaks this and the depth there; false when none does.
    bool FindDepthFault(const std::vector<std::pair<double, double>>& bends, const CZZCSegData& segment,
                        const ZDM::GullyOrShed& a, const ZDM::GullyOrShed& b, double& stake, double& depth) const;
    // A point symbol of a stored segment at the stake's x.
    bool FindPointSymbolAtStake(double stake, AcDbObjectId& symbol, int& kind, AcGePoint3d& point) const;
    // Stake and elevation of a watershed circle or gully block, in the record
    // of the plan curve ranges: the stake as m_dStartStake, the elevation as
    // m_dEndStake, m_bArc true for a gully (false: a watershed).
    bool GetPointStake(AcDbObjectId id, ZDM::EntStake& point) const;
    // The line of the list whose ends are the two points, in either order.
    static bool FindLineByEnds(const AcDbObjectIdArray& ids, const AcGePoint3d& a, const AcGePoint3d& b,
                               AcDbObjectId& line);
    // Kinds (1 gully, 0 watershed) on both sides of a stake strictly inside
    // the segment's points.
    static bool NeighbourKindsAround(ZDM::CZZCSegMent segment, double stake, int& before, int& after);
    // Kinds before and after the point at the stake.
    static bool NeighbourKindsAt(ZDM::CZZCSegMent segment, double stake, int& before, int& after);

protected:
    AcGePoint3d m_ptBase;
    AcDbObjectId m_idRuler;
    CString m_strStakeCode;
    CString m_strRoadName;
    CString m_strRulerHandle;
    CStringArray m_arrBandTitles;
    int m_nPrecision = 3;
    CString m_strNumberFormat;
    double m_dTextHeight = 2.5;
    double m_dHScale = 1.0;
    double m_dVScale = 10.0;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    double m_dMinGrade = 0.0003;
    int m_nMaxHeight = 0;
    int m_nMinHeight = 0;
    int m_nDesignPosition = 1;
    CString m_strBgsFile;
    CString m_strHdmFile;
    CString m_strCgFile;
    CString m_strJkFile;
    CString m_strJgFile;
    SegDataArray m_segments;
    bool m_bFromFiles = true;
    CBrokenChain m_brokenChain;
    ZDM::CZdmSjgFile m_sjgFile;
    HDM::CHdmDataFile m_hdmFile;
    CArray<CgJk::RoadSuper, const CgJk::RoadSuper&> m_arrSuper;
    CArray<CgJk::RoadWiden, const CgJk::RoadWiden&> m_arrWiden;
    ZDM::CZZCData m_zzcData;
    CArray<HhQx::CQxData, const HhQx::CQxData&> m_arrQxData;
    CArray<ZDM::EntStake, const ZDM::EntStake&> m_arrCurveRanges;
    AcDbObjectId m_idSketchGullyBlock;
    AcDbObjectId m_idPlanGullyBlock;

private:
    // DrawSegment's loop, inside its transaction.
    void DrawSegmentPoints(const ZDM::CZZCSegMent& points, CZZCSegData& segment,
                           const std::vector<ZDM::StakeAndDist>& offsets);
    // A new entity of the sketch: into the current space on the layer,
    // tagged unless `untagged`; null when it could not be added.
    AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer, bool untagged = false) const;
    AcDbObjectId AddLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer) const;
    AcDbObjectId AddText(const CString& text, const AcGePoint3d& at, double height, int justify, double rotation) const;
};

// The ruler an entity names by its "ZZC_RULEHANDLE" item (then, when that
// is empty or "0" and `fallbacks`, its "ZZC_DESIGNLINEAPP" and
// "ZZC_TABHEADAPP" items): 1 a ruler id, 0 no ruler (empty or "0"), -1 the
// entity carries no such item.
int RulerNamedBy(AcDbObjectId entity, AcDbObjectId& ruler, bool fallbacks, bool* usedFallback = nullptr);
// Whether the entity carries a "ZZC_SKETCHPARAM" record.
bool IsRuler(AcDbObjectId entity);

} // namespace sawgutter

#pragma GCC visibility pop
