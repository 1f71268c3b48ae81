// The older soil replacement dialog "换土厚度定义" (resource 352): rows of a
// stake range with one replacement thickness over the whole cross-section,
// saved in the archive form (.hth). The openers hand in the road's stake code
// and stake range (nothing without a road) and run it modally; the effect is
// the file "存入文件" writes.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/controls/listctrlex.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

class CThicknessDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CThicknessDlg)
public:
    enum {
        IDD = 352,
        IDC_THICK_SAVE = 373,
        IDC_THICK_OPEN = 374,
        IDC_THICK_LIST = 375,
        IDC_THICK_ADD = 442,
        IDC_THICK_DELETE = 443,
        IDC_THICK_MIN = 444,
        IDC_THICK_MAX = 445,
        IDC_THICK_CODE = 447,
    };
    // The grid's data columns.
    enum { kThickStart = 0, kThickEnd = 1, kThickValue = 2 };

    // Without a resource instance the module's own template is used.
    explicit CThicknessDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CThicknessDlg() override;

    CString m_strStakeCode;
    double m_dMinStake = 0;
    double m_dMaxStake = 0;
    sectionwork::CListCtrlEx m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnAddRow();
    void OnDeleteRow();
    void OnOpenFile();
    void OnSaveFile();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    // Deletes the rows whose start and end are both empty; how many.
    int DeleteEmptyRows();
    // The first row that fails a check, its message shown; -1 when all pass.
    bool CheckRows();
    void Refuse(int row, const wchar_t* text);
    void SelectRow(int row, UINT state = LVIS_SELECTED | LVIS_FOCUSED);
};

#pragma GCC visibility pop
