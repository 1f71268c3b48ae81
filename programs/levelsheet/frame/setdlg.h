// "设置": the six cell colours of the grid and the chart style, edited on
// copies that OK hands back.
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/doc/grounddoc.h"

#include "ui/dialog.h"

class CSetDlg : public CDialog {
public:
    enum { IDD = 142 };
    enum {
        IDC_STAKE = 1005,
        IDC_FIRST_CENTRE = 1006,
        IDC_SECOND_CENTRE = 1007,
        IDC_OFFSET = 1008,
        IDC_ELEVATION = 1009,
        IDC_LINES = 1010, // "点线式"
        IDC_DOTS = 1011,  // "点式"
        IDC_SELECTED = 1012,
        IDC_PICTURE = 1013,
        IDC_DEFAULTS = 1015,
    };
    CSetDlg(CellColorSetting& colours, int& chartType, CWnd* parent = nullptr);

    // The working copies, in storage order, and the chart style (1 or 3).
    CellColorSetting m_colors;
    int m_nChartType = 1;
    int m_nRadio = 0;

    static CellColorSetting Defaults();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnPaint() override;
    void OnColour(UINT id);
    void OnSelectedColour();
    void OnLines();
    void OnDots();
    void OnDefaults();
    DECLARE_MESSAGE_MAP()

private:
    CellColorSetting& m_target;
    int& m_targetType;
};

#pragma GCC visibility pop
