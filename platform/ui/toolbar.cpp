/*
 * Keeps a bar's buttons in one ordered vector and derives everything else from it: hit rectangles,
 * docked size, command messages and per-button state. SetButtons and LoadToolBar rebuild the
 * vector, and SetButtonInfo edits or extends it. Calls that take an index address an entry
 * directly, while the enable and check calls take a command id and search for it. During an update
 * pass, ToolCmdUI carries handlers' answers back into the same entries. ToolBarResource writes the
 * byte layout that LoadToolBar reads.
 */
#include "ui/toolbar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kSeparatorWidth = 8;
constexpr int kToolBorder = 2;

// A toolbar button's state as an update handler gives it.
class ToolCmdUI : public CCmdUI {
public:
    explicit ToolCmdUI(CToolBar& bar) : m_bar(bar) {}
    void Enable(BOOL on) override {
        m_bEnableChanged = true;
        m_bar.EnableButton(m_nID, on);
    }
    void SetCheck(int check) override { m_bar.CheckButton(m_nID, check != 0); }
    // Button entries hold no text, so a handler's text is dropped.
    void SetText(LPCTSTR) override {}

private:
    CToolBar& m_bar;
};

// Reads a little-endian word, so bytes 10 01 (hex) give 0x0110. The caller must have checked that
// two bytes are there.
WORD ToolWord(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
// Keeps only the low 16 bits: 0x12345 is stored as 45 23.
void PutToolWord(std::vector<BYTE>& out, unsigned value) {
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}
} // namespace

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent || !parent->GetSafeHwnd()) return FALSE;
    // The style is split in two: CBRS_ALL bits go to the bar style and are masked out of the
    // window style below, so they aren't taken for window style bits.
    SetBarStyle(style & CBRS_ALL);
    return CWnd::Create(nullptr, L"", (style & ~CBRS_ALL) | WS_CHILD,
                        RECT{0, 0, 100, kButtonHeight + 2 * kToolBorder}, parent, id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD toolBarStyle, DWORD style, UINT id) {
    SetToolBarStyle(toolBarStyle);
    return Create(parent, style, id);
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    // Fresh entries start enabled and unchecked, so earlier button state is lost here.
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < count; ++i) {
        Button button;
        button.id = ids ? ids[i] : ID_SEPARATOR;
        button.style = button.id == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON;
        // Separators don't use up an image: ids {A, ID_SEPARATOR, B} get the values 0, 8, 1. With
        // null ids every entry becomes a separator.
        button.image = button.id == ID_SEPARATOR ? kSeparatorWidth : image++;
        m_buttons.push_back(button);
    }
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCTSTR name) {
    const platform::BinaryResource* found = platform::FindBinaryResource(nullptr, RT_TOOLBAR, name);
    if (!found) return FALSE;
    const platform::BinaryResourceData data = platform::LoadBinaryResource(*found, nullptr);
    // version 1, image width, image height, count, then the ids.
    if (!data.loaded || data.size < 8 || ToolWord(data.data) != 1) return FALSE;
    const std::size_t count = ToolWord(data.data + 6);
    // The ids must fit after the 8-byte header, so three buttons need 14 bytes. The current
    // buttons stay as they are until all these checks have passed.
    if (data.size < 8 + 2 * count) return FALSE;
    std::vector<UINT> ids;
    for (std::size_t i = 0; i < count; ++i)
        ids.push_back(ToolWord(data.data + 8 + 2 * i));
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::LoadToolBar(UINT id) {
    return LoadToolBar(MAKEINTRESOURCE(id));
}

UINT CToolBar::GetItemID(int index) const {
    // An index out of range gives the same answer as a real separator.
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)].id : ID_SEPARATOR;
}

// Returns the first match, so when two buttons share an id, the calls that go by id reach only the
// earlier one.
int CToolBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth) {
    if (index < 0) return;
    // Setting index 5 on a bar of three grows it to six; entries 3 and 4 get the defaults, with a
    // separator's id but a button's style. The reference below is taken after this because
    // resizing can move the entries.
    if (index >= GetCount()) m_buttons.resize(static_cast<std::size_t>(index) + 1);
    Button& button = m_buttons[static_cast<std::size_t>(index)];
    button.id = id;
    button.style = style;
    button.image = imageOrWidth;
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& imageOrWidth) const {
    id = GetItemID(index);
    style = GetButtonStyle(index);
    imageOrWidth = index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)].image : 0;
}

UINT CToolBar::GetButtonStyle(int index) const {
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style) {
    if (index >= 0 && index < GetCount()) m_buttons[static_cast<std::size_t>(index)].style = style;
}

// A top or bottom bit wins over left or right, and a bar with no alignment bits counts as
// horizontal.
bool CToolBar::IsVertical() const {
    return (GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0 &&
           (GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) == 0;
}

// Adds up the extents of the entries before the index. For a button, an 8-wide separator and a
// button, a horizontal bar gives x ranges 2–25, 25–33 and 33–56. A bad index leaves an empty
// rectangle.
void CToolBar::GetItemRect(int index, LPRECT rect) const {
    if (!rect) return;
    *rect = RECT{};
    if (index < 0 || index >= GetCount()) return;
    const bool vertical = IsVertical();
    int at = kToolBorder;
    for (int i = 0; i <= index; ++i) {
        const Button& b = m_buttons[static_cast<std::size_t>(i)];
        // A separator's own width counts only in a horizontal bar; in a vertical one it takes the
        // fixed 8 pixels.
        const int extent = (b.style & TBBS_SEPARATOR) ? (vertical ? kSeparatorWidth : b.image)
                                                      : (vertical ? kButtonHeight : kButtonWidth);
        if (i == index) {
            *rect = vertical ? RECT{kToolBorder, at, kToolBorder + kButtonWidth, at + extent}
                             : RECT{at, kToolBorder, at + extent, kToolBorder + kButtonHeight};
            return;
        }
        at += extent;
    }
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL horizontal) {
    // Stands in for the last button when the bar is empty, so a horizontal empty bar is 4 × 26.
    // With a last button ending at 56, the width is 58.
    CRect last(kToolBorder, kToolBorder, kToolBorder, kToolBorder);
    if (GetCount() > 0) GetItemRect(GetCount() - 1, &last);
    if (horizontal) return CSize(last.right + kToolBorder, kButtonHeight + 2 * kToolBorder);
    return CSize(kButtonWidth + 2 * kToolBorder, last.bottom + kToolBorder);
}

CWnd* CToolBar::GetCommandOwner() const {
    return m_owner ? m_owner : GetParent();
}

CWnd* CToolBar::GetNotifyWindow() const {
    return m_notify ? m_notify : GetParent();
}

BOOL CToolBar::PressButton(int index) {
    if (index < 0 || index >= GetCount()) return FALSE;
    const Button& button = m_buttons[static_cast<std::size_t>(index)];
    // Both the id and the style are tested, since SetButtonInfo and SetButtonStyle can make one
    // say separator without the other.
    if (button.id == ID_SEPARATOR || (button.style & TBBS_SEPARATOR) || !button.enabled) return FALSE;
    CWnd* owner = GetCommandOwner();
    if (!owner || !owner->GetSafeHwnd()) return FALSE;
    owner->SendMessage(WM_COMMAND, MAKEWPARAM(button.id, BN_CLICKED), reinterpret_cast<LPARAM>(GetSafeHwnd()));
    // TRUE means the command was sent, not that the owner handled it.
    return TRUE;
}

LRESULT CToolBar::Notify(UINT code) {
    CWnd* target = GetNotifyWindow();
    if (!target || !target->GetSafeHwnd()) return 0;
    // The header lives on the stack, which works because SendMessage returns only after the target
    // has answered. The target must not keep the pointer.
    NMHDR header{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    return target->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The pointer goes into the vector, so it must not be held across a call that changes the buttons.
const CToolBar::Button* CToolBar::Find(UINT id) const {
    const int index = CommandToIndex(id);
    return index < 0 ? nullptr : &m_buttons[static_cast<std::size_t>(index)];
}

void CToolBar::EnableButton(UINT id, BOOL enable) {
    const int index = CommandToIndex(id);
    if (index >= 0) m_buttons[static_cast<std::size_t>(index)].enabled = enable != FALSE;
}

BOOL CToolBar::IsButtonEnabled(UINT id) const {
    const Button* button = Find(id);
    return button && button->enabled;
}

void CToolBar::CheckButton(UINT id, BOOL check) {
    const int index = CommandToIndex(id);
    if (index >= 0) m_buttons[static_cast<std::size_t>(index)].checked = check != FALSE;
}

BOOL CToolBar::IsButtonChecked(UINT id) const {
    const Button* button = Find(id);
    return button && button->checked;
}

void CToolBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) {
    if (!target) target = GetCommandOwner();
    ToolCmdUI state(*this);
    for (int i = 0; i < GetCount(); ++i) {
        const Button& button = m_buttons[static_cast<std::size_t>(i)];
        if (button.id == ID_SEPARATOR || (button.style & TBBS_SEPARATOR)) continue;
        // The id must be set before DoUpdate, because Enable and SetCheck use it to find the
        // button they write to.
        state.m_nID = button.id;
        state.m_nIndex = i;
        state.DoUpdate(target, disableIfNoHandler);
    }
}

namespace ui {
platform::BinaryResource ToolBarResource(UINT id, const std::vector<UINT>& buttons, int imageWidth,
                                         int imageHeight) {
    // The word order must match the offsets LoadToolBar reads: version at 0, image size at 2 and
    // 4, count at 6, ids from 8. Two buttons make 12 bytes.
    std::vector<BYTE> bytes;
    PutToolWord(bytes, 1);
    PutToolWord(bytes, static_cast<unsigned>(imageWidth));
    PutToolWord(bytes, static_cast<unsigned>(imageHeight));
    PutToolWord(bytes, static_cast<unsigned>(buttons.size()));
    for (UINT b : buttons)
        PutToolWord(bytes, b);
    return platform::BinaryResource{.type = RT_TOOLBAR, .name = id, .bytes = std::move(bytes)};
}
} // namespace ui
