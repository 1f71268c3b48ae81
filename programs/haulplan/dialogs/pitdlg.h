// "定义弃土坑" / "定义借土坑": a new spoil or borrow pit at a stake with a
// volume; "改弃土坑容量" / "改借土坑容量": a new capacity for one of the
// existing pits, chosen by its stake from a list. The edits keep their
// values within their ranges (any stake, a volume of 0 or more).
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocrecords.h"

#include "roadstore/superedit.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <vector>

enum PitDialogMode : int {
    kDefineSpoilPit = 0,
    kDefineBorrowPit = 1,
    kChangeSpoilPit = 2,
    kChangeBorrowPit = 3,
};

class CPitsSettingDlg : public CDialog {
public:
    enum { IDD = 165, IDC_STAKE = 1010, IDC_VOLUME = 1011, IDC_STAKE_LIST = 1012 };
    // Defining a pit (modes 0 and 1).
    explicit CPitsSettingDlg(PitDialogMode mode, CWnd* parent = nullptr);
    // Changing a capacity (modes 2 and 3): the pits and their capacities,
    // one a pit in the same order; the caller passes at least one.
    CPitsSettingDlg(PitDialogMode mode, const std::vector<StakeAllocationRecord>& pits,
                    const std::vector<double>& capacities, CWnd* parent = nullptr);

    // After OK: the stake typed, or the middle of the pit chosen when
    // changing a capacity; the volume.
    double GetStake() const;
    double GetVolume() const { return m_volume; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnStakeChosen();
    DECLARE_MESSAGE_MAP()

private:
    bool ChangesCapacity() const { return m_mode == kChangeSpoilPit || m_mode == kChangeBorrowPit; }
    void SetInputRules();

    std::vector<StakeAllocationRecord> m_pits;
    CComboBox m_stakeList;
    CSuperEdit m_volumeEdit;
    CSuperEdit m_stakeEdit;
    double m_stake = 0;
    double m_volume = 5000;
    CString m_stakeText;
    PitDialogMode m_mode;
    std::vector<double> m_capacities;
};

#pragma GCC visibility pop
