// The host's dialog classes.
#include "hostui/acui.h"

#include "base/interaction.h"
#include "base/resources.h"
#include "hostui/profile.h"
#include "rx/rxregsvc.h"
#include "ui/driver.h"
#include "win/registry.h"

#include <cwchar>
#include <cwctype>

// The second name must be the direct base class from the header, since run-time type checks such
// as IsKindOf climb this chain.
IMPLEMENT_DYNAMIC(CAdUiBaseDialog, CDialog)
IMPLEMENT_DYNAMIC(CAdUiDialog, CAdUiBaseDialog)
IMPLEMENT_DYNAMIC(CAcUiDialog, CAdUiDialog)
IMPLEMENT_DYNAMIC(CAcUiTabMainDialog, CAcUiDialog)
IMPLEMENT_DYNAMIC(CAcUiTabChildDialog, CAcUiDialog)
IMPLEMENT_DYNAMIC(CAcUiColorComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CAcUiTrueColorComboBox, CAcUiColorComboBox)
IMPLEMENT_DYNAMIC(CAcUiLineTypeComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CAcUiLineWeightComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CAcUiPickButton, CButton)
IMPLEMENT_DYNAMIC(CAcUiSelectButton, CAcUiPickButton)

namespace {

void record(const std::wstring& line) {
    platform::Interaction::Instance().Record(line);
}

// Gives an empty string for a dialog that has no window.
std::wstring captionOf(const CWnd& w) {
    CString c;
    if (w.m_hWnd) w.GetWindowText(c);
    return c.str();
}

// Opens (creating when asked) a key under HKEY_CURRENT_USER.
HKEY openKey(const std::wstring& path, bool create) {
    // The caller must close the key it gets; null means failure. Without create, a missing key is
    // not made and the handle can only read, so looking up a value leaves no empty keys behind.
    HKEY key = nullptr;
    LSTATUS rc = create ? RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                         nullptr, &key, nullptr)
                        : RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
    return rc == ERROR_SUCCESS ? key : nullptr;
}

// Asked anew at each call, so stored data follows the current profile: after a profile switch the
// same dialog name leads to another key.
std::wstring profileKey() {
    CString key;
    acProfileManager->ProfileRegistryKey(key);
    return key.str();
}

} // namespace

// For example "^C^C_line" becomes two characters of value 3 ('C' 0x43 minus '@' 0x40) followed by
// "_line".
void CAcUiString::ConvertMenuExecString(CString& macro) {
    CString out;
    const int n = macro.GetLength();
    for (int i = 0; i < n; ++i) {
        const wchar_t c = macro[i];
        // Upper-casing makes "^c" equal to "^C". At the end of the text the zero falls below '@',
        // so a trailing "^" is copied as it is.
        const wchar_t next = i + 1 < n ? static_cast<wchar_t>(std::towupper(macro[i + 1])) : L'\0';
        if (c == L'^' && next >= L'@' && next <= L'_') {
            out += static_cast<wchar_t>(next - L'@');
            // Steps over the character that was taken together with the "^".
            ++i;
        } else {
            out += c;
        }
    }
    macro = out;
}

namespace hostui {
const wchar_t* HostRegistryKey() {
    return acrxProductKey();
}
BOOL KeepsFocus(HWND window) {
    if (!::IsWindow(window)) return FALSE;
    // Any answer other than zero counts as TRUE.
    return ::SendMessage(window, WM_ACAD_KEEPFOCUS, 0, 0) != 0 ? TRUE : FALSE;
}
} // namespace hostui

namespace {
// The cursor that leaves a dialog for the drawing: the host asks the dialog
// whether it keeps the focus.
[[maybe_unused]] const ui::MouseLeaveHook g_previousLeaveHook =
    ui::SetMouseLeaveHook([](HWND dialog) { hostui::KeepsFocus(dialog); });
} // namespace

// ---------------------------------------------------------------------------

CAdUiBaseDialog::CAdUiBaseDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CDialog(templateId, parent), m_hResourceModule(resources) {}

CAdUiBaseDialog::~CAdUiBaseDialog() = default;

INT_PTR CAdUiBaseDialog::DoModal() {
    if (m_hResourceModule) {
        // The scope object must live until the modal run has returned, so that lookups made while
        // the dialog is built and running still start in this module.
        platform::ResourceModuleScope scope(m_hResourceModule);
        return CDialog::DoModal();
    }
    return CDialog::DoModal();
}

BOOL CAdUiBaseDialog::Create(UINT templateId, CWnd* parent) {
    if (m_hResourceModule) {
        platform::ResourceModuleScope scope(m_hResourceModule);
        return CDialog::Create(templateId, parent);
    }
    return CDialog::Create(templateId, parent);
}

void CAdUiBaseDialog::BeginEditorCommand() {
    // A second begin is ignored and begins are not counted, so one complete or cancel ends the
    // command.
    if (m_inEditorCommand) return;
    m_inEditorCommand = true;
    record(L"[editor command] begin " + captionOf(*this));
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
    // The owner takes input again while the dialog is aside.
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // Remembered so that the end of the command disables the owner only if this call enabled it.
    // The owner of a modeless dialog, enabled all along, is left alone.
    m_ownerWasDisabled = owner && !::IsWindowEnabled(owner);
    if (m_ownerWasDisabled) ::EnableWindow(owner, TRUE);
}

void CAdUiBaseDialog::CompleteEditorCommand(BOOL restoreDialogs) {
    if (!m_inEditorCommand) return;
    m_inEditorCommand = false;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // The owner may have been destroyed while the command ran, so its handle is checked again.
    if (m_ownerWasDisabled && ::IsWindow(owner)) ::EnableWindow(owner, FALSE);
    m_ownerWasDisabled = false;
    record(std::wstring(L"[editor command] complete ") + captionOf(*this) +
           (restoreDialogs ? L"" : L" (hidden)"));
    if (restoreDialogs && m_hWnd) ::ShowWindow(m_hWnd, SW_SHOW);
}

// Undoes the same steps as CompleteEditorCommand with TRUE, but is recorded as a cancel.
void CAdUiBaseDialog::CancelEditorCommand() {
    if (!m_inEditorCommand) return;
    m_inEditorCommand = false;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (m_ownerWasDisabled && ::IsWindow(owner)) ::EnableWindow(owner, FALSE);
    m_ownerWasDisabled = false;
    record(L"[editor command] cancel " + captionOf(*this));
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_SHOW);
}

void CAdUiBaseDialog::SetDialogName(LPCTSTR name) {
    // A null name clears it, which turns off both the stored data and the placement.
    m_dialogName = name ? name : L"";
}

CString CAdUiBaseDialog::GetDialogKey() const {
    if (m_dialogName.empty()) return CString();
    return CString((profileKey() + L"\\Dialogs\\" + m_dialogName).c_str());
}

// Reads text values as they are and REG_DWORD values as decimal text; other types fail. The output
// is changed only on success.
BOOL CAdUiBaseDialog::GetDialogData(LPCTSTR valueName, CString& data) const {
    if (m_dialogName.empty() || !valueName) return FALSE;
    HKEY key = openKey(GetDialogKey().str(), false);
    if (!key) return FALSE;
    DWORD type = 0, size = 0;
    BOOL ok = FALSE;
    // The first query gets only the type and the size in bytes; the second one fetches the value
    // itself.
    if (RegQueryValueEx(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            // Registry text takes 2 bytes a character. "abc" stored with its terminator is 8 bytes
            // and gives 5 characters here, so the zero-filled buffer still ends in a zero when the
            // stored text has none.
            std::wstring buf(size / 2 + 1, L'\0');
            DWORD bytes = RegStringBytes(buf.size());
            if (RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buf.data()),
                                &bytes) == ERROR_SUCCESS) {
                // Reading up to the first zero drops the terminator and the spare characters.
                data = buf.c_str();
                ok = TRUE;
            }
        } else if (type == REG_DWORD) {
            DWORD v = 0, bytes = sizeof v;
            if (RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(&v), &bytes) ==
                ERROR_SUCCESS) {
                data = std::to_wstring(v).c_str();
                ok = TRUE;
            }
        }
    }
    RegCloseKey(key);
    return ok;
}

BOOL CAdUiBaseDialog::GetDialogData(LPCTSTR valueName, DWORD& data) const {
    CString text;
    if (!GetDialogData(valueName, text)) return FALSE;
    // Parses the leading decimal digits: "12ab" gives 12, and text without a number gives 0 with
    // the answer still TRUE.
    data = static_cast<DWORD>(std::wcstoul(text.str().c_str(), nullptr, 10));
    return TRUE;
}

BOOL CAdUiBaseDialog::SetDialogData(LPCTSTR valueName, LPCTSTR data) {
    if (m_dialogName.empty() || !valueName) return FALSE;
    HKEY key = openKey(GetDialogKey().str(), true);
    if (!key) return FALSE;
    std::wstring v = data ? data : L"";
    // The extra character stores the terminator with the text. Null data is written as an empty
    // string.
    LSTATUS rc = RegSetValueEx(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
                               RegStringBytes(v.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

BOOL CAdUiBaseDialog::SetDialogData(LPCTSTR valueName, DWORD data) {
    // Numbers are kept as text, 42 as "42", so either GetDialogData overload can read them back.
    return SetDialogData(valueName, std::to_wstring(data).c_str());
}

LRESULT CAdUiBaseDialog::OnAcadKeepFocus(WPARAM, LPARAM) {
    return m_hWnd && ::IsWindowVisible(m_hWnd) && !m_inEditorCommand ? TRUE : FALSE;
}

LRESULT CAdUiBaseDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACAD_KEEPFOCUS) {
        // A derived dialog's own handler in its message map answers first.
        LRESULT result = 0;
        // Climbs from the most derived class's map and stops before the one GetThisMessageMap
        // gives. An entry found on the way hands the message to the normal dispatch, which calls
        // that handler. With no entry the virtual OnAcadKeepFocus is called directly, so a plain
        // override works as well.
        for (const AFX_MSGMAP* map = GetMessageMap(); map && map != GetThisMessageMap();
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nMessage; ++e)
                if (e->nMessage == WM_ACAD_KEEPFOCUS) return CDialog::WindowProc(message, wParam, lParam);
        result = OnAcadKeepFocus(wParam, lParam);
        return result;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CAdUiBaseDialog::OnInitDialog() {
    BOOL result = CDialog::OnInitDialog();
    // Runs after the base has set the dialog up, so the stored placement has the last word over
    // the template's.
    RestorePlacement();
    return result;
}

BOOL CAdUiBaseDialog::DestroyWindow() {
    // Must come before the base call, because the window rectangle can be read only while the
    // window exists.
    if (m_hWnd) SavePlacement();
    return CDialog::DestroyWindow();
}

void CAdUiBaseDialog::SavePlacement() {
    if (m_dialogName.empty() || !m_persist || !m_hWnd) return;
    RECT r{};
    GetWindowRect(&r);
    HKEY key = openKey(profileKey() + L"\\DialogPlacement\\" + m_dialogName, true);
    if (!key) return;
    const std::pair<const wchar_t*, LONG> values[] = {
        {L"Left", r.left}, {L"Top", r.top}, {L"Width", r.right - r.left}, {L"Height", r.bottom - r.top}};
    for (const auto& [name, v] : values) {
        // A negative coordinate, as on a monitor left of the main one, keeps its bit pattern: -8
        // is stored as 4294967288, and the cast in RestorePlacement turns it back into -8.
        DWORD d = static_cast<DWORD>(v);
        RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&d), sizeof d);
    }
    RegCloseKey(key);
}

void CAdUiBaseDialog::RestorePlacement() {
    if (m_dialogName.empty() || !m_persist || !m_hWnd) return;
    HKEY key = openKey(profileKey() + L"\\DialogPlacement\\" + m_dialogName, false);
    if (!key) return;
    LONG v[4] = {};
    // One missing or wrongly typed value rejects the whole placement, so the dialog is never moved
    // with half of the numbers.
    bool all = true;
    const wchar_t* names[] = {L"Left", L"Top", L"Width", L"Height"};
    for (int i = 0; i < 4; ++i) {
        DWORD d = 0, type = 0, bytes = sizeof d;
        if (RegQueryValueEx(key, names[i], nullptr, &type, reinterpret_cast<LPBYTE>(&d), &bytes) !=
                ERROR_SUCCESS ||
            type != REG_DWORD)
            all = false;
        v[i] = static_cast<LONG>(d);
    }
    RegCloseKey(key);
    // Left and top may be negative, but a width or height of zero or less is refused, as it would
    // leave nothing to see.
    if (all && v[2] > 0 && v[3] > 0) MoveWindow(v[0], v[1], v[2], v[3], FALSE);
}

void CAdUiBaseDialog::StretchControlX(UINT id, long percent) {
    Layout(L"StretchControlX " + std::to_wstring(id) + L" " + std::to_wstring(percent));
}
void CAdUiBaseDialog::StretchControlY(UINT id, long percent) {
    Layout(L"StretchControlY " + std::to_wstring(id) + L" " + std::to_wstring(percent));
}
void CAdUiBaseDialog::StretchControlXY(UINT id, long px, long py) {
    Layout(L"StretchControlXY " + std::to_wstring(id) + L" " + std::to_wstring(px) + L" " +
           std::to_wstring(py));
}
void CAdUiBaseDialog::MoveControlX(UINT id, long percent) {
    Layout(L"MoveControlX " + std::to_wstring(id) + L" " + std::to_wstring(percent));
}
void CAdUiBaseDialog::MoveControlY(UINT id, long percent) {
    Layout(L"MoveControlY " + std::to_wstring(id) + L" " + std::to_wstring(percent));
}
void CAdUiBaseDialog::MoveControlXY(UINT id, long px, long py) {
    Layout(L"MoveControlXY " + std::to_wstring(id) + L" " + std::to_wstring(px) + L" " + std::to_wstring(py));
}
BOOL CAdUiBaseDialog::SetControlProperty(PDLGCTLINFO info, DWORD count) {
    // A null table is accepted only with a count of 0. Each entry is recorded as its own line,
    // such as "SetControlProperty 1001 3 100".
    if (!info && count) return FALSE;
    for (DWORD i = 0; i < count; ++i)
        Layout(L"SetControlProperty " + std::to_wstring(info[i].id) + L" " + std::to_wstring(info[i].type) +
               L" " + std::to_wstring(info[i].percent));
    return TRUE;
}

// ---------------------------------------------------------------------------
// Tabs.

int CAdUiTab::AddTab(int index, LPCTSTR name, UINT templateId, CAcUiTabChildDialog* child) {
    // An index outside the range appends: both -1 and 5 give position 2 when there are two tabs.
    // The position really used is returned.
    if (index < 0 || index > GetTabCount()) index = GetTabCount();
    m_tabs.insert(m_tabs.begin() + index, Tab{name ? name : L"", templateId, child});
    // The first tab added becomes the active one, without a call to OnTabActivation.
    if (m_active < 0) m_active = 0;
    return index;
}

CAcUiTabChildDialog* CAdUiTab::GetDialogPtr(int index) const {
    // Null stands for a bad index as well as for a tab without a child. Callers can therefore pass
    // GetCurSel() unchecked, even when it is -1 for no tabs.
    return index >= 0 && index < GetTabCount() ? m_tabs[static_cast<std::size_t>(index)].child : nullptr;
}

CString CAdUiTab::GetTabName(int index) const {
    return index >= 0 && index < GetTabCount() ? CString(m_tabs[static_cast<std::size_t>(index)].name.c_str())
                                               : CString();
}

BOOL CAdUiTab::SetActiveTab(int index) {
    if (index < 0 || index >= GetTabCount()) return FALSE;
    if (index == m_active) return TRUE;
    CAcUiTabChildDialog* old = GetDialogPtr(m_active);
    // The old page is asked before anything changes, so a refusal leaves the index, the windows
    // and the notifications as they were. Choosing the tab that is already active asks nobody.
    if (old && !old->OnTabChanging()) return FALSE;
    if (old) {
        old->OnTabActivation(FALSE);
        if (old->m_hWnd) old->ShowWindow(SW_HIDE);
    }
    // Set before the new page is told, so a handler that reads the current tab sees the new index.
    m_active = index;
    if (CAcUiTabChildDialog* now = GetDialogPtr(index)) {
        if (now->m_hWnd) now->ShowWindow(SW_SHOW);
        now->OnTabActivation(TRUE);
    }
    return TRUE;
}

BOOL CAcUiTabMainDialog::SetAcadTabPointer(CAdUiTab* tab) {
    // The tab object is not owned and must outlive its use here. Null makes the dialog fall back
    // to its own tab object and answers FALSE.
    m_tab = tab;
    return tab != nullptr;
}

BOOL CAcUiTabMainDialog::AddTab(int index, LPCTSTR name, UINT templateId, CAcUiTabChildDialog* child) {
    CAdUiTab* tab = m_tab ? m_tab : &m_ownTab;
    if (!child) return FALSE;
    child->m_main = this;
    tab->AddTab(index, name, templateId, child);
    // Before the main window exists the child is only noted, and OnInitDialog makes its window
    // later. Once it exists, the child window is made at once and shown only if its tab is the
    // active one.
    if (m_hWnd && !child->m_hWnd) {
        child->Create(templateId, this);
        child->ShowWindow(tab->GetDialogPtr(tab->GetCurSel()) == child ? SW_SHOW : SW_HIDE);
    }
    return TRUE;
}

BOOL CAdUiTabExtensionManager::AddTab(HINSTANCE, UINT templateId, LPCTSTR name, CAcUiTabChildDialog* child) {
    if (m_dialog == nullptr || child == nullptr) return FALSE;
    const CAdUiTab* tab = m_dialog->GetTab();
    // GetTab gives null when the dialog uses its own tab object. The -1 then still appends, since
    // CAdUiTab::AddTab takes a negative index as the end.
    const int count = tab != nullptr ? tab->GetTabCount() : -1;
    return m_dialog->AddTab(count, name, templateId, child);
}

BOOL CAcUiTabMainDialog::SetActiveTab(int index) {
    return (m_tab ? m_tab : &m_ownTab)->SetActiveTab(index);
}

int CAcUiTabMainDialog::GetActiveTab() const {
    return (m_tab ? m_tab : &m_ownTab)->GetCurSel();
}

BOOL CAcUiTabMainDialog::OnInitDialog() {
    BOOL result = CAcUiDialog::OnInitDialog();
    CAdUiTab* tab = m_tab ? m_tab : &m_ownTab;
    for (int i = 0; i < tab->GetTabCount(); ++i) {
        CAcUiTabChildDialog* child = tab->GetDialogPtr(i);
        // A child that already has a window is skipped, so it is not created twice.
        if (child && !child->m_hWnd) {
            child->Create(tab->m_tabs[static_cast<std::size_t>(i)].templateId, this);
            child->ShowWindow(i == tab->GetCurSel() ? SW_SHOW : SW_HIDE);
        }
    }
    // Told only after all the children have been gone through, so the active page's handler can
    // reach its sibling pages.
    if (CAcUiTabChildDialog* active = tab->GetDialogPtr(tab->GetCurSel())) active->OnTabActivation(TRUE);
    return result;
}

void CAcUiTabMainDialog::OnOK() {
    CAdUiTab* tab = m_tab ? m_tab : &m_ownTab;
    if (CAcUiTabChildDialog* active = tab->GetDialogPtr(tab->GetCurSel()))
        if (!active->OnTabChanging()) return;
    for (int i = 0; i < tab->GetTabCount(); ++i)
        if (CAcUiTabChildDialog* child = tab->GetDialogPtr(i)) {
            // Moves the control contents into the child's members first, so OnMainDialogOK works
            // with what the user entered. A child without a window skips this but is still
            // notified.
            if (child->m_hWnd) child->UpdateData(TRUE);
            child->OnMainDialogOK();
        }
    // Comes last, because it ends the dialog and the children need their windows until then.
    CAcUiDialog::OnOK();
}
