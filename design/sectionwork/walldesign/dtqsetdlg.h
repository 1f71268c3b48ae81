// The wall settings by height "挡土墙设置" (resource 129): the height ranges
// of one stake range of the wall design, each with a fill wall and a cut
// wall chosen on the two type selection pages, and the fill walls'
// connection point. The wall design dialog opens it on a copy of one
// record (m_data) and takes the copy back when it closes with OK.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/controls/listctrlex.h"
#include "sectionwork/walldesign/dqxsseldlg.h"

#include "roadstore/dtq.h"

#include "hostui/acui.h"
#include "ui/propsheet.h"

class CDtqSetDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CDtqSetDlg)
public:
    enum {
        IDD = 129,
        IDC_DS_LIST = 457,
        IDC_DS_PAGES = 1009,
        IDC_DS_OK = 478,
        IDC_DS_ADD = 476,
        IDC_DS_DELETE = 475,
        IDM_DS_ADD = 437,
        IDM_DS_DELETE = 438,
    };
    // The list's columns: lower height, "< H <", upper height.
    enum { kDsLower = 0, kDsMark = 1, kDsUpper = 2 };

    // Without a resource instance the module's own template is used.
    explicit CDtqSetDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CDtqSetDlg() override;

    // The settings edited: the caller's copy, holding the new ranges only
    // after OK.
    Dtq::CDtqFileData m_data;
    // The ranges as edited; a row's item data is its index here.
    Dtq::CDtqSetArray m_work;
    sectionwork::CListCtrlEx m_list;
    CDqxsSelDlg m_fillPage;
    CDqxsSelDlg m_cutPage;
    CPropertySheet m_sheet; // after its pages: it goes first

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOk();
    void OnAdd();
    void OnDelete();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    LRESULT OnItemAdded(WPARAM, LPARAM);
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void SelectRow(int row, UINT state = LVIS_SELECTED | LVIS_FOCUSED);
    int FirstSelected() const;
    Dtq::CDtqSetData* RecordOf(int row);
    void SavePages(int row);
    void LoadPages(int row);
    bool Refuse(int row, const CString& text);
};

#pragma GCC visibility pop
