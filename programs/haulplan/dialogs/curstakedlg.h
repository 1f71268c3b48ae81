// "本桩调配": the segments whose own cut can serve their own fill, each a
// checked row with its range, the fill it still needs and the cut it still
// has; the user keeps the ones to allocate within their segment. Without
// such a segment the dialog says so and ends with Cancel.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocdrawables.h"

#include "ui/controls.h"
#include "ui/dialog.h"

#include <vector>

class CCurStakeAllocationDlg : public CDialog {
public:
    enum {
        IDD = 166,
        IDC_ALL = 1013,
        IDC_NONE = 1014,
        IDC_INVERT = 1015,
        IDC_LIST = 1017,
    };
    explicit CCurStakeAllocationDlg(CWnd* parent = nullptr);

    // The one-stake items offered (not owned), before the modal run.
    void SetCandidates(const std::vector<CDbAllocationOneStake*>& candidates) { m_candidates = candidates; }
    // After OK: the checked items in list order.
    std::vector<CDbAllocationOneStake*> GetSelected() const { return m_selected; }

    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAll();
    void OnNone();
    void OnInvert();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CDbAllocationOneStake*> m_candidates;
    std::vector<CDbAllocationOneStake*> m_selected;
};

#pragma GCC visibility pop
