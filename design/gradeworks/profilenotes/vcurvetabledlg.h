// "竖曲线表" (243): the vertical curve table's options, the design elevation
// file of the road whose table is drawn; OK only with an existing file.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

class CVCurveTableDlg : public CAcUiDialog {
public:
    enum { IDD = 243, IDC_BROWSE = 378, IDC_PATH = 379 };

    explicit CVCurveTableDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CString m_strPath;
    CString m_strProjectFolder;
    CString m_strMainStake;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
