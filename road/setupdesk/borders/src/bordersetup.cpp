// The border setup palette's panes and the commands that add, delete,
// select and insert border styles.
#include "setupdesk/borders/bordersetup.h"

#include "bordericons.h"
#include "setupdesk/borders/borderutil.h"
#include "setupdesk/borders/slidelist.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/texts.h"

#include "commonkit/fileutil.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedpickers.h"
#include "ui/commdlg.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "win/cursor.h"
#include "win/window.h"

#include <cwchar>

// Holds the entities of the latest successful add. OnAddBorder fills it once the catalogue entry
// is in, just before it runs the DL_BorderAdd expression.
AcDbObjectIdArray g_borderSelection;

using namespace setupdesk::borders;

namespace {
// The pane stack, then each pane's heading and slide panel.
constexpr UINT kStackId = 1200;
} // namespace

namespace {

// Paper sizes run from 0 to 4. The same number serves as pane index, page index in m_pages,
// BorderType value and the digit in the folder names A0 to A4, so the order of panes and pages
// must not change.
constexpr int kPaperSizes = 5;
// The pane control's place in the palette and the palette's background.
constexpr int kPaneLeft = 15;
constexpr int kPaneTop = 30;
// Same value as kBackground in slidelist.cpp, so the slide panels blend into the palette.
constexpr COLORREF kBackground = RGB(238, 237, 232);
constexpr int kDeleteButton = 269;

using Dlg = CBorderSetupPanelChildDlg;

// The buttons with their tooltips, left to right.
constexpr struct {
    UINT id;
    // Id of the icon group that ButtonIcons registers and OnInitDialog loads again for the button
    // face.
    UINT icon;
    const wchar_t* tip;
} kButtons[] = {{Dlg::IDC_ADD, kIconAdd, L"添加图框样式"},
                {Dlg::IDC_DELETE, kIconDelete, L"删除图框样式"},
                {Dlg::IDC_MODIFY, kIconModify, L"修改图框样式"},
                {Dlg::IDC_SET_CURRENT, kIconSetCurrent, L"置为当前"},
                {Dlg::IDC_PREVIEW, kIconPreview, L"预览"}};

// Makes one icon group resource per row of kButtons, under the id that LoadIcon asks for later. A
// new button therefore needs a row in the table and image bytes for its icon id, but no resource
// script.
std::vector<platform::BinaryResource> ButtonIcons() {
    std::vector<platform::BinaryResource> icons;
    for (const auto& button : kButtons)
        icons.push_back({.type = RT_GROUP_ICON,
                         .name = MAKEINTRESOURCE(button.icon),
                         .bytes = BorderButtonIcon(button.icon)});
    return icons;
}

// Lays the buttons out in one row, in dialog units: 22 wide and 26 apart, so they start at 15, 41,
// 67, 93 and 119. The last one ends at 141, inside the template's width of 169; a sixth would end
// at 167.
std::vector<platform::DialogControlTemplate> ButtonControls() {
    std::vector<platform::DialogControlTemplate> controls;
    short x = 15;
    for (const auto& button : kButtons) {
        controls.push_back({button.id,
                            L"Button",
                            L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON,
                            {x, 4, 22, 20}});
        x = static_cast<short>(x + 26);
    }
    return controls;
}

// Registers the dialog template, the style menu and the icons during static initialisation, so
// they exist before a dialog can be constructed. The two helper functions read kButtons, which is
// constexpr and therefore ready by then.
const platform::ResourceRegistration kResources({
    .dialogs = {{.id = Dlg::IDD,
                 .caption = L"",
                 .style = WS_CHILD | DS_CONTROL,
                 .rect = {0, 0, 169, 285},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = ButtonControls()}},
    .menus = {{.id = Dlg::IDR_STYLE_MENU,
               .items = {{.text = L"图框",
                          .flags = MF_POPUP,
                          .popup = {{.text = L"修改绘图区域", .id = Dlg::ID_MODIFY_DRAW_AREA},
                                    {.text = L"修改\"共X页\"位置", .id = Dlg::ID_MODIFY_TOTAL_PAGE},
                                    {.text = L"修改\"第X页\"位置", .id = Dlg::ID_MODIFY_PAGE_INDEX},
                                    {.text = L"修改桩号范围位置", .id = Dlg::ID_MODIFY_STAKE_RANGE},
                                    {.flags = MF_SEPARATOR},
                                    {.text = L"删除", .id = Dlg::ID_DELETE},
                                    {.text = L"置为当前", .id = Dlg::ID_SET_CURRENT},
                                    {.text = L"绘制", .id = Dlg::ID_DRAW},
                                    {.flags = MF_SEPARATOR},
                                    {.text = L"重置", .id = Dlg::ID_RESET}}}}}},
    .binaries = ButtonIcons(),
});

// Finds the module from the address of a function compiled into it. When this code runs in a DLL,
// asking for the process's own module would give the host program, which lacks these resources.
HINSTANCE ThisModule() {
    return platform::ModuleFromAddress(
        reinterpret_cast<const void*>(&CBorderSetupPanelChildDlg::IsValidStyleName));
}

// Copies text into a fixed field of width characters and cuts what doesn't fit. wcsncpy leaves no
// terminator when the text fills the space, hence the explicit zero: a field of 8 keeps at most 7
// characters. The width must be at least 1.
void CopyField(wchar_t* field, size_t width, const wchar_t* text) {
    wcsncpy(field, text, width - 1);
    field[width - 1] = 0;
}

} // namespace

// The two slide messages come from the CSlideListPanel windows, which send them to their parent.
// They arrive here because OnInitDialog creates the panels as children of this dialog and not of
// the stack.
BEGIN_MESSAGE_MAP(CBorderSetupPanelChildDlg, CAcUiDialog)
ON_BN_CLICKED(CBorderSetupPanelChildDlg::IDC_ADD, &CBorderSetupPanelChildDlg::OnAddBorder)
ON_BN_CLICKED(CBorderSetupPanelChildDlg::IDC_DELETE, &CBorderSetupPanelChildDlg::OnDeleteBorder)
ON_BN_CLICKED(CBorderSetupPanelChildDlg::IDC_MODIFY, &CBorderSetupPanelChildDlg::OnModifyMenu)
ON_BN_CLICKED(CBorderSetupPanelChildDlg::IDC_SET_CURRENT, &CBorderSetupPanelChildDlg::OnSetCurrentBorder)
ON_BN_CLICKED(CBorderSetupPanelChildDlg::IDC_PREVIEW, &CBorderSetupPanelChildDlg::OnPreviewBorder)
ON_MESSAGE(CBorderSetupPanelChildDlg::kSlideDoubleClick, &CBorderSetupPanelChildDlg::OnSlideDoubleClick)
ON_MESSAGE(CBorderSetupPanelChildDlg::kSlideRightClick, &CBorderSetupPanelChildDlg::OnSlideRightClick)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CBorderSetupPanelChildDlg::OnAcadKeepFocus)
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CBorderSetupPanelChildDlg::CBorderSetupPanelChildDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, ThisModule()), m_panes(std::make_unique<CStackedWndCtrl>()) {
    // Without the application info the folder stays empty, and the paths built from it begin at
    // \图框.
    if (g_pVorlAppInfo) m_strFolder = g_pVorlAppInfo->UserSettingsDir();
}

// Frees the catalogue entries that m_pages holds as raw pointers. The stack goes afterwards with
// its unique_ptr and deletes its headings and panels itself.
CBorderSetupPanelChildDlg::~CBorderSetupPanelChildDlg() {
    BorderPub::FreeConfFile(m_pages);
}

// Gives the slide panel of a paper size, or null when no such pane exists, as before OnInitDialog
// has filled the stack. The cast holds because OnInitDialog puts a CSlideListPanel into each pane
// it adds.
CSlideListPanel* CBorderSetupPanelChildDlg::Panel(int paperSize) const {
    if (paperSize < 0 || paperSize >= m_panes->GetPaneCount()) return nullptr;
    return static_cast<CSlideListPanel*>(m_panes->GetPane(paperSize).content);
}

// Builds the path of a style's file: folder D:\cfg, paper size 3 and std.dwg give
// D:\cfg\图框\A3\std.dwg.
CString CBorderSetupPanelChildDlg::StyleFile(int paperSize, const wchar_t* fileName) const {
    CString path;
    path.Format(L"%s\\图框\\A%d\\%s", m_strFolder.GetString(), paperSize, fileName);
    return path;
}

// Fills the stack from the catalogue. It also works without a window: the steps that need a handle
// are guarded by GetSafeHwnd, while panes and items are made either way. It may run again, since
// the old pages and panes are dropped first and the stack window and tooltip are created only
// once.
BOOL CBorderSetupPanelChildDlg::OnInitDialog() {
    SetDialogName(L"setupdesk::CBorderSetupPanelChildDlg");
    if (GetSafeHwnd()) CAcUiDialog::OnInitDialog();
    BorderPub::FreeConfFile(m_pages);
    // Returns before RemoveAll, so a catalogue that can't be read leaves the existing panes in
    // place.
    if (!BorderPub::LoadConfFile(m_pages)) return FALSE;
    m_panes->RemoveAll();
    CRect area;
    if (GetSafeHwnd()) {
        GetClientRect(&area);
        // Below the row of buttons.
        if (CWnd* button = GetDlgItem(static_cast<int>(kButtons[0].id))) {
            CRect rect;
            button->GetWindowRect(&rect);
            // GetWindowRect answers in screen coordinates, while the stack is placed in the
            // dialog's client coordinates.
            ScreenToClient(&rect);
            area.top = rect.bottom + 4;
        }
        if (!m_panes->GetSafeHwnd())
            m_panes->Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area, this, kStackId);
    }
    // Stops at the shorter of the two counts, so a catalogue with fewer pages gives fewer panes.
    // Control ids go in pairs after the stack's 1200: page 0 gets 1201 and 1202, page 4 gets 1209
    // and 1210.
    for (int p = 0; p < kPaperSizes && p < m_pages.GetSize(); ++p) {
        const BORDER_PAGE* page = m_pages[p];
        auto heading = std::make_unique<CRubricButton>();
        auto panel = std::make_unique<CSlideListPanel>();
        // The 1 by 1 rectangles are placeholders; RecalcLayout sets the real places when the pane
        // is added. The panel is created without WS_VISIBLE for the same reason, as the layout
        // shows only the open pane's content.
        if (m_panes->GetSafeHwnd()) {
            heading->Create(page->Name, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 1, 1),
                            m_panes.get(), kStackId + 1 + 2 * p);
            // The panel tells this dialog of its clicks.
            panel->Create(WS_CHILD, CRect(0, 0, 1, 1), this, kStackId + 2 + 2 * p);
        }
        for (int i = 0; i < page->Items.GetSize(); ++i) {
            const BORDER_ITEM* item = page->Items[i];
            CString slide;
            // The folder is the page's Name here, but A plus the paper size in StyleFile. The two
            // meet only while page 3 is named A3, and so on.
            slide.Format(L"%s\\图框\\%s\\%s", m_strFolder.GetString(), page->Name, item->SldFileName);
            panel->AddItem(slide, item->Name);
            // The catalogue marks the style in use with the text "1".
            if (wcscmp(item->Using, L"1") == 0) panel->SetCurrentItem(i);
        }
        // Ownership passes to the stack, which deletes both objects in RemoveAll.
        m_panes->AddPane(heading.release(), panel.release());
    }
    // AddPane opens the pane it adds, so the last page is open at this point. This switches to the
    // remembered paper size; a size without a pane leaves the last one open.
    m_panes->OpenPane(m_nPaperSize);
    if (GetSafeHwnd()) {
        for (const auto& button : kButtons)
            if (CWnd* control = GetDlgItem(static_cast<int>(button.id)))
                control->SendMessage(
                    BM_SETIMAGE, IMAGE_ICON,
                    reinterpret_cast<LPARAM>(LoadIcon(ThisModule(), MAKEINTRESOURCE(button.icon))));
    }
    // The check for an existing tooltip window keeps a second run from adding the tools twice.
    if (GetSafeHwnd() && !m_toolTip.GetSafeHwnd() && m_toolTip.Create(this)) {
        for (const auto& button : kButtons)
            if (CWnd* control = GetDlgItem(static_cast<int>(button.id)))
                m_toolTip.AddTool(control, button.tip);
        m_toolTip.Activate(TRUE);
    }
    return TRUE;
}

// Reads the tip back from the tooltip control. The text is empty when the dialog, the button or
// the tooltip has no window.
CString CBorderSetupPanelChildDlg::ButtonTip(UINT id) const {
    CString text;
    CWnd* control = GetSafeHwnd() ? GetDlgItem(static_cast<int>(id)) : nullptr;
    if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
    return text;
}

// Brings one panel in line after the catalogue file has changed. It reloads m_pages, which
// invalidates BORDER_PAGE and BORDER_ITEM pointers taken earlier, and then alters the single slide
// concerned instead of rebuilding the pane. The file must be updated before the call. An unknown
// value of how only reloads the pages.
void CBorderSetupPanelChildDlg::RefreshPane(int paperSize, int how) {
    BorderPub::FreeConfFile(m_pages);
    if (!BorderPub::LoadConfFile(m_pages)) return;
    CSlideListPanel* panel = Panel(paperSize);
    if (!panel || paperSize >= m_pages.GetSize()) return;
    const BORDER_PAGE* page = m_pages[paperSize];
    switch (how) {
    case kAdded: {
        // With no name given, the item takes its name from the slide file: std.sld shows as std.
        panel->AddItem(StyleFile(paperSize, m_strBorderName + L".sld"), nullptr);
        // The new style is taken to be the last entry of its page, matching the slide just
        // appended to the panel.
        const int last = static_cast<int>(page->Items.GetSize()) - 1;
        if (last >= 0 && wcscmp(page->Items[last]->Using, L"1") == 0)
            panel->SetCurrentItem(panel->GetItemCount() - 1);
        break;
    }
    case kDeleted:
        // Removes the selected slide, so the selection must still rest on the deleted style.
        // OnDeleteBorder took its catalogue index from that same selection.
        panel->RemoveItem(panel->GetSelection());
        break;
    case kRedefined: {
        // The selection is read first because ReplaceItem resets it to 0. ReplaceItem also puts in
        // a new item without the old one's current mark, so the mark is set again when the
        // catalogue names this style as the one in use.
        const int selected = panel->GetSelection();
        if (selected < 0 || selected >= page->Items.GetSize()) break;
        panel->ReplaceItem(selected, StyleFile(paperSize, m_strBorderName + L".sld"));
        if (selected == BorderPub::GetUsingIndex(static_cast<BorderType>(paperSize)))
            panel->SetCurrentItem(selected);
        break;
    }
    default:
        break;
    }
}

// A style's name becomes a file name in StyleFile and part of a LISP string in OnAddBorder, so
// path separators, "..", quotes, wildcards and control characters are refused, as are null and
// empty names. "v1.2" passes; "a..b" and "a/b" don't.
bool CBorderSetupPanelChildDlg::IsValidStyleName(const wchar_t* name) {
    if (!name || !*name) return false;
    if (wcsstr(name, L"..")) return false;
    for (const wchar_t* c = name; *c; ++c) {
        if (*c < 0x20 || *c == 0x7f) return false;
        if (wcschr(L"\\/<>:\"|?*", *c)) return false;
    }
    return true;
}

// The opening checks of the commands that work in the drawing: a document must be open and no
// command may be unfinished. Afterwards m_nPaperSize follows the open pane; with no pane open it
// keeps its last value.
bool CBorderSetupPanelChildDlg::CommonOpening() {
    if (!acDocManager->curDocument()) {
        ShowBox(L"没有打开图形文件！", L"X");
        return false;
    }
    if (DL::UnCompleteCMDExist(false)) return false;
    const int expanded = m_panes->GetOpenPane();
    if (expanded >= 0 && expanded < kPaperSizes) m_nPaperSize = expanded;
    return true;
}

// Copies the selected entry instead of handing out a pointer, so the caller's item survives the
// reload in RefreshPane. On failure item is untouched, but index may already hold the panel's
// selection.
bool CBorderSetupPanelChildDlg::SelectedStyle(BORDER_ITEM& item, int& index) const {
    if (m_nPaperSize < 0 || m_nPaperSize >= m_pages.GetSize()) return false;
    const CSlideListPanel* panel = Panel(m_nPaperSize);
    if (!panel) return false;
    index = panel->GetSelection();
    const BORDER_PAGE* page = m_pages[m_nPaperSize];
    if (index < 0 || index >= page->Items.GetSize()) return false;
    item = *page->Items[index];
    return true;
}

// Asks for the drawing area and the three text points and stores them in m_manager, then settles
// the name. Cancelling any prompt returns false with the manager partly filled, so MakeBorder must
// not follow a false result. With askName false the name already in m_strBorderName is used.
bool CBorderSetupPanelChildDlg::DefineBorderPoints(bool askName) {
    Tarvel::CAcUiPrPoint topLeft(L"请选择图框有效绘图区域左上角", nullptr);
    topLeft.setAllowNone(true);
    if (topLeft.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    m_ptTopLeft = topLeft.value();
    // The first corner is passed in as the base from which the opposite corner is picked.
    Tarvel::CAcUiPrCorner bottomRight(L"请选择图框有效绘图区域右下角", nullptr, m_ptTopLeft);
    if (bottomRight.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    m_ptBottomRight = bottomRight.value();
    m_manager.SetBorderType(static_cast<BorderType>(m_nPaperSize), false, L"");
    m_manager.SetDrawArea(m_ptTopLeft, m_ptBottomRight);

    struct TextPoint {
        const wchar_t* message;
        void (CBorderManager::*set)(const AcGePoint3d&);
    };
    // Pairs a prompt with the setter that takes its point, so one loop handles the three. A
    // further text point needs only a row here and a setter of the same signature.
    const TextPoint texts[] = {{L"请选择总页数文字插入点", &CBorderManager::SetTotalPagePt},
                               {L"请选择页码文字插入点", &CBorderManager::SetPageIndexPt},
                               {L"请选择桩号范围文字插入点", &CBorderManager::SetStkRangePt}};
    for (const TextPoint& t : texts) {
        Tarvel::CAcUiPrPoint point(t.message, nullptr);
        point.setAllowNone(true);
        if (point.go() != Tarvel::CAcUiPrBase::kNormal) return false;
        (m_manager.*t.set)(point.value());
    }

    if (askName) {
        // Asks until a name passes both checks or the prompt is cancelled. m_strBorderName changes
        // only after that, so a refused name never reaches it.
        for (;;) {
            Tarvel::CAcUiPrString prompt(L"请输入图框名称", false);
            if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
            CString name = prompt.value();
            if (name.IsEmpty()) continue;
            if (!IsValidStyleName(name)) {
                acutPrintf(L"\n图框名称不能含有路径符号、\"..\"、控制字符或 <>:\"|?* 中的字符，请重新输入。");
                continue;
            }
            // Compared within this paper size only and without regard to case: "Std" collides with
            // "std", since both would name the same file on Windows.
            if (StyleNameTaken(m_nPaperSize, name)) {
                acutPrintf(L"\n和已有图框重名，请重新操作。");
                continue;
            }
            m_strBorderName = name;
            break;
        }
    }
    m_manager.SetBorderName(m_strBorderName);
    return true;
}

// Adds a style in a fixed order: pick entities, ask for points and name, build the border, enter
// it in the catalogue, then run the LISP function. A failure at one step skips the later ones.
// Every exit after the selection posts the command prompt again, because the prompts have used the
// command line.
void CBorderSetupPanelChildDlg::OnAddBorder() {
    if (!CommonOpening()) return;
    Tarvel::CAcSelSet selection;
    Tarvel::CAcSelSet::SelSetStatus status = selection.userSelect(L"\n请选择要作为图框的实体或<从文件导入>:");
    // An empty selection means import from a file: the chosen drawing becomes the active document
    // and all its entities are taken.
    if (status == Tarvel::CAcSelSet::kEmpty) {
        if (!OpenSourceDrawing()) {
            acedPostCommandPrompt();
            return;
        }
        status = selection.allSelect();
        if (status != Tarvel::CAcSelSet::kSelected) {
            ShowBox(L"文件中没有找到任何图元，请检查。", L"X");
            acedPostCommandPrompt();
            return;
        }
    }
    // Catches what is neither a selection nor the import, such as a cancelled pick.
    if (status != Tarvel::CAcSelSet::kSelected) {
        acedPostCommandPrompt();
        return;
    }
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    // The order matters: MakeBorder uses the points and the name that DefineBorderPoints has just
    // stored, and is skipped when that returns false.
    if (!DefineBorderPoints(true) || !m_manager.MakeBorder(ids)) {
        acedPostCommandPrompt();
        return;
    }
    acutPrintf(L"\n提示：图框定义成功。\n");
    // For the name std on paper size 3 the entry gets Type A3, files std.dwg and std.sld, and
    // Using "0", so a new style doesn't replace the one in use.
    BORDER_ITEM item;
    CString text;
    text.Format(L"A%d", m_nPaperSize);
    CopyField(item.Type, 8, text);
    CopyField(item.Name, 256, m_strBorderName);
    CopyField(item.DwgFileName, 256, m_strBorderName + L".dwg");
    CopyField(item.SldFileName, 256, m_strBorderName + L".sld");
    CopyField(item.Using, 2, L"0");
    if (!BorderPub::InsertItem(static_cast<BorderType>(m_nPaperSize), &item)) {
        acedPostCommandPrompt();
        return;
    }
    g_borderSelection = ids;
    CadView::CCadView::SetCurrentView(m_manager.GetPointBottomLeft(), m_manager.GetPointTopRight(), 1);
    // Skipped while a command is unfinished; the style is in the catalogue by then. The function
    // gets one string with three parts, so std on A3 begins "std 3" and ends with the value of
    // kAdded. The name check has already ruled out quotes and backslashes, which would end or
    // alter that string.
    if (!DL::UnCompleteCMDExist(true)) {
        CString expression;
        expression.Format(L"(DL_BorderAdd \"%s %d %d\")", m_strBorderName.GetString(), m_nPaperSize,
                          static_cast<int>(kAdded));
        DL::RunLspCmd(expression);
    }
    acedPostCommandPrompt();
}

// Deletes the selected style from the catalogue, the disk and the panel, in that order. It syncs
// the paper size itself instead of calling CommonOpening, as it needs no open drawing.
void CBorderSetupPanelChildDlg::OnDeleteBorder() {
    const int expanded = m_panes->GetOpenPane();
    if (expanded >= 0 && expanded < kPaperSizes) m_nPaperSize = expanded;
    BORDER_ITEM item;
    int index = -1;
    if (!SelectedStyle(item, index)) return;
    CWnd* button = GetSafeHwnd() ? GetDlgItem(kDeleteButton) : nullptr;
    // Disabled until the work is done, so a second click can't start another deletion meanwhile.
    if (button) button->EnableWindow(FALSE);
    // Can't be null here, since SelectedStyle has already found this panel.
    CSlideListPanel* panel = Panel(m_nPaperSize);
    const auto type = static_cast<BorderType>(m_nPaperSize);
    // The last remaining style of a paper size is kept, so there is always one left to be current.
    if (panel->GetItemCount() > 1 && index < panel->GetItemCount()) {
        // Read before the deletion, because removing an entry shifts the indices behind it.
        const int inUse = BorderPub::GetUsingIndex(type);
        CString deleted;
        if (BorderPub::DeleteItem(type, index, deleted)) {
            // The files are the entry's own; a catalogue changed behind the
            // palette's back names another entry, whose files stay.
            if (deleted.CompareNoCase(item.Name) == 0) {
                DeleteStyleFile(StyleFile(m_nPaperSize, item.SldFileName), item.SldFileName);
                DeleteStyleFile(StyleFile(m_nPaperSize, item.DwgFileName), item.DwgFileName);
            }
            RefreshPane(m_nPaperSize, kDeleted);
            // When the style in use was deleted, the first one takes over in both the panel and
            // the catalogue. With style 2 in use, deleting 2 makes 0 current, while deleting 1
            // leaves the mark on its item.
            if (index == inUse) {
                panel->SetCurrentItem(0);
                BorderPub::SetCurrentUse(type, 0);
            }
        }
    }
    if (button) button->EnableWindow(TRUE);
}

void CBorderSetupPanelChildDlg::OnSetCurrentBorder() {
    const int expanded = m_panes->GetOpenPane();
    if (expanded >= 0 && expanded < kPaperSizes) m_nPaperSize = expanded;
    CSlideListPanel* panel = Panel(m_nPaperSize);
    if (!panel) return;
    const int selected = panel->GetSelection();
    if (selected < 0 || selected >= panel->GetItemCount()) return;
    // -1 stands for the panel's own selection, the same index that goes to the catalogue next.
    panel->SetCurrentItem(-1);
    BorderPub::SetCurrentUse(static_cast<BorderType>(m_nPaperSize), selected);
}

// Serves the preview button, the menu's draw command and a double click on a slide. For slide 1 of
// A3 it runs (DL_DrawBorder "3 1").
void CBorderSetupPanelChildDlg::OnPreviewBorder() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    if (!CommonOpening()) return;
    CSlideListPanel* panel = Panel(m_nPaperSize);
    if (!panel) return;
    CString expression;
    expression.Format(L"(DL_DrawBorder \"%d %d\")", m_nPaperSize, panel->GetSelection());
    DL::RunLspCmd(expression);
}

// Makes the user's chosen drawing the active document and returns true once it is. A cancelled
// file dialog returns false without a message; a failed open shows the error code.
bool CBorderSetupPanelChildDlg::OpenSourceDrawing() {
    if (DL::UnCompleteCMDExist(false)) return false;
    CFileDialog dialog(TRUE, L"dwg", nullptr, OFN_HIDEREADONLY, L"图形(*.dwg)|*.dwg||");
    if (dialog.DoModal() != IDOK) return false;
    const CString path = dialog.GetPathName();
    // A drawing that is already open is activated, not opened a second time.
    if (AcApDocument* open = FindOpenDocument(path)) {
        acDocManager->activateDocument(open);
        return true;
    }
    const Acad::ErrorStatus es = acDocManager->appContextOpenDocument(path);
    if (es != Acad::eOk) {
        CString text;
        text.Format(L"\n打开文件:%s时发生错误，错误原因:%d。", path.GetString(), static_cast<int>(es));
        ShowBox(text, L"X");
        return false;
    }
    return true;
}

CBorderSetupPalette::CBorderSetupPalette() : m_panel(std::make_unique<CBorderSetupPanelChildDlg>()) {}

// The window is destroyed while the panel object is still complete, so its own handlers can run.
CBorderSetupPalette::~CBorderSetupPalette() {
    if (m_panel->GetSafeHwnd()) m_panel->DestroyWindow();
}

// The palette window must exist first, as it is the panel's parent. If the panel fails, FALSE is
// returned with the palette window already created.
BOOL CBorderSetupPalette::Create(DWORD style, LPCTSTR name, CWnd* parent, DWORD paletteStyle) {
    if (!CAdUiPalette::Create(style, name, parent, paletteStyle)) return FALSE;
    return m_panel->Create(CBorderSetupPanelChildDlg::IDD, this);
}

// The framework may take the focus only while the palette set floats; a palette without a set
// answers false.
bool CBorderSetupPalette::CanFrameworkTakeFocus() const {
    const CAdUiPaletteSet* set = GetPaletteSet();
    return set && set->IsFloating();
}

// ---- the style menu and the slide messages -----------------------------------------

LRESULT CBorderSetupPanelChildDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE asks AutoCAD to leave the keyboard focus with the palette instead of taking it back for
    // the drawing.
    return TRUE;
}

void CBorderSetupPanelChildDlg::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    // Keeps a margin of kPaneLeft on both sides and runs to the bottom edge: a 300 by 500 dialog
    // gives a stack of 270 by 470. RecalcLayout in slidelist.cpp relies on this offset.
    m_panes->MoveWindow(kPaneLeft, kPaneTop, cx - 2 * kPaneLeft, cy - kPaneTop);
}

void CBorderSetupPanelChildDlg::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
}

void CBorderSetupPanelChildDlg::OnModifyMenu() {
    ShowStyleMenu(true);
}

// Shows the style menu at the cursor and runs the chosen command. The modify button asks for the
// short form without delete, set current and draw; a right click on a slide gets the full menu.
void CBorderSetupPanelChildDlg::ShowStyleMenu(bool modifyOnly) {
    CMenu menu;
    {
        // Points resource lookup at this module for the load only; the scope ends before the menu
        // is shown.
        platform::ResourceModuleScope scope(ThisModule());
        if (!menu.LoadMenu(IDR_STYLE_MENU)) return;
    }
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (modifyOnly) {
        for (UINT id : {ID_DELETE, ID_SET_CURRENT, ID_DRAW})
            popup->DeleteMenu(id, MF_BYCOMMAND);
        // The separators left without a neighbour go too.
        for (int i = popup->GetMenuItemCount() - 1; i >= 0; --i) {
            const bool separator =
                (popup->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
            const bool next =
                i + 1 < popup->GetMenuItemCount() &&
                (popup->GetMenuState(static_cast<UINT>(i + 1), MF_BYPOSITION) & MF_SEPARATOR) != 0;
            if (separator && (next || i == 0 || i + 1 == popup->GetMenuItemCount()))
                popup->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
        }
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND, and 0 when the menu is
    // dismissed. The popup belongs to menu, which must live until this returns.
    const UINT chosen = static_cast<UINT>(
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, this));
    if (chosen) RunStyleCommand(chosen);
}

// Maps a menu id to its handler and tells whether the id was known. True doesn't mean that the
// command succeeded, as the handlers return nothing.
bool CBorderSetupPanelChildDlg::RunStyleCommand(UINT id) {
    switch (id) {
    case ID_MODIFY_DRAW_AREA:
        OnModifyDrawArea();
        return true;
    case ID_MODIFY_TOTAL_PAGE:
        OnModifyTotalPagePt();
        return true;
    case ID_MODIFY_PAGE_INDEX:
        OnModifyPageIndexPt();
        return true;
    case ID_MODIFY_STAKE_RANGE:
        OnModifyStkRangePt();
        return true;
    case ID_DELETE:
        OnDeleteBorder();
        return true;
    case ID_SET_CURRENT:
        OnSetCurrentBorder();
        return true;
    case ID_DRAW:
        OnPreviewBorder();
        return true;
    case ID_RESET:
        OnResetBorder();
        return true;
    default:
        return false;
    }
}

LRESULT CBorderSetupPanelChildDlg::OnSlideDoubleClick(WPARAM, LPARAM) {
    // The message's slide index isn't needed: the first press of the double click has already
    // selected that slide.
    OnPreviewBorder();
    return 0;
}

LRESULT CBorderSetupPanelChildDlg::OnSlideRightClick(WPARAM, LPARAM) {
    // The panel selects the slide under the cursor before it sends this message, so the menu's
    // commands act on the slide that was right-clicked.
    ShowStyleMenu(false);
    return 0;
}
