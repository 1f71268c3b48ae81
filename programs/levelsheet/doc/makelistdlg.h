// "生成桩号列表": a start stake, an end stake and an interval; on OK the
// editor's ground data becomes empty sections at those stakes. The three
// texts are kept in the profile section "ZhList".
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/doc/grounddoc.h"

#include "mfc/cstring.h"
#include "roadstore/superedit.h"
#include "ui/dialog.h"

class CMakeListDlg : public CDialog {
public:
    enum { IDD = 339 };
    enum {
        IDC_START = 343,
        IDC_END = 345,
        IDC_INTERVAL = 346,
    };
    // The chains the stake texts are written and read in.
    explicit CMakeListDlg(const CBrokenChain& chain, CWnd* parent = nullptr)
        : CDialog(IDD, parent), m_chain(chain) {}

    CSuperEdit m_editStart;
    CSuperEdit m_editEnd;
    CSuperEdit m_editInterval;
    CString m_strStart;
    CString m_strEnd;
    CString m_strInterval;
    // The continuous stakes of the two texts, set by OK.
    double m_dStart = 0;
    double m_dEnd = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    const CBrokenChain& m_chain;
};

namespace levelsheet {

// Runs the dialog; on OK the data is replaced by the stake list (and the
// view refreshed when `repaint`). False when the dialog was cancelled.
bool RunStakeList(GroundEditor& editor, bool repaint);

} // namespace levelsheet

#pragma GCC visibility pop
