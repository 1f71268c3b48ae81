// The ruler height dialog "输入标尺高度范围" (dialog 118): the old range
// shown, the new range typed; OK only when the new bottom lies below the new
// top.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "hostui/acui.h"

namespace sawgutter {

class CInputRuleHeightRangeDlg : public CAcUiDialog {
public:
    enum { IDD = 118, IDC_OLD_BOTTOM = 165, IDC_OLD_TOP = 166, IDC_NEW_BOTTOM = 167, IDC_NEW_TOP = 168 };

    explicit CInputRuleHeightRangeDlg(CWnd* parent = nullptr);
    ~CInputRuleHeightRangeDlg() override;
    CInputRuleHeightRangeDlg(const CInputRuleHeightRangeDlg&) = delete;
    CInputRuleHeightRangeDlg& operator=(const CInputRuleHeightRangeDlg&) = delete;

    int m_nOldBottom = 0;
    int m_nOldTop = 0;
    int m_nNewBottom = 0;
    int m_nNewTop = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSuperEdit m_editBottom, m_editTop;
};

} // namespace sawgutter

#pragma GCC visibility pop
