// "旧路补强纵断面设计" (21008): the old-pavement overlay design, a modeless
// dialog of which one exists per process. Two lists along the road, the
// existing pavement's elevations and the reinforcement thicknesses (cm),
// kept in .bqo and .bqn files; seven drawing settings; "绘制" draws the
// overlay profile (ruler, millimetre grid, the two pavement lines and the
// band table) at a picked point on the dialog's three layers, which it clears
// first.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"
#include "roadstore/numedit.h"

#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"

class AcDbTransactionManager;

// A point of a pavement line: stake and elevation (m).
struct Old_Lmgc {
    double stake = 0;
    double elevation = 0;
};
// A reinforcement point: stake and thickness (m; the list holds cm).
struct New_Lmgc {
    double stake = 0;
    double thickness = 0;
};
using OldLmgcArray = CArray<Old_Lmgc, const Old_Lmgc&>;
using NewLmgcArray = CArray<New_Lmgc, const New_Lmgc&>;

// The value of a point array (ascending stakes) at a stake: 0 without
// points, the end values beyond the ends, a point's own value within the
// stake tolerance of it, else interpolated linearly.
double InterpolateAtStake(double stake, const OldLmgcArray& points);

class CJlbqDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CJlbqDlg)
public:
    enum {
        IDD = 21008,
        IDC_DRAW = 1001,
        IDC_LIST_NEW = 1002,
        IDC_LIST_OLD = 1003,
        IDC_HEADER_TEXT_HEIGHT = 1004,
        IDC_ROW_HEIGHT = 1005,
        IDC_VERT_SCALE = 1006,
        IDC_HORZ_SCALE = 1007,
        IDC_RULER_BASE = 1008,
        IDC_RULER_HEIGHT = 1009,
        IDC_STAKE_INTERVAL = 1010,
        IDC_OLD_ADD = 1011,
        IDC_OLD_DEL = 1012,
        IDC_OLD_OPEN = 1013,
        IDC_OLD_SAVE = 1014,
        IDC_NEW_ADD = 1015,
        IDC_NEW_DEL = 1016,
        IDC_NEW_OPEN = 1017,
        IDC_NEW_SAVE = 1018,
    };

    explicit CJlbqDlg(CWnd* parent = nullptr);
    ~CJlbqDlg() override;

    const wchar_t* m_pszOldPath = nullptr; // loaded at initialisation when asked
    const wchar_t* m_pszNewPath = nullptr;
    int m_nOldOpenResult = 0; // 0 loaded, -1 failed
    int m_nNewOpenResult = 0;
    CString m_strLayerZrx;  // cleared before every drawing
    CString m_strLayerSjx;  // the design pavement line and its marks
    CString m_strLayerComm; // everything else
    AcGePoint3d m_ptBase;   // picked at the last drawing
    bool m_bOpenOldAtInit = false;
    bool m_bOpenNewAtInit = false;

    CKvNumEdit m_editRowHeight{true};
    CKvNumEdit m_editVertScale{true};
    CKvNumEdit m_editStakeInterval{true};
    CKvNumEdit m_editHorzScale{true};
    CKvNumEdit m_editHeaderTextHeight{true};
    CKvNumEdit m_editRulerHeight{true};
    CKvNumEdit m_editRulerBase{true};
    CKVListCtrl m_listOld;
    CKVListCtrl m_listNew;

    CString m_strHeaderTextHeight = L"6";
    CString m_strHorzScale = L"1000";
    CString m_strVertScale = L"100";
    CString m_strRulerBase = L"10";
    CString m_strRulerHeight = L"10";
    CString m_strStakeInterval = L"20";
    CString m_strRowHeight = L"15";

    // The files' rows in place of a list's (false, -1 in the open result,
    // the list unchanged, when the file cannot be read).
    bool LoadOldFile(const wchar_t* path);
    bool LoadNewFile(const wchar_t* path);
    // The settings pulled from the edits: each must read as a number (else
    // "Please enter a number." and its edit focused) whose whole part is
    // above zero, else its message and false; the numbers are kept for the
    // drawing.
    bool ValidateSettings();
    // The rows' item data renumbered; column 0 sorts them by stake.
    void SortOldList(int column);
    void SortNewList(int column);
    // The points of the lists in row order (thicknesses in metres); -1 when
    // a cell is no number (refused by the cell reader, its row shown).
    int GetOldPoints(OldLmgcArray& points);
    int GetNewPoints(NewLmgcArray& points);

    void OnOldAdd();
    void OnOldDel();
    void OnOldOpen();
    void OnOldSave();
    void OnNewAdd();
    void OnNewDel();
    void OnNewOpen();
    void OnNewSave();
    void OnDraw();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnBeginlabeleditListOld(NMHDR* header, LRESULT* result);
    void OnEndlabeleditListOld(NMHDR* header, LRESULT* result);
    void OnBeginlabeleditListNew(NMHDR* header, LRESULT* result);
    void OnEndlabeleditListNew(NMHDR* header, LRESULT* result);
    void OnColumnclickListOld(NMHDR* header, LRESULT* result);
    void OnColumnclickListNew(NMHDR* header, LRESULT* result);
    void OnSetfocusHeaderTextHeight();
    DECLARE_MESSAGE_MAP()

private:
    // The settings as ValidateSettings read them.
    struct OverlayNumbers {
        double headerTextHeight = 6, rowHeight = 15, horzScale = 1000, vertScale = 100;
        double rulerBase = 10, rulerHeight = 10, stakeInterval = 20;
    };
    OverlayNumbers m_numbers;
    bool LoadList(CKVListCtrl& list, const wchar_t* path, int& result);
    void SaveList(CKVListCtrl& list, bool old);
    void OpenList(CKVListCtrl& list, bool old);
    void DrawOverlay(const OldLmgcArray& existing, const NewLmgcArray& thickness);
};

// The dialog, null while it does not exist.
CJlbqDlg*& JlbqDlgInstance();
// Shows the dialog, made on first use under the host's main window; the
// caller tests JlbqDlgInstance() afterwards.
void ShowJlbqDlg();
// Destroys the dialog's window and deletes it, when there is one.
void DestroyJlbqDlg();
// The module's resource handle taken off the host's document manager.
void PopResourceHandle();
// The transaction manager of the host's current document (null without one).
AcDbTransactionManager* CurDocTransactionManager();

#pragma GCC visibility pop
