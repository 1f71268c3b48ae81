// A road's broken chains entered by the user, and what follows a change.
//
// CInputBrokenChainDlg ("输入断链信息") edits the breaks of the road's ".dl"
// file, one row a break: back stake, ahead stake and the length between
// them (back - ahead, derived, never written). Every cell edits as a
// number. Saving checks the rows (none with an empty cell, no two equal
// back stakes, ahead stakes rising, at most 25 breaks since the chain
// letters end at "z"; a failing row is named in a balloon and the dialog
// stays open), writes the file through a temporary file and a rename, adds
// it to the project ("setupdesk_AddDLFileToProject") and, when the breaks
// changed, offers the road's data files for re-stationing in
// CBrokenChainChangeDlg. A failed write, project entry or re-stationing is
// shown; nothing follows a failed write.
//
// The re-stationing itself is the dynamic update's: it is reached through
// the CBrokenChainSync the providing module installs (none installed: the
// back-up is skipped and a re-stationing asked for is shown as failed).
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include "roadstore/kvlistctrl.h"

class CBrokenChain;

// What the dynamic update does around a change of breaks.
class CBrokenChainSync {
public:
    virtual ~CBrokenChainSync() = default;
    // The dependent data of the road (data kind 24: the broken-chain definition).
    virtual void GetDynUpdateContent(int dataKind, const CString& stakeCode) = 0;
    // Keeps a copy of the file so that the change can be undone.
    virtual void SetBackUpFile(const CString& path) = 0;
    // Re-sets the stake values of the files (their project file kinds beside
    // them) from the old breaks to the new; with `updateDrawings` the
    // drawings too. False when it failed.
    virtual bool UpdateBrokenChain(const CStringArray& paths, const CArray<int, int>& kinds,
                                   bool updateDrawings, const CBrokenChain& before,
                                   const CBrokenChain& after) = 0;
};

namespace DL {
// Installs the process's sync (null: none); the previous one is returned.
CBrokenChainSync* SetBrokenChainSync(CBrokenChainSync* sync);
// The .dl file the project pane asked to open, waiting for "DL_OpenBCFile".
CString& PendingBCFile();
// The breaks of two tables agree: as many, each back and ahead stake within
// `tolerance` of the other's at the same index.
bool IsSameBrokenChain(const CBrokenChain& before, const CBrokenChain& after, double tolerance);
} // namespace DL

class CInputBrokenChainDlg : public CAcUiDialog {
public:
    enum { IDD = 230, IDC_LIST = 295, IDC_ADD = 291, IDC_DELETE = 292, IDC_SAVE = 293 };
    static constexpr int kMaxBreaks = 25; // chains "a" to "z"

    // The project's main road (its "<project>\<code>.dl").
    explicit CInputBrokenChainDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    // The file at the path (its title is the road's stake code).
    explicit CInputBrokenChainDlg(const wchar_t* path, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CKVListCtrl m_list;
    CString m_strStakeCode;
    bool m_bMainStake = true;
    CString m_strPath;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }

    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnAdd();
    void OnDelete();

    // The main road's code and path; false without a main road.
    bool MainStakePath();
    void LoadRows();
    void SortRows();
    // The first failing row's message; empty when the rows pass.
    CString CheckRows();
    void SyncDataFiles(const CBrokenChain& before, const CBrokenChain& after);

    DECLARE_MESSAGE_MAP()
};

// Lists the road's existing data files whose stakes follow the breaks, all
// ticked; OK gives the ticked paths and their project file kinds.
class CBrokenChainChangeDlg : public CAcUiDialog {
public:
    enum { IDD = 235, IDC_LIST = 344, IDC_UPDATE_DWG = 301 };

    explicit CBrokenChainChangeDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CListCtrl m_list;
    CString m_strStakeCode;
    CStringArray m_arrPaths;
    CArray<int, int> m_arrKinds;
    int m_bUpdateDwg = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The project pane's opener of ".dl" files: -1 for another extension
// (compared with case); else the path waits for "DL_OpenBCFile", which is
// queued, and 1 (whether the file exists is that function's question).
extern "C" int OpenDl(const wchar_t* path);

namespace roadlisp {
// "dl_inputbc": the main road's breaks ("请先定义桩号！" without a road).
int InputBrokenChain();
// "DL_OpenBCFile": the file OpenDl left; the LISP error when there is none
// or it does not exist.
int OpenBrokenChainFile();
} // namespace roadlisp

#pragma GCC visibility pop
