// "绘制示坡线" (resource 472): the road (the project's main road at first,
// another picked on the drawing) and its data files for the slope
// indication lines. The dialog draws nothing: after OK the caller takes the
// stake code and Files() and runs CDrawShiPoXian.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopelines/shipoxian.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

class CHDMDrawShiPoXianDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CHDMDrawShiPoXianDlg)
public:
    enum {
        IDD = 472,
        IDC_SPX_PICK = 475,
        IDC_SPX_CODE = 572,
        IDC_SPX_ROAD = 573,
        IDC_SPX_BROWSE_HDR = 571,
        IDC_SPX_BROWSE_HDM = 1007,
        IDC_SPX_BROWSE_CG = 1008,
        IDC_SPX_BROWSE_JK = 1009,
        IDC_SPX_HDR = 1000,
        IDC_SPX_HDM = 1001,
        IDC_SPX_CG = 1002,
        IDC_SPX_JK = 1003,
    };

    // Without a resource instance the module's own template is used.
    explicit CHDMDrawShiPoXianDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CHDMDrawShiPoXianDlg() override;

    // The paths in the job's order.
    CShiPoXianFiles Files() const;

    CString m_strPrjDir;
    CString m_strCg;
    CString m_strHdm;
    CString m_strHdr;
    CString m_strJk;
    CString m_strRoadName;
    CString m_strStakeCode;
    CString m_strBghn;
    CString m_strBgs;
    CString m_strSpd;
    CString m_strDtq;
    CString m_strDtqLM;
    CString m_strHthn;
    CString m_strZbg;
    CString m_strYbg;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPickRoad();
    void OnBrowseHdr();
    void OnBrowseHdm();
    void OnBrowseCg();
    void OnBrowseJk();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    // The road that passed the check becomes the dialog's, with its name
    // and every path from the project index.
    void TakeRoad(const CString& stakeCode, const CString& roadName);
    void Browse(CString& path, const wchar_t* extension, const wchar_t* name, const wchar_t* filter);
};

#pragma GCC visibility pop
