// The two pages of the rule editor: CCgPage ("超高", the superelevation table
// of a speed) and CJkPage ("加宽", the widening table of a road kind). Each
// is an editable list whose column 0 holds the row id (its 1-based place at
// the last load, "＋" for a row added since) and which tracks the changes
// since the rows were loaded: the ids deleted, in order, and the ids of rows
// whose cells changed.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/superelevation/ruletables.h"

#include "roadstore/kvlistctrl.h"
#include "ui/propsheet.h"

#include <map>
#include <vector>

inline constexpr UINT kRuleNewRowCmd = 32771;
inline constexpr UINT kRuleDeleteRowsCmd = 32772;
inline constexpr UINT kRuleRowsMenu = 1039;

// What the two pages share: the list, the change tracking and the handlers
// of the list's edits, the two commands and the context menu.
class CRulePage : public CPropertyPage {
public:
    CRulePage(UINT templateId, int listId);

    CKVListCtrl& List() { return m_list; }
    int ListId() const { return m_listId; }
    // The id of a row: column 0 as a whole number ("＋" gives 0).
    int RowId(int row) const;
    const std::vector<int>& DeletedIds() const { return m_deletedIds; }
    const std::map<int, int>& ModifiedIds() const { return m_modifiedIds; }
    // Appends a row of `columns` texts (column 0 the id).
    int AddRow(const std::vector<CString>& texts);

    void OnNewRow();
    void OnDeleteRows();
    LRESULT OnRowsDeleted(WPARAM wParam, LPARAM lParam);
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* wnd, CPoint point) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ClearTracking();
    // Opens the in-place editor of a column (none for column 0).
    virtual void OpenEditor(int row, int column, const CString& text) = 0;
    virtual void MakeColumns() = 0;
    virtual bool TraceEdits() const { return false; }
    void OpenNumberEditor(int row, int column, const CString& text, double maximum);
    void OpenListEditor(int row, int column, const CString& text, const std::vector<const wchar_t*>& entries);

    CKVListCtrl m_list;
    int m_listId;
    std::vector<int> m_deletedIds;
    std::map<int, int> m_modifiedIds;
    CString m_oldText, m_newText;

    DECLARE_MESSAGE_MAP()
};

class CCgPage : public CRulePage {
public:
    enum { IDD = 1012, IDC_LIST = 1044 };
    CCgPage();
    void ResetTracking();
    std::map<int, _Road_Super_> m_loadedRows;

protected:
    void OpenEditor(int row, int column, const CString& text) override;
    void MakeColumns() override;
};

class CJkPage : public CRulePage {
public:
    enum { IDD = 1013, IDC_LIST = 1045 };
    CJkPage();
    void ResetTracking();
    std::map<int, _Widen_> m_loadedRows;
    // Column 1 offers vehicle types (set) or widening classes (clear).
    bool m_vehicleTypes = true;

protected:
    void OpenEditor(int row, int column, const CString& text) override;
    void MakeColumns() override;
    bool TraceEdits() const override { return true; }
};

#pragma GCC visibility pop
