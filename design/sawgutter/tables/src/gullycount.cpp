/*
 * Counts the gully blocks of a plan by block name and draws the counts as a table with a scaled
 * sample of each block. The dialog loads its remembered settings, fills its rows from the
 * handed-over ids and shows them in a list. From then on the list holds order and check marks
 * while m_rows holds the quantities, and the two are joined by block name, which is unique in
 * m_rows with case ignored. OnOK merges both into the rows to draw, and the drawer calls back into
 * CGullySamples for the legend cells. Settings are stored when the window is destroyed.
 */
#include "sawgutter/tables/gullycount.h"

#include "sawgutter/sketch/gutterops.h"
#include "sawgutter/sketch/sketchentity.h"
#include "sawgutter/sketch/sketchmap.h"

#include "quantitytables/drawtable.h"
#include "quantitytables/tablesettings.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "editorkit/edutil.h"
#include "roadcore/frame/blocklibrary.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"
#include "roadstore/superedit.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace sawgutter {
namespace {

using platform::dialogstyle::kChild;
using quantitytables::SingleSelection;
constexpr const wchar_t* kCaption = L"Tarvel提示";
// The remembered settings are kept under this name, so changing it makes the dialog start from the
// defaults again.
constexpr const wchar_t* kDialogName = L"sawgutter:CRRCreateProjectTableDlg";
constexpr const wchar_t* kCountUnit = L"个";
// The rows are counts: the drawer shows the quantity of this kind as a whole
// number.
constexpr int kCountKind = 2;
constexpr DWORD kListStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES;
constexpr DWORD kInPlaceStyle = 5;
// A gully block takes this share of its cell.
constexpr double kSampleShare = 0.8;
// The largest count a row takes: counts are whole.
constexpr int kMostCount = 2000000000;

// The hidden check boxes of the group "显示".
platform::DialogControlTemplate Hidden(UINT id, const wchar_t* text, platform::DialogRect rect) {
    // Without WS_VISIBLE the box does not show, but it still holds a check state. The dialog puts
    // the remembered showTypes into these boxes at opening and reads them back when saving, so the
    // values survive a session unchanged.
    return {id, L"Button", text, WS_CHILD | WS_DISABLED | WS_TABSTOP | BS_AUTOCHECKBOX, rect};
}
platform::DialogControlTemplate Button(UINT id, const wchar_t* text, platform::DialogRect rect, DWORD extra = 0) {
    return {id, L"Button", text, kChild | WS_TABSTOP | BS_PUSHBUTTON | extra, rect};
}


using Dialog = CRRCreateProjectTableDlg;

// The style dialog's template and controls.
constexpr quantitytables::TableStyleControls kStyleControls{
    .dialog = 129,
    .title = 171,
    .rowHeight = 108,
    .noSplit = 172,
    .split = 173,
    .rowsPerBlock = 174,
    .columns = 175,
    .all = 184,
    .up = 3,
    .down = 4,
    .titleStyle = 176,
    .titleHeight = 177,
    .headStyle = 178,
    .headHeight = 179,
    .headAlign = 180,
    .dataStyle = 181,
    .dataHeight = 182,
    .dataAlign = 183,
};

// The group "显示" and its boxes are hidden and disabled: the list is never
// filtered by them.
const platform::ResourceRegistration kResources({
    .dialogs = {{.id = Dialog::IDD,
                 .caption = L"平面雨水口统计表",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 357, 170},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{static_cast<UINT>(-1), L"Button", L"显示", WS_CHILD | WS_DISABLED | BS_GROUPBOX, {7, 3, 343, 24}},
                              Hidden(Dialog::IDC_TYPE2, L"Ⅱ型雨水口", {15, 12, 60, 10}),
                              Hidden(Dialog::IDC_TYPE3, L"Ⅲ型雨水口", {85, 12, 60, 10}),
                              {Dialog::IDC_LIST, L"SysListView32", L"",
                               kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                               {7, 7, 343, 135}},
                              {Dialog::IDC_ALL, L"Button", L"全选", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, {7, 151, 40, 10}},
                              Button(Dialog::IDC_UP, L"上移", {60, 148, 45, 14}),
                              Button(Dialog::IDC_DOWN, L"下移", {110, 148, 45, 14}),
                              Button(Dialog::IDC_STYLE, L"表格样式", {170, 148, 55, 14}),
                              {IDOK, L"Button", L"绘制", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
                               {245, 148, 50, 14}},
                              Button(IDCANCEL, L"取消", {300, 148, 50, 14})}},
                quantitytables::TableStyleTemplate(kStyleControls)},
});

void Message(const wchar_t* text) {
    ::MessageBox(adsw_acadMainWnd(), text, kCaption, MB_OK | MB_ICONINFORMATION);
}

CString CurrentTextStyle() {
    CString name;
    Tarvel::getSysVar(L"TEXTSTYLE", name);
    return name;
}

// The name of the reference's own block; empty when it does not open.
CString BlockNameOf(AcDbObjectId id) {
    CString name;
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return name;
    // The id is taken and the reference closed before the block record is opened, so only one
    // object is open at a time.
    const AcDbObjectId block = reference->blockTableRecord();
    reference->close();
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return name;
    const wchar_t* text = nullptr;
    // The text belongs to the record, so it is copied into the string before the record is closed.
    if (record->getName(text) == Acad::eOk && text != nullptr) name = text;
    record->close();
    return name;
}

// A function instead of a stored handle: the module is asked for when the style dialog needs it,
// not while the constants of this file are being initialised.
HINSTANCE StyleResources() {
    return kResources.Module();
}

void TextStyles(CStringArray& names) {
    ListTextStyles(names);
}

} // namespace

// A const at namespace scope would be private to this file; the extern declaration in the header
// gives it external linkage. Its template sits in the same registration as the count dialog's, so
// both come from one module.
const quantitytables::TableStyleDialogKind kProjectTableStyle{
    .controls = kStyleControls,
    .resources = StyleResources,
    .currentTextStyle = CurrentTextStyle,
    .textStyles = TextStyles,
    .movesUpToDateAtOpening = true,
    .messagesOnMainWindow = true,
};

// Adds to the rows it is given and does not clear them, so a caller that wants a fresh count
// passes an empty list. Blocks A, a and B at three different places give A with 2 and B with 1:
// the first spelling met is kept, and new names are appended in the order of the ids.
void CollectGullyCounts(const std::vector<AcDbObjectId>& ids, std::vector<RRProjectCell>& rows) {
    // Two gully blocks at one place are one gully (a drawing of before, where
    // the layout and the plan drawing both placed it): the first one counts.
    std::vector<AcGePoint3d> taken;
    for (AcDbObjectId id : ids) {
        const CString name = BlockNameOf(id);
        // An id that does not open, or whose block has no readable name, is left out of the count
        // without a message.
        if (name.IsEmpty()) continue;
        int kind = 0;
        AcGePoint3d place;
        // The place is compared whatever the block names are, so a second gully of another type at
        // the same place is skipped too. A gully whose place cannot be found is still counted, and
        // it takes no part in the comparison.
        if (CalcEntDrawPoint(id, kind, place)) {
            if (std::any_of(taken.begin(), taken.end(),
                            [&](const AcGePoint3d& other) { return other.distanceTo(place) < road::kSamePoint; }))
                continue;
            taken.push_back(place);
        }
        const auto same = std::find_if(rows.begin(), rows.end(),
                                       [&](const RRProjectCell& row) { return row.name.CompareNoCase(name) == 0; });
        if (same != rows.end()) {
            same->quantity += 1;
            continue;
        }
        RRProjectCell row;
        row.kind = kCountKind;
        row.name = name;
        row.quantity = 1;
        row.unit = kCountUnit;
        rows.push_back(row);
    }
}

// These values are also what remains when a remembered text is missing or malformed, so they have
// to form a complete style by themselves. The five column widths add up to 120.
GullyTableSettings DefaultGullyTableSettings(const CString& currentTextStyle) {
    GullyTableSettings settings;
    settings.style.title = L"平面雨水口统计表";
    settings.style.selectAll = 1;
    const struct {
        const wchar_t* key;
        double width;
    } kColumns[] = {{L"序号", 20}, {L"名称", 30}, {L"数量", 20}, {L"单位", 20}, {L"图例", 30}};
    for (const auto& c : kColumns)
        settings.style.columns.push_back({c.key, c.key, c.width, 1});
    settings.style.titleStyle = settings.style.headStyle = settings.style.dataStyle = currentTextStyle;
    return settings;
}

// The settings must be filled before the call, since whatever cannot be read is left alone.
void ReadGullyTableSettings(const SettingReader& read, const CString& currentTextStyle, GullyTableSettings& settings) {
    CString text;
    RRTableStyle& style = settings.style;
    if (read(L"strShowType", text)) {
        const CStringArray parts = quantitytables::SettingParts(text);
        // Any part other than "1" counts as off: the parts "1", "0", "1" give showTypes {1, 0} and
        // selectAll 1. With another number of parts none of the three is touched.
        if (parts.GetSize() == 3) {
            settings.showTypes[0] = parts[0] == L"1" ? 1 : 0;
            settings.showTypes[1] = parts[1] == L"1" ? 1 : 0;
            settings.selectAll = parts[2] == L"1" ? 1 : 0;
        }
    }
    quantitytables::ReadTableStyle(read, currentTextStyle, style);
}

void WriteGullyTableSettings(const SettingWriter& write, const GullyTableSettings& settings) {
    const RRTableStyle& style = settings.style;
    CString text;
    // The order of the three values is the one ReadGullyTableSettings takes them in, so both must
    // change together. Values 1, 0 and 1 are written as "1'0'1'".
    text.Format(L"%d'%d'%d'", settings.showTypes[0], settings.showTypes[1], settings.selectAll);
    write(L"strShowType", text);
    quantitytables::WriteTableStyle(write, style);
}

// ---------------------------------------------------------------------------
// The legend samples

CGullySamples::CGullySamples() = default;
// Defined here because the header only declares AcDbDatabase, and the unique_ptr needs the
// complete type to delete it.
CGullySamples::~CGullySamples() = default;

bool CGullySamples::Prepare() {
    CString path;
    if (!EnsureBlockLibrary(path)) return false;
    // The database is made without default contents, as readDwgFile requires, and without being
    // tied to a document, so the open drawing is not involved.
    m_library = std::make_unique<AcDbDatabase>(false, true);
    if (m_library->readDwgFile(path) != Acad::eOk) {
        // The half-read database is dropped, so Library() returns null after a failure and
        // DrawGullySample treats each name as lacking.
        m_library.reset();
        ::MessageBox(adsw_acadMainWnd(), L"错误：找不到文件：" + path + L"\n\n软件可能被破坏，请重新安装。", kCaption,
                     MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Measures the block, scales it to fit, inserts it at the middle of the cell and then shifts it by
// what its drawn extents are off centre. A failure along the way ends this sample only; nothing is
// returned to the caller.
void CGullySamples::DrawGullySample(const AcGePoint3d& corner, double width, double height, const CString& name) {
    CString block;
    CStringArray names;
    if (m_library) BlockPub::GetBlockNames(m_library.get(), names);
    // Stops at the first match and goes on with the library's own spelling of the name. An empty
    // name never matches and so ends in the message below.
    for (INT_PTR i = 0; i < names.GetSize() && block.IsEmpty(); ++i)
        if (!name.IsEmpty() && names[i].CompareNoCase(name) == 0) block = names[i];
    if (block.IsEmpty()) {
        CString text;
        text.Format(L"标记 \"%s\" 不存在!", name.GetString());
        Message(text);
        return;
    }
    AcGePoint3d upper(0, 0, 0), lower(0, 0, 0);
    BlockPub::Asdkaddblock(m_library.get(), block, upper, lower);
    const double bw = upper.x - lower.x, bh = upper.y - lower.y;
    // A block flat in one direction is scaled by the other; an empty one is left out.
    double k = 0;
    // The smaller of the two scales is taken so that the block fits both ways. A block 2 wide and
    // 1 high in a cell 30 by 10 gets min(0.8 * 10 / 1, 0.8 * 30 / 2) = min(8, 12) = 8 and is drawn
    // 16 by 8.
    if (bw > 0 && bh > 0)
        k = std::min(kSampleShare * height / bh, kSampleShare * width / bw);
    else if (bw > 0)
        k = kSampleShare * width / bw;
    else if (bh > 0)
        k = kSampleShare * height / bh;
    if (k <= 0) {
        DebugPrintf(L"\n插入图块失败!");
        return;
    }
    const AcGePoint3d middle = corner + AcGeVector3d(width / 2, height / 2, 0);
    AcDbObjectId reference;
    // This puts the block's insertion point on the middle of the cell. That point need not be the
    // centre of the block's geometry, hence the measuring and moving that follow.
    if (InsertBlockFromDrawing(m_library.get(), block, middle, k, 0, reference) != Acad::eOk) {
        DebugPrintf(L"\n插入图块失败!");
        return;
    }
    // Starts at the target, so that when the extents cannot be had the distance is zero and the
    // block stays where it was inserted.
    AcGePoint3d centre = middle;
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, reference, AcDb::kForRead) != Acad::eOk) return;
        AcDbExtents extents;
        if (entity->getGeomExtents(extents) == Acad::eOk)
            centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
        // Closed before the move below, which has to open the same entity for writing.
        entity->close();
    }
    if (centre.distanceTo(middle) <= road::kSamePoint) return;
    ads_name entity = {0, 0};
    if (acdbGetAdsName(entity, reference) != Acad::eOk) return;
    const double from[3] = {centre.x, centre.y, centre.z}, to[3] = {middle.x, middle.y, middle.z};
    // The leading dot calls the built-in command even where MOVE has been redefined. The
    // displacement runs from the measured centre to the middle of the cell.
    acedCommand(RTSTR, L".MOVE", RTENAME, entity, RTSTR, L"", RT3DPOINT, from, RT3DPOINT, to, RTNONE);
}

void DrawGullyCountTable(const RRTableStyle& style, const std::vector<RRProjectCell>& rows) {
    // Declared before the table because the hooks hold a reference to it: locals are destroyed in
    // reverse order, so the samples outlive the table and its hooks.
    CGullySamples samples;
    CRRDrawTable table;
    table.m_kind = CRRDrawTable::kQuantityTable;
    table.m_style = style;
    table.m_rows = rows;
    table.m_cornerPrompt = L" 回车退出 / 点取平面雨水口个数统计表左上角";
    table.m_hooks.prepare = [&samples] { return samples.Prepare(); };
    table.m_hooks.drawSample = [&samples](const AcGePoint3d& corner, double width, double height,
                                          const RRProjectCell& row) {
        samples.DrawGullySample(corner, width, height, row.name);
    };
    table.Draw();
}

// ---------------------------------------------------------------------------
// The count dialog

BEGIN_MESSAGE_MAP(CRRCreateProjectTableDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRCreateProjectTableDlg::OnAcadKeepFocus)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_ALL, &CRRCreateProjectTableDlg::OnAll)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_STYLE, &CRRCreateProjectTableDlg::OnStyle)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_UP, &CRRCreateProjectTableDlg::OnUp)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_DOWN, &CRRCreateProjectTableDlg::OnDown)
ON_NOTIFY(NM_CLICK, CRRCreateProjectTableDlg::IDC_LIST, &CRRCreateProjectTableDlg::OnListClick)
ON_NOTIFY(LVN_ITEMCHANGED, CRRCreateProjectTableDlg::IDC_LIST, &CRRCreateProjectTableDlg::OnItemChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CRRCreateProjectTableDlg::IDC_LIST, &CRRCreateProjectTableDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CRRCreateProjectTableDlg::IDC_LIST, &CRRCreateProjectTableDlg::OnEndEdit)
END_MESSAGE_MAP()

CRRCreateProjectTableDlg::CRRCreateProjectTableDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kResources.Module()) {}

// DDX_Control ties m_list to the list window. This first runs inside the base class's
// OnInitDialog, so the list must not be used before that call.
void CRRCreateProjectTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

// The defaults go in first and the remembered texts are laid over them, so a first use and a
// partly readable store both end with usable settings. Setting m_loaded allows DestroyWindow to
// save later.
void CRRCreateProjectTableDlg::LoadTableSettings() {
    const CString current = CurrentTextStyle();
    m_settings = DefaultGullyTableSettings(current);
    ReadGullyTableSettings([this](const wchar_t* key, CString& value) { return GetDialogData(key, value) != FALSE; },
                           current, m_settings);
    m_loaded = true;
}

// Only the check boxes are read here; the style in m_settings is already current, because OnStyle
// stores it on acceptance. The controls must still exist when this runs.
void CRRCreateProjectTableDlg::SaveTableSettings() {
    m_settings.showTypes[0] = IsDlgButtonChecked(IDC_TYPE2) == BST_CHECKED;
    m_settings.showTypes[1] = IsDlgButtonChecked(IDC_TYPE3) == BST_CHECKED;
    m_settings.selectAll = IsDlgButtonChecked(IDC_ALL) == BST_CHECKED;
    WriteGullyTableSettings([this](const wchar_t* key, const CString& value) { SetDialogData(key, value); },
                            m_settings);
}

BOOL CRRCreateProjectTableDlg::OnInitDialog() {
    // Named before LoadTableSettings runs, since the remembered data is looked up under this name.
    SetDialogName(kDialogName);
    CAcUiDialog::OnInitDialog();
    LoadTableSettings();
    CheckDlgButton(IDC_TYPE2, m_settings.showTypes[0] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TYPE3, m_settings.showTypes[1] ? BST_CHECKED : BST_UNCHECKED);
    // The order must match kNumberColumn to kUnitColumn, as the rest of the class reaches the
    // cells by those indices.
    const struct {
        const wchar_t* caption;
        int width;
    } kColumns[] = {{L"序号", 40}, {L"名称", 80}, {L"数量", 80}, {L"单位", 70}};
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].caption, LVCFMT_LEFT, kColumns[i].width);
    // Set before the list is filled: SetCheck and GetCheck work on the check boxes that this style
    // brings.
    m_list.SetExtendedStyle(kListStyle);
    m_list.SetKVListCtrlStyle(kInPlaceStyle);
    m_list.EnableSort(0);
    // CollectGullyCounts adds to what it finds, so old rows would be counted twice.
    m_rows.clear();
    CollectGullyCounts(m_objects, m_rows);
    FillGullyList();
    UpdateMoveButtons();
    return TRUE;
}

// Rebuilds the list from m_rows in their stored order with each row checked, so earlier moves and
// unchecked rows are lost, while corrected quantities stay because they live in m_rows. m_syncing
// keeps OnItemChanged from judging the "全选" box by a half-filled list.
void CRRCreateProjectTableDlg::FillGullyList() {
    m_syncing = true;
    CheckDlgButton(IDC_ALL, BST_CHECKED);
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const RRProjectCell& row = m_rows[i];
        const int at = m_list.InsertItem(m_list.GetItemCount(), L"");
        CString quantity;
        quantity.Format(L"%d", static_cast<int>(row.quantity));
        m_list.SetItemText(at, kNameColumn, row.name);
        m_list.SetItemText(at, kQuantityColumn, quantity);
        m_list.SetItemText(at, kUnitColumn, row.unit);
        m_list.SetCheck(at, TRUE);
    }
    Renumber();
    m_syncing = false;
}

// The number tells the position in the list and does not travel with a row, so it is written again
// for the whole list after filling and after each move.
void CRRCreateProjectTableDlg::Renumber() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CString number;
        number.Format(L"%d", i + 1);
        m_list.SetItemText(i, kNumberColumn, number);
    }
}

void CRRCreateProjectTableDlg::OnAll() {
    // Each SetCheck sends an item change. Without the flag the first row checked out of several
    // would make OnItemChanged clear the box the user has just ticked, until the last row is done.
    m_syncing = true;
    const BOOL all = IsDlgButtonChecked(IDC_ALL) == BST_CHECKED;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetCheck(i, all);
    m_syncing = false;
}

void CRRCreateProjectTableDlg::OnItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_syncing) return;
    bool all = true;
    // The box follows the rows: it is checked only while all of them are, and the loop stops at
    // the first unchecked one.
    for (int i = 0; i < m_list.GetItemCount() && all; ++i)
        all = m_list.GetCheck(i) != FALSE;
    CheckDlgButton(IDC_ALL, all ? BST_CHECKED : BST_UNCHECKED);
}

void CRRCreateProjectTableDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    UpdateMoveButtons();
}

// In a list of three, row 0 can only go down, row 2 only up and row 1 both ways. A negative row,
// or a list of one, disables both buttons.
void CRRCreateProjectTableDlg::UpdateMoveButtons() {
    const int row = SingleSelection(m_list);
    if (CWnd* up = GetDlgItem(IDC_UP)) up->EnableWindow(row > 0);
    if (CWnd* down = GetDlgItem(IDC_DOWN)) down->EnableWindow(row >= 0 && row < m_list.GetItemCount() - 1);
}

void CRRCreateProjectTableDlg::OnUp() {
    const int row = SingleSelection(m_list);
    // The bounds are tested here as well, so the move does not depend on the button's state.
    if (row <= 0) return;
    m_syncing = true;
    // Only the list is reordered. m_rows keeps its order, which does no harm because rows are
    // found by name and OnOK takes the order from the list.
    m_list.UpItem(row);
    Renumber();
    m_syncing = false;
    UpdateMoveButtons();
}

void CRRCreateProjectTableDlg::OnDown() {
    const int row = SingleSelection(m_list);
    // The last row has nothing below it: with three rows, only rows 0 and 1 can move down.
    if (row < 0 || row >= m_list.GetItemCount() - 1) return;
    m_syncing = true;
    m_list.DownItem(row);
    Renumber();
    m_syncing = false;
    UpdateMoveButtons();
}

void CRRCreateProjectTableDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // Only the quantity can be edited. The name must stay as it is, since it links a list row to
    // its entry in m_rows.
    if (row < 0 || row >= m_list.GetItemCount() || column != kQuantityColumn) return;
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column));
    // A count stays whole: the table shows it with "%d".
    if (edit != nullptr) edit->SetInputInt(0, 0, kMostCount, 0, 1, L"数量");
}

void CRRCreateProjectTableDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text means that the edit was cancelled, and the old quantity stays.
    if (row < 0 || row >= m_list.GetItemCount() || column != kQuantityColumn || info->item.pszText == nullptr) return;
    double quantity = 0;
    // Text that is refused as a number changes neither the cell nor m_rows, so the two stay in
    // step.
    if (!ui::TypedNumber(&m_list, info->item.pszText, quantity)) return;
    m_list.SetItemText(row, column, info->item.pszText);
    // The entry is looked up by name because the row index stops matching m_rows once a row has
    // been moved.
    const CString name = m_list.GetItemText(row, kNameColumn);
    for (RRProjectCell& cell : m_rows)
        if (cell.name.CompareNoCase(name) == 0) {
            cell.quantity = quantity;
            break;
        }
}

void CRRCreateProjectTableDlg::OnStyle() {
    CRRCreateProjectTableStyleDlg style(kProjectTableStyle, this, m_hResourceModule);
    style.m_style = m_settings.style;
    // The style dialog works on a copy, so cancelling it changes nothing. An accepted style is
    // remembered even if the count dialog itself is then cancelled, as the saving happens at
    // destruction.
    if (style.DoModal() == IDOK) m_settings.style = style.m_style;
}

void CRRCreateProjectTableDlg::OnOK() {
    // Columns are filtered in a copy. The hidden ones stay in m_settings and are saved with it, so
    // they can be shown again next time.
    RRTableStyle style = m_settings.style;
    style.columns.clear();
    for (const RRTableHeadCell& column : m_settings.style.columns)
        if (column.shown) style.columns.push_back(column);
    // Like the check for rows below, this returns without calling the base OnOK, so the dialog
    // stays open for the user to correct the choice.
    if (style.columns.empty()) {
        Message(L"没有选择表头,无法出表!");
        return;
    }
    std::vector<RRProjectCell> rows;
    // Goes through the list and not m_rows, so the table gets the user's order and only checked
    // rows, while the quantities come from m_rows. With A and B in m_rows and B moved up, the
    // table starts with B.
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (!m_list.GetCheck(i)) continue;
        const CString name = m_list.GetItemText(i, kNameColumn);
        for (const RRProjectCell& cell : m_rows)
            if (cell.name.CompareNoCase(name) == 0) {
                DebugPrintf(L"\n gully type=%s", cell.name.GetString());
                rows.push_back(cell);
                break;
            }
    }
    if (rows.empty()) {
        Message(L"没有选择列表数据,无法出表!");
        return;
    }
    // The dialog is ended before drawing, because the drawer asks the user for a corner in the
    // drawing. The table works on the local style and rows.
    CAcUiDialog::OnOK();
    DrawGullyCountTable(style, rows);
}

BOOL CRRCreateProjectTableDlg::DestroyWindow() {
    // Runs for accepting and cancelling alike, while the check boxes can still be read. m_loaded
    // prevents saving settings that were never loaded, which would overwrite the remembered ones,
    // and prevents saving twice.
    if (m_loaded && GetSafeHwnd() != nullptr) {
        SaveTableSettings();
        m_loaded = false;
    }
    return CAcUiDialog::DestroyWindow();
}

LRESULT CRRCreateProjectTableDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE tells the host to leave the focus with the dialog.
    return TRUE;
}

} // namespace sawgutter
