// The point elevation dialog: the input files, the list of calculation
// points, the batch into the .lmbg file and the single points on the
// command line.
#include "sectionwork/pointelev/pavementelevdlg.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/newproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "commonkit/textviewer.h"
#include "drafting/cadvar.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/input.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the dialog that collects a road's input files and calculation points and calculates their
// elevations. OnInitDialog looks up the paths, builds the path grid and prepares the road and its
// stake chain. Points come from typed rows, screen picks, an imported stake file or an offset
// added to existing stakes; they are held in m_calPntArray, and RefreshList rebuilds the visible
// list from it. Both calculations first hand the current paths to the calculator and call
// ReadInputs: the batch then writes a result file, while the single calculation closes the dialog
// and prints points on the command line.
constexpr double kPeOffsetLimit = 268435455.0;
// Half the size of the square around a picked point searched for the road's
// centre line.
constexpr double kPeRoadSearch = 100;

// The ids here must match those in DoDataExchange and the message map. The path grid is not among
// the controls, because OnInitDialog creates it inside the IDC_PE_FILES box.
platform::ResourceTable PavementElevTemplate() {
    platform::DialogTemplate d{.id = CPavementElevDlg::IDD,
                               .caption = L"综合标高计算",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 355, 188},
                               .fontName = L"MS Shell Dlg",
                               .fontSize = 8};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kReportList;
    d.controls.push_back({CPavementElevDlg::IDC_PE_FILES, L"Button", L"输入数据文件", kGroup, {7, 7, 170, 150}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_POINTS_GROUP, L"Button", L"计算点列表", kGroup, {183, 7, 165, 118}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_POINTS, L"SysListView32", L"",
                          kReportList, {189, 18, 153, 84}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_PICK, L"Button", L"图面点取", kButton, {189, 106, 40, 14}});
    d.controls.push_back({0xFFFF, L"Static", L"平距:", kChild, {233, 109, 20, 8}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_OFFSET, L"Edit", L"", kEdit, {254, 106, 36, 14}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_ADD_OFFSET, L"Button", L"+", kButton, {292, 106, 14, 14}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_IMPORT, L"Button", L"导入", kButton, {310, 106, 32, 14}});
    d.controls.push_back({0xFFFF, L"Button", L"输出结果文件", kGroup, {183, 128, 165, 29}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_RESULT, L"Edit", L"", kEdit, {189, 139, 118, 14}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_VIEW, L"Button", L"查看", kButton, {310, 139, 32, 14}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_BATCH, L"Button", L"批量计算", kButton | BS_DEFPUSHBUTTON, {183, 164, 50, 16}});
    d.controls.push_back({CPavementElevDlg::IDC_PE_SINGLE, L"Button", L"单点计算", kButton, {240, 164, 50, 16}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {297, 164, 50, 16}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    table.menus.push_back({CPavementElevDlg::IDR_PE_LIST_MENU,
                           {{L"计算点",
                             0,
                             MF_POPUP,
                             {{L"添加", CPavementElevDlg::IDC_PE_ADD_ROW},
                              {L"删除", CPavementElevDlg::IDC_PE_DELETE_ROWS}}}}});
    return table;
}

// Registered during static initialisation, so the constructor can fall back on this module when
// the caller passes no resources.
const platform::ResourceRegistration kPavementElevResources(PavementElevTemplate());

struct PeFileKind {
    CPavementElevDlg::FileItem item;
    const wchar_t* caption;
    CProjManager::EFileType kind;
    const wchar_t* filter;
    const wchar_t* extension;
};

// The order of the entries is the order of the grid rows. An item without an entry here gets no
// row, no path lookup and no browse dialog.
const PeFileKind kPeFileKinds[] = {
    {CPavementElevDlg::kDesignElevItem, L"设计标高文件", CProjManager::eBgs,
     L"纵断设计标高文件(*.bgs)|*.bgs|Excel文件(.xls)|*.xls||", L"bgs"},
    {CPavementElevDlg::kSectionItem, L"标准土方断面文件", CProjManager::eHdm,
     L"横断面文件(*.hdm)|*.hdm|Excel文件(.xls)|*.xls||", L"hdm"},
    {CPavementElevDlg::kCrossGroundItem, L"横断面自然标高文件", CProjManager::eBghn,
     L"横断面自然标高文件(*.bghn)|*.bghn|Excel文件(.xls)|*.xls||", L"bghn"},
    {CPavementElevDlg::kProfileGroundItem, L"纵断面自然标高文件", CProjManager::eBgz,
     L"纵断自然标高文件(*.bgz)|*.bgz|Excel文件(.xls)|*.xls||", L"bgz"},
    {CPavementElevDlg::kSlopeResultItem, L"放坡结果文件", CProjManager::eHdr, L"放坡结果文件(*.hdr)|*.hdr||",
     L"hdr"},
    {CPavementElevDlg::kSuperItem, L"超高文件", CProjManager::eCg, L"超高文件(*.cg)|*.cg|Excel文件(.xls)|*.xls||",
     L"cg"},
    {CPavementElevDlg::kWidenItem, L"加宽文件", CProjManager::eJk, L"加宽文件(*.jk)|*.jk|Excel文件(.xls)|*.xls||",
     L"jk"},
};

// Returns null for an id outside the table, which lets OnGridNotify ignore other grid items.
const PeFileKind* PeKindOf(int item) {
    for (const PeFileKind& kind : kPeFileKinds)
        if (kind.item == item) return &kind;
    return nullptr;
}

// A path item of the grid: its browse button runs the dialog's browse.
class CPePathItem : public CXTPPropertyGridItem {
public:
    CPePathItem(CPavementElevDlg& dialog, const PeFileKind& kind, const CString& path)
        : CXTPPropertyGridItem(kind.caption, path), m_dialog(dialog) {
        // The grid id carries the FileItem; OnInplaceButtonDown and OnGridNotify cast it back to
        // find the path.
        SetID(static_cast<UINT>(kind.item));
        SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
    }

protected:
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) override {
        const auto item = static_cast<CPavementElevDlg::FileItem>(GetID());
        m_dialog.BrowseFile(item);
        // BrowseFile changes only the dialog's path member, so the cell is filled from it
        // afterwards. After a cancelled browse the same path is written back.
        SetValue(m_dialog.PathOf(item));
    }

private:
    CPavementElevDlg& m_dialog;
};

void PeMessage(const wchar_t* text) {
    KV::ShowMessage(text, L"");
}

CString PeElevText(double elevation) {
    if (!CalPntHasElev(elevation)) return L"NULL";
    CString text;
    text.Format(L"%0.3f", elevation);
    return text;
}

// The list's in-place combo box (CKVListCtrl::GetEditType).
constexpr int kCalPntComboEditor = 3;

} // namespace

// Moves the cell editor by keyboard. With an editor open, Up and Down change the row, Ctrl with
// Left or Right changes the column, and Enter goes on to the next editable cell. Without one,
// Space or Enter opens an editor in the focused and selected row. Returning TRUE swallows the key;
// other keys go to the base class.
BOOL CKVCalPntList::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CKVListCtrl::PreTranslateMessage(msg);
    const UINT key = static_cast<UINT>(msg->wParam);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const int rows = GetItemCount();
    // Without a header control, the offset column is taken as the last one.
    const int columns = GetHeaderCtrl() != nullptr ? GetHeaderCtrl()->GetItemCount() : kColumnOffset + 1;
    int row = m_cellRow, column = m_cellColumn;
    if (GetEditWnd() != nullptr) {
        // In a combo box, Shift or Ctrl with keys other than Left, Right and Enter is left to the
        // base class and does not move the editor.
        if (GetEditType() == kCalPntComboEditor && (shift || ctrl) && key != VK_LEFT && key != VK_RIGHT &&
            key != VK_RETURN)
            return CKVListCtrl::PreTranslateMessage(msg);
        if (key == VK_UP) {
            if (row <= 0) return CKVListCtrl::PreTranslateMessage(msg);
            --row;
        } else if (key == VK_DOWN) {
            if (row + 1 >= rows) return CKVListCtrl::PreTranslateMessage(msg);
            ++row;
        } else if (ctrl && (key == VK_LEFT || key == VK_RIGHT)) {
            // Columns that cannot be edited are skipped. Running off either end moves nothing and
            // leaves the key to the base class.
            int next = column + (key == VK_LEFT ? -1 : 1);
            while (next >= 0 && next < columns && !IsEdit(next))
                next += key == VK_LEFT ? -1 : 1;
            if (next < 0 || next >= columns) return CKVListCtrl::PreTranslateMessage(msg);
            column = next;
        } else if (key == VK_RETURN) {
            // From the last editable cell of a row, Enter wraps to the stake of the next row. On
            // the last row there is nowhere to go, so the edit ends and the base class gets the
            // key.
            int next = column + 1;
            while (next < columns && !IsEdit(next))
                ++next;
            if (next < columns) {
                column = next;
            } else if (row + 1 < rows) {
                ++row;
                column = kColumnStake;
            } else {
                EndEdit();
                return CKVListCtrl::PreTranslateMessage(msg);
            }
        } else {
            return CKVListCtrl::PreTranslateMessage(msg);
        }
        EndEdit(); // delivers the end of the edit, which may rebuild the rows
        // The target row was chosen from the old row count, so it is pulled back to the last row
        // if the list has become shorter. An empty list has no cell to open.
        if (row >= GetItemCount()) row = GetItemCount() - 1;
        if (row < 0) return TRUE;
        // Index -1 addresses all rows, so the old selection is cleared before the target row is
        // selected.
        SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(row, FALSE);
    } else {
        if (key != VK_SPACE && key != VK_RETURN) return CKVListCtrl::PreTranslateMessage(msg);
        row = -1;
        // Searches from the bottom for a row that is both selected and focused; selection alone
        // does not open an editor.
        for (int i = rows - 1; i >= 0 && row < 0; --i)
            if (GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED)) row = i;
        if (row < 0) return CKVListCtrl::PreTranslateMessage(msg);
        if (column <= 0) column = kColumnStake;
    }
    m_cellRow = row;
    m_cellColumn = column;
    if (m_enterOpens) OpenCellEditor(row, column);
    return TRUE;
}

// Sends the same notification as a label edit, so cells opened by keyboard or by AddRow also go
// through OnBeginEdit and get its input limits.
void CKVCalPntList::OpenCellEditor(int row, int column) {
    SendEditNotify(LVN_BEGINLABELEDITW, row, column, GetItemText(row, column));
}

// Writes one comma-separated line per point under a heading line, with "NULL" for a missing
// elevation, then a blank line and the warnings. The result is false when the file could not be
// replaced.
bool WriteLmbgFile(const CString& path, const CalPntArray& points, const CBrokenChain& chain,
                   const CString& warnings) {
    CString text = L"桩号,平距,自然标高1,自然标高2,设计标高1,设计标高2\n";
    for (const CalPnt& p : points) {
        CString line;
        line.Format(L"%s,%0.3f,", DL::SetBCStakePrec(chain.GetBCStake(p.m_dStake, false), -1, false).GetString(),
                    p.m_dOffset);
        line += PeElevText(p.m_dNaturalElev1) + L"," + PeElevText(p.m_dNaturalElev2) + L"," +
                PeElevText(p.m_dDesignElev1) + L"," + PeElevText(p.m_dDesignElev2) + L"\n";
        text += line;
    }
    text += L"\n" + warnings;
    // The text is built with bare line feeds and converted once here; a carriage return added
    // earlier would be doubled.
    text.Replace(L"\n", L"\r\n");
    return platform::ReplaceFileContents(platform::MapPath(path.GetString()),
                                         platform::WideToAnsi(text.GetString()));
}

IMPLEMENT_DYNAMIC(CPavementElevDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CPavementElevDlg, CAcUiDialog)
ON_BN_CLICKED(CPavementElevDlg::IDC_PE_PICK, &CPavementElevDlg::PickPoints)
ON_BN_CLICKED(CPavementElevDlg::IDC_PE_SINGLE, &CPavementElevDlg::SingleCalc)
ON_BN_CLICKED(CPavementElevDlg::IDC_PE_BATCH, &CPavementElevDlg::BatchCalc)
ON_BN_CLICKED(CPavementElevDlg::IDC_PE_VIEW, &CPavementElevDlg::ViewResult)
ON_BN_CLICKED(CPavementElevDlg::IDC_PE_IMPORT, &CPavementElevDlg::ImportStakes)
ON_BN_CLICKED(CPavementElevDlg::IDC_PE_ADD_OFFSET, &CPavementElevDlg::AddDist)
ON_COMMAND(CPavementElevDlg::IDC_PE_ADD_ROW, &CPavementElevDlg::AddRow)
ON_COMMAND(CPavementElevDlg::IDC_PE_DELETE_ROWS, &CPavementElevDlg::DeleteStake)
ON_NOTIFY(LVN_BEGINLABELEDITW, CPavementElevDlg::IDC_PE_POINTS, &CPavementElevDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDITW, CPavementElevDlg::IDC_PE_POINTS, &CPavementElevDlg::OnEndEdit)
ON_NOTIFY(LVN_COLUMNCLICK, CPavementElevDlg::IDC_PE_POINTS, &CPavementElevDlg::OnColumnClick)
ON_WM_CONTEXTMENU()
ON_WM_MOVE()
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CPavementElevDlg::OnGridNotify)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CPavementElevDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CPavementElevDlg::CPavementElevDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kPavementElevResources.Module()) {}

CPavementElevDlg::~CPavementElevDlg() = default;

// Only the result path and the offset are exchanged as text. The input paths live in the grid and
// reach their members through OnGridNotify and BrowseFile.
void CPavementElevDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PE_POINTS, m_list);
    DDX_Control(dx, IDC_PE_ADD_OFFSET, m_btnAddDist);
    DDX_Control(dx, IDC_PE_OFFSET, m_editOffset);
    DDX_Text(dx, IDC_PE_RESULT, m_strResultFile);
    DDX_Text(dx, IDC_PE_OFFSET, m_dOffset);
}

// Returns a reference, so callers can also assign the path through it. The default branch serves
// the widening item and would also catch an unlisted value.
CString& CPavementElevDlg::PathOf(FileItem item) {
    switch (item) {
    case kDesignElevItem:
        return m_strDesignElevPath;
    case kSectionItem:
        return m_strSectionPath;
    case kCrossGroundItem:
        return m_strCrossGroundPath;
    case kProfileGroundItem:
        return m_strProfileGroundPath;
    case kSlopeResultItem:
        return m_strSlopeResultPath;
    case kSuperItem:
        return m_strSuperPath;
    default:
        return m_strWidenPath;
    }
}

CString CPavementElevDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_BC.GetBCStake(stake, false), -1, false);
}

void CPavementElevDlg::InitFilePaths() {
    m_strPrjDir = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    for (const PeFileKind& kind : kPeFileKinds) {
        CString& path = PathOf(kind.item);
        // A failed lookup clears the path, so nothing half filled reaches the calculator.
        if (!CProjManager::GetFilePath(kind.kind, m_strStakeCode, path, true)) path.Empty();
    }
    // Only a stake code that is a plain file name names the result file.
    m_strResultFile = setupdesk::IsPlainFileName(m_strStakeCode)
                          ? m_strPrjDir + L"\\" + m_strStakeCode + L".lmbg"
                          : CString();
}

BOOL CPavementElevDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.SetKVListCtrlStyle(5);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(1);
    m_list.InsertColumn(0, L"", LVCFMT_CENTER, 15);
    m_list.InsertColumn(CKVCalPntList::kColumnStake, L"桩号", LVCFMT_CENTER, 80);
    m_list.InsertColumn(CKVCalPntList::kColumnOffset, L"平距", LVCFMT_CENTER, 80);
    if (m_tips.Create(this)) m_tips.AddTool(&m_btnAddDist, L"添加平距");
    // The paths must be known before the grid is created, because the grid items take their text
    // from them on construction.
    InitFilePaths();
    if (m_grid.Create(GridRect(), this, IDC_PE_GRID)) {
        CXTPPropertyGridItem* category = m_grid.AddCategory(L"数据文件");
        for (const PeFileKind& kind : kPeFileKinds)
            category->AddChildItem(new CPePathItem(*this, kind, PathOf(kind.item)));
        category->Expand();
    }
    m_BC.SetStakeCode(m_strStakeCode);
    if (m_road.Set(m_strStakeCode, false)) m_road.GetStakeRange(m_dStartStake, m_dEndStake);
    m_editOffset.SetInputFloat(0, -kPeOffsetLimit, 1e30, 0, 0, L"");
    UpdateData(FALSE);
    // Besides filling the list, this disables the offset box and its button while there are no
    // points.
    RefreshList();
    return TRUE;
}

// Places the grid inside the group box, leaving more room at the top for its caption.
CRect CPavementElevDlg::GridRect() const {
    CRect box;
    if (CWnd* group = GetDlgItem(IDC_PE_FILES)) {
        group->GetWindowRect(&box);
        ScreenToClient(&box);
    }
    return CRect(box.left + 5, box.top + 15, box.right - 5, box.bottom - 5);
}

void CPavementElevDlg::OnMove(int x, int y) {
    CAcUiDialog::OnMove(x, y);
    // A move can arrive before OnInitDialog has created the grid, hence the handle check.
    if (m_grid.GetSafeHwnd() != nullptr) m_grid.MoveWindow(GridRect());
}

// Runs the batch in place of the base class handler, so confirming the dialog does not close it.
void CPavementElevDlg::OnOK() {
    BatchCalc();
}

// Copies a path typed into the grid to its member. Without this the calculation would go on using
// the old path.
LRESULT CPavementElevDlg::OnGridNotify(WPARAM wParam, LPARAM lParam) {
    if (wParam != XTP_PGN_ITEMVALUE_CHANGED) return 0;
    auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
    if (item != nullptr && PeKindOf(static_cast<int>(item->GetID())) != nullptr)
        PathOf(static_cast<FileItem>(item->GetID())) = item->GetValue();
    return 0;
}

void CPavementElevDlg::BrowseFile(FileItem item) {
    const PeFileKind* kind = PeKindOf(item);
    if (kind == nullptr) return;
    // Fetches the typed result path and offset first; otherwise UpdateData(FALSE) at the end would
    // overwrite them with older values.
    UpdateData(TRUE);
    CString& path = PathOf(item);
    CFileDialog dialog(TRUE, kind->extension, path, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       kind->filter, this);
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
    if (dialog.DoModal() != IDOK) return;
    path = dialog.GetPathName();
    // The chosen file is recorded in the project only when the project has no file of this kind
    // for the stake code yet. Otherwise the choice holds for this dialog alone.
    if (!CProjManager::FileExist(kind->kind, m_strStakeCode)) {
        CProjManager::SetFilePath(kind->kind, m_strStakeCode, path);
        DL::AddToProject(path);
    }
    UpdateData(FALSE);
}

// Rebuilds the rows from m_calPntArray and returns their number. Rows with a blank stake or offset
// have no point yet, so they are saved first and put back below the points.
int CPavementElevDlg::RefreshList() {
    std::vector<std::pair<CString, CString>> incomplete;
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        CString stake = m_list.GetItemText(row, CKVCalPntList::kColumnStake);
        CString offset = m_list.GetItemText(row, CKVCalPntList::kColumnOffset);
        // The rows are visited from the bottom and inserted at the front, which keeps their order.
        // A row with both cells filled is not saved, because its point comes from the array.
        if (CString(stake).Trim().IsEmpty() || CString(offset).Trim().IsEmpty())
            incomplete.insert(incomplete.begin(), {stake, offset});
    }
    m_list.DeleteAllItems();
    for (INT_PTR i = 0; i < m_calPntArray.GetSize(); ++i) {
        const CalPnt& p = m_calPntArray[i];
        const int row = m_list.InsertItem(static_cast<int>(i), L"");
        m_list.SetItemText(row, CKVCalPntList::kColumnStake, StakeText(p.m_dStake));
        CString offset;
        offset.Format(L"%0.3f", p.m_dOffset);
        m_list.SetItemText(row, CKVCalPntList::kColumnOffset, offset);
        // The item data links the row to its array index. InsertItemToCalPntArray and DeleteStake
        // rely on it, and -1 marks a row without a point.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
        if (IsSameCalPnt(p, m_lastPoint)) {
            m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(row, FALSE);
            m_list.SetSelectionMark(row);
            // Selects the newest point only once: clearing its stake keeps later refreshes from
            // jumping back to it.
            m_lastPoint.m_dStake = kCalPntNoElev;
        }
    }
    for (const auto& [stake, offset] : incomplete) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
        m_list.SetItemText(row, CKVCalPntList::kColumnStake, stake);
        m_list.SetItemText(row, CKVCalPntList::kColumnOffset, offset);
        m_list.SetItemData(row, static_cast<DWORD_PTR>(-1));
    }
    // An offset can only be added to existing stakes, so both controls depend on the array and not
    // on unfinished rows.
    const BOOL any = m_calPntArray.IsEmpty() ? FALSE : TRUE;
    m_editOffset.EnableWindow(any);
    m_btnAddDist.EnableWindow(any);
    return m_list.GetItemCount();
}

// The new row belongs to no point until both cells are filled; it is selected and its stake editor
// opens at once.
void CPavementElevDlg::AddRow() {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.SetItemData(row, static_cast<DWORD_PTR>(-1));
    m_list.EnsureVisible(row, FALSE);
    m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.OpenCellEditor(row, CKVCalPntList::kColumnStake);
}

void CPavementElevDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int column = info->item.iSubItem;
    if (column != CKVCalPntList::kColumnStake && column != CKVCalPntList::kColumnOffset) return;
    CSuperEdit* edit =
        m_list.ShowInPlaceEdit(info->item.iItem, column, info->item.pszText != nullptr ? info->item.pszText : L"");
    if (edit == nullptr) return;
    // PreTranslateMessage starts its moves from the remembered cell, so the cell is recorded only
    // when an editor was really opened.
    m_list.RememberCell(info->item.iItem, column);
    if (column == CKVCalPntList::kColumnOffset) {
        edit->SetInputFloat(0, -kPeOffsetLimit, kPeOffsetLimit, 1, 0, L"");
        edit->SetEmptyValid(1);
    }
    edit->SetSel(0, -1);
}

void CPavementElevDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    CString text = info->item.pszText != nullptr ? info->item.pszText : L"";
    text.Trim();
    // A blank entry leaves the cell as it was. A null text pointer, which list controls send for a
    // cancelled edit, ends here too.
    if (text.IsEmpty()) return;
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    m_list.SetItemText(row, column, text);
    if (column == CKVCalPntList::kColumnStake) {
        double stake = 0;
        if (!m_BC.GetRealStake(text, stake, true)) {
            PeMessage(L"桩号无效,请重新输入!");
            m_list.SetIfEnterNextEdit(false);
            // The editor is opened again, empty, in the same cell. The row does not reach the
            // array while its stake is unreadable.
            if (m_list.ShowInPlaceEdit(row, column, L"") != nullptr) m_list.RememberCell(row, column);
            return;
        }
        // Replaces what was typed by the normal stake text, so the cell looks like those
        // RefreshList writes.
        m_list.SetItemText(row, column, StakeText(stake));
        m_list.SetIfEnterNextEdit(true);
    }
    // A row with only one filled cell waits; the point is stored once the other cell is completed,
    // in either order.
    if (!CString(m_list.GetItemText(row, CKVCalPntList::kColumnStake)).Trim().IsEmpty() &&
        !CString(m_list.GetItemText(row, CKVCalPntList::kColumnOffset)).Trim().IsEmpty())
        InsertItemToCalPntArray(row);
}

void CPavementElevDlg::InsertItemToCalPntArray(int row) {
    double stake = 0;
    if (!m_BC.GetRealStake(m_list.GetItemText(row, CKVCalPntList::kColumnStake), stake, true)) return;
    double offset = 0;
    if (!ui::CellNumber(m_list, row, CKVCalPntList::kColumnOffset, offset)) return;
    const auto data = static_cast<INT_PTR>(m_list.GetItemData(row));
    const CalPnt point(stake, offset);
    // Item data outside the array means a row without a point, so the point is new. Otherwise the
    // row edits the point at that index.
    if (data < 0 || data >= m_calPntArray.GetSize()) {
        if (InsertCalPnt(m_calPntArray, stake, offset, m_nSortMode) < 0) {
            PeMessage(L"该计算点已经存在!");
            return;
        }
    } else {
        // An edited point may not become another point of the list either.
        for (INT_PTR i = 0; i < m_calPntArray.GetSize(); ++i) {
            // The point itself is left out of the comparison, so confirming it unchanged is
            // accepted. For a real duplicate, RefreshList restores the old text, since the array
            // has not been changed.
            if (i != data && IsSameCalPnt(m_calPntArray[i], point)) {
                PeMessage(L"该计算点已经存在!");
                RefreshList();
                return;
            }
        }
        m_calPntArray[data].m_dStake = stake;
        m_calPntArray[data].m_dOffset = offset;
        // The changed stake or offset can move the point, and InsertCalPnt needs a sorted array.
        SortCalPnts(m_calPntArray, m_nSortMode);
    }
    m_lastPoint = point;
    // The row is a point now: it is rebuilt from the list.
    m_list.DeleteItem(row);
    RefreshList();
}

// Returns -1 when no row is selected and 1 otherwise.
int CPavementElevDlg::DeleteStake() {
    CArray<int, int> indices;
    std::vector<int> rows;
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    while (pos != nullptr) {
        const int row = m_list.GetNextSelectedItem(pos);
        rows.push_back(row);
        indices.Add(static_cast<int>(static_cast<INT_PTR>(m_list.GetItemData(row))));
    }
    if (rows.empty()) return -1;
    // Rows are deleted from the bottom so that the remaining row numbers stay valid. This is what
    // removes an unfinished row; its -1 among the indices is skipped by EraseCalPnts.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        m_list.DeleteItem(*r);
    EraseCalPnts(m_calPntArray, indices);
    SortCalPnts(m_calPntArray, m_nSortMode);
    RefreshList();
    return 1;
}

// Adds the typed offset at the stakes of the selected rows. If no selected row yields a stake, the
// list stays empty and AddOffsetToStakes uses the distinct stakes of all points.
int CPavementElevDlg::AddDist() {
    UpdateData(TRUE);
    const double step = CalPntStep();
    CArray<double, double> stakes;
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    while (pos != nullptr) {
        const int row = m_list.GetNextSelectedItem(pos);
        const CString text = CString(m_list.GetItemText(row, CKVCalPntList::kColumnStake)).Trim();
        double stake = 0;
        if (text.IsEmpty() || !m_BC.GetRealStake(text, stake, true)) continue;
        bool listed = false;
        // Several selected rows may share a stake at different offsets, so each stake is taken
        // once.
        for (INT_PTR k = 0; k < stakes.GetSize() && !listed; ++k)
            listed = KV::IsDoubleEQ(stakes[k], stake, step);
        if (!listed) stakes.Add(stake);
    }
    AddOffsetToStakes(m_calPntArray, m_nSortMode, m_dOffset, stakes);
    RefreshList();
    return 1;
}

void CPavementElevDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(header);
    if (info->iSubItem == CKVCalPntList::kColumnStake)
        m_nSortMode = 0;
    else if (info->iSubItem == CKVCalPntList::kColumnOffset)
        m_nSortMode = 1;
    else
        return;
    // The array itself is sorted again, because later insertions use m_nSortMode and expect that
    // order.
    SortCalPnts(m_calPntArray, m_nSortMode);
    RefreshList();
    // The sorted column's header alone shows the upward mark.
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl()) {
        // Sort mode 0 belongs to column 1 and mode 1 to column 2, hence the plus one.
        for (int column = 0; column < header->GetItemCount(); ++column)
            m_list.ModiHeardCtrl(header, column, column == m_nSortMode + 1 ? 0 : -1);
    }
}

void CPavementElevDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    // Clicks outside the point list keep the default handling.
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) {
        CAcUiDialog::OnContextMenu(wnd, point);
        return;
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_PE_LIST_MENU)) return;
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CPavementElevDlg::ImportStakes() {
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"sl", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"桩号文件(*.sl)|*.sl|", this);
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
    if (dialog.DoModal() != IDOK) return;
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(dialog.GetPathName(), lines, true, L"桩号文件读取失败!", GetSafeHwnd()) !=
        KV::FO_OK)
        return;
    // The old points are dropped only after the file has been read, so a cancelled or failed
    // import leaves them in place. Each stake read becomes a point on the centre line, with offset
    // 0.
    m_calPntArray.RemoveAll();
    CString skipped;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        double stake = 0;
        if (m_BC.GetRealStake(lines[i], stake, true))
            m_calPntArray.Add(CalPnt(stake, 0));
        else
            skipped += L"\n" + lines[i];
    }
    SortCalPnts(m_calPntArray, m_nSortMode);
    RefreshList();
    if (!skipped.IsEmpty()) PeMessage(L"下列行不是本道路的桩号,已跳过:" + skipped);
}

// The paths are handed over again before each ReadInputs, because they may have changed since the
// last run. The chain and the road are passed as addresses of members, so the calculator depends
// on this dialog staying alive.
void CPavementElevDlg::GiveCalculatorInputs() {
    m_calculator.m_pBC = &m_BC;
    m_calculator.m_pRoad = &m_road;
    m_calculator.m_strCrossGroundPath = m_strCrossGroundPath;
    m_calculator.m_strProfileGroundPath = m_strProfileGroundPath;
    m_calculator.m_strDesignElevPath = m_strDesignElevPath;
    m_calculator.m_strSectionPath = m_strSectionPath;
    m_calculator.m_strSuperPath = m_strSuperPath;
    m_calculator.m_strWidenPath = m_strWidenPath;
    m_calculator.m_strSlopeResultPath = m_strSlopeResultPath;
}

// Calculates all points and writes and opens the result file. It goes on when only natural or only
// design elevations are possible, and stops when neither is.
void CPavementElevDlg::BatchCalc() {
    if (m_calPntArray.IsEmpty()) {
        PeMessage(L"请添加计算点!");
        return;
    }
    // Calculate leaves points outside the range untouched and writes only the values it finds, so
    // results of an earlier run would otherwise end up in the new file.
    for (CalPnt& p : m_calPntArray)
        p.ClearElevations();
    UpdateData(TRUE);
    GiveCalculatorInputs();
    const int read = m_calculator.ReadInputs();
    if (read < 0) return PeMessage(m_calculator.GetErrorText());
    if (read == 0) return PeMessage(L"输入数据文件有误,自然标高和设计标高均无法计算!");
    m_calculator.Calculate(m_calPntArray, m_strResultFile);
    if (!m_calculator.GetRangeText().IsEmpty())
        MessageBox(m_calculator.GetRangeText(), L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    // The warnings go into the file as well, so a reader can see why a column holds only "NULL".
    if (m_strResultFile.IsEmpty() ||
        !WriteLmbgFile(m_strResultFile, m_calPntArray, m_BC, m_calculator.GetWarningText())) {
        PeMessage(L"\"" + m_strResultFile + L"\"打开失败,请检查结果文件路径是否正确!");
        return;
    }
    if (!KV::OpenInTextViewer(m_strResultFile)) PeMessage(L"计算结果打开文件失败!");
}

void CPavementElevDlg::ViewResult() {
    // Takes the path now in the edit box, so another existing result file can be opened without
    // calculating.
    UpdateData(TRUE);
    if (!KV::IsExist(m_strResultFile)) return PeMessage(L"计算结果文件不存在,请重新计算!");
    if (!KV::OpenInTextViewer(m_strResultFile)) PeMessage(L"计算结果打开文件失败!");
}

// Converts a plan point to stake and offset. It fails when the road has no stake for the point or
// no direction at that stake.
bool CPavementElevDlg::PointStakeOffset(const AcGePoint3d& at, double& stake, double& offset) const {
    AcDbObjectId piece;
    if (!m_road.Pt_GetZh(at, stake, piece)) return false;
    AcGePoint3d centre;
    AcDbObjectId onPiece;
    double angle = 0;
    if (!m_road.Zh_GetPt(stake, centre, onPiece) || !m_road.GetRoadAng(onPiece, centre, angle)) return false;
    const double distance = ge::planDistance(at, centre);
    // Left of the direction of increasing stakes is negative.
    const double side = std::cos(angle) * (at.y - centre.y) - std::sin(angle) * (at.x - centre.x);
    offset = side > 0 ? -distance : distance;
    return true;
}

// Takes the side from the centre line entity and the distance from the nearest point already found
// on it. It fails when the entity cannot be opened or its ends have no stake.
bool CPavementElevDlg::PickedOffset(const AcGePoint3d& at, const AcGePoint3d& nearest, AcDbObjectId piece,
                                    double& offset) const {
    bool left = false;
    AcGePoint3d start, end;
    {
        AcDbObjectPointer<AcDbCurve> curve(piece, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || curve->getStartPoint(start) != Acad::eOk ||
            curve->getEndPoint(end) != Acad::eOk)
            return false;
        // This side refers to the direction in which the curve was drawn, which may run against
        // the stakes. The scope closes the curve before the road is queried for its end stakes.
        left = CurvePub::IsLeftOfCurve(curve.object(), at);
    }
    double startStake = 0, endStake = 0;
    if (!m_road.Pt_GetZh(start, startStake) || !m_road.Pt_GetZh(end, endStake)) return false;
    // When stakes fall along the curve the sides swap: a point right of such a curve gives left ==
    // increasing, both false, and gets a negative offset.
    const bool increasing = endStake > startStake;
    const double distance = ge::planDistance(at, nearest);
    // Left of the direction of increasing stakes is negative.
    offset = left == increasing ? -distance : distance;
    return true;
}

// Finds the centre line piece nearest to the point within a square of twice `halfSize` per side. A
// negative result means there is none.
int FindRoadCentreLine(const AcGePoint3d& point, const CString& stakeCode, double halfSize,
                       AcGePoint3d& nearestPoint, AcDbObjectId& pieceId) {
    AcGePoint2d viewLow, viewHigh;
    Tarvel::getViewExtents(viewLow, viewHigh);
    const AcGeVector3d half(halfSize, halfSize, 0);
    const AcGePoint3d low = point - half, high = point + half;
    // A crossing selection in the drawing finds only what the current view shows, so the view is
    // zoomed to the square first and restored right after the selection.
    Tarvel::zoomWindow(low, high);
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"ARC,line,*POLYLINE", 8, L"AXIS", 0));
    Tarvel::CAcSelSet set;
    const bool selected = set.crossingSelect(low, high, filter.get()) == Tarvel::CAcSelSet::kSelected;
    Tarvel::zoomWindow(viewLow, viewHigh);
    AcDbObjectIdArray found;
    if (selected) set.asArray(found);
    if (found.isEmpty()) return -1;
    AcDbObjectIdArray pieces;
    for (const AcDbObjectId& id : found) {
        CString app = L"DOZI_*";
        if (!KV::GetEntAppName(id, app)) continue;
        app.TrimRight();
        // Skips the five characters of "DOZI_" and compares the rest, so "DOZI_K1" belongs to
        // stake code "K1". Centre lines of other roads on the same layer are left out.
        if (app.Mid(5) == stakeCode) pieces.append(id);
    }
    return CurvePub::GetClosestObj_Pt(pieces, point, pieceId, nearestPoint);
}

// The second elevations are printed only when present, which happens at vertical steps and curbs.
void CPavementElevDlg::PrintPointElevations(const CalPnt& point) const {
    CString line;
    line.Format(L"\n 计算点(桩号:%s,平距:%0.3f) 自然高程:", StakeText(point.m_dStake).GetString(), point.m_dOffset);
    line += CalPntHasElev(point.m_dNaturalElev1) ? PeElevText(point.m_dNaturalElev1) : CString(L"NULL");
    if (CalPntHasElev(point.m_dNaturalElev2)) line += L"," + PeElevText(point.m_dNaturalElev2);
    line += L" 设计高程:";
    line += CalPntHasElev(point.m_dDesignElev1) ? PeElevText(point.m_dDesignElev1) : CString(L",NULL");
    if (CalPntHasElev(point.m_dDesignElev2)) line += L"," + PeElevText(point.m_dDesignElev2);
    acutPrintf(L"%s", line.GetString());
}

// Hides the dialog and takes points until the input is cancelled. The array grows during picking,
// but the list is rebuilt only once at the end.
void CPavementElevDlg::PickPoints() {
    ShowWindow(SW_HIDE);
    for (;;) {
        ads_point picked;
        if (acedGetPoint(nullptr, L"点取计算点", picked) != RTNORM) break;
        if (m_strStakeCode.IsEmpty()) break;
        const AcGePoint3d at(picked[0], picked[1], picked[2]);
        AcGePoint3d nearest;
        AcDbObjectId piece;
        // A pick too far from the road's centre line only prints a message and lets the user try
        // again.
        if (FindRoadCentreLine(at, m_strStakeCode, kPeRoadSearch, nearest, piece) < 0) {
            acutPrintf(L"该点附近没有道路中心线,请继续选择!");
            continue;
        }
        double stake = 0, offset = 0;
        if (!m_road.Pt_GetZh(at, stake) || !PickedOffset(at, nearest, piece, offset)) break;
            acutPrintf(L"\n 点取的计算点为:桩号(%s),平距(%0.3f)", StakeText(stake).GetString(), offset);
        // A duplicate returns -1 and is not added; m_lastPoint then keeps the last point really
        // inserted, which RefreshList selects.
        if (InsertCalPnt(m_calPntArray, stake, offset, m_nSortMode) > 0) m_lastPoint = CalPnt(stake, offset);
    }
    RefreshList();
    ShowWindow(SW_SHOW);
    m_list.SetFocus();
}

// Calculates points one at a time on the command line. The files are read while the dialog is
// still open, so an error returns the user to it.
void CPavementElevDlg::SingleCalc() {
    UpdateData(TRUE);
    GiveCalculatorInputs();
    const int read = m_calculator.ReadInputs();
    if (read < 0) return PeMessage(m_calculator.GetErrorText());
    if (read == 0) return PeMessage(L"输入数据文件有误,自然标高和设计标高均无法计算!");
    // EndDialog only marks the modal loop to end, and DoModal returns after this handler does. The
    // dialog's members therefore stay usable throughout the loop below.
    EndDialog(IDOK);
    const double step = CalPntStep();
    for (;;) {
        // The keyword applies only to the next input call, so it is set again on each pass.
        acedInitGet(0, L"S");
        ads_point picked;
        const int rc = acedGetPoint(nullptr, L"请点取计算点或[输入桩号平距(S)]", picked);
        // Starts from a new point on each pass, so no elevation is carried over from the previous
        // one.
        CalPnt point;
        if (rc == RTKWORD) {
            bool typed = false;
            for (;;) {
                wchar_t answer[2049] = {};
                // A cancelled entry goes back to the point prompt.
                if (acedGetString(0, L"请输入桩号平距\n(提示:格式为\"桩号,平距\")", answer) != RTNORM) break;
                CString text = CString(answer).Trim();
                CStringArray fields;
                double stake = 0, offset = 0;
                // Exactly two fields are needed, a stake the chain can read and a number. Anything
                // else repeats the prompt.
                if (text.IsEmpty() || KV::SeparateString(text, L',', fields, 0) != 2 ||
                    !m_BC.GetRealStake(fields[0], stake, true) || !ui::ReadTypedNumber(fields[1], offset)) {
                    acutPrintf(L"\n输入有误!");
                    continue;
                }
                // Typed stakes may pass the road's ends by the tolerance, the same margin
                // IsInStakeRange allows.
                if (stake < m_dStartStake - step || stake > m_dEndStake + step) {
                    acutPrintf(L"\n桩号超出道路的桩号范围!");
                    continue;
                }
                point = CalPnt(stake, offset);
                typed = true;
                break;
            }
            if (!typed) continue;
        } else if (rc == RTNORM) {
            double stake = 0, offset = 0;
            if (!PointStakeOffset(AcGePoint3d(picked[0], picked[1], picked[2]), stake, offset)) break;
            point = CalPnt(stake, offset);
        } else {
            break;
        }
        // The result codes are not needed, because a value that could not be calculated is
        // recognised by CalPntHasElev when printing.
        m_calculator.CalNaturalElev(point);
        m_calculator.CalDesignElev(point);
        PrintPointElevations(point);
    }
}

// A nonzero answer tells AutoCAD to leave the keyboard focus with the dialog.
LRESULT CPavementElevDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
