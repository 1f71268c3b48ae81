// "每日一贴": one tip at a time from the tips file, going on where the last
// run stopped ("Tip": "StartUp", "FilePos", "TimeStamp").
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/file.h"
#include "ui/dialog.h"

#include <memory>

class CTipDayDlg : public CDialog {
public:
    enum { IDD = 103 };
    enum { IDC_PICTURE = 1000, IDC_STARTUP = 1001, IDC_NEXT = 1002, IDC_TIP = 1004 };
    explicit CTipDayDlg(const CString& tipsPath, CWnd* parent = nullptr);
    ~CTipDayDlg() override;

    // Whether the tips show at start (the check box).
    BOOL m_bStartup = TRUE;
    CString m_strTip;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnNextTip();
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    DECLARE_MESSAGE_MAP()

private:
    void GetNextTipString(CString& next);

    std::unique_ptr<CStdioFile> m_file;
};

#pragma GCC visibility pop
