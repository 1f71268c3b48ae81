/*
 * Provides a report list that sorts on header clicks and paints shaded rows, colour boxes and a
 * highlighted cell, and a list built on it that edits cells in place and moves rows. Editing is
 * shared with the parent: a click or key only sends LVN_BEGINLABELEDIT, an editor opens when a
 * ShowInPlace method is called, and EndEdit sends the text with LVN_ENDLABELEDIT without writing
 * it to the cell. One editor is open at a time, described by m_editWnd, its row, column and type.
 * Closed editors are hidden at once but destroyed later by a posted message, since they may still
 * be handling the message that closed them.
 */
#include "roadstore/kvlistctrl.h"
#include "commonkit/rowfile.h"
#include "ui/dialog.h"

#include "base/crt.h"
#include "makerlibs/corelib.h"
#include "mfc/datetime.h"
#include "roadstore/superedit.h"
#include "ui/gdi.h"
#include "win/input.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

// The message map routes the editors' notifications by these ids. The date picker has no entry
// there; OnNotify recognises its loss of focus by kPickerId.
enum : UINT { kButtonId = 1000, kEditId = 1001, kComboId = 1002, kPickerId = 1003 };
// Frees the editors taken out of sight, once the message that closed them is over.
constexpr UINT kRetireMessage = WM_APP + 0x3A1;

// The narrow form of the start of a column-width drag.
constexpr UINT kBeginTrackNarrow = HDN_FIRST - 6;

// The image list treats this colour as transparent, so the arrows themselves must not use it.
constexpr COLORREF kMaskBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(100, 100, 100);
constexpr COLORREF kOddRowColour = RGB(255, 255, 200);
// Rows alternate from this many rows on; under kKVListOddRowShading from
// the second count.
constexpr int kLeastShadedRows = 2;
constexpr int kLeastShadedRowsPlain = 4;

bool KeyHeld(int vk) {
    // The high bit of the state marks a key that is down, which makes the SHORT negative.
    return ::GetKeyState(vk) < 0;
}

} // namespace

// ---------------------------------------------------------------------------
// CKVSortListCtrl

IMPLEMENT_DYNAMIC(CKVSortListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CKVSortListCtrl, CListCtrl)
ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &CKVSortListCtrl::OnColumnclick)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CKVSortListCtrl::OnCustomDraw)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CKVSortListCtrl::CKVSortListCtrl() = default;
CKVSortListCtrl::~CKVSortListCtrl() = default;

void CKVSortListCtrl::SetSortSubitems(const CArray<int, int>& columns) {
    // An empty list means that each column may be sorted by a header click.
    m_sortSubitems.Copy(columns);
}

void CKVSortListCtrl::SetSortSubitems(int column) {
    m_sortSubitems.RemoveAll();
    m_sortSubitems.Add(column);
}

void CKVSortListCtrl::SetIsColorColumn(int column, int flag) {
    m_colorColumns[column] = flag;
}

// Uses the same remembered cell as mouse clicks do, so the next click moves the highlight. Row -1
// means no cell.
void CKVSortListCtrl::SetCellHighlight(bool on, int row, int column) {
    m_cellHighlight = on;
    m_clickRow = row;
    m_clickCol = column;
    if (m_hWnd && row >= 0) RedrawItems(row, row);
}

void CKVSortListCtrl::GetClickPos(int& row, int& column) const {
    row = m_clickRow;
    column = m_clickCol;
}

int CKVSortListCtrl::ColumnCount() {
    CHeaderCtrl* header = GetHeaderCtrl();
    return header ? header->GetItemCount() : 0;
}

CRect CKVSortListCtrl::CellRect(int row, int column) {
    CRect r;
    // For column 0 the bounds cover the whole row, so the label rectangle is taken to get the cell
    // alone.
    if (column == 0)
        GetItemRect(row, &r, LVIR_LABEL);
    else
        GetSubItemRect(row, column, LVIR_BOUNDS, r);
    return r;
}

// Accepts a leading sign, digits and one decimal point, with blanks allowed only at the end:
// "-1.50 " is a number, "1.2.3" and "1e5" are not.
bool CKVSortListCtrl::IsNumberText(const CString& text) {
    CString t = text;
    t.TrimRight();
    if (t.IsEmpty()) return false;
    int i = 0;
    if (t[0] == L'+' || t[0] == L'-') i = 1;
    int points = 0;
    for (; i < t.GetLength(); ++i) {
        if (t[i] == L'.') {
            if (++points > 1) return false;
        } else if (t[i] < L'0' || t[i] > L'9') {
            return false;
        }
    }
    return true;
}

BOOL CKVSortListCtrl::OnColumnclick(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (!m_sortEnabled || GetItemCount() < 2) return FALSE;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    const int column = nm->iSubItem;
    CString first = GetItemText(0, column);
    // The first row decides for the whole column whether it is compared as numbers or as text; an
    // empty first cell counts as a number.
    const int numeric = first.IsEmpty() || IsNumberText(first) ? 1 : 0;
    bool listed = m_sortSubitems.GetSize() == 0;
    for (INT_PTR i = 0; !listed && i < m_sortSubitems.GetSize(); ++i)
        listed = m_sortSubitems[i] == column;
    if (listed) SortColumn(column, numeric, -1);
    return FALSE; // the parent hears of the click too
}

// The caller owns the returned bitmap and has to delete it, as SortColumn does.
CBitmap* CKVSortListCtrl::MakeColorBoxImage(bool up) {
    CClientDC screen(this);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    auto* bitmap = new CBitmap;
    bitmap->CreateCompatibleBitmap(&screen, 16, 16);
    CBitmap* old = dc.SelectObject(bitmap);
    // The ground is filled with the mask colour, so only the arrow's lines remain visible on the
    // header.
    dc.FillSolidRect(0, 0, 16, 16, kMaskBlue);
    struct Pixel {
        int x, y;
    };
    auto put = [&](std::initializer_list<Pixel> pixels, COLORREF c) {
        for (Pixel p : pixels)
            dc.SetPixel(p.x, p.y, c);
    };
    if (up) {
        for (int x = 4; x <= 11; ++x)
            dc.SetPixel(x, 10, kWhite);
        put({{8, 4}, {8, 5}, {9, 5}, {9, 6}, {9, 7}, {10, 7}, {10, 8}, {10, 9}, {11, 9}}, kWhite);
        put({{7, 4}, {7, 5}, {6, 5}, {6, 6}, {6, 7}, {5, 7}, {5, 8}, {5, 9}, {4, 9}}, kGrey);
    } else {
        for (int x = 4; x <= 11; ++x)
            dc.SetPixel(x, 4, kGrey);
        put({{11, 5}, {10, 5}, {10, 6}, {10, 7}, {9, 7}, {9, 8}, {9, 9}, {8, 9}, {8, 10}}, kWhite);
        put({{4, 5}, {5, 5}, {5, 6}, {5, 7}, {6, 7}, {6, 8}, {6, 9}, {7, 9}, {7, 10}}, kGrey);
    }
    // The bitmap has to be out of the device context before the image list can use it.
    dc.SelectObject(old);
    return bitmap;
}

// Image 0 shows the up arrow, 1 the down arrow, and -1 removes the arrow. Any other value flips
// the present one. Returns the image set, or -2 when there is no header or no such column.
int CKVSortListCtrl::ModiHeardCtrl(CHeaderCtrl* header, int column, int image) {
    if (!header) return -2;
    wchar_t text[256] = {};
    HDITEM item{};
    // SetItem writes back each field named in this mask, so text and parameter are read here first
    // to survive the change of the arrow.
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_IMAGE;
    item.pszText = text;
    item.cchTextMax = 255;
    if (!header->GetItem(column, &item)) return -2;
    if (image < -1 || image > 1) image = item.iImage == 0 ? 1 : 0;
    if (image == -1) {
        item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
    } else {
        item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
        item.iImage = image;
    }
    header->SetItem(column, &item);
    return image;
}

void CKVSortListCtrl::SortColumn(int column, int numeric, int direction) {
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header) return;
    if (!m_headerImagesMade) {
        m_headerImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
        // The order fixes the indices: up becomes image 0 and down image 1. The list keeps its own
        // copy, so each bitmap can be deleted after it is added.
        for (bool up : {true, false}) {
            CBitmap* arrow = MakeColorBoxImage(up);
            m_headerImages.Add(arrow, kMaskBlue);
            delete arrow;
        }
        header->SetImageList(&m_headerImages);
        m_headerImagesMade = 1;
    }
    const int columns = header->GetItemCount();
    // Only the sorted column keeps an arrow.
    for (int c = 0; c < columns; ++c)
        if (c != column) ModiHeardCtrl(header, c, -1);
    bool ascending = true;
    // Direction 1 sorts ascending, 0 descending, and -1 the opposite of what the arrow shows.
    if (direction == 1) {
        ModiHeardCtrl(header, column, 0);
    } else if (direction == 0) {
        ModiHeardCtrl(header, column, 1);
        ascending = false;
    } else if (direction == -1) {
        // The other way than the arrow shown: only a shown up arrow turns to down.
        HDITEM item{};
        item.mask = HDI_FORMAT | HDI_IMAGE;
        if (!header->GetItem(column, &item)) return;
        ascending = !((item.fmt & HDF_IMAGE) && item.iImage == 0);
        ModiHeardCtrl(header, column, ascending ? 0 : 1);
    } else {
        return;
    }
    // The mode holds two bits, 1 for ascending and 2 for numeric: 3 is numeric ascending, 2
    // numeric descending, 1 text ascending. The structure may live on the stack because the sort
    // ends before this method returns.
    SortInfo info{this, column, (ascending ? 1 : 0) + (numeric ? 2 : 0)};
    const bool extraColumn = columns == 1;
    if (extraColumn) InsertColumn(1, L"", LVCFMT_LEFT, 0);
    // SortItemsEx hands the compare function row indices instead of item data, which is what lets
    // MyCompareProc ask for the cell texts.
    SortItemsEx(&CKVSortListCtrl::MyCompareProc, reinterpret_cast<DWORD_PTR>(&info));
    if (extraColumn) DeleteColumn(1);
}

// Text is compared without regard to case. The result is brought to -1, 0 or 1 and negated for a
// descending sort, so equal cells stay equal in both directions.
int CKVSortListCtrl::MyCompareProc(LPARAM first, LPARAM second, LPARAM data) {
    const auto* info = reinterpret_cast<const SortInfo*>(data);
    CString a = info->list->GetItemText(static_cast<int>(first), info->column);
    CString b = info->list->GetItemText(static_cast<int>(second), info->column);
    int cmp = 0;
    if (info->mode >= 2) {
        double x = 0, y = 0; // a cell that is no number sorts as 0
        ui::ReadTypedNumber(a, x);
        ui::ReadTypedNumber(b, y);
        cmp = x < y ? -1 : x > y ? 1 : 0;
    } else {
        cmp = a.CompareNoCase(b);
        cmp = cmp < 0 ? -1 : cmp > 0 ? 1 : 0;
    }
    return (info->mode & 1) ? cmp : -cmp;
}

// Finds the cell under the point and remembers it for the highlight and GetClickPos. A point
// outside the cells clears the memory.
void CKVSortListCtrl::IsClickedItem(CPoint point) {
    const int rows = GetItemCount(), columns = std::max(ColumnCount(), 1);
    for (int row = 0; row < rows; ++row) {
        CRect itemRect;
        if (!GetItemRect(row, &itemRect, LVIR_BOUNDS) || !itemRect.PtInRect(point)) continue;
        for (int column = 0; column < columns; ++column) {
            CRect label;
            if (!GetSubItemRect(row, column, LVIR_LABEL, label) || !label.PtInRect(point)) continue;
            // The row left behind is redrawn too, or its highlight would stay on the screen.
            if (m_clickRow >= 0) RedrawItems(m_clickRow, m_clickRow);
            m_clickRow = row;
            m_clickCol = column;
            RedrawItems(row, row);
            return;
        }
    }
    m_clickRow = m_clickCol = -1;
}

void CKVSortListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    // Done before the base class handles the click, so that handlers it calls already find the new
    // cell in GetClickPos.
    IsClickedItem(point);
    CListCtrl::OnLButtonDown(flags, point);
}

void CKVSortListCtrl::OnRButtonDown(UINT flags, CPoint point) {
    IsClickedItem(point);
    CListCtrl::OnRButtonDown(flags, point);
}

void CKVSortListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW;
    // The earlier stages only ask for notifications of items and then of subitems; the painting is
    // done once for each cell, before the control draws it.
    if (cd->nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return;
    *result = CDRF_DODEFAULT;
    const int row = static_cast<int>(cd->nmcd.dwItemSpec);
    const int column = cd->iSubItem;
    if (GetItemCount() >= (m_oddRowShading ? kLeastShadedRowsPlain : kLeastShadedRows)) {
        // Rows count from 0, so the second visible row is the first tinted one. The result set
        // next tells the control that the colours were changed.
        cd->clrTextBk = row % 2 ? kOddRowColour : kWhite;
        *result = CDRF_NEWFONT;
    }
    CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
    if (!dc) return;
    CString text = GetItemText(row, column);
    auto colour = m_colorColumns.find(column);
    // A cell of a colour column is painted wholly here: ground, selection, box and text. The
    // result then keeps the control from drawing over it. Under m_oddRowShading such columns are
    // drawn as ordinary ones.
    if (!m_oddRowShading && colour != m_colorColumns.end() && colour->second) {
        CRect cell;
        GetSubItemRect(row, column, LVIR_BOUNDS, cell);
        CRect rowRect;
        GetItemRect(row, &rowRect, LVIR_BOUNDS);
        cell.top = rowRect.top;
        cell.bottom = rowRect.bottom;
        cell.OffsetRect(rowRect.left, 0);
        dc->FillSolidRect(&cell, IsWindowEnabled() ? RGB(255, 255, 255) : ::GetSysColor(COLOR_BTNFACE));
        // Painted over the ground just filled, so the order matters. The selection is blue only
        // while the list has the focus.
        if (GetItemState(row, LVIS_SELECTED))
            dc->FillSolidRect(&cell,
                              ::GetFocus() == m_hWnd ? RGB(49, 106, 197) : ::GetSysColor(COLOR_BTNFACE));
        // The box is a square with two pixels free above and below: a cell 20 high gets a box of
        // 16.
        const int side = cell.Height() - 4;
        CRect box(cell.left + 2, cell.top + 2, cell.left + 2 + side, cell.top + 2 + side);
        int colour = 0;
        ui::ReadTypedInteger(text, colour);
        dc->FillSolidRect(&box, corelib::ColorIndexToRgb(colour));
        CBrush black(RGB(0, 0, 0));
        dc->FrameRect(&box, &black);
        CRect textRect(box.right + 2, cell.top, box.right + 120, cell.bottom);
        dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        *result = CDRF_SKIPDEFAULT;
        return;
    }
    // Paints the remembered cell alone in the highlight colours, text included, so the default
    // drawing is skipped here as well.
    if (m_cellHighlight && m_clickRow != -1 && row == m_clickRow && column == m_clickCol) {
        CRect label;
        GetSubItemRect(row, column, LVIR_LABEL, label);
        dc->FillSolidRect(&label, ::GetSysColor(COLOR_HIGHLIGHT));
        dc->DrawFocusRect(&label);
        dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        CFont* oldFont = dc->SelectObject(GetFont());
        dc->SetBkMode(TRANSPARENT);
        CRect textRect = label;
        textRect.left += column == 0 ? 2 : 6;
        dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (oldFont) dc->SelectObject(oldFont);
        *result = CDRF_SKIPDEFAULT;
    }
}

// ---------------------------------------------------------------------------
// CKVListCtrl

IMPLEMENT_DYNAMIC(CKVListCtrl, CKVSortListCtrl)

BEGIN_MESSAGE_MAP(CKVListCtrl, CKVSortListCtrl)
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(kButtonId, &CKVListCtrl::OnBtn)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_CBN_SELCHANGE(kComboId, &CKVListCtrl::OnSelchangeCombo)
ON_EN_KILLFOCUS(kEditId, &CKVListCtrl::OnEditKillFocus)
ON_CBN_KILLFOCUS(kComboId, &CKVListCtrl::OnComboKillFocus)
ON_MESSAGE(kRetireMessage, &CKVListCtrl::OnRetire)
END_MESSAGE_MAP()

CKVListCtrl::CKVListCtrl() {
    // Header clicks do not reorder this list, as OnColumnclick leaves at once. SortColumn itself
    // does not look at the flag and still works when called.
    m_sortEnabled = 0;
}

CKVListCtrl::~CKVListCtrl() {
    // The posted message that would free these editors may not have arrived before the list goes.
    for (auto& w : m_retired)
        if (w->m_hWnd) w->DestroyWindow();
    if (m_editButton) {
        if (m_editButton->m_hWnd) m_editButton->DestroyWindow();
        delete m_editButton;
    }
    if (m_editWnd) {
        if (m_editWnd->m_hWnd) m_editWnd->DestroyWindow();
        delete m_editWnd;
    }
}

// Consulted when the keys look for the next column; a mouse click reaches BeginEdit without it.
bool CKVListCtrl::IsEdit(int column) const {
    for (INT_PTR i = 0; i < m_noEditCols.GetSize(); ++i)
        if (m_noEditCols[i] == column) return false;
    return true;
}

// Row -1 stands for the first selected row. A row outside the list, or no selection, gives -1.
int CKVListCtrl::ResolveRow(int row) const {
    if (row == -1) row = GetNextItem(-1, LVNI_SELECTED);
    return row >= 0 && row < GetItemCount() ? row : -1;
}

// Takes ownership of the window and puts off its end. EndEdit is often called from the editor's
// own loss of focus, and deleting the object there would free it while its code is still running.
void CKVListCtrl::Retire(CWnd* wnd) {
    if (!wnd) return;
    if (wnd->m_hWnd) wnd->ShowWindow(SW_HIDE);
    m_retired.emplace_back(wnd);
    if (m_hWnd) PostMessage(kRetireMessage);
}

LRESULT CKVListCtrl::OnRetire(WPARAM, LPARAM) {
    // Moved to a local first, so that an editor retired while these are being destroyed goes into
    // a fresh list and not into the one being walked.
    auto retired = std::move(m_retired);
    m_retired.clear();
    for (auto& w : retired)
        if (w->m_hWnd) w->DestroyWindow();
    return 0;
}

void CKVListCtrl::SendEditNotify(UINT code, int row, int column, const CString& text) {
    CWnd* parent = GetParent();
    if (!parent) return;
    // The structure wants a writable pointer, hence the copy. It lives only until SendMessage
    // returns, so the parent has to copy the text if it keeps it.
    std::wstring buffer(text.GetString());
    NMLVDISPINFO info{};
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = code;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = buffer.data();
    info.item.cchTextMax = static_cast<int>(buffer.size());
    parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// Opens nothing itself; it sends the cell and its present text to the parent.
void CKVListCtrl::BeginEdit(int row, int column) {
    SendEditNotify(LVN_BEGINLABELEDIT, row, column, GetItemText(row, column));
}

// Returns null when the row does not exist or the window cannot be made. The list owns the
// returned editor and frees it after EndEdit, so the caller may set it up but must not delete it.
CSuperEdit* CKVListCtrl::ShowInPlaceEdit(int row, int column, const wchar_t* text) {
    row = ResolveRow(row);
    if (row < 0) return nullptr;
    // The former editor is closed first, while m_editRow and m_editCol still name its own cell.
    if (m_editWnd) EndEdit();
    CRect r = CellRect(row, column);
    auto* edit = new CSuperEdit;
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, r, this, kEditId)) {
        delete edit;
        return nullptr;
    }
    edit->SetFont(GetFont());
    edit->SetFocus();
    edit->SetWindowText(text ? text : L"");
    edit->SetSel(0, -1);
    edit->SendMessage(EM_SCROLLCARET);
    m_editWnd = edit;
    m_editRow = row;
    m_editCol = column;
    // The type tells EndEdit how to read the editor: 1 is an edit with a button, 2 a plain edit, 3
    // a combo box, 4 a date picker, and 0 none.
    m_editType = 2;
    return edit;
}

CSuperEdit* CKVListCtrl::ShowInPlaceEditBtn(int row, int column, int message, const wchar_t* text) {
    CSuperEdit* edit = ShowInPlaceEdit(row, column, text);
    if (!edit) return nullptr;
    // Taken from m_editRow, because `row` may still be -1 for the selected row.
    CRect cell = CellRect(m_editRow, column);
    // The button takes one and a half cell heights off the right end of the cell: 30 pixels at a
    // height of 20.
    const int width = static_cast<int>(cell.Height() * 1.5);
    CRect editRect = cell;
    editRect.right -= width;
    edit->MoveWindow(&editRect);
    m_editButton = new CButton;
    m_editButton->Create(L"…", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                         CRect(editRect.right, cell.top, cell.right, cell.bottom), this, kButtonId);
    m_editButton->SetFont(GetFont());
    m_notifyMsg = static_cast<UINT>(message);
    // Replaces the 2 set by ShowInPlaceEdit, so that EndEdit retires the button as well.
    m_editType = 1;
    return edit;
}

CComboBox* CKVListCtrl::ShowInPlaceComboBox(int row, int column, DWORD comboStyle, int message) {
    row = ResolveRow(row);
    if (row < 0) return nullptr;
    if (m_editWnd) EndEdit();
    CRect r = CellRect(row, column);
    // The height given to a combo box includes its drop-down list, so the cell's own height would
    // leave no room for the list.
    r.bottom = r.top + 150;
    auto* combo = new CComboBox;
    if (!combo->Create(comboStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL, r, this,
                       kComboId)) {
        delete combo;
        return nullptr;
    }
    combo->SetFont(GetFont());
    combo->SetFocus();
    m_editWnd = combo;
    m_editRow = row;
    m_editCol = column;
    m_editType = 3;
    // OnSelchangeCombo posts this message to the parent with the item data of the choice.
    m_notifyMsg = static_cast<UINT>(message);
    return combo;
}

CDateTimeCtrl* CKVListCtrl::ShowInPlaceDateTimeCtrl(int row, int column, DWORD pickerStyle,
                                                    const CTime* time) {
    row = ResolveRow(row);
    if (row < 0) return nullptr;
    if (m_editWnd) EndEdit();
    CRect r = CellRect(row, column);
    // A low row is extended so that the picker is at least 17 pixels high.
    if (r.Height() < 17) r.bottom = r.top + 17;
    auto* picker = new CDateTimeCtrl;
    if (!picker->Create(pickerStyle | WS_CHILD | WS_VISIBLE, r, this, kPickerId)) {
        delete picker;
        return nullptr;
    }
    // Without a time the picker keeps the value it was created with.
    if (time) {
        SYSTEMTIME st{};
        if (time->GetAsSystemTime(st)) picker->SetTime(&st);
    }
    picker->SetFont(GetFont());
    picker->SetFocus();
    m_editWnd = picker;
    m_editRow = row;
    m_editCol = column;
    m_editType = 4;
    return picker;
}

namespace {
// A part of a date cell ("2024-05-06 12:30:00"): a whole number, else 0.
int DatePart(const std::wstring& part) {
    int value = 0;
    KV::ReadWholeInt(part.c_str(), value);
    return value;
}
} // namespace

// Starts from 2000-01-01 00:00:00 and replaces the parts from left to right, stopping where a
// separator is missing. "2024-05-06 12:30:00" fills in all of them; a text without "-" leaves the
// start value.
SYSTEMTIME CKVListCtrl::ReadDateText(const wchar_t* text) {
    SYSTEMTIME st{};
    st.wYear = 2000;
    st.wMonth = 1;
    st.wDay = 1;
    std::wstring t = text ? text : L"";
    auto dash = t.find(L'-');
    if (dash == std::wstring::npos) return st;
    st.wYear = static_cast<WORD>(DatePart(t.substr(0, dash)));
    auto dash2 = t.find(L'-', dash + 1);
    if (dash2 == std::wstring::npos) return st;
    // The remainder keeps the month within 0 to 12, so 14 becomes 1. The day is masked to 0 to 31,
    // so 35 becomes 3, and the time parts are limited by remainders too.
    st.wMonth = static_cast<WORD>(DatePart(t.substr(dash + 1, dash2 - dash - 1)) % 13);
    std::wstring rest = t.substr(dash2 + 1);
    auto blank = rest.find(L' ');
    if (blank == std::wstring::npos) {
        // The day is the rest, also when it has one character.
        st.wDay = static_cast<WORD>(DatePart(rest) & 31);
        return st;
    }
    st.wDay = static_cast<WORD>(DatePart(rest.substr(0, blank)) & 31);
    std::wstring time = rest.substr(blank + 1);
    // Drops further blanks between date and time. When only blanks are left all of them go, and
    // the search for ":" below then ends the reading.
    time.erase(0, time.find_first_not_of(L' ') == std::wstring::npos ? time.size()
                                                                     : time.find_first_not_of(L' '));
    auto colon = time.find(L':');
    if (colon == std::wstring::npos) return st;
    st.wHour = static_cast<WORD>(DatePart(time.substr(0, colon)) % 24);
    auto colon2 = time.find(L':', colon + 1);
    if (colon2 == std::wstring::npos) return st;
    st.wMinute = static_cast<WORD>(DatePart(time.substr(colon + 1, colon2 - colon - 1)) % 60);
    if (colon2 + 1 < time.size()) st.wSecond = static_cast<WORD>(DatePart(time.substr(colon2 + 1)) % 60);
    return st;
}

CDateTimeCtrl* CKVListCtrl::ShowInPlaceDateTimeCtrl(int row, int column, DWORD pickerStyle,
                                                    const wchar_t* text) {
    // The cast picks the overload with a CTime pointer; a bare nullptr would fit both overloads
    // equally.
    CDateTimeCtrl* picker =
        ShowInPlaceDateTimeCtrl(row, column, pickerStyle, static_cast<const CTime*>(nullptr));
    if (picker && text && *text) {
        SYSTEMTIME st = ReadDateText(text);
        picker->SetTime(&st);
    }
    return picker;
}

// Closes the open editor and reports its text for its cell; without an editor it only resets the
// type, so it can be called at any time. While the editor's own button has the focus it does
// nothing.
void CKVListCtrl::EndEdit() {
    if (!m_editWnd) {
        m_editType = 0;
        return;
    }
    CWnd* wnd = m_editWnd;
    // Cleared before anything else, because hiding the editor takes its focus away and the handler
    // for that calls EndEdit again, which must then find nothing to close.
    m_editWnd = nullptr;
    CString text;
    switch (m_editType) {
    case 1:
        // Pressing the button takes the focus from the edit, which leads here. The editor has to
        // stay open until OnBtn finishes it.
        if (m_editButton && ::GetFocus() == m_editButton->m_hWnd) {
            m_editWnd = wnd; // the user is pressing the button
            return;
        }
        Retire(m_editButton);
        m_editButton = nullptr;
        wnd->GetWindowText(text);
        break;
    case 2:
        // Text the editor does not accept is replaced by what the cell holds now, so the parent is
        // still told that editing has ended.
        if (static_cast<CSuperEdit*>(wnd)->IsValid())
            wnd->GetWindowText(text);
        else
            text = GetItemText(m_editRow, m_editCol); // the typed text is dropped
        break;
    case 3: {
        auto* combo = static_cast<CComboBox*>(wnd);
        // The test holds for CBS_DROPDOWNLIST too, whose value 3 contains the bit 2 of
        // CBS_DROPDOWN. Only a simple combo box is read through its list selection.
        if (combo->GetStyle() & CBS_DROPDOWN) {
            combo->GetWindowText(text);
        } else if (combo->GetCurSel() >= 0) {
            combo->GetLBText(combo->GetCurSel(), text);
        }
        break;
    }
    case 4: {
        SYSTEMTIME st{};
        // Only the date is reported, so 6 May 2024 gives "2024-05-06". A picker without a valid
        // date gives an empty text.
        if (static_cast<CDateTimeCtrl*>(wnd)->GetTime(&st) == GDT_VALID)
            text.Format(L"%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
        break;
    }
    default:
        break;
    }
    Retire(wnd);
    const int row = m_editRow, column = m_editCol;
    // No cell has the index -100, so OnLButtonDown no longer takes a clicked cell for the one
    // being edited. The values are copied first because the notification needs them.
    m_editRow = m_editCol = -100;
    SendEditNotify(LVN_ENDLABELEDIT, row, column, text);
    m_editType = 0;
}

void CKVListCtrl::OnEditKillFocus() {
    EndEdit();
}

void CKVListCtrl::OnComboKillFocus() {
    EndEdit();
}

void CKVListCtrl::OnBtn() {
    // Copied before EndEdit, which resets both members.
    const int row = m_editRow, column = m_editCol;
    if (m_editButton) {
        // The focus has to leave the button first, or EndEdit would keep the editor open. The
        // parent so gets the end of the edit before the button's message.
        SetFocus();
        EndEdit();
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(m_notifyMsg, static_cast<WPARAM>(row), static_cast<LPARAM>(column));
}

void CKVListCtrl::OnSelchangeCombo() {
    // The type is checked before the cast, since m_editWnd may be another kind of editor. No
    // choice gives 0 as data.
    auto* combo = m_editType == 3 ? static_cast<CComboBox*>(m_editWnd) : nullptr;
    DWORD_PTR data = 0;
    if (combo && combo->GetCurSel() >= 0) data = combo->GetItemData(combo->GetCurSel());
    // Posted, not sent, so the parent acts on it after the combo box has finished its own
    // notification.
    if (CWnd* parent = GetParent()) parent->PostMessage(m_notifyMsg, static_cast<WPARAM>(data), 0);
}

BOOL CKVListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // An editor does not follow a column being resized, so it is closed when the drag starts; the
    // header may send the wide or the narrow code.
    if (header && (header->code == HDN_BEGINTRACKW || header->code == kBeginTrackNarrow)) EndEdit();
    if (header && header->code == NM_KILLFOCUS && header->idFrom == kPickerId) EndEdit();
    return CKVSortListCtrl::OnNotify(wParam, lParam, result);
}

// The first click on a row only selects it and a second one on the same row starts editing; bit 1
// of m_style starts it at the first click. A cell already being edited is not started again.
void CKVListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    const int row = hit.iItem, column = hit.iSubItem;
    if (row < 0) {
        CKVSortListCtrl::OnLButtonDown(flags, point);
        return;
    }
    // The old cell's editor is closed before the base class moves the selection.
    if (m_editWnd && (row != m_editRow || column != m_editCol)) EndEdit();
    CKVSortListCtrl::OnLButtonDown(flags, point);
    const bool again = row == m_lastRow;
    m_lastRow = row;
    m_lastCol = column;
    if ((again || (m_style & 1)) && !(row == m_editRow && column == m_editCol)) BeginEdit(row, column);
}

void CKVListCtrl::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    // The editor stands at a fixed place in the window and would not move with its cell, so each
    // kind of scrolling closes it.
    EndEdit();
    CKVSortListCtrl::OnHScroll(code, pos, bar);
}

void CKVListCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    EndEdit();
    CKVSortListCtrl::OnVScroll(code, pos, bar);
}

BOOL CKVListCtrl::OnMouseWheel(UINT flags, short delta, CPoint point) {
    EndEdit();
    return CKVSortListCtrl::OnMouseWheel(flags, delta, point);
}

void CKVListCtrl::SelectOnly(int row) {
    // Item -1 addresses all rows, which clears the former selection before the one row is set.
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row, FALSE);
}

// Moves the editing cell by keys. Up and Down change the row, Ctrl with Left or Right goes to the
// next editable column, and Enter goes right and then to the next row. TRUE means the key is used
// up; a key without a target goes on to the base class and the editor stays open.
BOOL CKVListCtrl::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CKVSortListCtrl::PreTranslateMessage(msg);
    const auto key = static_cast<UINT>(msg->wParam);
    const bool ctrl = KeyHeld(VK_CONTROL), shift = KeyHeld(VK_SHIFT);
    const int rows = GetItemCount(), columns = ColumnCount();
    int targetRow = -1, targetCol = -1;
    if (m_editWnd) {
        const int r = m_editRow, c = m_editCol;
        // With Shift or Ctrl held, a combo box keeps its keys, except Enter, Left and Right, which
        // are still looked at below.
        if (m_editType == 3 && (shift || ctrl) && key != VK_RETURN && key != VK_LEFT && key != VK_RIGHT)
            return CKVSortListCtrl::PreTranslateMessage(msg);
        auto nextRight = [&]() {
            for (int col = c + 1; col < columns; ++col)
                if (IsEdit(col)) return col;
            return -1;
        };
        if (key == VK_UP) {
            if (r <= 0) return CKVSortListCtrl::PreTranslateMessage(msg);
            targetRow = r - 1;
            targetCol = c;
        } else if (key == VK_DOWN) {
            if (r >= rows - 1) return CKVSortListCtrl::PreTranslateMessage(msg);
            targetRow = r + 1;
            targetCol = c;
        } else if (key == VK_LEFT && ctrl) {
            for (int col = c - 1; col >= 0 && targetCol < 0; --col)
                if (IsEdit(col)) targetCol = col;
            if (targetCol < 0) return CKVSortListCtrl::PreTranslateMessage(msg);
            targetRow = r;
        } else if (key == VK_RIGHT && ctrl) {
            targetCol = nextRight();
            if (targetCol < 0) return CKVSortListCtrl::PreTranslateMessage(msg);
            targetRow = r;
        } else if (key == VK_RETURN) {
            targetRow = r;
            targetCol = nextRight();
            if (targetCol < 0) {
                if (r >= rows - 1) return CKVSortListCtrl::PreTranslateMessage(msg); // the editor stays
                // Past the last editable column Enter goes to column 0 of the next row: with
                // columns 0 to 3 all editable, row 1 column 3 leads to row 2 column 0.
                targetRow = r + 1;
                targetCol = 0;
            }
        } else {
            return CKVSortListCtrl::PreTranslateMessage(msg);
        }
        // Called before the selection moves, so the text is reported while the old cell is still
        // the current one. The target was worked out first because this resets m_editRow and
        // m_editCol.
        EndEdit();
        SelectOnly(targetRow);
    } else {
        // Without an editor, Space and Enter start one on the row that is both selected and
        // focused, in the last used column, or in column 1 when there is none yet.
        if (key != VK_SPACE && key != VK_RETURN) return CKVSortListCtrl::PreTranslateMessage(msg);
        for (int row = rows - 1; row >= 0 && targetRow < 0; --row)
            if (GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED))
                targetRow = row;
        if (targetRow < 0) return CKVSortListCtrl::PreTranslateMessage(msg);
        targetCol = m_lastCol < 0 ? 1 : m_lastCol;
    }
    // Remembered even when m_enterNextEdit is off, so that a later click or key goes on from this
    // cell.
    m_lastRow = targetRow;
    m_lastCol = targetCol;
    if (m_enterNextEdit) BeginEdit(targetRow, targetCol);
    return TRUE;
}

// --- rows

int CKVListCtrl::InsItem(int row) {
    // Row -1 inserts before the first selected row and fails when there is none. A row equal to
    // the count appends.
    if (row == -1) {
        row = GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) return -1;
    }
    if (row < 0 || row > GetItemCount()) return -1;
    InsertItem(row, L"");
    SelectOnly(row);
    return row;
}

// Row -1 deletes all selected rows. Returns the row selected afterwards, -2 after deleting
// several, and -1 when nothing was deleted or the only row is gone.
int CKVListCtrl::DelItem(int row) {
    CArray<int, int> rows;
    if (row == -1) {
        for (int i = 0; i < GetItemCount(); ++i)
            if (GetItemState(i, LVIS_SELECTED)) rows.Add(i);
    } else if (row >= 0 && row < GetItemCount()) {
        rows.Add(row);
    }
    if (rows.GetSize() == 0) return -1;
    // The parent is told while the rows still exist, so it can look them up. The array of indices
    // is valid only during this call.
    if (CWnd* parent = GetParent())
        parent->SendMessage(kKVListDeleting, reinterpret_cast<WPARAM>(&rows), reinterpret_cast<LPARAM>(this));
    // From the bottom up, so the remaining indices stay right: deleting row 2 first would turn row
    // 5 into row 4.
    for (INT_PTR i = rows.GetSize() - 1; i >= 0; --i)
        DeleteItem(rows[i]);
    if (rows.GetSize() > 1) return -2;
    const int count = GetItemCount();
    if (count == 0) return -1;
    // The row that moved up into the gap is selected, or the new last one: after deleting row 4 of
    // 5 that is row 3.
    const int next = std::min(rows[0], count - 1);
    SelectOnly(next);
    return next;
}

// Exchanges the texts of all columns, the item data and the selection state, so the selection
// travels with the moved row.
void CKVListCtrl::SwapRows(int a, int b) {
    const int columns = std::max(ColumnCount(), 1);
    for (int c = 0; c < columns; ++c) {
        CString ta = GetItemText(a, c), tb = GetItemText(b, c);
        SetItemText(a, c, tb);
        SetItemText(b, c, ta);
    }
    DWORD_PTR da = GetItemData(a), db = GetItemData(b);
    SetItemData(a, db);
    SetItemData(b, da);
    const UINT mask = LVIS_SELECTED | LVIS_FOCUSED;
    // Both states are read before either is set, as setting the focus on one row takes it from the
    // other.
    UINT sa = GetItemState(a, mask), sb = GetItemState(b, mask);
    SetItemState(a, sb, mask);
    SetItemState(b, sa, mask);
    // The remembered clicked cell moves with its row.
    if (m_clickRow == a)
        m_clickRow = b;
    else if (m_clickRow == b)
        m_clickRow = a;
}

// Returns the row's former index, not its new one, which is one less. The first row stays where it
// is and its index is returned as well.
int CKVListCtrl::UpItem(int row) {
    row = ResolveRow(row);
    if (row < 0) return -1;
    if (row == 0) return row;
    SwapRows(row, row - 1);
    SetFocus();
    EnsureVisible(row - 1, FALSE);
    return row;
}

int CKVListCtrl::DownItem(int row) {
    row = ResolveRow(row);
    if (row < 0) return -1;
    // The last row cannot go further down and is returned unchanged.
    if (row == GetItemCount() - 1) return row;
    SwapRows(row, row + 1);
    SetFocus();
    EnsureVisible(row + 1, FALSE);
    return row;
}

// Takes the row out and inserts it at the top, which keeps the order of the others: moving C in A
// B C D gives C A B D. Like UpItem it returns the former index.
int CKVListCtrl::TopItem(int row) {
    row = ResolveRow(row);
    if (row < 0) return -1;
    if (row == 0) return row;
    const int columns = std::max(ColumnCount(), 1);
    // Texts, data and state must be saved before DeleteItem, after which this index names another
    // row or none.
    CStringArray texts;
    for (int c = 0; c < columns; ++c)
        texts.Add(GetItemText(row, c));
    const DWORD_PTR data = GetItemData(row);
    const UINT state = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    DeleteItem(row);
    InsertItem(0, texts[0]);
    for (int c = 1; c < columns; ++c)
        SetItemText(0, c, texts[c]);
    SetItemData(0, data);
    SetItemState(0, state, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus();
    EnsureVisible(0, FALSE);
    return row;
}

int CKVListCtrl::EndItem(int row) {
    row = ResolveRow(row);
    if (row < 0) return -1;
    const int last = GetItemCount() - 1;
    if (row == last) return row;
    const int columns = std::max(ColumnCount(), 1);
    const UINT state = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    // The copy is added behind the last row before the original is deleted. The original lies
    // above it and keeps its index, so it can still be read for the other columns.
    const int added = InsertItem(last + 1, GetItemText(row, 0));
    for (int c = 1; c < columns; ++c)
        SetItemText(added, c, GetItemText(row, c));
    SetItemData(added, GetItemData(row));
    DeleteItem(row);
    // Deleting the original moved the copy up by one, from last + 1 to last.
    SetItemState(last, state, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus();
    EnsureVisible(last, FALSE);
    return row;
}
