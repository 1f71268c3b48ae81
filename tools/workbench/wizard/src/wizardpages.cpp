// The wizard's four pages.
#include "workbench/wizard/dtmanager.h"
#include "workbench/wizard/wizard.h"

#include "commonkit/browsefolder.h"
#include "roadstore/curprj.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commdlg.h"
#include "ui/menu.h"
#include "win/msgbox.h"

namespace {

// Collects the user's choices on four child pages and stores them in the manager that the frame
// and the worker read. Page 1 stores the company and the chain file, page 2 the source files, and
// page 3 the target folder; page 3 also polls progress and results on its own timer, while page 4
// only shows text. Page 2 builds its grid from the manager and writes each edit back, so the
// manager and not the grid holds the values. The frame resets and checks this state between pages,
// so what a page shows must have reached the manager before Next.
constexpr const wchar_t* kNoChainFile = L"没有断链文件";
constexpr const wchar_t* kFileCaption = L"文件";
// OFN_NOCHANGEDIR keeps the process's current folder as it was, which matters inside a host
// program. OFN_FILEMUSTEXIST refuses a typed name that does not exist.
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;
constexpr double kGridDivider = 0.2;
constexpr int kPathColumnWidth = 600;
constexpr int kFullProgress = 100;

// These captions are also keys: StoreValue and BrowseKindOf tell what a row stands for by the
// caption of its category. The grid and the lookups must go on using the same constants, and no
// two categories may share a text.
constexpr const wchar_t* kTdlCategory = L"天正数据文件";
constexpr const wchar_t* kHdmCategory = L"纬地横断自然标高(*.hdm)";
constexpr const wchar_t* kHintDmxCategory = L"纬地纵断自然标高(*.dmx)";
constexpr const wchar_t* kModeCategory = L"高程模式";
constexpr const wchar_t* kEicadHdxCategory = L"Eicad横断面地面线文件(*.hdx)";
constexpr const wchar_t* kEicadDmxCategory = L"Eicad纵地面线文件(*.dmx)";
constexpr const wchar_t* kEicadSqxCategory = L"Eicad竖曲线文件(*.sqx)";
// The position is the mode number given to SetElevMode, 0 to 2, so the order must not change on
// its own.
constexpr const wchar_t* kModeTexts[] = {L"绝对高程", L"相对中桩", L"相对前点"};

// The institute's captions are put together on each call from the shared name, so that the grid,
// the lookup and the dialog filter get the same text.
CString InstituteCategory(const wchar_t* what) {
    return CString(workbench::kInstituteName) + what;
}
CString InstituteHdx() {
    return InstituteCategory(L"横断自然标高(*.hdx)");
}
CString InstituteZdx() {
    return InstituteCategory(L"纵断自然标高(*.zdx)");
}

bool SameCaption(const CString& caption, const CString& other) {
    return caption.CompareNoCase(other) == 0;
}

// The pages swallow this key. A child dialog would otherwise take Escape as its own cancel and
// close inside the frame, leaving an empty area.
bool IsEscape(const MSG* msg) {
    return msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
}

// Climbs to the top-level item; a category passed in is returned itself. The item must not be
// null.
CXTPPropertyGridItem* CategoryOf(CXTPPropertyGridItem* item) {
    while (item->GetParentItem() != nullptr)
        item = item->GetParentItem();
    return item;
}

// The item's place among its parent's children, from 0; -1 without a parent.
int ChildIndex(CXTPPropertyGridItem* item) {
    CXTPPropertyGridItem* parent = item->GetParentItem();
    if (parent == nullptr) return -1;
    for (int i = 0; i < parent->GetChildCount(); ++i)
        if (parent->GetChild(i) == item) return i;
    return -1;
}

// Tells file rows from categories: \"文件2\" matches, while \"天正数据文件\" does not, as the word stands
// at its end. No selection gives false.
bool BeginsWithFile(const CXTPPropertyGridItem* item) {
    return item != nullptr && item->GetCaption().Left(CString(kFileCaption).GetLength()) == kFileCaption;
}

// A source file's item: an edit field with a browse button that asks the
// page for the file dialog of its category.
class CDTFileItem : public CXTPPropertyGridItem {
public:
    // Needs the page for its browse button. The page holds the grid as a member, so it outlives
    // the items that point back to it.
    CDTFileItem(CDTStepFileChooseDlg* page, LPCTSTR caption, LPCTSTR value)
        : CXTPPropertyGridItem(caption, value), m_page(page) {
        SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
    }

protected:
    // The base handler is not called; the page's file dialog takes its place.
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) override { m_page->BrowseItem(this); }

private:
    CDTStepFileChooseDlg* m_page;
};

// The open-file dialog of a category: default extension and filter.
struct BrowseKind {
    CString extension;
    CString filter;
};

// Goes by category and not by extension, because .hdx and .dmx each occur with two companies. It
// returns false and leaves kind as it was for other categories, such as the elevation mode.
bool BrowseKindOf(const CString& category, BrowseKind& kind) {
    if (SameCaption(category, kTdlCategory))
        kind = {L".xls", L"天正数据文件(*.xls)|*.xls|"};
    else if (SameCaption(category, kHdmCategory))
        kind = {L".hdm", L"纬地横断自然标高(*.hdm)|*.hdm|"};
    else if (SameCaption(category, kHintDmxCategory))
        kind = {L".dmx", L"纬地纵断自然标高(*.dmx)|*.dmx|"};
    else if (SameCaption(category, InstituteHdx()))
        kind = {L".hdx", InstituteHdx() + L"|*.hdx|"};
    else if (SameCaption(category, InstituteZdx()))
        kind = {L".zdx", InstituteZdx() + L"|*.zdx|"};
    else if (SameCaption(category, kEicadHdxCategory))
        kind = {L".hdx", L"Eicad横断面地面线文件hdx(*.hdx)|*.hdx|"};
    else if (SameCaption(category, kEicadDmxCategory))
        kind = {L".dmx", L"Eicad纵地面线文件(*.dmx)|*.dmx|"};
    else if (SameCaption(category, kEicadSqxCategory))
        kind = {L".sqx", L"Eicad竖曲线文件(*.sqx)|*.sqx|"};
    else
        return false;
    return true;
}

// The second entry of a pair: appended while only the first is listed.
void StoreSecond(CDTManager& manager, const CString& value) {
    // With one entry listed, the appended value lands at index 1. Otherwise index 1 is
    // overwritten, so that editing the row twice doesn't make the list grow.
    if (manager.GetFileCount() == 1)
        manager.AddFile(value);
    else
        manager.SetFile(1, value);
}

CString ProjectFolder() {
    CString folder;
    DL::GetCurPrjDir(folder);
    return folder;
}

} // namespace

// ---------------------------------------------------------------------------
// Page 1

BEGIN_MESSAGE_MAP(CDTStepComChooseDlg, CAdUiBaseDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDTStepComChooseDlg::OnAcadKeepFocus)
ON_COMMAND_RANGE(CDTStepComChooseDlg::IDC_COMPANY_TDL, CDTStepComChooseDlg::IDC_COMPANY_EICAD,
                 &CDTStepComChooseDlg::OnCompany)
ON_BN_CLICKED(CDTStepComChooseDlg::IDC_USE_CHAIN, &CDTStepComChooseDlg::OnUseChain)
ON_BN_CLICKED(CDTStepComChooseDlg::IDC_BROWSE_CHAIN, &CDTStepComChooseDlg::OnBrowseChain)
END_MESSAGE_MAP()

CDTStepComChooseDlg::CDTStepComChooseDlg(CWnd* parent)
    : CAdUiBaseDialog(IDD, parent, workbench::ModuleInstance()) {}

LRESULT CDTStepComChooseDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Handled here, ahead of the base class, because the dialog's own key handling would turn Escape
// into a cancel command.
BOOL CDTStepComChooseDlg::PreTranslateMessage(MSG* msg) {
    if (IsEscape(msg)) return TRUE;
    return CAdUiBaseDialog::PreTranslateMessage(msg);
}

void CDTStepComChooseDlg::DoDataExchange(CDataExchange* dx) {
    CAdUiBaseDialog::DoDataExchange(dx);
    // Yields the position within the radio group, counted from 0, which serves directly as the
    // company number.
    DDX_Radio(dx, IDC_COMPANY_TDL, m_nCompany);
    DDX_Check(dx, IDC_USE_CHAIN, m_bUseChain);
    DDX_Text(dx, IDC_CHAIN_FILE, m_strChainFile);
}

// The base call fills the controls from the members. The manager then gets the default company, so
// that a user who clicks no radio button still has one set.
BOOL CDTStepComChooseDlg::OnInitDialog() {
    CAdUiBaseDialog::OnInitDialog();
    GetDTManager().SetCompany(m_nCompany);
    // Plays a click on the tick box so that OnUseChain sets the enabled state and the placeholder.
    // The message only notifies and does not change the tick.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_USE_CHAIN, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(IDC_USE_CHAIN)->m_hWnd));
    return TRUE;
}

void CDTStepComChooseDlg::OnCompany(UINT id) {
    // The ids must follow one another in company order: the third button is IDC_COMPANY_TDL + 2
    // and gives 2, the institute.
    m_nCompany = static_cast<int>(id) - IDC_COMPANY_TDL;
    GetDTManager().SetCompany(m_nCompany);
}

// Keeps the edit, its browse button and the manager in step with the tick box. A real path stays
// in the edit when the box is unticked, so ticking it again brings it back into use.
void CDTStepComChooseDlg::OnUseChain() {
    UpdateData(TRUE);
    const BOOL checked = m_bUseChain != 0;
    GetDlgItem(IDC_CHAIN_FILE)->EnableWindow(checked);
    GetDlgItem(IDC_BROWSE_CHAIN)->EnableWindow(checked);
    // The placeholder is cleared on ticking, so that it isn't taken for a file name. On unticking
    // it is shown only if the edit is empty, and m_strChainFile itself stays empty.
    if (checked && m_strChainFile.CompareNoCase(kNoChainFile) == 0) {
        m_strChainFile.Empty();
        SetDlgItemText(IDC_CHAIN_FILE, m_strChainFile);
    } else if (!checked && m_strChainFile.IsEmpty()) {
        SetDlgItemText(IDC_CHAIN_FILE, kNoChainFile);
    }
    GetDTManager().SetBrokenChainFile(checked, m_strChainFile);
}

// Called by the frame on Next, because typing in the edit triggers no handler on this page. The
// path is stored together with the tick, whichever way the box stands.
void CDTStepComChooseDlg::StoreChainFile() {
    UpdateData(TRUE);
    // The placeholder an unchecked box shows is no path.
    m_strChainFile.Trim();
    if (m_strChainFile.CompareNoCase(kNoChainFile) == 0) m_strChainFile.Empty();
    GetDTManager().SetBrokenChainFile(m_bUseChain != 0, m_strChainFile);
}

void CDTStepComChooseDlg::OnBrowseChain() {
    CFileDialog dialog(TRUE, L"*.dl", nullptr, kOpenFlags, L"断链文件(*.dl)|*.dl|", this);
    if (dialog.DoModal() != IDOK) return;
    m_strChainFile = dialog.GetPathName();
    SetDlgItemText(IDC_CHAIN_FILE, m_strChainFile);
    // Passes true without asking the box, since the browse button is enabled only while the box is
    // ticked.
    GetDTManager().SetBrokenChainFile(true, m_strChainFile);
}

// ---------------------------------------------------------------------------
// Page 2

BEGIN_MESSAGE_MAP(CDTStepFileChooseDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDTStepFileChooseDlg::OnAcadKeepFocus)
ON_WM_PAINT()
ON_WM_SHOWWINDOW()
ON_WM_CONTEXTMENU()
ON_COMMAND(CDTStepFileChooseDlg::ID_ADD_FILE, &CDTStepFileChooseDlg::OnAddFile)
ON_COMMAND(CDTStepFileChooseDlg::ID_DELETE_FILE, &CDTStepFileChooseDlg::OnDeleteFile)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CDTStepFileChooseDlg::OnGridNotify)
END_MESSAGE_MAP()

CDTStepFileChooseDlg::CDTStepFileChooseDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, workbench::ModuleInstance()) {}

LRESULT CDTStepFileChooseDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CDTStepFileChooseDlg::PreTranslateMessage(MSG* msg) {
    if (IsEscape(msg)) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

BOOL CDTStepFileChooseDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    return TRUE;
}

// Creates the grid on first need and refills it each time. If creation fails, m_bGridCreated stays
// false and the next paint or show tries again.
void CDTStepFileChooseDlg::Refresh() {
    if (!m_bGridCreated) {
        CRect frame;
        // The placeholder's rectangle is in screen coordinates and has to be converted, as the
        // grid is created as a child of this page.
        GetDlgItem(IDC_GRID_FRAME)->GetWindowRect(&frame);
        ScreenToClient(&frame);
        if (!m_grid.Create(frame, this, IDC_GRID)) {
            MessageBox(L"Property Ctrl 创建失败!");
            return;
        }
        m_bGridCreated = true;
    }
    RebuildGrid();
}

// Each paint refills the grid, so a value that has not been stored in the manager is lost at the
// next one.
void CDTStepFileChooseDlg::OnPaint() {
    CAcUiDialog::OnPaint();
    Refresh();
}

void CDTStepFileChooseDlg::OnShowWindow(BOOL show, UINT status) {
    CAcUiDialog::OnShowWindow(show, status);
    if (!show) return;
    // Comes before Refresh, which reads the manager. It runs whether the page is reached by Next
    // or by Back.
    GetDTManager().ResetState();
    // The grid follows the manager whenever the page comes up (the host
    // stand-in sends no paint of its own).
    Refresh();
}

// The path is set as the description as well, so that a long one can be read there when the value
// column cuts it off.
CXTPPropertyGridItem* CDTStepFileChooseDlg::AddFileItem(CXTPPropertyGridItem* parent, const CString& caption,
                                                        const CString& path) {
    CXTPPropertyGridItem* item = parent->AddChildItem(new CDTFileItem(this, caption, path));
    item->SetDescription(path);
    return item;
}

// Drops all rows and builds those of the current company from the manager. Item pointers taken
// before the call must not be used after it.
void CDTStepFileChooseDlg::RebuildGrid() {
    if (!m_bGridCreated) return;
    CDTManager& manager = GetDTManager();
    m_grid.ResetContent();
    m_grid.SetViewDivider(kGridDivider);
    // The list may be shorter than the company's rows. With one file stored, company 3 still shows
    // three rows, and indexes 1 and 2 come out empty.
    auto entry = [&manager](int index) {
        return index < manager.GetFileCount() ? manager.GetFile(index) : CString();
    };
    auto category = [this](const CString& caption, const CString& description) {
        CXTPPropertyGridItem* added = m_grid.AddCategory(caption);
        added->SetDescription(description);
        return added;
    };
    // A category with a single row. The index ties the row to its entry in the manager and must
    // match the one StoreValue writes for that category.
    auto single = [&](const CString& caption, const CString& description, int index) {
        CXTPPropertyGridItem* added = category(caption, description);
        AddFileItem(added, kFileCaption, entry(index));
        added->Expand();
    };
    switch (manager.GetCompany()) {
    case 0: {
        CXTPPropertyGridItem* files =
            category(kTdlCategory, L"天正数据文件，Excel格式，可以是平面、纵横断文件。");
        // Captions count from 1 and entries from 0, so \"文件1\" shows entry 0. StoreValue finds the
        // entry again by the row's place, not by its caption.
        for (int i = 0; i < manager.GetFileCount(); ++i) {
            CString caption;
            caption.Format(L"文件%d", i + 1);
            AddFileItem(files, caption, manager.GetFile(i));
        }
        files->Expand();
        break;
    }
    case 1: {
        single(kHdmCategory, L"纬地横断自然标高。", 0);
        single(kHintDmxCategory, L"纬地纵断自然标高。", 1);
        CXTPPropertyGridItem* mode = category(kModeCategory, L"选择纬地横断自然标高文件数据的高程模式。");
        const int current = manager.GetElevMode();
        // A stored mode outside 0 to 2 falls back to the first text instead of reading past the
        // array.
        m_strElevMode =
            kModeTexts[current >= 0 && current < static_cast<int>(std::size(kModeTexts)) ? current : 0];
        // A plain item and not a CDTFileItem, since it offers a list of texts and no file dialog.
        // The texts must be those of kModeTexts, which StoreValue compares with.
        CXTPPropertyGridItem* item = mode->AddChildItem(new CXTPPropertyGridItem(L"模式"));
        item->SetFlags(xtpGridItemHasComboButton);
        for (const wchar_t* text : kModeTexts)
            item->GetConstraints()->AddConstraint(text);
        item->SetValue(m_strElevMode);
        item->SetDescription(L"设置纬地横断自然标高文件的高程数据模式。");
        mode->Expand();
        break;
    }
    case 2:
        single(InstituteHdx(), InstituteCategory(L"横断自然标高。"), 0);
        single(InstituteZdx(), InstituteCategory(L"纵断自然标高。"), 1);
        break;
    case 3:
        single(kEicadHdxCategory, L"Eicad横断面地面线文件。", 0);
        single(kEicadDmxCategory, L"Eicad纵地面线文件。", 1);
        single(kEicadSqxCategory, L"Eicad竖曲线文件", 2);
        break;
    default:
        break;
    }
}

// Writes a row's value to the manager. The category's caption decides the entry: the first file of
// a fixed set is 0, the second 1 and the third 2, while company 0 uses the row's own place.
void CDTStepFileChooseDlg::StoreValue(CXTPPropertyGridItem* item, const CString& value) {
    CDTManager& manager = GetDTManager();
    const CString category = CategoryOf(item)->GetCaption();
    if (SameCaption(category, kTdlCategory)) {
        const int index = ChildIndex(item);
        // ChildIndex gives -1 for the category itself, which is not a file and is skipped.
        if (index >= 0 && index < manager.GetFileCount()) manager.SetFile(index, value);
    } else if (SameCaption(category, kHdmCategory) || SameCaption(category, InstituteHdx()) ||
               SameCaption(category, kEicadHdxCategory)) {
        manager.SetFile(0, value);
    } else if (SameCaption(category, kHintDmxCategory) || SameCaption(category, InstituteZdx()) ||
               SameCaption(category, kEicadDmxCategory)) {
        StoreSecond(manager, value);
    } else if (SameCaption(category, kModeCategory)) {
        // A text that matches none of the three leaves mode 0.
        int mode = 0;
        for (int i = 0; i < static_cast<int>(std::size(kModeTexts)); ++i)
            if (value == kModeTexts[i]) mode = i;
        m_strElevMode = value;
        manager.SetElevMode(mode);
    } else if (SameCaption(category, kEicadSqxCategory)) {
        // The third file has to land at index 2. With one entry listed, an empty one is added
        // first to hold index 1, giving three. StoreSecond later overwrites the gap, and until
        // then OnNext refuses to go on.
        if (manager.GetFileCount() == 1) {
            manager.AddFile(CString());
            manager.AddFile(value);
        } else if (manager.GetFileCount() == 2) {
            manager.AddFile(value);
        } else {
            manager.SetFile(2, value);
        }
    }
}

// Opens the dialog that suits the row's category. A cancelled dialog changes nothing.
void CDTStepFileChooseDlg::BrowseItem(CXTPPropertyGridItem* item) {
    BrowseKind kind;
    if (!BrowseKindOf(CategoryOf(item)->GetCaption(), kind)) return;
    CFileDialog dialog(TRUE, kind.extension, nullptr, kOpenFlags, kind.filter, this);
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    item->SetValue(path);
    item->SetDescription(path);
    // The chosen path is stored directly here, without relying on the grid to report a value that
    // code has set.
    StoreValue(item, path);
}

LRESULT CDTStepFileChooseDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
    auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
    if (item == nullptr) return 0;
    // A typed or picked value goes to the manager at once. A right click selects the row first,
    // because the context menu and its commands act on the selected row.
    if (code == XTP_PGN_ITEMVALUE_CHANGED)
        StoreValue(item, item->GetValue());
    else if (code == XTP_PGN_RCLICK)
        item->Select();
    return 0;
}

// Offers adding and deleting only for company 0, the one whose list has no fixed length, and only
// over a file row.
void CDTStepFileChooseDlg::OnContextMenu(CWnd* window, CPoint point) {
    if (GetDTManager().GetCompany() != 0 || !m_bGridCreated || window == nullptr) return;
    // The click may be reported for the grid or for the view inside it, so both handles are
    // accepted.
    if (window->m_hWnd != m_grid.m_hWnd && window->m_hWnd != m_grid.GetGridView().m_hWnd) return;
    if (!BeginsWithFile(m_grid.GetSelectedItem())) return;
    CMenu menu;
    {
        // The menu is looked up in this module's resources. The scope ends before the menu is
        // shown, so the switch does not last while the user chooses.
        platform::ResourceModuleScope scope(workbench::ModuleInstance());
        if (!menu.LoadMenu(IDR_FILE_MENU)) return;
    }
    // The popup belongs to menu, which lives until tracking is over. The choice arrives at this
    // page as a command.
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Adds a row and an empty entry together, so that a row's place goes on matching its index in the
// manager. The empty entry must be filled before Next accepts the page.
void CDTStepFileChooseDlg::OnAddFile() {
    CXTPPropertyGridItem* selected = m_grid.GetSelectedItem();
    if (!BeginsWithFile(selected)) return;
    CXTPPropertyGridItem* parent =
        selected->GetParentItem() != nullptr ? selected->GetParentItem() : selected;
    // With two rows present, the new one is captioned \"文件3\" and is entry 2.
    const int number = parent->GetChildCount() > 0 ? parent->GetChildCount() + 1 : 2;
    CString caption;
    caption.Format(L"文件%d", number);
    AddFileItem(parent, caption, CString());
    GetDTManager().AddFile(CString());
    selected->Expand();
}

// Removes the entry at the row's place and rebuilds, which renumbers the captions: after the
// second of three goes, \"文件3\" becomes \"文件2\". An item without a parent is refused, as it has no
// place in the list.
void CDTStepFileChooseDlg::OnDeleteFile() {
    CXTPPropertyGridItem* selected = m_grid.GetSelectedItem();
    if (selected == nullptr || selected->GetParentItem() == nullptr) return;
    GetDTManager().RemoveFile(ChildIndex(selected));
    Invalidate();
    RebuildGrid();
}

// ---------------------------------------------------------------------------
// Page 3

BEGIN_MESSAGE_MAP(CDTStepTarvelFileDlg, CAdUiBaseDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDTStepTarvelFileDlg::OnAcadKeepFocus)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
ON_EN_CHANGE(CDTStepTarvelFileDlg::IDC_SAVE_PATH, &CDTStepTarvelFileDlg::OnSavePathChanged)
ON_BN_CLICKED(CDTStepTarvelFileDlg::IDC_BROWSE_PATH, &CDTStepTarvelFileDlg::OnBrowsePath)
ON_BN_CLICKED(CDTStepTarvelFileDlg::IDC_ADD_TO_PROJECT, &CDTStepTarvelFileDlg::OnAddToProject)
END_MESSAGE_MAP()

CDTStepTarvelFileDlg::CDTStepTarvelFileDlg(CWnd* parent)
    : CAdUiBaseDialog(IDD, parent, workbench::ModuleInstance()) {}

LRESULT CDTStepTarvelFileDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CDTStepTarvelFileDlg::PreTranslateMessage(MSG* msg) {
    if (IsEscape(msg)) return TRUE;
    return CAdUiBaseDialog::PreTranslateMessage(msg);
}

void CDTStepTarvelFileDlg::DoDataExchange(CDataExchange* dx) {
    CAdUiBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SAVE_PATH, m_strSavePath);
    // The first exchange, made inside the base class's OnInitDialog, attaches m_progress and
    // m_outFiles to their windows. Neither can be used before that.
    DDX_Control(dx, IDC_PROGRESS, m_progress);
    DDX_Control(dx, IDC_OUT_FILES, m_outFiles);
    DDX_Check(dx, IDC_ADD_TO_PROJECT, m_bAddToProject);
}

BOOL CDTStepTarvelFileDlg::OnInitDialog() {
    CAdUiBaseDialog::OnInitDialog();
    m_outFiles.InsertColumn(0, L"生成的文件路径", LVCFMT_LEFT, kPathColumnWidth);
    m_progress.SetRange(0, kFullProgress);
    // The current project's folder is the default target. It is stored in the manager too, so Next
    // has a path even if the user never touches the edit.
    m_strSavePath = ProjectFolder();
    GetDTManager().SetSavePath(m_strSavePath);
    UpdateData(FALSE);
    return TRUE;
}

void CDTStepTarvelFileDlg::OnPaint() {
    CAdUiBaseDialog::OnPaint();
    // OnShowWindow normally has the timer running already; the flag keeps later paints from
    // setting it again.
    if (m_bTimerStarted) return;
    SetTimer(kTimer, kTimerElapse);
    m_progress.SetRange(0, kFullProgress);
    m_bTimerStarted = true;
}

// Copies progress and the list of files from the manager to the controls. It goes on after a
// failed run, so a second attempt is shown without a restart.
void CDTStepTarvelFileDlg::OnTimer(UINT_PTR id) {
    CDTManager& manager = GetDTManager();
    // The flag is read before the progress. The worker sets 100 before the flag, so the tick that
    // stops the timer still draws the full bar and the final list.
    if (manager.IsFinished()) KillTimer(kTimer);
    m_progress.SetPos(manager.GetProgress());
    const CStringArray files = manager.GetOutFiles();
    m_outFiles.DeleteAllItems();
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        m_outFiles.InsertItem(static_cast<int>(i), files.GetAt(i));
    CAdUiBaseDialog::OnTimer(id);
}

void CDTStepTarvelFileDlg::OnShowWindow(BOOL show, UINT status) {
    CAdUiBaseDialog::OnShowWindow(show, status);
    if (!show) return;
    // A new visit begins with fresh results. A finished flag left from an earlier run would stop
    // the timer at its first tick and let Next pass without converting.
    GetDTManager().ResetResults();
    SyncAddToProject();
    // Needed on each visit, because a finished run has killed the timer. Setting a timer whose id
    // still runs replaces it and adds no second one.
    SetTimer(kTimer, kTimerElapse);
    m_bTimerStarted = true;
    m_outFiles.DeleteAllItems();
    m_progress.SetPos(0);
}

// Reads the box itself and not through UpdateData, so the other members stay as they are. The
// frame calls it again right before a run.
void CDTStepTarvelFileDlg::SyncAddToProject() {
    m_bAddToProject = IsDlgButtonChecked(IDC_ADD_TO_PROJECT) == BST_CHECKED ? 1 : 0;
    GetDTManager().SetAddToProject(m_bAddToProject != 0);
}

// Locked while the worker runs, because the handlers of these controls write the save path and the
// project choice to the manager it works with.
void CDTStepTarvelFileDlg::EnableInputs(bool on) {
    GetDlgItem(IDC_SAVE_PATH)->EnableWindow(on);
    GetDlgItem(IDC_BROWSE_PATH)->EnableWindow(on);
    GetDlgItem(IDC_ADD_TO_PROJECT)->EnableWindow(on);
}

// Follows each change of the edit, so the manager holds the text as it stands when Next is
// pressed. Whether the folder exists is checked only there.
void CDTStepTarvelFileDlg::OnSavePathChanged() {
    CString text;
    GetDlgItemText(IDC_SAVE_PATH, text);
    m_strSavePath = text;
    GetDTManager().SetSavePath(text);
}

void CDTStepTarvelFileDlg::OnBrowsePath() {
    CString chosen;
    {
        // Module resources are switched for the folder dialog only; the block ends before the
        // choice is stored.
        platform::ResourceModuleScope scope(workbench::ModuleInstance());
        CBrowseForFolder browser(m_hWnd, nullptr, CString(L"请选择工程路径:"));
        // Limits the choice to real file system folders, leaving out entries such as printers that
        // have no path to write to.
        browser.SetFlags(BIF_RETURNONLYFSDIRS);
        if (!browser.SelectFolder()) return;
        chosen = browser.GetSelectedFolder();
    }
    m_strSavePath = chosen;
    SetDlgItemText(IDC_SAVE_PATH, chosen);
    GetDTManager().SetSavePath(chosen);
}

void CDTStepTarvelFileDlg::OnAddToProject() {
    UpdateData(TRUE);
    CDTManager& manager = GetDTManager();
    // Files meant for the project go to its folder, so ticking replaces the chosen path, turns
    // browsing off and shows the new path in the edit.
    if (m_bAddToProject != 0) {
        m_strSavePath = ProjectFolder();
        GetDlgItem(IDC_BROWSE_PATH)->EnableWindow(FALSE);
        manager.SetSavePath(m_strSavePath);
        manager.SetAddToProject(true);
        UpdateData(FALSE);
    } else {
        GetDlgItem(IDC_BROWSE_PATH)->EnableWindow(TRUE);
        manager.SetSavePath(ProjectFolder());
        manager.SetAddToProject(false);
    }
}

// ---------------------------------------------------------------------------
// Page 4

BEGIN_MESSAGE_MAP(CDTStepFinishDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDTStepFinishDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDTStepFinishDlg::CDTStepFinishDlg(CWnd* parent) : CAcUiDialog(IDD, parent, workbench::ModuleInstance()) {}

LRESULT CDTStepFinishDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Escape is ignored here as well, so the wizard's last page is left through the frame's buttons.
BOOL CDTStepFinishDlg::PreTranslateMessage(MSG* msg) {
    if (IsEscape(msg)) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}
