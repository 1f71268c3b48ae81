// Line-type design settings: the three switches and the two label settings
// run alone.
#include "rampmarks/labels/linetypedlg.h"

#include "rampmarks/labels/interptlabels.h"
#include "rampmarks/labels/pccparamdlg.h"

#include "labelframe.h"

#include "roadcore/curves/curvecollect.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

namespace rampmarks {
namespace {

using LineIds = CLineTypeDesignSetDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kGroup;

// The template is built in code, so the positions, texts and control ids of this dialog are
// changed here. The ids must stay those the message map and the handlers use.
platform::ResourceTable LineTemplate() {
    platform::DialogTemplate d{.id = LineIds::IDD,
                               .caption = L"线型设计设置",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 180, 100},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls = {
        {0xFFFF, L"Button", L"线型设计参数设置", kGroup, {6, 4, 168, 66}},
        {LineIds::IDC_DRAW_IPS, L"Button", L"绘平曲线交点", kCheck, {12, 16, 90, 10}},
        {LineIds::IDC_IP_SET, L"Button", L"设置", kButton, {120, 14, 44, 14}},
        {LineIds::IDC_CURVE_LABELS, L"Button", L"平曲线参数标注", kCheck, {12, 34, 90, 10}},
        {LineIds::IDC_CURVE_SET, L"Button", L"设置", kButton, {120, 32, 44, 14}},
        {LineIds::IDC_LIVE_CHECK, L"Button", L"平面实时规范检查", kCheck, {12, 52, 90, 10}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {60, 80, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {120, 80, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built once during static initialisation. The command function and the dialog constructor both
// take their module from it.
const platform::ResourceRegistration kLineResources(LineTemplate());

} // namespace

int LineTypeDesignSetFn() {
    acedRetNil();
    // Resource lookups go to the registered module while this object lives, so it must be declared
    // before the dialog and outlive it.
    CAcModuleResourceOverride resources(kLineResources.Module());
    CLineTypeDesignSetDlg dialog;
    // Cancel discards the three switches. Settings confirmed in the curve label dialog are stored
    // by that dialog's own OK, so cancelling here does not undo them.
    if (dialog.DoModal() == IDOK)
        HhQx::SetLineTypeDesignSet(dialog.m_nDrawIPs, dialog.m_nCurveLabels, dialog.m_nLiveCheck);
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CLineTypeDesignSetDlg, CAcUiDialog)
ON_BN_CLICKED(CLineTypeDesignSetDlg::IDC_DRAW_IPS, &CLineTypeDesignSetDlg::OnSwitch)
ON_BN_CLICKED(CLineTypeDesignSetDlg::IDC_CURVE_LABELS, &CLineTypeDesignSetDlg::OnSwitch)
ON_BN_CLICKED(CLineTypeDesignSetDlg::IDC_LIVE_CHECK, &CLineTypeDesignSetDlg::OnSwitch)
ON_BN_CLICKED(CLineTypeDesignSetDlg::IDC_IP_SET, &CLineTypeDesignSetDlg::OnIpSettings)
ON_BN_CLICKED(CLineTypeDesignSetDlg::IDC_CURVE_SET, &CLineTypeDesignSetDlg::OnCurveSettings)
END_MESSAGE_MAP()

CLineTypeDesignSetDlg::CLineTypeDesignSetDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kLineResources.Module()) {}

CLineTypeDesignSetDlg::~CLineTypeDesignSetDlg() = default;

BOOL CLineTypeDesignSetDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    HhQx::GetLineTypeDesignSet(m_nDrawIPs, m_nCurveLabels, m_nLiveCheck);
    // A stored value other than 1 counts as off: a 2 shows unchecked and becomes 0 at the next
    // ReadSwitches.
    CheckDlgButton(IDC_DRAW_IPS, m_nDrawIPs == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CURVE_LABELS, m_nCurveLabels == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LIVE_CHECK, m_nLiveCheck == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(*this, IDC_IP_SET, m_nDrawIPs == 1);
    EnableItem(*this, IDC_CURVE_SET, m_nCurveLabels == 1);
    return TRUE;
}

void CLineTypeDesignSetDlg::ReadSwitches() {
    m_nDrawIPs = IsDlgButtonChecked(IDC_DRAW_IPS) == BST_CHECKED ? 1 : 0;
    m_nCurveLabels = IsDlgButtonChecked(IDC_CURVE_LABELS) == BST_CHECKED ? 1 : 0;
    m_nLiveCheck = IsDlgButtonChecked(IDC_LIVE_CHECK) == BST_CHECKED ? 1 : 0;
}

// Shared by the three switches. The live check has no settings button, so its click just refreshes
// the fields.
void CLineTypeDesignSetDlg::OnSwitch() {
    ReadSwitches();
    EnableItem(*this, IDC_IP_SET, m_nDrawIPs == 1);
    EnableItem(*this, IDC_CURVE_SET, m_nCurveLabels == 1);
}

void CLineTypeDesignSetDlg::OnIpSettings() {
    CDimInterPtDlg dialog;
    dialog.DoModal();
}

void CLineTypeDesignSetDlg::OnCurveSettings() {
    CDimPCCParamDlg dialog;
    // Must be set before DoModal: OnInitDialog reads it to grey out the mode buttons, and OnOK and
    // OnCancel read it to end the modal loop instead of starting a run or destroying the window.
    dialog.m_bSettingsOnly = true;
    dialog.DoModal();
}

void CLineTypeDesignSetDlg::OnOK() {
    // The controls are gone once DoModal returns, so the switches are copied into the fields
    // first, where LineTypeDesignSetFn picks them up.
    ReadSwitches();
    CAcUiDialog::OnOK();
}

} // namespace rampmarks
