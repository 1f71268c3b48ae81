// The corner elevation calculation dialog and the two functions that open it.
#include "junctionwork/surface/cornercalcdlg.h"

#include "junctionwork/model/crosswayset.h"

#include "roadcore/frame/roadrecords.h"

#include "base/dialogstyle.h"
#include "base/format.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "commonkit/inisetting.h"

#include <cstdlib>

namespace junctionwork {
namespace {

// Spacings below this are refused: contours and lines are sampled at it.
constexpr double kLeastSpacing = 0.001;
constexpr double kMostSpacing = 1e30;
constexpr double kDefaultSpacing = 1.0;

platform::ResourceTable CornerCalcTemplate() {
    platform::DialogTemplate d{.id = CCorPtCalcDlg::IDD,
                               .caption = L"角点标高计算标注",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 263, 121},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
    const DWORD radio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {89, 104, 35, 13}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {139, 104, 35, 13}});
    d.controls.push_back({0xFFFF, L"Button", L"计算方式", kChild | BS_GROUPBOX, {4, 5, 252, 45}});
    d.controls.push_back({CCorPtCalcDlg::IDC_BY_CALCLINES, L"Button", L"根据计算线计算", radio | WS_GROUP, {14, 17, 72, 10}});
    d.controls.push_back({CCorPtCalcDlg::IDC_BY_CTRLPTS, L"Button", L"根据控制点计算", radio, {88, 17, 72, 10}});
    d.controls.push_back({CCorPtCalcDlg::IDC_BY_CONTOURS, L"Button", L"根据等高线计算", radio, {159, 17, 72, 10}});
    d.controls.push_back({CCorPtCalcDlg::IDC_NEW_TIN, L"Button", L"用新三角网法", check | WS_GROUP, {88, 32, 64, 10}});
    d.controls.push_back({CCorPtCalcDlg::IDC_USE_CTRLPT, L"Button", L"加入控制点", check, {14, 32, 56, 10}});
    d.controls.push_back({CCorPtCalcDlg::IDC_SPACING, L"Edit", L"", kEdit, {55, 85, 40, 14}});
    d.controls.push_back({0xFFFF, L"Static", L"离散间距：", kChild, {14, 89, 41, 8}});
    d.controls.push_back({0xFFFF, L"Button", L"标注范围", kChild | BS_GROUPBOX, {3, 55, 252, 26}});
    d.controls.push_back({CCorPtCalcDlg::IDC_WHOLE, L"Button", L"整个交叉口", radio | WS_GROUP, {14, 66, 56, 10}});
    d.controls.push_back({CCorPtCalcDlg::IDC_SELECTED, L"Button", L"图面选择", radio, {88, 66, 48, 10}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kCornerCalcResources(CornerCalcTemplate());

int StoredInt(const CAcUiDialog& dialog, const wchar_t* name) {
    DWORD value = 0;
    return dialog.GetDialogData(name, value) ? static_cast<int>(value) : 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CCorPtCalcDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CCorPtCalcDlg, CAcUiDialog)
ON_BN_CLICKED(CCorPtCalcDlg::IDC_BY_CALCLINES, &CCorPtCalcDlg::OnMethodClicked)
ON_BN_CLICKED(CCorPtCalcDlg::IDC_BY_CTRLPTS, &CCorPtCalcDlg::OnMethodClicked)
ON_BN_CLICKED(CCorPtCalcDlg::IDC_BY_CONTOURS, &CCorPtCalcDlg::OnMethodClicked)
ON_BN_CLICKED(CCorPtCalcDlg::IDC_NEW_TIN, &CCorPtCalcDlg::OnBoxClicked)
ON_BN_CLICKED(CCorPtCalcDlg::IDC_USE_CTRLPT, &CCorPtCalcDlg::OnBoxClicked)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CCorPtCalcDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CCorPtCalcDlg::CCorPtCalcDlg(AcDbObjectId boundary, int mode, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kCornerCalcResources.Module()),
      m_boundary(boundary),
      m_mode(mode) {}

CCorPtCalcDlg::~CCorPtCalcDlg() = default;

void CCorPtCalcDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SPACING, m_editSpacing);
    DDX_Radio(dx, IDC_BY_CALCLINES, m_nCalcType);
    DDX_Check(dx, IDC_USE_CTRLPT, m_bIsUseCtrlPt);
    DDX_Check(dx, IDC_NEW_TIN, m_bIsUseNewTin);
    DDX_Radio(dx, IDC_WHOLE, m_nDimType);
    DDX_Text(dx, IDC_SPACING, m_dLsjj);
    DDV_MinMaxDouble(dx, m_dLsjj, kLeastSpacing, kMostSpacing);
}

BOOL CCorPtCalcDlg::OnInitDialog() {
    SetDialogName(kDialogKey);
    CAcUiDialog::OnInitDialog();
    m_nCalcType = StoredInt(*this, L"m_nCalcType");
    if (m_nCalcType < 0 || m_nCalcType > 2) m_nCalcType = 0;
    m_bIsUseNewTin = StoredInt(*this, L"m_bIsUseNewTin") != 0 ? 1 : 0;
    m_bIsUseCtrlPt = StoredInt(*this, L"m_bIsUseCtrlPt") != 0 ? 1 : 0;
    m_nDimType = StoredInt(*this, L"m_nDimType") != 0 ? 1 : 0;
    m_dLsjj = kDefaultSpacing;
    CString spacing;
    if (GetDialogData(L"m_dLsjj", spacing)) m_dLsjj = KV::SettingNumber(spacing, m_dLsjj, GetDialogKey() + L"\\m_dLsjj");
    m_editSpacing.SetInputFloat(kDefaultSpacing, kLeastSpacing, kMostSpacing, 0, 1, nullptr);
    UpdateData(FALSE);
    UpdateEnabling();
    if (m_mode == 2 || m_mode == 3) {
        GetDlgItem(IDC_WHOLE)->EnableWindow(FALSE);
        GetDlgItem(IDC_SELECTED)->EnableWindow(FALSE);
        SetWindowText(m_mode == 2 ? L"任意点标高查询标注" : L"设计标高计算方法");
    }
    return TRUE;
}

void CCorPtCalcDlg::UpdateEnabling() {
    const int method = IsDlgButtonChecked(IDC_BY_CTRLPTS) == BST_CHECKED    ? 1
                       : IsDlgButtonChecked(IDC_BY_CONTOURS) == BST_CHECKED ? 2
                                                                            : 0;
    GetDlgItem(IDC_USE_CTRLPT)->EnableWindow(method != 1);
    GetDlgItem(IDC_NEW_TIN)->EnableWindow(method == 2);
    GetDlgItem(IDC_SPACING)->EnableWindow(method != 1);
}

void CCorPtCalcDlg::OnMethodClicked() {
    UpdateEnabling();
    m_nCalcType = IsDlgButtonChecked(IDC_BY_CTRLPTS) == BST_CHECKED    ? 1
                  : IsDlgButtonChecked(IDC_BY_CONTOURS) == BST_CHECKED ? 2
                                                                       : 0;
}

void CCorPtCalcDlg::OnBoxClicked() {
    m_bIsUseNewTin = IsDlgButtonChecked(IDC_NEW_TIN) == BST_CHECKED ? 1 : 0;
    m_bIsUseCtrlPt = IsDlgButtonChecked(IDC_USE_CTRLPT) == BST_CHECKED ? 1 : 0;
}

void CCorPtCalcDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CAcUiDialog::OnOK();
    CCrosswayEntitySet set(m_boundary);
    if (set.Load(m_boundary, AcGePoint3dArray()) == Acad::eOk) {
        if (m_mode == 1)
            set.CalcBoardCornerDesignElev(m_nCalcType, m_dLsjj, m_bIsUseNewTin == 0, m_bIsUseCtrlPt != 0, m_nDimType == 0);
        else if (m_mode == 2)
            set.QueryCrosswayPointElev(m_nCalcType, m_dLsjj, m_bIsUseNewTin == 0, m_bIsUseCtrlPt != 0);
        else if (m_mode == 3)
            m_bComputed = set.CalcEwkCornerDesignElev(m_nCalcType, m_dLsjj, m_bIsUseNewTin == 0, m_bIsUseCtrlPt != 0,
                                                      m_nFailed, m_bAllPoints != 0, m_idEwkBoundary);
    }
    SetDialogData(L"m_nCalcType", static_cast<DWORD>(m_nCalcType));
    SetDialogData(L"m_bIsUseNewTin", static_cast<DWORD>(m_bIsUseNewTin));
    SetDialogData(L"m_bIsUseCtrlPt", static_cast<DWORD>(m_bIsUseCtrlPt));
    SetDialogData(L"m_nDimType", static_cast<DWORD>(m_nDimType));
    SetDialogData(L"m_dLsjj", platform::Format(L"%f", m_dLsjj).c_str());
}

LRESULT CCorPtCalcDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

int CornerPointElevCalcFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetNil();
    AcDbObjectId boundary;
    if (!SelectCrosswayBoundary(boundary)) return RTNORM;
    acedRetVoid();
    CCorPtCalcDlg dialog(boundary, 1, CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.DoModal();
    return RTNORM;
}

int PointElevationCalcFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetNil();
    AcDbObjectId boundary;
    if (!SelectCrosswayBoundary(boundary)) return RTNORM;
    CCorPtCalcDlg dialog(boundary, 2, CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.DoModal();
    acedRetT();
    return RTNORM;
}

} // namespace junctionwork
