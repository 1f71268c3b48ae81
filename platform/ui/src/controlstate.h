// Internal to platform_ui: the contents each control class keeps per window.
#pragma once
#pragma GCC visibility push(default)

#include "native.h"
#include "ui/controls.h"

#include <map>
#include <string>
#include <vector>

namespace ui::detail {

int CompareNoCase(const std::wstring& a, const std::wstring& b);

struct ButtonState : ControlState {
    int check = 0;
    bool pushed = false;
    HANDLE image = nullptr;
    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override;
};

struct EditState : ControlState {
    int limit = 30000; // the platform's default limit
    int selStart = 0;
    int selEnd = 0;
    bool modified = false;
    wchar_t password = 0;
    std::wstring undo;
    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override;
};

// Combo boxes and list boxes.
struct ListState : ControlState {
    struct Item {
        std::wstring text;
        DWORD_PTR data = 0;
        bool sel = false;
        int check = 0; // a check list box's state (BST_UNCHECKED, BST_CHECKED)
    };
    bool combo = false;
    std::vector<Item> items;
    int cur = -1;
    int top = 0;
    int caret = 0;
    int limit = 0x7FFFFFFE;
    bool dropped = false;
    // A list box's line height, 0 until set or measured; its horizontal
    // extent in pixels.
    int itemHeight = 0;
    int extent = 0;
    int ItemHeight(HWND h);
    int Insert(HWND h, int index, const std::wstring& text, bool sorted);
    int Find(int after, const std::wstring& text, bool exact) const;
    void Select(HWND h, int index);
    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override;
};

// Spin buttons, sliders, progress bars, scroll bars.
struct RangeState : ControlState {
    int lower = 0;
    int upper = 100;
    int pos = 0;
    int step = 10;
    int page = 10;
    int tic = 1;
    int base = 10;
    HWND buddy = nullptr;
    COLORREF barColor = 0xFF000000;
    COLORREF bkColor = 0xFF000000;
    void Clamp();
};

struct TabState : ControlState {
    struct Tab {
        std::wstring text;
        int image = -1;
        LPARAM param = 0;
    };
    std::vector<Tab> tabs;
    int cur = -1;
    CImageList* images = nullptr;
    SIZE itemSize{0, 0}; // a fixed item size; 0 by 0 until one is set
};

struct DateTimeState : ControlState {
    DateTimeState();
    SYSTEMTIME time{};
    bool none = false;
    std::wstring format;
};

struct ToolTipState : ControlState {
    struct Tool {
        HWND wnd;
        UINT_PTR id;
        std::wstring text;
        RECT rect;
    };
    std::vector<Tool> tools;
    int delays[4] = {500, 100, 5000, 500}; // automatic, reshow, autopop, initial (ms)
    bool active = true;
    int maxWidth = -1;
    int relayed = 0;
};

struct ListViewState : ControlState {
    struct Column {
        std::wstring text;
        int fmt = LVCFMT_LEFT;
        int cx = 0;
        int subItem = 0;
        std::wstring tip; // the header's tool tip for the column
        int image = 0;    // the header's image index for the column
    };
    struct Row {
        std::vector<std::wstring> texts; // [0] is the label
        LPARAM data = 0;
        UINT state = 0;
        int image = 0;
        int indent = 0;
    };
    std::vector<Column> columns;
    std::vector<Row> rows;
    DWORD exStyle = 0;
    int selectionMark = -1;
    int top = 0;
    int editing = -1;
    HWND editWnd = nullptr;
    HWND header = nullptr;
    CImageList* images[3] = {nullptr, nullptr, nullptr};
    CImageList* headerImages = nullptr;
    int originX = 0;         // the horizontal scroll offset in pixels
    bool headerTips = false; // the header shows its columns' tool tips
    // Scrolls by dx pixels and dy rows, kept inside the content.
    void ScrollBy(HWND h, int dx, int dy);
    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override;
};

struct TreeState : ControlState {
    struct Node {
        ULONG_PTR parent = 0; // 0: a root item
        std::vector<ULONG_PTR> children;
        std::wstring text;
        LPARAM data = 0;
        int image = 0;
        int selectedImage = 0;
        UINT state = 0;
    };
    std::map<ULONG_PTR, Node> nodes;
    std::vector<ULONG_PTR> roots;
    ULONG_PTR selected = 0;
    ULONG_PTR nextId = 1;
    CImageList* images[3] = {nullptr, nullptr, nullptr};
    std::vector<ULONG_PTR>& SiblingsOf(ULONG_PTR parent) { return parent ? nodes[parent].children : roots; }
};

// The rich edit's contents (richedit.cpp).
std::unique_ptr<ControlState> MakeRichEditState();

} // namespace ui::detail

#pragma GCC visibility pop
