// The road structure drawing dialog: its template, the layout and board
// lists with their in-place editors, templates, symmetry, slope types,
// pavement structures, the preview, the data file's opening and saving and
// the drawing at a picked point.
#include "sectionwork/structures/hdmstructdrawdlg.h"

#include "sectionwork/slopestyles/bpdefinedlg.h"
#include "sectionwork/structures/lmstructdlg.h"

#include "structdlgs.h"

#include "roadcore/frame/appinfo.h"

#include "drafting/cadvar.h"
#include "editorkit/prompts.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/dialog.h"
#include "commonkit/inisetting.h"

#include <cwchar>
#include <initializer_list>

namespace {

using HdDlg = CHdmStructDrawDlg;

// One key for the three kinds, so scales kept after a layout drawing come back in a construction
// or structure drawing too.
constexpr wchar_t kHdDialogKey[] = L"HDM-DRAW";
// These names are what the list stores in a board, and the drawing code recognises boards by the
// same texts. A change here has to be made there as well.
constexpr const wchar_t* kHdFastLane = L"快车道";
constexpr const wchar_t* kHdSlowLane = L"慢车道";
constexpr const wchar_t* kHdSidewalk = L"人行道";
constexpr const wchar_t* kHdGreenBelt = L"绿化带";
// Indexed by the drawing kind; the constructor turns a kind outside 0 to 2 into 0, which keeps the
// index in range.
constexpr const wchar_t* kHdCaptions[] = {L"横断布置图绘制", L"横断构造图绘制", L"横断结构图绘制"};
// The chosen text itself is looked up in the library, so an entry here works as a template only if
// the library has a layout of that name.
constexpr const wchar_t* kHdTemplates[] = {L"简绘道路", L"单块板路", L"两块板路", L"三块板路", L"四块板路", L"自定义"};
constexpr double kHdScaleMin = 1, kHdScaleMax = 99999, kHdScaleDefault = 200;
// The unbounded range of a construction drawing's cross slope.
constexpr double kHdUnbounded = 1e30;

// What a board list column shows, by kind.
enum HdField { kHdName, kHdWidth, kHdSlope, kHdSlopeType, kHdThickness, kHdStep, kHdCrown, kHdLeftKerb, kHdRightKerb,
               kHdStruct };

// One table drives the headings, the filling and the reading of the board list. A column of width
// 0 is not inserted at all, so the number of a field's column depends on the kind.
struct HdColumn {
    const wchar_t* heading;
    int widths[3]; // by kind, 0: not shown
    HdField field;
};

// The board list's columns from 1 in the order of kinds 1 and 2; kind 0
// shows name, width, thickness and step.
constexpr HdColumn kHdColumns[] = {
    {L"板块名称", {129, 90, 60}, kHdName},   {L"宽度(m)", {129, 55, 42}, kHdWidth},
    {L"横坡度(%)", {0, 75, 52}, kHdSlope},   {L"坡型", {0, 50, 38}, kHdSlopeType},
    {L"厚度(m)", {129, 55, 42}, kHdThickness}, {L"道牙高(m)", {129, 70, 42}, kHdStep},
    {L"路拱形式", {0, 120, 60}, kHdCrown},   {L"左侧边石", {0, 0, 60}, kHdLeftKerb},
    {L"右侧边石", {0, 0, 60}, kHdRightKerb}, {L"结构类型", {0, 0, 60}, kHdStruct},
};

// The empty first entry lets the user take a crown form away again; it is also what the combo box
// falls back to for an unknown text.
constexpr const wchar_t* kHdCrownForms[] = {L"",           L"直线型",         L"抛物线型I",      L"抛物线型II",
                                            L"抛物线型III", L"直线接抛物线型", L"直线接圆曲线型", L"多折线型"};
constexpr const wchar_t* kHdKerbs[] = {L"", L"I型边石", L"II型边石"};

// Builds the dialog template in code instead of loading it from a resource file. The control ids
// must match those in DoDataExchange and the message map; 0xFFFF marks labels and frames that are
// never addressed.
platform::ResourceTable HdStructTemplate() {
    platform::DialogTemplate d{.id = HdDlg::IDD,
                               .caption = kHdCaptions[0],
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 470, 262},
                               .fontName = L"新宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    // Single selection is relied on: the delete handlers take the first selected row and look no
    // further.
    constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
    constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Button", L"横断数据管理", kChild | BS_GROUPBOX, {7, 4, 110, 150});
    add(HdDlg::IDC_HD_NAMES, L"SysListView32", L"", kList, {12, 16, 100, 115});
    add(HdDlg::IDC_HD_NEW, L"Button", L"新建", kButton, {12, 135, 45, 14});
    add(HdDlg::IDC_HD_DELETE, L"Button", L"删除", kButton, {67, 135, 45, 14});
    add(HdDlg::IDC_HD_PREVIEW, L"Static", L"", kChild | WS_BORDER, {124, 8, 339, 90});
    add(0xFFFF, L"Button", L"绘图比例", kChild | BS_GROUPBOX, {7, 158, 110, 72});
    add(0xFFFF, L"Static", L"横向比例:", kChild, {12, 172, 40, 8});
    add(HdDlg::IDC_HD_XSCALE, L"Edit", L"", kEdit, {55, 170, 55, 12});
    add(0xFFFF, L"Static", L"竖向比例:", kChild, {12, 190, 40, 8});
    add(HdDlg::IDC_HD_YSCALE, L"Edit", L"", kEdit, {55, 188, 55, 12});
    add(HdDlg::IDC_HD_LEGEND, L"Button", L"标注图例", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, {12, 208, 60, 10});
    add(0xFFFF, L"Button", L"路幅参数", kChild | BS_GROUPBOX, {122, 102, 341, 128});
    add(0xFFFF, L"Static", L"板块类型:", kChild, {128, 116, 40, 8});
    add(HdDlg::IDC_HD_TEMPLATE, L"ComboBox", L"", kButton | WS_VSCROLL | CBS_DROPDOWNLIST, {170, 114, 70, 100});
    // WS_GROUP starts the radio group here. DDX_Radio counts from this button, so left gives 0 and
    // right gives 1 in m_nSide; the right button must follow without a group flag of its own.
    add(HdDlg::IDC_HD_LEFT, L"Button", L"左板块", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, {246, 116, 38, 10});
    add(HdDlg::IDC_HD_RIGHT, L"Button", L"右板块", kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, {286, 116, 38, 10});
    add(HdDlg::IDC_HD_SYMMETRIC, L"Button", L"左右对称", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, {328, 116, 45, 10});
    add(HdDlg::IDC_HD_LEFT_SLOPE, L"Button", L"左侧边坡", kButton, {376, 113, 40, 14});
    add(HdDlg::IDC_HD_RIGHT_SLOPE, L"Button", L"右侧边坡", kButton, {418, 113, 40, 14});
    add(HdDlg::IDC_HD_BOARDS, L"SysListView32", L"", kList, {128, 132, 330, 93});
    add(HdDlg::IDC_HD_OPEN, L"Button", L"打开文件", kButton, {7, 240, 60, 14});
    add(HdDlg::IDC_HD_SAVE, L"Button", L"保存文件", kButton, {273, 240, 60, 14});
    add(HdDlg::IDC_HD_DRAW, L"Button", L"绘      制", kButton | BS_DEFPUSHBUTTON, {338, 240, 60, 14});
    add(IDCANCEL, L"Button", L"退       出", kButton, {403, 240, 60, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registers the template when the module is loaded. The constructor takes its module from here
// when the caller passes no resource instance.
const platform::ResourceRegistration kHdStructResources(HdStructTemplate());

bool HdScaleInRange(double scale) {
    return scale >= kHdScaleMin && scale <= kHdScaleMax;
}

// A kept scale, the default when none is kept or it is out of range.
double HdStoredScale(const CAcUiDialog& dialog, const wchar_t* item) {
    CString stored;
    dialog.GetDialogData(item, stored);
    const double scale = KV::SettingNumber(stored, kHdScaleDefault, dialog.GetDialogKey() + L"\\" + item);
    return HdScaleInRange(scale) ? scale : kHdScaleDefault;
}

// Numeric fields are the ones converted between text and value; the others are stored as the cell
// shows them.
bool HdIsNumber(HdField field) {
    return field == kHdWidth || field == kHdSlope || field == kHdThickness || field == kHdStep;
}

bool HdIsLane(const CString& name) {
    return name.CompareNoCase(kHdFastLane) == 0 || name.CompareNoCase(kHdSlowLane) == 0;
}

// Layouts are linked to list rows and to the current layout by name, without regard to case. The
// first match wins, so of two layouts with the same name the second cannot be reached.
int HdFindView(const CHdmStructFile& file, const CString& name) {
    for (INT_PTR i = 0; i < file.m_arrHdmView.GetSize(); ++i)
        if (file.m_arrHdmView[i].m_strName.CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

// The board list column showing the field in the kind, -1 when none does.
int HdColumnOf(int kind, HdField field) {
    // Counts just the columns the kind shows. In kind 0 the thickness is column 3, because slope
    // and slope type are skipped; in kinds 1 and 2 it is column 5.
    int column = 0;
    for (const HdColumn& c : kHdColumns) {
        if (c.widths[kind] == 0) continue;
        ++column;
        if (c.field == field) return column;
    }
    return -1;
}

// The field a column of the kind shows; false for none.
bool HdFieldOf(int kind, int column, HdField& field) {
    // The reverse of HdColumnOf. Counting starts at 1, so the empty leading column 0 belongs to no
    // field and cannot be edited.
    int at = 0;
    for (const HdColumn& c : kHdColumns) {
        if (c.widths[kind] == 0) continue;
        if (++at == column) {
            field = c.field;
            return true;
        }
    }
    return false;
}

// Together with HdSetField this is a round trip: ReadBoards sends every shown cell back into the
// board. A field added here needs its counterpart there, in the same unit.
CString HdFieldText(const CHDMBKData& board, HdField field) {
    switch (field) {
    case kHdName: return board.m_strName;
    case kHdWidth: return structdlg::CellNumber(board.m_dWidth);
    // The board holds the slope as a ratio, the list shows percent: -0.02 appears as -2, and
    // HdSetField divides by 100 again.
    case kHdSlope: return structdlg::CellNumber(board.m_dCrossSlope * 100);
    case kHdSlopeType: return board.m_strSlopeType;
    case kHdThickness: return structdlg::CellNumber(board.m_dThickness);
    case kHdStep: return structdlg::CellNumber(board.m_dHeightDiff);
    case kHdCrown: return board.m_strCrownType;
    case kHdLeftKerb: return board.m_strLeftKerb;
    case kHdRightKerb: return board.m_strRightKerb;
    case kHdStruct: return board.m_strStructType;
    }
    return CString();
}

void HdSetField(CHDMBKData& board, HdField field, const CString& text) {
    const double value = HdIsNumber(field) ? structdlg::ShownNumber(text) : 0;
    switch (field) {
    case kHdName: board.m_strName = text; break;
    case kHdWidth: board.m_dWidth = value; break;
    case kHdSlope: board.m_dCrossSlope = value / 100; break;
    case kHdSlopeType: board.m_strSlopeType = text; break;
    case kHdThickness: board.m_dThickness = value; break;
    case kHdStep: board.m_dHeightDiff = value; break;
    case kHdCrown: board.m_strCrownType = text; break;
    case kHdLeftKerb: board.m_strLeftKerb = text; break;
    case kHdRightKerb: board.m_strRightKerb = text; break;
    case kHdStruct: board.m_strStructType = text; break;
    }
}

// Selects the entry equal to the cell's text, or the first one when none matches. A null combo
// box, when no editor could be opened, is accepted.
void HdFillCombo(CComboBox* combo, std::initializer_list<const wchar_t*> items, const CString& text) {
    if (combo == nullptr) return;
    int chosen = 0, index = 0;
    for (const wchar_t* item : items) {
        combo->AddString(item);
        if (text.CompareNoCase(item) == 0) chosen = index;
        ++index;
    }
    combo->SetCurSel(chosen);
}

// The project's slope type of that name, no rows when there is none.
CBPView HdSlopeType(const CHdmStructFile& file, const CString& name) {
    CBPView profile;
    // Not found has to mean no rows: DrawBPView then returns at once, and the preview gets no
    // slope points for that side.
    if (!file.FindBPView(name, profile)) profile.rows.RemoveAll();
    return profile;
}

// Translates boards into the block records of the preview and appends them to `out`. The slope is
// handed over in percent, and as 0 for the layout drawing, which is drawn level as well. A name
// other than the two lanes and the green belt becomes a sidewalk.
void HdSketchBoards(const CArray<CHDMBKData, CHDMBKData&>& boards, int kind, HDM::CBlkDataArray& out) {
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const CHDMBKData& board = boards[i];
        HDM::CBlkData block;
        block.m_nType = board.m_strName.CompareNoCase(kHdFastLane) == 0   ? HDM::kFastLane
                        : board.m_strName.CompareNoCase(kHdSlowLane) == 0 ? HDM::kSlowLane
                        : board.m_strName.CompareNoCase(kHdGreenBelt) == 0 ? HDM::kGreenBelt
                                                                           : HDM::kSidewalk;
        block.m_dWidth = board.m_dWidth;
        block.m_dCrossSlope = kind == 0 ? 0 : board.m_dCrossSlope * 100;
        block.m_bTwoWay = board.m_strSlopeType == L"双坡";
        block.m_dThick = board.m_dThickness;
        block.m_dCurbHeight = board.m_dHeightDiff;
        out.Add(block);
    }
}

void HdSlopePoints(const CBPView& profile, AcGePoint3dArray& points) {
    // The preview keeps its point array between refreshes, so it is emptied first; otherwise the
    // points of the previous slope would remain in front.
    points.setLogicalLength(0);
    for (INT_PTR i = 0; i < profile.rows.GetSize(); ++i)
        points.append(AcGePoint3d(profile.rows[i].width, profile.rows[i].height, 0));
}

} // namespace

IMPLEMENT_DYNAMIC(CHdmStructDrawDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CHdmStructDrawDlg, CAcUiDialog)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_NEW, &CHdmStructDrawDlg::OnNew)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_DELETE, &CHdmStructDrawDlg::OnDelete)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_SAVE, &CHdmStructDrawDlg::OnSave)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_OPEN, &CHdmStructDrawDlg::OnOpenFile)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_DRAW, &CHdmStructDrawDlg::OnDraw)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_LEFT, &CHdmStructDrawDlg::OnSide)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_RIGHT, &CHdmStructDrawDlg::OnSide)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_SYMMETRIC, &CHdmStructDrawDlg::OnSymmetric)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_LEFT_SLOPE, &CHdmStructDrawDlg::OnLeftSlope)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_RIGHT_SLOPE, &CHdmStructDrawDlg::OnRightSlope)
ON_BN_CLICKED(CHdmStructDrawDlg::IDC_HD_LEGEND, &CHdmStructDrawDlg::OnExchange)
ON_EN_KILLFOCUS(CHdmStructDrawDlg::IDC_HD_XSCALE, &CHdmStructDrawDlg::OnExchange)
ON_EN_KILLFOCUS(CHdmStructDrawDlg::IDC_HD_YSCALE, &CHdmStructDrawDlg::OnExchange)
ON_CBN_SELCHANGE(CHdmStructDrawDlg::IDC_HD_TEMPLATE, &CHdmStructDrawDlg::OnTemplateChosen)
ON_COMMAND(CHdmStructDrawDlg::ID_HD_ADD_BOARD, &CHdmStructDrawDlg::OnAddBoard)
ON_COMMAND(CHdmStructDrawDlg::ID_HD_DELETE_BOARD, &CHdmStructDrawDlg::OnDeleteBoard)
ON_NOTIFY(LVN_BEGINLABELEDIT, CHdmStructDrawDlg::IDC_HD_NAMES, &CHdmStructDrawDlg::OnNameBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CHdmStructDrawDlg::IDC_HD_NAMES, &CHdmStructDrawDlg::OnNameEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CHdmStructDrawDlg::IDC_HD_NAMES, &CHdmStructDrawDlg::OnNameChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CHdmStructDrawDlg::IDC_HD_BOARDS, &CHdmStructDrawDlg::OnBoardBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CHdmStructDrawDlg::IDC_HD_BOARDS, &CHdmStructDrawDlg::OnBoardEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CHdmStructDrawDlg::IDC_HD_BOARDS, &CHdmStructDrawDlg::OnBoardChanged)
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CHdmStructDrawDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CHdmStructDrawDlg::CHdmStructDrawDlg(int kind, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kHdStructResources.Module()),
      m_nDrawType(kind >= 0 && kind <= 2 ? kind : 0) {}

CHdmStructDrawDlg::~CHdmStructDrawDlg() = default;

// Exchanges the scales, the check boxes and the side. The board cells are not part of it: they
// reach the layout through ReadBoards. UpdateData(TRUE) overwrites the members, so code that sets
// one of them must call UpdateData(FALSE) before anything reads the controls again.
void CHdmStructDrawDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_HD_NAMES, m_listName);
    DDX_Control(dx, IDC_HD_BOARDS, m_listBoard);
    DDX_Control(dx, IDC_HD_TEMPLATE, m_cbTemplate);
    DDX_Control(dx, IDC_HD_PREVIEW, m_preview);
    DDX_Control(dx, IDC_HD_XSCALE, m_editXScale);
    DDX_Control(dx, IDC_HD_YSCALE, m_editYScale);
    DDX_Text(dx, IDC_HD_XSCALE, m_dXScale);
    DDX_Text(dx, IDC_HD_YSCALE, m_dYScale);
    DDX_Check(dx, IDC_HD_LEGEND, m_bDrawLegend);
    DDX_Radio(dx, IDC_HD_LEFT, m_nSide);
    DDX_Check(dx, IDC_HD_SYMMETRIC, m_bSymmetric);
}

BOOL CHdmStructDrawDlg::OnInitDialog() {
    // The stored values are looked up under this name, so it is set before the first of them is
    // read.
    SetDialogName(kHdDialogKey);
    CAcUiDialog::OnInitDialog();
    SetWindowText(kHdCaptions[m_nDrawType]);
    for (CSuperEdit* edit : {&m_editXScale, &m_editYScale})
        edit->SetInputFloat(kHdScaleDefault, kHdScaleMin, kHdScaleMax, 0, 1, nullptr);
    m_dXScale = HdStoredScale(*this, L"XScale");
    m_dYScale = HdStoredScale(*this, L"YScale");
    CString stored;
    // The legend is on just for a stored "1"; a missing or different value means off.
    m_bDrawLegend = GetDialogData(L"bIsDrawTL", stored) && stored.CompareNoCase(L"1") == 0 ? 1 : 0;

    for (const wchar_t* name : kHdTemplates)
        m_cbTemplate.AddString(name);
    // A template is selected from the start, so that the new button has a name to look up right
    // away.
    m_cbTemplate.SetCurSel(0);
    structdlg::SetUpList(m_listName);
    structdlg::SetUpList(m_listBoard);
    // The first column stays empty in both lists, which is why names and board fields are counted
    // from column 1.
    m_listName.InsertColumn(0, L"", LVCFMT_LEFT, 20);
    m_listName.InsertColumn(1, L"横断面图", LVCFMT_LEFT, 80);
    m_listBoard.InsertColumn(0, L"", LVCFMT_CENTER, 20);
    int column = 0;
    for (const HdColumn& c : kHdColumns)
        if (c.widths[m_nDrawType] > 0) m_listBoard.InsertColumn(++column, c.heading, LVCFMT_CENTER, c.widths[m_nDrawType]);
    // The legend belongs to the layout drawing alone, so the other kinds hide its check box.
    if (m_nDrawType != 0) GetDlgItem(IDC_HD_LEGEND)->ShowWindow(SW_HIDE);

    structdlg::ReadProjectFile(m_drawFile);
    CString userPath, systemPath;
    // Without the library the dialog still opens: the kept scales are shown, while both lists stay
    // empty.
    if (!structdlg::PrepareLibrary(userPath, systemPath)) {
        KV::ShowMessage(L"系统文件被破坏,重装软件可解决问题!", nullptr);
        UpdateData(FALSE);
        return TRUE;
    }
    m_library.Load(userPath);

    m_preview.m_bDrawPlan = false;
    m_preview.m_bShowTitle = false;
    FillNames();
    UpdateData(FALSE);
    // The current layout is set before its row is selected. Selecting a row leads to
    // OnNameChanged, which first stores the current layout under its name.
    if (m_drawFile.m_arrHdmView.GetSize() > 0) {
        m_curView = m_drawFile.m_arrHdmView[0];
        FillBoards();
        structdlg::SelectRow(m_listName, 0);
    }
    RefreshPreview();
    return TRUE;
}

// Returns a reference into the current layout, so changes take effect there at once. The project
// file sees them when StoreCurrent runs.
CArray<CHDMBKData, CHDMBKData&>& CHdmStructDrawDlg::SideBoards(int side) {
    return side == 0 ? m_curView.m_arrLeftBK : m_curView.m_arrRightBK;
}

void CHdmStructDrawDlg::FillNames() {
    m_listName.DeleteAllItems();
    for (INT_PTR i = 0; i < m_drawFile.m_arrHdmView.GetSize(); ++i) {
        const int row = m_listName.InsertItem(static_cast<int>(i), L"");
        m_listName.SetItemText(row, 1, m_drawFile.m_arrHdmView[i].m_strName);
    }
}

void CHdmStructDrawDlg::FillBoards() {
    m_listBoard.DeleteAllItems();
    const auto& boards = SideBoards(m_nSide);
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const int row = m_listBoard.InsertItem(static_cast<int>(i), L"");
        // The column number goes up for shown fields only, the same way as when the columns were
        // inserted and as ReadBoards counts them.
        int column = 0;
        for (const HdColumn& c : kHdColumns)
            if (c.widths[m_nDrawType] > 0) m_listBoard.SetItemText(row, ++column, HdFieldText(boards[i], c.field));
    }
    if (m_listBoard.GetItemCount() > 0) structdlg::MarkRow(m_listBoard, 0);
}

// The list decides how many boards there are and in what order. Rows are matched to the side's
// boards by index, so a board added or deleted must be changed in the side's array before this
// runs; otherwise the fields the list does not show would come from the wrong board.
void CHdmStructDrawDlg::ReadBoards() {
    auto& side = SideBoards(m_nSide);
    CArray<CHDMBKData, CHDMBKData&> rows;
    for (int row = 0; row < m_listBoard.GetItemCount(); ++row) {
        // A copy keeps the fields the list does not show.
        CHDMBKData board = row < side.GetSize() ? side[row] : CHDMBKData();
        int column = 0;
        for (const HdColumn& c : kHdColumns)
            if (c.widths[m_nDrawType] > 0) HdSetField(board, c.field, m_listBoard.GetItemText(row, ++column));
        // The first row is the board next to the road's middle. The flag is set anew on each
        // reading, since adding or deleting may have moved another board there.
        board.SetFirst(row == 0);
        rows.Add(board);
    }
    side.Copy(rows);
    if (m_bSymmetric) SideBoards(1 - m_nSide).Copy(rows);
}

// Edits live in m_curView until they are written back here. With no layout of that name in the
// file nothing is stored, so a layout that was just deleted does not come back when another row is
// selected.
void CHdmStructDrawDlg::StoreCurrent() {
    const int found = HdFindView(m_drawFile, m_curView.m_strName);
    if (found >= 0) m_drawFile.m_arrHdmView[found] = m_curView;
}

void CHdmStructDrawDlg::ResetSides() {
    m_bSymmetric = 0;
    m_nSide = 0;
    GetDlgItem(IDC_HD_LEFT)->EnableWindow(TRUE);
    GetDlgItem(IDC_HD_RIGHT)->EnableWindow(TRUE);
    // Shows the reset values in the controls. Without it the UpdateData(TRUE) in RefreshPreview
    // would read the old side and check mark back.
    UpdateData(FALSE);
}

// The layout holds the names of its slope types and a copy of each. The copies are looked up
// afresh before each preview and drawing, so a type changed in the meantime is taken over.
void CHdmStructDrawDlg::CopySlopes() {
    m_curView.m_LeftBP = HdSlopeType(m_drawFile, m_curView.m_strLeftBP);
    m_curView.m_RightBP = HdSlopeType(m_drawFile, m_curView.m_strRightBP);
}

// Rebuilds the preview from the current layout, not from the list, so a changed cell has to go
// through ReadBoards first. The control's old section is cleared before the new one is set.
void CHdmStructDrawDlg::RefreshPreview() {
    UpdateData(TRUE);
    m_preview.SetNull();
    HDM::CSesData section;
    HdSketchBoards(m_curView.m_arrLeftBK, m_nDrawType, section.m_LeftBlkArr);
    HdSketchBoards(m_curView.m_arrRightBK, m_nDrawType, section.m_RightBlkArr);
    m_preview.SetSesRoadData(section);
    m_preview.m_bDrawHDM = true;
    m_preview.SetDrawBP(true);
    m_preview.m_bDrawPlan = false;
    CopySlopes();
    HdSlopePoints(m_curView.m_LeftBP, m_preview.m_LeftBP);
    HdSlopePoints(m_curView.m_RightBP, m_preview.m_RightBP);
    // Redrawn only once the control has a window.
    if (m_preview.GetSafeHwnd() != nullptr) m_preview.Invalidate();
}

void CHdmStructDrawDlg::OnNew() {
    const CString name = structdlg::NewName(m_listName);
    ResetSides();
    CHDMView created;
    CString chosen;
    if (m_cbTemplate.GetCurSel() >= 0) m_cbTemplate.GetLBText(m_cbTemplate.GetCurSel(), chosen);
    // The result is not checked: when the library has no such template, the new layout is added
    // all the same. The name is set afterwards because a template found brings its own.
    m_library.FindHdmView(chosen, created);
    created.SetName(name);
    // The layout shown so far is stored before the new one takes its place.
    StoreCurrent();
    // Index -1 addresses every row, which leaves the new row as the sole selected one.
    m_listName.SetItemState(-1, 0, LVIS_SELECTED);
    // The layout becomes current and joins the project before its row is selected, because the
    // selection handler looks it up by the row's name.
    m_curView = created;
    m_drawFile.m_arrHdmView.Add(created);
    const int row = m_listName.InsertItem(m_listName.GetItemCount(), L"");
    m_listName.SetItemText(row, 1, name);
    structdlg::SelectRow(m_listName, row);
    FillBoards();
    RefreshPreview();
}

// Empties the current layout's boards and slope names, then removes its namesake from the project
// and the selected row from the list. No other layout is loaded in its place, so boards and
// preview stay empty until a row is selected.
void CHdmStructDrawDlg::OnDelete() {
    m_curView.m_strLeftBP.Empty();
    m_curView.m_strRightBP.Empty();
    m_curView.m_arrLeftBK.RemoveAll();
    m_curView.m_arrRightBK.RemoveAll();
    m_listBoard.DeleteAllItems();
    const int found = HdFindView(m_drawFile, m_curView.m_strName);
    if (found >= 0) m_drawFile.m_arrHdmView.RemoveAt(found);
    POSITION pos = m_listName.GetFirstSelectedItemPosition();
    if (pos != nullptr) m_listName.DeleteItem(m_listName.GetNextSelectedItem(pos));
    RefreshPreview();
}

void CHdmStructDrawDlg::OnNameBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    structdlg::BeginNameEdit(m_listName, *reinterpret_cast<NMLVDISPINFO*>(header));
}

void CHdmStructDrawDlg::OnNameEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto& info = *reinterpret_cast<NMLVDISPINFO*>(header);
    CString name, old;
    if (!structdlg::EndNameEdit(m_listName, info, name, old)) return;
    m_listName.SetItemText(info.item.iItem, 1, name);
    // The name links row, project file and current layout, so all three are renamed together. If
    // one kept the old name, StoreCurrent or the next selection would no longer find the layout.
    for (INT_PTR i = 0; i < m_drawFile.m_arrHdmView.GetSize(); ++i)
        if (m_drawFile.m_arrHdmView[i].m_strName == old) m_drawFile.m_arrHdmView[i].m_strName = name;
    if (m_curView.m_strName == old) m_curView.m_strName = name;
}

void CHdmStructDrawDlg::OnNameChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // A selection change is also reported for the row that loses the selection; just the newly
    // selected row loads a layout.
    if (!structdlg::NewlySelected(*change)) return;
    // Edits of the layout being left are saved here, before m_curView is replaced.
    StoreCurrent();
    const int found = HdFindView(m_drawFile, m_listName.GetItemText(change->iItem, 1));
    if (found >= 0) m_curView = m_drawFile.m_arrHdmView[found];
    // Comes before FillBoards, which shows the side in m_nSide: a newly selected layout starts
    // with its left boards and symmetry off.
    ResetSides();
    FillBoards();
    RefreshPreview();
    structdlg::MarkRow(m_listName, change->iItem);
}

void CHdmStructDrawDlg::OnTemplateChosen() {
    CString chosen;
    if (m_cbTemplate.GetCurSel() >= 0) m_cbTemplate.GetLBText(m_cbTemplate.GetCurSel(), chosen);
    CHDMView type;
    if (m_library.FindHdmView(chosen, type)) {
        UpdateData(TRUE);
        // Takes over just the boards of the edited side; the layout's name and slope types stay.
        // With symmetry on, the other side receives the template's own boards for that side. A
        // name the library does not have leaves the boards as they were.
        SideBoards(m_nSide).Copy(m_nSide == 0 ? type.m_arrLeftBK : type.m_arrRightBK);
        if (m_bSymmetric) SideBoards(1 - m_nSide).Copy(m_nSide == 0 ? type.m_arrRightBK : type.m_arrLeftBK);
        FillBoards();
    }
    RefreshPreview();
}

// Finished cell edits are already in the current layout, so changing sides needs no saving, just
// the new side's rows.
void CHdmStructDrawDlg::OnSide() {
    UpdateData(TRUE);
    FillBoards();
}

void CHdmStructDrawDlg::OnSymmetric() {
    UpdateData(TRUE);
    // While symmetry is on both sides are the same, so the side cannot be changed. Turning it on
    // overwrites the other side with the edited one; turning it off frees the buttons but does not
    // bring the old boards back.
    GetDlgItem(IDC_HD_LEFT)->EnableWindow(!m_bSymmetric);
    GetDlgItem(IDC_HD_RIGHT)->EnableWindow(!m_bSymmetric);
    if (m_bSymmetric) SideBoards(1 - m_nSide).Copy(SideBoards(m_nSide));
    RefreshPreview();
}

// The slope dialog works on copies of the standard and the project's slope types, so leaving it
// without OK changes nothing here.
void CHdmStructDrawDlg::ChooseSlope(bool left) {
    CHDMBPDefineDlg dialog(this);
    dialog.m_arrStandard.Copy(m_library.m_arrBPView);
    dialog.m_arrBPView.Copy(m_drawFile.m_arrBPView);
    dialog.m_strBPName = left ? m_curView.m_strLeftBP : m_curView.m_strRightBP;
    if (dialog.DoModal() != IDOK) return;
    // The edited slope types are stored before the preview is refreshed, because CopySlopes looks
    // up the chosen name among them.
    m_drawFile.SetBPViews(dialog.m_arrBPView);
    (left ? m_curView.m_strLeftBP : m_curView.m_strRightBP) = dialog.m_strBPName;
    RefreshPreview();
}

void CHdmStructDrawDlg::OnLeftSlope() {
    ChooseSlope(true);
}

void CHdmStructDrawDlg::OnRightSlope() {
    ChooseSlope(false);
}

// Takes a typed scale or the legend mark into the members when the control reports it. Otherwise
// the next UpdateData(FALSE) would put the old value back.
void CHdmStructDrawDlg::OnExchange() {
    UpdateData(TRUE);
}

// Finds the field behind the clicked cell and opens the editor that fits it. Some fields depend on
// the board's name, so a cell may open nothing; its text then stays as it is.
void CHdmStructDrawDlg::OnBoardBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    HdField field;
    if (row < 0 || row >= m_listBoard.GetItemCount() || !HdFieldOf(m_nDrawType, column, field)) return;
    const CString text = m_listBoard.GetItemText(row, column);
    const CString name = m_listBoard.GetItemText(row, HdColumnOf(m_nDrawType, kHdName));
    auto number = [&](double low, double high) {
        CSuperEdit* edit = m_listBoard.ShowInPlaceEdit(row, column, text);
        if (edit == nullptr) return;
        edit->SetInputFloat(0, low, high, 0, 1, nullptr);
        // The whole text is selected, so typing replaces the old number.
        edit->SetSel(0, -1);
    };
    auto list = [&](std::initializer_list<const wchar_t*> items) {
        HdFillCombo(m_listBoard.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0), items, text);
    };
    switch (field) {
    case kHdName: list({kHdFastLane, kHdSlowLane, kHdSidewalk, kHdGreenBelt}); break;
    case kHdWidth: number(0, 500); break;
    case kHdSlope: number(-kHdUnbounded, kHdUnbounded); break;
    case kHdSlopeType:
        // Two-way slopes are offered for lanes alone; other boards have the single entry.
        if (HdIsLane(name))
            list({L"单坡", L"双坡"});
        else
            list({L"单坡"});
        break;
    case kHdThickness: number(0, 100); break;
    case kHdStep: number(-100, 100); break;
    case kHdCrown:
        // Sidewalks and green belts have no crown form, so their cell opens no editor.
        if (name.CompareNoCase(kHdGreenBelt) != 0 && name.CompareNoCase(kHdSidewalk) != 0)
            list({kHdCrownForms[0], kHdCrownForms[1], kHdCrownForms[2], kHdCrownForms[3], kHdCrownForms[4],
                  kHdCrownForms[5], kHdCrownForms[6], kHdCrownForms[7]});
        break;
    case kHdLeftKerb:
    case kHdRightKerb:
        if (!HdIsLane(name)) list({kHdKerbs[0], kHdKerbs[1], kHdKerbs[2]});
        break;
    case kHdStruct: {
        // Picks the pavement structure in its own dialog, which gets copies of the project's
        // structures. After OK both the name and the structures are taken back, since the user may
        // have changed them there. The preview is not refreshed because it does not use the
        // structure.
        CLMStructDlg dialog(this);
        dialog.m_bPick = true;
        dialog.m_strName = text;
        dialog.m_drawFile.SetLMStructs(m_drawFile.m_arrLMStruct);
        if (dialog.DoModal() != IDOK) break;
        m_listBoard.SetItemText(row, column, dialog.m_strName);
        m_drawFile.SetLMStructs(dialog.m_drawFile.m_arrLMStruct);
        ReadBoards();
        break;
    }
    }
}

void CHdmStructDrawDlg::OnBoardEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // The text is null when the edit was cancelled, and column 0 holds no field; both leave the
    // board untouched.
    if (row < 0 || row >= m_listBoard.GetItemCount() || column < 1 || info->item.pszText == nullptr) return;
    if (m_listBoard.GetItemText(row, column).CompareNoCase(info->item.pszText) == 0) return;
    CString text = info->item.pszText;
    HdField field;
    // A number is shown again as the list shows the stored value.
    if (HdFieldOf(m_nDrawType, column, field) && HdIsNumber(field))
    {
        double typed = 0;
        // Input that is not a number is refused, and the cell keeps its old text.
        if (!ui::TypedNumber(&m_listBoard, text, typed)) return;
        text = structdlg::CellNumber(typed);
    }
    // The cell is set first because ReadBoards takes the values from the list, not from this
    // notification.
    m_listBoard.SetItemText(row, column, text);
    ReadBoards();
    RefreshPreview();
}

void CHdmStructDrawDlg::OnBoardChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    if (structdlg::NewlySelected(*change)) structdlg::MarkRow(m_listBoard, change->iItem);
}

void CHdmStructDrawDlg::OnAddBoard() {
    CHDMBKData board;
    // A new board is a sidewalk 5 m wide that falls outward by 2 percent, with a step of 0.18 and
    // a thickness of 0.38.
    board.m_strName = kHdSidewalk;
    board.m_dWidth = 5.0;
    board.m_dCrossSlope = -0.02;
    board.m_strSlopeType = L"单坡";
    board.m_dThickness = 0.38;
    board.m_dHeightDiff = 0.18;
    board.m_strCrownType.Empty();
    board.m_strLeftKerb = kHdKerbs[1];
    board.m_strRightKerb = kHdKerbs[1];
    board.m_strStructType.Empty();
    auto& side = SideBoards(m_nSide);
    board.SetFirst(side.IsEmpty());
    // The board joins the side before ReadBoards runs, so that the fields this kind does not show,
    // such as the slope in a layout drawing, keep the defaults above instead of those of an empty
    // board.
    side.Add(board);
    const int row = m_listBoard.InsertItem(m_listBoard.GetItemCount(), L"");
    int column = 0;
    for (const HdColumn& c : kHdColumns)
        if (c.widths[m_nDrawType] > 0) m_listBoard.SetItemText(row, ++column, HdFieldText(board, c.field));
    // Reading the rows back also copies the new board to the other side when symmetry is on.
    ReadBoards();
    RefreshPreview();
    structdlg::MarkRow(m_listBoard, row);
}

void CHdmStructDrawDlg::OnDeleteBoard() {
    POSITION pos = m_listBoard.GetFirstSelectedItemPosition();
    if (pos == nullptr) return;
    const int row = m_listBoard.GetNextSelectedItem(pos);
    m_listBoard.DelItem(row);
    auto& side = SideBoards(m_nSide);
    // The board goes before the rows are read back. If row 0 of three were deleted in the list
    // alone, each remaining row would take its hidden fields from the board before it. The size
    // check covers a row that has no board behind it.
    if (row < side.GetSize()) side.RemoveAt(row);
    ReadBoards();
    RefreshPreview();
}

void CHdmStructDrawDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (!structdlg::ShowRowsMenu(*this, m_listBoard, wnd, point, ID_HD_ADD_BOARD, ID_HD_DELETE_BOARD))
        CAcUiDialog::OnContextMenu(wnd, point);
}

void CHdmStructDrawDlg::OnSave() {
    // Open cell editors are ended first, so that the save works with finished edits.
    m_listName.EndEdit();
    m_listBoard.EndEdit();
    if (m_listName.GetItemCount() == 0) {
        KV::ShowMessage(L"数据为空,应先新建横断面!", nullptr);
        return;
    }
    // Without application info the file dialog gets an empty folder.
    CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CString path;
    if (!structdlg::ChooseSaveFile(*this, folder, path)) return;
    // Changes to the shown layout are still in m_curView alone, so they are written back before
    // the file is saved.
    StoreCurrent();
    structdlg::SaveDataFile(*this, m_drawFile, path, folder);
}

void CHdmStructDrawDlg::OnOpenFile() {
    CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CString path;
    if (!structdlg::ChooseOpenFile(*this, folder, path)) return;
    m_drawFile.Load(path);
    FillNames();
    if (m_drawFile.m_arrHdmView.GetSize() > 0) {
        // The first layout of the opened file replaces the current one before its row is selected.
        // Otherwise the selection handler would store the old layout over a namesake in the file
        // just loaded.
        m_curView = m_drawFile.m_arrHdmView[0];
        ResetSides();
        FillBoards();
        structdlg::SelectRow(m_listName, 0);
    }
    RefreshPreview();
}

// Completes the current layout with structures, legend and slopes, asks for the base point and
// draws. The settings are kept and the dialog closes after a drawing; each earlier return leaves
// it open.
void CHdmStructDrawDlg::OnDraw() {
    m_listName.EndEdit();
    m_listBoard.EndEdit();
    if (!UpdateData(TRUE)) return;
    for (auto* boards : {&m_curView.m_arrLeftBK, &m_curView.m_arrRightBK}) {
        for (INT_PTR i = 0; i < boards->GetSize(); ++i) {
            CHDMBKData& board = (*boards)[i];
            // A board names its pavement structure; the drawing needs the structure itself, so it
            // is looked up in the project at this point, after the last possible change.
            m_drawFile.FindLMStruct(board.m_strStructType, board.m_LMStruct);
            board.m_bDrawLegend = m_bDrawLegend != 0;
        }
    }
    CopySlopes();
    // Checked before the dialog gives way to the editor, so that the message appears over it.
    // Boards on one side are enough to draw.
    if (m_curView.m_arrLeftBK.IsEmpty() && m_curView.m_arrRightBK.IsEmpty()) {
        KV::ShowMessage(L"数据为空,请先定义数据!", nullptr);
        return;
    }
    BeginEditorCommand();
    Tarvel::CAcUiPrPoint prompt(L"\n指定基点:", nullptr);
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) {
        // Without a point the dialog comes back as it was.
        CompleteEditorCommand();
        return;
    }
    // The kind and the factors are handed to the layout before Draw. A scale of 200 gives 1000 /
    // 200 = 5, so a larger scale number makes a smaller drawing.
    m_curView.SetDrawType(m_nDrawType);
    m_curView.SetXFactor(1000 / m_dXScale);
    m_curView.SetYFactor(1000 / m_dYScale);
    if (m_nDrawType == 0) m_curView.m_bDrawLegend = m_bDrawLegend != 0;
    m_curView.Draw(prompt.value());
    // FALSE ends the editor command without bringing the dialog back, as it is closed just below.
    CompleteEditorCommand(FALSE);
    CString value;
    // Kept with two decimals, and only after a drawing: leaving the dialog or cancelling the point
    // leaves the stored values as they were.
    value.Format(L"%.2f", m_dXScale);
    SetDialogData(L"XScale", value);
    value.Format(L"%.2f", m_dYScale);
    SetDialogData(L"YScale", value);
    SetDialogData(L"bIsDrawTL", m_bDrawLegend ? L"1" : L"0");
    EndDialog(IDOK);
}

// Deliberately does nothing, so an OK command does not close the dialog. IDOK is returned by
// OnDraw alone, after a drawing.
void CHdmStructDrawDlg::OnOK() {}

// TRUE keeps the focus in the dialog instead of letting it go to the drawing window.
LRESULT CHdmStructDrawDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
