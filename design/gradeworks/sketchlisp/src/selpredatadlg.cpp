/*
 * Collects the input files of a longitudinal design in a property grid with three categories: the
 * required ground elevation file, an ordered list of design elevation files, and two optional
 * files. The grid rows hold the working values. The add, delete and move commands read the design
 * rows into an array, change the array and rebuild the rows from it, while browsing writes
 * straight into one row. After each such change m_strSjgPath is set again to the first design row.
 * OnOK reads the rows back, checks them in turn and closes the dialog when no check fails.
 */
#include "gradeworks/sketchlisp/selpredatadlg.h"

#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/menu.h"
#include "win/window.h"

#include <cwchar>

namespace {

// The captions double as lookup keys: DesignCategory, PreDataChild, Browse and OnOK find
// categories and items by comparing with these constants, so a caption must be changed here and
// not at a place of use.
constexpr const wchar_t* kPreDataGroundCategory = L"*自然标高文件";
constexpr const wchar_t* kPreDataDesignCategory = L"设计标高文件(可多选)";
constexpr const wchar_t* kPreDataOtherCategory = L"其它文件";
constexpr const wchar_t* kPreDataGroundItem = L"自然标高文件";
constexpr const wchar_t* kPreDataRfdItem = L"参考点文件";
constexpr const wchar_t* kPreDataJdItem = L"Tarvel交点文件";
constexpr const wchar_t* kPreDataGroundNeeded = L"自然标高文件是纵断面设计所必须的文件\n请选择自然标高文件。";
constexpr double kPreDataDivider = 0.27;
constexpr int kPreDataTipIcon = 64;
constexpr int kPreDataTipMilliseconds = 4000;

// The grid is not part of the template. OnInitDialog creates it in the space left free above the
// note and the buttons, which start at y 199. The menu has a single popup, the one OnContextMenu
// takes with GetSubMenu(0).
const platform::ResourceRegistration kPreDataResources({
    .dialogs = {{.id = CSelPreDataDlg::IDD,
                 .caption = L"纵断设计前提数据文件",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 280, 220},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CSelPreDataDlg::IDC_NOTE, L"Static", L"说明:(*)表示文件必须存在",
                               platform::dialogstyle::kChild, {7, 202, 150, 10}},
                              {IDOK, L"Button", L"应用", platform::dialogstyle::kButton | BS_DEFPUSHBUTTON,
                               {166, 199, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", platform::dialogstyle::kButton, {223, 199, 50, 14}}}}},
    .menus = {{CSelPreDataDlg::IDR_DESIGN_MENU,
               {{L"设计标高文件",
                 0,
                 MF_POPUP,
                 {{L"添加文件", CSelPreDataDlg::ID_ADD_FILE},
                  {L"删除文件", CSelPreDataDlg::ID_DELETE_FILE},
                  {L"向上", CSelPreDataDlg::ID_MOVE_UP},
                  {L"向下", CSelPreDataDlg::ID_MOVE_DOWN},
                  {L"最上", CSelPreDataDlg::ID_MOVE_TOP}}}}}},
});

// A file item: an edit box and a browse button that asks the dialog.
class CPreDataFileItem : public CXTPPropertyGridItem {
public:
    CPreDataFileItem(const CString& caption, const CString& value) : CXTPPropertyGridItem(caption, value) {
        // The edit box lets a path be typed without passing through Browse, which is why
        // OnGridNotify and OnOK read the values back from the grid.
        SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
    }

protected:
    // Climbs from the view to the grid and from the grid to its parent, the dialog, and sends it
    // the item as a button-down notification. SendMessage returns after OnGridNotify has run, so
    // the file is already chosen or cancelled by then.
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) override {
        CXTPPropertyGridView* view = GetGrid();
        CWnd* grid = view ? view->GetParent() : nullptr;
        CWnd* owner = grid ? grid->GetParent() : nullptr;
        if (owner)
            owner->SendMessage(XTPWM_PROPERTYGRID_NOTIFY, CSelPreDataDlg::kNotifyButtonDown,
                               reinterpret_cast<LPARAM>(this));
    }
};

// Trim changes the string in place, so a copy is trimmed and the caller's text stays as it was.
CString PreDataTrimmed(const CString& text) {
    CString value = text;
    value.Trim();
    return value;
}

// The path ends with the extension, letters in either case.
bool PreDataHasExtension(const CString& path, const wchar_t* extension) {
    // The extension is passed with its dot. For L".bgz" the last four characters are compared, so
    // "R1.BGZ" passes and "R1bgz" does not.
    const int length = static_cast<int>(std::wcslen(extension));
    return path.GetLength() >= length && path.Right(length).CompareNoCase(extension) == 0;
}

// A workbook: ".xls" and ".xlsx" alike.
bool PreDataIsWorkbook(const CString& path) {
    return PreDataHasExtension(path, L".xls") || PreDataHasExtension(path, L".xlsx");
}

// Takes a null category and then returns null, so OnOK can pass on the result of a failed category
// search unchecked. With equal captions the first child wins.
CXTPPropertyGridItem* PreDataChild(CXTPPropertyGridItem* category, const wchar_t* caption) {
    if (!category) return nullptr;
    for (int i = 0; i < category->GetChildCount(); ++i)
        if (category->GetChild(i)->GetCaption() == caption) return category->GetChild(i);
    return nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CSelPreDataDlg, CAcUiDialog)
ON_WM_PAINT()
ON_WM_CONTEXTMENU()
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CSelPreDataDlg::OnGridNotify)
ON_COMMAND(CSelPreDataDlg::ID_ADD_FILE, &CSelPreDataDlg::OnAddFile)
ON_COMMAND(CSelPreDataDlg::ID_DELETE_FILE, &CSelPreDataDlg::OnDeleteFile)
ON_COMMAND(CSelPreDataDlg::ID_MOVE_UP, &CSelPreDataDlg::OnMoveUp)
ON_COMMAND(CSelPreDataDlg::ID_MOVE_DOWN, &CSelPreDataDlg::OnMoveDown)
ON_COMMAND(CSelPreDataDlg::ID_MOVE_TOP, &CSelPreDataDlg::OnMoveTop)
END_MESSAGE_MAP()

CSelPreDataDlg::CSelPreDataDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// Builds the grid from the members the caller has set. The mode picks the window title; the
// categories are the same in every mode.
BOOL CSelPreDataDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    DL::GetCurPrjDir(m_strProjectFolder);
    switch (m_nMode) {
    case 0: SetWindowText(L"请选择自然标高文件"); break;
    case 1: SetWindowText(L"请选择设计标高文件"); break;
    case 2: SetWindowText(L"请选择参考点文件"); break;
    default:
        // Mode -1 puts the focus on the OK button. The FALSE returned at the end for that mode
        // tells the dialog manager to leave the focus there.
        if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
        break;
    }
    // The rectangle is in dialog units like the template and has to be mapped to pixels before the
    // grid is created with it.
    CRect area(7, 7, 273, 195);
    MapDialogRect(&area);
    m_grid.Create(area, this, IDC_GRID);
    m_grid.SetViewDivider(kPreDataDivider);

    // The ground category must stay the first one added, because OnOK fetches it by index 0.
    CXTPPropertyGridItem* ground = m_grid.AddCategory(kPreDataGroundCategory);
    AddFileItem(ground, kPreDataGroundItem, m_strZrgPath);
    // The category has to exist before RebuildDesignItems runs, which finds it by caption and does
    // nothing without it.
    m_grid.AddCategory(kPreDataDesignCategory);
    CStringArray designs;
    designs.Copy(m_arrSjgPath);
    // Without a list the single design path, even an empty one, becomes the only row, so the
    // category starts with at least one row to browse from.
    if (designs.IsEmpty()) designs.Add(m_strSjgPath);
    RebuildDesignItems(designs, -1);
    CXTPPropertyGridItem* other = m_grid.AddCategory(kPreDataOtherCategory);
    AddFileItem(other, kPreDataRfdItem, m_strRfdPath);
    AddFileItem(other, kPreDataJdItem, m_strJdPath);
    for (int i = 0; i < m_grid.GetCategoryCount(); ++i)
        m_grid.GetCategory(i)->Expand();
    return m_nMode == -1 ? FALSE : TRUE;
}

CXTPPropertyGridItem* CSelPreDataDlg::AddFileItem(CXTPPropertyGridItem* category, const CString& caption,
                                                  const CString& value) {
    return category->AddChildItem(new CPreDataFileItem(caption, value));
}

CXTPPropertyGridItem* CSelPreDataDlg::DesignCategory() const {
    for (int i = 0; i < m_grid.GetCategoryCount(); ++i)
        if (m_grid.GetCategory(i)->GetCaption() == kPreDataDesignCategory) return m_grid.GetCategory(i);
    return nullptr;
}

// Reads the rows in grid order as they stand, empty and untrimmed ones included, so an index in
// the array is also the child index in the category.
void CSelPreDataDlg::DesignValues(CStringArray& values) const {
    values.RemoveAll();
    CXTPPropertyGridItem* category = DesignCategory();
    if (!category) return;
    for (int i = 0; i < category->GetChildCount(); ++i)
        values.Add(category->GetChild(i)->GetValue());
}

// Replaces the design rows by the given values and numbers them anew from 文件1, so a caption tells
// the position and not the file. Item pointers taken before the call no longer stand for a row.
// With selected at -1 no row is selected.
void CSelPreDataDlg::RebuildDesignItems(const CStringArray& values, int selected) {
    CXTPPropertyGridItem* category = DesignCategory();
    if (!category) return;
    // The count is read again in each round and the last child goes first, so no removal shifts a
    // row still to be removed.
    while (category->GetChildCount() > 0)
        category->GetChild(category->GetChildCount() - 1)->Remove();
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        CString caption;
        caption.Format(L"文件%d", static_cast<int>(i) + 1);
        CXTPPropertyGridItem* item = AddFileItem(category, caption, values[i]);
        if (i == selected) item->Select();
    }
    m_strSjgPath = values.IsEmpty() ? CString() : values[0];
}

// Compares item pointers, as captions change with the order. The category line, an item of another
// category or no selection at all gives -1.
int CSelPreDataDlg::SelectedDesignIndex() const {
    CXTPPropertyGridItem* category = DesignCategory();
    CXTPPropertyGridItem* selected = m_grid.GetSelectedItem();
    if (!category || !selected) return -1;
    for (int i = 0; i < category->GetChildCount(); ++i)
        if (category->GetChild(i) == selected) return i;
    return -1;
}

void CSelPreDataDlg::Tell(const CString& text) const {
    KV::ShowMessage(adsw_acadMainWnd(), text, L"I");
}

// Works out the filter, the default extension and the member for the item, asks for a file and
// stores it in both member and row. Cancelling changes neither, but is noted in
// m_bBrowseCancelled.
void CSelPreDataDlg::Browse(CXTPPropertyGridItem* item) {
    if (!item) return;
    CXTPPropertyGridItem* category = item->GetParentItem();
    if (!category) return;
    const CString caption = item->GetCaption();
    const wchar_t* extension = nullptr;
    const wchar_t* filter = nullptr;
    CString* member = nullptr;
    // Design rows are told by their category because their captions are numbered. The other items
    // have fixed captions and are told by those.
    if (category->GetCaption() == kPreDataDesignCategory) {
        extension = L"bgs";
        filter = L"纵断面设计标高文件(*.bgs)|*.bgs|左侧边沟设计标高文件(*.zbg)|*.zbg|右侧边沟设计标高文件(*.ybg)|*.ybg|"
                 L"Excel文件(*.xls)|*.xls|";
        member = &m_strSjgPath;
    } else if (caption == kPreDataGroundItem) {
        extension = L"bgz";
        filter = L"纵断面自然标高文件(*.bgz)|*.bgz|Excel文件(*.xls)|*.xls|";
        member = &m_strZrgPath;
    } else if (caption == kPreDataRfdItem) {
        extension = L"rfd";
        filter = L"动态拉坡参考点文件(*.rfd)|*.rfd|Excel文件(*.xls)|*.xls|";
        member = &m_strRfdPath;
    } else if (caption == kPreDataJdItem) {
        extension = L"tjd";
        filter = L"Tarvel交点文件(*.tjd)|*.tjd|";
        member = &m_strJdPath;
    } else {
        return;
    }
    CFileDialog dialog(TRUE, extension, *member, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter,
                       nullptr);
    // The structure keeps a pointer into the folder string, so m_strProjectFolder must not change
    // before DoModal returns.
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder;
    m_bBrowseCancelled = dialog.DoModal() != IDOK;
    if (m_bBrowseCancelled) return;
    *member = dialog.GetPathName();
    // The row has to get its value before DesignValues is called below, or the old path would be
    // read back.
    item->SetValue(*member);
    // A design file chosen for a later item is that item's value; the first
    // item's value is the design file.
    if (category->GetCaption() == kPreDataDesignCategory) {
        CStringArray values;
        DesignValues(values);
        m_strSjgPath = values.IsEmpty() ? CString() : values[0];
    }
}

// Runs for the grid's notifications and for those sent by CPreDataFileItem. The item pointer is
// used for two codes alone; with other codes lparam is left untouched.
LRESULT CSelPreDataDlg::OnGridNotify(WPARAM code, LPARAM lparam) {
    auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lparam);
    // Selecting on right click makes the context menu work on the row under the cursor, since the
    // menu handlers go by the selection.
    if (code == kNotifyRightClick && item) item->Select();
    if (code == kNotifyButtonDown) Browse(item);
    // The captions follow every change of order; a typed value may change
    // the first design file.
    CStringArray values;
    DesignValues(values);
    m_strSjgPath = values.IsEmpty() ? CString() : values[0];
    return 0;
}

void CSelPreDataDlg::OnContextMenu(CWnd*, CPoint) {
    CXTPPropertyGridItem* selected = m_grid.GetSelectedItem();
    if (!selected) return;
    const CString caption = selected->GetCaption();
    // Find must give 0, so a caption has to start with 文件, as 文件1 does. 参考点文件 has it at index 3
    // and gets no menu. On the category line adding works, while delete and move find no row index
    // and do nothing.
    if (caption != kPreDataDesignCategory && caption.Find(L"文件") != 0) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_DESIGN_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    CPoint cursor;
    GetCursorPos(&cursor);
    // With this dialog as the owner, the chosen command arrives at the ON_COMMAND entries of the
    // message map.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// Puts an empty row in front and selects it, ready for browsing. The old rows move down by one
// number, and m_strSjgPath is empty until the new row gets a path.
void CSelPreDataDlg::OnAddFile() {
    CStringArray values;
    DesignValues(values);
    values.InsertAt(0, CString());
    RebuildDesignItems(values, 0);
}

void CSelPreDataDlg::OnDeleteFile() {
    const int index = SelectedDesignIndex();
    if (index < 0) return;
    CStringArray values;
    DesignValues(values);
    // The last row is kept, so the category does not lose the row that its menu and browse button
    // hang on.
    if (values.GetSize() < 2) {
        DL::ShowToolTip(&m_grid, L"Tarvel提示", L"必须保留至少一个文件", kPreDataTipIcon, kPreDataTipMilliseconds);
        return;
    }
    values.RemoveAt(index);
    RebuildDesignItems(values, -1);
}

// Moves the selected row to the position it shall have in the finished list, and keeps it selected
// there so the command can be repeated. Does nothing without a selected design row.
void CSelPreDataDlg::MoveSelected(int to) {
    const int index = SelectedDesignIndex();
    if (index < 0) return;
    CStringArray values;
    DesignValues(values);
    // A target past either end becomes the row's own place: the first row moved up gives -1, which
    // turns into 0, and the order stays.
    if (to < 0 || to >= values.GetSize()) to = index;
    // Copied before RemoveAt takes the element away. Since removal comes before insertion, the
    // target counts in the shortened list: A, B, C with C moved to 1 becomes A, B and then A, C,
    // B; with A moved to 1 it becomes B, C and then B, A, C.
    const CString moved = values[index];
    values.RemoveAt(index);
    values.InsertAt(to, moved);
    RebuildDesignItems(values, to);
}

void CSelPreDataDlg::OnMoveUp() {
    MoveSelected(SelectedDesignIndex() - 1);
}

void CSelPreDataDlg::OnMoveDown() {
    MoveSelected(SelectedDesignIndex() + 1);
}

void CSelPreDataDlg::OnMoveTop() {
    MoveSelected(0);
}

void CSelPreDataDlg::OnPaint() {
    m_grid.RedrawControl();
    CAcUiDialog::OnPaint();
}

// Each failed check returns before the base class is called, so the dialog stays open with the
// text in its rows. The members checked up to then have already taken the new values.
void CSelPreDataDlg::OnOK() {
    CXTPPropertyGridItem* groundCategory = m_grid.GetCategoryCount() > 0 ? m_grid.GetCategory(0) : nullptr;
    CXTPPropertyGridItem* groundItem = PreDataChild(groundCategory, kPreDataGroundItem);
    m_strZrgPath = groundItem ? PreDataTrimmed(groundItem->GetValue()) : CString();
    if (m_strZrgPath.IsEmpty()) {
        Tell(kPreDataGroundNeeded);
        return;
    }
    if (!KV::IsExist(m_strZrgPath)) {
        Tell(m_strZrgPath + L"\n文件不存在，自然标高文件是纵断面设计所必须的文件\n请选择自然标高文件。");
        return;
    }
    // The member is emptied while the row keeps its text, which the next OK reads again.
    if (!PreDataHasExtension(m_strZrgPath, L".bgz") && !PreDataIsWorkbook(m_strZrgPath)) {
        m_strZrgPath.Empty();
        Tell(kPreDataGroundNeeded);
        return;
    }
    // The design files are taken trimmed but otherwise as they stand, with one array entry for
    // each row, so the order in the grid is the order the caller gets.
    CStringArray values;
    DesignValues(values);
    m_arrSjgPath.RemoveAll();
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        m_arrSjgPath.Add(PreDataTrimmed(values[i]));
    m_strSjgPath = m_arrSjgPath.IsEmpty() ? CString() : m_arrSjgPath[0];

    CXTPPropertyGridItem* other = nullptr;
    for (int i = 0; i < m_grid.GetCategoryCount(); ++i)
        if (m_grid.GetCategory(i)->GetCaption() == kPreDataOtherCategory) other = m_grid.GetCategory(i);
    if (CXTPPropertyGridItem* rfd = PreDataChild(other, kPreDataRfdItem)) {
        m_strRfdPath = PreDataTrimmed(rfd->GetValue());
        // The file is optional: an empty row passes and leaves the member empty. A path given must
        // have a fitting ending and exist.
        if (!m_strRfdPath.IsEmpty()) {
            if (!PreDataHasExtension(m_strRfdPath, L".rfd") && !PreDataIsWorkbook(m_strRfdPath)) {
                m_strRfdPath.Empty();
                Tell(L"\n参考点文件不存在，请重新选择!");
                return;
            }
            if (!KV::IsExist(m_strRfdPath)) {
                Tell(m_strRfdPath + L"\n文件不存在，请重新选择参考点文件。");
                return;
            }
        }
    }
    if (CXTPPropertyGridItem* jd = PreDataChild(other, kPreDataJdItem)) {
        m_strJdPath = PreDataTrimmed(jd->GetValue());
        if (!m_strJdPath.IsEmpty()) {
            // Unlike the ground and reference point files, this one has no workbook form, so .tjd
            // is the one ending accepted.
            if (!PreDataHasExtension(m_strJdPath, L".tjd")) {
                m_strJdPath.Empty();
                Tell(L"\nTarvel交点文件不存在，请重新选择!");
                return;
            }
            if (!KV::IsExist(m_strJdPath)) {
                Tell(m_strJdPath + L"\n文件不存在，请重新选择Tarvel交点文件。");
                return;
            }
        }
    }
    CAcUiDialog::OnOK();
}
