// "绘制纵断面", the older profile drawing dialog: the road's data files, the
// sheet, scales and offsets and the stake list. It draws nothing: its OK
// checks the data and leaves the drawing request list, which arx_zdmdraw
// hands to the LISP code that draws the sheets, and the LISP symbol
// "L_NewRuleHigh" (nil, or the usable ruler height the user entered). It
// keeps its settings under "gradeworks:CZdmDrawDlg" and whole setups in
// .zdm files of the older form. Its caller pushes the module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/zdmdlg/sharedcontrols.h"
#include "gradeworks/zdmdlg/stakelist.h"
#include "gradeworks/zdmdlg/zdmfile.h"

#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"

#include "modulekit/rbchain.h"

#include "hostui/acui.h"

#include <vector>

class CZdmDrawDlg : public CAcUiDialog, public gradeworks::ZdmSettings, public gradeworks::ZdmDialogIds {
    DECLARE_DYNAMIC(CZdmDrawDlg)
public:
    enum {
        IDD = 202,
        IDC_GROUND_BUTTON = 219,
        IDC_DESIGN_BUTTON = 220,
        IDC_GROUND_FILE = 221,
        IDC_DESIGN_FILE = 222,
        IDC_JD_BUTTON = 250,
        IDC_JD_FILE = 251,
        IDC_ZDDATA_BUTTON = 252,
        IDC_ZDDATA_FILE = 253,
    };
    // The largest value of an edit whose value travels to LISP as a 16-bit
    // integer.
    static constexpr int kShortMax = 32767;

    explicit CZdmDrawDlg(CWnd* parent = nullptr);

    // --- start-up and settings ---
    void InitDefaults();
    void LoadDialogSettings();
    void SaveDialogSettings();
    // Paper millimetres of drawing on one sheet (the new dialog's rule).
    static int CalcDefaultSheetLength(int sheetSize, int xOffset, int sheetLength);
    void OnSheetSizeChanged();
    bool ReadZdmFile(const CString& path);
    void OnReadFile();
    void OnSaveFile();

    // --- the stake list ---
    bool BuildStakeKind(int kind);
    void OnKindCheck(int kind);
    void OnIntStakesCheck();
    // "加桩": the typed stake (a continuous stake) as an extra stake, listed
    // again in the kind however often it is added, one row.
    void OnAddStake();
    void OnDeleteStake();
    void OnOnlyExtraStakes();
    void ShowRows();
    void TakeRows();

    // --- the checks of OK ---
    // The design file's first and last grade point stakes when they match
    // the ground file's first and last points within the rounding step.
    bool CheckFileStakeRanges(double& low, double& high);
    // Whether the profile fits the ruler's usable height (else the height
    // asked for); "L_NewRuleHigh" set to nil when it fits.
    bool CheckRulerHeight();
    // The largest elevation spread of design and ground between two
    // neighbouring stakes of the sorted sequence.
    static double MaxElevationSpread(const ZDM::CZdmZrgFile& ground, const ZDM::CZdmSjgFile& design,
                                     const std::vector<double>& stakes);
    // The smallest usable ruler height the input box accepts for a spread:
    // the spread rounded up to a whole metre.
    static double RulerHeightMinimum(double spread);
    // The drawing request list of the members, the rows within the design
    // range (low, high) kept.
    modulekit::RbChain BuildDrawRequest(double low, double high);

    // --- members ---
    CString m_strPrjDir;
    bool m_bNoMainStake = false;
    double m_dFirstZh = 0;
    int m_nBTDist = 0;
    double m_dExtraStake = 0;
    CBrokenChain m_BrokenChain;
    gradeworks::ZdmStakeList m_StakeList;
    CKVListCtrl m_list;
    // The request the last successful OK built (taken by the caller).
    modulekit::RbChain m_DrawRequest;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnFirstZhCheck();
    void OnGroundFile();
    void OnDesignFile();
    void OnJdFile();
    void OnZdDataFile();
    void OnKindPlan() { OnKindCheck(gradeworks::kPlanDimStakes); }
    void OnKindGround() { OnKindCheck(gradeworks::kGroundPoints); }
    void OnKindHCurve() { OnKindCheck(gradeworks::kHCurvePoints); }
    void OnKindVCurve() { OnKindCheck(gradeworks::kVCurvePoints); }
    void OnKindCross() { OnKindCheck(gradeworks::kCrossStakes); }
    void OnKindDense() { OnKindCheck(gradeworks::kVCurveDense); }
    void OnListBeginEdit(NMHDR* header, LRESULT* result);
    void OnListEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void EnableControl(int id, bool on);
    // A file button: the open-file dialog in the project folder; false when
    // cancelled.
    bool ChooseFile(const wchar_t* ext, const wchar_t* pattern, const wchar_t* filter, CString& path);
    // Kind 8 of the older dialog: whole multiples of the interval from the
    // start of each vertical curve within the range, its end left out.
    bool BuildVCurveDense();
};

namespace gradeworks {

// arx_zdmdraw's dialog under the host frame: true when it ended with OK,
// its drawing request list then in `request` (the caller owns it).
bool ShowProfileDrawingDialog(resbuf*& request);

} // namespace gradeworks

#pragma GCC visibility pop
