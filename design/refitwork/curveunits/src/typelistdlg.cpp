/*
 * Runs the type list from opening to closing. OnInitDialog lets LocateFiles find the settings,
 * fills the list and restores the stored row; OnOK takes the row's text, and Accept may refuse it.
 * Derived dialogs join in through the virtual hooks. Remember is reached from both OnOK and
 * DestroyWindow, and its flag makes it store once.
 */
#include "refitwork/curveunits/typelistdlg.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"

#include "ui/controls.h"

namespace refitwork {
namespace {

constexpr const wchar_t* kTypeListCurSel = L"nCurSel";

} // namespace

BEGIN_MESSAGE_MAP(CRRTypeListDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRTypeListDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CRRTypeListDlg::CRRTypeListDlg(UINT templateId, const wchar_t* dialogName, const wchar_t* section, CWnd* parent,
                               HINSTANCE resources)
    : CAcUiDialog(templateId, parent, resources), m_dialogName(dialogName), m_section(section) {}

bool CRRTypeListDlg::LocateFiles() {
    return LocateRebuildSettings(m_settingsPath);
}

BOOL CRRTypeListDlg::OnInitDialog() {
    SetDialogName(m_dialogName);
    CAcUiDialog::OnInitDialog();
    if (!LocateFiles()) return TRUE;
    DWORD selection = 0;
    const int remembered = GetDialogData(kTypeListCurSel, selection) ? static_cast<int>(selection) : 0;
    ReadRemembered();
    CStringArray names;
    CTinyXmlFile(m_settingsPath).GetFieldValues(names, L"Name", m_section);
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        m_types.push_back(names[i]);
        if (list != nullptr) list->AddString(names[i]);
    }
    if (list != nullptr && !m_types.empty()) {
        // The catalogue may have shrunk since the row was stored: with three types, a stored 5
        // falls back to row 0.
        m_initialSelection = remembered >= 0 && remembered < static_cast<int>(m_types.size()) ? remembered : 0;
        list->SetCurSel(m_initialSelection);
    }
    return TRUE;
}

void CRRTypeListDlg::Remember() {
    // The controls can be read only while the window exists, so a call without one stores nothing
    // and leaves the flag unset.
    if (m_remembered || GetSafeHwnd() == nullptr) return;
    m_remembered = true;
    const auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    const int selection = list != nullptr ? list->GetCurSel() : -1;
    SetDialogData(kTypeListCurSel, static_cast<DWORD>(selection < 0 ? 0 : selection));
    StoreRemembered();
}

void CRRTypeListDlg::OnOK() {
    const auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    const int selection = list != nullptr ? list->GetCurSel() : -1;
    if (selection < 0) return;
    list->GetText(selection, m_typeName);
    m_typeName.Trim();
    // The type name must be set before this call, because CRRDefineUnitDlg::Accept looks up the
    // mark by it.
    if (!Accept()) return;
    Remember();
    CAcUiDialog::OnOK();
}

BOOL CRRTypeListDlg::DestroyWindow() {
    Remember();
    return CAcUiDialog::DestroyWindow();
}

LRESULT CRRTypeListDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

} // namespace refitwork
