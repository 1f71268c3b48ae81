// The dialog in which the user names a new custom slope component group,
// choosing an existing name or typing a new one, with a note (resource 505,
// "输入自定义组件组名称"). The custom slope style list copies its groups
// into it before it runs and reads back the chosen index (an existing group
// when 0 or more), the name and the note after OK.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/controls.h"

namespace sectionwork {

// A custom slope component group as the dialog sees it.
struct CustomSlopeStyle {
    CString name;
    CString note;
};

class CInputStyleNameDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CInputStyleNameDlg)
public:
    enum { IDD = 505, IDC_STYLE_NAME = 649, IDC_STYLE_NOTE = 650 };

    // Without a resource instance the module's own templates are used.
    explicit CInputStyleNameDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CComboBox m_nameBox;
    int m_nSelected = -1;
    CEdit m_noteEdit;
    CString m_strName;
    CString m_strNote;
    CArray<CustomSlopeStyle, const CustomSlopeStyle&> m_groups;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNameChosen();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()
};

} // namespace sectionwork

#pragma GCC visibility pop
