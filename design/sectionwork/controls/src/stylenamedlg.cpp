/*
 * Builds the dialog's template in code, registers it, and runs the dialog over the groups the
 * caller put in m_groups. Names enter the combo box in m_groups order, so one index serves both:
 * it finds the note of a chosen group and goes back to the caller as m_nSelected. Opening proposes
 * a new name and note, a choice replaces the note, and OK copies index, name and note into the
 * members. m_groups has to be filled before DoModal, because the box is loaded from it once, on
 * opening.
 */
#include "sectionwork/controls/stylenamedlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"

namespace sectionwork {
namespace {

platform::ResourceTable StyleNameTemplate() {
    platform::DialogTemplate d{.id = CInputStyleNameDlg::IDD,
                               .caption = L"输入自定义组件组名称",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 161, 172},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    d.controls.push_back({0xFFFF, L"Static", L"请输入或者选择名称:", kChild, {7, 7, 147, 8}});
    // CBS_SIMPLE keeps the list displayed under an edit field, so a name can be typed or picked.
    // There is no CBS_SORT: sorted entries would no longer line up with the indexes of m_groups.
    d.controls.push_back({CInputStyleNameDlg::IDC_STYLE_NAME,
                          L"ComboBox",
                          L"",
                          kChild | WS_TABSTOP | WS_VSCROLL | CBS_SIMPLE,
                          {7, 18, 147, 96}});
    d.controls.push_back({0xFFFF, L"Static", L"备注:", kChild, {7, 122, 24, 8}});
    d.controls.push_back({CInputStyleNameDlg::IDC_STYLE_NOTE,
                          L"Edit",
                          L"",
                          kEdit,
                          {33, 120, 121, 14}});
    d.controls.push_back(
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {30, 148, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {90, 148, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kStyleNameResources(StyleNameTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CInputStyleNameDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CInputStyleNameDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CInputStyleNameDlg::IDC_STYLE_NAME, &CInputStyleNameDlg::OnNameChosen)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CInputStyleNameDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CInputStyleNameDlg::CInputStyleNameDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kStyleNameResources.Module()) {}

void CInputStyleNameDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STYLE_NAME, m_nameBox);
    DDX_CBIndex(dx, IDC_STYLE_NAME, m_nSelected);
    DDX_Control(dx, IDC_STYLE_NOTE, m_noteEdit);
}

BOOL CInputStyleNameDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    for (INT_PTR i = 0; i < m_groups.GetSize(); ++i)
        m_nameBox.AddString(m_groups[i].name);
    CString name;
    // Two existing groups give a proposal ending in 3. The cast is needed because GetSize returns
    // INT_PTR while %d reads an int.
    name.Format(L"自定义组件组%d", static_cast<int>(m_groups.GetSize()) + 1);
    m_nameBox.SetWindowText(name);
    m_noteEdit.SetWindowText(L"新添加的样式，请修改名称");
    return TRUE;
}

void CInputStyleNameDlg::OnNameChosen() {
    const int chosen = m_nameBox.GetCurSel();
    // GetCurSel gives CB_ERR (-1) when no entry is selected; the note then stays as it is.
    if (chosen >= 0 && chosen < m_groups.GetSize()) m_noteEdit.SetWindowText(m_groups[chosen].note);
}

void CInputStyleNameDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The data exchange above fetches only the index. The name is read as window text, since a
    // typed one need not be an entry of the list.
    m_nameBox.GetWindowText(m_strName);
    m_noteEdit.GetWindowText(m_strNote);
    EndDialog(IDOK);
}

LRESULT CInputStyleNameDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

} // namespace sectionwork
