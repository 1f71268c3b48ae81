// The slope result editor (resource 384, "放坡结果编辑"): a tree of a road's
// stakes, their sides and slope components, the current component's points
// (平距 and 高程 steps) in an editable list, a preview of the side's section
// base and slope with the current component blinking, and the save that
// writes the ".hdr" file, records it for the road and, when asked, starts
// the dynamic update "放坡结果编辑".
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/preview.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"
#include "roadstore/hdrfile.h"
#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

class AcDbEntity;
class CHdmDraw;
namespace acgs {
class EntityDrawable;
}

class CHdmDsgnDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CHdmDsgnDlg)
public:
    enum {
        IDD = 384,
        IDC_HDR_POINTS = 379,
        IDC_HDR_ADD = 394,
        IDC_HDR_DELETE = 396,
        IDC_HDR_LEFT = 602,
        IDC_HDR_RIGHT = 603,
        IDC_HDR_BACK = 644,
        IDC_HDR_FORWARD = 645,
        IDC_HDR_LINKED = 676,
        IDC_HDR_SETTINGS = 677,
        IDC_HDR_TREE = 695,
        IDC_HDR_BOTH = 696,
        IDC_HDR_PREVIEW = 697,
        IDC_HDR_BROWSE = 698,
        IDC_HDR_PATH = 1000,
        IDR_HDR_MENU = 1471,
        ID_HDR_MENU_ADD = 449,
        ID_HDR_MENU_DELETE = 451,
    };
    static constexpr UINT_PTR kBlinkTimer = 1;
    static constexpr UINT kBlinkMs = 500;

    explicit CHdmDsgnDlg(CWnd* parent = nullptr);
    ~CHdmDsgnDlg() override;

    // A component counts as empty when all its steps are (0, 0).
    static bool IsEmptyUnit(const HDM::CHdrUnit& unit);

    // The user's pick in the tree (null: none): current, selected, the list
    // refilled and the preview redrawn.
    void SetCurrentItem(HTREEITEM item);
    void BuildTree();
    void StepBack();
    void StepForward();
    void FillList();
    void RedrawPreview();
    void AddPoint();
    void DeletePoint();
    // Saves and ends the dialog with OK: false (the dialog open) when no path
    // was chosen or the file was not written.
    bool Save();

    CBrokenChain m_BC;
    HDM::CHdrDataArray m_records;
    CKVListCtrl m_list;
    CTreeCtrl m_tree;
    int m_nSide = 2; // 0 左侧, 1 右侧, 2 两侧
    HTREEITEM m_current = nullptr;
    CDynUpdate m_dynUpdate;
    int m_bLinked = TRUE;
    CGsPreviewCtrl m_preview;
    int m_nBlink = -1;
    // The preview's slope polylines (in no database), one a drawn component.
    std::vector<std::unique_ptr<AcDbEntity>> m_slopeLines;
    int m_bBlinkShown = TRUE;
    CString m_strStakeCode;
    CString m_strPath;
    int m_bModified = FALSE;
    CHdmDraw* m_pDraw = nullptr; // not owned
    double m_dXFactor = 1;
    double m_dYFactor = 1;
    // The copies of the section base's ground lines shown in the preview.
    std::vector<std::unique_ptr<AcDbEntity>> m_baseCopies;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;
    void OnSideChanged();
    void OnTreeClick(NMHDR* header, LRESULT* result);
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnListRightClick(NMHDR* header, LRESULT* result);
    void OnLinked();
    void OnSettings();
    void OnBrowse();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    // The current component and its side array (null when the current item
    // is no component).
    HDM::CHdrUnit* CurrentUnit() const;
    void ClearPreview();
    bool ChoosePath();
    std::vector<std::unique_ptr<acgs::EntityDrawable>> m_drawables; // slope lines first
};

#pragma GCC visibility pop
