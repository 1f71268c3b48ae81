// The junction earthwork dialog (crossdlg.h).
#include "planworks/junctions/crossdlg.h"
#include "planworks/junctions/crossearth.h"
#include "planworks/junctions/crossway.h"

#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "dbframe/geometry.h"
#include "editorkit/selset.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/officereport.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "db/dbents.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "ge/point3d.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/msgbox.h"

#include <cwchar>
#include <utility>

namespace planworks {
namespace {

using CrossDlg = CRoadCrosswayDefDlg;

// The name the dialog's stored values go under. SaveGrades writes and LoadGrades reads the two
// keys below, so a renamed key leaves earlier ratios unread and the 2.0 handed in as fallback
// applies instead.
constexpr const wchar_t* kCrossDlgName = L"planworks:CRoadCrosswayDefDlg";
constexpr const wchar_t* kCrossDlgCaption = L"Tarvel提示";
constexpr const wchar_t* kCrossDigKey = L"m_dDigGrade";
constexpr const wchar_t* kCrossFillKey = L"m_dFillGrade";
// Hide read-only, no change of folder, the file must exist.
constexpr DWORD kCrossFileFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;

// Builds the dialog in code instead of a resource script. The ids given here are the ones
// DoDataExchange and the message map bind to, so a control added or dropped must be changed in all
// three places.
platform::ResourceTable CrosswayDefTemplate() {
    platform::DialogTemplate d{.id = CrossDlg::IDD,
                               .caption = L"路线交叉口定义",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 346, 273},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kEdit;
    // Labels and group boxes are passed the id 0xFFFF because no handler or data exchange
    // addresses them; controls that are read or written need an id of their own.
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Button", L"选择道路", kChild | BS_GROUPBOX, {5, 3, 165, 44});
    add(0xFFFF, L"Static", L"桩号代号:", kChild, {12, 15, 40, 8});
    add(CrossDlg::IDC_STAKE_CODE, L"Static", L"", kChild, {54, 15, 90, 8});
    add(0xFFFF, L"Static", L"道路名称:", kChild, {12, 30, 40, 8});
    add(CrossDlg::IDC_ROAD_NAME, L"Static", L"", kChild, {54, 30, 90, 8});
    add(CrossDlg::IDC_PICK_ROAD, L"Button", L"..", kButton, {148, 13, 16, 14});
    add(0xFFFF, L"Button", L"放坡控制", kChild | BS_GROUPBOX, {176, 3, 165, 44});
    add(0xFFFF, L"Static", L"填方坡度(1:n):", kChild, {183, 15, 60, 8});
    add(CrossDlg::IDC_FILL_GRADE, L"Edit", L"", kEdit, {246, 13, 88, 12});
    add(0xFFFF, L"Static", L"挖方坡度(1:n):", kChild, {183, 30, 60, 8});
    add(CrossDlg::IDC_DIG_GRADE, L"Edit", L"", kEdit, {246, 28, 88, 12});
    add(0xFFFF, L"Button", L"数据文件", kChild | BS_GROUPBOX, {5, 50, 336, 72});
    const struct {
        UINT edit, browse;
        const wchar_t* label;
    } files[] = {{CrossDlg::IDC_BGS, CrossDlg::IDC_BROWSE_BGS, L"纵断设计标高文件:"},
                 {CrossDlg::IDC_HDM, CrossDlg::IDC_BROWSE_HDM, L"标准横断面文件:"},
                 {CrossDlg::IDC_EWK, CrossDlg::IDC_BROWSE_EWK, L"土方结果文件:"},
                 {CrossDlg::IDC_ZDDATA, CrossDlg::IDC_BROWSE_ZDDATA, L"纵断综合文件:"}};
    // The four file rows start at 62, 77, 92 and 107; the last edit ends at 119, inside the group
    // box that ends at 50 + 72 = 122. A fifth row would need a taller box and everything below it
    // moved.
    short y = 62;
    for (const auto& f : files) {
        add(0xFFFF, L"Static", f.label, kChild, {12, static_cast<short>(y + 2), 72, 8});
        add(f.edit, L"Edit", L"", kEdit, {86, y, 230, 12});
        add(f.browse, L"Button", L"..", kButton, {320, y, 16, 12});
        y = static_cast<short>(y + 15);
    }
    add(0xFFFF, L"Button", L"交叉口定义", kChild | BS_GROUPBOX, {5, 125, 336, 126});
    // WS_GROUP on the first radio button opens the group that DDX_Radio counts through. The second
    // source button has to follow in the same group for m_nSource to become 1.
    add(CrossDlg::IDC_SOURCE_DRAWING, L"Button", L"图面提取交叉口", kButton | BS_AUTORADIOBUTTON | WS_GROUP,
        {12, 136, 80, 10});
    add(CrossDlg::IDC_SOURCE_ZDDATA, L"Button", L"纵断综合文件提取", kButton | BS_AUTORADIOBUTTON, {100, 136, 90, 10});
    // LVS_SHOWSELALWAYS keeps the chosen junction visible when the focus moves to one of the
    // buttons that act on it.
    add(CrossDlg::IDC_JUNCTIONS, L"SysListView32", L"",
        kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, {12, 149, 270, 97});
    const struct {
        UINT id;
        const wchar_t* text;
        DWORD style;
    } buttons[] = {{CrossDlg::IDC_DEFINE_BY_LINES, L"选线定义", kButton},
                   {CrossDlg::IDC_DRAW_BY_HAND, L"手工绘制", kButton},
                   {CrossDlg::IDC_ADD_CONTROL_POINT, L"添加控制点", kButton},
                   {CrossDlg::IDC_EDIT_CONTROL_POINT, L"改控制点高", kButton},
                   {CrossDlg::IDC_CALCULATE, L"计算", kButton | BS_DEFPUSHBUTTON},
                   {CrossDlg::IDC_RESULT_TABLE, L"土方结果表", kButton},
                   {CrossDlg::IDC_DRAW_SLOPE_LINES, L"绘示坡线", kButton}};
    // Seven buttons 14 apart run from 149 to 233, and the last one ends at 246, level with the
    // bottom of the list (149 + 97).
    y = 149;
    for (const auto& b : buttons) {
        add(b.id, L"Button", b.text, b.style, {288, y, 48, 13});
        y = static_cast<short>(y + 14);
    }
    add(IDCANCEL, L"Button", L"退出", kButton, {288, 255, 48, 13});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    // The two commands sit inside a popup item because OnResultTable shows submenu 0 of this menu;
    // "Excel" leads to OnExportExcel and "Cad" to OnDrawTable.
    table.menus.push_back({CrossDlg::IDR_ROADCROSS_MENU,
                           {{L"ROADCROSS",
                             0,
                             MF_POPUP,
                             {{L"Excel", CrossDlg::ID_EXPORT_EXCEL}, {L"Cad", CrossDlg::ID_DRAW_TABLE}}}}});
    return table;
}

// Registered when the module's statics are built, before any dialog is made. The constructor falls
// back to its module when no resource instance is given, and OnResultTable loads the menu from it.
const platform::ResourceRegistration kCrosswayDefResources(CrosswayDefTemplate());

// Three decimals for the stored ratios and the volume cells alike. As ListRows reads the cells
// back, a cut of 12.34567 goes on to the result file and the tables as 12.346.
CString CrossFixed3(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// A number of the list's own (written by the dialog, a typed cut or fill
// once it reads: OnEndLabelEdit); 0 for none.
double CrossCellNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// The entity's handle resolved to its id (null for none).
AcDbObjectId CrossIdOfHandle(const CString& handle) {
    ads_name name;
    AcDbObjectId id;
    // The order of the tests matters: an empty handle is never looked up, and the entity name is
    // turned into an id only after acdbHandEnt has filled it.
    if (handle.IsEmpty() || acdbHandEnt(handle, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk)
        return AcDbObjectId::kNull;
    return id;
}

// The road edge lines on "XRoad" that the fence from a to b crosses, the
// boundary line itself left out; false, with the message, unless there are
// exactly two.
bool CrossedRoadEdges(HWND owner, const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectId boundary,
                      AcDbObjectIdArray& edges) {
    AcGePoint3dArray fence;
    fence.append(a);
    fence.append(b);
    // Only plain LINE entities count as edges here, so kerb arcs and polylines on the layer that
    // the fence touches do not disturb the count of two.
    const modulekit::RbChain lines(acutBuildList(RTDXF0, L"LINE", 8, L"XRoad", 0));
    Tarvel::CAcSelSet crossed;
    // Emptied first, so that a fence that selects nothing gives a count of 0 and the message, not
    // the ids of an earlier call.
    edges.setLogicalLength(0);
    if (crossed.fenceSelect(fence, lines.get()) == Tarvel::CAcSelSet::kSelected) crossed.asArray(edges);
    // A boundary line that is itself a LINE on "XRoad" lies along the fence and would be found as
    // a third edge.
    edges.remove(boundary);
    if (edges.length() == 2) return true;
    ::MessageBox(owner, L"边界线搜索错误，路边界数量不等于2", kCrossDlgCaption, MB_OK | MB_ICONWARNING);
    return false;
}

} // namespace

IMPLEMENT_DYNAMIC(CRoadCrosswayDefDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CRoadCrosswayDefDlg, CAcUiDialog)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_PICK_ROAD, &CRoadCrosswayDefDlg::OnPickRoad)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_BROWSE_ZDDATA, &CRoadCrosswayDefDlg::OnBrowseZdData)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_BROWSE_BGS, &CRoadCrosswayDefDlg::OnBrowseBgs)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_BROWSE_HDM, &CRoadCrosswayDefDlg::OnBrowseHdm)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_BROWSE_EWK, &CRoadCrosswayDefDlg::OnBrowseEwk)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_DRAW_BY_HAND, &CRoadCrosswayDefDlg::OnDrawByHand)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_DEFINE_BY_LINES, &CRoadCrosswayDefDlg::OnDefineByLines)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_ADD_CONTROL_POINT, &CRoadCrosswayDefDlg::OnAddControlPoint)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_DRAW_SLOPE_LINES, &CRoadCrosswayDefDlg::OnDrawSlopeLines)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_RESULT_TABLE, &CRoadCrosswayDefDlg::OnResultTable)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_SOURCE_DRAWING, &CRoadCrosswayDefDlg::OnSourceRadio)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_SOURCE_ZDDATA, &CRoadCrosswayDefDlg::OnSourceRadio)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_CALCULATE, &CRoadCrosswayDefDlg::OnCalculate)
ON_BN_CLICKED(CRoadCrosswayDefDlg::IDC_EDIT_CONTROL_POINT, &CRoadCrosswayDefDlg::OnEditControlPoint)
ON_NOTIFY(LVN_BEGINLABELEDIT, CRoadCrosswayDefDlg::IDC_JUNCTIONS, &CRoadCrosswayDefDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CRoadCrosswayDefDlg::IDC_JUNCTIONS, &CRoadCrosswayDefDlg::OnEndLabelEdit)
ON_COMMAND(CRoadCrosswayDefDlg::ID_EXPORT_EXCEL, &CRoadCrosswayDefDlg::OnExportExcel)
ON_COMMAND(CRoadCrosswayDefDlg::ID_DRAW_TABLE, &CRoadCrosswayDefDlg::OnDrawTable)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRoadCrosswayDefDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CRoadCrosswayDefDlg::CRoadCrosswayDefDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kCrosswayDefResources.Module()) {}

CRoadCrosswayDefDlg::~CRoadCrosswayDefDlg() = default;

// Runs in both directions: UpdateData(TRUE) fills the members from the controls, UpdateData(FALSE)
// does the reverse. A member changed in code has to be shown with UpdateData(FALSE) before the
// next UpdateData(TRUE), or the old control text overwrites it.
void CRoadCrosswayDefDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FILL_GRADE, m_editFill);
    DDX_Control(dx, IDC_DIG_GRADE, m_editDig);
    DDX_Control(dx, IDC_JUNCTIONS, m_list);
    DDX_Control(dx, IDC_PICK_ROAD, m_pick);
    // Gives 0 for the drawing and 1 for the profile composite file, the same numbers
    // JunctionListRows takes as its source.
    DDX_Radio(dx, IDC_SOURCE_DRAWING, m_nSource);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_FILL_GRADE, m_dFillGrade);
    DDX_Text(dx, IDC_DIG_GRADE, m_dDigGrade);
    DDX_Text(dx, IDC_BGS, m_strBgs);
    DDX_Text(dx, IDC_EWK, m_strEwk);
    DDX_Text(dx, IDC_HDM, m_strHdm);
    DDX_Text(dx, IDC_ZDDATA, m_strZdData);
}

BOOL CRoadCrosswayDefDlg::OnInitDialog() {
    // The name is set before the base class initialises, so it is in place for whatever the base
    // does with the stored data. The controls are attached to their members inside that base call,
    // so m_pick, m_list and the edits can be used only after it.
    SetDialogName(kCrossDlgName);
    CAcUiDialog::OnInitDialog();
    m_pick.AutoLoad();
    m_list.SetKVListCtrlStyle(5);
    m_list.EnableSort(0);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const struct {
        const wchar_t* header;
        int width;
    } columns[kColumnCount] = {{L"交叉口名称", 80}, {L"中心桩号", 80}, {L"前范围", 50}, {L"后范围", 50},
                               {L"挖方", 60},       {L"填方", 60},     {L"定义", 80}};
    // The position in the table above is the column index, so its order has to agree with the kCol
    // constants used for reading and writing cells.
    for (int c = 0; c < kColumnCount; ++c)
        m_list.InsertColumn(c, columns[c].header, LVCFMT_CENTER, columns[c].width);
    // The input formats are set before LoadGrades, whose UpdateData(FALSE) then puts the stored
    // ratios into these edits.
    m_editFill.SetInputFloat(30, 0, 90, 0, 1, nullptr);
    m_editDig.SetInputFloat(30, 0, 90, 0, 1, nullptr);
    // Without a main road the code stays empty: no files are looked up and the list stays blank
    // until OnPickRoad supplies a road.
    if (!DL::GetMainStake(m_strStakeCode)) m_strStakeCode.Empty();
    if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();
    LoadGrades();
    if (!m_strStakeCode.IsEmpty()) {
        LoadProjectFiles(m_strStakeCode);
        FillJunctionList(0);
    }
    return TRUE;
}

void CRoadCrosswayDefDlg::OnOK() {
    // Enter runs the default button; the dialog ends by "退出" or "绘示坡线".
}

// The host asks this of a dialog while the mouse is over the drawing; TRUE keeps the keyboard
// focus here, so typing goes to the edits and not to the command line.
LRESULT CRoadCrosswayDefDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Hands over the members, not the control texts, so callers fetch typed paths with
// UpdateData(TRUE) first where the user may have edited them. Each call reads the files and
// triangulates the terrain anew, which makes it too costly for a loop over the junctions.
void CRoadCrosswayDefDlg::HandFilesToInput() {
    CCrossEarthInput& input = GetCrossEarthInput();
    input.SetFiles(m_strBgs, m_strHdm, m_strZdData, m_strEwk);
    input.SetStakeCode(m_strStakeCode);
    input.Reload();
}

// Switches the dialog to the files of a road. The caller sets m_strStakeCode to the same code
// beforehand, because HandFilesToInput passes the member on and not the parameter.
void CRoadCrosswayDefDlg::LoadProjectFiles(const CString& stakeCode) {
    const struct {
        CProjManager::EFileType type;
        CString CRoadCrosswayDefDlg::* path;
    } files[] = {{CProjManager::eBgs, &CRoadCrosswayDefDlg::m_strBgs},
                 {CProjManager::eHdm, &CRoadCrosswayDefDlg::m_strHdm},
                 {CProjManager::eEwk, &CRoadCrosswayDefDlg::m_strEwk},
                 {CProjManager::eZdData, &CRoadCrosswayDefDlg::m_strZdData}};
    // A file type the project does not give is emptied, so that no path of the previously chosen
    // road stays behind and is read for the new one.
    for (const auto& f : files)
        if (!CProjManager::GetFilePath(f.type, stakeCode, this->*f.path, true)) (this->*f.path).Empty();
    CString folder;
    // Holds a path only when the result file exists: with no project folder, or no "<stake
    // code>.ewj" in it, the member ends up empty.
    m_strResultFile.Empty();
    if (DL::GetCurPrjDir(folder)) {
        m_strResultFile.Format(L"%s\\%s.ewj", folder.GetString(), stakeCode.GetString());
        if (!KV::IsExist(m_strResultFile)) m_strResultFile.Empty();
    }
    HandFilesToInput();
    UpdateData(FALSE);
}

// Fetches all controls before storing, so callers such as OnCalculate and OnDrawSlopeLines go on
// with the ratios as typed.
void CRoadCrosswayDefDlg::SaveGrades() {
    UpdateData(TRUE);
    SetDialogData(kCrossDigKey, CrossFixed3(m_dDigGrade));
    SetDialogData(kCrossFillKey, CrossFixed3(m_dFillGrade));
}

void CRoadCrosswayDefDlg::LoadGrades() {
    CString text;
    text.Empty();
    GetDialogData(kCrossDigKey, text);
    m_dDigGrade = KV::SettingNumber(text, 2.0, GetDialogKey() + L"\\" + kCrossDigKey);
    // Cleared again so that, if no fill ratio is stored and the call leaves its argument alone,
    // the dig ratio just read is not taken for it.
    text.Empty();
    GetDialogData(kCrossFillKey, text);
    m_dFillGrade = KV::SettingNumber(text, 2.0, GetDialogKey() + L"\\" + kCrossFillKey);
    // Besides the ratios this shows the stake code and road name that OnInitDialog has just set,
    // before a later UpdateData(TRUE) could read the blank controls back over them.
    UpdateData(FALSE);
}

// Replaces all rows, so typed names and ranges are lost. The cut and fill cells start empty and
// count as 0 in ListRows until OnCalculate fills them.
void CRoadCrosswayDefDlg::FillJunctionList(int source) {
    UpdateData(TRUE);
    // Returns before the list is cleared: without a road the rows shown stay as they are.
    if (m_strStakeCode.IsEmpty()) return;
    m_list.DeleteAllItems();
    const std::vector<JunctionResultRow> rows = JunctionListRows(m_strStakeCode, source);
    for (size_t k = 0; k < rows.size(); ++k) {
        const int row = m_list.InsertItem(static_cast<int>(k), rows[k].name);
        m_list.SetItemText(row, kColStake, rows[k].stakeText);
        m_list.SetItemText(row, kColFront, rows[k].front);
        m_list.SetItemText(row, kColBack, rows[k].back);
        m_list.SetItemText(row, kColState, rows[k].state);
    }
    // The first row is selected at once, so the buttons that need a junction have one without a
    // further click.
    if (m_list.GetItemCount() > 0) {
        m_list.SetFocus();
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

// Reads the side state from the drawing again, so the cell shows what was really saved, whether
// the definition before it succeeded, failed or was cancelled.
void CRoadCrosswayDefDlg::UpdateDefState(int row) {
    if (row < 0 || row >= m_list.GetItemCount() || m_strStakeCode.IsEmpty()) return;
    // The cell holds the stake in the road's broken-chain notation; it has to be turned back into
    // the continuous stake by which junctions are found.
    const double stake = CBrokenChain(m_strStakeCode).GetRealStake(m_list.GetItemText(row, kColStake), true);
    m_list.SetItemText(row, kColState, JunctionSideStateText(m_strStakeCode, stake));
}

// The list control is the working copy of the results. The rows are rebuilt from its cells on each
// call, so edited names, ranges and typed volumes reach the result file, the workbook and the
// drawn table. It needs the list window to exist, which rules out calls after the dialog has
// ended.
std::vector<JunctionResultRow> CRoadCrosswayDefDlg::ListRows() {
    std::vector<JunctionResultRow> rows;
    const CBrokenChain chains(m_strStakeCode);
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        JunctionResultRow r;
        r.name = m_list.GetItemText(row, kColName);
        r.stakeText = m_list.GetItemText(row, kColStake);
        r.stake = chains.GetRealStake(r.stakeText, true);
        r.front = m_list.GetItemText(row, kColFront);
        r.back = m_list.GetItemText(row, kColBack);
        r.cut = CrossCellNumber(m_list.GetItemText(row, kColCut));
        r.fill = CrossCellNumber(m_list.GetItemText(row, kColFill));
        r.state = m_list.GetItemText(row, kColState);
        rows.push_back(r);
    }
    return rows;
}

// BeginEditorCommand gives the user the drawing, and CompleteEditorCommand brings the dialog back;
// every way out of this handler has to pass through the latter.
void CRoadCrosswayDefDlg::OnPickRoad() {
    BeginEditorCommand();
    // Offers only entities on "AXIS" that carry extended data of an application whose name starts
    // with "DOZI_".
    const modulekit::RbChain filter(acutBuildList(8, L"AXIS", -3, 1001, L"DOZI_*", 0));
    CString keywords;
    AcDbObjectId picked;
    AcGePoint3d at;
    if (DL::mentsel(L"\n请选择道路桩号线:", keywords, filter.get(), picked, at) != 2) {
        CompleteEditorCommand();
        return;
    }
    CString code, name;
    if (!DL::GetRoadStakeCode(picked, code) || code.IsEmpty()) {
        CompleteEditorCommand();
        return;
    }
    if (!DL::GetRoadName(picked, name)) name.Empty();
    CompleteEditorCommand();
    // The members change only after the pick and the stake code have succeeded, so a cancelled
    // pick leaves the earlier road in place.
    m_strStakeCode = code;
    m_strRoadName = name;
    // The files come before the list: with source 1 the rows are taken from the profile composite
    // file of the input, which LoadProjectFiles has to have switched to the new road.
    LoadProjectFiles(m_strStakeCode);
    FillJunctionList(m_nSource);
    m_list.SetFocus();
    UpdateData(FALSE);
}

void CRoadCrosswayDefDlg::Browse(CString& path, const wchar_t* extension, const wchar_t* filter) {
    // Takes in what was typed in the other boxes first, because UpdateData(FALSE) below rewrites
    // every control from the members. The path parameter is one of those members, so the chosen
    // file appears by the same call.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, extension, nullptr, kCrossFileFlags, filter, this);
    if (dialog.DoModal() != IDOK) return;
    path = dialog.GetPathName();
    if (!KV::IsExist(path)) path.Empty();
    UpdateData(FALSE);
    HandFilesToInput();
}

void CRoadCrosswayDefDlg::OnBrowseZdData() {
    Browse(m_strZdData, L"zddata", L"纵断综合文件(*.zddata)|*.zddata|");
}
void CRoadCrosswayDefDlg::OnBrowseBgs() {
    Browse(m_strBgs, L"bgs", L"纵断设计标高文件(*.bgs)|*.bgs|");
}
void CRoadCrosswayDefDlg::OnBrowseHdm() {
    Browse(m_strHdm, L"hdm", L"标准横断面文件(*.hdm)|*.hdm|");
}
void CRoadCrosswayDefDlg::OnBrowseEwk() {
    Browse(m_strEwk, L"ewk", L"土方结果文件(*.ewk)|*.ewk|");
}

void CRoadCrosswayDefDlg::OnSourceRadio() {
    UpdateData(TRUE);
    FillJunctionList(m_nSource);
}

void CRoadCrosswayDefDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    // Only the name and the two ranges open an edit here; the stake must stay as written, since it
    // identifies the junction in every later step.
    if (column != kColName && column != kColFront && column != kColBack) return;
    const CString text = m_list.GetItemText(row, column);
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text);
    if (edit == nullptr) return;
    // The ranges accept numbers from 0 up, starting from the cell's present value; the name stays
    // free text.
    if (column != kColName) edit->SetInputFloat(CrossCellNumber(text), 0, 1e30, 0, 1, nullptr);
    edit->SetSel(0, -1);
}

void CRoadCrosswayDefDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    // A null text is how the list reports a cancelled edit; the cell then keeps its content.
    if (info->item.pszText == nullptr || row < 0 || row >= m_list.GetItemCount()) return;
    const CString text = info->item.pszText;
    // A typed cut or fill that does not read as a number is dropped here and the old cell stays,
    // so CrossCellNumber later meets numbers or blanks in these columns.
    double typed = 0;
    if ((info->item.iSubItem == kColCut || info->item.iSubItem == kColFill) && !ui::TypedNumber(&m_list, text, typed))
        return;
    m_list.SetItemText(row, info->item.iSubItem, text);
    // The entries "选线定义" and "手工绘制" act as commands. When one is entered in the state column, the
    // cell holds the command word only until UpdateDefState writes the real state over it.
    if (text.CompareNoCase(L"选线定义") == 0)
        DefineSide(row, true);
    else if (text.CompareNoCase(L"手工绘制") == 0)
        DefineSide(row, false);
}

// Gives the row the define buttons work on, or -1 after a message. The typed paths are handed to
// the input first, so the definition that follows works with the files now shown. A list with a
// single row needs no selection: that row is taken and marked.
int CRoadCrosswayDefDlg::SelectedJunction() {
    UpdateData(TRUE);
    HandFilesToInput();
    int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 && m_list.GetItemCount() == 1) {
        row = 0;
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    if (row < 0) ::MessageBox(GetSafeHwnd(), L"请选择交叉口        ", kCrossDlgCaption, MB_OK | MB_ICONINFORMATION);
    return row;
}

// Brackets the drawing dialogue for both ways of defining a side. DefineByLines and DrawByHand can
// therefore return at any step without having to bring the dialog back themselves.
void CRoadCrosswayDefDlg::DefineSide(int row, bool byLines) {
    BeginEditorCommand();
    if (byLines)
        DefineByLines(row);
    else
        DrawByHand(row);
    CompleteEditorCommand();
    UpdateDefState(row);
}

// Defines a side from picked entities: the boundary line, then the line and arc of each edge of
// the crossing road. Nothing is saved unless DefineSideByLine accepts them.
void CRoadCrosswayDefDlg::DefineByLines(int row) {
    ads_name picked;
    ads_point at;
    if (acedEntSel(L"\n请选择施工边界线:", picked, at) != RTNORM) return;
    AcDbObjectId line;
    if (acdbGetObjectId(line, picked) != Acad::eOk) return;
    AcGePoint3d start, end;
    {
        // The inner block closes the curve before the selections and DefineSideByLine, which works
        // on the same entity by its id.
        AcDbObjectPointer<AcDbCurve> curve(line, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
    }
    AcDbObjectIdArray found;
    // A check only: the edges found are not used further, as the user picks them below. The fence
    // is the straight line between the curve's ends, even when the curve itself bends.
    if (!CrossedRoadEdges(GetSafeHwnd(), start, end, line, found)) return;
    const AcDbFullSubentPath whole;
    // From here on each return has to take the highlight off again, or the line stays marked in
    // the drawing.
    KV::Highlight(line, whole, 1);
    // "*Polyline" matches both the light and the older polyline type.
    const modulekit::RbChain edges(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"XRoad", 0));
    AcDbObjectIdArray sides[2];
    const wchar_t* prompts[2] = {L"\n请选择一侧的道路边线", L"\n请选择另一侧的道路边线"};
    for (int k = 0; k < 2; ++k) {
        acutPrintf(prompts[k]);
        Tarvel::CAcSelSet chosen;
        if (chosen.userSelectNoPrompts(edges.get()) != Tarvel::CAcSelSet::kSelected) {
            KV::Unhighlight(line, whole, 1);
            return;
        }
        chosen.asArray(sides[k]);
    }
    const double stake = CBrokenChain(m_strStakeCode).GetRealStake(m_list.GetItemText(row, kColStake), true);
    // Each side has to be exactly two entities, its edge line and its kerb arc; one picked alone
    // or a third one caught in a window is refused.
    if (sides[0].length() != 2 || sides[1].length() != 2) {
        KV::Unhighlight(line, whole, 1);
        ::MessageBox(GetSafeHwnd(), L"无法构成边界线！", kCrossDlgCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    // Selection order is arbitrary, while the edge line has to come before the arc, as DrawByHand
    // also builds it. A side picked as {arc, line} becomes {line, arc}; one whose first entity
    // does not open as an arc is left alone.
    for (AcDbObjectIdArray& side : sides) {
        AcDbObjectPointer<AcDbArc> arc(side[0], AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) continue;
        const AcDbObjectId first = side[0];
        side[0] = side[1];
        side[1] = first;
    }
    CRoadCrosswayImp junction;
    // The road and the centre stake are set before DefineSideByLine, which tests whether the line
    // spans that stake.
    junction.SetStakeCode(m_strStakeCode);
    junction.SetCentreStake(stake);
    if (junction.DefineSideByLine(line, sides[0], sides[1]))
        junction.SaveToDrawing();
    else if (!junction.Warning().IsEmpty())
        ::MessageBox(GetSafeHwnd(), junction.Warning(), kCrossDlgCaption, MB_OK | MB_ICONWARNING);
    KV::Unhighlight(line, whole, 1);
}

// Does the same as DefineByLines from two typed points: it draws the boundary line itself and
// finds the edge lines and their kerb arcs by searching "XRoad".
void CRoadCrosswayDefDlg::DrawByHand(int row) {
    const double stake = CBrokenChain(m_strStakeCode).GetRealStake(m_list.GetItemText(row, kColStake), true);
    acutPrintf(L"\n请绘制边界线:");
    ads_point first, second;
    // With the keyword allowed, typing E makes acedGetPoint return something other than RTNORM,
    // which ends the command. The setting holds for one input call only, so it is repeated before
    // the second point.
    acedInitGet(0, L"E");
    if (acedGetPoint(nullptr, L"\n第一点[退出(E)]:", first) != RTNORM) return;
    acedInitGet(0, L"E");
    if (acedGetPoint(first, L"\n第二点[退出(E)]:", second) != RTNORM) return;
    const AcGePoint3d a(first[0], first[1], first[2]), b(second[0], second[1], second[2]);
    // The construction boundary line stays in the drawing whatever follows.
    auto* drawn = new AcDbPolyline(2);
    drawn->addVertexAt(0, ge::to2d(a));
    drawn->addVertexAt(1, ge::to2d(b));
    AcDbObjectId boundary;
    // Once added, the polyline belongs to the drawing and is closed, so it is known by its id
    // alone; if adding fails it still belongs to this method and is deleted.
    if (Tarvel::addToCurrentSpaceAndClose(drawn, boundary) != Acad::eOk) {
        delete drawn;
        return;
    }
    AcDbObjectIdArray edges;
    if (!CrossedRoadEdges(GetSafeHwnd(), a, b, boundary, edges)) return;
    AcGePoint3d pieceStart, pieceEnd;
    {
        AcDbObjectId pieceId;
        // A stake on no piece gives a null id, which then fails to open, so both failures end in
        // the one message below.
        if (!CRoadStake(m_strStakeCode, false).Zh_GetId(stake, pieceId)) pieceId = AcDbObjectId::kNull;
        AcDbObjectPointer<AcDbCurve> piece(pieceId, AcDb::kForRead);
        if (piece.openStatus() != Acad::eOk) {
            ::MessageBox(GetSafeHwnd(), L"打开中心线失败", kCrossDlgCaption, MB_OK | MB_ICONINFORMATION);
            return;
        }
        piece->getStartPoint(pieceStart);
        piece->getEndPoint(pieceEnd);
    }
    // The sum of distances to the ends of the centre-line piece tells which end of an edge line is
    // nearer the road. With a piece from (0,0) to (100,0), the end (50,10) gives about 102 and the
    // end (50,60) about 156, so (50,10) is the corner.
    const auto sumToPiece = [&](const AcGePoint3d& p) { return p.distanceTo(pieceStart) + p.distanceTo(pieceEnd); };
    const modulekit::RbChain onEdgeLayer(acutBuildList(8, L"XRoad", 0));
    AcDbObjectIdArray sides[2];
    for (int k = 0; k < 2; ++k) {
        AcGePoint3d start, end;
        {
            AcDbObjectPointer<AcDbLine> line(edges[k], AcDb::kForRead);
            if (line.openStatus() != Acad::eOk) return;
            start = line->startPoint();
            end = line->endPoint();
        }
        sides[k].append(edges[k]);
        // The kerb return starts at the edge line's end towards the road.
        const AcGePoint3d& corner = sumToPiece(start) < sumToPiece(end) ? start : end;
        // Searches a square of 2 by 2 units about the corner: for (50,10) it runs from (49,9) to
        // (51,11). An arc that does not reach into it is not found.
        const AcGeVector3d half(1, 1, 0);
        Tarvel::CAcSelSet around;
        if (around.crossingSelect(corner - half, corner + half, onEdgeLayer.get()) != Tarvel::CAcSelSet::kSelected)
            return;
        AcDbObjectIdArray found;
        around.asArray(found);
        // The edge line itself is found as well and skipped, since it does not open as an arc. The
        // first arc ends the search; with none the side keeps one entry and the length test after
        // the loop stops the command.
        for (const AcDbObjectId& id : found) {
            AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
            if (arc.openStatus() != Acad::eOk) continue;
            sides[k].append(id);
            break;
        }
    }
    if (sides[0].length() != 2 || sides[1].length() != 2) return;
    CRoadCrosswayImp junction;
    junction.SetStakeCode(m_strStakeCode);
    junction.SetCentreStake(stake);
    if (junction.DefineSideByLine(boundary, sides[0], sides[1]))
        junction.SaveToDrawing();
    else if (!junction.Warning().IsEmpty())
        ::MessageBox(GetSafeHwnd(), junction.Warning(), kCrossDlgCaption, MB_OK | MB_ICONWARNING);
}

void CRoadCrosswayDefDlg::OnDefineByLines() {
    const int row = SelectedJunction();
    if (row < 0) return;
    DefineSide(row, true);
}

void CRoadCrosswayDefDlg::OnDrawByHand() {
    const int row = SelectedJunction();
    if (row < 0) return;
    DefineSide(row, false);
}

// Adds control points to one boundary until the user cancels or picks a point outside. The first
// position is asked with the boundary, later ones at the foot of the loop, so each round begins
// with a position in hand.
void CRoadCrosswayDefDlg::OnAddControlPoint() {
    BeginEditorCommand();
    const modulekit::RbChain filter(acutBuildList(8, kJunctionBoundaryLayer, 0));
    CString keywords;
    AcDbObjectId boundary;
    AcGePoint3d at;
    ads_point picked;
    if (DL::mentsel(L"\n请选择道路交叉口边界线:", keywords, filter.get(), boundary, at) != 2 ||
        acedGetPoint(nullptr, L"\n请选择控制点的位置:", picked) != RTNORM) {
        CompleteEditorCommand();
        return;
    }
    for (;;) {
        // An empty answer is refused, so the design elevation is always a typed number; cancelling
        // ends the loop.
        acedInitGet(RSG_NONULL, nullptr);
        double design = 0;
        if (acedGetReal(L"\n请输入设计标高值:", &design) != RTNORM) break;
        int side = 0;
        if (OxData(boundary).GetxData(L"位置", 1070, side) < 0) side = 0;
        const AcGePoint3d point(picked[0], picked[1], picked[2]);
        bool inside = false;
        {
            // Closed again at the end of the block, because AddControlPoint links the new marker
            // to this same boundary.
            AcDbObjectPointer<AcDbCurve> curve(boundary, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) break;
            // Which side of the polyline is inside depends on the stored "位置": for 0 the point
            // must not lie on the left of the boundary, for other values it must. The test thus
            // relies on the direction in which the boundary's vertices run.
            inside = Tarvel::isPointOnLeft(curve.object(), point, AcGeContext::gTol) == (side != 0);
        }
        if (!inside) {
            acutPrintf(L"\n请选择边界内的点！");
            break;
        }
        // The extent is loaded from the drawing in each round, so it already knows the point added
        // in the round before. The natural elevation is left out and comes from the terrain.
        CRoadCrossExtentImp extent(boundary);
        extent.AddControlPoint(point, std::nullopt, design);
        // Shows the new marker before the next prompt; otherwise it could appear only once the
        // command is over.
        actrTransactionManager->flushGraphics();
        if (acedGetPoint(nullptr, L"\n请选择控制点的位置:", picked) != RTNORM) break;
    }
    CompleteEditorCommand();
}

void CRoadCrosswayDefDlg::OnEditControlPoint() {
    BeginEditorCommand();
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"INSERT", 8, kJunctionPointLayer, 0));
    for (;;) {
        CString keywords;
        AcDbObjectId marker;
        AcGePoint3d at;
        if (DL::mentsel(L"\n请选择道路交叉口控制点:", keywords, filter.get(), marker, at) != 2) break;
        CString boundaryHandle;
        OxData(marker).GetxData(L"边界句柄", 1000, boundaryHandle);
        // A marker naming a boundary that no longer resolves ends the command; one without any
        // boundary handle may still be edited.
        if (!boundaryHandle.IsEmpty() && CrossIdOfHandle(boundaryHandle).isNull()) break;
        CrossCtrlPoint point;
        if (!point.LoadFromBlock(marker)) break;
        double natural = point.m_dNatural, design = point.m_dDesign;
        // One elevation is changed per marker. The prompt starts with the design value and N or D
        // switches between the two; a number finishes it, and any other answer ends the command
        // with the marker as it was.
        bool designPrompt = true, entered = false, ended = false;
        while (!entered && !ended) {
            CString prompt;
            prompt.Format(designPrompt ? L"\n请输入设计标高值[自然高(N)]<%.3f>" : L"\n请输入自然标高值[设计高(D)]<%.3f>",
                          designPrompt ? design : natural);
            acedInitGet(RSG_NOZERO, designPrompt ? L"N" : L"D");
            double value = 0;
            const int rc = acedGetReal(prompt, &value);
            if (rc == RTNORM) {
                (designPrompt ? design : natural) = value;
                entered = true;
            } else if (rc == RTKWORD) {
                designPrompt = !designPrompt;
            } else {
                ended = true;
            }
        }
        if (ended) break;
        // Both elevations are passed, the unchanged one as loaded. The marker is replaced by a new
        // one, so its old id must not be used after this call.
        ReplaceControlPointValues(marker, natural, design);
        actrTransactionManager->flushGraphics();
    }
    CompleteEditorCommand();
}

void CRoadCrosswayDefDlg::OnCalculate() {
    SaveGrades();
    const std::vector<JunctionResultRow> before = ListRows();
    for (size_t row = 0; row < before.size(); ++row) {
        // Both start from 0 for each row, so no volume is carried over from the junction before.
        double cut = 0, fill = 0;
        CalcJunctionVolumes(m_strStakeCode, before[row].stake, cut, fill);
        m_list.SetItemText(static_cast<int>(row), kColCut, CrossFixed3(cut));
        m_list.SetItemText(static_cast<int>(row), kColFill, CrossFixed3(fill));
    }
    CString folder, error;
    // Without a project folder the volumes still stand in the list; only the file is left out. The
    // rows written are read from the list again and so include the values just set.
    if (!DL::GetCurPrjDir(folder) || folder.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), L"没有当前工程目录，无法写入交叉口土方结果文件。", kCrossDlgCaption, MB_OK);
    } else if (!WriteJunctionResultFile(folder, m_strStakeCode, ListRows(), error)) {
        ::MessageBox(GetSafeHwnd(), error, kCrossDlgCaption, MB_OK);
    } else {
        // Set only after the file has been written.
        m_strResultFile.Format(L"%s\\%s.ewj", folder.GetString(), m_strStakeCode.GetString());
    }
    UpdateData(FALSE);
}

void CRoadCrosswayDefDlg::OnResultTable() {
    // Makes the registered module the current source of resources while the menu loads; the former
    // one returns when the handler ends.
    CAcModuleResourceOverride resources(kCrosswayDefResources.Module());
    CMenu menu;
    if (!menu.LoadMenu(IDR_ROADCROSS_MENU)) return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // The dialog is the owner, so the chosen command arrives in its own message map.
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
    menu.DestroyMenu();
}

void CRoadCrosswayDefDlg::OnExportExcel() {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    ReportOfficeExport(WriteJunctionWorkbook(folder, ListRows()));
}

void CRoadCrosswayDefDlg::OnDrawTable() {
    BeginEditorCommand();
    ads_point corner;
    if (acedGetPoint(nullptr, L"\n请选择表格左下角位置:", corner) == RTNORM)
        DrawJunctionTable(AcGePoint3d(corner[0], corner[1], corner[2]), ListRows());
    CompleteEditorCommand();
}

// The lines are drawn after the dialog has closed. The stakes are copied now because the list
// window is gone by then, and IDOK tells CrosswayDefineFn to go on with DrawChosenSlopeLines.
void CRoadCrosswayDefDlg::OnDrawSlopeLines() {
    SaveGrades();
    m_slopeStakes.clear();
    for (const JunctionResultRow& row : ListRows())
        m_slopeStakes.push_back(row.stake);
    m_bSlopeLines = true;
    EndDialog(IDOK);
}

void CRoadCrosswayDefDlg::DrawChosenSlopeLines() const {
    // Set by OnDrawSlopeLines alone, so leaving the dialog in another way draws and erases
    // nothing.
    if (!m_bSlopeLines) return;
    // All junction slope lines of the road go first, so that drawing again does not double them.
    // If the loop below stops early, the junctions not reached stay without lines.
    EraseJunctionSlopeLines(m_strStakeCode);
    const int rows = static_cast<int>(m_slopeStakes.size());
    // Positions run from 0 to one less than the count: three junctions give 0 to 2, and an empty
    // list gives 0 instead of -1.
    acedSetStatusBarProgressMeter(L"正在绘制示坡线, 请稍候...", 0, rows > 0 ? rows - 1 : 0);
    for (int row = 0; row < rows; ++row) {
        // Lets the user stop between two junctions; the lines already drawn stay.
        if (acedUsrBrk()) break;
        acedSetStatusBarProgressMeterPos(row);
        if (!DrawJunctionSlopeLines(m_strStakeCode, m_slopeStakes[static_cast<size_t>(row)], m_dDigGrade,
                                    m_dFillGrade)) {
            acutPrintf(L"未知错误！");
            break;
        }
    }
    acedRestoreStatusBar();
}

int CrosswayDefineFn() {
    acedGetArgs(); // read and ignored
    // The layers exist before the dialog opens, as the sides and markers saved from it are placed
    // on them.
    KV::CreateLayer(kJunctionEdgeLayer, nullptr, 4, false);
    KV::CreateLayer(kJunctionPointLayer, nullptr, -1, false);
    KV::CreateLayer(kJunctionBoundaryLayer, nullptr, 2, false);
    // The user's command echo and object snap are kept and put back at the end. Snap is off in
    // between so that picked points are taken where they are clicked. A return added before the
    // restoring lines would leave both settings changed.
    const int echo = KV::GetCADIntVar(L"CMDECHO");
    const int snap = KV::GetCADIntVar(L"OSMODE");
    KV::SetCADVar(L"CMDECHO", 0);
    KV::SetCADVar(L"OSMODE", 0);
    {
        // The inner block ends the dialog object before the settings are restored; the slope lines
        // are drawn while it still holds the stakes and ratios.
        CRoadCrosswayDefDlg dialog;
        if (dialog.DoModal() == IDOK) dialog.DrawChosenSlopeLines();
    }
    KV::SetCADVar(L"CMDECHO", echo);
    KV::SetCADVar(L"OSMODE", snap);
    // Hands nil to the calling expression; the RTNORM returned tells the host that the function
    // itself ran.
    acedRetNil();
    return RTNORM;
}

} // namespace planworks
