// The classic grade design dialog (21006, the template of the vertical
// section design dialog): one modeless window that keeps a road's grade
// change points, its data files and its own sketch in the dialog object,
// writes nothing into the drawing as records, records no restore points
// and saves the design elevation file itself. (arx_sqxdsgn [flag]) opens
// it, one per process; the module's unload destroys it.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/designdlg/toolwindow.h"
#include "gradeworks/sketch/sketchmap.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "ui/controls.h"

class AcDbPolyline;

namespace gradeworks::classicdlg {

class CSqxDlg : public CAcUiDialog, public designdlg::CRollUpPlace {
    DECLARE_DYNAMIC(CSqxDlg)
public:
    enum {
        IDD = 21006,
        IDC_MODE_FREE = 1001,
        IDC_MODE_LENGTH = 1002,
        IDC_MODE_GRADE = 1003,
        IDC_MODE_REFPOINT = 260,
        IDC_FIX_LENGTH = 1009,
        IDC_FIX_GRADE = 1010,
        IDC_REFPOINT = 1005,
        IDC_ELEV_DIFF = 1006,
        IDC_GCP_LIST = 1007,
        IDC_HINT = 353,
        IDC_TITLE = 259,
        IDC_GRID = 264,
        IDC_GRID_H = 267,
        IDC_GRID_H_COUNT = 270,
        IDC_GRID_V = 268,
        IDC_GRID_V_COUNT = 269,
        IDC_PICK_MODE = 354,
        IDC_ELEV_BAND = 355,
        IDC_NEW_DRAWING = 356,
        IDC_MIN_LENGTH_LABEL = 359,
        IDC_MIN_LENGTH = 1008,
        IDC_DRAW_SKETCH = 309,
        IDC_PULL_GRADE = 308,
        IDC_VERTICAL_CURVE = 307,
        IDC_DELETE_GCP = 302,
        IDC_ADD_GCP = 310,
        IDC_SIGHT_DISTANCE = 303,
        IDC_PRE_DATA = 304,
        IDC_SAVE = 305,
        IDC_EXIT = 306,
        IDC_EXPORT = 360,
    };
    // The menu items of the same tools.
    enum {
        ID_MENU_PRE_DATA = 441,
        ID_MENU_DRAW_SKETCH = 442,
        ID_MENU_PULL_GRADE = 443,
        ID_MENU_VERTICAL_CURVE = 444,
        ID_MENU_DELETE_GCP = 445,
        ID_MENU_SIGHT_DISTANCE = 446,
        ID_MENU_SAVE = 447,
        ID_MENU_EXIT = 448,
        ID_MENU_ADD_GCP = 32782,
        // Items of the context menu the classic dialog does not handle.
        ID_MENU_SELECT_SKETCH = 32786,
        ID_MENU_MODIFY_GCP = 32788,
        ID_MENU_EXPORT = 32785,
    };

    explicit CSqxDlg(CWnd* parent);
    ~CSqxDlg() override;

    // The list's ten columns.
    void InitGcpList();
    // One row a grade change point of m_sjgFile (empty with fewer than two),
    // the interior ones refreshed.
    void FillGcpList();
    // The reference points' stakes into combo 1005, the first selected.
    void FillRefPointCombo();
    // Button 305, menu 447 and the exit question: true when the design is
    // saved (or was already), false when the file dialog was cancelled or
    // the file could not be written (then said, the design still modified).
    bool SaveDesignFile();
    // The exit's settings, written under "gradeworks:SqxDlg".
    void SaveSettings();

    // The pulling mode's fields enabled by m_nPullMode.
    void EnablePullModeFields();

    // Button 309, menu 442: the ground line, design and reference point
    // files read, the base point asked for ("\n点取拉坡草图基点:") and the
    // sketch drawn there, each layer of it emptied first so that it
    // replaces the drawing's previous classic sketch; then the list, the
    // tools and the fill and cut areas.
    void DrawSketch();
    // "开新图绘制草图": the separate sketch drawing "lpct.dwg" of the
    // temporary sketch folder made the current drawing, made anew when it
    // is not open (a file left there is replaced).
    void OpenSeparateSketchDrawing();
    // The parts of the sketch, each appended to model space at once.
    void DrawHead();
    void DrawHeadTitles();
    void DrawRuler();
    void DrawHeadRows();
    // The stake band's texts at the grade change points and at the
    // regular stakes (the first multiple of the stake label interval above
    // the start), with the elevation rows when m_bBiaoGao is on.
    void DrawBandRows();
    void DrawGroundLine();
    // The design line (a first one made when the dialog holds fewer than
    // two points) with its grade change point circles.
    void DrawDesignLine();
    // The vertical curves, then the further design lines cut to the
    // sketch's stake range.
    void DrawVCurves();
    void DrawRefPoints();
    // The first design over the ground: straight from its first point to
    // its last, or following it with the minimum grade length.
    void BuildStraightGrade();
    void BuildGradeFromGround();
    // A band text turned upright on the head layer, appended; its id.
    void AddVerticalText(const AcGePoint3d& position, const CString& text, double height, AcDbObjectId& id);
    // m_ptBase and m_ptOrigin from the base point circle; false when it does
    // not open.
    bool ReadBasePoint();
    // Every entity on the layer erased, except those of a sketch of the
    // sketch-based design (both dialogs may draw into one drawing); false
    // when nothing was there or an entity could not be erased (said).
    bool EraseLayerEntities(const wchar_t* layer);

    // The road's plan curves into m_arrQxData (from the IP file m_strJdFile
    // when it exists, else from the road's centre line in the drawing, the
    // failure printed) and their arcs and spirals into m_arrEntStakes over
    // running stakes from m_dStartStake; false without curves.
    bool LoadPlanCurves();
    // The curves' length from the first's start stake to the last's end; 0
    // without curves.
    double PlanCurveLength() const;
    // "纵草图-平曲线栏" emptied and the road's curvature diagram drawn in the
    // head table's first row.
    void DrawPlanCurveBand();

    // The point of the grade line (without curves) at a stake; false
    // outside the grade change points.
    bool StakeToDesignPoint(double stake, AcGePoint3d& point) const;
    // "纵草图-平曲线标注" emptied and the main points of m_arrEntStakes
    // labelled on the grade line, named as in the sketch design.
    void DrawCurveElementLabels();
    // The grade and length of each segment at its middle, appended
    // together.
    void DrawGradeLabels();
    // One end mark of a vertical curve, not yet in the drawing.
    static AcDbPolyline* CreateVCurveEndMark(const AcGePoint3d& point, bool start);

    // The stake band's labels, kept in stake order: the first at the stake
    // (within the stake precision), -1 without one; a new label (its stake
    // text without trailing zeros, the elevation rows with m_bBiaoGao),
    // false when the stake has one; a label's texts erased, false without
    // one; the labels between two stakes given the grade line's elevations
    // anew (texts the user erased made again).
    int FindStakeLabel(double stake) const;
    bool AddStakeLabel(double stake);
    bool RemoveStakeLabel(double stake);
    void UpdateStakeLabels(double fromStake, double toStake);
    // The reference point tables' height differences from the design.
    void UpdateRefPointLabels(const ZDM::CZdmSjgFile& data);

    // Button 308, menu 443: one pull of a grade change point in the pulling
    // mode, with the pointer read raw and the moving lines drawn in
    // exclusive-or ink; only the closing pick changes the design.
    void OnDynamicPull();
    // What a pull at the stake hits: the first or the last point at or
    // beyond the ends, a point within 9.0 of its stake, else the segment
    // ending at `segmentEnd` (index -1); false with fewer than two points.
    bool FindPullPosition(double stake, int& index, int& segmentEnd) const;
    // The pull point asked for and dispatched by what it hits: free, at a
    // fixed grade length, on a fixed grade (percent).
    void PullFree();
    void PullFixedLength(double length);
    void PullFixedGrade(double grade);
    // The design line made to pass the height above the reference point.
    void PullByRefPoint(int refIndex, double height);
    // The drags: each answers the input kind that ended it, -1 on cancel.
    int DragGcp(int index, bool keepStake);
    int DragGcpOnGrade(int index, double grade);
    int DragFirstGcp();
    int DragLastGcp();
    int InsertAndDragGcp(double stake, int from, int to, bool keepStake);
    int InsertGcpOnGrade(int from, int to, double grade);
    // Button 307, menu 444: the vertical curve of the selected row dragged
    // along the bisector of its grade lines, 200 drawing units to its
    // largest radius; the closing pick keeps it.
    void OnDesignVCurve();
    // The row and edit 353 of a curve being dragged, from the working
    // copy: its radius, straights, external distance and tangent length
    // (by the vertical curve formula setting).
    void ShowVCurveRow(const ZDM::CZdmSjgFile& work, int index);
    // Temporary vectors of a point's curve and two verticals from its
    // ends down to the head table (drawn again, they are taken away).
    void PreviewVCurve(const ZDM::CZdmSjgFile& data, int index);
    // Button 302, menu 445: the selected (or, with the pick mode, picked)
    // interior point removed, the design line redrawn.
    void OnDeleteGcp();
    // An interior grade change point picked on the sketch (the ends noted
    // and asked again); false with two points or fewer, or without a pick.
    bool SelectGcp(int& index);
    // The design line and its curves erased and drawn again.
    void RedrawDesignLine();
    // The view from the point's neighbours (a fifth of the view beyond an
    // end), and over the whole design line.
    void ZoomToGcp(int index);
    void ZoomToDesignLine();
    // A drawing point of the sketch back to stake and elevation.
    void SketchToProfile(const AcGePoint3d& point, double& stake, double& elevation) const;

    // The grids behind the sketch, from its base point circle (nothing
    // without it): the main grid, and the horizontal and vertical
    // densifications into m_nGridHJM and m_nGridSJM parts a cell.
    void DrawMainGrid();
    bool DrawHGrid();
    bool DrawVGrid();
    // Check boxes 264, 267 and 268: the grid switched on (drawn anew) or
    // off (its layer emptied); the main grid off takes both densifications
    // with it.
    void OnGridCheck();
    void OnHGridCheck();
    void OnVGridCheck();

    // The drawing point of a stake and elevation on the sketch.
    AcGePoint3d SketchPoint(double stake, double elevation) const;
    // Ground minus design elevation (with the vertical curves) at the stake
    // of a grade change point of `data`, and the ground elevation there.
    bool GetFillCutAt(const ZDM::CZdmSjgFile& data, int index, double& difference, double& ground) const;
    // m_strFillCutTip: "挖深:…" or "填高:…" at the point, empty when an
    // elevation is missing.
    void UpdateFillCutTip(const ZDM::CZdmSjgFile& data, int index);
    // The sketch points of the whole design line with its curves (false
    // without points).
    bool GetDesignLinePoints(AcGePoint3dArray& points) const;
    // The areas in square metres of the profile between the design line and
    // the ground line polyline of the sketch, counted as fill where the
    // design lies higher; false when they cannot be computed.
    bool CalcFillCutAreas(double& fill, double& cut);
    // The areas into m_strTotalFillCut (kept when they fail) and edit 353.
    void ShowTotalFillCut();
    // Button 303, menu 446: the sight distance check of the selected row.
    void OnCheckSightDistance();

    // The ground line, design and reference point files of the paths read
    // with the main road's broken chains: false (the file dialog asked for
    // the ground file, or a message) when the ground line is missing or too
    // short, or when the reader refuses the design file (a message naming
    // its lines; the design held so far kept). A design of two points is
    // stretched to the ground's ends, one of fewer dropped; both count as a
    // change.
    bool LoadPreData();
    // The data file dialog (mode -1, or 0 to 2: the file it asks for); on
    // OK the paths and the design file list taken. True on OK.
    bool SelectPreData(int mode);
    // A row between the first and the last is selected.
    bool IsInteriorRowSelected() const;
    // The tools enabled by the sketch, the selected row and the pick mode
    // (nothing while a host command runs).
    void UpdateButtonState();
    // One interior row rewritten from m_sjgFile after its radius is limited
    // to the largest that fits; false for the first and the last row.
    bool RefreshGcpRow(int index);
    // The rows around a point refreshed; false with two rows or fewer.
    bool RefreshGcpRows(int index);
    // The grade line's and the vertical curve's elevation at a stake inside
    // the curve of a point, the lower and the higher.
    bool GetVCurveElevAt(int index, double stake, double& low, double& high) const;
    // The value range a cell edit shows, followed by the fill or cut text
    // at hand; empty for the cells that are not edited.
    CString CellRangeText(int row, int column) const;
    // A number of the grade point list (the dialog writes every cell; an
    // edit is read by the typed rule when it ends, EndCellEdit).
    double GcpCell(int row, int column) const;
    // The end of a cell edit with the typed text: the value checked against
    // the column's range and applied, true; a value out of range restores
    // the cell's old value, false.
    bool EndCellEdit(int row, int column, const CString& text, double oldValue);
    // The in-place edit the list opened over a cell (the list owns it) and
    // the cell's value when the edit began.
    CSuperEdit* m_pInPlaceEdit = nullptr;
    double m_dEditOldValue = 0;
    CToolTipCtrl m_tipCtrl;
    // The tool buttons' tips ("绘制草图" ...).
    CToolTipCtrl m_toolTips;

    // The column updates of an accepted value.
    void SetGcpStake(int index, double value);
    void SetGcpElev(int index, double value);
    void SetGcpPreLength(int index, double value);
    void SetGcpSuccLength(int index, double value);
    void SetGcpPreGrade(int index, double value);
    void SetGcpSuccGrade(int index, double value);
    void SetGcpRadius(int index, double value);
    void SetGcpExternal(int index, double value);
    void SetGcpTangent(int index, double value);
    // Button 310, menu 32782: a copy of the point before the insertion
    // position (before the last point, or after the selected row) inserted;
    // its row, -1 when nothing was added.
    int OnAddGcp();
    // The marker block "dl-c" of the current point on the sketch, the
    // previous one erased (a fifteenth of the view high); true without a
    // sketch, false when the document cannot be locked or the block not be
    // inserted.
    bool MarkGcp(const AcGePoint3d& point);
    // A click on the list: with a row, its point marked, its fill or cut
    // shown in edit 353 and the view zoomed to it; without, the total fill
    // and cut areas.
    void OnClickGcpList();

    // Rolled up at the top of the screen (only while the window is not below
    // its first position; a 35-pixel strip of its bottom stays on screen,
    // label 259 says "纵断面竖曲线设计"), and back at its last position
    // with the total fill and cut in edit 353.
    void RollUp();
    void RollDown();
    // The context menu (209) over the dialog and its list: refused while a
    // host command runs; the items that cannot run grayed.
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void UpdateMenuState(CMenu* menu);
    BOOL PreTranslateMessage(MSG* msg) override;
    // The host's question whether the dialog keeps the focus: the pointer
    // having left it rolls it up (unless it was dragged down).
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    // The running command ended, the command line prompted afresh, the band
    // labels forgotten (their texts stay).
    BOOL DestroyWindow() override;

    // The list's ten titles and its cells row by row, as exported.
    void GetExportTable(CStringArray& titles, CStringArray& cells) const;
    // Button 360: the list into a new spreadsheet.
    void OnExportList();

    int m_nPullMode = 0;
    double m_dFixedLength = 10;
    double m_dFixedGrade = 3;
    double m_dHeightDiff = 10;
    BOOL m_bDrawGrid = FALSE;
    BOOL m_bGridHJM = FALSE;
    BOOL m_bGridSJM = FALSE;
    int m_nGridHJM = 2;
    int m_nGridSJM = 2;
    BOOL m_bTuMianDianQuBPD = FALSE;
    BOOL m_bBiaoGao = FALSE;
    BOOL m_bKaiXinTu = FALSE;
    double m_dRRMinPC = 2;
    bool m_bShowMinLength = false;

    CKVListCtrl m_listGcp;
    ZDM::CZdmSjgFile m_sjgFile;
    ZDM::CZdmZrgFile m_zrgFile;
    ZDM::CRfdDataArray m_arrRfd;
    // The design files chosen with the premise data; those after the first
    // are drawn as further design lines.
    CStringArray m_arrBgsPaths;

    CString m_strPrjDir;
    CString m_strStakeCode;
    CString m_strZrgFile;
    CString m_strSjgFile;
    CString m_strRfdFile;
    CString m_strJdFile;
    CString m_strSketchDwg;
    CString m_strTotalFillCut;
    CString m_strFillCutTip;

    // The road's plan curves, and their elements that are not straights by
    // start stake.
    CArray<HhQx::CQxData, const HhQx::CQxData&> m_arrQxData;
    sketch::EntStakeArray m_arrEntStakes;
    AcDbObjectId m_idTextStyle;
    AcDbObjectId m_idGcpMarker;
    // The stake band's labels in stake order, and the reference point
    // tables' height differences.
    sketch::StakeLabelList m_arrStakeLabels;
    sketch::RefPointList m_arrRefLabels;
    AcDbObjectId m_idBaseCircle;
    AcDbObjectId m_idGroundLine;
    AcGePoint3d m_ptBase;
    AcGePoint3d m_ptOrigin;
    double m_dStartStake = -1e30;
    double m_dEndStake = 1e30;
    int m_nMinElev = 0;
    int m_nMaxElev = 0;
    double m_dHScale = 1;
    double m_dVScale = 10;
    bool m_bModified = false;
    bool m_bSketchDrawn = false;
    // A pulling or vertical curve command runs (the exit is refused).
    bool m_bCommandRunning = false;
    bool m_bVcCommand = false;
    bool m_bVcDesignRunning = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override;
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnGcpSelectionChanged(NMHDR* header, LRESULT* result);
    void OnGcpListClicked(NMHDR* header, LRESULT* result);
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMove(int x, int y) override;
    void OnSize(UINT type, int cx, int cy) override;
    LRESULT OnSizingWindow(WPARAM edge, LPARAM rect);
    // The list's cell edits: the first and last rows edit only their
    // elevation, the others every column but the surface elevation; the
    // range shown in edit 353 and as the list's tip. At the end the value
    // checked and applied (EndCellEdit).
    void OnBeginLabelEditList(NMHDR* header, LRESULT* result);
    void OnEndLabelEditList(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // While a pulling or curve command runs: its message, true (the dialog
    // stays).
    bool RefuseWhileCommandRuns();
    // The save question of a modified design: false when the dialog stays.
    bool AskToSave();
    // The pull point asked for and what it hits (FindPullPosition); an end
    // point is dragged at once (false then, as without a hit).
    bool AskPullPosition(double& stake, int& index, int& segmentEnd);
    // The drag loop of every pull: `kind` names the drag, `index` the
    // moving point of the working copy (inserted at it for the inserting
    // drags, at `stake`).
    int RunPullDrag(int kind, int index, double stake, bool keepStake, double grade);
    // The design line, its curves and the reference point tables drawn
    // anew after the design changed at a point.
    void RedrawAfterPull(int index);
    // One text of a label (0 stake, 1 design, 2 ground, 3 fill or cut),
    // made in its row when it is missing, else rewritten.
    void SetBandText(sketch::StakeLabelRecord& label, int kind, const CString& text);
    void SetEditRanges();
    // Rolled down when the pointer is at the top of the screen (not while a
    // vertical curve is dragged).
    void BringDownAtTopEdge();
    void LoadSettings();

    CSuperEdit m_editGridH;
    CSuperEdit m_editGridV;
    CSuperEdit m_editFixedLength;
    CSuperEdit m_editFixedGrade;
    CSuperEdit m_editHeightDiff;
    CSuperEdit m_editMinLength;
};

// (arx_sqxdsgn [flag]): the dialog made and shown unless it exists; the flag
// shows the minimum grade length.
void ShowSqxDlg(bool showMinLength);
// The module's unload and the dialog's own closing: the window destroyed
// without a question; true when it was (or there was none).
bool DestroySqxDlg();
// The dialog while it exists, else null.
CSqxDlg* SqxDlg();

} // namespace gradeworks::classicdlg

#pragma GCC visibility pop
