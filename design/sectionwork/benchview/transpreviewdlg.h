// The transect preview "横断预览": one stake at a time as the cross-section
// drawing draws it, benching included; the benching switched on or off for
// a stake or the whole road, and on "确定" the benching records of every
// switched-on stake worked out and written to the road's benching file.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/preview.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ed/acgsentity.h"
#include "mfc/collections.h"
#include "ui/controls.h"

#include <map>
#include <memory>
#include <vector>

class CTransPreViewDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CTransPreViewDlg)
public:
    enum : UINT {
        IDD = 510,
        IDC_TPV_WHOLE = 680,
        IDC_TPV_WIDTH = 681,
        IDC_TPV_HEIGHT = 682,
        IDC_TPV_GENTLE = 683,
        IDC_TPV_STEEP = 684,
        IDC_TPV_LINKED = 685,
        IDC_TPV_SETTINGS = 686,
        IDC_TPV_TREE = 687,
        IDC_TPV_LIST = 688,
        IDC_TPV_BYWIDTH = 689,
        IDC_TPV_BYHEIGHT = 690,
        IDC_TPV_PREVIEW = 692,
        IDC_TPV_DELETE = 693,
        IDC_TPV_STAKES = 694,
        IDC_TPV_BENCH = 699,
        IDC_TPV_NEXT = 679,
        IDC_TPV_PREVIOUS = 1007,
    };
    // The step parameters last handed to the drawing.
    struct StepParams {
        bool byWidth = true;
        double stepSize = 0;
        double minSlope = 0;
        double maxSlope = 0;
    };

    // The drawing is the caller's, prepared with the road's data.
    CTransPreViewDlg(CHdmDraw* drawing, const CString& wtjPath, CWnd* parent = nullptr);
    ~CTransPreViewDlg() override;

    // After IDOK: false when the drawing holds benching records equal to
    // those it had at the start; else the benching file's path.
    bool GetWtjFilePath(CString& path) const;

    bool ApplyStepParam();
    bool RefreshTransect(double stake);
    bool MoveStake(bool next);
    // The stake's results in the tree (its stake, "土方", "边坡" with "左边坡"
    // and "右边坡"), "土方" selected; false (the tree as it was) without them.
    bool FillResultTree(double stake);

    // ---- the dialog's state ---------------------------------------------
    CHdmDraw* drawing = nullptr;
    CString wtjPath;
    CString stakeCode;
    CBrokenChain brokenChain;
    CArray<double, double> stakeList;
    CDynUpdate dynUpdate;
    std::map<double, bool> stepSwitch; // absent counts as on
    HDM::StakeStepArray savedSteps;
    int stepMode = 0; // 0 equal widths, 1 equal heights
    int wholeRoad = 1;
    int dynUpdateOn = 1;
    double stepWidth = 2.0;
    double stepHeight = 1.5;
    double gentleRatio = 5.0;
    double steepRatio = 2.5;
    double curStake = 0;
    StepParams applied;
    // Whether "确定" started the linked update.
    bool updateStarted = false;
    // The clones the preview shows, the dialog's: deleted on every refresh
    // and on closing.
    std::vector<std::unique_ptr<AcDbEntity>> shown;
    std::vector<std::unique_ptr<acgs::EntityDrawable>> shownDrawables;
    CGsPreviewCtrl preview;
    CTreeCtrl resultTree;
    CListCtrl resultList;
    HDM::CHdrData curHdr;
    HDM::CEwkData curEwk;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void OnMode();
    void OnWholeRoad();
    void OnLinked();
    void OnSettings();
    void OnPrevious() { MoveStake(false); }
    void OnNext() { MoveStake(true); }
    void OnDeleteBenching();
    void OnBenching();
    void OnStakeChanged();
    void OnResultChanging(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    bool IsStepChanged() const;
    bool IsSwitchedOn(double stake) const;
    CString StakeText(double stake) const;
    void ClearShown();
    // The list for the tree's item: the earthwork by part, or one side's
    // slope units; false for the root and "边坡", which show nothing.
    bool FillResultList(HTREEITEM item);
    int dimPrec = 3;
};

#pragma GCC visibility pop
