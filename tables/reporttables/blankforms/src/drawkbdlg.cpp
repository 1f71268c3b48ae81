// The blank table forms dialog and the form it draws.
#include "reporttables/blankforms/drawkbdlg.h"

#include "reporttables/records/moduleinstance.h"
#include "reporttables/sheets/reportsheet.h"

#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <iterator>

namespace {

// Lets the user choose a blank report form and draws its template in an A3 frame at a picked
// corner. The combo box row is an index into kForms, and the selection handler turns it into a
// template file name. Drawing starts from OnOK once the dialog has ended, because the corner is
// picked in the editor. BlDrawKbFn sets up the module's resources around the dialog and restores
// them afterwards.
constexpr DWORD kBlankFormChild = platform::dialogstyle::kChild;
constexpr DWORD kBlankFormButton = platform::dialogstyle::kButton;

// The combo box has no CBS_SORT, so rows keep the order in which they are added. Sorting would
// break the match between row and kForms index.
const platform::ResourceRegistration kBlankFormResources({
    .dialogs = {{.id = CDrawKBDlg::IDD,
                 .caption = L"空表",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 187, 50},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"出表类型:", kBlankFormChild, {7, 9, 40, 10}},
                              {CDrawKBDlg::IDC_TABLE, L"ComboBox", L"",
                               kBlankFormChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, {46, 7, 134, 91}},
                              {IDOK, L"Button", L"确定", kBlankFormButton | BS_DEFPUSHBUTTON, {70, 29, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kBlankFormButton, {130, 29, 50, 14}}}}},
});

} // namespace

// A row and its file belong together: row 10 is the last form and draws bl_szdb.dwg. Adding a form
// means changing the array size in the class as well.
const CDrawKBDlg::Form CDrawKBDlg::kForms[11] = {
    {L"不良地质路段表", L"bl_bldzldb.dwg"},
    {L"拆迁电力、电讯及其它管线设施表", L"bl_cqdldxb.dwg"},
    {L"拆迁建筑物估算表", L"bl_cqjzwb.dwg"},
    {L"道路用地估算表", L"bl_dlydb.dwg"},
    {L"环境保护（绿化）工程数量估算表", L"bl_hjbhgcslb.dwg"},
    {L"交通工程基础数量表", L"bl_jtgcjcslb.dwg"},
    {L"交通工程数量表", L"bl_jtgcslb.dwg"},
    {L"砍树挖根数量表", L"bl_kswgslb.dwg"},
    {L"道路路面主要工程数量表", L"bl_lmzygcslb.dwg"},
    {L"赔偿树木青苗数量表", L"bl_pcsmqmslb.dwg"},
    {L"水准点表", L"bl_szdb.dwg"},
};

IMPLEMENT_DYNAMIC(CDrawKBDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CDrawKBDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CDrawKBDlg::IDC_TABLE, &CDrawKBDlg::OnSelchangeTable)
END_MESSAGE_MAP()

CDrawKBDlg::CDrawKBDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kBlankFormResources.Module()) {}

void CDrawKBDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    // Attaches the control, which the base OnInitDialog needs to have done before rows can be
    // added.
    DDX_Control(dx, IDC_TABLE, m_cbTable);
    DDX_CBIndex(dx, IDC_TABLE, m_nSel);
}

BOOL CDrawKBDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    for (const Form& form : kForms)
        m_cbTable.AddString(form.name);
    m_nSel = 0;
    m_cbTable.SetCurSel(0);
    // Choosing nothing sends no selection message, so the first form's file is set here for a
    // plain OK.
    m_strTemplateFile = kForms[0].file;
    return TRUE;
}

void CDrawKBDlg::OnSelchangeTable() {
    const int chosen = m_cbTable.GetCurSel();
    m_nSel = chosen;
    // With no row selected GetCurSel gives -1, and the file chosen before is kept.
    if (chosen >= 0 && chosen < static_cast<int>(std::size(kForms))) m_strTemplateFile = kForms[chosen].file;
    UpdateData(FALSE);
}

void CDrawKBDlg::OnOK() {
    CAcUiDialog::OnOK();
    if (IsEnded() && ModalResult() == IDOK) DrawForm();
}

void CDrawKBDlg::DrawForm() {
    CString path;
    // The template is looked up before the corner is asked, so a missing one costs the user no
    // pick.
    if (!reporttables::InstalledTemplate(L"XMVRY\\" + m_strTemplateFile, path)) return;
    AcGePoint3d corner;
    if (!reporttables::PickFrameCorner(corner)) return;
    // Held only from here on, so the user's object snaps still work while the corner is picked.
    reporttables::CSysVarHold osmode(L"OSMODE");
    reporttables::DrawFramedTemplate(reporttables::kPaperA3, corner, path, reporttables::ReadSheetSettings().scale, true);
}

namespace reporttables {

int BlDrawKbFn() {
    acedGetArgs();
    acDocManager->pushResourceHandle(ModuleInstance());
    KV::Set0();
    {
        CDrawKBDlg dialog(nullptr);
        dialog.DoModal();
    }
    KV::Set1();
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace reporttables
