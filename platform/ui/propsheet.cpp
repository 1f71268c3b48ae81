/*
 * Runs property sheets either as a modal window with its own buttons or as a child of another
 * window. Both ways build a tab control and then change pages through SetActivePage, which lets
 * the page being left refuse, makes the next page's window on first use and only then moves
 * m_active. Button commands arrive in OnCommand, which calls the pages' virtual handlers and ends
 * a run through EndDialog; that only sets m_ended, which the modal session tests. The sheet holds
 * plain pointers to its pages and each page points back at the sheet, so the two links must be
 * kept in step.
 */
#include "ui/propsheet.h"

#include "base/interaction.h"
#include "base/resources.h"
#include "native.h"
#include "ui/controls.h"
#include "ui/driver.h"

#include <algorithm>

using namespace ui::detail;

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {
// OnNotify recognises the tab control by this id and GetTabControl looks it up by it, so Create
// and DoModal must both use it.
constexpr int kTabControlId = 0x3020;
// Id 0 means no caption and gives an empty string; for a page, Create and DoModal then take the
// caption of its dialog template.
CString LoadCaption(UINT id) {
    CString s;
    if (id) s.LoadString(id);
    return s;
}
} // namespace

// ---------------------------------------------------------------------------
// CPropertyPage

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId) {
    m_caption = LoadCaption(captionId);
}
CPropertyPage::CPropertyPage(LPCTSTR templateName, UINT captionId) : CDialog(templateName) {
    m_caption = LoadCaption(captionId);
}

// The first activation only clears the flag, because SetActivePage has just sent WM_INITDIALOG to
// the new window. Later ones copy the members to the controls again, so values changed while the
// page was hidden show up.
BOOL CPropertyPage::OnSetActive() {
    if (m_firstSetActive)
        m_firstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}
// Copies the controls to the members; a failed exchange becomes the refusal that keeps
// SetActivePage on this page and stops Apply.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}
// Clears m_modified as well as calling OnOK. An override that skips this base version leaves the
// flag set, and the sheet's Apply button then stays enabled.
BOOL CPropertyPage::OnApply() {
    OnOK();
    m_modified = false;
    return TRUE;
}
void CPropertyPage::OnReset() {
    OnCancel();
}
BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}
// The result steers the sheet: 0 goes to the neighbouring page, -1 stays, and another value is the
// template id of the page to show.
LRESULT CPropertyPage::OnWizardNext() {
    return 0;
}
LRESULT CPropertyPage::OnWizardBack() {
    return 0;
}
BOOL CPropertyPage::OnWizardFinish() {
    return TRUE;
}
// Empty so that the CDialog handler, which would end the dialog, does not run for a page; closing
// is left to the sheet.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
void CPropertyPage::SetModified(BOOL changed) {
    m_modified = changed != 0;
    // The sheet works out the button state from its whole page list, so clearing the flag here
    // does not disable Apply while another page is still modified.
    if (m_sheet) m_sheet->PageModified();
}

// ---------------------------------------------------------------------------
// CPropertySheet

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : m_pParentWnd(parent), m_caption(LoadCaption(captionId)) {
    m_psh.nStartPage = selectPage;
}
CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : m_pParentWnd(parent), m_caption(caption ? caption : L"") {
    m_psh.nStartPage = selectPage;
}
// The pages are not owned and may outlive the sheet. Clearing their back pointers keeps a later
// SetModified from calling into a destroyed sheet; pages still in the list must exist at this
// point.
CPropertySheet::~CPropertySheet() {
    for (auto* p : m_pages)
        if (p) p->m_sheet = nullptr;
}

// Stores the pointer without taking ownership, so the page must live as long as it is in the list.
// Null is ignored.
void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page) return;
    page->m_sheet = this;
    m_pages.push_back(page);
    if (m_hWnd) {
        CString caption = page->m_caption;
        // Tab positions mirror the indices of m_pages. The page is already in the list, so the
        // third page gives a count of 3 and goes in as tab 2.
        GetTabControl()->InsertItem(GetPageCount() - 1, caption);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    // A page that is not in the list gives -1, which the overload below ignores.
    RemovePage(GetPageIndex(page));
}

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    CPropertyPage* page = m_pages[static_cast<std::size_t>(index)];
    if (page->m_hWnd) page->DestroyWindow();
    page->m_sheet = nullptr;
    m_pages.erase(m_pages.begin() + index);
    if (m_hWnd) GetTabControl()->DeleteItem(index);
    // The active page is gone, so m_active becomes -1 first; otherwise SetActivePage would take
    // the page that moved into this index for the one already shown. Its successor is chosen, or
    // the new last page: removing index 2 of three leaves two, and min(2, 1) shows page 1.
    if (m_active == index) {
        m_active = -1;
        if (!m_pages.empty()) SetActivePage(std::min(index, GetPageCount() - 1));
    } else if (m_active > index) {
        // Pages behind the removed one move down by one: removing page 0 while page 2 is shown
        // makes m_active 1.
        --m_active;
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

// With no page shown m_active is -1, which GetPage turns into null.
CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(m_active);
}

CTabCtrl* CPropertySheet::GetTabControl() const {
    return static_cast<CTabCtrl*>(CWnd::FromHandle(::GetDlgItem(m_hWnd, kTabControlId)));
}

// Returns FALSE for a bad index, a page that refuses to be left or a page window that can't be
// made; m_active then keeps its value.
BOOL CPropertySheet::SetActivePage(int index) {
    CPropertyPage* next = GetPage(index);
    if (!next) return FALSE;
    // Before the sheet has a window the choice is only remembered as the start page for Create or
    // DoModal.
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    // Choosing the shown page again does nothing, so its OnKillActive is not run.
    if (index == m_active) return TRUE;
    if (CPropertyPage* cur = GetActivePage()) {
        if (!cur->OnKillActive()) return FALSE;
        cur->ShowWindow(SW_HIDE);
    }
    // WM_INITDIALOG is sent before the page is shown and before OnSetActive, so the page is set up
    // when those run. m_active still names the previous page while the message is handled.
    if (!next->m_hWnd) {
        if (!next->CreateDialogWindow(this)) return FALSE;
        next->m_modal = false;
        next->SendMessage(WM_INITDIALOG);
    }
    m_active = index;
    next->ShowWindow(SW_SHOW);
    // Brings the tab in line when the change came from a button or from code. m_active is already
    // set, so asking for this index again would end at the early return above.
    if (CTabCtrl* tabs = GetTabControl()) tabs->SetCurSel(index);
    ShowHeader(next);
    next->OnSetActive();
    return TRUE;
}

// Only DoModal makes the header controls, and only for a Wizard97 sheet with a header; other
// sheets leave at the null test.
void CPropertySheet::ShowHeader(const CPropertyPage* page) {
    HWND title = ::GetDlgItem(m_hWnd, IDC_HEADER_TITLE);
    HWND subtitle = ::GetDlgItem(m_hWnd, IDC_HEADER_SUBTITLE);
    HWND line = ::GetDlgItem(m_hWnd, IDC_HEADER_LINE);
    if (!title || !subtitle || !line) return;
    const DWORD flags = page->m_psp.dwFlags;
    const int show = (flags & PSP_HIDEHEADER) ? SW_HIDE : SW_SHOW;
    // Without its flag or a string a text is emptied, so the title of the page shown before does
    // not linger.
    const auto text = [&](HWND h, DWORD use, LPCTSTR value) {
        ::SetWindowText(h, (flags & use) && value ? value : L"");
        ::ShowWindow(h, show);
    };
    text(title, PSP_USEHEADERTITLE, page->m_psp.pszHeaderTitle);
    text(subtitle, PSP_USEHEADERSUBTITLE, page->m_psp.pszHeaderSubTitle);
    ::ShowWindow(line, show);
}

void CPropertySheet::SetTitle(LPCTSTR text, UINT) {
    m_caption = text ? text : L"";
    if (m_hWnd) SetWindowText(m_caption);
}

void CPropertySheet::PageModified() {
    if (!m_hWnd) return;
    bool any = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->m_modified; });
    // The button is missing in wizards, in child sheets and with PSH_NOAPPLYNOW; then there is
    // nothing to update.
    if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, any);
}

// Fetches the shown page's data first, since the other visited pages handed theirs over when they
// were left. Returns false at the first refusal, and OnCommand then keeps the sheet open.
bool CPropertySheet::Apply() {
    if (CPropertyPage* cur = GetActivePage())
        if (!cur->OnKillActive()) return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = m_pages[static_cast<std::size_t>(i)];
        // A page without a window was not shown in this run and has nothing to apply.
        if (!p->m_hWnd) continue;
        if (!p->OnApply()) {
            // Brings the refusing page forward. Earlier pages stay applied: if page 1 of 0 to 2
            // refuses, page 0 has run OnApply and page 2 has not.
            SetActivePage(i);
            return false;
        }
    }
    PageModified();
    return true;
}

// Destroys nothing, so the handler that calls this can go on using the windows; DoModal removes
// them once its session is over.
void CPropertySheet::EndDialog(int result) {
    m_result = result;
    m_ended = true;
}

BOOL CPropertySheet::PressButton(int button) {
    int id = 0;
    switch (button) {
    case PSBTN_OK:
        id = IDOK;
        break;
    case PSBTN_CANCEL:
        id = IDCANCEL;
        break;
    case PSBTN_APPLYNOW:
        id = ID_APPLY_NOW;
        break;
    case PSBTN_NEXT:
        id = ID_WIZNEXT;
        break;
    case PSBTN_BACK:
        id = ID_WIZBACK;
        break;
    case PSBTN_FINISH:
        id = ID_WIZFINISH;
        break;
    default:
        return FALSE;
    }
    // Posted, not sent, so a page can press a button from inside its own handler and return before
    // the sheet acts on it. TRUE means the button was known, not that its command succeeded.
    PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED));
    return TRUE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IDOK:
            if (Apply()) EndDialog(IDOK);
            return TRUE;
        case IDCANCEL: {
            // Only the shown page is asked whether cancelling is allowed, and it is asked before
            // any page is reset.
            CPropertyPage* cur = GetActivePage();
            if (cur && !cur->OnQueryCancel()) return TRUE;
            for (auto* p : m_pages)
                if (p->m_hWnd) p->OnReset();
            EndDialog(IDCANCEL);
            return TRUE;
        }
        case ID_APPLY_NOW:
            Apply();
            return TRUE;
        case ID_WIZNEXT:
        case ID_WIZBACK: {
            CPropertyPage* cur = GetActivePage();
            if (!cur) return TRUE;
            LRESULT r = id == ID_WIZNEXT ? cur->OnWizardNext() : cur->OnWizardBack();
            if (r == -1) return TRUE;
            // With page 1 shown and a result of 0, Next aims at page 2 and Back at page 0. A
            // template id that matches a page replaces that target. Stepping past either end gives
            // an index that SetActivePage refuses, so the page stays.
            int target = m_active + (id == ID_WIZNEXT ? 1 : -1);
            if (r != 0)
                for (int i = 0; i < GetPageCount(); ++i)
                    if (m_pages[static_cast<std::size_t>(i)]->GetTemplateId() == static_cast<UINT>(r))
                        target = i;
            SetActivePage(target);
            return TRUE;
        }
        case ID_WIZFINISH: {
            // Apply is not run on this path, so a last page that needs its controls' values must
            // fetch them in OnWizardFinish.
            CPropertyPage* cur = GetActivePage();
            if (cur && !cur->OnWizardFinish()) return TRUE;
            EndDialog(ID_WIZFINISH);
            return TRUE;
        }
        default:
            break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->idFrom == static_cast<UINT_PTR>(kTabControlId) && hdr->code == TCN_SELCHANGE) {
        int wanted = GetTabControl()->GetCurSel();
        // The tab control has already moved its selection when this notification arrives, so a
        // refused change has to put it back.
        if (!SetActivePage(wanted)) GetTabControl()->SetCurSel(m_active);
        *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
    if (m_hWnd || m_pages.empty() || !parent || !parent->GetSafeHwnd()) return FALSE;
    m_pParentWnd = parent;
    RECT r{0, 0, 420, 310};
    // WS_CHILD and WS_POPUP exclude each other, so the popup bit is removed whatever the caller
    // passed.
    if (!CreateNative(L"#32770", m_caption.GetString(), (style | WS_CHILD) & ~WS_POPUP, exStyle, r,
                      parent->GetSafeHwnd(), 0))
        return FALSE;
    HWND tabs = platform::CreateWindowHandle(L"SysTabControl32", L"", m_hWnd, Router(), WS_CHILD | WS_VISIBLE,
                                             kTabControlId);
    if (UiWindow* rec = EnsureRecord(tabs)) rec->rect = RECT{0, 0, 420, 310};
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = m_pages[static_cast<std::size_t>(i)];
        if (p->m_caption.IsEmpty())
            if (const platform::DialogTemplate* t = platform::FindDialogResource(nullptr, p->GetTemplateId()))
                p->m_caption = t->caption.c_str();
        GetTabControl()->InsertItem(i, p->m_caption);
    }
    m_modal = false;
    m_ended = false;
    // No page counts as shown yet, so SetActivePage has none to leave and does not mistake the
    // start page for one already active.
    m_active = -1;
    // A start index beyond the last page falls back to the first: 5 with three pages becomes 0.
    const int start =
        static_cast<int>(m_psh.nStartPage) < GetPageCount() ? static_cast<int>(m_psh.nStartPage) : 0;
    SetActivePage(start);
    return TRUE;
}

// Blocks until the run ends and returns the value given to EndDialog. It is -1 when the sheet
// already has a window, has no pages or can't be created, and also when the window goes away
// without EndDialog.
INT_PTR CPropertySheet::DoModal() {
    if (m_hWnd || m_pages.empty()) return -1;
    RECT r{(ui::kScreenWidth - 420) / 2, (ui::kScreenHeight - 360) / 2, (ui::kScreenWidth + 420) / 2,
           (ui::kScreenHeight + 360) / 2};
    if (!CreateNative(L"#32770", m_caption.GetString(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0,
                      r, m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr, 0))
        return -1;
    // Kept in a local so that the checks below can still test the handle after a handler has
    // destroyed the window.
    HWND self = m_hWnd;
    bool wizard = (m_psh.dwFlags & PSH_WIZARD) != 0;
    // Buttons share one row and are 75 wide; starts 78 apart leave a gap of 3, as 178 + 75 = 253
    // and the next begins at 256.
    auto button = [&](int id, const wchar_t* text, int x, bool enabled) {
        HWND h = platform::CreateWindowHandle(L"Button", text, self, Router(),
                                              WS_CHILD | WS_VISIBLE | WS_TABSTOP, id);
        if (UiWindow* rec = EnsureRecord(h)) rec->rect = RECT{x, 320, x + 75, 343};
        if (!enabled) ::EnableWindow(h, FALSE);
    };
    HWND tabs = platform::CreateWindowHandle(L"SysTabControl32", L"", self, Router(), WS_CHILD | WS_VISIBLE,
                                             kTabControlId);
    if (UiWindow* rec = EnsureRecord(tabs)) rec->rect = RECT{7, 7, 413, 310};
    if (wizard && (m_psh.dwFlags & PSH_WIZARD97) && (m_psh.dwFlags & PSH_HEADER)) {
        const auto header = [&](int id, DWORD style, RECT rect) {
            HWND h = platform::CreateWindowHandle(L"Static", L"", self, Router(), WS_CHILD | style, id);
            if (UiWindow* rec = EnsureRecord(h)) rec->rect = rect;
        };
        header(IDC_HEADER_TITLE, SS_LEFT, RECT{15, 8, 405, 24});
        header(IDC_HEADER_SUBTITLE, SS_LEFT, RECT{30, 26, 405, 56});
        header(IDC_HEADER_LINE, SS_ETCHEDHORZ, RECT{0, 58, 420, 60});
    }
    if ((m_psh.dwFlags & PSH_USEHICON) && m_psh.hIcon) SetIcon(m_psh.hIcon, FALSE);
    if (wizard) {
        button(ID_WIZBACK, L"< 上一步(&B)", 100, true);
        button(ID_WIZNEXT, L"下一步(&N) >", 178, true);
        button(ID_WIZFINISH, L"完成", 256, true);
        button(IDCANCEL, L"取消", 334, true);
    } else {
        button(IDOK, L"确定", 178, true);
        button(IDCANCEL, L"取消", 256, true);
        // Starts disabled; PageModified enables it once a page calls SetModified.
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) button(ID_APPLY_NOW, L"应用(&A)", 334, false);
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = m_pages[static_cast<std::size_t>(i)];
        CString caption = p->m_caption;
        if (caption.IsEmpty()) {
            const platform::DialogTemplate* t = platform::FindDialogResource(nullptr, p->GetTemplateId());
            if (t) caption = t->caption;
            p->m_caption = caption;
        }
        GetTabControl()->InsertItem(i, caption);
    }
    // Clears what an earlier run left behind, so the same sheet object can be run again.
    m_modal = true;
    m_ended = false;
    m_result = -1;
    m_active = -1;
    int start = static_cast<int>(m_psh.nStartPage) < GetPageCount() ? static_cast<int>(m_psh.nStartPage) : 0;
    SetActivePage(start);
    // Runs after the start page is made, so an override can reach that page's controls. It may
    // also call EndDialog, and the session below is then skipped.
    OnInitDialog();
    platform::Interaction::Instance().Record(L"[sheet] " + m_caption.str());
    if (!m_ended && ::IsWindow(self)) {
        ::ShowWindow(self, SW_SHOW);
        ui::ModalSession session;
        session.window = this;
        session.ended = [this, self] { return m_ended || !::IsWindow(self); };
        session.escape = [this, self] {
            if (!::IsWindow(self)) return;
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            // Escape takes the Cancel path first, but a page that refuses in OnQueryCancel can't
            // hold the sheet open here.
            if (!m_ended) EndDialog(IDCANCEL);
        };
        session.control = [this, self](int id) -> HWND {
            if (CPropertyPage* p = GetActivePage())
                if (HWND h = ::GetDlgItem(p->m_hWnd, id)) return h;
            return ::GetDlgItem(self, id);
        };
        // A page that refuses to be left (its data is refused) is the user's
        // business, not a script error; only a missing page is.
        session.selectPage = [this](int n) {
            if (!GetPage(n)) return false;
            SetActivePage(n);
            return true;
        };
        ui::CurrentDriver().RunModal(session);
    }
    int result = m_result;
    for (auto* p : m_pages)
        if (p->m_hWnd) p->DestroyWindow();
    // The page windows are gone, so the next run makes them anew and its first OnSetActive must
    // again count as the first.
    for (auto* p : m_pages)
        p->m_firstSetActive = true;
    if (::IsWindow(self)) DestroyWindow();
    m_active = -1;
    m_modal = false;
    platform::Interaction::Instance().Record(L"  -> " + std::wstring(result == IDOK ? L"IDOK"
                                                                     : result == IDCANCEL
                                                                         ? L"IDCANCEL"
                                                                         : std::to_wstring(result)));
    return result;
}
