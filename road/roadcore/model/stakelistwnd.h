// The stake list window design dialogs place on their templates (a custom
// control of class "StakeListWnd"): a one-column list of a road's stakes in
// its broken-chain notation, an entry field with add and delete buttons and,
// on request, a button that loads a stake list file (".sl").
//
// The window holds continuous stations; rows show them converted through the
// road's broken chains. The owner fills it with Add and ShowData and reads it
// with Count and GetAt; stakes the user added by hand come back after the
// owner's Clear. Each row keeps its stake as item data, so deleting or
// editing a row acts on its own stake.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/subclasswnd.h"
#include "roadstore/superedit.h"

#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/gdi.h"
#include "ui/wnd.h"

#include <list>
#include <vector>

class CStakeListWnd;

// Adds the typed stake on a key-up of Enter or the space bar in the entry field.
class CSubEditNew : public CSubclassWnd {
public:
    void Install(CSuperEdit* edit);
    void Remove();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CSuperEdit* m_edit = nullptr;
};

class CStakeListWnd : public CWnd {
public:
    enum { IDC_LIST = 1001, IDC_ENTRY = 1002, IDC_ADD = 1003, IDC_DELETE = 1004, IDC_OPEN = 1005 };
    static constexpr const wchar_t* kClassName = L"StakeListWnd";
    // Sent to the parent on a right click: wParam x, lParam y (screen).
    static constexpr UINT kContextMenuMessage = WM_USER + 101;

    CStakeListWnd();
    ~CStakeListWnd() override;

    using CWnd::Create;
    int Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, void* context = nullptr);
    // Makes the list, the entry field and the buttons; 0 when the list
    // cannot be made.
    int InitStakeListWnd(bool showOpenButton, bool editable);
    // The road: its breaks are loaded from the project's "<code>.dl".
    void SetStakeCode(const wchar_t* stakeCode);
    void SetStkRange(double minimum, double maximum);
    void SetSort(bool sort) {
        m_bSort = sort;
        m_cleaned = false;
    }

    // Appends a stake (no check; shown by the next ShowData).
    void Add(double stake);
    // A new row after the last, its editor open on "0".
    void Add();
    // Every element equal to the stake, from the stakes and the user's.
    void Remove(double stake);
    // The stakes (not the user's) and the rows.
    void Clear();
    int Count();
    // -1 outside 0 to Count() - 1.
    double GetAt(int index);
    void ShowData();
    void ShowUserAdd();

    void OnBtnAddClick();
    void OnBtnDelClick();
    void OnBtnOpenSLFile();

    CKVListCtrl m_list;
    CSuperEdit m_edit;
    CButton m_btnAdd, m_btnDel, m_btnOpen;
    CToolTipCtrl m_tips; // "添加桩号" and "删除桩号" on the two bitmap buttons

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);

private:
    // Sorts the stakes (when asked) and drops repeats next to each other,
    // once after each change; they are then also kept in m_order for GetAt.
    void Clean();
    // The stakes changed since the last Clean.
    void Changed() { m_cleaned = false; }
    // The continuous station of a stake text of this road; false when none.
    bool StakeOf(const CString& text, double& stake) const;
    bool InRange(double stake) const;
    CString RowText(double stake) const;
    void InsertRows(const std::vector<double>& stakes, bool prefixSearch);
    void SelectStake(double stake);

    CSubEditNew m_keys;
    CBitmap m_addBitmap, m_delBitmap;
    std::list<double> m_stakes;
    std::vector<double> m_order; // m_stakes as the last Clean left them
    bool m_cleaned = false;
    std::list<double> m_userAdded;
    bool m_bEditable = false;
    bool m_bSort = true;
    double m_dMax = 1e30;
    double m_dMin = -1e30;
    double m_dShowOpen = 0.0;
    CString m_strStakeCode;
    CBrokenChain m_brokenChain;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
