#include "ui/xtpcommandbars.h"

#include "base/interaction.h"
#include "base/resources.h"
#include "ui/accel.h"
#include "ui/driver.h"
#include "ui/menu.h"
#include "ui/toolbar.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CXTPCommandBar, CControlBar)
IMPLEMENT_DYNAMIC(CXTPRibbonBar, CXTPCommandBar)
IMPLEMENT_DYNCREATE(CXTPCommandBars, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNAMIC(CXTPCustomizeCommandsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CXTPCustomizeKeyboardPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CXTPCustomizeOptionsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CXTPCustomizeSheet, CPropertySheet)

namespace {
constexpr int kRibbonHeight = 116;
constexpr UINT kRibbonBarId = 0xE806;

// The customise sheet's pages are made from these templates when a module
// has them, else control by control.
constexpr UINT kCommandsPageTemplate = 0x1F40;
constexpr UINT kKeyboardPageTemplate = 0x1F41;
constexpr UINT kOptionsPageTemplate = 0x1F42;

const platform::ResourceRegistration kResources({
    .strings = {{kCommandsPageTemplate, L"命令"},
                {kKeyboardPageTemplate, L"键盘"},
                {kOptionsPageTemplate, L"选项"},
                {XTP_ID_CUSTOMIZE, L"自定义快速访问工具栏\n自定义..."}},
});

std::wstring WithoutMarks(const CString& text) {
    std::wstring t = text.GetString();
    std::erase(t, L'&');
    return t;
}

// A control's state as an update handler gives it.
class ControlCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        m_bEnableChanged = true;
        control->SetEnabled(on);
    }
    void SetCheck(int check) override { control->SetChecked(check != 0); }
    void SetText(LPCTSTR text) override { control->SetCaption(text); }
    CXTPControl* control = nullptr;
};

void Collect(const CXTPControls* controls, std::vector<CXTPControl*>& out) {
    if (!controls) return;
    for (int i = 0; i < controls->GetCount(); ++i) {
        CXTPControl* c = controls->GetAt(i);
        out.push_back(c);
        Collect(c->GetControls(), out);
    }
}

void DescribeControls(const CXTPControls* controls, const std::wstring& indent, std::vector<std::wstring>& out) {
    if (!controls) return;
    for (int i = 0; i < controls->GetCount(); ++i) {
        const CXTPControl* c = controls->GetAt(i);
        std::wstring line = indent + std::to_wstring(c->GetID()) + L" " + c->GetCaption().GetString();
        switch (c->GetType()) {
        case xtpControlSplitButtonPopup: line += L" split"; break;
        case xtpControlPopup:
        case xtpControlButtonPopup: line += L" popup"; break;
        case xtpControlRadioButton: line += L" radio"; break;
        case xtpControlCheckBox: line += L" check"; break;
        default: break;
        }
        if (c->GetBeginGroup()) line += L" |";
        if (c->GetChecked()) line += L" checked";
        if (!c->GetEnabled()) line += L" disabled";
        out.push_back(line);
        DescribeControls(c->GetControls(), indent + L"  ", out);
    }
}

// The command bars of a window or its nearest frame.
CXTPCommandBars* BarsOf(CWnd* wnd) {
    for (CWnd* w = wnd; w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CXTPMDIFrameWnd*>(w)) return frame->GetCommandBars();
    return nullptr;
}
} // namespace

// --- controls ---------------------------------------------------------------

CXTPControl::~CXTPControl() = default;

CXTPControls* CXTPControl::GetControls() {
    if (m_type != xtpControlPopup && m_type != xtpControlButtonPopup && m_type != xtpControlSplitButtonPopup)
        return nullptr;
    if (!m_popup) m_popup = std::make_unique<CXTPControls>();
    return m_popup.get();
}

bool CXTPControl::RunsCommand() const {
    return m_id != 0 && m_type != xtpControlPopup && m_type != xtpControlButtonPopup && m_type != xtpControlLabel;
}

namespace {
void FillFromMenu(CXTPControls& controls, CMenu* menu) {
    bool newBlock = false;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        const UINT state = menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            newBlock = true;
            continue;
        }
        CXTPControl* c = nullptr;
        if (CMenu* sub = menu->GetSubMenu(i)) {
            c = controls.Add(xtpControlPopup, 0, text);
            FillFromMenu(*c->GetControls(), sub);
        } else {
            c = controls.Add(xtpControlButton, static_cast<int>(menu->GetMenuItemID(i)), text);
        }
        c->SetBeginGroup(newBlock);
        newBlock = false;
    }
}
} // namespace

BOOL CXTPControl::SetCommandBar(CMenu* menu) {
    CXTPControls* controls = GetControls();
    if (!controls || !menu || !menu->GetSafeHmenu()) return FALSE;
    controls->RemoveAll();
    FillFromMenu(*controls, menu);
    return TRUE;
}

CXTPControl* CXTPControls::Add(XTPControlType type, int id, LPCTSTR caption, int before) {
    auto control = std::make_unique<CXTPControl>(type, id);
    if (caption) {
        control->SetCaption(caption);
    } else if (std::wstring text; id != 0 && platform::LoadStringResource(static_cast<UINT>(id), text)) {
        const std::size_t line = text.find(L'\n');
        control->SetCaption(line == std::wstring::npos ? text.c_str() : text.substr(line + 1).c_str());
    }
    CXTPControl* made = control.get();
    if (before < 0 || before >= GetCount())
        m_controls.push_back(std::move(control));
    else
        m_controls.insert(m_controls.begin() + before, std::move(control));
    return made;
}

CXTPControl* CXTPControls::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_controls[static_cast<std::size_t>(index)].get() : nullptr;
}

CXTPControl* CXTPControls::FindControl(int id) const {
    std::vector<CXTPControl*> all;
    Collect(this, all);
    const auto it = std::find_if(all.begin(), all.end(), [id](CXTPControl* c) { return c->GetID() == id; });
    return it == all.end() ? nullptr : *it;
}

// --- ribbon tabs and groups -------------------------------------------------

namespace {
CString StringOf(int id) {
    std::wstring text;
    if (id != 0) platform::LoadStringResource(static_cast<UINT>(id), text);
    return CString(text.c_str());
}
} // namespace

CXTPRibbonGroup* CXTPRibbonTab::AddGroup(int id) {
    m_groups.push_back(std::make_unique<CXTPRibbonGroup>(id, StringOf(id)));
    return m_groups.back().get();
}

CXTPRibbonGroup* CXTPRibbonTab::AddGroup(LPCTSTR caption) {
    m_groups.push_back(std::make_unique<CXTPRibbonGroup>(0, caption));
    return m_groups.back().get();
}

CXTPRibbonGroup* CXTPRibbonTab::GetGroup(int index) const {
    return index >= 0 && index < GetGroupCount() ? m_groups[static_cast<std::size_t>(index)].get() : nullptr;
}

// --- bars -------------------------------------------------------------------

std::vector<CXTPControl*> CXTPCommandBar::AllControls() {
    std::vector<CXTPControl*> all;
    Collect(&m_controls, all);
    return all;
}

BOOL CXTPCommandBar::ClickControl(CXTPControl* control) {
    if (!control || !control->RunsCommand() || !m_hWnd) return FALSE;
    const std::vector<CXTPControl*> all = AllControls();
    if (std::find(all.begin(), all.end(), control) == all.end()) return FALSE;
    CWnd* frame = GetParent();
    if (!frame || !frame->GetSafeHwnd()) return FALSE;
    OnUpdateCmdUI(frame, TRUE);
    if (!control->GetEnabled()) return FALSE;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(control->GetID(), 0), 0);
    return TRUE;
}

void CXTPCommandBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) {
    if (!target) target = GetParent();
    if (!target) return;
    ControlCmdUI state;
    for (CXTPControl* c : AllControls()) {
        if (!c->RunsCommand()) continue;
        state.control = c;
        state.m_nID = static_cast<UINT>(c->GetID());
        state.DoUpdate(target, disableIfNoHandler);
    }
}

CXTPRibbonBar::CXTPRibbonBar() = default;
CXTPRibbonBar::~CXTPRibbonBar() = default;

CXTPRibbonTab* CXTPRibbonBar::AddTab(int id) {
    m_tabs.push_back(std::make_unique<CXTPRibbonTab>(id, StringOf(id)));
    if (!m_selected) m_selected = m_tabs.back().get();
    return m_tabs.back().get();
}

CXTPRibbonTab* CXTPRibbonBar::AddTab(LPCTSTR caption) {
    m_tabs.push_back(std::make_unique<CXTPRibbonTab>(0, caption));
    if (!m_selected) m_selected = m_tabs.back().get();
    return m_tabs.back().get();
}

CXTPRibbonTab* CXTPRibbonBar::GetTab(int index) const {
    return index >= 0 && index < GetTabCount() ? m_tabs[static_cast<std::size_t>(index)].get() : nullptr;
}

void CXTPRibbonBar::SetCurrentTab(CXTPRibbonTab* tab) {
    for (const auto& t : m_tabs)
        if (t.get() == tab) m_selected = tab;
}

CXTPControl* CXTPRibbonBar::AddSystemButton(int id) {
    if (!m_systemButton) m_systemButton = std::make_unique<CXTPControl>(xtpControlPopup, id);
    return m_systemButton.get();
}

std::vector<CXTPControl*> CXTPRibbonBar::AllControls() {
    std::vector<CXTPControl*> all;
    for (const auto& tab : m_tabs)
        for (int g = 0; g < tab->GetGroupCount(); ++g)
            Collect(tab->GetGroup(g), all);
    Collect(&m_controls, all);
    if (m_systemButton) {
        all.push_back(m_systemButton.get());
        Collect(m_systemButton->GetControls(), all);
    }
    return all;
}

CXTPControl* CXTPRibbonBar::FindControl(int id) {
    for (CXTPControl* c : AllControls())
        if (c->GetID() == id && id != 0) return c;
    return nullptr;
}

CXTPControl* CXTPRibbonBar::FindControl(const CString& caption) {
    const std::wstring wanted = WithoutMarks(caption);
    for (CXTPControl* c : AllControls())
        if (WithoutMarks(c->GetCaption()) == wanted) return c;
    return nullptr;
}

std::vector<std::wstring> CXTPRibbonBar::Describe() {
    std::vector<std::wstring> lines;
    if (m_systemButton) {
        lines.push_back(L"system " + std::to_wstring(m_systemButton->GetIconId()));
        DescribeControls(m_systemButton->GetControls(), L"  ", lines);
    }
    for (const auto& tab : m_tabs) {
        lines.push_back(std::wstring(L"tab ") + tab->GetCaption().GetString());
        for (int g = 0; g < tab->GetGroupCount(); ++g) {
            const CXTPRibbonGroup* group = tab->GetGroup(g);
            lines.push_back(std::wstring(L"  group ") + group->GetCaption().GetString());
            DescribeControls(group, L"    ", lines);
        }
    }
    return lines;
}

CSize CXTPRibbonBar::CalcFixedLayout(BOOL, BOOL) {
    return CSize(0, kRibbonHeight);
}

// --- the command bars -------------------------------------------------------

CXTPPaintManager::CXTPPaintManager() {
    m_regularFont.CreatePointFont(90, L"宋体");
}

BOOL CXTPShortcutManager::SetAccelerators(UINT id) {
    CFrameWnd* site = m_bars->GetSite();
    return site && site->LoadAccelTable(MAKEINTRESOURCE(id));
}

BOOL CXTPImageManager::SetIcons(UINT id) {
    const platform::BinaryResource* found = platform::FindBinaryResource(nullptr, RT_TOOLBAR, id);
    if (!found) return FALSE;
    const platform::BinaryResourceData data = platform::LoadBinaryResource(*found, nullptr);
    if (!data.loaded || data.size < 8) return FALSE;
    const std::size_t count = static_cast<std::size_t>(data.data[6] | (data.data[7] << 8));
    if (data.size < 8 + 2 * count) return FALSE;
    for (std::size_t i = 0; i < count; ++i) {
        const UINT command = static_cast<UINT>(data.data[8 + 2 * i] | (data.data[9 + 2 * i] << 8));
        if (command != 0) m_icons.push_back(command);
    }
    return TRUE;
}

BOOL CXTPImageManager::SetIcon(UINT resourceId, UINT id) {
    if (!platform::FindBinaryResource(nullptr, RT_BITMAP, resourceId)) return FALSE;
    m_icons.push_back(id);
    return TRUE;
}

bool CXTPImageManager::HasIcon(UINT id) const {
    return std::find(m_icons.begin(), m_icons.end(), id) != m_icons.end();
}

CXTPCommandBars::CXTPCommandBars() = default;

CXTPCommandBars::~CXTPCommandBars() {
    for (CXTPCommandBar* bar : m_bars) {
        if (bar->GetSafeHwnd()) bar->DestroyWindow();
        delete bar;
    }
}

CXTPRibbonBar* CXTPCommandBars::AddRibbonBar(LPCTSTR name) {
    if (!m_site || !m_site->GetSafeHwnd() || GetRibbonBar()) return nullptr;
    auto* bar = new CXTPRibbonBar;
    bar->SetTitle(name);
    bar->m_commandBars = this;
    bar->SetBarStyle(CBRS_ALIGN_TOP);
    CRect area;
    m_site->GetClientRect(&area);
    if (!bar->CWnd::Create(nullptr, name, WS_CHILD | WS_VISIBLE, RECT{0, 0, area.Width(), kRibbonHeight}, m_site,
                           kRibbonBarId)) {
        delete bar;
        return nullptr;
    }
    m_bars.push_back(bar);
    m_site->RecalcLayout();
    return bar;
}

CXTPCommandBar* CXTPCommandBars::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_bars[static_cast<std::size_t>(index)] : nullptr;
}

CXTPRibbonBar* CXTPCommandBars::GetRibbonBar() const {
    for (CXTPCommandBar* bar : m_bars)
        if (auto* ribbon = dynamic_cast<CXTPRibbonBar*>(bar)) return ribbon;
    return nullptr;
}

void CXTPCommandBars::SaveCommandBars(LPCTSTR name) const {
    CWinApp* app = AfxGetApp();
    if (!app || !name) return;
    const std::wstring base = name;
    app->WriteProfileInt((base + L"-Summary").c_str(), L"Bars", GetCount());
    app->WriteProfileInt((base + L"-Summary").c_str(), L"Theme", static_cast<int>(m_paint.m_theme));
    for (int i = 0; i < GetCount(); ++i) {
        CXTPCommandBar* bar = m_bars[static_cast<std::size_t>(i)];
        const std::wstring section = base + L"-Bar" + std::to_wstring(i);
        app->WriteProfileString(section.c_str(), L"Title", bar->GetTitle());
        app->WriteProfileInt(section.c_str(), L"Visible", bar->GetSafeHwnd() && bar->IsWindowVisible() ? 1 : 0);
        app->WriteProfileInt(section.c_str(), L"Controls", static_cast<int>(bar->AllControls().size()));
        if (auto* ribbon = dynamic_cast<CXTPRibbonBar*>(bar)) {
            int selected = -1;
            for (int t = 0; t < ribbon->GetTabCount(); ++t)
                if (ribbon->GetTab(t) == ribbon->GetSelectedTab()) selected = t;
            app->WriteProfileInt(section.c_str(), L"SelectedTab", selected);
        }
    }
}

// --- the frame --------------------------------------------------------------

CXTPMDIFrameWnd::CXTPMDIFrameWnd() = default;
CXTPMDIFrameWnd::~CXTPMDIFrameWnd() = default;

BOOL CXTPMDIFrameWnd::InitCommandBars(CRuntimeClass* commandBarsClass) {
    if (m_commandBars) return FALSE;
    std::unique_ptr<CXTPCommandBars> bars;
    if (!commandBarsClass) {
        bars = std::make_unique<CXTPCommandBars>();
    } else {
        CObject* made = commandBarsClass->CreateObject();
        auto* asBars = dynamic_cast<CXTPCommandBars*>(made);
        if (!asBars) {
            delete made;
            return FALSE;
        }
        bars.reset(asBars);
    }
    bars->m_site = this;
    m_commandBars = std::move(bars);
    return TRUE;
}

BOOL CXTPMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context) {
    if (!CMDIFrameWnd::LoadFrame(resourceId, style, parent, context)) return FALSE;
    if (m_commandBars && m_commandBars->GetRibbonBar()) SetMenu(nullptr);
    return TRUE;
}

// --- the customise sheet ----------------------------------------------------

CXTPCustomizeCommandsPage::CXTPCustomizeCommandsPage(CXTPCommandBars* bars)
    : CPropertyPage(kCommandsPageTemplate, kCommandsPageTemplate), m_bars(bars) {}

BOOL CXTPCustomizeCommandsPage::InsertCategories(CMenu* menu) {
    if (!menu || !menu->GetSafeHmenu()) return FALSE;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CMenu* sub = menu->GetSubMenu(i);
        if (!sub) continue;
        CString text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        std::wstring caption = WithoutMarks(text);
        if (const std::size_t tab = caption.find(L'\t'); tab != std::wstring::npos) caption.erase(tab);
        // "(F)" left by the mark of "文件(&F)".
        if (caption.size() > 3 && caption.back() == L')' && caption[caption.size() - 3] == L'(')
            caption.erase(caption.size() - 3);
        Category category{CString(caption.c_str()), {}};
        CXTPControls controls;
        FillFromMenu(controls, sub);
        std::vector<CXTPControl*> all;
        Collect(&controls, all);
        for (CXTPControl* c : all)
            if (c->RunsCommand()) category.commands.push_back(static_cast<UINT>(c->GetID()));
        m_categories.push_back(std::move(category));
    }
    return TRUE;
}

void CXTPCustomizeCommandsPage::InsertAllCommandsCategory(LPCTSTR caption) {
    Category all{caption, {}};
    for (const Category& c : m_categories)
        for (UINT id : c.commands)
            if (std::find(all.commands.begin(), all.commands.end(), id) == all.commands.end())
                all.commands.push_back(id);
    m_categories.push_back(std::move(all));
}

void CXTPCustomizeCommandsPage::InsertNewMenuCategory(LPCTSTR caption) {
    m_categories.push_back(Category{caption, {}});
}

BOOL CXTPCustomizeCommandsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    return TRUE;
}

CXTPCustomizeKeyboardPage::CXTPCustomizeKeyboardPage(CXTPCommandBars* bars)
    : CPropertyPage(kKeyboardPageTemplate, kKeyboardPageTemplate), m_bars(bars) {}

BOOL CXTPCustomizeKeyboardPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    return TRUE;
}

CXTPCustomizeOptionsPage::CXTPCustomizeOptionsPage(CXTPCommandBars* bars)
    : CPropertyPage(kOptionsPageTemplate, kOptionsPageTemplate), m_bars(bars) {}

BOOL CXTPCustomizeOptionsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    return TRUE;
}

CXTPCustomizeSheet::CXTPCustomizeSheet(CXTPCommandBars* bars)
    : CPropertySheet(L"自定义", bars ? bars->GetSite() : nullptr), m_bars(bars), m_commands(bars) {
    AddPage(&m_commands);
}

CXTPCustomizeSheet::~CXTPCustomizeSheet() {
    // The commands page goes before the sheet's own end.
    RemovePage(&m_commands);
}

// --- the driver's steps -----------------------------------------------------

namespace ui {

std::vector<std::wstring> DescribeCommandBars(CWnd* frame) {
    CXTPCommandBars* bars = BarsOf(frame);
    CXTPRibbonBar* ribbon = bars ? bars->GetRibbonBar() : nullptr;
    if (!ribbon) return {};
    if (CWnd* site = ribbon->GetParent()) ribbon->OnUpdateCmdUI(site, TRUE);
    return ribbon->Describe();
}

bool HasCommandBarRibbon(CWnd* frame) {
    CXTPCommandBars* bars = BarsOf(frame);
    return bars && bars->GetRibbonBar();
}

bool ClickCommandBarControl(CWnd* frame, const std::wstring& target, std::wstring* error) {
    std::wstring why;
    CXTPCommandBars* bars = BarsOf(frame);
    CXTPRibbonBar* ribbon = bars ? bars->GetRibbonBar() : nullptr;
    CXTPControl* control = nullptr;
    if (!ribbon) {
        why = L"no ribbon";
    } else if (!target.empty() && target[0] == L'=') {
        control = ribbon->FindControl(CString(target.substr(1).c_str()));
    } else {
        std::size_t used = 0;
        int id = 0;
        try {
            id = std::stoi(target, &used);
        } catch (...) {
            used = 0;
        }
        if (used && used == target.size()) control = ribbon->FindControl(id);
    }
    if (ribbon && !control) why = L"no such control " + target;
    if (control && !ribbon->ClickControl(control))
        why = control->RunsCommand() ? L"the command is disabled" : L"the control only opens its popup";
    if (why.empty()) return true;
    if (error) *error = why;
    return false;
}

} // namespace ui
