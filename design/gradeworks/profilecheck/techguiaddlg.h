// "纵断技术指标" (213): the technical indicators of a road's design grade
// line in a read-only text, with the step warnings in chained stakes. With
// fewer than two grade points it offers to pick another design elevation
// file, read into the caller's data, or closes before it shows.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"

#include "mfc/cstring.h"
#include "ui/dialog.h"

namespace ZDM {
class CZdmSjgFile;
}

class CTechGuiadDlg : public CDialog {
public:
    enum { IDD = 213, IDC_INDICATORS = 310 };

    explicit CTechGuiadDlg(CWnd* parent = nullptr);

    CString m_strIndicators;
    // The caller's design data (not owned); a file picked here replaces it.
    ZDM::CZdmSjgFile* m_pSjgFile = nullptr;
    // The caller sets its stake code.
    CBrokenChain m_bc;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

#pragma GCC visibility pop
