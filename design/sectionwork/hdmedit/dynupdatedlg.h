// The question after a road's cross-section ground changed (resource 511,
// "关联更新"): "文件有修改，是否进行关联更新？". "设置" opens the dynamic
// update's own choice of dependants; "确定" ends the dialog and then starts
// the update under the caller's title; "取消" starts nothing.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/update/dynupdate.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

class CHDMDynUpdateDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CHDMDynUpdateDlg)
public:
    enum { IDD = 511, IDC_DYN_SETTINGS = 677 };

    explicit CHDMDynUpdateDlg(CWnd* parent = nullptr);
    ~CHDMDynUpdateDlg() override;

    // The name the update is logged under; " " unless the caller sets one.
    CString m_strTitle = L" ";
    CString m_strStakeCode;
    int m_nDataType = CDynUpdate::eHengDuanZiRan;
    CDynUpdate m_dynUpdate;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSettings();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
