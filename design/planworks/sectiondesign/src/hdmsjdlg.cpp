// The standard cross-section designer's dialog (hdmsjdlg.h); its drawing is
// in sectiondraw.cpp.
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "planworks/boards/boardcheck.h"
#include "planworks/boards/boardkinds.h"
#include "planworks/boards/keylines.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/numlists.h"

#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/commdlg.h"
#include "ui/menu.h"
#include "win/msgbox.h"

#include <algorithm>
#include <utility>

namespace {

// Runs a modal dialog in which a road's standard cross-section is edited: the boards of the left
// and right side in one list, the pipes in another, with a sketch that follows the edits. The list
// cells are the working copy: after an edit UpdateSketch reads them back into m_curSection and
// m_pipes, checks them and redraws, while ShowBoards and ShowPipes go the other way. Only one
// side's boards are listed at a time, so the rows have to be stored under the shown side before
// the list is refilled. Saving and drawing both pass through CollectAndCheck first, and files come
// in through ReadSectionFile and TakeFileSection.
constexpr const wchar_t* kBdmFilter = L"绘制道路数据文件(*.bdm)|*.bdm||";
// The slope and shape labels are also data: GetBoardsFromList and GetPipesFromList compare cell
// text with them, so a changed label changes what is shown and what is recognised together.
constexpr const wchar_t* kSingleSlope = L"单坡";
constexpr const wchar_t* kCrown = L"双坡";
constexpr const wchar_t* kRoundPipe = L"圆形";
constexpr double kKerbLimit = 100.0;
constexpr double kRemainLimit = 100.0;
// Used twice, as the range of the scale edits and as the clamp in DoDataExchange; the two have to
// agree.
constexpr int kScaleMin = 1;
constexpr int kScaleMax = 100000;
constexpr int kBoardColumnWidth = 65;
constexpr UINT kDesignerTipDelayMs = 150; // the tooltip's delays are set from it
// A click on a cell asks the dialog for an editor.
constexpr DWORD kDesignerCellEdits = 5;
// The limits from here on bound what the in-place cell editor takes. Their lower end is 0 or the
// negated limit, so a 0 can be typed for a pipe size and is refused only later, by CheckPipes.
constexpr double kPipeSizeLimit = 10000.0; // mm
constexpr double kCoverLimit = 3.0;        // m
constexpr double kOffsetLimit = 100.0;     // m
constexpr double kBoardWidthLimit = 100.0; // m
constexpr double kSlopeLimit = 100.0;      // %

// Builds the dialog in code. The order of the controls matters for the two side buttons: the left
// one opens the radio group with WS_GROUP and the right one follows it, which gives m_nSide its
// values 0 and 1.
platform::DialogTemplate HdmSjTemplate() {
    using namespace platform::dialogstyle;
    using Dlg = CHdmSjDlg;
    // Single selection lets the row commands work on the one row GetNextItem finds, and
    // LVS_SHOWSELALWAYS keeps that row marked while another control has the focus.
    const DWORD report = kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    return {.id = Dlg::IDD,
            .caption = L"道路横断面设计",
            .style = kModal,
            .rect = {0, 0, 480, 330},
            .fontName = L"MS Shell Dlg",
            .fontSize = 9,
            .controls = {
                {static_cast<UINT>(IDC_STATIC), L"Static", L"道路名称：", kChild, {7, 9, 50, 8}},
                {Dlg::IDC_ROAD_NAME, L"Edit", L"", kEdit | WS_DISABLED | ES_READONLY, {60, 7, 110, 14}},
                {static_cast<UINT>(IDC_STATIC), L"Static", L"分隔带道牙高度M：", kChild, {7, 27, 80, 8}},
                {Dlg::IDC_BELT_KERB, L"Edit", L"", kEdit, {90, 25, 40, 14}},
                {static_cast<UINT>(IDC_STATIC), L"Static", L"人行道道牙高度M：", kChild, {140, 27, 80, 8}},
                {Dlg::IDC_WALK_KERB, L"Edit", L"", kEdit, {222, 25, 40, 14}},
                {static_cast<UINT>(IDC_STATIC), L"Static", L"左侧剩余红线宽度M：", kChild, {7, 45, 80, 8}},
                {Dlg::IDC_LEFT_REMAIN, L"Edit", L"", kEdit, {90, 43, 40, 14}},
                {static_cast<UINT>(IDC_STATIC), L"Static", L"右侧剩余红线宽度M：", kChild, {140, 45, 80, 8}},
                {Dlg::IDC_RIGHT_REMAIN, L"Edit", L"", kEdit, {222, 43, 40, 14}},
                {static_cast<UINT>(IDC_STATIC), L"Static", L"横向比例：", kChild, {280, 27, 40, 8}},
                {Dlg::IDC_HOR_SCALE, L"Edit", L"", kEdit, {322, 25, 40, 14}},
                {static_cast<UINT>(IDC_STATIC), L"Static", L"竖向比例：", kChild, {280, 45, 40, 8}},
                {Dlg::IDC_VER_SCALE, L"Edit", L"", kEdit, {322, 43, 40, 14}},
                {static_cast<UINT>(IDC_STATIC), L"Button", L"板块参数", kChild | BS_GROUPBOX, {7, 62, 270, 120}},
                {static_cast<UINT>(IDC_STATIC), L"Static", L"板块类型：", kChild, {14, 76, 40, 8}},
                {Dlg::IDC_SES_TYPE, L"ComboBox", L"", kDropList, {56, 74, 70, 80}},
                {Dlg::IDC_LEFT_SIDE, L"Button", L"左板块", kRadio | WS_GROUP, {134, 76, 40, 10}},
                {Dlg::IDC_RIGHT_SIDE, L"Button", L"右板块", kRadio, {176, 76, 40, 10}},
                {Dlg::IDC_SYMMETRIC, L"Button", L"左右对称", kCheck, {220, 76, 50, 10}},
                {Dlg::IDC_BOARD_LIST, L"SysListView32", L"", report, {14, 92, 256, 84}},
                {static_cast<UINT>(IDC_STATIC), L"Button", L"管沟管线", kChild | BS_GROUPBOX, {284, 62, 189, 120}},
                {Dlg::IDC_PIPE_LIST, L"SysListView32", L"", report, {290, 74, 177, 102}},
                {Dlg::IDC_SKETCH, L"Static", L"图片", kChild | SS_NOTIFY, {7, 188, 466, 112}},
                {Dlg::IDC_OPEN_FILE, L"Button", L"打开文件", kButton, {150, 308, 60, 14}},
                {Dlg::IDC_SAVE_DATA, L"Button", L"数据存盘", kButton, {215, 308, 60, 14}},
                {IDOK, L"Button", L"绘制断面", kButton | BS_DEFPUSHBUTTON, {280, 308, 60, 14}},
                {IDCANCEL, L"Button", L"取消退出", kButton, {345, 308, 60, 14}},
            }};
}

// A namespace-scope object, so the template is registered during static initialisation, ahead of
// any dialog built from its IDD at run time.
const platform::ResourceRegistration kHdmSjResources({.dialogs = {HdmSjTemplate()}});

// Rounds to the format's decimals. As the lists are read back as data, that rounding reaches the
// section: a pipe depth of 1.234 shown with %.2f comes back as 1.23.
CString FixedNumber(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

double CellNumber(const CListCtrl& list, int row, int column) {
    return ShownNumber(list.GetItemText(row, column));
}

} // namespace

// The ID_ROW_* commands are absent because the popup menus return the chosen id directly. The
// remaining-width and scale edits have no handler either; their values are picked up by the next
// UpdateData(TRUE).
BEGIN_MESSAGE_MAP(CHdmSjDlg, CDialog)
ON_BN_CLICKED(IDC_SYMMETRIC, &CHdmSjDlg::OnSymmetric)
ON_BN_CLICKED(IDC_LEFT_SIDE, &CHdmSjDlg::OnLeftSide)
ON_BN_CLICKED(IDC_RIGHT_SIDE, &CHdmSjDlg::OnRightSide)
ON_CBN_SELCHANGE(IDC_SES_TYPE, &CHdmSjDlg::OnSesTypeChange)
ON_EN_KILLFOCUS(IDC_BELT_KERB, &CHdmSjDlg::OnKerbChanged)
ON_EN_KILLFOCUS(IDC_WALK_KERB, &CHdmSjDlg::OnKerbChanged)
ON_BN_CLICKED(IDC_SAVE_DATA, &CHdmSjDlg::OnSaveData)
ON_BN_CLICKED(IDC_OPEN_FILE, &CHdmSjDlg::OnOpenFile)
ON_NOTIFY(NM_RCLICK, IDC_BOARD_LIST, &CHdmSjDlg::OnBoardListMenu)
ON_NOTIFY(NM_RCLICK, IDC_PIPE_LIST, &CHdmSjDlg::OnPipeListMenu)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_BOARD_LIST, &CHdmSjDlg::OnBeginBoardEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_BOARD_LIST, &CHdmSjDlg::OnEndBoardEdit)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_PIPE_LIST, &CHdmSjDlg::OnBeginPipeEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_PIPE_LIST, &CHdmSjDlg::OnEndPipeEdit)
END_MESSAGE_MAP()

CHdmSjDlg::CHdmSjDlg(CWnd* parent) : CDialog(IDD, parent) {}

CHdmSjDlg::~CHdmSjDlg() = default;

// Runs in both directions. The DDX_Control calls attach the members to their windows on the first
// pass, which the base OnInitDialog triggers; before that the list, combo and edit members have no
// window.
void CHdmSjDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BOARD_LIST, m_boardList);
    DDX_Control(dx, IDC_PIPE_LIST, m_pipeList);
    DDX_Control(dx, IDC_SES_TYPE, m_sesTypeBox);
    DDX_Control(dx, IDC_SKETCH, m_sketch);
    DDX_Control(dx, IDC_BELT_KERB, m_beltKerbEdit);
    DDX_Control(dx, IDC_WALK_KERB, m_walkKerbEdit);
    DDX_Control(dx, IDC_LEFT_REMAIN, m_leftRemainEdit);
    DDX_Control(dx, IDC_RIGHT_REMAIN, m_rightRemainEdit);
    DDX_Control(dx, IDC_HOR_SCALE, m_horScaleEdit);
    DDX_Control(dx, IDC_VER_SCALE, m_verScaleEdit);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_BELT_KERB, m_dBeltKerb);
    DDX_Text(dx, IDC_WALK_KERB, m_dWalkKerb);
    DDX_Text(dx, IDC_LEFT_REMAIN, m_dLeftRemain);
    DDX_Text(dx, IDC_RIGHT_REMAIN, m_dRightRemain);
    DDX_Text(dx, IDC_HOR_SCALE, m_dHorScale);
    DDX_Text(dx, IDC_VER_SCALE, m_dVerScale);
    DDX_Check(dx, IDC_SYMMETRIC, m_bSymmetric);
    // The index counts within the radio group: 0 is the left side, 1 the right. UpdateData(TRUE)
    // therefore overwrites m_nSide with the button just clicked, which OnSide has to allow for.
    DDX_Radio(dx, IDC_LEFT_SIDE, m_nSide);
    DDX_CBIndex(dx, IDC_SES_TYPE, m_nSesType);
    // The scales are denominators: 1 to 100000.
    if (dx->m_bSaveAndValidate) {
        // Only the member is clamped: a typed 0 becomes 1 and 250000 becomes 100000, while the
        // edit keeps its text until the next UpdateData(FALSE).
        m_dHorScale = std::clamp(m_dHorScale, double(kScaleMin), double(kScaleMax));
        m_dVerScale = std::clamp(m_dVerScale, double(kScaleMin), double(kScaleMax));
    }
}

bool CHdmSjDlg::LoadBkTemplateLibrary() {
    return LoadBkTemplates(m_templates);
}

// The order matters: the base call attaches the controls, then the templates are loaded, the lists
// get their columns, a starting section is chosen and shown, and only at the end is a mode file
// read over it, since TakeFileSection needs all of that in place.
BOOL CHdmSjDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    int onDivider = 0;
    DL::GetDesignLinePos(m_nDesignLinePos, onDivider);
    m_beltKerbEdit.SetInputFloat(0.18, -kKerbLimit, kKerbLimit, 0, 1, L"");
    m_walkKerbEdit.SetInputFloat(0.18, -kKerbLimit, kKerbLimit, 0, 1, L"");
    m_leftRemainEdit.SetInputFloat(0.0, 0.0, kRemainLimit, 0, 1, L"");
    m_rightRemainEdit.SetInputFloat(0.0, 0.0, kRemainLimit, 0, 1, L"");
    m_horScaleEdit.SetInputInt(200, kScaleMin, kScaleMax, 0, 1, L"");
    m_verScaleEdit.SetInputInt(50, kScaleMin, kScaleMax, 0, 1, L"");
    // EndDialog does not leave this function, so the return is needed; the code below indexes
    // m_templates.
    if (!LoadBkTemplateLibrary()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The names go in by ascending type so that the combo index equals the layout type.
    // DDX_CBIndex, SetCurSel and GetCurSel all use the index as the type without translating it.
    for (int type = 0; type < kPlanSesTypeCount; ++type)
        m_sesTypeBox.AddString(SesTypeName(type));
    const DWORD style = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
    for (CKVListCtrl* list : {&m_boardList, &m_pipeList}) {
        list->SetExtendedStyle(style);
        list->SetKVListCtrlStyle(kDesignerCellEdits);
        // Row order is board order, so the rows must not be sorted by a click on a heading.
        list->EnableSort(0);
    }
    // An index past the last column appends, so the headings keep this order. Other methods
    // address the columns by number: 0 kind, 1 width, 2 slope, 3 slope form.
    for (const wchar_t* heading : {L"板块名称", L"宽度m", L"坡度", L"坡型"})
        m_boardList.InsertColumn(99, heading, LVCFMT_CENTER, kBoardColumnWidth);
    const std::pair<const wchar_t*, int> pipeColumns[] = {{L"形状", 36},   {L"性质", 36},   {L"宽度mm", 48},
                                                          {L"高度mm", 48}, {L"埋深m", 42}, {L"距离(左侧为负m)", 46}};
    // Appended in the same way: 0 shape, 1 kind, 2 width, 3 height, 4 depth, 5 distance, negative
    // to the left. ShowPipes, GetPipesFromList and BeginCellEdit depend on these numbers.
    for (const auto& [heading, width] : pipeColumns)
        m_pipeList.InsertColumn(99, heading, LVCFMT_CENTER, width);
    int row = -1;
    bool left = true;
    // A section set before the dialog opened is kept only if it has a road name and its boards
    // pass the check, made here without messages. Otherwise the dialog starts from the three-board
    // template, symmetric.
    if (m_strRoadName.IsEmpty() || !CheckBoards(row, left, false)) {
        m_curSection = m_templates[kThreeBoardSes];
        m_curSection.m_nLayoutType = kThreeBoardSes;
        m_curSection.m_nSymmetry = 1;
    }
    ShowBoards();
    ShowPipes();
    m_sketch.SetRdRoadData(m_curSection, true, m_dBeltKerb, m_dWalkKerb);
    m_sketch.SetGX(m_pipes);
    m_nPrevSesType = kThreeBoardSes;
    // Comes after ShowBoards, which sets m_nSesType and m_bSymmetric from the section; the other
    // way round, older values would go to the controls.
    UpdateData(FALSE);
    if (m_tip.Create(this)) {
        m_tip.AddTool(&m_boardList, L"单击右键进行操作");
        m_tip.Activate(TRUE);
        m_tip.SetDelayTime(kDesignerTipDelayMs);
    }
    // A mode file that cannot be loaded cancels the dialog instead of leaving the starting section
    // open for editing.
    if (m_bBdmMode && !LoadBdmFile(m_pszModePath)) EndDialog(IDCANCEL);
    if (m_bDatMode && !LoadDatFile(m_pszModePath)) EndDialog(IDCANCEL);
    return TRUE;
}

// A tooltip sees mouse messages for its tools only if they are relayed to it. The handle test
// covers messages that arrive before the tip is created, or after its creation failed.
BOOL CHdmSjDlg::PreTranslateMessage(MSG* msg) {
    if (m_tip.GetSafeHwnd() != nullptr) m_tip.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

// On failure `row` and `left` tell the caller which board and which side to show. The :: is
// required, because inside the class the plain name finds this member.
bool CHdmSjDlg::CheckBoards(int& row, bool& left, bool showMessages) {
    return ::CheckBoards(m_curSection, m_bSymmetric != FALSE, row, left, showMessages);
}

// Stops at the first bad pipe with a message but does not say which row it is. Depth and distance
// are not tested here, and an empty list passes.
bool CHdmSjDlg::CheckPipes() {
    for (INT_PTR i = 0; i < m_pipes.GetSize(); ++i) {
        const GGGXData& pipe = m_pipes[i];
        if (pipe.m_strShape.IsEmpty() || pipe.m_strKind.IsEmpty()) {
            AfxMessageBox(L"管线形状或管线性质不能为空!!!", MB_OK);
            return false;
        }
        if (pipe.m_dHeight <= 0.0 || pipe.m_dWidth <= 0.0) {
            AfxMessageBox(L"高度和宽度都必须大于0!!!", MB_OK);
            return false;
        }
    }
    return true;
}

// Fills the cells from column 0 on, one for each text; the row must already have been inserted.
void CHdmSjDlg::SetRowTexts(CListCtrl& list, int row, const std::vector<CString>& texts) {
    for (int column = 0; column < static_cast<int>(texts.size()); ++column)
        list.SetItemText(row, column, texts[column]);
}

// A row outside the list is ignored, so callers may pass on a -1.
void CHdmSjDlg::SelectRow(CListCtrl& list, int row) {
    if (row < 0 || row >= list.GetItemCount()) return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
    list.EnsureVisible(row, FALSE);
}

// Refills the list from m_curSection, dropping any row text not yet stored there, so callers first
// run GetBoardsFromList or replace the section. For a symmetric section the left side is listed
// whatever m_nSide says.
void CHdmSjDlg::ShowBoards() {
    m_boardList.DeleteAllItems();
    const bool symmetric = m_curSection.m_nSymmetry != 0;
    const CBkDataArray& side = symmetric || m_nSide == 0 ? m_curSection.m_leftBks : m_curSection.m_rightBks;
    for (INT_PTR i = 0; i < side.GetSize(); ++i) {
        const CBkData& board = side[i];
        const int row = m_boardList.InsertItem(static_cast<int>(i), BkTypeName(board.m_nType));
        // The slope gets 3 as its precision argument for a symmetric section and 4 otherwise; this
        // text is what GetBoardsFromList later parses.
        SetRowTexts(m_boardList, row,
                    {BkTypeName(board.m_nType), FixedNumber(L"%.3f", board.m_dWidth),
                     DL::ConvertDoubleToString(board.m_dCrossSlope, symmetric ? 3 : 4),
                     board.m_nSpare != 0 ? kCrown : kSingleSlope});
    }
    // The members follow the section here, and the combo and check box are set directly. The
    // checked radio button is not touched; callers that change m_nSide follow with
    // UpdateData(FALSE).
    m_nSesType = m_curSection.m_nLayoutType;
    m_bSymmetric = symmetric ? TRUE : FALSE;
    // Choosing a side has no meaning while both sides share one list of boards.
    if (CWnd* radio = GetDlgItem(IDC_LEFT_SIDE)) radio->EnableWindow(!symmetric);
    if (CWnd* radio = GetDlgItem(IDC_RIGHT_SIDE)) radio->EnableWindow(!symmetric);
    if (m_sesTypeBox.GetSafeHwnd() != nullptr) m_sesTypeBox.SetCurSel(m_nSesType);
    CheckDlgButton(IDC_SYMMETRIC, m_bSymmetric ? BST_CHECKED : BST_UNCHECKED);
}

void CHdmSjDlg::ShowPipes() {
    m_pipeList.DeleteAllItems();
    for (INT_PTR i = 0; i < m_pipes.GetSize(); ++i) {
        const GGGXData& pipe = m_pipes[i];
        const int row = m_pipeList.InsertItem(static_cast<int>(i), pipe.m_strShape);
        SetRowTexts(m_pipeList, row,
                    {pipe.m_strShape, pipe.m_strKind, FixedNumber(L"%.0f", pipe.m_dWidth),
                     FixedNumber(L"%.0f", pipe.m_dHeight), FixedNumber(L"%.2f", pipe.m_dDepth),
                     FixedNumber(L"%.2f", pipe.m_dDist)});
    }
}

// Stores the rows as boards of `side` (0 left, 1 right), or of both sides when symmetric, in which
// case `side` is ignored. m_bSymmetric must be current, so callers run UpdateData(TRUE) first.
// `side` must be the side the list was filled from, otherwise one side's boards overwrite the
// other's.
void CHdmSjDlg::GetBoardsFromList(int side) {
    m_curSection.m_nLayoutType = m_sesTypeBox.GetSafeHwnd() != nullptr ? m_sesTypeBox.GetCurSel() : m_nSesType;
    // GetCurSel gives -1 when nothing is selected; the last known type is kept then, since the
    // layout type serves as an index.
    if (m_curSection.m_nLayoutType < 0) m_curSection.m_nLayoutType = m_nSesType;
    m_curSection.m_nSymmetry = m_bSymmetric ? 1 : 0;
    CBkDataArray boards;
    for (int row = 0; row < m_boardList.GetItemCount(); ++row) {
        CBkData board;
        board.m_nType = BkTypeFromName(m_boardList.GetItemText(row, 0));
        board.m_dWidth = CellNumber(m_boardList, row, 1);
        board.m_dCrossSlope = CellNumber(m_boardList, row, 2);
        // Anything but the exact single-slope label counts as a crown, an empty cell included.
        board.m_nSpare = m_boardList.GetItemText(row, 3) != kSingleSlope ? 1 : 0;
        boards.Add(board);
    }
    if (m_bSymmetric) {
        m_curSection.m_leftBks.Copy(boards);
        m_curSection.m_rightBks.Copy(boards);
    } else {
        (side == 0 ? m_curSection.m_leftBks : m_curSection.m_rightBks).Copy(boards);
    }
}

// Rebuilds m_pipes from nothing, so rows deleted from the list disappear from the data too.
void CHdmSjDlg::GetPipesFromList() {
    m_pipes.RemoveAll();
    for (int row = 0; row < m_pipeList.GetItemCount(); ++row) {
        GGGXData pipe;
        pipe.m_strShape = m_pipeList.GetItemText(row, 0);
        pipe.m_strKind = m_pipeList.GetItemText(row, 1);
        pipe.m_dWidth = CellNumber(m_pipeList, row, 2);
        // A round pipe has one size, so its height cell is ignored: with 800 in the width cell and
        // 1000 in the height cell the pipe is stored as 800 by 800.
        pipe.m_dHeight = pipe.m_strShape == kRoundPipe ? pipe.m_dWidth : CellNumber(m_pipeList, row, 3);
        pipe.m_dDepth = CellNumber(m_pipeList, row, 4);
        pipe.m_dDist = CellNumber(m_pipeList, row, 5);
        m_pipes.Add(pipe);
    }
}

// The common end of the edits: controls and cells go into the members, then the checks, then the
// redraw. When a check fails the members already hold the new values and only the sketch keeps its
// previous picture.
void CHdmSjDlg::UpdateSketch() {
    UpdateData(TRUE);
    GetPipesFromList();
    GetBoardsFromList(m_nSide);
    int row = -1;
    bool left = true;
    // The boards are tested without messages, as a section is often incomplete while it is being
    // edited. CheckPipes does show its message, but runs only when the boards pass.
    if (!CheckBoards(row, left, false) || !CheckPipes()) return;
    m_sketch.SetRdRoadData(m_curSection, true, m_dBeltKerb, m_dWalkKerb);
    m_sketch.SetGX(m_pipes);
    m_sketch.Invalidate();
}

// Without a selected row, whatever needs one is greyed, leaving new, import and clear. With a row,
// only moves that lead nowhere are greyed: for a single row (row 0, count 1) that is all four
// moves, while insert and delete stay available.
void CHdmSjDlg::GrayRowMenuItems(CMenu* menu, int row, int count) {
    if (menu == nullptr) return;
    std::vector<UINT> grey;
    if (row < 0 || row >= count) {
        grey = {ID_ROW_UP, ID_ROW_TOP, ID_ROW_DOWN, ID_ROW_BOTTOM, ID_ROW_DELETE, ID_ROW_INSERT};
    } else {
        if (row == 0) grey.insert(grey.end(), {ID_ROW_UP, ID_ROW_TOP});
        if (row == count - 1) grey.insert(grey.end(), {ID_ROW_DOWN, ID_ROW_BOTTOM});
    }
    for (UINT id : grey)
        menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
}

// Only the kind of each board is filled in; the other fields keep their defaults, so the result
// serves for choosing kinds and not as section data.
CBkDataArray CHdmSjDlg::RowKinds() const {
    CBkDataArray kinds;
    for (int row = 0; row < m_boardList.GetItemCount(); ++row) {
        CBkData board;
        board.m_nType = BkTypeFromName(m_boardList.GetItemText(row, 0));
        kinds.Add(board);
    }
    return kinds;
}

// Only the rows above take part in choosing the kind, so the new row's own empty cell and the rows
// below it have no influence. The row must exist already; it gets 3 m, 1.5 % and a single slope.
void CHdmSjDlg::SetDefaultBoardRow(CListCtrl& list, int row) {
    CBkDataArray inside;
    for (int i = 0; i < row; ++i) {
        CBkData board;
        board.m_nType = BkTypeFromName(list.GetItemText(i, 0));
        inside.Add(board);
    }
    SetRowTexts(list, row, {BkTypeName(NewBoardAt(inside, row).m_nType), L"3", L"1.5", kSingleSlope});
    SelectRow(list, row);
}

// Picks the editor by column: a column with a fixed set of values fills `choices` and gets a
// drop-down list, the others get a number edit limited to low..high. The board list is recognised
// by address; any other list is handled as the pipe list.
void CHdmSjDlg::BeginCellEdit(CKVListCtrl& list, int row, int column) {
    if (row < 0 || row >= list.GetItemCount()) return;
    const CString text = list.GetItemText(row, column);
    std::vector<CString> choices;
    double low = 0.0, high = 0.0;
    if (&list == &m_boardList) {
        if (column == 0) {
            for (CBkData::BkType kind : OfferedBkTypes(RowKinds(), row))
                choices.push_back(BkTypeName(kind));
        } else if (column == 3) {
            choices.push_back(kSingleSlope);
            const CString name = list.GetItemText(row, 0);
            // A crown is not offered in the first row, for a row without a kind, or for a
            // sidewalk.
            if (row > 0 && !name.IsEmpty() && BkTypeFromName(name) != CBkData::kWalk) choices.push_back(kCrown);
        } else if (column == 1) {
            high = kBoardWidthLimit;
        } else {
            low = -kSlopeLimit;
            high = kSlopeLimit;
        }
    } else if (column == 0) {
        choices = {L"方形", kRoundPipe};
    } else if (column == 1) {
        choices = {L"给水", L"雨水", L"污水", L"电力", L"电讯", L"燃气", L"其它"};
    } else if (column == 2 || column == 3) {
        high = kPipeSizeLimit;
    } else if (column == 4) {
        high = kCoverLimit;
    } else {
        low = -kOffsetLimit;
        high = kOffsetLimit;
    }
    if (!choices.empty()) {
        ShowCellChoices(list, row, column, choices);
        return;
    }
    if (CSuperEdit* edit = list.ShowInPlaceEdit(row, column, text)) {
        // The edit starts from the number in the cell, and selecting all of it lets the first key
        // replace the old value.
        edit->SetInputFloat(ShownNumber(text), low, high, 0, 1, L"");
        edit->SetSel(0, -1);
    }
}

void CHdmSjDlg::OnBeginBoardEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    BeginCellEdit(m_boardList, info->item.iItem, info->item.iSubItem);
    if (result != nullptr) *result = 0;
}

void CHdmSjDlg::OnBeginPipeEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    BeginCellEdit(m_pipeList, info->item.iItem, info->item.iSubItem);
    if (result != nullptr) *result = 0;
}

void CHdmSjDlg::OnEndBoardEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // A null text means the edit was cancelled, and the cell stays as it is. Otherwise
    // OnCellEdited writes the text into the cell itself.
    if (info->item.pszText != nullptr) OnCellEdited(m_boardList, info->item.iItem, info->item.iSubItem, info->item.pszText);
    if (result != nullptr) *result = 0;
}

void CHdmSjDlg::OnEndPipeEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.pszText != nullptr) OnCellEdited(m_pipeList, info->item.iItem, info->item.iSubItem, info->item.pszText);
    if (result != nullptr) *result = 0;
}

// `to` is the row's final index in both directions, because the insert happens after the delete.
// With rows A B C D, moving 0 to 2 leaves B C D and then gives B C A D; moving 3 to 1 leaves A B C
// and gives A D B C.
void CHdmSjDlg::MoveBoardRow(int from, int to) {
    const int count = m_boardList.GetItemCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    // The texts have to be read before the delete, which discards them.
    std::vector<CString> texts;
    for (int column = 0; column < 4; ++column)
        texts.push_back(m_boardList.GetItemText(from, column));
    m_boardList.DeleteItem(from);
    m_boardList.InsertItem(to, texts[0]);
    SetRowTexts(m_boardList, to, texts);
    SelectRow(m_boardList, to);
}

// Changes only the list; the closing UpdateSketch carries the new rows into m_curSection. The
// early returns skip that when nothing was changed.
void CHdmSjDlg::OnBoardCommand(UINT id) {
    const int count = m_boardList.GetItemCount();
    const int row = m_boardList.GetNextItem(-1, LVNI_SELECTED);
    switch (id) {
    case ID_ROW_NEW: {
        const int added = m_boardList.InsertItem(count, L"");
        SetDefaultBoardRow(m_boardList, added);
        break;
    }
    case ID_ROW_INSERT:
        if (row < 0) return;
        // The new row takes the selected row's place and pushes that one down.
        m_boardList.InsertItem(row, L"");
        SetDefaultBoardRow(m_boardList, row);
        break;
    case ID_ROW_DELETE:
        if (row < 0) return;
        m_boardList.DeleteItem(row);
        break;
    case ID_ROW_CLEAR:
        m_boardList.DeleteAllItems();
        break;
    default: // "导入" has no action here
        // A negative target means the id is no move, or an upward move from row 0. A downward move
        // from the last row gives `count`, which MoveBoardRow turns away.
        if (RowMoveTarget(id, row, count) < 0) return;
        MoveBoardRow(row, RowMoveTarget(id, row, count));
        break;
    }
    UpdateSketch();
}

// A new pipe starts as a complete row that CheckPipes accepts: round, 1000 mm, 1 m deep, 8 m to
// the right. Ids other than new and delete change nothing.
void CHdmSjDlg::OnPipeCommand(UINT id) {
    if (id == ID_ROW_NEW) {
        const int row = m_pipeList.InsertItem(m_pipeList.GetItemCount(), kRoundPipe);
        SetRowTexts(m_pipeList, row, {kRoundPipe, L"给水", L"1000", L"1000", L"1", L"8"});
        SelectRow(m_pipeList, row);
    } else if (id == ID_ROW_DELETE) {
        const int row = m_pipeList.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) return;
        m_pipeList.DeleteItem(row);
    } else {
        return;
    }
    UpdateSketch();
}

// Shows the menu at the cursor and returns the chosen id, or 0 when it is dismissed, instead of
// sending a command to `owner`.
UINT CHdmSjDlg::TrackBoardRowMenu(CWnd* owner, int row, int count, bool withImport) {
    CMenu menu;
    menu.CreatePopupMenu();
    const std::pair<UINT, const wchar_t*> items[] = {
        {ID_ROW_NEW, L"新建"}, {ID_ROW_IMPORT, L"导入"}, {ID_ROW_INSERT, L"插入"}, {ID_ROW_DELETE, L"删除"},
        {ID_ROW_UP, L"上移"},  {ID_ROW_DOWN, L"下移"},   {ID_ROW_TOP, L"最上"},    {ID_ROW_BOTTOM, L"最下"},
        {ID_ROW_CLEAR, L"清空"}};
    for (const auto& [id, text] : items)
        if (withImport || id != ID_ROW_IMPORT) menu.AppendMenu(MF_STRING, id, text);
    // Has to follow the appends, since EnableMenuItem finds an item by its id only once it is in
    // the menu.
    GrayRowMenuItems(&menu, row, count);
    CPoint at;
    GetCursorPos(&at);
    return menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, owner);
}

// Returns false when the list gives no combo box, and nothing is shown then.
bool CHdmSjDlg::ShowCellChoices(CKVListCtrl& list, int row, int column, const std::vector<CString>& choices) {
    const CString text = list.GetItemText(row, column);
    CComboBox* combo = list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0);
    if (combo == nullptr) return false;
    for (const CString& choice : choices)
        combo->AddString(choice);
    // A text that is not among the choices falls back to the first one. A sidewalk row that still
    // reads 双坡, for example, is offered only 单坡, and that is preselected.
    const int at = combo->FindStringExact(-1, text);
    combo->SetCurSel(at >= 0 ? at : 0);
    return true;
}

// Plain arithmetic without a range check: the result can be -1 or `count`, and callers have to
// test it. -1 also stands for an id that is no move.
int CHdmSjDlg::RowMoveTarget(UINT id, int row, int count) {
    switch (id) {
    case ID_ROW_UP:
        return row - 1;
    case ID_ROW_DOWN:
        return row + 1;
    case ID_ROW_TOP:
        return 0;
    case ID_ROW_BOTTOM:
        return count - 1;
    default:
        return -1;
    }
}

void CHdmSjDlg::OnBoardListMenu(NMHDR*, LRESULT* result) {
    // With no row selected GetNextItem gives -1, which GrayRowMenuItems takes as "no row".
    if (const UINT id = TrackBoardRowMenu(this, m_boardList.GetNextItem(-1, LVNI_SELECTED), m_boardList.GetItemCount(), true))
        OnBoardCommand(id);
    if (result != nullptr) *result = 0;
}

// Delete stays enabled without a selection; OnPipeCommand ignores it then.
void CHdmSjDlg::OnPipeListMenu(NMHDR*, LRESULT* result) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_ROW_NEW, L"新建");
    menu.AppendMenu(MF_STRING, ID_ROW_DELETE, L"删除");
    CPoint at;
    GetCursorPos(&at);
    if (const UINT id = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this)) OnPipeCommand(id);
    if (result != nullptr) *result = 0;
}

// The text goes into the cell first because UpdateSketch reads the list and not this argument.
void CHdmSjDlg::OnCellEdited(CListCtrl& list, int row, int column, const CString& text) {
    if (row < 0 || row >= list.GetItemCount()) return;
    list.SetItemText(row, column, text);
    UpdateSketch();
}

// Losing the focus is reported even when nothing was typed, so the old heights are saved before
// UpdateData(TRUE) overwrites them and the sketch is redrawn only on a difference.
void CHdmSjDlg::OnKerbChanged() {
    const double belt = m_dBeltKerb;
    const double walk = m_dWalkKerb;
    UpdateData(TRUE);
    if (belt != m_dBeltKerb || walk != m_dWalkKerb) UpdateSketch();
}

// When symmetry is switched on, UpdateSketch copies the listed rows to both sides, so the side on
// show wins and the other side's boards are replaced. When it is switched off, both sides start
// out equal.
void CHdmSjDlg::OnSymmetric() {
    UpdateData(TRUE);
    if (CWnd* radio = GetDlgItem(IDC_LEFT_SIDE)) radio->EnableWindow(!m_bSymmetric);
    if (CWnd* radio = GetDlgItem(IDC_RIGHT_SIDE)) radio->EnableWindow(!m_bSymmetric);
    UpdateSketch();
}

void CHdmSjDlg::OnSide(int side) {
    // Must be read before UpdateData(TRUE), which sets m_nSide to the button just clicked. The
    // rows still in the list belong to the side shown until now and are stored there before
    // ShowBoards replaces them.
    const int shown = m_nSide;
    UpdateData(TRUE);
    GetBoardsFromList(shown);
    m_nSide = side;
    ShowBoards();
    UpdateData(FALSE);
}

void CHdmSjDlg::OnLeftSide() {
    OnSide(0);
}

void CHdmSjDlg::OnRightSide() {
    OnSide(1);
}

// Replaces the shown boards by those of the chosen type's template: both sides when symmetric,
// otherwise only the side on show, while the other keeps its boards.
void CHdmSjDlg::OnSesTypeChange() {
    UpdateData(TRUE);
    if (m_nSesType < 0 || m_nSesType >= kPlanSesTypeCount) return;
    // On leaving the custom type, the kinds and widths of the listed rows go into the custom
    // template in memory, so that choosing that type again brings them back.
    if (m_nPrevSesType == kCustomSes) {
        CRdSesData& custom = m_templates[kCustomSes];
        CBkDataArray rows;
        for (int row = 0; row < m_boardList.GetItemCount(); ++row) {
            CBkData board;
            board.m_nType = BkTypeFromName(m_boardList.GetItemText(row, 0));
            board.m_dWidth = CellNumber(m_boardList, row, 1);
            rows.Add(board);
        }
        if (m_bSymmetric || m_nSide == 0) custom.m_leftBks.Copy(rows);
        if (m_bSymmetric || m_nSide == 1) custom.m_rightBks.Copy(rows);
    }
    const CRdSesData& chosen = m_templates[m_nSesType];
    if (m_bSymmetric) {
        m_curSection = chosen;
    } else if (m_nSide == 0) {
        m_curSection.m_leftBks.Copy(chosen.m_leftBks);
    } else {
        m_curSection.m_rightBks.Copy(chosen.m_rightBks);
    }
    // Set after the copy, because the symmetric branch assigns the whole template, its type and
    // symmetry included.
    m_curSection.m_nLayoutType = m_nSesType;
    m_curSection.m_nSymmetry = m_bSymmetric ? 1 : 0;
    // Has to come before UpdateSketch, which reads the list back into m_curSection; with the old
    // rows still listed, the template just copied would be overwritten.
    ShowBoards();
    m_nPrevSesType = m_nSesType;
    UpdateSketch();
}

// Takes the boards and pipes from the members and not from the lists, so unsaved cells must have
// been collected first, as CollectAndCheck does for saving.
StandardSection CHdmSjDlg::FileSection() const {
    StandardSection section;
    section.m_dHorScale = m_dHorScale;
    section.m_dVerScale = m_dVerScale;
    section.m_dBeltKerb = m_dBeltKerb;
    section.m_dWalkKerb = m_dWalkKerb;
    section.m_dLeftRemain = m_dLeftRemain;
    section.m_dRightRemain = m_dRightRemain;
    section.m_strRoadName = m_strRoadName;
    section.m_section = m_curSection;
    section.m_section.m_nLayoutType = m_nSesType;
    section.m_section.m_nSymmetry = m_bSymmetric ? 1 : 0;
    section.m_pipes.Copy(m_pipes);
    return section;
}

// The members are set first, then the lists and controls are filled from them, and the sketch
// last. The boards are not checked here; CollectAndCheck does that before a save or a drawing.
void CHdmSjDlg::TakeFileSection(const StandardSection& section) {
    m_dHorScale = section.m_dHorScale;
    m_dVerScale = section.m_dVerScale;
    m_dBeltKerb = section.m_dBeltKerb;
    m_dWalkKerb = section.m_dWalkKerb;
    m_dLeftRemain = section.m_dLeftRemain;
    m_dRightRemain = section.m_dRightRemain;
    m_strRoadName = section.m_strRoadName;
    m_curSection = section.m_section;
    m_nSesType = m_curSection.m_nLayoutType;
    m_bSymmetric = m_curSection.m_nSymmetry != 0 ? TRUE : FALSE;
    m_pipes.Copy(section.m_pipes);
    ShowBoards();
    ShowPipes();
    UpdateData(FALSE);
    m_sketch.SetRdRoadData(m_curSection, true, m_dBeltKerb, m_dWalkKerb);
    m_sketch.SetGX(m_pipes);
    m_sketch.Invalidate();
}

void CHdmSjDlg::ShowFailedRow(int row, bool left) {
    // Switches sides only if the failing board is on the one not listed: with the left side shown
    // and `left` false, m_nSide becomes 1 and the right boards are listed. No edit is lost, since
    // CollectAndCheck has already stored the rows.
    if (!m_bSymmetric && (left ? 0 : 1) != m_nSide) {
        m_nSide = left ? 0 : 1;
        ShowBoards();
        UpdateData(FALSE);
    }
    SelectRow(m_boardList, row);
    m_boardList.SetFocus();
}

// Brings the members up to date with the controls and both lists, then checks with messages.
// OnSaveData and OnOK rely on both effects: after true, m_curSection and m_pipes hold what is on
// screen.
bool CHdmSjDlg::CollectAndCheck() {
    UpdateData(TRUE);
    GetPipesFromList();
    GetBoardsFromList(m_nSide);
    int row = -1;
    bool left = true;
    if (!CheckBoards(row, left, true)) {
        ShowFailedRow(row, left);
        return false;
    }
    return CheckPipes();
}

void CHdmSjDlg::OnSaveData() {
    if (!CollectAndCheck()) return;
    CFileDialog dialog(FALSE, L"bdm", L"bzhd001", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kBdmFilter, this);
    // lpstrInitialDir keeps only the pointer, so the string needs a local that lives until DoModal
    // has returned.
    const CString folder = ProjectFolder();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    WriteStandardSectionFile(dialog.GetPathName(), FileSection());
}

void CHdmSjDlg::OnOpenFile() {
    const CString folder = ProjectFolder();
    resbuf answer{};
    if (acedGetFileD(L"打开标准横断面数据文件", folder + L"\\bzhd001.bdm", L"bdm;dat", 2, &answer) != RTNORM ||
        answer.restype != RTSTR || answer.resval.rstring == nullptr)
        return;
    const CString path = answer.resval.rstring;
    delete[] answer.resval.rstring;
    ReadSectionFile(path);
}

bool CHdmSjDlg::ReadSectionFile(const CString& path) {
    // Starts from the dialog's current values, so a key the file lacks leaves its field as it was.
    // Boards and pipes are emptied first, so none of the old ones can remain beside those read.
    // The work is done on a copy, and a failed read leaves the dialog untouched.
    StandardSection section = FileSection();
    section.m_section.m_leftBks.RemoveAll();
    section.m_section.m_rightBks.RemoveAll();
    section.m_pipes.RemoveAll();
    if (!ReadStandardSectionFile(path, section)) return false;
    TakeFileSection(section);
    return true;
}

// Accepts only a path with the given ending, in upper or lower case: "a.BDM" passes for L".bdm". A
// null path counts as empty and fails, as does one shorter than the ending.
bool CHdmSjDlg::LoadModeFile(const wchar_t* path, const wchar_t* ending) {
    const CString file = path != nullptr ? path : L"";
    const int length = static_cast<int>(wcslen(ending));
    if (file.GetLength() < length || file.Right(length).CompareNoCase(ending) != 0) return false;
    return ReadSectionFile(file);
}

bool CHdmSjDlg::LoadBdmFile(const wchar_t* path) {
    // The result member keeps 0 for success and -1 for failure; LoadDatFile does the same with its
    // own member.
    m_nBdmResult = LoadModeFile(path, L".bdm") ? 0 : -1;
    return m_nBdmResult == 0;
}

bool CHdmSjDlg::LoadDatFile(const wchar_t* path) {
    m_nDatResult = LoadModeFile(path, L".dat") ? 0 : -1;
    return m_nDatResult == 0;
}

void CHdmSjDlg::OnOK() {
    KV::UndoM();
    // A failed check returns before CDialog::OnOK, so the dialog stays open with the offending
    // input. DrawSection runs only after a successful check, on the members collected here.
    if (!CollectAndCheck()) return;
    CDialog::OnOK();
    DrawSection();
}
