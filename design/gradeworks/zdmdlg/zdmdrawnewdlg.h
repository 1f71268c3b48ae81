// "绘制纵断面": the new profile drawing dialog. It gathers the project's
// main road, its data files (a property grid), the sheet and drawing
// settings and the stake list, keeps the settings in the host's dialog data
// ("gradeworks:CZdmDrawNewDlg") and whole setups in .zdm files, and on
// "绘   制" (or "绘制草图", without borders on one sheet) hands everything
// to a profile drawing job and lets it draw once the dialog has closed.
// Its caller pushes the module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"
#include "gradeworks/zdmdlg/sharedcontrols.h"
#include "gradeworks/zdmdlg/stakelist.h"
#include "gradeworks/zdmdlg/zdmfile.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/htmlview.h"
#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/propgrid.h"

class CZdmDrawNewDlg : public CAcUiDialog, public gradeworks::ZdmSettings, public gradeworks::ZdmDialogIds {
    DECLARE_DYNAMIC(CZdmDrawNewDlg)
public:
    enum {
        IDD = 231,
        IDC_FILE_GRID = 391,
        IDC_CUSTOM_TEXT = 363,
        IDC_RULER_GRAD_CHECK = 250,
        IDC_RULER_GRAD = 251,
        IDC_GRID_GRAD_CHECK = 252,
        IDC_GRID_GRAD = 253,
        IDC_CURVE_ENDS = 381,
        IDC_RULER_SAME = 357,
        IDC_RULER_ADAPTIVE = 358,
        IDC_RULER_TOTAL = 386,
        IDC_RANGE_FROM = 394,
        IDC_RANGE_TO = 395,
        IDC_STAKE_FILE = 255,
        IDC_BAND_TABLE = 3,
        IDC_SKETCH = 4,
        IDR_FILE_MENU = 235,
        ID_ADD_FILE = 32783,
        ID_DELETE_FILE = 32784,
    };

    explicit CZdmDrawNewDlg(CWnd* parent = nullptr);

    // --- start-up and settings ---
    void InitDefaults();
    void LoadDialogSettings();
    void SaveDialogSettings();
    // Paper millimetres of drawing on one sheet of the size (0 to 4), with
    // the X offset and the measured sheet length (0: the table's).
    static int CalcDefaultSheetLength(int sheetSize, int xOffset, int sheetLength);
    void OnSheetSizeChanged();
    // The .zdm readers (the dialog's controls, marks and edits after them).
    bool ReadZdmFile(const CString& path);
    bool ReadZdmFileForOpen(const CString& path);
    void OnReadFile();
    void OnSaveFile();

    // --- the stake list ---
    bool BuildStakeKind(int kind);
    void OnKindCheck(int kind);
    void OnIntStakesCheck();
    void OnAddStake();
    void OnDeleteStake();
    void OnOnlyExtraStakes();
    // The rows shown again from m_Rows.
    void ShowRows();
    // The rows taken back from the list control.
    void TakeRows();

    // --- the file grid ---
    void FillFileGrid();
    void RenumberFileRows();
    void OnAddFile();
    void OnDeleteFile();
    // A row's browse button pressed: what choosing its file does.
    void OnBrowseRow(CXTPPropertyGridItem* row);
    bool ReadGutterBandNames(CStringArray& names);
    // The subgrade rows and the gutter rows made again from the band table.
    void RefreshBandRows();

    // --- the drawing job ---
    bool CollectElevationFiles(CStringArray& ground, CStringArray& design);
    bool BuildDrawJob(gradeworks::CZdmDraw& job);
    bool CollectGutterFiles(CStringArray& gutters);
    // The data range: the first and last design grade points, else the
    // ground points; false (0, 0) without any.
    bool GetCheckStakeRange(double& low, double& high) const;
    void OnSketch();

    // --- buttons ---
    void OnBandTable();
    void OnOpenStakeFile();
    void OnCustomizeText();
    // The stake list file's lines as rows (consecutive repeats once).
    void LoadStakeFileRows(const CString& path);

    // --- members ---
    CString m_strHdmFile;
    CString m_strCgFile;
    CString m_strJkFile;
    CString m_strPrjDir;
    CString m_strZdmFile; // the road's recorded .zdm
    int m_bDimStartEndPt = 0;
    int m_bUseSketchHeight = 0;
    CString m_strRangeFrom;
    CString m_strRangeTo;
    CString m_strExtraStake = L"0";
    CBrokenChain m_BrokenChain;
    ZDM::CZdmZrgFile m_GroundFile;
    ZDM::CZdmSjgFile m_DesignFile;
    gradeworks::DimFontStyle m_LabelStyle;
    gradeworks::ZdmStakeList m_StakeList;
    bool m_bNoMainStake = false;
    bool m_bOpenedFromFile = false;
    CString m_strOpenPath;
    int m_nOpenStatus = 0;
    CXTPPropertyGrid m_FileGrid;
    CString m_strGroundPicked;
    CString m_strDesignPicked;
    CString m_strGutterFile;
    bool m_bBrowseCancelled = false;
    bool m_bHasSubgradeBand = false;
    CKVListCtrl m_list;
    // The job the last "绘   制" or "绘制草图" drew (kept for the caller).
    bool m_bDrew = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnFirstZhCheck();
    void OnDimLinesCheck();
    void OnRulerGradCheck();
    void OnGridGradCheck();
    void OnRulerSameHeight();
    void OnRulerAdaptive();
    void OnKindPlan() { OnKindCheck(gradeworks::kPlanDimStakes); }
    void OnKindGround() { OnKindCheck(gradeworks::kGroundPoints); }
    void OnKindHCurve() { OnKindCheck(gradeworks::kHCurvePoints); }
    void OnKindVCurve() { OnKindCheck(gradeworks::kVCurvePoints); }
    void OnKindCross() { OnKindCheck(gradeworks::kCrossStakes); }
    void OnKindDense() { OnKindCheck(gradeworks::kVCurveDense); }
    void OnListBeginEdit(NMHDR* header, LRESULT* result);
    void OnListEndEdit(NMHDR* header, LRESULT* result);
    LRESULT OnGridNotify(WPARAM code, LPARAM item);
    void OnContextMenu(CWnd* window, CPoint point) override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowTip(int id, const CString& text);
    void EnableControl(int id, bool on);
    // The job drawn from the dialog: with borders for "绘   制", one sheet
    // without for the sketch.
    bool RunJob(bool sketch);
};

namespace gradeworks {

// The band table settings dialog as this dialog runs it: true when it ended
// with OK. The module's shell puts it in place at load; without it
// "纵断表头定制" changes nothing.
using BandTableDialog = bool (*)();
BandTableDialog SetBandTableDialog(BandTableDialog dialog);
BandTableDialog CurrentBandTableDialog();

// The two entries of the shell: the dialog under the host frame, and the
// dialog opening a settings file (its load status; `ok` when it drew).
void ShowNewProfileDrawingDialog();
int OpenProfileDrawingFile(const CString& path, bool& ok);

} // namespace gradeworks

#pragma GCC visibility pop
