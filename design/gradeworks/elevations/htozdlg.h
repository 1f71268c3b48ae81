// "横断自然标高生成纵断自然标高文件": a road's cross-section ground file (the
// .bghn text or the older .bgh archive) into its profile ground file (.bgz),
// one line "(stake elevation [second elevation])" a cross-section, the
// stake written as the road's broken-chain text. The target is written
// through a temporary file and recorded for the road when the index names
// none yet. Its caller pushes the module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"

#include "mfc/collections.h"
#include "ui/dialog.h"

class CHtozDlg : public CDialog {
public:
    enum {
        IDD = 21003,
        IDC_STAKE_CODE = 1002,
        IDC_CHOOSE_SOURCE = 21030,
        IDC_CHOOSE_TARGET = 21031,
        IDC_SOURCE = 21032,
        IDC_TARGET = 21033,
        IDC_CONVERT = 21039,
    };

    explicit CHtozDlg(CWnd* parent = nullptr);

    // "转  化".
    void Convert();
    // The output line of a text source's line (empty: none), its stake
    // ("K1+200", a chain text or a number) written through the chains.
    static CString TextSourceLine(const CString& line, const CBrokenChain& chain);

    CString m_strProjectFolder;
    CString m_strStakeCode;
    CString m_strSource;
    CString m_strTarget;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override { Convert(); }
    void OnChooseSource();
    void OnChooseTarget();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
