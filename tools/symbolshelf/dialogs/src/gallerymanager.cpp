// The gallery management dialog.
#include "symbolshelf/dialogs/gallerymanager.h"

#include "commonkit/fileutil.h"
#include "drafting/layerslide.h"
#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/framedialogs.h"

#include "base/winconst.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/msgbox.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const wchar_t* kManagerCaption = L"KV-VR信息";
constexpr const wchar_t* kPrefix = L"***";
constexpr const wchar_t* kUserFolderPrefix = L"ub";
constexpr int kPrefixChars = 3;
constexpr int kSuffixChars = 4;
constexpr const wchar_t* kBarrierFree = L"无障碍";
constexpr COLORREF kNoBackground = 0;
constexpr int kFallbackScale = 1000;
constexpr double kPerThousand = 1000.0;
constexpr double kBarrierFreeFactor = 0.1;

constexpr const wchar_t* kHiddenSystem[] = {L"Markplot",  L"告示标志1", L"告示标志2", L"基本图形2",
                                            L"指示标志1", L"指示标志2", L"指路标志2", L"无障碍",
                                            L"标志杆",    L"禁令标志1", L"禁令标志2", L"警告标志1",
                                            L"警告标志2", L"辅助标志1", L"辅助标志2"};
constexpr const wchar_t* kSectionDecorations[] = {L"人", L"立面树", L"正面汽车", L"三维路灯"};
constexpr const wchar_t* kBarrierFreeLibraries[] = {L"坡道", L"盲道"};
constexpr const wchar_t* kConstructionDetails[] = {
    L"道路详图", L"道路详图1",  L"地沟构造详图", L"路边构造详图", L"路构造缝详图",
    L"坡道详图", L"人行道详图", L"道路断面结构", L"沟道",         L"围墙围栅"};

void Say(CWnd* owner, const wchar_t* text) {
    owner->MessageBox(text, kManagerCaption, MB_OK);
}

CString Bare(const CString& shown) {
    return shown.Left(kPrefixChars) == kPrefix ? shown.Mid(kPrefixChars) : shown;
}

// The sub-folders of a folder, in search order.
std::vector<CString> Folders(const CString& root) {
    std::vector<CString> folders;
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(root + L"\\*.*", &found);
    if (search == INVALID_HANDLE_VALUE) return folders;
    do {
        const CString name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || name == L"." || name == L"..")
            continue;
        folders.push_back(name);
    } while (FindNextFile(search, &found));
    FindClose(search);
    return folders;
}

bool Among(const CString& name, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* n : names)
        if (name.CompareNoCase(n) == 0) return true;
    return false;
}

class ShelfManager : public symbolshelf::GalleryManager {
public:
    explicit ShelfManager(const symbolshelf::ManagerRequest& request)
        : m_dialog(request.owner, request.resources) {
        m_dialog.m_strUserDir = request.folders.user;
        m_dialog.m_strSysDir = request.folders.system;
        m_dialog.m_nMode = request.mode;
    }
    INT_PTR DoModal() override { return m_dialog.DoModal(); }

private:
    CSymbolshelfDlg m_dialog;
};

} // namespace

BEGIN_MESSAGE_MAP(CSymbolshelfDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CSymbolshelfDlg::OnAcadKeepFocus)
ON_BN_CLICKED(CSymbolshelfDlg::IDC_PREVIOUS, &CSymbolshelfDlg::OnPreviousPage)
ON_BN_CLICKED(CSymbolshelfDlg::IDC_NEXT, &CSymbolshelfDlg::OnNextPage)
ON_LBN_SELCHANGE(CSymbolshelfDlg::IDC_LIBRARIES, &CSymbolshelfDlg::OnLibraryChanged)
ON_LBN_SELCHANGE(CSymbolshelfDlg::IDC_BLOCKS, &CSymbolshelfDlg::OnBlockChanged)
ON_BN_CLICKED(CSymbolshelfDlg::IDC_INSERT, &CSymbolshelfDlg::OnInsert)
ON_BN_CLICKED(CSymbolshelfDlg::IDC_DELETE_BLOCK, &CSymbolshelfDlg::OnDeleteBlock)
ON_BN_CLICKED(CSymbolshelfDlg::IDC_ADD_BLOCK, &CSymbolshelfDlg::OnAddBlock)
ON_BN_CLICKED(CSymbolshelfDlg::IDC_DELETE_LIBRARY, &CSymbolshelfDlg::OnDeleteLibrary)
ON_BN_CLICKED(CSymbolshelfDlg::IDC_NEW_LIBRARY, &CSymbolshelfDlg::OnNewLibrary)
ON_COMMAND_RANGE(CSymbolshelfDlg::IDC_SLOT_FIRST, CSymbolshelfDlg::IDC_SLOT_LAST, &CSymbolshelfDlg::OnSlot)
END_MESSAGE_MAP()

CSymbolshelfDlg::CSymbolshelfDlg(CWnd* owner, HINSTANCE resources)
    : CAcUiDialog(IDD, owner, resources != nullptr ? resources : symbolshelf::ModuleInstance()) {}

LRESULT CSymbolshelfDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

void CSymbolshelfDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIBRARIES, m_listLibraries);
    DDX_Control(dx, IDC_BLOCKS, m_listBlocks);
    DDX_Control(dx, IDC_PREVIEW, m_slides[0]);
    for (int s = 1; s <= kSlots; ++s)
        DDX_Control(dx, IDC_SLOT_FIRST + s - 1, m_slides[s]);
}

BOOL CSymbolshelfDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_nShownLibrary = -1;
    FillLibraries();
    if (m_nMode != 0) GetDlgItem(IDC_NEW_LIBRARY)->EnableWindow(FALSE);
    Preview().SetEnabled(false);
    if (m_listLibraries.GetCount() > 0) {
        const int library = m_nLibrary >= 0 && m_nLibrary < m_listLibraries.GetCount() ? m_nLibrary : 0;
        m_listLibraries.SetCurSel(library);
        m_nShownLibrary = library;
        if (m_nPage < 1) m_nPage = 1;
        if (m_nSlot < 1) m_nSlot = 1;
        ListBlocks();
    }
    UpdateButtons();
    return TRUE;
}

void CSymbolshelfDlg::FillLibraries() {
    m_listLibraries.ResetContent();
    auto add = [this](const CString& shown, int kind) {
        const int line = m_listLibraries.AddString(shown);
        m_listLibraries.SetItemData(line, static_cast<DWORD_PTR>(kind));
    };
    switch (m_nMode) {
    case 0:
        for (const CString& folder : Folders(m_strUserDir))
            if (folder.Left(2).CompareNoCase(kUserFolderPrefix) == 0) add(kPrefix + folder.Mid(2), kUserKind);
        for (const CString& folder : Folders(m_strSysDir)) {
            bool hidden = false;
            for (const wchar_t* name : kHiddenSystem)
                hidden = hidden || folder.CompareNoCase(name) == 0;
            if (!hidden) add(folder, kSystemKind);
        }
        break;
    case 1:
        for (const CString& folder : Folders(m_strSysDir))
            if (Among(folder, {kSectionDecorations[0], kSectionDecorations[1], kSectionDecorations[2],
                               kSectionDecorations[3]}))
                add(folder, kSystemKind);
        break;
    case 2:
        for (const CString& folder : Folders(m_strSysDir + L"\\" + kBarrierFree))
            if (Among(folder, {kBarrierFreeLibraries[0], kBarrierFreeLibraries[1]})) add(folder, kSystemKind);
        break;
    case 3:
        for (const CString& folder : Folders(m_strSysDir)) {
            bool wanted = false;
            for (const wchar_t* name : kConstructionDetails)
                wanted = wanted || folder.CompareNoCase(name) == 0;
            if (wanted) add(folder, kSystemKind);
        }
        break;
    default:
        break;
    }
}

CString CSymbolshelfDlg::LibraryFolder(int line) const {
    if (line < 0 || line >= m_listLibraries.GetCount()) return CString();
    CString shown;
    m_listLibraries.GetText(line, shown);
    CString folder = m_listLibraries.GetItemData(line) == static_cast<DWORD_PTR>(kUserKind)
                         ? CString(kUserFolderPrefix) + shown.Mid(kPrefixChars)
                         : shown;
    if (m_nMode == 2) folder = CString(kBarrierFree) + L"\\" + folder;
    return folder;
}

void CSymbolshelfDlg::ListFolder(const CString& folder, bool user) {
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(folder + L"\\*.sld", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE) == 0) continue;
        CString name = found.cFileName;
        name = name.Left(name.GetLength() - kSuffixChars);
        if (!KV::IsExist(folder + L"\\" + name + L".dwg")) continue;
        const int line = m_listBlocks.AddString(user ? CString(kPrefix) + name : name);
        m_listBlocks.SetItemData(line, static_cast<DWORD_PTR>(user ? kUserKind : kSystemKind));
    } while (FindNextFile(search, &found));
    FindClose(search);
}

void CSymbolshelfDlg::ListBlocks() {
    m_listBlocks.SetRedraw(FALSE);
    m_listBlocks.ResetContent();
    const CString folder = LibraryFolder(m_listLibraries.GetCurSel());
    ListFolder(m_strUserDir + L"\\" + folder, true);
    ListFolder(m_strSysDir + L"\\" + folder, false);
    m_listBlocks.SetRedraw(TRUE);
    if (m_listBlocks.GetCount() == 0) {
        ClearSlots();
        UpdateButtons();
        return;
    }
    int item = (m_nPage - 1) * kSlots + m_nSlot - 1;
    if (item < 0 || item >= m_listBlocks.GetCount()) item = 0;
    m_listBlocks.SetCurSel(item);
    m_nPage = item / kSlots + 1;
    ShowPage();
}

CString CSymbolshelfDlg::SlidePath(int line) const {
    if (line < 0 || line >= m_listBlocks.GetCount()) return CString();
    CString shown;
    m_listBlocks.GetText(line, shown);
    const bool user = m_listBlocks.GetItemData(line) == static_cast<DWORD_PTR>(kUserKind);
    return (user ? m_strUserDir : m_strSysDir) + L"\\" + LibraryFolder(m_listLibraries.GetCurSel()) + L"\\" +
           Bare(shown) + L".sld";
}

CString CSymbolshelfDlg::DrawingPath(int line) const {
    const CString slide = SlidePath(line);
    return slide.IsEmpty() ? slide : slide.Left(slide.GetLength() - kSuffixChars) + L".dwg";
}

int CSymbolshelfDlg::PageCount() const {
    return (m_listBlocks.GetCount() + kSlots - 1) / kSlots;
}

void CSymbolshelfDlg::ShowPage() {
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
    const int selected = m_listBlocks.GetCurSel();
    if (selected >= 0) HighlightSlot(selected % kSlots + 1);
}

void CSymbolshelfDlg::HighlightSlot(int slot) {
    if (slot < 1 || slot > kSlots) return;
    if (m_nSlot >= 1 && m_nSlot <= kSlots && Slot(m_nSlot).GetBkColor() != kNoBackground)
        Slot(m_nSlot).SetBkColor(kNoBackground);
    m_nSlot = slot;
    if (Slot(slot).GetBkColor() != kHighlight) Slot(slot).SetBkColor(kHighlight);
    Slot(slot).SetFocus();
    Preview().SetFileName(Slot(slot).GetFileName());
    m_listBlocks.SetCurSel((m_nPage - 1) * kSlots + slot - 1);
}

void CSymbolshelfDlg::ClearSlots() {
    for (CSlide& slot : m_slides) {
        if (slot.GetBkColor() != kNoBackground) slot.SetBkColor(kNoBackground);
        if (slot.GetEnabled()) slot.SetEnabled(false);
        if (!slot.GetFileName().IsEmpty()) slot.SetFileName(L"");
    }
}

void CSymbolshelfDlg::UpdateButtons() {
    for (const int id : {IDC_PREVIOUS, IDC_NEXT, IDC_DELETE_LIBRARY, IDC_DELETE_BLOCK, IDC_INSERT})
        GetDlgItem(id)->EnableWindow(FALSE);
    const int library = m_listLibraries.GetCurSel();
    if (library >= 0 && m_listLibraries.GetItemData(library) != static_cast<DWORD_PTR>(kSystemKind))
        GetDlgItem(IDC_DELETE_LIBRARY)->EnableWindow(TRUE);
    const int block = m_listBlocks.GetCurSel();
    if (block < 0) return;
    GetDlgItem(IDC_DELETE_BLOCK)
        ->EnableWindow(m_listBlocks.GetItemData(block) != static_cast<DWORD_PTR>(kSystemKind));
    GetDlgItem(IDC_INSERT)->EnableWindow(TRUE);
    const int page = block / kSlots + 1;
    GetDlgItem(IDC_NEXT)->EnableWindow(page < PageCount());
    GetDlgItem(IDC_PREVIOUS)->EnableWindow(page > 1);
}

void CSymbolshelfDlg::SimulateLibraryChange() {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIBRARIES, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(m_listLibraries.m_hWnd));
}

void CSymbolshelfDlg::SimulateBlockChange() {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BLOCKS, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(m_listBlocks.m_hWnd));
}

void CSymbolshelfDlg::FocusSlot() {
    if (m_nSlot >= 1 && m_nSlot <= kSlots) Slot(m_nSlot).SetFocus();
}

void CSymbolshelfDlg::OnLibraryChanged() {
    const int library = m_listLibraries.GetCurSel();
    if (library == m_nShownLibrary) {
        FocusSlot();
        return;
    }
    m_nShownLibrary = library;
    m_nLibrary = library;
    m_nPage = 1;
    m_nSlot = 1;
    ListBlocks();
    if (m_listBlocks.GetCount() > 0) {
        m_listBlocks.SetCurSel(0);
        HighlightSlot(1);
    }
    UpdateButtons();
}

void CSymbolshelfDlg::OnBlockChanged() {
    const int block = m_listBlocks.GetCurSel();
    if (block >= 0) {
        const int page = block / kSlots + 1;
        const int library = m_listLibraries.GetCurSel();
        if (page == m_nPage && library == m_nShownLibrary) {
            HighlightSlot(block % kSlots + 1);
        } else {
            if (library != m_nShownLibrary) m_nShownLibrary = library;
            m_nPage = page;
            ShowPage();
        }
    }
    UpdateButtons();
}

void CSymbolshelfDlg::OnPreviousPage() {
    const int block = m_listBlocks.GetCurSel();
    if (block < 0 || block / kSlots == 0) {
        FocusSlot();
        return;
    }
    m_listBlocks.SetCurSel(std::max(block - kSlots, 0));
    SimulateBlockChange();
}

void CSymbolshelfDlg::OnNextPage() {
    const int block = m_listBlocks.GetCurSel();
    if (block < 0 || block / kSlots + 1 >= PageCount()) {
        FocusSlot();
        return;
    }
    m_listBlocks.SetCurSel(std::min(block + kSlots, m_listBlocks.GetCount() - 1));
    SimulateBlockChange();
}

void CSymbolshelfDlg::OnSlot(UINT id) {
    const int slot = static_cast<int>(id) - IDC_SLOT_FIRST + 1;
    if (!Slot(slot).GetEnabled()) return;
    HighlightSlot(slot);
    UpdateButtons();
}

void CSymbolshelfDlg::OnInsert() {
    const CString drawing = DrawingPath(m_listBlocks.GetCurSel());
    if (drawing.IsEmpty() || !KV::IsExist(drawing)) {
        Say(this, L"图块已被损坏，请重新制作！");
        FocusSlot();
        return;
    }
    EndDialog(IDOK);
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kFallbackScale;
    double factor = scale / kPerThousand;
    if (m_nMode == 2) factor *= kBarrierFreeFactor;
    for (;;) {
        AcDbObjectId reference;
        if (BlockPub::InsertRotateBlock(drawing, L"\n 请点取放置点:", reference, 1, factor, factor, factor) ==
            0)
            break;
    }
}

bool CSymbolshelfDlg::DeleteBlockFiles(int line) {
    for (const CString& file : {DrawingPath(line), SlidePath(line)}) {
        if (KV::IsExist(file) && !DeleteFile(file)) {
            CString text;
            text.Format(L"删除文件错误，错误码：%d，请检查文件是否正被使用！",
                        static_cast<int>(GetLastError()));
            Say(this, text);
            FocusSlot();
            return false;
        }
    }
    return true;
}

void CSymbolshelfDlg::OnDeleteBlock() {
    if (MessageBox(L"确实要删除此图块吗？", kManagerCaption, MB_YESNO | MB_DEFBUTTON2) != IDYES) {
        FocusSlot();
        return;
    }
    const int block = m_listBlocks.GetCurSel();
    if (block < 0) return;
    if (m_listBlocks.GetItemData(block) == static_cast<DWORD_PTR>(kSystemKind)) {
        Say(this, L"系统图块不能被删除");
        return;
    }
    if (!DeleteBlockFiles(block)) return;
    m_listBlocks.DeleteString(static_cast<UINT>(block));
    if (m_listBlocks.GetCount() > 0) {
        m_listBlocks.SetCurSel(std::min(block, m_listBlocks.GetCount() - 1));
        m_nPage = m_listBlocks.GetCurSel() / kSlots + 1;
        ShowPage();
        UpdateButtons();
        FocusSlot();
    } else {
        ClearSlots();
        UpdateButtons();
    }
}

void CSymbolshelfDlg::OnAddBlock() {
    for (;;) {
        CAskLibNameDlg ask(nullptr, nullptr);
        ask.m_nMode = CAskLibNameDlg::kBlockName;
        if (ask.DoModal() != IDOK) {
            FocusSlot();
            return;
        }
        if (!symbolshelf::IsPlainItemName(ask.m_strName)) {
            Say(this, L"名称不能是\".\"或\"..\"，也不能含有控制字符，请重新输入！");
            continue;
        }
        bool taken = false;
        for (int i = 0; i < m_listBlocks.GetCount() && !taken; ++i) {
            CString shown;
            m_listBlocks.GetText(i, shown);
            taken = Bare(shown).CompareNoCase(ask.m_strName) == 0;
        }
        if (taken) {
            Say(this, L"图块名称与已有图块重名，请重新输入！");
            continue;
        }
        const CString folder = m_strUserDir + L"\\" + LibraryFolder(m_listLibraries.GetCurSel());
        if (!KV::IsExist(folder) && !KV::MkMDir(folder)) {
            Say(this, L"创建目录错误！");
            FocusSlot();
            return;
        }
        EndDialog(IDOK);
        KV::CreateSlide(folder + L"\\" + ask.m_strName);
        return;
    }
}

void CSymbolshelfDlg::OnDeleteLibrary() {
    if (MessageBox(L"确实要删除此图库吗？", kManagerCaption, MB_YESNO | MB_DEFBUTTON2) != IDYES) {
        FocusSlot();
        return;
    }
    const int library = m_listLibraries.GetCurSel();
    if (library < 0) return;
    if (m_listLibraries.GetItemData(library) == static_cast<DWORD_PTR>(kSystemKind)) {
        Say(this, L"系统图库不能被删除");
        FocusSlot();
        return;
    }
    // Only a folder directly in the user gallery folder whose name begins
    // "ub" is deleted.
    const CString name = LibraryFolder(library);
    const bool inside = name.Left(2).CompareNoCase(kUserFolderPrefix) == 0 && name.Find(L'\\') < 0 &&
                        name.Find(L'/') < 0 && symbolshelf::IsPlainItemName(name) && !m_strUserDir.IsEmpty();
    if (!inside || !KV::DeleteTree(m_strUserDir + L"\\" + name, true)) {
        Say(this, L"删除图库时出错");
        FocusSlot();
        return;
    }
    m_listLibraries.DeleteString(static_cast<UINT>(library));
    if (m_listLibraries.GetCount() > 0) {
        m_listLibraries.SetCurSel(std::min(library, m_listLibraries.GetCount() - 1));
        m_nShownLibrary = -1;
        SimulateLibraryChange();
    } else {
        m_listBlocks.ResetContent();
        ClearSlots();
        UpdateButtons();
    }
    FocusSlot();
}

void CSymbolshelfDlg::OnNewLibrary() {
    for (;;) {
        CAskLibNameDlg ask(nullptr, nullptr);
        ask.m_nMode = CAskLibNameDlg::kLibraryName;
        if (ask.DoModal() != IDOK) {
            FocusSlot();
            return;
        }
        if (!symbolshelf::IsPlainItemName(ask.m_strName)) {
            Say(this, L"名称不能是\".\"或\"..\"，也不能含有控制字符，请重新输入！");
            continue;
        }
        bool taken = false;
        for (int i = 0; i < m_listLibraries.GetCount() && !taken; ++i) {
            CString shown;
            m_listLibraries.GetText(i, shown);
            taken = Bare(shown).CompareNoCase(ask.m_strName) == 0;
        }
        if (taken) {
            Say(this, L"图库名称与已有图库重名，请重新输入！");
            continue;
        }
        if (!CreateDirectory(m_strUserDir + L"\\" + kUserFolderPrefix + ask.m_strName, nullptr)) {
            Say(this, L"创建图库错误！");
            continue;
        }
        const int line = m_listLibraries.AddString(CString(kPrefix) + ask.m_strName);
        m_listLibraries.SetItemData(line, static_cast<DWORD_PTR>(kUserKind));
        m_listLibraries.SetCurSel(line);
        SimulateLibraryChange();
        FocusSlot();
        return;
    }
}

namespace symbolshelf {

bool IsPlainItemName(const CString& name) {
    if (!IsPlainLibraryName(name)) return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] != L'.') return true;
    return false;
}

std::unique_ptr<GalleryManager> MakeGalleryManager(const ManagerRequest& request) {
    return std::make_unique<ShelfManager>(request);
}

} // namespace symbolshelf
