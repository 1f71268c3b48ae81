// The soil replacement layer thickness dialog "换土层厚度定义" (resource
// 485): a road's stake segments, each with one thickness over the whole
// cross-section or with width-thickness rows for the left and right side,
// saved in the road's soil replacement file (.hthn). The openers hand in the
// stake range, the records and the stake code and path, and run it modally;
// its effect is the file it writes and, after a save that changed the road's
// own file, the dynamic update of the data that depends on it.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"
#include "roadstore/hthnfile.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class CThicknessNewDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CThicknessNewDlg)
public:
    enum {
        IDD = 485,
        IDC_TN_CODE = 572,
        IDC_TN_LEFT = 602,
        IDC_TN_RIGHT = 603,
        IDC_TN_ROWS = 604,
        IDC_TN_SEG_ADD = 605,
        IDC_TN_OPEN = 606,
        IDC_TN_SAVE_AS = 607,
        IDC_TN_PATH = 608,
        IDC_TN_MIN = 609,
        IDC_TN_MAX = 610,
        IDC_TN_ROW_ADD = 613,
        IDC_TN_ROW_DELETE = 614,
        IDC_TN_BOARDS = 615,
        IDC_TN_BY_RANGE = 617,
        IDC_TN_BY_FORM = 618,
        IDC_TN_SYMMETRIC = 619,
        IDC_TN_UPDATE = 676,
        IDC_TN_UPDATE_SET = 677,
        IDC_TN_OK = 700,
        IDC_TN_THICK = 1000,
        IDC_TN_SEG_DELETE = 1007,
        IDC_TN_SEGMENTS = 380,
    };
    // The columns of the segment list and of the width list.
    enum { kSegStart = 0, kSegEnd = 1 };
    enum { kRowStart = 0, kRowEnd = 1, kRowThick = 2 };

    // Without a resource instance the module's own template is used.
    explicit CThicknessNewDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CThicknessNewDlg() override;

    // What the openers set before the dialog is shown.
    void SetThicknessData(const HDM::CHthnDataArray& records);
    void ClearThicknessData();
    void SetStakeRange(double minStake, double maxStake);

    // The width rows of the side (0 left, 1 right) from the record's strips;
    // a record in stake-range mode leaves the rows as they are.
    void ShowSideRows(const HDM::CHthnData& record, int side);
    // The side's strips of the segment from the width rows (sorted, rows
    // without widths or thickness deleted); both sides with the symmetric
    // tick. A segment in stake-range mode keeps its strips.
    void StoreSideRows(int segment, int side);
    // Segments and their rows in start-stake order, equal starts kept.
    void SortSegments();
    // The checks before saving; a failure is shown and selects the segment.
    bool CheckData();
    // The current segment's strips from the boards of the standard
    // cross-section at its start stake (one strip of 0.2 m a board).
    void ReadBoardWidths(const CString& path);
    static bool IsSameData(const HDM::CHthnDataArray& first, const HDM::CHthnDataArray& second);
    // The OK action: checks, writes the file, records it in the project,
    // starts the dynamic update when the road's file changed, and closes.
    void SaveData();

    CString m_strStakeCode;
    CString m_strPath;
    HDM::CHthnDataArray m_segments;
    HDM::CHthnDataArray m_saved; // as opened; decides whether a save changed anything
    double m_dMinStake = -1e30;
    double m_dMaxStake = 1e30;
    bool m_bChanged = false;
    CBrokenChain m_chain;
    CDynUpdate m_dynUpdate;
    CKVListCtrl m_listSegments;
    CKVListCtrl m_listRows;
    CSuperEdit m_editThick;

    static constexpr const wchar_t* kTitle = L"换土层厚度定义";
    static constexpr const wchar_t* kTitleSaved = L"换土层厚度定义--已保存";
    static constexpr const wchar_t* kTitleUnsaved = L"换土层厚度定义--未保存";

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    void OnSegmentBeginEdit(NMHDR* header, LRESULT* result);
    void OnSegmentEndEdit(NMHDR* header, LRESULT* result);
    void OnSegmentChanging(NMHDR* header, LRESULT* result);
    void OnSegmentChanged(NMHDR* header, LRESULT* result);
    void OnRowBeginEdit(NMHDR* header, LRESULT* result);
    void OnRowEndEdit(NMHDR* header, LRESULT* result);
    void OnAddSegment();
    void OnDeleteSegment();
    void OnOpenFile();
    void OnSaveAs();
    void OnOpenBoards();
    void OnAddRow();
    void OnDeleteRow();
    void OnByRange();
    void OnByForm();
    void OnLeft();
    void OnRight();
    void OnThickKillFocus();
    void OnSymmetric();
    void OnUpdateCheck();
    void OnUpdateSettings();
    void OnOk();
    DECLARE_MESSAGE_MAP()

private:
    double Step() const;
    CString StakeText(double stake) const;
    void FillSegmentRows();
    void SelectSegment(int row);
    int SelectedRow(const CKVListCtrl& list) const;
    void EnableByMode(bool byRange);
    void NoSegment(bool hint);
    void ChooseSide(int side);
    void Unsaved();
    bool ChooseSavePath();
    void ShowCheckFault(CWnd& at, const CString& text);

    CToolTipCtrl m_tips;
    int m_nCurSeg = -1; // the segment whose rows are shown
    int m_nSide = 0;    // 0 left, 1 right
    bool m_bRefilling = false;
};

#pragma GCC visibility pop
