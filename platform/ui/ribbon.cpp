/*
 * Keeps a ribbon as a tree of categories, panels and elements and lets a host step named "ribbon"
 * click one of them. The step picks a bar from the list that the bars' constructor and destructor
 * maintain, finds the element by id or text and passes it to ClickElement, unless the main window
 * has a command bar ribbon, which then takes the step. ClickElement first refreshes the element
 * states through the frame's update handlers and then sends WM_COMMAND to the frame. Lookup and
 * refresh share one walk, FindFirst.
 */
#include "ui/ribbon.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <algorithm>
#include <cwctype>
#include <string>

IMPLEMENT_DYNAMIC(CMFCRibbonBar, CControlBar)

namespace {
constexpr int kRibbonHeight = 116;

// The ribbons alive, in the order made.
std::vector<CMFCRibbonBar*>& LiveRibbons() {
    // A local static is made on first use, so a ribbon constructed during static initialisation
    // already finds the list ready.
    static std::vector<CMFCRibbonBar*> ribbons;
    return ribbons;
}

// An element's state as an update handler gives it.
class RibbonCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        // Marks that a handler has decided the state, so that DoUpdate does not apply its default
        // for commands without a handler.
        m_bEnableChanged = true;
        element->SetDisabled(!on);
    }
    void SetCheck(int check) override { element->SetChecked(check != 0); }
    void SetText(LPCTSTR text) override { element->SetText(text); }
    CMFCRibbonBaseElement* element = nullptr;
};

// Calls `visit` for the element and its sub items, depth first, until it
// answers true.
template <class F> bool Walk(CMFCRibbonBaseElement* element, F& visit) {
    // Null is accepted because FindFirst passes the application button even when none is set.
    if (!element) return false;
    if (visit(element)) return true;
    for (const auto& sub : element->GetSubItems())
        if (Walk(sub.get(), visit)) return true;
    return false;
}

// Removes the mnemonic marks, so "&Open" compares as "Open".
CString Shown(const CString& text) {
    std::wstring t = text.GetString();
    std::erase(t, L'&');
    return CString(t.c_str());
}

// The ribbon a step acts on: the main window's, else the latest made.
CMFCRibbonBar* StepRibbon() {
    const std::vector<CMFCRibbonBar*>& live = LiveRibbons();
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        for (CMFCRibbonBar* r : live)
            if (r->GetSafeHwnd() && r->GetParent() == main) return r;
    // No ribbon sits directly on the main window, so search from the back, where the constructor
    // puts the newest. Bars without a window are passed over because ClickElement refuses them.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->GetSafeHwnd()) return *it;
    return nullptr;
}

// "ribbon ID" / "ribbon =TEXT": the user clicks the element.
bool RibbonStep(const std::wstring& rest, std::wstring& error) {
    // The toolkit's ribbon of the main window, when it has one.
    if (CWnd* main = AfxGetMainWnd(); main && ui::HasCommandBarRibbon(main)) {
        if (rest == L"list") {
            for (const std::wstring& line : ui::DescribeCommandBars(main))
                platform::Interaction::Instance().Record(line);
            return true;
        }
        return ui::ClickCommandBarControl(main, rest, &error);
    }
    CMFCRibbonBar* ribbon = StepRibbon();
    if (!ribbon) {
        error = L"no ribbon";
        return false;
    }
    CMFCRibbonBaseElement* element = nullptr;
    if (!rest.empty() && rest[0] == L'=') {
        element = ribbon->FindByText(CString(rest.substr(1).c_str()));
    } else {
        std::size_t used = 0;
        unsigned long id = 0;
        try {
            id = std::stoul(rest, &used);
        } catch (...) {
            used = 0;
        }
        // The whole text must be a number: "12x" parses as 12 but uses 2 of 3 characters, so no
        // lookup is made. Text without digits or a number too large throws above and ends with
        // used at 0.
        if (used && used == rest.size()) element = ribbon->FindByID(static_cast<UINT>(id));
    }
    if (!element || element->IsSeparator()) {
        error = L"no such button " + rest;
        return false;
    }
    if (!ribbon->ClickElement(element)) {
        error = L"the command is disabled";
        return false;
    }
    return true;
}

// Exists for its initialiser: the comma expression registers the step during static initialisation
// and then yields true.
const bool gStepAdded = (ui::SetHostStep(L"ribbon", RibbonStep), true);
} // namespace

CMFCRibbonButton::CMFCRibbonButton(UINT id, LPCTSTR text, int smallImageIndex, int largeImageIndex)
    : m_smallImage(smallImageIndex), m_largeImage(largeImageIndex) {
    m_nID = id;
    SetText(text);
}

// Takes ownership of the item. An index outside the list appends: with three items, 1 inserts
// before the second, while -1 or 3 adds at the end.
void CMFCRibbonButton::AddSubItem(CMFCRibbonBaseElement* item, int index) {
    if (!item) return;
    std::unique_ptr<CMFCRibbonBaseElement> owned(item);
    if (index < 0 || index >= static_cast<int>(m_subItems.size()))
        m_subItems.push_back(std::move(owned));
    else
        m_subItems.insert(m_subItems.begin() + index, std::move(owned));
}

// Takes ownership, so the element must come from new and belong to nothing else. The direct sub
// items it has at this moment get the panel pointer too.
void CMFCRibbonPanel::Add(CMFCRibbonBaseElement* element) {
    if (!element) return;
    element->m_panel = this;
    for (const auto& sub : element->m_subItems)
        sub->m_panel = this;
    m_elements.emplace_back(element);
}

void CMFCRibbonPanel::AddSeparator() {
    Add(new CMFCRibbonSeparator);
}

CMFCRibbonBaseElement* CMFCRibbonPanel::GetElement(int index) const {
    return index >= 0 && index < GetCount() ? m_elements[static_cast<std::size_t>(index)].get() : nullptr;
}

CMFCRibbonPanel* CMFCRibbonCategory::AddPanel(LPCTSTR name, HICON) {
    // Panels are held through unique_ptr, so a pointer returned earlier stays valid when the
    // vector grows.
    m_panels.push_back(std::make_unique<CMFCRibbonPanel>(name));
    return m_panels.back().get();
}

CMFCRibbonPanel* CMFCRibbonCategory::GetPanel(int index) const {
    return index >= 0 && index < GetPanelCount() ? m_panels[static_cast<std::size_t>(index)].get() : nullptr;
}

CMFCRibbonBar::CMFCRibbonBar() {
    // Listed from construction, before there is a window, which is why StepRibbon checks the
    // handle.
    LiveRibbons().push_back(this);
}

CMFCRibbonBar::~CMFCRibbonBar() {
    // Without this a later step would reach a destroyed bar through the list.
    std::erase(LiveRibbons(), this);
}

BOOL CMFCRibbonBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent || !parent->GetSafeHwnd()) return FALSE;
    // The style carries two sets of bits: the CBRS part goes to the bar, and the rest becomes the
    // window style below.
    SetBarStyle(style & CBRS_ALL);
    CRect area;
    parent->GetClientRect(&area);
    return CWnd::Create(nullptr, L"", (style & ~CBRS_ALL) | WS_CHILD, RECT{0, 0, area.Width(), kRibbonHeight},
                        parent, id);
}

CMFCRibbonCategory* CMFCRibbonBar::AddCategory(LPCTSTR name, UINT, UINT) {
    m_categories.push_back(std::make_unique<CMFCRibbonCategory>(name));
    // The first category added becomes the active one; later ones leave the choice alone.
    if (!m_active) m_active = m_categories.back().get();
    return m_categories.back().get();
}

CMFCRibbonCategory* CMFCRibbonBar::GetCategory(int index) const {
    return index >= 0 && index < GetCategoryCount() ? m_categories[static_cast<std::size_t>(index)].get()
                                                    : nullptr;
}

// Accepts only a category this bar owns; for another pointer, null included, the active one stays
// and the result is FALSE.
BOOL CMFCRibbonBar::SetActiveCategory(CMFCRibbonCategory* category) {
    for (const auto& c : m_categories)
        if (c.get() == category) {
            m_active = category;
            return TRUE;
        }
    return FALSE;
}

void CMFCRibbonBar::SetApplicationButton(CMFCRibbonApplicationButton* button, CSize) {
    m_appButton = button;
}

// Goes through categories, panels and elements in order, each element before its sub items, and
// the application button last. With duplicate ids or texts the earliest in that order wins.
template <class F> CMFCRibbonBaseElement* CMFCRibbonBar::FindFirst(F match) const {
    CMFCRibbonBaseElement* found = nullptr;
    auto visit = [&](CMFCRibbonBaseElement* e) {
        if (!match(e)) return false;
        found = e;
        return true;
    };
    for (const auto& category : m_categories)
        for (int p = 0; p < category->GetPanelCount(); ++p) {
            const CMFCRibbonPanel* panel = category->GetPanel(p);
            for (int i = 0; i < panel->GetCount(); ++i)
                if (Walk(panel->GetElement(i), visit)) return found;
        }
    Walk(static_cast<CMFCRibbonBaseElement*>(m_appButton), visit);
    return found;
}

CMFCRibbonBaseElement* CMFCRibbonBar::FindByID(UINT id) const {
    return FindFirst([id](CMFCRibbonBaseElement* e) { return !e->IsSeparator() && e->GetID() == id; });
}

// The match is exact and case sensitive against the text without its marks, so the argument must
// not contain '&'.
CMFCRibbonBaseElement* CMFCRibbonBar::FindByText(const CString& text) const {
    return FindFirst([&text](CMFCRibbonBaseElement* e) { return !e->IsSeparator() && Shown(e->GetText()) == text; });
}

BOOL CMFCRibbonBar::ClickElement(CMFCRibbonBaseElement* element) {
    if (!element || element->IsSeparator() || !m_hWnd) return FALSE;
    // Only an element reachable from this bar can be clicked, so one belonging to another ribbon
    // is refused.
    if (FindFirst([element](CMFCRibbonBaseElement* e) { return e == element; }) != element) return FALSE;
    if (auto* button = dynamic_cast<CMFCRibbonButton*>(element);
        button && !button->GetSubItems().empty() && !button->HasDefaultCommand())
        return FALSE; // only opens its popup
    CWnd* frame = GetParent();
    if (!frame || !frame->GetSafeHwnd()) return FALSE;
    // Must come before the disabled test, which would otherwise read the state of an earlier
    // refresh. TRUE also disables commands that have no handler, so clicking them fails.
    OnUpdateCmdUI(frame, TRUE);
    if (element->IsDisabled()) return FALSE;
    // Sent, not posted, so the command has been handled by the time TRUE is returned.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(element->GetID(), 0), 0);
    return TRUE;
}

void CMFCRibbonBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) {
    if (!target) target = GetParent();
    if (!target) return;
    RibbonCmdUI state;
    // The callback answers false each time, which turns the search into a visit of the whole tree.
    // Elements with id 0 have no command to ask about and are skipped.
    FindFirst([&](CMFCRibbonBaseElement* e) {
        if (!e->IsSeparator() && e->GetID() != 0) {
            state.element = e;
            state.m_nID = e->GetID();
            state.DoUpdate(target, disableIfNoHandler);
        }
        return false;
    });
}

CSize CMFCRibbonBar::CalcFixedLayout(BOOL, BOOL) {
    // Reports the same height that Create gives the window; the width is left at 0.
    return CSize(0, kRibbonHeight);
}
