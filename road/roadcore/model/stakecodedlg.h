// The stake-code dialogs: the project's list of roads (stake code, road
// name) in its stake-code database, whose first pair is the main road.
// CInputStakeDlg (2000) asks the code of a road being defined and adds it;
// CDefineMainStakeDlg (2001) chooses the main road, by row or by picking a
// staked centre line; CDelStakeDlg (2002) deletes codes. Every write
// replaces the whole list and tells the project pane; a write that fails is
// shown and the dialog stays open.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

namespace DL {

// Why a new stake code is refused, or empty when it is accepted: blank;
// not letters and digits only (unless `anyCharacters`); a path separator,
// "..", a drive colon or a control character (always); over 50 characters;
// the code of an existing road, compared without case. The code is
// trimmed first.
CString StakeCodeRefusal(CString code, bool anyCharacters, const CStringArray& pairs);

} // namespace DL

class CInputStakeDlg : public CAcUiDialog {
public:
    enum { IDD = 2000, IDC_CODE = 2004, IDC_NAME = 2005, IDC_LIST = 2007, IDC_MAIN = 301 };

    explicit CInputStakeDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    bool m_bAllowChinese = false;
    CListCtrl m_ctrlStakeList;
    CString m_strStakeCode;
    CString m_strRoadName;
    BOOL m_bMainStake = TRUE;
    // Codes left out of the list: the definitions being replaced.
    CStringArray m_arrHiddenCodes;
    // Cleared, OK leaves the new list in m_arrPairs for the caller to store
    // instead of writing it.
    bool m_bWriteOnOk = true;
    CStringArray m_arrPairs;

    // The check behind OK: false after its message.
    bool CheckStakeCode();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
};

class CDefineMainStakeDlg : public CAcUiDialog {
public:
    enum { IDD = 2001, IDC_LIST = 2010, IDC_PICK = 2011 };

    explicit CDefineMainStakeDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CListCtrl m_ctrlStakeList;

    void OnPickInDrawing();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }

    DECLARE_MESSAGE_MAP()
};

class CDelStakeDlg : public CAcUiDialog {
public:
    enum { IDD = 2002, IDC_LIST = 2010, IDC_DELETE = 2012 };

    explicit CDelStakeDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CListCtrl m_ctrlStakeList;
    CStringArray m_arrStakeBC; // the broken-chain-file table (code, entry)

    void OnDelete();

protected:
    BOOL OnInitDialog() override;
    // OK does nothing: Enter presses the default button, delete.
    void OnOK() override {}
    // Leaving writes the remaining rows (and the broken-chain-file table
    // without the deleted codes) when a row was deleted.
    void OnCancel() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }

    bool m_bDeleted = false;

    DECLARE_MESSAGE_MAP()
};

namespace roadmodel {
// The road library's resources of the stake-code dialogs.
HINSTANCE StakeCodeResources();
} // namespace roadmodel

#pragma GCC visibility pop
