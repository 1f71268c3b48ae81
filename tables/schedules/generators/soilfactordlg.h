// CSoilFactorDlg (resource 213, "换算系数录入"): the six conversion factors
// between natural and compacted volume of the subgrade earthwork table, one
// a list row, edited for the subgrade earthwork dialogs of the table
// commands and of the report tables.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/ewkalloc.h"

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CSoilFactorDlg : public CAcUiDialog {
public:
    enum { IDD = 213, IDC_FACTORS = 260 };

    // The module's own template when no resource instance is given.
    explicit CSoilFactorDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CKVListCtrl m_list;
    // In: the caller's factors; after OK the six texts read back.
    SoilFactor m_factors;
    // The drawing's dimension decimals (3 without), set at opening.
    int m_nDecimals = 3;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBeginEditCell(NMHDR* header, LRESULT* result);
    void OnEndEditCell(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
