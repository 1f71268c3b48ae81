#include "ui/statusbar.h"

#include "base/resources.h"
#include "ui/gdi.h"
#include "win/input.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {
constexpr int kPaneBorder = 3;
constexpr int kPaneGap = 2;
constexpr int kExtraHeight = 7;

// The platform's texts of the standard indicators and the idle message.
const platform::ResourceRegistration kTexts({
    .strings = {{AFX_IDS_IDLEMESSAGE, L"就绪"},
                {ID_INDICATOR_EXT, L"扩展"},
                {ID_INDICATOR_CAPS, L"大写"},
                {ID_INDICATOR_NUM, L"数字"},
                {ID_INDICATOR_SCRL, L"滚动"},
                {ID_INDICATOR_OVR, L"改写"},
                {ID_INDICATOR_REC, L"录制"},
                {ID_INDICATOR_KANA, L"假名"}},
});

// A pane's state as an update handler gives it.
class StatusCmdUI : public CCmdUI {
public:
    explicit StatusCmdUI(CStatusBar& bar) : m_bar(bar) {}
    void Enable(BOOL on) override {
        m_bEnableChanged = true;
        const UINT style = m_bar.GetPaneStyle(m_nIndex) & ~SBPS_DISABLED;
        m_bar.SetPaneStyle(m_nIndex, on ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int check) override {
        const UINT style = m_bar.GetPaneStyle(m_nIndex) & ~SBPS_POPOUT;
        m_bar.SetPaneStyle(m_nIndex, check ? style | SBPS_POPOUT : style);
    }
    void SetText(LPCTSTR text) override { m_bar.SetPaneText(m_nIndex, text); }

private:
    CStatusBar& m_bar;
};

// The toggle key of a keyboard indicator; 0 for another id.
int ToggleKeyOf(UINT id) {
    switch (id) {
    case ID_INDICATOR_CAPS:
        return VK_CAPITAL;
    case ID_INDICATOR_NUM:
        return VK_NUMLOCK;
    case ID_INDICATOR_SCRL:
        return VK_SCROLL;
    case ID_INDICATOR_KANA:
        return 0x15; // VK_KANA
    default:
        return 0;
    }
}
} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent || !parent->GetSafeHwnd()) return FALSE;
    SetBarStyle(style & CBRS_ALL);
    CRect area;
    parent->GetClientRect(&area);
    return CWnd::Create(nullptr, L"", (style & ~CBRS_ALL) | WS_CHILD, RECT{0, 0, area.Width(), 20}, parent, id);
}

BOOL CStatusBar::CreateEx(CWnd* parent, DWORD, DWORD style, UINT id) {
    return Create(parent, style, id);
}

int CStatusBar::TextWidth(const CString& text) const {
    if (!m_hWnd) return 0;
    CClientDC dc(const_cast<CStatusBar*>(this));
    CFont* old = dc.SelectObject(GetFont());
    const int width = dc.GetTextExtent(text).cx;
    if (old) dc.SelectObject(old);
    return width;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    if (count < 0 || (count > 0 && !ids)) return FALSE;
    std::vector<Pane> panes;
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR) {
            if (!pane.text.LoadString(pane.id)) return FALSE;
            pane.width = TextWidth(pane.text);
        }
        panes.push_back(pane);
    }
    if (!panes.empty() && panes[0].id == ID_SEPARATOR) {
        panes[0].style |= SBPS_NOBORDERS | SBPS_STRETCH;
        CString idle;
        if (idle.LoadString(AFX_IDS_IDLEMESSAGE)) panes[0].text = idle;
    }
    m_panes = std::move(panes);
    if (m_hWnd && !m_panes.empty()) CWnd::SetWindowText(m_panes[0].text);
    Invalidate();
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<std::size_t>(index)].id : ID_SEPARATOR;
}

int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
    if (!rect) return;
    *rect = RECT{};
    if (index < 0 || index >= GetCount() || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    // The stretching pane takes what the others leave.
    int fixed = 0;
    for (const Pane& p : m_panes)
        if (!(p.style & SBPS_STRETCH)) fixed += p.width + 2 * kPaneBorder + kPaneGap;
    int x = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& p = m_panes[static_cast<std::size_t>(i)];
        const int width = (p.style & SBPS_STRETCH) ? std::max(0, client.Width() - fixed)
                                                   : p.width + 2 * kPaneBorder;
        if (i == index) {
            *rect = RECT{x, kPaneGap, x + width, client.Height()};
            return;
        }
        x += width + kPaneGap;
    }
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
    if (index < 0 || index >= GetCount()) return FALSE;
    Pane& pane = m_panes[static_cast<std::size_t>(index)];
    pane.text = text ? text : L"";
    if (index == 0 && m_hWnd) CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pane.text.GetString()));
    if (update && m_hWnd) Invalidate();
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<std::size_t>(index)].text : CString();
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= GetCount()) return;
    Pane& pane = m_panes[static_cast<std::size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = std::max(0, width);
    if (m_hWnd) Invalidate();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    id = GetItemID(index);
    style = GetPaneStyle(index);
    width = index >= 0 && index < GetCount() ? m_panes[static_cast<std::size_t>(index)].width : 0;
}

UINT CStatusBar::GetPaneStyle(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<std::size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
    if (index < 0 || index >= GetCount()) return;
    m_panes[static_cast<std::size_t>(index)].style = style;
}

void CStatusBar::OnUpdateCmdUI(CWnd* target, BOOL) {
    StatusCmdUI state(*this);
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_panes[static_cast<std::size_t>(i)].id;
        if (id == ID_SEPARATOR) continue;
        state.m_nID = id;
        state.m_nIndex = i;
        // Panes without a handler keep their state.
        if (state.DoUpdate(target, FALSE)) continue;
        if (const int key = ToggleKeyOf(id)) state.Enable((::GetKeyState(key) & 1) != 0);
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
    int height = 16 + kExtraHeight;
    if (m_hWnd) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(GetFont());
        TEXTMETRIC metrics{};
        if (dc.GetTextMetrics(&metrics)) height = metrics.tmHeight + kExtraHeight;
        if (old) dc.SelectObject(old);
    }
    CRect r;
    GetWindowRect(&r);
    return CSize(r.Width(), height);
}

DWORD CStatusBar::GetFixedSide() const {
    return (GetBarStyle() & CBRS_ALIGN_TOP) ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM;
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT && !m_panes.empty()) {
        m_panes[0].text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"";
        Invalidate();
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
