// The traverse design of a whole alignment: the working list of IP records
// built from the centre line as read, the names and panel texts of an IP,
// the drawing-side steps of a curve type change (the tangent lines next to an
// IP, a bare arc completed to a basic curve, a drawn curve erased, the road
// redrawn), the alignment read back from the drawing and the road's stakes
// defined again after a change.
//
// A session holds one run's state; every change it makes is written to the
// drawing at once and kept or undone with the command's end.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace HhQx {
class CQxData;
using CurveArray = CArray<CQxData, const CQxData&>;
} // namespace HhQx

// A change of direction between a tangent piece and the curve before it
// above this (radians) is a turning point of the working list.
constexpr double kTurningPointAngle = 0.005;
// Directions of a read-back alignment and of the list as read agree within
// this (radians).
constexpr double kReadBackAngle = 0.001;

// Where the traverse begins and ends, and the drawn entities at its ends.
struct TraverseEnds {
    AcGePoint3d start;
    AcGePoint3d end;
    AcDbObjectId firstElement; // first element of the first record (null without)
    AcDbObjectId lastElement;  // last element of the last record (null without)
};

// The working list from the records read along the centre line: curves kept,
// straight pieces dropped unless the direction turns at their start by more
// than kTurningPointAngle (and the piece does not simply run back), which
// gives a turning point (type code 0) at the piece's start. An empty read
// list leaves the ends at the origin.
void BuildWorkingIPList(const HhQx::CurveArray& read, HhQx::CurveArray& working, TraverseEnds& ends);

// Every record reversed and their order too.
void ReverseCurveList(HhQx::CurveArray& list);

// The name of a curve type code in the IP tree; codes 3 to 5 name the side
// of the partner IP.
CString GetCurveTypeName(int code, bool partnerIsNext);

// The parameter texts of the curve panel.
struct CurveParamTexts {
    CString A1, Ls1, R1, Ly1, A2, Ls2, R2, Ly2, A3, Ls3;
};
// Spirals and arcs of the curve in order: three spirals (A, Ls; the first
// also its end radius as R1 when it has a length) and two arcs (R, Ly).
void FillParameterTexts(const HhQx::CQxData& curve, CurveParamTexts& texts);
// "左转12.5°" / "右转…°" from the turn side and the angle in radians.
CString TurnAngleText(int side, double angle);
// A radius for the panel: "无穷大" when infinite.
CString RadiusText(double radius);

// The stake code of a centre-line entity: the text after the first
// application "DOZI_…" (case ignored) of its extended data; empty without.
CString StakeCodeOf(AcDbObjectId entity);

// The tangent lines on "AXIS" next to a record: for a curve those joined to
// its ends, for a turning point the lines through its IP along its two
// directions (a turning point's start direction is the one it leaves the IP
// in, the incoming one differs by the turning angle on its turn side). Ids stay null when not found; false
// when none was found.
bool FindAdjacentAxisLines(const HhQx::CQxData& record, AcDbObjectId& first, AcDbObjectId& second);
// Both tangent lines and the element entities of the record added to `ids`,
// each once.
void CollectIPEntities(const HhQx::CQxData& record, AcDbObjectIdArray& ids);
// A basic curve of one bare arc between two tangent lines gets its traverse
// points from the lines and its curve data tagged on the arc (under its
// existing curve application when it has one). Anything else is unchanged.
void CompleteArcCurve(HhQx::CQxData& record);
// The road drawn again along the lines next to the record, or along its lone
// arc when no line is found.
void RefreshRoadAtIP(const HhQx::CQxData& record);
// The curve's drawn entities, their parameter labels and the road edges along
// them erased; the record keeps no elements.
void EraseDrawnCurve(HhQx::CQxData& record);

class CDynUpdate;
class CWnd;

// Curve type choices of the traverse design (the radios in order).
enum TraverseCurveChoice : int {
    kChoiceBasic = 0,
    kChoiceConvex = 1,
    kChoiceFiveUnit = 2,
    kChoiceTurningPoint = 3,
    kChoiceCompoundWithPrevious = 4,
    kChoiceThreeUnitSwitchback = 5,
    kChoiceFiveUnitSwitchback = 6,
};

// One run of the traverse design.
class TraverseSession {
public:
    // From the records read at the pick (in travel order) and the picked
    // entity: the working list, its ends, the stake code and road data.
    TraverseSession(const HhQx::CurveArray& picked, AcDbObjectId pickedEntity);
    ~TraverseSession();
    TraverseSession(const TraverseSession&) = delete;
    TraverseSession& operator=(const TraverseSession&) = delete;

    HhQx::CurveArray& Working() { return *m_working; }
    const HhQx::CurveArray& AsRead() const { return *m_asRead; }
    const TraverseEnds& Ends() const { return m_ends; }
    int InitialIP() const { return m_initialIP; }
    const CString& StakeCode() const { return m_stakeCode; }
    const CString& RoadName() const { return m_roadName; }
    double StartStake() const { return m_startStake; }
    int DesignSpeed() const { return m_speed; }
    int RoadGrade() const { return m_grade; }
    bool Modified() const { return m_modified; }
    // Set by every accepted change of an IP's curve.
    void MarkModified() { m_modified = true; }

    // A default curve of the chosen type at record `index`: `made` the new
    // record, `spare` the turning point left at the first IP of a split
    // pair. False when no record can be built.
    bool MakeCurveOfSelectedType(int index, int choice, HhQx::CQxData& made, HhQx::CQxData& spare);
    // Applies a choice to record `index`: the list split or merged where the
    // type asks for it, the curve drawn, joined and its neighbours read back,
    // the stakes defined again. The record's new index (−1 when nothing
    // changed: no default curve of that type).
    int ChangeCurveType(int index, int choice);
    // Replaces record `index` by `record` in the drawing and the list.
    void ApplyIPCurve(HhQx::CQxData record, int index);
    // Record `index` read back from its drawn curve.
    void RefreshIPFromDrawing(int index);

    // The alignment as it now stands in the drawing, in the direction of the
    // list as read. False when nothing could be read; with a stake code, a
    // centre line that is not one chain gives "\n 自动重新定义桩号失败，请
    // 检查各单元曲线是否连续。" and keeps its stakes.
    bool ReadAlignment(HhQx::CurveArray& out);
    // The road's stakes and road information written again along the
    // alignment (only with a stake code).
    void RedefineStakes();

    // The road's IP file at `path` (trimmed): its folder made when missing,
    // the alignment read back and written, the file added to the project.
    // False, with a message box over `owner`, for an empty path ("文件路径
    // 为空，不能生成文件!"), a folder that cannot be made, an alignment that
    // cannot be read or a failed write; nothing is registered then.
    bool WriteIPFile(HWND owner, CString path);
    // The drawing saved into the project's backup folder at the run's start.
    void BackUpDrawing();
    // After OK: without a stake code or with the dynamic update off the run's
    // drawing backup is deleted; else the IP file (when written) is recorded
    // as the road's IP file and the dependent data are brought up to date.
    void FinishDynamicUpdate(bool dynUpdate, bool ipFile, const CString& path);
    CString BackUpPath() const;
    // The dynamic update's choices for this run, over `parent`.
    void ShowDynUpdateSettings(CWnd* parent);

    // The IP and parameter annotations drawn again along the alignment after
    // a change (the switches say which; parameters only for curves).
    void RedrawAnnotations(bool ips, bool params);

private:
    void ReadRoadInfo(AcDbObjectId pickedEntity);

    CDynUpdate* m_update;
    HhQx::CurveArray* m_working;
    HhQx::CurveArray* m_asRead;
    TraverseEnds m_ends;
    int m_initialIP = -1;
    CString m_stakeCode;
    CString m_roadName;
    double m_startStake = 0;
    int m_speed = -1;
    int m_grade = -1;
    bool m_modified = false;
};

#pragma GCC visibility pop
