// "合成坡度计算": the combined grade of a road on a curve from its design
// grade, the grade difference between the centre line and the curve's inner
// edge, and the cross slope, all in percent; warnings below the drainage
// minimum and from 8 % up, and the standards' maximum combined grades as two
// read-only tables in the advanced view. Its caller pushes the module's
// resources; it reads and writes nothing outside itself.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/gridctrl.h"

class CCalcHcpdDlg : public CAcUiDialog {
public:
    enum {
        IDD = 210,
        IDB_FORMULA = 212,
        IDC_CROSS_SLOPE = 250,
        IDC_GRADE_DIFF = 251,
        IDC_COMBINED = 252,
        IDC_HIGHWAY_TABLE = 303,
        IDC_URBAN_TABLE = 304,
        IDC_DESIGN_GRADE = 305,
        IDC_HINT = 307,
        IDC_ADVANCED = 308,
        IDC_SEPARATOR = 309,
        IDC_URBAN_LABEL = 400,
    };

    explicit CCalcHcpdDlg(CWnd* parent = nullptr);

    double m_dCrossSlope = 2.0;
    double m_dGradeDiff = 0;
    double m_dDesignGrade = 3.5;
    double m_dCombinedGrade = 0;
    bool m_bAdvanced = false;

    CSuperEdit m_editCrossSlope;
    CSuperEdit m_editGradeDiff;
    CSuperEdit m_editDesignGrade;
    CSuperEdit m_editCombined;
    CGridCtrl m_gridHighway;
    CGridCtrl m_gridUrban;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // "计算" and Enter: computes and keeps the dialog open.
    void OnOK() override;
    // The close box ends the dialog as OK.
    void OnClose() override;
    void OnToggleAdvanced();
    DECLARE_MESSAGE_MAP()

private:
    void AdjustLayout();
    // Moves the controls by (dx, dy) and grows them by (dw, dh), in client pixels.
    void ShiftControls(std::initializer_list<int> ids, int dx, int dy, int dw, int dh);
    void ResizeBy(int dw, int dh);
    void FillStandardTables();
    void ApplyAdvancedState();
    void CheckCombinedGrade();

    int m_nFullWidth = 0;
    int m_nFullHeight = 0;
    int m_nCollapsedWidth = 0;
    int m_nCollapsedHeight = 0;
};

#pragma GCC visibility pop
