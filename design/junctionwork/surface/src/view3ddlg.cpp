// The three-dimensional view dialog and "dljck_view3d".
#include "junctionwork/surface/view3ddlg.h"

#include "junctionwork/model/crosswayset.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/roadrecords.h"

#include "base/dialogstyle.h"
#include "base/format.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "win/msgbox.h"
#include "commonkit/inisetting.h"

#include <cstdlib>
#include <memory>

namespace junctionwork {
namespace {

// Above zero, so a step of 0 or less cannot pass the range check in DoDataExchange and reach the
// drawing calls.
constexpr double kLeast3dSpacing = 0.001;
constexpr double kLeast3dFactor = 1.0;
constexpr double kMost3dValue = 1e30;
constexpr double kDefault3dSpacing = 1.0;
constexpr double kDefault3dFactor = 10.0;

// Builds the dialog's layout in memory. The order of the three radio buttons matters: DDX_Radio
// numbers them as they stand here, 0 for calculation lines, 1 for corners and 2 for contours, and
// OnOK and UpdateEnabling use the same numbers.
platform::ResourceTable View3dTemplate() {
    platform::DialogTemplate d{.id = CCross3dViewDlg::IDD,
                               .caption = L"三维视图",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 255, 90},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
    const DWORD radio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
    d.controls.push_back({0xFFFF, L"Button", L"计算方法", kChild | BS_GROUPBOX, {4, 5, 247, 45}});
    d.controls.push_back({CCross3dViewDlg::IDC_BY_CALCLINES, L"Button", L"根据计算线计算", radio | WS_GROUP, {10, 17, 72, 10}});
    d.controls.push_back({CCross3dViewDlg::IDC_BY_CORNERS, L"Button", L"根据板块角点标高计算", radio, {84, 17, 92, 10}});
    d.controls.push_back({CCross3dViewDlg::IDC_BY_CONTOURS, L"Button", L"根据等高线计算", radio, {178, 17, 70, 10}});
    // WS_GROUP here ends the radio group begun by the first radio button; without it the group
    // would run on into the check boxes.
    d.controls.push_back({CCross3dViewDlg::IDC_ADD_CTRLPT, L"Button", L"加入控制点", check | WS_GROUP, {10, 32, 56, 10}});
    d.controls.push_back({CCross3dViewDlg::IDC_NEW_TIN, L"Button", L"用新三角网法", check, {84, 32, 64, 10}});
    d.controls.push_back({0xFFFF, L"Static", L"竖向放大系数：", kChild, {8, 57, 56, 8}});
    d.controls.push_back({CCross3dViewDlg::IDC_FACTOR, L"Edit", L"", kEdit, {64, 54, 40, 14}});
    d.controls.push_back({0xFFFF, L"Static", L"离散间距：", kChild, {130, 57, 41, 8}});
    d.controls.push_back({CCross3dViewDlg::IDC_SPACING, L"Edit", L"", kEdit, {172, 54, 40, 14}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {80, 73, 35, 13}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {130, 73, 35, 13}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered during static initialisation; the constructor falls back on this module when the
// caller passes no resource handle.
const platform::ResourceRegistration kView3dResources(View3dTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CCross3dViewDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CCross3dViewDlg, CAcUiDialog)
ON_BN_CLICKED(CCross3dViewDlg::IDC_BY_CALCLINES, &CCross3dViewDlg::OnMethodClicked)
ON_BN_CLICKED(CCross3dViewDlg::IDC_BY_CORNERS, &CCross3dViewDlg::OnMethodClicked)
ON_BN_CLICKED(CCross3dViewDlg::IDC_BY_CONTOURS, &CCross3dViewDlg::OnMethodClicked)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CCross3dViewDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CCross3dViewDlg::CCross3dViewDlg(AcDbObjectId boundary, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kView3dResources.Module()), m_boundary(boundary) {}

CCross3dViewDlg::~CCross3dViewDlg() = default;

// Each range check directly follows the exchange of its own edit, because MFC returns the focus to
// the control exchanged last when a value fails. A failed check makes UpdateData return FALSE.
// Both edits are read whichever method is chosen, even while disabled.
void CCross3dViewDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FACTOR, m_editFactor);
    DDX_Control(dx, IDC_SPACING, m_editSpacing);
    DDX_Radio(dx, IDC_BY_CALCLINES, m_nCalcType);
    DDX_Check(dx, IDC_ADD_CTRLPT, m_bIsAddKZD);
    DDX_Check(dx, IDC_NEW_TIN, m_bIsUseNewTin);
    DDX_Text(dx, IDC_FACTOR, m_dVScale);
    DDV_MinMaxDouble(dx, m_dVScale, kLeast3dFactor, kMost3dValue);
    DDX_Text(dx, IDC_SPACING, m_dLsjj);
    DDV_MinMaxDouble(dx, m_dLsjj, kLeast3dSpacing, kMost3dValue);
}

// The name comes first because the stored settings are looked up under it. The base call attaches
// the edit controls through DoDataExchange, so SetInputFloat has to follow it. Stored values reach
// only the members, so a second UpdateData(FALSE) must show them before UpdateEnabling reads the
// buttons.
BOOL CCross3dViewDlg::OnInitDialog() {
    SetDialogName(kDialogKey);
    CAcUiDialog::OnInitDialog();
    DWORD value = 0;
    if (GetDialogData(L"m_nCalcType", value)) m_nCalcType = static_cast<int>(value);
    // Brings a stored method back into 0 to 2: a stored 3 becomes 0, and so does 0xFFFFFFFF, which
    // casts to -1.
    if (m_nCalcType < 0 || m_nCalcType > 2) m_nCalcType = 0;
    if (GetDialogData(L"m_bIsUseNewTin", value)) m_bIsUseNewTin = value != 0 ? 1 : 0;
    if (GetDialogData(L"m_bIsAddKZD", value)) m_bIsAddKZD = value != 0 ? 1 : 0;
    CString text;
    if (GetDialogData(L"m_dVScale", text)) m_dVScale = KV::SettingNumber(text, m_dVScale, GetDialogKey() + L"\\m_dVScale");
    if (GetDialogData(L"m_dLsjj", text)) m_dLsjj = KV::SettingNumber(text, m_dLsjj, GetDialogKey() + L"\\m_dLsjj");
    m_editFactor.SetInputFloat(kDefault3dFactor, kLeast3dFactor, kMost3dValue, 0, 1, nullptr);
    m_editSpacing.SetInputFloat(kDefault3dSpacing, kLeast3dSpacing, kMost3dValue, 0, 1, nullptr);
    UpdateData(FALSE);
    UpdateEnabling();
    return TRUE;
}

// Reads the buttons and not m_nCalcType, which a click leaves unchanged until UpdateData(TRUE)
// runs.
void CCross3dViewDlg::UpdateEnabling() {
    const int type = IsDlgButtonChecked(IDC_BY_CORNERS) == BST_CHECKED    ? 1
                     : IsDlgButtonChecked(IDC_BY_CONTOURS) == BST_CHECKED ? 2
                                                                          : 0;
    GetDlgItem(IDC_ADD_CTRLPT)->EnableWindow(TRUE);
    // Follows the arguments in OnOK: only the contours call takes the new net flag, and the
    // corners call takes no spacing.
    GetDlgItem(IDC_NEW_TIN)->EnableWindow(type == 2);
    GetDlgItem(IDC_SPACING)->EnableWindow(type != 1);
}

void CCross3dViewDlg::OnMethodClicked() {
    UpdateEnabling();
}

// Invalid input returns before the base call, so the dialog stays open for correction. Ending a
// modal dialog does not leave this handler: the drawing and the saving below still run before
// DoModal returns.
void CCross3dViewDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CAcUiDialog::OnOK();
    CCrosswayEntitySet set(m_boundary);
    if (set.Load(m_boundary, AcGePoint3dArray()) == Acad::eOk) {
        if (m_nCalcType == 0) {
            if (!set.DrawSurfaceFromCalcLines(m_dLsjj, m_dVScale, m_bIsAddKZD != 0))
                ::MessageBox(nullptr, L"图面上没有计算线，请先生成计算线。", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        } else if (m_nCalcType == 1) {
            set.DrawSurfaceFromCorners(m_dVScale, m_bIsAddKZD != 0);
        } else {
            // The last argument is the inverse of the check box: a ticked box passes false.
            set.DrawSurfaceFromContours(m_dLsjj, m_dVScale, m_bIsAddKZD != 0, m_bIsUseNewTin == 0);
        }
    }
    SetDialogData(L"m_nCalcType", static_cast<DWORD>(m_nCalcType));
    SetDialogData(L"m_bIsUseNewTin", static_cast<DWORD>(m_bIsUseNewTin));
    SetDialogData(L"m_bIsAddKZD", static_cast<DWORD>(m_bIsAddKZD));
    // %f writes six decimals, so the least spacing of 0.001 is stored as 0.001000 and reads back
    // within range.
    SetDialogData(L"m_dVScale", platform::Format(L"%f", m_dVScale).c_str());
    SetDialogData(L"m_dLsjj", platform::Format(L"%f", m_dLsjj).c_str());
}

// TRUE asks AutoCAD to leave the focus with the dialog when the cursor moves over the drawing.
LRESULT CCross3dViewDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// The LISP result is set to nil first, so it holds for the early returns and for a finished run
// alike.
int View3dFn() {
    acedRetNil();
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return RTNORM;
    AcDbEntity* boundary = nullptr;
    if (acdbOpenObject(boundary, boundaryId, AcDb::kForRead) != Acad::eOk) return RTNORM;
    AcDbExtents extents;
    const bool sized = boundary->getGeomExtents(extents) == Acad::eOk;
    // Closed before the dialog opens: OnOK loads the set from this same boundary, and an entity
    // still open for read refuses to be opened for write.
    boundary->close();
    std::unique_ptr<CadView::CCadView> view;
    // Made only when the extents could be read. Declared before the dialog, the view is destroyed
    // after it and so lasts through the drawing.
    if (sized) view = std::make_unique<CadView::CCadView>(extents, 1, 1);
    CCross3dViewDlg dialog(boundaryId, CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.DoModal();
    return RTNORM;
}

} // namespace junctionwork
