// The vertical section design dialog "纵断面设计" (21006): the modeless
// tool window of sketch-based profile design, one per process. It never
// changes the drawing itself: its tools queue the sketch commands
// ("(VSD_DelGCP 2)" ...) under the command guard, and the commands call
// back through sketchcmds::SectionDesignDialog, which the dialog implements
// and puts in place while its window exists. The sketch's tools the
// commands ask for (redrawing around a changed point, a stake edit, the
// marker, fill and cut at a point, picking, the restore points) are the
// sketch's own operations, with the dialog's list and restore button set
// after them.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/designdlg/toolwindow.h"
#include "gradeworks/profilecheck/checkstrip.h"
#include "gradeworks/sketchcmds/designdialog.h"

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "ui/controls.h"

#include <memory>

namespace gradeworks::designdlg {

using gradeworks::sketchcmds::CVSDialogData;
using gradeworks::sketchcmds::CVSectionSketchMap;
using gradeworks::sketchcmds::OperatorRecordArray;

// The dialog's fill and cut area workers and the hand-over of their texts.
struct FillCutWorkers;

class CVerticalSectionDesignDlg : public CAcUiDialog,
                                  public gradeworks::sketchcmds::SectionDesignDialog,
                                  public CRollUpPlace {
    DECLARE_DYNAMIC(CVerticalSectionDesignDlg)
public:
    enum {
        IDD = 21006,
        IDC_MODE_FREE = 1001,
        IDC_MODE_LENGTH = 1002,
        IDC_MODE_GRADE = 1003,
        IDC_MODE_REFPOINT = 260,
        IDC_FIX_LENGTH = 1009,
        IDC_FIX_GRADE = 1010,
        IDC_FIX_GRADE_TYPE = 1011,
        IDC_REFPOINT = 1005,
        IDC_ELEV_DIFF = 1006,
        IDC_GCP_LIST = 1007,
        IDC_HINT = 353,
        IDC_GRID = 264,
        IDC_GRID_H = 267,
        IDC_GRID_H_COUNT = 270,
        IDC_GRID_V = 268,
        IDC_GRID_V_COUNT = 269,
        IDC_PICK_MODE = 354,
        IDC_ELEV_BAND = 355,
        IDC_NEW_DRAWING = 356,
        IDC_STANDARDS_CHECK = 381,
        IDC_MIN_LENGTH_LABEL = 359,
        IDC_MIN_LENGTH = 1008,
        IDC_EXAGGERATION = 385,
        IDC_LINKED_UPDATE = 406,
        IDC_UPDATE_SETTINGS = 397,
        IDC_DRAW_SKETCH = 309,
        IDC_SELECT_SKETCH = 311,
        IDC_PULL_GRADE = 308,
        IDC_VERTICAL_CURVE = 307,
        IDC_ADD_GCP = 310,
        IDC_DELETE_GCP = 302,
        IDC_MODIFY_GCP = 312,
        IDC_SIGHT_DISTANCE = 303,
        IDC_BACK_CALC = 313,
        IDC_DEFINE_LINE = 314,
        IDC_RESTORE = 398,
        IDC_PRE_DATA = 304,
        IDC_SAVE = 305,
        IDC_EXPORT = 360,
        IDC_EXIT = 306,
    };
    // A fill and cut worker's text waits for the hint box (the request's
    // number in wParam).
    enum { WM_FILLCUT_DONE = WM_APP + 1 };
    // The context menu's items.
    enum {
        ID_MENU_SELECT_SKETCH = 32786,
        ID_MENU_DRAW_SKETCH = 442,
        ID_MENU_PULL_GRADE = 443,
        ID_MENU_VERTICAL_CURVE = 444,
        ID_MENU_DELETE_GCP = 445,
        ID_MENU_MODIFY_GCP = 32788,
        ID_MENU_ADD_GCP = 32782,
        ID_MENU_SIGHT_DISTANCE = 446,
        ID_MENU_PRE_DATA = 441,
        ID_MENU_SAVE = 447,
        ID_MENU_EXPORT = 32785,
        ID_MENU_EXIT = 448,
    };

    // `minLength`: the "最小坡长:" field shown, new sketches following the
    // ground.
    CVerticalSectionDesignDlg(CWnd* parent, bool minLength);
    ~CVerticalSectionDesignDlg() override;

    // The first selected row, -1 for none.
    int SelectedRow() const;
    // The tools' enable rules by the sketch, the selected row and pick mode.
    void UpdateButtons();
    // Closing under the command guard: the settings saved, the window
    // destroyed, the separate sketch drawing (if still open) closed without
    // a question.
    // False while a host command runs.
    bool CloseDialog();
    // The settings kept under the dialog's name, saved and loaded.
    void SaveSettings();
    void LoadSettings();

    // SectionDesignDialog.
    CWnd* DialogWindow() override { return this; }
    bool LinkedUpdate() const override;
    void GetDialogState(CVSDialogData& data) override;
    void SetSketchParams(const CVSDialogData& data) override;
    void UpdateGcpList(const ZDM::CZdmSjgFile& data) override;
    void EnableSketchControls() override { UpdateButtons(); }
    void SetRefPointList(const ZDM::CRfdDataArray& points) override;
    void RemoveGcpRow(int row, const ZDM::CZdmSjgFile& data) override;
    void InsertGcpRow(int row, const ZDM::CBgsData& point, const ZDM::CZdmSjgFile& data) override;
    void EnableUndo(bool enable) override;
    void ShowFillCutTip(double difference, double ground) override;
    bool SelectGcp(CVSectionSketchMap& sketch, int& index) override;
    void RedrawDesignLine(CVSectionSketchMap& sketch, int index, bool refill) override;
    void EditGcpStake(CVSectionSketchMap& sketch, int index, double stake) override;
    bool DynamicPullGrade(CVSectionSketchMap& sketch) override;
    void DesignVerticalCurve(CVSectionSketchMap& sketch, int index) override;
    void ShowGcpMarker(CVSectionSketchMap& sketch, int index) override;
    void EraseGcpMarker(CVSectionSketchMap& sketch) override;
    bool CalcFillCutArea(CVSectionSketchMap& sketch) override;
    bool GetFillCutAtGcp(CVSectionSketchMap& sketch, int index, double& difference, double& ground) override;
    void PushUndo(CVSectionSketchMap& sketch, const CString& text, const ZDM::CZdmSjgFile& before) override;
    bool RestoreToRecord(CVSectionSketchMap& sketch, int index) override;
    void ClearOperatorRecords(CVSectionSketchMap& sketch) override;
    bool RestoreSketchDesign(const ZDM::CZdmSjgFile& data, bool refresh) override;
    int ChooseRestorePoint(CVSectionSketchMap& sketch, const OperatorRecordArray& records,
                           bool& previewed) override;

    // Rolled up at the top of the screen (not while the window lies below
    // its first top) and back at its last place with the controls written
    // from the members.
    void RollUp();
    void RollDown();
    // The context menu (209) over the dialog and its list: refused with a
    // message while a host command runs; the items that cannot run grayed
    // and the buttons refreshed.
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void UpdateMenuState(CMenu& menu);

    // The real-time standards check (381) of the dialog's design data with
    // the road kind and design value of the main road's centre line (asked
    // for when it has none) and the project's cold and plateau settings: a
    // non-empty result opens the check result strip below the dialog, a
    // result shown in an open strip (an empty one too).
    void RunStandardsCheck();
    // The strip while it exists, else null.
    CZDMCheckDlg* CheckWindow() const { return m_pCheckDlg.get(); }

    // The list's texts of columns 1 to 11 under their titles, as exported;
    // button 360 and its menu item write them into a new spreadsheet.
    void GetExportTable(CStringArray& titles, CStringArray& cells) const;
    void ExportGcpListToExcel();
    // The end of a cell edit of `row` and `column` from `oldText` to
    // `newText`: the sketch command that carries it out, and the pending
    // restore point text; false (nothing to queue) for the same value, a
    // stake the road does not have or outside its neighbours', or a grade
    // without a straight to carry it.
    bool CellEditCommand(int row, int column, const CString& oldText, const CString& newText, CString& expression);
    // The open cell editor's range tip, empty without one.
    CString CellTipText() const;
    // The list (1007).
    CKVListCtrl m_gcpList;
    // The open cell editor (the list owns it), the cell's text and value
    // when it opened, and the continuous stakes a stake edit may reach.
    CSuperEdit* m_pInPlaceEdit = nullptr;
    double m_dEditOldValue = 0;
    CString m_strEditOldText;
    double m_dEditLowStake = 0;
    double m_dEditHighStake = 0;

    // The tool buttons' tips, and the cell editors' tip (inactive until an
    // editor needs it); every message of the dialog is relayed to both.
    CToolTipCtrl m_toolTips;
    CToolTipCtrl m_tipCtrl;

    // The fill and cut areas between the ground line and the design line
    // (drawing points, copied) over the scales, computed on a worker thread
    // of their own while the hint box says "正在计算填挖方面积……". The
    // worker's "总填方面积…" reaches the hint box through the dialog's
    // messages: only the latest request's, and nothing once the dialog is
    // gone or when the areas cannot be computed. True.
    bool StartFillCutWorker(const AcGePoint3dArray& ground, const AcGePoint3dArray& design, double hScale,
                            double vScale);
    // Waits until every worker started so far has ended (their texts may
    // still wait among the dialog's messages).
    void JoinFillCutWorkers();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnGcpListClick(NMHDR* header, LRESULT* result);
    void OnGcpSelectionChanged(NMHDR* header, LRESULT* result);
    // A cell edit of the list: an editor over the cells that may change,
    // with its range; at the end the edit queued as a sketch command.
    void OnGcpBeginEdit(NMHDR* header, LRESULT* result);
    void OnGcpEndEdit(NMHDR* header, LRESULT* result);
    LRESULT OnFillCutDone(WPARAM request, LPARAM);
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    // The host's question whether the dialog keeps the focus: the pointer
    // having left it rolls it up (unless it was dragged down).
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnMove(int x, int y) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    // The width kept while a border is dragged.
    LRESULT OnSizingWindow(WPARAM edge, LPARAM rect);
    DECLARE_MESSAGE_MAP()

private:
    // The expression queued unless a host command runs (then
    // "\n 请先结束当前命令。"); false when refused.
    bool QueueGuarded(const CString& expression);
    void RowCommand(const wchar_t* format);
    void InitGcpList();
    // One row of the list rewritten from the data (taken as the dialog's
    // copy); nothing for a row the list does not have.
    void FillGcpRow(const ZDM::CZdmSjgFile& data, int row);
    // Row `row` of the dialog's copy inserted, or rewritten (`update`, an
    // interior row's curve then in the hint box); an interior radius too
    // large for its room is limited in the copy.
    void WriteGcpRow(int row, bool update);
    // The tip beside the open cell editor switched on with the range.
    void ShowCellTip(const CString& text);
    void DrawSketch();
    void EnablePullModeFields();
    void TakeProjectFiles();
    // The road kind and design value of the main road's centre line
    // (profilecheck's ReadCentreLineRoad); both stay −1 without one.
    void ReadRoadKind();
    void ReadAreaSettings();
    // The strip moved below the dialog's client area.
    void PlaceCheckWindow();
    void DestroyCheckWindow();
    // Check box 381: off closes the strip, on checks a design with points.
    void OnStandardsCheck();
    // A mouse move over the dialog or a control of it: the dialog active
    // again after the pointer had left, rolled down at the top edge.
    void TrackPointer();

    bool m_bMinLength = false;
    int m_nPullMode = 0;
    double m_dFixLength = 10;
    double m_dFixGrade = 3;
    int m_nFixGradeType = -1;
    double m_dElevDiff = 10;
    BOOL m_bDrawGrid = FALSE;
    BOOL m_bGridHJM = FALSE;
    int m_nGridHJM = 2;
    BOOL m_bGridSJM = FALSE;
    int m_nGridSJM = 2;
    BOOL m_bPickMode = FALSE;
    BOOL m_bElevBand = FALSE;
    BOOL m_bNewDrawing = FALSE;
    BOOL m_bStandardsCheck = FALSE;
    BOOL m_bLinkedUpdate = TRUE;
    double m_dRRMinPC = 2;
    int m_nRefPoint = -1;
    CString m_strProjectFolder;
    // The drawing "开新图绘制草图" opened, while the dialog remembers it.
    AcApDocument* m_pSeparateDocument = nullptr;
    // Made at the first fill and cut request; letting it go waits for its
    // workers and drops their texts.
    std::shared_ptr<FillCutWorkers> m_pFillCutWorkers;
    // The standards check's road: kind and design value (−1 until read),
    // the third value of the check, the cold-area and plateau flags and the
    // altitude.
    int m_nRoadKind = -1;
    int m_nDesignValue = -1;
    int m_nCheckThird = 0;
    int m_nColdArea = 0;
    int m_nPlateau = 0;
    double m_dAltitude = 3000;
    std::unique_ptr<CZDMCheckDlg> m_pCheckDlg;

public:
    AcApDocument* SeparateSketchDocument() const { return m_pSeparateDocument; }
};

// (zdm_design [flag]): the dialog made and shown unless it exists.
void ShowVerticalSectionDesignDlg(bool minLength);
// The module's unload: the window destroyed without the guard or a save;
// true when it was (or there was no dialog).
bool DestroyVerticalSectionDesignDlg();
// The dialog while it exists, else null.
CVerticalSectionDesignDlg* VerticalSectionDesignDlg();
// The resources holding template 21006, which the classic grade design
// dialog is made from as well.
HINSTANCE DesignDialogResources();
// The pulling mode 0 to 3 exchanged with the radio buttons 1001, 1002,
// 1003 and 260 of the template.
void DDX_PullMode(CDataExchange* dx, CWnd& dialog, int& mode);
// A setting's number as "%.3f" without trailing zeros and point: 2.5 as
// "2.5", 2 as "2".
CString ShortNumberText(double value);

} // namespace gradeworks::designdlg

#pragma GCC visibility pop
