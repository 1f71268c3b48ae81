// Three small modal dialogs of the profile module: the stakes at which the
// terrain extraction takes ground elevations (CDxtbgzDlg), the stakes at
// which a design line reaches an elevation (CElevGetStakeDlg), and the new
// effective height of a profile sheet's elevation ruler (CInputBoxDlg).
// Their callers push the module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/stakelistwnd.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// "地形图提取纵断面自然标高": the stakes in, the confirmed stakes out (never
// empty after OK; empty after Cancel), each rounded to three decimals.
class CDxtbgzDlg : public CDialog {
public:
    enum { IDD = 1000, IDC_STAKE_CODE = 1002, IDC_MIN_STAKE = 1004, IDC_MAX_STAKE = 1005, IDC_STAKE_LIST = 380 };

    explicit CDxtbgzDlg(CWnd* parent = nullptr);

    CArray<double, double> m_stakes;
    CString m_strMaxStake = L"0";
    CString m_strMinStake = L"0";
    CString m_strStakeCode;
    CStakeListWnd m_stakeList;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};

// "根据标高查询桩号": the stakes at which the design line of a design
// elevation file (vertical curves included) meets the elevation typed.
class CElevGetStakeDlg : public CAcUiDialog {
public:
    enum { IDD = 251, IDC_ELEVATION = 250, IDC_BROWSE = 387, IDC_QUERY = 388, IDC_RESULTS = 389, IDC_FILE = 390 };

    explicit CElevGetStakeDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CString m_strFilePath;
    double m_dElevation = 0.0;
    CBrokenChain m_brokenChain;
    CSuperEdit m_fileEdit;
    CSuperEdit m_elevationEdit;
    CListBox m_results;

    // The query: fills the result list; false when the file is missing (the
    // tip shown) or does not read (the list left as it was).
    bool Query();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnBrowse();
    void OnQueryButton() { Query(); }
    DECLARE_MESSAGE_MAP()
};

// "重新输入标尺的有效高度": OK takes a height of at least the minimum and puts
// it into the LISP symbol "L_NewRuleHigh"; a smaller one is refused.
class CInputBoxDlg : public CDialog {
public:
    enum { IDD = 204, IDC_VALUE = 249, IDC_HINT = 250 };

    explicit CInputBoxDlg(CWnd* parent = nullptr);

    double m_dMin = 6.0;
    double m_dValue = 0.0;
    CString m_strHint;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

namespace gradeworks::shell {

// The profile sheets' ruler span question: CInputBoxDlg over the CAD frame
// with the module's resources, starting at the minimum; false on Cancel.
// The module hands it to the profile sheet drawing at load.
bool AskRulerSpan(double minimum, double& span);

} // namespace gradeworks::shell

#pragma GCC visibility pop
