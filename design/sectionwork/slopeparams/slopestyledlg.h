// The slope parameter dialog "边坡参数定义" (resource 1471): a road's slope
// parameters side by side. Each side's stations are divided into stake
// segments, each segment into fill/cut height ranges (lower ≤ H < upper),
// each range holds a fill and a cut slope style, edited on the two style
// pages. "确定" checks both sides, writes the road's slope parameter file
// (.spd), enters it in the project and starts the dynamic update of what
// depends on it; a failed write says so and keeps the dialog open.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopestyles/slopelibrary.h"
#include "sectionwork/slopestyles/slopepage.h"

#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/slpdata.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/propsheet.h"

class CSlopeStyleDefineDlg : public CAcUiDialog, public CSlopePageOwner {
    DECLARE_DYNAMIC(CSlopeStyleDefineDlg)
public:
    enum {
        IDD = 1471,
        IDC_SSD_NO_SLOPE = 660,
        IDC_SSD_FREE_SLOPE = 659,
        IDC_SSD_LEFT = 651,
        IDC_SSD_RIGHT = 652,
        IDC_SSD_SYMMETRIC = 638,
        IDC_SSD_SEGMENTS = 626,
        IDC_SSD_SEG_ADD = 633,
        IDC_SSD_SEG_DELETE = 634,
        IDC_SSD_RANGE_LABEL = 639,
        IDC_SSD_RANGES = 627,
        IDC_SSD_RANGE_ADD = 635,
        IDC_SSD_RANGE_DELETE = 636,
        IDC_SSD_PAGES = 642,
        IDC_SSD_GUTTER_LINK = 683,
        IDC_SSD_PATH = 1000,
        IDC_SSD_OPEN = 390,
        IDC_SSD_SAVE_AS = 392,
        IDC_SSD_UPDATE = 676,
        IDC_SSD_UPDATE_SET = 677,
        IDC_SSD_OK = 700,
        // The stake list's menu.
        ID_SSD_SEG_NEW = 460,
        ID_SSD_SEG_REMOVE = 461,
        ID_SSD_SEG_COPY = 462,
        ID_SSD_SEG_PASTE = 463,
        IDR_SSD_SEG_MENU = 494,
    };

    // Without a resource instance the module's own template is used.
    explicit CSlopeStyleDefineDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CSlopeStyleDefineDlg() override;
    CSlopeStyleDefineDlg(const CSlopeStyleDefineDlg&) = delete;
    CSlopeStyleDefineDlg& operator=(const CSlopeStyleDefineDlg&) = delete;

    // The page's calls: the library of both pages, the flash of both.
    void AddCustomSlope(CCustomSlope* slope) override;
    void RemoveCustomSlope(int index) override;
    void EnableFlash(bool on) override;
    void EnablePages(bool enable);

    // What the callers set before the dialog runs.
    CString m_strPath;
    CString m_strStakeCode;
    int m_nMode = 1; // "无组件布置时": 0 "不放坡", 1 "自由放坡"
    BOOL m_bSymmetric = FALSE;
    HDM::CNewRoadSpd m_spd;
    double m_dMinStake = -1e30;
    double m_dMaxStake = 1e30;

    // After a run: whether "确定" wrote the file and started the update.
    bool Saved() const { return m_saved; }
    bool UpdateStarted() const { return m_updateStarted; }

    CKVListCtrl m_listSegments;
    // The usage tips of the stake list and its buttons (title "用途：").
    CToolTipCtrl m_tips;
    CKVListCtrl m_listRanges;
    CSlopePropertyPage m_fillPage;
    CSlopePropertyPage m_cutPage;
    CPropertySheet m_sheet;
    CSlopeModuleLibrary m_library;
    HDM::CNewSpdData m_curSeg; // the segment the range list and the pages edit
    int m_nSide = 0;           // 0 left, 1 right

    // "确定": the checks, the write, the project entry and the update; the
    // dialog ends only after a successful write.
    void OnSave();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnSegmentChanged(NMHDR* header, LRESULT* result);
    void OnSegmentClick(NMHDR* header, LRESULT* result);
    // The segment commands' menu (494): "删除" and "复制" greyed off a row,
    // "粘贴" with nothing copied.
    void OnSegmentRightClick(NMHDR* header, LRESULT* result);
    void OnSegmentBeginEdit(NMHDR* header, LRESULT* result);
    void OnSegmentEndEdit(NMHDR* header, LRESULT* result);
    void OnRangeChanged(NMHDR* header, LRESULT* result);
    void OnRangeBeginEdit(NMHDR* header, LRESULT* result);
    void OnRangeEndEdit(NMHDR* header, LRESULT* result);
    void OnAddSegment();
    void OnDeleteSegment();
    void OnCopySegment();
    void OnPasteSegment();
    void OnSide();
    void OnSymmetric();
    void OnAddRange();
    void OnDeleteRange();
    void OnGutterLink();
    void OnUpdateCheck();
    void OnUpdateSettings();
    void OnOpen();
    void OnSaveAs();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    double Step() const;
    CString StakeText(double stake) const;
    HDM::CNewSpdArray& Shown() { return m_nSide == 0 || m_bSymmetric ? m_spd.m_left : m_spd.m_right; }
    int SelectedRow(const CKVListCtrl& list) const;
    void SelectRow(CKVListCtrl& list, int row);
    void ShowRangeLabel();
    void ListSegments();
    void ListRanges();
    void LoadSegment(int row);
    void StoreRange();
    void StoreRangeAt(int row);
    void StoreSegment(int row);
    // The change on the record at the row of each side being edited: both
    // when symmetric, else the shown one; and on the arrays themselves.
    template <class F> void ForEditedSides(int row, F change);
    template <class F> void ForEditedArrays(F change);
    void StoreCurrent();
    void EnableSides();
    // Both pages with empty styles, disabled.
    void EmptyPages();
    void ShowTip(CWnd& at, const wchar_t* text);

    CBrokenChain m_chain;
    CDynUpdate m_dynUpdate;
    HDM::CNewRoadSpd m_reference;
    int m_nModeReference = 1;
    HDM::CNewSpdData m_clip;
    bool m_bClip = false;
    bool m_refilling = false;
    bool m_saved = false;
    bool m_updateStarted = false;
};

#pragma GCC visibility pop
