// The slope-protection works table dialog and the command "SlopeWorkTbl".
#include "scheduleui/creation/slopeworkdlg.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/slopeworksgen.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/materiallist.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "commonkit/message.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

namespace style = platform::dialogstyle;
using SlopeWorkDlg = CSlopeWorkDlg;

// Heights equal within this; a minimum height nearer 0 is none.
constexpr double kSlopeWorkHeightTol = 0.001;
// The protection types offered, in this order. Kept out of the class: an
// inline variable would be a unique symbol, which keeps the module from
// being freed.
constexpr const wchar_t* kSlopeWorkTypes[] = {L"草皮", L"框格", L"封面", L"护面墙", L"干砌片石", L"浆砌片石"};
// The least slope height an earthwork file's records must carry.
constexpr int kSlopeWorkEwkVersion = 300;

// The output buttons follow each other from IDC_MODEL to IDC_EXCEL, which gives m_nDrawType its
// values 0 to 4. The type list has no CBS_SORT, so its positions stay those of kSlopeWorkTypes.
// The file edit is read-only, so the path changes through the browse button and not by typing. The
// menu holds one popup, which OnTreeRightClick fetches as submenu 0.
const platform::ResourceRegistration kSlopeWorkResources({
    .dialogs = {{.id = SlopeWorkDlg::IDD,
                 .caption = L"护坡工程量表",
                 .style = style::kModal,
                 .rect = {0, 0, 260, 330},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"土方结果文件：", style::kChild, {7, 9, 56, 10}},
                              {SlopeWorkDlg::IDC_FILE, L"Edit", L"", style::kEdit | ES_READONLY, {64, 7, 168, 14}},
                              {SlopeWorkDlg::IDC_BROWSE, L"Button", L"", style::kButton | BS_BITMAP, {236, 7, 16, 14}},
                              {0xffff, L"Static", L"起始桩号：", style::kChild, {7, 29, 44, 10}},
                              {SlopeWorkDlg::IDC_START, L"Edit", L"", style::kEdit, {52, 27, 70, 14}},
                              {0xffff, L"Static", L"结束桩号：", style::kChild, {132, 29, 44, 10}},
                              {SlopeWorkDlg::IDC_END, L"Edit", L"", style::kEdit, {178, 27, 74, 14}},
                              {SlopeWorkDlg::IDC_TREE, L"SysTreeView32", L"",
                               style::kChild | WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                   TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                               {7, 46, 245, 80}},
                              {0xffff, L"Static", L"坡 高(m) :", style::kChild, {7, 134, 40, 10}},
                              {SlopeWorkDlg::IDC_HEIGHT_FROM, L"Edit", L"", style::kEdit, {48, 132, 40, 14}},
                              {0xffff, L"Static", L"~", style::kChild, {92, 134, 8, 10}},
                              {SlopeWorkDlg::IDC_HEIGHT_TO, L"Edit", L"", style::kEdit, {102, 132, 40, 14}},
                              {SlopeWorkDlg::IDC_TYPE, L"ComboBox", L"", style::kDropList, {152, 132, 100, 100}},
                              {SlopeWorkDlg::IDC_MATERIALS, L"SysListView32", L"",
                               style::kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL,
                               {7, 150, 245, 70}},
                              {0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 226, 245, 76}},
                              {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 238, 56, 10}},
                              {0xffff, L"Static", L"Office出图：", style::kChild, {14, 252, 56, 10}},
                              {SlopeWorkDlg::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP,
                               {72, 238, 56, 10}},
                              {SlopeWorkDlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio,
                               {130, 238, 56, 10}},
                              {SlopeWorkDlg::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {188, 238, 56, 10}},
                              {SlopeWorkDlg::IDC_WORD, L"Button", L"Word格式", style::kRadio, {72, 252, 56, 10}},
                              {SlopeWorkDlg::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {130, 252, 56, 10}},
                              {SlopeWorkDlg::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP,
                               {14, 274, 50, 10}},
                              // Read-only like the other dialogs' lists: a typed
                              // text would name no frame.
                              {SlopeWorkDlg::IDC_FRAME, L"ComboBox", L"", style::kDropList | CBS_SORT,
                               {70, 272, 50, 80}},
                              {SlopeWorkDlg::IDC_STYLE, L"Button", L"出图设置", style::kButton, {190, 272, 50, 14}},
                              {IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {140, 310, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", style::kButton, {200, 310, 50, 14}}}}},
    .menus = {{SlopeWorkDlg::IDR_RANGE_MENU,
               {{L"修改",
                 0,
                 MF_POPUP,
                 {{L"添加", SlopeWorkDlg::ID_ADD_RANGE}, {L"删除", SlopeWorkDlg::ID_DELETE_RANGE}}}}}},
});

// The buttons stand in the order of their m_nDrawType values, as the output rule is given that
// number together with these identifiers.
const scheduleui::OutputGroupIds kSlopeWorkOutputGroup{
    {SlopeWorkDlg::IDC_MODEL, SlopeWorkDlg::IDC_SINGLE_LAYOUT, SlopeWorkDlg::IDC_LAYOUTS, SlopeWorkDlg::IDC_WORD,
     SlopeWorkDlg::IDC_EXCEL},
    SlopeWorkDlg::IDC_DRAW_BORDER,
    SlopeWorkDlg::IDC_FRAME,
    SlopeWorkDlg::IDC_STYLE};

// The slope height of a side: its elements' heights added as lengths;
// false when the side has none.
bool SlopeWorkSideHeight(const HDM::CEwkDMDataArray& elements, double& height) {
    // Rises count by size, whatever their sign: 8, 0 and 4 give 12, and so do -8, 0 and -4. The
    // height is set to 0 also when the result is false.
    height = 0.0;
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        height += std::fabs(elements[i].m_dRise);
    return !elements.IsEmpty();
}

// A range's materials as the table's records hold them.
HuPoCaiLiaoArray SlopeWorkTableMaterials(const slopeprotection::HuPoCaiLiaoArray& materials) {
    // The two array types share a name but not a namespace, and their elements are different
    // types, so name, unit and usage are carried over one by one.
    HuPoCaiLiaoArray table;
    for (INT_PTR i = 0; i < materials.GetSize(); ++i)
        table.Add(HuPoCaiLiao{materials[i].name, materials[i].unit, materials[i].usage});
    return table;
}

} // namespace

IMPLEMENT_DYNAMIC(CSlopeWorkDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CSlopeWorkDlg, CAcUiDialog)
ON_BN_CLICKED(CSlopeWorkDlg::IDC_BROWSE, &CSlopeWorkDlg::OnBrowse)
ON_NOTIFY(NM_RCLICK, CSlopeWorkDlg::IDC_TREE, &CSlopeWorkDlg::OnTreeRightClick)
ON_NOTIFY(TVN_SELCHANGED, CSlopeWorkDlg::IDC_TREE, &CSlopeWorkDlg::OnTreeSelChanged)
ON_CBN_DROPDOWN(CSlopeWorkDlg::IDC_TYPE, &CSlopeWorkDlg::OnTypeDropDown)
ON_CBN_SELCHANGE(CSlopeWorkDlg::IDC_TYPE, &CSlopeWorkDlg::OnTypeSelChange)
ON_EN_KILLFOCUS(CSlopeWorkDlg::IDC_HEIGHT_FROM, &CSlopeWorkDlg::OnHeightKillFocus)
ON_EN_KILLFOCUS(CSlopeWorkDlg::IDC_HEIGHT_TO, &CSlopeWorkDlg::OnHeightKillFocus)
ON_NOTIFY(LVN_BEGINLABELEDIT, CSlopeWorkDlg::IDC_MATERIALS, &CSlopeWorkDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CSlopeWorkDlg::IDC_MATERIALS, &CSlopeWorkDlg::OnEndLabelEdit)
ON_COMMAND(CSlopeWorkDlg::ID_ADD_RANGE, &CSlopeWorkDlg::OnAddRange)
ON_COMMAND(CSlopeWorkDlg::ID_DELETE_RANGE, &CSlopeWorkDlg::OnDeleteRange)
ON_BN_CLICKED(CSlopeWorkDlg::IDC_MODEL, &CSlopeWorkDlg::OnOutputChanged)
ON_BN_CLICKED(CSlopeWorkDlg::IDC_SINGLE_LAYOUT, &CSlopeWorkDlg::OnOutputChanged)
ON_BN_CLICKED(CSlopeWorkDlg::IDC_LAYOUTS, &CSlopeWorkDlg::OnOutputChanged)
ON_BN_CLICKED(CSlopeWorkDlg::IDC_WORD, &CSlopeWorkDlg::OnOutputChanged)
ON_BN_CLICKED(CSlopeWorkDlg::IDC_EXCEL, &CSlopeWorkDlg::OnOutputChanged)
ON_BN_CLICKED(CSlopeWorkDlg::IDC_DRAW_BORDER, &CSlopeWorkDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CSlopeWorkDlg::IDC_FRAME, &CSlopeWorkDlg::OnFrameChanged)
ON_BN_CLICKED(CSlopeWorkDlg::IDC_STYLE, &CSlopeWorkDlg::OnStyle)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CSlopeWorkDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CSlopeWorkDlg::CSlopeWorkDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kSlopeWorkResources.Module()) {}

// Binds the controls and moves the values in the direction of dx. The type, the materials, the
// tree and the frame are bound as controls only; their contents are handled by the methods below.
void CSlopeWorkDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TREE, m_tree);
    DDX_Control(dx, IDC_TYPE, m_cbType);
    DDX_Control(dx, IDC_MATERIALS, m_listMaterials);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Control(dx, IDC_HEIGHT_FROM, m_editFrom);
    DDX_Control(dx, IDC_HEIGHT_TO, m_editTo);
    DDX_Text(dx, IDC_FILE, m_strFilePath);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    // The heights travel as text, so that they show m_nPrecision decimals. On the way back a
    // member receives what the edit shows, which may have fewer decimals than the number it came
    // from.
    CString from = HeightText(m_dHeightFrom), to = HeightText(m_dHeightTo);
    DDX_Text(dx, IDC_HEIGHT_FROM, from);
    DDX_Text(dx, IDC_HEIGHT_TO, to);
    // Parsed only when reading from the controls; when writing to them the members stay as they
    // are.
    if (dx->m_bSaveAndValidate) {
        m_dHeightFrom = platform::ParseDouble(from.GetString());
        m_dHeightTo = platform::ParseDouble(to.GetString());
    }
    DDX_Radio(dx, IDC_MODEL, m_nDrawType);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

// Gives null for a segment item, since only range items are entered in m_ranges. The map owns the
// record: the pointer is dead once SetRange is called for the same item or the range is deleted.
const FHType* CSlopeWorkDlg::RangeOf(HTREEITEM item) const {
    const auto found = m_ranges.find(item);
    return found != m_ranges.end() ? found->second.get() : nullptr;
}

// Gives an empty text while the combo box has no window, which CollectMaterials then ignores.
CString CSlopeWorkDlg::TypeText() const {
    CString text;
    if (m_cbType.GetSafeHwnd() != nullptr) m_cbType.GetWindowText(text);
    return text;
}

CString CSlopeWorkDlg::HeightText(double height) const {
    return DL::ConvertDoubleToString(height, m_nPrecision);
}

CString CSlopeWorkDlg::RangeLabel(double from, double to) const {
    return L"坡高(" + HeightText(from) + L"~" + HeightText(to) + L")";
}

void CSlopeWorkDlg::Tell(const CString& text) {
    MessageBox(text, scheduleui::kTipTitle, MB_OK | MB_ICONINFORMATION);
}

// Prepares the controls and the protection types first, then reads the project's file and builds
// the tree from it. The order matters because building the tree selects an item, and the selection
// handler already uses the type list, the material list and m_types.
BOOL CSlopeWorkDlg::OnInitDialog() {
    SetDialogName(L"VORL::CSlopeWorkDlg");
    CAcUiDialog::OnInitDialog();
    // Read into a local, so that m_nPrecision keeps its default when the call fails.
    int decimals = m_nPrecision;
    if (DL::GetDimPrec(decimals)) m_nPrecision = decimals;
    m_strStakeCode = scheduleui::UsableStakeCode(m_strStakeCode);
    m_BrokenChain.SetStakeCode(m_strStakeCode);

    int drawBorder = m_bDrawBorder;
    scheduleui::ReadStoredInt(*this, L"DrawBorder", drawBorder);
    m_bDrawBorder = drawBorder != 0 ? TRUE : FALSE;
    scheduleui::ReadStoredInt(*this, L"BorderType", m_nBorderType);
    scheduleui::FillFrameList(m_cbFrame, m_nBorderType);
    if (m_cbFrame.GetCurSel() < 0) m_cbFrame.SetCurSel(0);
    scheduleui::ReadStoredInt(*this, L"DrawType", m_nDrawType);
    // Puts a stored value outside the five output kinds back to 0, the model space.
    if (m_nDrawType < scheduleui::kModelSpace || m_nDrawType > scheduleui::kSpreadsheet) m_nDrawType = 0;

    m_editFrom.SetInputFloat(0, 0, 9999, 0, 0, L"");
    m_editTo.SetInputFloat(3, 0, 9999, 0, 0, L"");
    for (const wchar_t* type : kSlopeWorkTypes)
        m_cbType.AddString(type);
    m_cbType.SetCurSel(0);
    m_bListEdited = false;
    slopeprotection::SetUpMaterialList(m_listMaterials, 75);
    m_types.LoadProtectionTypes();
    // Position 1 is 框格, the type EmitSegment gives to the main range. Setting the selection from
    // code sends no CBN_SELCHANGE, so the materials have to be shown by the call below.
    m_cbType.SetCurSel(1);
    ShowMaterials(TypeText());

    CString path;
    if (!m_strStakeCode.IsEmpty() && CProjManager::GetFilePath(CProjManager::eEwk, m_strStakeCode, path, true))
        m_strFilePath = path;
    // Needed before the segmenting, which ends with UpdateData(TRUE). If the file is refused, no
    // other exchange comes between, and the path and choices just set would be overwritten by the
    // old contents of the controls.
    UpdateData(FALSE);
    if (scheduleui::IsDataFile(m_strFilePath)) {
        // The records read, or those that were there, are segmented also
        // after a refused file.
        ReadSlopeEwkFile();
        SegmentBySlopeHeight();
    }
    UpdateData(FALSE);
    scheduleui::ApplyOutputRule(*this, kSlopeWorkOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kByFlagAlone);
    return TRUE;
}

// Replaces the records, the stake range and its texts, but only once the file has passed the
// checks; a refused file leaves them as they were. An empty path fails without a message, the
// other failures tell the user. The tree isn't touched: the caller follows with
// SegmentBySlopeHeight.
bool CSlopeWorkDlg::ReadSlopeEwkFile() {
    if (m_strFilePath.IsEmpty()) return false;
    CString message;
    HDM::CEwkDataArray rows;
    // A file without records has neither a range nor a version.
    if (!scheduleui::IsDataFile(m_strFilePath) || !HDM::ReadEwkFile(m_strFilePath, rows) || rows.IsEmpty()) {
        message.Format(L" 读取土方结果文件%s出错", m_strFilePath.GetString());
        Tell(message);
        return false;
    }
    // The first record speaks for the whole file: version 299 is refused, 300 is accepted.
    if (rows[0].m_nVersion < kSlopeWorkEwkVersion) {
        message.Format(L"%s 老版本的土方结果文件，不能出边坡面积表! \n 请重新计算土方结果文件%s",
                       m_strFilePath.GetString(), m_strFilePath.GetString());
        Tell(message);
        return false;
    }
    m_arrEwk.RemoveAll();
    m_arrEwk.Append(rows);
    // The range is taken from the first and last record by position, so it relies on the records
    // being in stake order.
    m_dFirstStake = rows[0].m_dStake;
    m_dLastStake = rows[rows.GetSize() - 1].m_dStake;
    m_strStartStake = scheduleui::ChainStakeText(m_BrokenChain, m_dFirstStake);
    m_strEndStake = scheduleui::ChainStakeText(m_BrokenChain, m_dLastStake);
    // Writes the members to the controls, so a caller must first take in with UpdateData(TRUE)
    // what the user has typed.
    UpdateData(FALSE);
    return true;
}

// Inserts the item behind a given sibling, or at the end with TVI_LAST, and gives it its record.
// The record exists before the item is returned, so a caller may select it at once and
// OnTreeSelChanged will find it.
HTREEITEM CSlopeWorkDlg::AddRange(HTREEITEM segment, HTREEITEM after, double from, double to, const wchar_t* type) {
    const HTREEITEM item = m_tree.InsertItem(RangeLabel(from, to), segment, after);
    SetRange(item, from, to, type);
    return item;
}

// Puts a new record in place of the item's old one, which is freed, so pointers got earlier from
// RangeOf for this item must not be used afterwards. The materials stay empty here; OnOK looks
// them up by the type's name. The limits are stored as given, even with from above to.
void CSlopeWorkDlg::SetRange(HTREEITEM item, double from, double to, const CString& type) {
    auto range = std::make_unique<FHType>();
    range->m_name = type;
    range->m_lower = from;
    range->m_upper = to;
    m_ranges[item] = std::move(range);
}

// Adds one entry to m_arrFhData and one root item to the tree, both at the end. OnOK pairs them by
// position, so the two must grow together. The greatest height comes from m_dMaxHeight, which the
// caller has gathered for this run.
void CSlopeWorkDlg::EmitSegment(double start, double end) {
    fhDlgData segment;
    segment.m_startStake = start;
    segment.m_endStake = end;
    m_arrFhData.Add(segment);
    const HTREEITEM item = m_tree.InsertItem(L"桩号(" + scheduleui::ChainStakeText(m_BrokenChain, start) + L"~" +
                                                 scheduleui::ChainStakeText(m_BrokenChain, end) + L")" +
                                                 L"最大坡高:(" + HeightText(m_dMaxHeight) + L")",
                                             TVI_ROOT, TVI_LAST);
    // With a minimum of 3 and a greatest height of 12 the segment gets 0~3 as 草皮 and 3~12 as 框格.
    // With a minimum of 0 the first would be empty, so only 0~12 is made.
    if (std::fabs(m_dMinHeight) >= kSlopeWorkHeightTol) AddRange(item, TVI_LAST, 0.0, m_dMinHeight, L"草皮");
    AddRange(item, TVI_LAST, m_dMinHeight, m_dMaxHeight, L"框格");
    m_tree.Expand(item, TVE_EXPAND);
}

// Cuts the road into runs of records where a side reaches the minimum height. With a minimum of 5
// and greater side heights of 3, 6, 8 and 4 at stakes 0, 20, 40 and 60, the run starts at 20 and
// ends at 60, the first record below the minimum, with a greatest height of 8. A minimum of 0
// gives one run, as no height is negative.
void CSlopeWorkDlg::SegmentBySlopeHeight() {
    // The tree, the records keyed by its items and the segment array describe the same thing, so
    // they are emptied together.
    m_tree.DeleteAllItems();
    m_ranges.clear();
    m_arrFhData.RemoveAll();
    m_dMaxHeight = 0.0;
    double start = m_dFirstStake, end = m_dLastStake;
    bool inRun = false, ended = false;
    for (INT_PTR i = 0; i < m_arrEwk.GetSize(); ++i) {
        const HDM::CEwkData& row = m_arrEwk[i];
        double left = 0.0, right = 0.0;
        const bool hasLeft = SlopeWorkSideHeight(row.m_leftDM, left);
        // A record lacking elements on either side is passed over: it neither starts a run nor
        // ends one, and its height doesn't count. The left side is measured beforehand because
        // both results are needed.
        if (!SlopeWorkSideHeight(row.m_rightDM, right) || !hasLeft) continue;
        m_dMaxHeight = std::max({m_dMaxHeight, left, right});
        // One side is enough to start or continue a run, and a height equal to the minimum counts.
        // A run ends only when both sides are below.
        if (left >= m_dMinHeight || right >= m_dMinHeight) {
            if (!inRun) {
                inRun = true;
                start = row.m_dStake;
            }
        } else if (inRun && !ended) {
            ended = true;
            end = row.m_dStake;
        }
        if (inRun && ended) {
            EmitSegment(start, end);
            // The next run must find its own greatest height, not inherit this one's.
            m_dMaxHeight = 0.0;
            inRun = ended = false;
        }
    }
    // A run still open after the last record ends at the road's last stake in the file.
    if (inRun && !ended) EmitSegment(start, m_dLastStake);
    // The last range made is shown.
    HTREEITEM last = nullptr;
    for (HTREEITEM segment = m_tree.GetRootItem(); segment != nullptr; segment = m_tree.GetNextSiblingItem(segment))
        for (HTREEITEM child = m_tree.GetChildItem(segment); child != nullptr; child = m_tree.GetNextSiblingItem(child))
            last = child;
    // Selecting calls OnTreeSelChanged before this returns, which puts the range's heights, type
    // and materials into the controls.
    if (last != nullptr) m_tree.SelectItem(last);
    // Reads the whole dialog back, so the controls must already hold the current path, stakes and
    // choices when this method is called.
    UpdateData(TRUE);
}

void CSlopeWorkDlg::ShowMaterials(const CString& type) {
    // A type without materials shows none.
    slopeprotection::ShowMaterialRows(m_listMaterials, m_types.Types().Lookup(type), m_nPrecision);
}

// Stores the rows on screen as the materials of a type. They belong to the type and not to a
// range, so an edit made for one range applies to the other ranges of that type too, in every
// segment. An empty type is ignored, so no nameless entry arises.
void CSlopeWorkDlg::CollectMaterials(const CString& type) {
    if (type.IsEmpty()) return;
    auto* materials = new slopeprotection::HuPoCaiLiaoArray;
    materials->Append(slopeprotection::ListedMaterialRows(m_listMaterials));
    m_types.Types().SetAt(type, materials);
}

// Shows the menu for adding and deleting. The click only decides where the menu appears; its
// commands act on the item selected in the tree.
void CSlopeWorkDlg::OnTreeRightClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CMenu menu;
    if (!menu.LoadMenu(IDR_RANGE_MENU)) return;
    // TrackPopupMenu wants screen coordinates, which is what GetCursorPos delivers.
    CPoint cursor;
    GetCursorPos(&cursor);
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// Brings the controls in line with the newly selected item. A segment item has no record, so the
// heights, type and materials last shown remain.
void CSlopeWorkDlg::OnTreeSelChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Closes an open cell edit while the list and the type box still belong to the previous
    // selection.
    m_listMaterials.EndEdit();
    const HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
    if (const FHType* range = RangeOf(item)) {
        // The heights go through their displayed text, so the members hold the same numbers as the
        // edits will show.
        m_dHeightFrom = platform::ParseDouble(HeightText(range->m_lower).GetString());
        m_dHeightTo = platform::ParseDouble(HeightText(range->m_upper).GetString());
        const int found = m_cbType.FindStringExact(-1, range->m_name);
        if (found >= 0) {
            m_cbType.SetCurSel(found);
            // Changing the combo box from code sends no notification, hence the direct call. It
            // also rewrites the selected item's record from the two heights set above, so they
            // must come first, and range must not be used after it.
            OnTypeSelChange();
        }
    }
    UpdateData(FALSE);
}

// Runs before the user picks another type, while the box still names the one the rows belong to;
// later they would be filed under the wrong name. Until the first cell edit there is nothing to
// keep.
void CSlopeWorkDlg::OnTypeDropDown() {
    if (m_bListEdited) CollectMaterials(TypeText());
}

// Called for a choice in the box and from OnTreeSelChanged. It shows the type's materials and
// writes the type into the selected range, together with the heights in the members, which must
// therefore already be those of that range.
void CSlopeWorkDlg::OnTypeSelChange() {
    const CString type = TypeText();
    ShowMaterials(type);
    const HTREEITEM item = m_tree.GetSelectedItem();
    // Only an item with a parent is a range; a selected segment gets no record.
    if (item != nullptr && m_tree.GetParentItem(item) != nullptr) SetRange(item, m_dHeightFrom, m_dHeightTo, type);
}

// Serves both height edits. It renews the label and the record of the selected range together, so
// the tree shows what OnOK will use. The limits are not judged here; that is left to
// CheckHeightRanges.
void CSlopeWorkDlg::OnHeightKillFocus() {
    UpdateData(TRUE);
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr || m_tree.GetParentItem(item) == nullptr) return;
    m_tree.SetItemText(item, RangeLabel(m_dHeightFrom, m_dHeightTo));
    SetRange(item, m_dHeightFrom, m_dHeightTo, TypeText());
}

void CSlopeWorkDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    slopeprotection::BeginMaterialEdit(m_listMaterials, header);
}

// The zero result tells the list not to take over the edited text by itself; EndMaterialEdit deals
// with the entry. When it succeeds, the rows are stored at once under the type shown.
void CSlopeWorkDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    m_bListEdited = true;
    if (slopeprotection::EndMaterialEdit(m_listMaterials, header)) CollectMaterials(TypeText());
}

// With a range selected the new one goes right behind it in the same segment; with a segment
// selected it becomes that segment's last. It starts as 0~0, which CheckHeightRanges refuses, so
// the user has to enter heights before OK succeeds.
void CSlopeWorkDlg::OnAddRange() {
    // A range belongs to a segment: without a selection there is none.
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr) return;
    const HTREEITEM parent = m_tree.GetParentItem(selected);
    const HTREEITEM item = parent != nullptr ? AddRange(parent, selected, 0.0, 0.0, L"草皮")
                                             : AddRange(selected, TVI_LAST, 0.0, 0.0, L"草皮");
    m_tree.SelectItem(item);
}

// Deletes ranges only. A segment must stay, because OnOK matches the root items with m_arrFhData
// by position.
void CSlopeWorkDlg::OnDeleteRange() {
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr || m_tree.GetParentItem(selected) == nullptr) return;
    // Erased first, because deleting the selected item moves the selection and runs
    // OnTreeSelChanged, and m_ranges should no longer hold a key for an item that is going away.
    m_ranges.erase(selected);
    m_tree.DeleteItem(selected);
}

void CSlopeWorkDlg::OnBrowse() {
    UpdateData(TRUE);
    if (!scheduleui::BrowseEwkFile(*this, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST, m_strFilePath,
                                   m_strStakeCode))
        return;
    // Set before the file is read, since reading turns the new stakes into text with this chain.
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    // The tree is rebuilt only from a file that was accepted, which discards the ranges edited so
    // far.
    if (ReadSlopeEwkFile()) SegmentBySlopeHeight();
    UpdateData(FALSE);
}

void CSlopeWorkDlg::OnOutputChanged() {
    // The button has changed but the members have not, so they are read before the rule is
    // applied.
    UpdateData(TRUE);
    scheduleui::ApplyOutputRule(*this, kSlopeWorkOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kByFlagAlone);
}

void CSlopeWorkDlg::OnFrameChanged() {
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CSlopeWorkDlg::OnStyle() {
    scheduleui::EditKindStyle(kSlopeWorksTable, this);
}

LRESULT CSlopeWorkDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Checks each segment by itself: its ranges must have some height and must not overlap, while
// ranges of different segments may. It stops at the first offending range and selects it, so the
// user sees which one the message means.
bool CSlopeWorkDlg::CheckHeightRanges() {
    const auto refuse = [this](HTREEITEM item, const wchar_t* text) {
        Tell(text);
        m_tree.SelectItem(item);
        return false;
    };
    for (HTREEITEM segment = m_tree.GetRootItem(); segment != nullptr; segment = m_tree.GetNextSiblingItem(segment)) {
        // Every range of the segment, however many.
        std::vector<std::pair<double, double>> earlier;
        for (HTREEITEM child = m_tree.GetChildItem(segment); child != nullptr;
             child = m_tree.GetNextSiblingItem(child)) {
            const FHType* range = RangeOf(child);
            if (range == nullptr) continue;
            // Catches the 0~0 of a newly added range as well as limits that differ by less than
            // 0.001.
            if (std::fabs(range->m_lower - range->m_upper) < kSlopeWorkHeightTol)
                return refuse(child, L"对话框中高亮显示为无效的坡高定义，请修改坡高定义!");
            for (const auto& [low, high] : earlier) {
                // Limits typed the wrong way round are put in order for the comparison: 5~2 is
                // treated as 2~5 and so collides with 0~3. The record itself keeps them as typed.
                double from = std::min(range->m_lower, range->m_upper), to = std::max(range->m_lower, range->m_upper);
                if (DL::InterSection(from, to, low, high) != 0)
                    return refuse(child, L"对话框中高亮显示的桩号段内有重复的坡高定义，请修改坡高定义!");
            }
            // Entered after the comparison, so a range is never compared with itself and each pair
            // is tested once.
            earlier.emplace_back(std::min(range->m_lower, range->m_upper), std::max(range->m_lower, range->m_upper));
        }
    }
    return true;
}

// Checks the ranges and the stakes, then fills each segment of m_arrFhData with its ranges and
// their materials for the command to draw. Until this point the ranges live only in the tree and
// m_ranges.
void CSlopeWorkDlg::OnOK() {
    UpdateData(TRUE);
    const HTREEITEM first = m_tree.GetRootItem();
    // Looks at the first segment only: no segment at all, or a first one without ranges, leads to
    // the offer to start again from the file.
    if (first == nullptr || m_tree.GetChildItem(first) == nullptr) {
        CString question;
        question.Format(L"坡高范围段不能为空!重新根据放坡结果文件 <%s> 计算吗(Y/N)?", m_strFilePath.GetString());
        // Returns after either answer, so a rebuilt tree is shown to the user first and needs
        // another OK.
        if (KV::MsgYesNo(m_hWnd, question, false) && ReadSlopeEwkFile()) SegmentBySlopeHeight();
        return;
    }
    if (!CheckHeightRanges()) return;
    double start = 0.0, end = 0.0;
    if (!scheduleui::CheckTypedStakeRange(*this, m_BrokenChain, m_strStartStake, m_strEndStake, m_dFirstStake,
                                          m_dLastStake, {IDC_START, IDC_END, IDC_END}, start, end))
        return;
    m_dFirstStake = start;
    m_dLastStake = end;
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
    // Reached only when the ranges and stakes have passed, so a refused OK leaves the stored
    // choices unchanged.
    SetDialogData(L"DrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    SetDialogData(L"BorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"DrawType", static_cast<DWORD>(m_nDrawType));

    CStringArray unknown;
    INT_PTR index = 0;
    // Walks the root items and m_arrFhData in step, relying on EmitSegment having added to both at
    // once.
    for (HTREEITEM segment = first; segment != nullptr && index < m_arrFhData.GetSize();
         segment = m_tree.GetNextSiblingItem(segment), ++index) {
        FHTypeArray ranges;
        for (HTREEITEM child = m_tree.GetChildItem(segment); child != nullptr;
             child = m_tree.GetNextSiblingItem(child)) {
            const FHType* record = RangeOf(child);
            if (record == nullptr) continue;
            // Looked up now and not when the range was made, so the materials are those last
            // collected for the type.
            const slopeprotection::HuPoCaiLiaoArray* materials = m_types.Types().Lookup(record->m_name);
            if (materials == nullptr) {
                // Several ranges may share a missing type; its name is listed once.
                bool named = false;
                for (INT_PTR i = 0; i < unknown.GetSize() && !named; ++i)
                    named = unknown[i] == record->m_name;
                if (!named) unknown.Add(record->m_name);
                continue;
            }
            // A separate entry is built for the table, so the record in m_ranges stays without
            // materials.
            FHType range;
            range.m_name = record->m_name;
            range.m_lower = record->m_lower;
            range.m_upper = record->m_upper;
            range.m_materials.Copy(SlopeWorkTableMaterials(*materials));
            ranges.Add(range);
        }
        // Replaces what the segment held. If its ranges were all of unknown types, or it has none,
        // the segment stays with an empty list.
        m_arrFhData[index].m_types.Copy(ranges);
    }
    if (!unknown.IsEmpty()) {
        // The ranges of a type the types file does not know are left out of
        // the table, and the user is told which.
        CString names;
        // Joins the names with a separator before each but the first, as in 框格、封面.
        for (INT_PTR i = 0; i < unknown.GetSize(); ++i)
            names += (i > 0 ? L"、" : L"") + unknown[i];
        CString message;
        message.Format(L"护坡类型 %s 不在护坡类型文件 %s 中，其坡高范围不统计。", names.GetString(),
                       m_types.UserCopyPath().GetString());
        Tell(message);
    }
    // Comes last, after the tree has been read. Unknown types don't hold it back: their message is
    // for information.
    CAcUiDialog::OnOK();
}

namespace scheduleui {

// Asks for the minimum height at the command line, lets the dialog settle the segments and ranges,
// then draws one table for each segment, each placed where the one before it ended.
void SlopeWorkTblCommand() {
    // Applies to the next input call only. Negative numbers are refused, while a plain Enter is
    // still allowed and comes back as RTNONE.
    acedInitGet(RSG_NONEG, nullptr);
    double minHeight = 0.0;
    const int answer = acedGetReal(L"\n输入要统计段边坡满足的最小坡高<0>: ", &minHeight);
    // Enter takes the 0 offered in the prompt. Other answers than a number, such as Escape, end
    // the command before the dialog opens.
    if (answer == RTNONE)
        minHeight = 0.0;
    else if (answer != RTNORM)
        return;
    CString stakeCode;
    DL::GetMainStake(stakeCode);
    CAcModuleResourceOverride resources(kSlopeWorkResources.Module());
    CSlopeWorkDlg dialog(acedGetAcadFrame());
    dialog.m_strStakeCode = stakeCode;
    // Must be set before DoModal, because OnInitDialog already segments the road with it.
    dialog.m_dMinHeight = minHeight;
    if (dialog.DoModal() != IDOK) return;

    CreationUndoGroup undo;
    const CString file = CProjManager::ConvertToRelativePath(dialog.m_strFilePath);
    // Carries the position from one table to the next; the origin is never used, since the first
    // table doesn't read it.
    AcGePoint3d base = AcGePoint3d::kOrigin;
    for (INT_PTR i = 0; i < dialog.m_arrFhData.GetSize(); ++i) {
        // Each table makes its own identifiers; the next starts where this
        // one ended.
        CDrawSlopeWorksTable generator(dialog.m_strStakeCode);
        FillCommonFields(generator, kSlopeWorksTable, dialog.m_nDrawType, dialog.m_nBorderType,
                         dialog.m_bDrawBorder != FALSE, true);
        // Only the first table has the point picked; the following ones get theirs from base.
        generator.m_bPickPoint = i == 0;
        if (i > 0) generator.SetBasePt(base);
        // These are the limits chosen for the whole road and are the same for each table; the
        // segment's own stakes are in m_FhData.
        generator.m_dStartStake = dialog.m_dFirstStake;
        generator.m_dEndStake = dialog.m_dLastStake;
        generator.m_arrEwk.Append(dialog.m_arrEwk);
        generator.m_FhData = dialog.m_arrFhData[i];
        generator.m_strFilePath = file;
        generator.DrawTable();
        // Fetched after DrawTable, as the next position depends on the table just drawn.
        base = generator.GetNextPt();
    }
}

} // namespace scheduleui
