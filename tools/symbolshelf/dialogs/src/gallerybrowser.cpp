// The gallery browser and the owner-drawn list of the gallery dialogs.
#include "symbolshelf/dialogs/gallerybrowser.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "drafting/layerslide.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/framedialogs.h"

#include "base/winconst.h"
#include "ui/gdi.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/msgbox.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kCaption = L"KV-VR信息";
constexpr const wchar_t* kUserPrefix = L"***";
constexpr int kPrefixLength = 3;
constexpr const wchar_t* kNorthArrows = L"指北针";
constexpr const wchar_t* kDamaged = L"图块已被损坏，请重新制作！";
// No line selected (an empty library): nothing is damaged, nothing chosen.
constexpr const wchar_t* kNoneChosen = L"没有选择图块，请先选择一个图块！";
constexpr COLORREF kSelectedFill = RGB(10, 36, 106);
constexpr COLORREF kBlack = 0;
constexpr int kExtentMargin = 3;
constexpr int kExtensionLength = 4;

void Tell(CWnd* owner, const wchar_t* text) {
    owner->MessageBox(text, kCaption, MB_OK);
}

// The shown name without the user prefix.
CString BareName(const CString& shown) {
    return shown.Left(kPrefixLength) == kUserPrefix ? shown.Mid(kPrefixLength) : shown;
}

COLORREF Inverted(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

class ShowGalleryBrowser : public symbolshelf::GalleryBrowser {
public:
    explicit ShowGalleryBrowser(const symbolshelf::BrowserRequest& request)
        : m_dialog(request.owner, request.resources) {
        m_dialog.m_strLibrary = request.library;
        m_dialog.m_strUserDir = request.folders.user;
        m_dialog.m_strSysDir = request.folders.system;
        m_dialog.m_bEdit = request.edit;
    }
    INT_PTR DoModal() override { return m_dialog.DoModal(); }
    CString GetSelectedPath() const override { return m_dialog.m_strPath; }
    bool IsBlockAdded() const override { return m_dialog.m_nAdded == 1; }

private:
    CShowGalleryDlg m_dialog;
};

} // namespace

// ---------------------------------------------------------------------------
// CListBoxEx

int CListBoxEx::TextWidth(const CString& text) {
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(text).cx;
    if (old != nullptr) dc.SelectObject(old);
    return width;
}

int CListBoxEx::AddString(LPCTSTR text) {
    const int index = CListBox::AddString(text);
    m_nMaxWidth = std::max(m_nMaxWidth, TextWidth(text));
    SetHorizontalExtent(m_nMaxWidth + kExtentMargin);
    return index;
}

int CListBoxEx::DeleteString(UINT index) {
    const int left = CListBox::DeleteString(index);
    CRect window;
    GetClientRect(&window);
    m_nMaxWidth = window.Width();
    for (int i = 0; i < GetCount(); ++i) {
        CString text;
        GetText(i, text);
        m_nMaxWidth = std::max(m_nMaxWidth, TextWidth(text));
    }
    if (m_nMaxWidth > window.Width()) {
        ShowScrollBar(SB_HORZ, TRUE);
        SetHorizontalExtent(m_nMaxWidth);
    } else {
        ShowScrollBar(SB_HORZ, FALSE);
    }
    return left;
}

void CListBoxEx::ResetContent() {
    CListBox::ResetContent();
    m_nMaxWidth = 0;
    SetHorizontalExtent(0);
}

void CListBoxEx::PreSubclassWindow() {
    CListBox::PreSubclassWindow();
    ModifyStyle(0, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
}

void CListBoxEx::MeasureItem(LPMEASUREITEMSTRUCT measure) {
    if (measure != nullptr) measure->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENUCHECK));
}

void CListBoxEx::DrawItem(LPDRAWITEMSTRUCT draw) {
    if (draw == nullptr || static_cast<int>(draw->itemID) < 0) return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    if (dc == nullptr) return;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const bool disabled = (draw->itemState & ODS_DISABLED) != 0;
    const CRect line(draw->rcItem);
    if (selected && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0)
        dc->FillSolidRect(&line, kSelectedFill);
    if (!selected && (draw->itemAction & ODA_SELECT) != 0)
        dc->FillSolidRect(&line, GetSysColor(COLOR_WINDOW));
    if ((draw->itemAction & ODA_FOCUS) != 0) dc->DrawFocusRect(&line);
    const COLORREF data = static_cast<COLORREF>(draw->itemData);
    COLORREF colour;
    if (data != 0)
        colour = selected ? Inverted(data) : disabled ? GetSysColor(COLOR_GRAYTEXT) : data;
    else
        colour = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    CString text;
    GetText(static_cast<int>(draw->itemID), text);
    const COLORREF oldColour = dc->SetTextColor(colour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if ((GetStyle() & LBS_USETABSTOPS) != 0) format |= DT_EXPANDTABS;
    CRect measured = line;
    dc->DrawText(text, &measured, format | DT_CALCRECT);
    dc->DrawText(text, &measured, format);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

// ---------------------------------------------------------------------------
// CShowGalleryDlg

BEGIN_MESSAGE_MAP(CShowGalleryDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CShowGalleryDlg::OnAcadKeepFocus)
ON_BN_CLICKED(CShowGalleryDlg::IDC_PREVIOUS, &CShowGalleryDlg::OnPreviousPage)
ON_BN_CLICKED(CShowGalleryDlg::IDC_NEXT, &CShowGalleryDlg::OnNextPage)
ON_WM_TIMER()
ON_LBN_SELCHANGE(CShowGalleryDlg::IDC_BLOCKS, &CShowGalleryDlg::OnBlockChanged)
ON_BN_CLICKED(CShowGalleryDlg::IDC_DEFAULT, &CShowGalleryDlg::OnSetDefault)
ON_BN_CLICKED(CShowGalleryDlg::IDC_ADD, &CShowGalleryDlg::OnAdd)
ON_BN_CLICKED(CShowGalleryDlg::IDC_DELETE, &CShowGalleryDlg::OnDelete)
ON_COMMAND_RANGE(CShowGalleryDlg::IDC_SLOT_FIRST, CShowGalleryDlg::IDC_SLOT_LAST, &CShowGalleryDlg::OnSlot)
END_MESSAGE_MAP()

CShowGalleryDlg::CShowGalleryDlg(CWnd* owner, HINSTANCE resources)
    : CAcUiDialog(IDD, owner, resources != nullptr ? resources : symbolshelf::ModuleInstance()) {}

LRESULT CShowGalleryDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

void CShowGalleryDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BLOCKS, m_listBlocks);
    DDX_Control(dx, IDC_PREVIEW, m_slides[0]);
    for (int s = 1; s <= kSlots; ++s)
        DDX_Control(dx, IDC_SLOT_FIRST + s - 1, m_slides[s]);
}

BOOL CShowGalleryDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetWindowText(m_strLibrary + L"图库");
    if (m_strLibrary.CompareNoCase(kNorthArrows) != 0) GetDlgItem(IDC_DEFAULT)->EnableWindow(FALSE);
    Preview().SetEnabled(false);
    SetTimer(kTimer, kTimerElapse);
    m_nAdded = 0;
    GetDlgItem(IDC_ADD)->EnableWindow(m_bEdit);
    GetDlgItem(IDC_DELETE)->EnableWindow(m_bEdit);
    return TRUE;
}

void CShowGalleryDlg::ListFolder(const CString& folder, bool user) {
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(folder + L"\\*.sld", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE) == 0) continue;
        CString name = found.cFileName;
        name = name.Left(name.GetLength() - kExtensionLength);
        if (!KV::IsExist(folder + L"\\" + name + L".dwg")) continue;
        const int line = m_listBlocks.AddString(user ? CString(kUserPrefix) + name : name);
        m_listBlocks.SetItemData(line, user ? kUserKind : kSystemKind);
    } while (FindNextFile(search, &found));
    FindClose(search);
}

void CShowGalleryDlg::FillList() {
    m_listBlocks.SetRedraw(FALSE);
    m_listBlocks.ResetContent();
    ListFolder(m_strUserDir + L"\\" + m_strLibrary, true);
    ListFolder(m_strSysDir + L"\\" + m_strLibrary, false);
    m_listBlocks.SetRedraw(TRUE);
}

void CShowGalleryDlg::OnTimer(UINT_PTR id) {
    if (id != kTimer) {
        CAcUiDialog::OnTimer(id);
        return;
    }
    KillTimer(kTimer);
    FillList();
    if (m_listBlocks.GetCount() == 0) {
        ClearSlots();
        UpdateButtons();
    } else {
        m_listBlocks.SetCurSel(0);
        SimulateChange();
    }
    if (m_strLibrary.CompareNoCase(kNorthArrows) == 0) {
        CString current = KV::GetFileName(DL::GetZhiBeiZhenPath());
        current = current.Left(std::max(0, current.GetLength() - kExtensionLength));
        const int line = current.IsEmpty() ? -1 : m_listBlocks.FindString(-1, current);
        if (line >= 0) {
            m_listBlocks.SetCurSel(line);
            SimulateChange();
        }
    }
}

CString CShowGalleryDlg::SlidePath(int line) const {
    if (line < 0 || line >= m_listBlocks.GetCount()) return CString();
    CString shown;
    m_listBlocks.GetText(line, shown);
    const bool user = m_listBlocks.GetItemData(line) == static_cast<DWORD_PTR>(kUserKind);
    return (user ? m_strUserDir : m_strSysDir) + L"\\" + m_strLibrary + L"\\" + BareName(shown) + L".sld";
}

CString CShowGalleryDlg::DrawingPath(int line) const {
    const CString slide = SlidePath(line);
    return slide.IsEmpty() ? slide : slide.Left(slide.GetLength() - kExtensionLength) + L".dwg";
}

int CShowGalleryDlg::PageCount() const {
    return (m_listBlocks.GetCount() + kSlots - 1) / kSlots;
}

void CShowGalleryDlg::ShowPage() {
    const int selected = m_listBlocks.GetCurSel();
    for (int s = 1; s <= kSlots; ++s) {
        const int item = (m_nPage - 1) * kSlots + s - 1;
        CSlide& slot = Slot(s);
        if (item >= 0 && item < m_listBlocks.GetCount()) {
            slot.SetEnabled(true);
            const CString slide = SlidePath(item);
            if (slot.GetFileName().CompareNoCase(slide) != 0) slot.SetFileName(slide);
        } else {
            slot.SetFileName(L"");
            slot.SetEnabled(false);
        }
    }
    if (selected >= 0) HighlightSlot(selected % kSlots + 1);
}

void CShowGalleryDlg::HighlightSlot(int slot) {
    if (slot < 1 || slot > kSlots) return;
    if (m_nSlot >= 1 && m_nSlot <= kSlots && Slot(m_nSlot).GetBkColor() != kBlack)
        Slot(m_nSlot).SetBkColor(kBlack);
    m_nSlot = slot;
    if (Slot(slot).GetBkColor() != kHighlight) Slot(slot).SetBkColor(kHighlight);
    Slot(slot).SetFocus();
    Preview().SetFileName(Slot(slot).GetFileName());
    m_listBlocks.SetCurSel((m_nPage - 1) * kSlots + slot - 1);
}

void CShowGalleryDlg::ClearSlots() {
    for (int s = 0; s <= kSlots; ++s) {
        CSlide& slot = m_slides[s];
        if (slot.GetBkColor() != kBlack) slot.SetBkColor(kBlack);
        if (slot.GetEnabled()) slot.SetEnabled(false);
        if (!slot.GetFileName().IsEmpty()) slot.SetFileName(L"");
    }
}

void CShowGalleryDlg::UpdateButtons() {
    GetDlgItem(IDC_PREVIOUS)->EnableWindow(FALSE);
    GetDlgItem(IDC_NEXT)->EnableWindow(FALSE);
    GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
    const int selected = m_listBlocks.GetCurSel();
    if (selected < 0) return;
    GetDlgItem(IDC_DELETE)->EnableWindow(m_listBlocks.GetCount() > 0 && m_bEdit);
    const int page = selected / kSlots + 1;
    GetDlgItem(IDC_NEXT)->EnableWindow(page < PageCount());
    GetDlgItem(IDC_PREVIOUS)->EnableWindow(page > 1);
}

void CShowGalleryDlg::SimulateChange() {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BLOCKS, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(m_listBlocks.m_hWnd));
}

void CShowGalleryDlg::FocusSlot() {
    if (m_nSlot >= 1 && m_nSlot <= kSlots) Slot(m_nSlot).SetFocus();
}

void CShowGalleryDlg::OnBlockChanged() {
    const int selected = m_listBlocks.GetCurSel();
    if (selected >= 0) {
        const int page = selected / kSlots + 1;
        if (page == m_nPage) {
            HighlightSlot(selected % kSlots + 1);
        } else {
            m_nPage = page;
            ShowPage();
        }
    }
    UpdateButtons();
}

void CShowGalleryDlg::OnPreviousPage() {
    const int selected = m_listBlocks.GetCurSel();
    if (selected < 0 || selected / kSlots == 0) {
        FocusSlot();
        return;
    }
    m_listBlocks.SetCurSel(std::max(selected - kSlots, 0));
    SimulateChange();
}

void CShowGalleryDlg::OnNextPage() {
    const int selected = m_listBlocks.GetCurSel();
    if (selected < 0 || selected / kSlots + 1 >= PageCount()) {
        FocusSlot();
        return;
    }
    m_listBlocks.SetCurSel(std::min(selected + kSlots, m_listBlocks.GetCount() - 1));
    SimulateChange();
}

void CShowGalleryDlg::OnSlot(UINT id) {
    const int slot = static_cast<int>(id) - IDC_SLOT_FIRST + 1;
    if (!Slot(slot).GetEnabled()) return;
    HighlightSlot(slot);
    UpdateButtons();
}

bool CShowGalleryDlg::Choose(const CString& drawing) {
    if (drawing.IsEmpty() || !KV::IsExist(drawing)) {
        Tell(this, drawing.IsEmpty() ? kNoneChosen : kDamaged);
        FocusSlot();
        return false;
    }
    m_strPath = drawing;
    CAcUiDialog::OnOK();
    return true;
}

void CShowGalleryDlg::OnOK() {
    Choose(DrawingPath(m_listBlocks.GetCurSel()));
}

BOOL CShowGalleryDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_LBUTTONDBLCLK) {
        for (int s = 1; s <= kSlots; ++s) {
            if (msg->hwnd != Slot(s).m_hWnd || Slot(s).GetFileName().IsEmpty()) continue;
            const CString slide = Slot(s).GetFileName();
            Choose(slide.Left(slide.GetLength() - kExtensionLength) + L".dwg");
            return TRUE;
        }
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CShowGalleryDlg::OnSetDefault() {
    const CString drawing = DrawingPath(m_listBlocks.GetCurSel());
    if (drawing.IsEmpty() || !KV::IsExist(drawing)) {
        Tell(this, drawing.IsEmpty() ? kNoneChosen : kDamaged);
        FocusSlot();
        return;
    }
    m_strPath = drawing;
    DL::SetZhiBeiZhenPath(drawing);
}

void CShowGalleryDlg::OnAdd() {
    for (;;) {
        CAskLibNameDlg ask(nullptr, nullptr);
        ask.m_nMode = CAskLibNameDlg::kBlockName;
        if (ask.DoModal() != IDOK) {
            FocusSlot();
            return;
        }
        bool taken = false;
        for (int i = 0; i < m_listBlocks.GetCount() && !taken; ++i) {
            CString shown;
            m_listBlocks.GetText(i, shown);
            taken = BareName(shown).CompareNoCase(ask.m_strName) == 0;
        }
        if (taken) {
            Tell(this, L"图块名称与已有图块重名，请重新输入！");
            continue;
        }
        const CString folder = m_strUserDir + L"\\" + m_strLibrary;
        if (!KV::IsExist(folder) && !KV::MkMDir(folder)) {
            Tell(this, L"创建目录错误！");
            FocusSlot();
            return;
        }
        EndDialog(IDOK);
        KV::CreateSlide(folder + L"\\" + ask.m_strName);
        m_nAdded = 1;
        return;
    }
}

void CShowGalleryDlg::OnDelete() {
    const int selected = m_listBlocks.GetCurSel();
    if (selected < 0) {
        FocusSlot();
        return;
    }
    if (m_listBlocks.GetItemData(selected) == static_cast<DWORD_PTR>(kSystemKind)) {
        KV::ShowMessage(m_hWnd, L"该图块为非用户图块，不能删除!", L"");
        return;
    }
    if (MessageBox(L"确实要删除此图块吗？", kCaption, MB_YESNO | MB_DEFBUTTON2) != IDYES) {
        FocusSlot();
        return;
    }
    const CString slide = SlidePath(selected), drawing = DrawingPath(selected);
    for (const CString& file : {drawing, slide}) {
        if (KV::IsExist(file) && !DeleteFile(file)) {
            CString text;
            text.Format(L"删除文件错误，错误码：%d，请检查文件是否正被使用！",
                        static_cast<int>(GetLastError()));
            Tell(this, text);
            FocusSlot();
            return;
        }
    }
    m_listBlocks.DeleteString(static_cast<UINT>(selected));
    if (m_listBlocks.GetCount() > 0) {
        m_listBlocks.SetCurSel(std::min(selected, m_listBlocks.GetCount() - 1));
        m_nPage = m_listBlocks.GetCurSel() / kSlots + 1;
        ShowPage();
        UpdateButtons();
        FocusSlot();
    } else {
        ClearSlots();
        UpdateButtons();
    }
}

namespace symbolshelf {

std::unique_ptr<GalleryBrowser> MakeGalleryBrowser(const BrowserRequest& request) {
    return std::make_unique<ShowGalleryBrowser>(request);
}

} // namespace symbolshelf
