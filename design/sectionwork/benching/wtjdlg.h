// The benching of drawn cross-sections (CWTJDlg): the benching line's
// geometry and the benching of one drawn section.
//
// The benching line: from a start and an end point on the section's natural
// ground line, the stair-shaped line that runs from the start to the end on
// or below the ground, by treads of equal horizontal length or risers of
// equal height. Everything is in the section's drawing coordinates in the XY
// plane (z = 0); step lengths are in drawing units. These functions are
// static and use none of the dialog's state.
//
// One drawn section (BenchOneSection): the user picks a natural ground line
// of a section the cross-section drawing drew (its centre line on
// "VR-HDM-ZXX" with the extended data "TSPROFILE_LINES" and
// "TSPROFILE_DFDATA"), a start point and, by dragging, an end point; the
// benching is measured first (its step record, the ground with the steps cut
// in, the earthwork before and after) and only when all of it succeeded is
// the benching line drawn on the benching layer in the section's group, the
// record added to the road's records, the stake's earthwork row corrected and
// the area texts rewritten. Nothing is written to files here.
//
// The dialog "挖台阶处理" (resource 477) sets the mode and the step size;
// each press of "挖台阶" reloads the road's section data from its files,
// benches sections until the ground-line prompt gets no entity, and writes
// the benching file (.wtj) and the earthwork file (.ewk). "确定" keeps the
// values ("VORL:DRAWWTJ") and, with linked update on and a benching made,
// starts the dynamic update of "挖台阶处理".
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hdrfile.h"
#include "roadstore/hthnfile.h"
#include "roadstore/superedit.h"
#include "roadstore/wtjfile.h"

#include "base/wintypes.h"
#include "hostui/acui.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbCurve;
class AcDbPolyline;

class CWTJDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CWTJDlg)
public:
    enum {
        IDD = 477,
        IDC_WTJ_HORIZONTAL = 585,
        IDC_WTJ_VERTICAL = 586,
        IDC_WTJ_DISTANCE = 1000,
        IDC_WTJ_HEIGHT = 1001,
        IDC_WTJ_RESULT = 670,
        IDC_WTJ_VIEW = 671,
        IDC_WTJ_LINKED = 676,
        IDC_WTJ_SETTINGS = 677,
        IDC_WTJ_BENCH = 1007,
    };
    static constexpr const wchar_t* kDialogKey = L"VORL:DRAWWTJ";

    // Without a resource instance the module's own template is used.
    explicit CWTJDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CWTJDlg() override;
    CWTJDlg(const CWTJDlg&) = delete;
    CWTJDlg& operator=(const CWTJDlg&) = delete;

    // Coordinates and points within this are the same.
    static constexpr double kStairTol = 0.001;
    // A point is a peak or a valley of the profile by more than this.
    static constexpr double kTurnTol = 0.0001;

    // The point straight above or below `point` on the ground curve; when
    // the vertical misses the curve, the curve's end nearer the point. 0 on
    // success, 1 (the out point untouched, the reason on the command line)
    // when the vertical meets the curve more than once or both ends are
    // equally near.
    static int ProjectToGround(const AcGePoint3d& point, const AcDbCurve* ground, AcGePoint3d& out);
    // Appends the ground's vertices lying strictly between the x of the two
    // points, in vertex order, none equal to the list's last point.
    static void AddGroundPointsBetween(const AcDbPolyline* ground, const AcGePoint3d& start, const AcGePoint3d& end,
                                       AcGePoint3dArray& points);
    // Sorts the points by their horizontal distance from the start (a
    // stable exchange sort: distances within kStairTol keep their order).
    static void SortByOffsetFromStart(const AcGePoint3d& start, AcGePoint3dArray& points);
    // The points with the step cuts of each monotonic run laid in: every
    // `step` horizontally, or every `step` in height; level runs get none.
    // False (out empty) for a step below kStairTol or not a number.
    static bool GetHorizontalStepPoints(AcGePoint3dArray& out, double step, const AcGePoint3dArray& points);
    static bool GetVerticalStepPoints(AcGePoint3dArray& out, double step, const AcGePoint3dArray& points);
    // The stair through the points: each step cut vertically at its upper
    // end and horizontally at its lower end; mid points of verticals gone.
    static void BuildStairPoints(AcGePoint3dArray& out, const AcGePoint3dArray& points);
    // Removes each point whose neighbours lie on the same vertical with it.
    static void RemoveMidPointsOnVerticals(AcGePoint3dArray& points);

    // ---- one drawn section ----------------------------------------------
    // One benching on one drawn section; true when the stake's earthwork row
    // was corrected and both area texts were written. `cancelled` is 1 only
    // when the ground-line prompt got no entity (the caller's repetition
    // ends), else 0. Every failure says why (command line or message box).
    bool BenchOneSection(int& cancelled);
    // A lightweight polyline picked (no empty answer); true when picked.
    bool PickGroundLine(AcDbObjectId& id, AcGePoint3d& pickPoint, const wchar_t* prompt);
    // The section context of the drawn section whose left or right ground
    // line is `picked`; false (context reset) when none owns it.
    bool FindDrawnSection(AcDbObjectId picked);
    // The stake's ground record: a stored one, or one interpolated between
    // its neighbours and inserted in stake order; false outside them.
    bool GetGroundRecord(double stake, Bghn::CBghData& out);
    // Whether the benching from x `first` to x `last` may join the step
    // lines: false ("挖台阶范围有重复！") when it overlaps one of them by more
    // than kStairTol, enclosing it included.
    bool CheckStepRangeOverlap(double first, double last, const AcArray<AcDbPolyline*>& stepLines) const;
    // The totals into the section's fill and cut area texts (a text the
    // drawing did not link is asked for); true when both were written.
    bool UpdateAreaTexts(double fillTotal, double cutTotal);
    // The value after the text's "=" (and the blank after it) at the
    // dimension precision; false when the entity is no text, cannot be
    // opened or holds no "=".
    bool SetAreaTextValue(AcDbObjectId text, double value);
    // The section's stake as the user reads it (broken chain, precision).
    CString StakeText() const;

    // ---- the dialog ------------------------------------------------------
    void LoadDialogData();
    void SaveDialogData();
    // The three required input paths set; false after the message.
    bool CheckInputFiles();
    // Every array emptied and read again from the road's files; false after
    // the message of the first file that does not read.
    bool LoadSectionData();
    bool ReadGroundSections();
    bool ReadGroundFromProfile();
    // The result file in the text viewer; false after the message.
    bool OpenResultFile();
    // One run of "挖台阶": the data loaded, sections benched until the
    // ground-line prompt gets no entity, both files written. False when the
    // run stopped before benching or a file could not be written.
    bool RunBenching();

    // The input files and the earthwork file.
    CString groundPath, designElevPath, sectionPath, superPath, widenPath, soilPath, ewkPath, hdrPath;
    int linkedUpdate = 1;
    int changed = 0;
    CDynUpdate dynUpdate;
    CSuperEdit editDistance, editHeight;

    // ---- the dialog's state ---------------------------------------------
    static constexpr const wchar_t* kBenchingLayer = L"VR-HDM-WTJ";
    int mode = 0;                  // 0 treads of equal width, 1 risers of equal height
    double horizontalDistance = 0; // m
    double verticalHeight = 0;     // m
    CString resultPath;
    AcGePoint3d startPoint;
    CString stakeCode;
    CString layerName = kBenchingLayer;
    // Drawing units per metre of offset and of elevation.
    double xFactor = 2;
    double yFactor = 10;
    AcDbObjectIdArray centreLines;
    HDM::StakeStepArray benching;
    int dimPrec = 3;
    HDM::CEwkDataArray ewkRows;
    AcGePoint3d centrePoint;
    // The section context, reset for every section.
    double stake = 0;
    double centreElev = 0;
    AcDbObjectId centreLineId, leftGroundId, rightGroundId;
    HDM::CHdrDataArray slopeResults;
    HDM::CHthnDataArray soilReplacement;
    CRoadElevTotal elevTotal;
    CBrokenChain chain;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHorizontalMode();
    void OnVerticalMode();
    void OnViewResult();
    void OnBenching();
    void OnLinkedUpdate();
    void OnLinkedUpdateSettings();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void EnableModeEdits();
    // The section's whole ground line from the picked half (and the other
    // half starting where it starts); the caller's. Null after a failure
    // (said).
    AcDbPolyline* JoinedGroundLine(AcDbObjectId picked) const;
    // The stair of the drag as a step unit in metres, left to right.
    HDM::StepUnit StepUnitOf(const AcGePoint3dArray& stair) const;
    // The stake's ground record on the benched ground line; a half the
    // section has no drawn line for keeps the stored ground.
    bool BenchedGroundRecord(const AcDbCurve* benchedLine, const AcGePoint3d& centreMeet, Bghn::CBghData& out) const;
    // The earthwork row of the stake corrected for the benched ground
    // record; false (said) when it cannot be measured or has no row.
    bool CorrectedEwk(const Bghn::CBghData& benchedGround, const HDM::StakeStepArray& withNew,
                      INT_PTR& row, HDM::CEwkData& corrected);

    static bool GetStepPoints(AcGePoint3dArray& out, double step, const AcGePoint3dArray& points, bool vertical);
};

#pragma GCC visibility pop
