// Widening by hand on the inside of one circular curve of a road's centre
// line: the edge offset by the full width along the arc, and a transition
// edge from the start width before the arc and one to the end width after
// it. `dl_manualdljk` asks for a staked centre line and shows CDLJKManualDlg
// again after each widening until it is cancelled.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

namespace planworks {

// (dl_manualdljk): arguments ignored; no value.
int ManualWideningFn();

// Asks "\n 请选择定义桩号的道路中心线:" for a LINE, ARC or polyline on "Axis"
// until one with stakes is picked (true); false on Enter or cancel.
bool PickStakedCentreLine(AcDbObjectId& centreLine);

// The widening dialog: its values are kept under "planworks:CDLJKManualDlg";
// the chosen arc and its stakes stay with the object between runs.
class CDLJKManualDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1075,
        IDC_START_WIDTH = 1087,
        IDC_END_WIDTH = 1088,
        IDC_FULL_WIDTH = 1089,
        IDC_START_LENGTH = 1090,
        IDC_END_LENGTH = 1091,
        IDC_TRANSITION = 1265,
        IDC_LAYER = 1266,
        IDC_PARTS = 1267,
        IDC_ADJUST_VIEW = 3,
        IDC_SELECT_ARC = 4
    };

    explicit CDLJKManualDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CDLJKManualDlg() override;

    // The centre line and the layer names the edges may go on, before
    // DoModal.
    AcDbObjectId m_centreLine;
    CStringArray m_layers;

    double m_dJKWidth = 13;
    double m_dEndLength = 10;
    double m_dEndWidth = 10;
    double m_dStartLength = 10;
    double m_dStartWidth = 10;
    int m_nGDType = 0;
    int m_nLayer = 0;
    int m_nPart = 100;

    AcDbObjectId m_arc;
    double m_dArcStart = 0;
    double m_dArcEnd = 0;
    int m_bArcChosen = 0;

    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnBnClickedSelectArc();
    void OnBnClickedAdjustView();

private:
    void LoadDialogData();
    void SaveDialogData();
    void ReadControls();
    // Draws the widening of the chosen arc.
    void Widen();

    CSuperEdit m_editParts;
    CComboBox m_layer;
    CComboBox m_transition;
    CSuperEdit m_editStartWidth;
    CSuperEdit m_editStartLength;
    CSuperEdit m_editEndWidth;
    CSuperEdit m_editEndLength;
    CSuperEdit m_editFullWidth;
    CRoadStake m_stake;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
