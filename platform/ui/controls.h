// The standard and common controls, headless. Each wrapper works on the
// window it is attached to; the control's contents (items, check state,
// ranges) belong to the window, so a temporary wrapper from GetDlgItem sees
// the same data as the member attached by DDX_Control.
//
// Notifications follow the platform: programmatic changes to an edit's text
// send EN_CHANGE, and list and tree views send LVN_ITEMCHANGED and
// TVN_SELCHANGED for programmatic state changes; combo and list boxes send
// CBN_SELCHANGE / LBN_SELCHANGE only for the user's choices (the UI driver).
// Combo and list boxes with the SORT style insert AddString items in
// case-insensitive order.
#pragma once
#pragma GCC visibility push(default)

#include "ui/wnd.h"

#include <vector>

class CImageList;
class CHeaderCtrl;
class CEdit;
class CBitmap;

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    using CWnd::Create;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xffff);
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    const wchar_t* NativeClassName() const override { return L"Static"; }
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    using CWnd::Create;
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    // As the user's click: an automatic check box toggles, an automatic radio
    // button checks itself and clears its group, then the parent gets BN_CLICKED.
    void Click() { SendMessage(BM_CLICK); }
    const wchar_t* NativeClassName() const override { return L"Button"; }
    DWORD NativeDefaultStyle() const override { return WS_TABSTOP; }
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    DWORD GetSel() const;
    void GetSel(int& start, int& end) const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    void Clear();
    void SetLimitText(UINT max);
    void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
    // Copies line `index` (without its line break) into `buffer`; the count copied.
    int GetLine(int index, LPTSTR buffer, int maxLength) const;
    int GetLine(int index, LPTSTR buffer) const;
    int LineIndex(int line = -1) const;
    int LineLength(int charIndex = -1) const;
    int LineFromChar(int charIndex = -1) const;
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    BOOL CanUndo() const;
    BOOL Undo();
    void SetPasswordChar(TCHAR ch);
    void Copy() {}
    void Cut() { Clear(); }
    void Paste() {}
    const wchar_t* NativeClassName() const override { return L"Edit"; }
    DWORD NativeDefaultStyle() const override { return WS_TABSTOP | ES_AUTOHSCROLL; }
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int SetCurSel(int index);
    int GetCurSel() const;
    int GetCount() const;
    void GetLBText(int index, CString& text) const;
    int GetLBText(int index, LPTSTR buffer) const;
    int GetLBTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data) {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    BOOL LimitText(int max);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    int SetDroppedWidth(UINT width);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);
    int SetItemHeight(int index, UINT height);
    const wchar_t* NativeClassName() const override { return L"ComboBox"; }
    DWORD NativeDefaultStyle() const override { return WS_TABSTOP | CBS_DROPDOWNLIST; }
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int SetCurSel(int index);
    int GetCurSel() const;
    int GetCount() const;
    void GetText(int index, CString& text) const;
    int GetText(int index, LPTSTR buffer) const;
    int GetTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data) {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // Multiple selection.
    int SetSel(int index, BOOL select = TRUE);
    int GetSel(int index) const;
    int GetSelCount() const;
    int GetSelItems(int maxItems, LPINT items) const;
    int SelItemRange(BOOL select, int first, int last);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int GetCaretIndex() const;
    int SetCaretIndex(int index, BOOL scroll = TRUE);
    // The width the list scrolls over horizontally (with WS_HSCROLL shown).
    void SetHorizontalExtent(int extent);
    int GetHorizontalExtent() const;
    // The line height: an owner-drawn list asks its parent for it
    // (WM_MEASUREITEM, the control's MeasureItem) when it first needs it.
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    const wchar_t* NativeClassName() const override { return L"ListBox"; }
    DWORD NativeDefaultStyle() const override { return WS_TABSTOP | LBS_NOTIFY; }
};

namespace ui {
// A check list box's item check state as messages of the stand-in's list
// box (wParam the item, lParam the state): what the framework keeps with
// its owner-drawn items.
inline constexpr UINT LB_STANDIN_SETCHECK = 0x01B0;
inline constexpr UINT LB_STANDIN_GETCHECK = 0x01B1;
} // namespace ui

// A list box with a check box before each item. The user's click on a check
// box (the driver's "check ID ROW" / "uncheck ID ROW") sets it and sends the
// parent CLBN_CHKCHANGE.
class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
};
inline constexpr UINT CLBN_CHKCHANGE = 40;

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    // The number of columns of the list view the header belongs to.
    int GetItemCount() const;
    BOOL GetItem(int index, HDITEM* item) const;
    BOOL SetItem(int index, HDITEM* item);
    // Tool tips: each column keeps a tip text; the header shows them while
    // its tips are on (off until turned on).
    void EnableItemToolTips(BOOL enable = TRUE);
    BOOL ItemToolTipsEnabled() const;
    BOOL SetItemToolTip(int index, LPCTSTR text);
    CString GetItemToolTip(int index) const;
    // The tip shown for a point of the header (client coordinates): the tip of
    // the column under it while tips are on, else empty.
    CString ToolTipAt(POINT point) const;
    // The rectangle of a column in the header (scrolled with the list).
    BOOL GetItemRect(int index, LPRECT rect) const;
    // The images the columns show (HDI_IMAGE with HDF_IMAGE); the previous list.
    CImageList* SetImageList(CImageList* list);
    CImageList* GetImageList() const;
    const wchar_t* NativeClassName() const override { return L"SysHeader32"; }
};

inline constexpr UINT LVM_SCROLL = 0x1000 + 20;
inline constexpr UINT LVM_GETORIGIN = 0x1000 + 41;

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Columns.
    int InsertColumn(int col, const LVCOLUMN* column);
    int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int col);
    BOOL GetColumn(int col, LVCOLUMN* column) const;
    BOOL SetColumn(int col, const LVCOLUMN* column);
    int GetColumnWidth(int col) const;
    BOOL SetColumnWidth(int col, int cx);
    CHeaderCtrl* GetHeaderCtrl() const;
    // Items.
    int InsertItem(const LVITEM* item);
    int InsertItem(int index, LPCTSTR text);
    int InsertItem(int index, LPCTSTR text, int image);
    int InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    CString GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPTSTR buffer, int maxLength) const;
    BOOL SetItem(const LVITEM* item);
    BOOL SetItem(int index, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                 LPARAM param);
    BOOL GetItem(LVITEM* item) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // States and selection. Item -1 changes every item. Each change sends
    // LVN_ITEMCHANGING (a nonzero answer vetoes it) and LVN_ITEMCHANGED.
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL SetItemState(int index, LVITEM* item);
    UINT GetItemState(int index, UINT mask) const;
    int GetNextItem(int start, int flags) const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int index);
    BOOL GetCheck(int index) const;
    BOOL SetCheck(int index, BOOL check = TRUE);
    int FindItem(LVFINDINFO* find, int start = -1) const;
    // Styles and view.
    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const;
    BOOL EnsureVisible(int index, BOOL partialOK);
    // Horizontal scrolling: the content moves left by the origin (pixels),
    // kept between 0 and the columns' total width less the client width.
    // Scroll(cx, cy) scrolls by cx pixels and cy pixels of rows (16 a row);
    // WM_HSCROLL scrolls by 16 pixels a line and a client width a page.
    // GetScrollPos(SB_HORZ) is the origin's x.
    BOOL Scroll(CSize size);
    BOOL GetOrigin(LPPOINT origin) const;
    // Scrolls so that the column (its index) is wholly in view if it can be:
    // its left edge at the client's left edge when it lies left of the client
    // area or wider than it, else its right edge at the client's right edge.
    BOOL EnsureColumnVisible(int column);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    // Report-view geometry: a header 20 pixels high, rows of 16 pixels from the
    // top index, columns as wide as set.
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    BOOL GetSubItemRect(int index, int subItem, int code, RECT& rect) const;
    int HitTest(POINT point, UINT* flags = nullptr) const;
    int HitTest(LPLVHITTESTINFO info) const;
    int SubItemHitTest(LPLVHITTESTINFO info);
    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* GetImageList(int kind) const;
    BOOL SetBkColor(COLORREF) { return TRUE; }
    BOOL SetTextColor(COLORREF) { return TRUE; }
    BOOL SetTextBkColor(COLORREF) { return TRUE; }
    BOOL RedrawItems(int, int) { return TRUE; }
    // Sorts by the items' data through the compare function (a stable sort).
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
    // Sorts by the items' indexes.
    BOOL SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data);
    // Starts editing an item's label (LVN_BEGINLABELEDIT; nonzero answer
    // refuses). The UI driver ends it ("label" step) with LVN_ENDLABELEDIT.
    CEdit* EditLabel(int index);
    // Ends the current label edit as the user would: `text` null cancels.
    // True when the new text was kept.
    BOOL EndLabelEdit(LPCTSTR text);
    int GetEditingItem() const;
    const wchar_t* NativeClassName() const override { return L"SysListView32"; }
    DWORD NativeDefaultStyle() const override { return WS_TABSTOP | LVS_REPORT; }
};

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    HTREEITEM InsertItem(LPTVINSERTSTRUCT insert);
    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                         LPARAM param, HTREEITEM parent, HTREEITEM after);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    UINT GetCount() const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
    BOOL ItemHasChildren(HTREEITEM item) const;
    BOOL SelectItem(HTREEITEM item);
    BOOL Select(HTREEITEM item, UINT code);
    BOOL Expand(HTREEITEM item, UINT code);
    BOOL EnsureVisible(HTREEITEM) { return TRUE; }
    // Geometry: rows of kItemHeight pixels from the top of the client area in
    // visible order (no scrolling: the root is the first visible item), each
    // level indented kIndent pixels (one more with TVS_LINESATROOT), then
    // the image (16 pixels and a gap of 3 when a normal image list is set),
    // then the text (its width by the default font's fixed metrics, plus 4).
    static constexpr int kItemHeight = 16;
    static constexpr int kIndent = 19;
    HTREEITEM GetFirstVisibleItem() const { return GetRootItem(); }
    // The number of whole rows the client area holds.
    UINT GetVisibleCount() const;
    // The item's row (textOnly: its text); false when the item is not visible.
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
    // The item at a client point; `flags` gets TVHT_ONITEMLABEL,
    // TVHT_ONITEMICON, TVHT_ONITEMINDENT, TVHT_ONITEMRIGHT or TVHT_NOWHERE.
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCTSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    BOOL GetItem(TVITEM* item) const;
    BOOL SetItem(TVITEM* item);
    BOOL GetCheck(HTREEITEM item) const;
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE);
    BOOL SortChildren(HTREEITEM item);
    BOOL SortChildrenCB(LPTVSORTCB sort);
    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* GetImageList(int kind) const;
    const wchar_t* NativeClassName() const override { return L"SysTreeView32"; }
    DWORD NativeDefaultStyle() const override { return WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES; }
};

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    LONG InsertItem(int index, LPCTSTR text);
    LONG InsertItem(int index, LPCTSTR text, int image);
    LONG InsertItem(int index, TCITEM* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, TCITEM* item);
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetCurFocus() const { return GetCurSel(); }
    void AdjustRect(BOOL, LPRECT) const {}
    CImageList* SetImageList(CImageList* list);
    // The width and height of the items; gives the size before.
    CSize SetItemSize(CSize size);
    // An item's rectangle: the items side by side from the left, each of the
    // item size; false for an index out of range.
    BOOL GetItemRect(int index, LPRECT rect) const;
    const wchar_t* NativeClassName() const override { return L"SysTabControl32"; }
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const { GetRange(lower, upper); }
    // Sets the position (kept inside the range); with UDS_SETBUDDYINT the
    // buddy's text shows it. Returns the previous position.
    int SetPos(int pos);
    int GetPos() const;
    int SetPos32(int pos) { return SetPos(pos); }
    int GetPos32(BOOL* error = nullptr) const;
    int SetBase(int base);
    int GetBase() const;
    BOOL SetAccel(int count, UDACCEL* accel);
    const wchar_t* NativeClassName() const override { return L"msctls_updown32"; }
};

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(int min, int max, BOOL redraw = FALSE);
    void SetRangeMin(int min, BOOL redraw = FALSE);
    void SetRangeMax(int max, BOOL redraw = FALSE);
    void GetRange(int& min, int& max) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int pos);
    int GetPos() const;
    void SetTicFreq(int freq);
    int SetLineSize(int size);
    int GetLineSize() const;
    int SetPageSize(int size);
    int GetPageSize() const;
    const wchar_t* NativeClassName() const override { return L"msctls_trackbar32"; }
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Each returns the previous position. Positions stay inside the range;
    // StepIt past the upper end starts again from the lower end.
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
    COLORREF SetBarColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    const wchar_t* NativeClassName() const override { return L"msctls_progress32"; }
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetScrollPos() const;
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    void GetScrollRange(LPINT min, LPINT max) const;
    void SetScrollRange(int min, int max, BOOL redraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
    const wchar_t* NativeClassName() const override { return L"ScrollBar"; }
};

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // GDT_VALID with the time, or GDT_NONE when the control shows "none".
    DWORD GetTime(SYSTEMTIME* time) const;
    BOOL SetTime(const SYSTEMTIME* time); // null: "none" (DTS_SHOWNONE)
    BOOL SetFormat(LPCTSTR format);
    const wchar_t* NativeClassName() const override { return L"SysDateTimePick32"; }
};

// A tooltip keeps its tools, delays and relayed messages as state.
class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    using CWnd::Create;
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* wnd, LPCTSTR text = nullptr, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    BOOL AddTool(CWnd* wnd, UINT textId, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* wnd, UINT_PTR toolId = 0);
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR toolId = 0);
    void GetText(CString& text, CWnd* wnd, UINT_PTR toolId = 0) const;
    int GetToolCount() const;
    void RelayEvent(LPMSG msg);
    int RelayedCount() const;
    void SetDelayTime(UINT delay);
    void SetDelayTime(DWORD which, int delay);
    int GetDelayTime(DWORD which) const;
    void Activate(BOOL activate);
    BOOL IsActive() const;
    int SetMaxTipWidth(int width);
    void Pop() {}
    const wchar_t* NativeClassName() const override { return L"tooltips_class32"; }
};

// An image list: a count of images of one size (nothing is drawn).
class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList();
    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL DeleteImageList();
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(CBitmap* bitmap, COLORREF mask);
    int Add(HICON icon);
    BOOL Remove(int index);
    int GetImageCount() const;
    BOOL SetImageCount(UINT count);
    BOOL GetIconSize(int& cx, int& cy) const;
    COLORREF SetBkColor(COLORREF color);
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    static CImageList* FromHandle(HIMAGELIST list);
    // Draws image `image` at `pt`, recorded on the DC as
    // "ImageList::Draw(image,x,y)"; false for an image the list does not hold.
    BOOL Draw(CDC* dc, int image, POINT pt, UINT style);
    // A new icon of the image (the list's image size); the caller destroys
    // it (DestroyIcon). Null for an image the list does not hold.
    HICON ExtractIcon(int image);
};

namespace ui {
// The colours a list view's parent chose through NM_CUSTOMDRAW for one cell
// (sub-item -1: the whole row).
struct CustomDrawCell {
    int item;
    int subItem;
    COLORREF text;
    COLORREF background;
};
// Runs the custom-draw protocol of a list view as painting it would
// (prepaint, then each row and, when asked, each sub-item) and gives the
// colours chosen for the cells the parent asked to draw. The notifications
// carry a DC of the list: what the parent draws goes to its paint log.
std::vector<CustomDrawCell> CustomDrawListView(HWND list);
} // namespace ui

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);
int ImageList_Add(HIMAGELIST list, HBITMAP bitmap, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);

#pragma GCC visibility pop
