/*
 * Works out the resultant of a road's lengthwise grade and its crossfall, in percent, and shows it
 * beside two tables of permitted values. Opening the dialog first tightens the layout, then swaps
 * two placeholder controls for grids, and last measures the window so that it can fold to a small
 * calculator or unfold to show the tables. The calculate button is the dialog's IDOK, so OnOK
 * computes and leaves the window open, and OnClose calls the base class to finish. The stored
 * result is the rounded figure on screen, and the warnings judge that figure.
 */
#include "gradeworks/sketch/hcpddlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr DWORD kHcpdModal = platform::dialogstyle::kModal;
constexpr DWORD kHcpdChild = platform::dialogstyle::kChild;
constexpr DWORD kHcpdEdit = platform::dialogstyle::kEdit;
constexpr DWORD kHcpdButton = platform::dialogstyle::kButton;

// Rectangles are x, y, width, height. 0xffff goes to controls that the code does not look up by
// id, so they can share it. IDOK is the default button, so Enter calculates.
const platform::ResourceRegistration kHcpdDialogResources({
    .dialogs = {{.id = CCalcHcpdDlg::IDD,
                 .caption = L"合成坡度计算",
                 .style = kHcpdModal,
                 .rect = {0, 0, 600, 300},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"超高横坡度或路拱横坡度(%)", kHcpdChild, {7, 9, 110, 10}},
                              {CCalcHcpdDlg::IDC_CROSS_SLOPE, L"Edit", L"", kHcpdEdit, {120, 7, 60, 14}},
                              {0xffff, L"Static", L"中线与曲线内边坡度差(%)", kHcpdChild, {7, 27, 110, 10}},
                              {CCalcHcpdDlg::IDC_GRADE_DIFF, L"Edit", L"", kHcpdEdit, {120, 25, 60, 14}},
                              {0xffff, L"Static", L"路线设计纵坡坡度(%)", kHcpdChild, {7, 45, 110, 10}},
                              {CCalcHcpdDlg::IDC_DESIGN_GRADE, L"Edit", L"", kHcpdEdit, {120, 43, 60, 14}},
                              {0xffff, L"Static", L"合成坡度(%)", kHcpdChild, {7, 63, 110, 10}},
                              {CCalcHcpdDlg::IDC_COMBINED, L"Edit", L"", kHcpdEdit | ES_READONLY, {120, 61, 60, 14}},
                              {IDOK, L"Button", L"计算", kHcpdButton | BS_DEFPUSHBUTTON, {190, 7, 50, 14}},
                              {CCalcHcpdDlg::IDC_ADVANCED, L"Button", L"高级>>", kHcpdButton, {190, 25, 50, 14}},
                              {CCalcHcpdDlg::IDC_HINT, L"Static", L"", kHcpdChild, {7, 80, 233, 20}},
                              {CCalcHcpdDlg::IDC_SEPARATOR, L"Static", L"", kHcpdChild | SS_ETCHEDHORZ,
                               {7, 104, 586, 1}},
                              {0xffff, L"Static", L"计算公式：", kHcpdChild, {7, 110, 40, 10}},
                              {0xffff, L"Static", L"", kHcpdChild | SS_BITMAP, {50, 110, 120, 20}},
                              {0xffff, L"Button", L"规范列表", kHcpdChild | BS_GROUPBOX, {7, 134, 586, 160}},
                              {0xffff, L"Static", L"各级公路最大允许合成坡度", kHcpdChild, {14, 146, 120, 10}},
                              {CCalcHcpdDlg::IDC_HIGHWAY_TABLE, L"Static", L"", kHcpdChild, {14, 158, 570, 70}},
                              {CCalcHcpdDlg::IDC_URBAN_LABEL, L"Static", L"城市道路最大允许合成坡度", kHcpdChild,
                               {14, 236, 120, 10}},
                              {CCalcHcpdDlg::IDC_URBAN_TABLE, L"Static", L"", kHcpdChild, {14, 248, 300, 40}}}}},
});

// A thousandth of a percent: the result's last shown digit.
constexpr double kHcpdResultStep = 0.001;
// These are pixels, since they reach MoveWindow and SetWindowPos unconverted. The shift and the
// trim together take 23 + 12 = 35 off the window height.
constexpr int kHcpdTableShift = 23;
constexpr int kHcpdUrbanTrim = 12;
constexpr int kHcpdCollapsedMargin = 15;
constexpr double kHcpdEditLimit = 99999;

constexpr const wchar_t* kHcpdCaption = L"Tarvel市政提示";

// A span runs along one row, from minCol to maxCol inclusive. A cell two rows high can't be
// written this way, which is why FillStandardTables merges the corner cell itself.
struct HcpdCell {
    int row, minCol, maxCol;
    const wchar_t* text;
};

// The highway table's cells below its headings: each cell with the columns
// it spans.
constexpr HcpdCell kHighwayCells[] = {
    {0, 1, 8, L"汽车专用公路"}, {0, 9, 14, L"一般公路"}, {1, 1, 4, L"高速公路"}, {1, 5, 6, L"一"},
    {1, 7, 8, L"二"},           {1, 9, 10, L"二"},       {1, 11, 12, L"三"},     {1, 13, 14, L"四"},
    {2, 0, 0, L"地形"},         {2, 1, 1, L"平原微丘"},  {2, 2, 2, L"重丘"},     {2, 3, 4, L"山岭"},
    {3, 0, 0, L"合成坡度(%)"},
};
constexpr const wchar_t* kHighwayTerrains[] = {L"平原微丘", L"山岭重丘"}; // columns 5 to 14, in pairs
// One value for each of columns 1 to 14, so a column takes the entry one below its own number.
constexpr const wchar_t* kHighwayValues[] = {L"10.0", L"10.0", L"10.5", L"10.5", L"10.0", L"10.5", L"9.0",
                                             L"10.0", L"9.0",  L"10.0", L"9.5",  L"10.0", L"9.5",  L"10.0"};
// A limit shared by two speeds spans both columns: 6.5 covers 60 and 50 km/h, 7 covers 40 and 30.
constexpr HcpdCell kUrbanCells[] = {
    {0, 0, 0, L"计算行车速度(km/h)"}, {0, 1, 1, L"80"}, {0, 2, 2, L"60"}, {0, 3, 3, L"50"}, {0, 4, 4, L"40"},
    {0, 5, 5, L"30"},                 {0, 6, 6, L"20"}, {1, 0, 0, L"合成坡度(%)"},         {1, 1, 1, L"7"},
    {1, 2, 3, L"6.5"},                {1, 4, 5, L"7"},  {1, 6, 6, L"8"},
};

// The text goes into the leftmost cell of the span; a cell one column wide skips the merge.
void PutHcpdCell(CGridCtrl& grid, const HcpdCell& cell) {
    grid.SetItemText(cell.row, cell.minCol, cell.text);
    if (cell.maxCol > cell.minCol) grid.MergeCells(CCellRange(cell.row, cell.minCol, cell.row, cell.maxCol));
}

// The grid in place of the frame control: its rectangle and id, bordered,
// display only.
void ReplaceHcpdFrame(CWnd& dialog, CGridCtrl& grid, int id) {
    // The rectangle has to be read before the frame is destroyed, and turned into client
    // coordinates because a child window is placed relative to its parent. With the frame gone,
    // its id belongs to the grid alone.
    CWnd* frame = dialog.GetDlgItem(id);
    CRect area;
    if (frame != nullptr) {
        frame->GetWindowRect(&area);
        dialog.ScreenToClient(&area);
        frame->DestroyWindow();
    }
    grid.Create(area, &dialog, static_cast<UINT>(id), WS_CHILD | WS_VISIBLE | WS_BORDER);
    grid.EnableWindow(FALSE);
}

} // namespace

// IDOK needs no entry, because MFC routes it to the virtual OnOK.
BEGIN_MESSAGE_MAP(CCalcHcpdDlg, CAcUiDialog)
ON_BN_CLICKED(CCalcHcpdDlg::IDC_ADVANCED, &CCalcHcpdDlg::OnToggleAdvanced)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CCalcHcpdDlg::CCalcHcpdDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// The DDX_Control lines attach the edit members to their windows during the first exchange, which
// the base OnInitDialog starts. The SetInputFloat calls rely on that, so they must come after it.
void CCalcHcpdDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CROSS_SLOPE, m_editCrossSlope);
    DDX_Control(dx, IDC_GRADE_DIFF, m_editGradeDiff);
    DDX_Control(dx, IDC_DESIGN_GRADE, m_editDesignGrade);
    DDX_Control(dx, IDC_COMBINED, m_editCombined);
    DDX_Text(dx, IDC_CROSS_SLOPE, m_dCrossSlope);
    DDX_Text(dx, IDC_GRADE_DIFF, m_dGradeDiff);
    DDX_Text(dx, IDC_DESIGN_GRADE, m_dDesignGrade);
    DDX_Text(dx, IDC_COMBINED, m_dCombinedGrade);
}

BOOL CCalcHcpdDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetDlgItemText(IDC_HINT, L"提示:如果合成纵坡超过最大允许值,可减小纵坡或加大平曲线半径以减小横坡,或者两方面同时减少.");
    // The grids take over the frames' rectangles as they stand at that moment, so the layout has
    // to be final before the tables are filled.
    AdjustLayout();
    FillStandardTables();
    m_editDesignGrade.SetInputFloat(3.5, -kHcpdEditLimit, kHcpdEditLimit, FALSE, FALSE, L"");
    m_editGradeDiff.SetInputFloat(0, -kHcpdEditLimit, kHcpdEditLimit, FALSE, FALSE, L"");
    m_editCombined.SetInputFloat(0, -kHcpdEditLimit, kHcpdEditLimit, FALSE, FALSE, L"");
    m_editCrossSlope.SetInputFloat(2, -kHcpdEditLimit, kHcpdEditLimit, FALSE, FALSE, L"");

    // Measured after AdjustLayout, so that the full size already includes its cuts.
    CRect window;
    GetWindowRect(&window);
    m_nFullWidth = window.Width();
    m_nFullHeight = window.Height();
    CRect separator, toggle;
    if (CWnd* line = GetDlgItem(IDC_SEPARATOR)) line->GetWindowRect(&separator);
    if (CWnd* button = GetDlgItem(IDC_ADVANCED)) button->GetWindowRect(&toggle);
    // The folded window ends at the separator line, and 15 pixels right of the toggle button. Both
    // sizes start from the window's own corner in screen coordinates, so caption and border are
    // counted: a separator at 420 in a window whose top is 200 gives 220.
    m_nCollapsedHeight = separator.top - window.top;
    m_nCollapsedWidth = toggle.right - window.left + kHcpdCollapsedMargin;
    m_bAdvanced = false;
    ApplyAdvancedState();
    return TRUE;
}

// Moves by dx, dy and grows by dw, dh; negative values go left, up or smaller. Ids without a
// control are skipped. GetWindowRect gives screen coordinates while MoveWindow expects the
// parent's client coordinates, hence the conversion.
void CCalcHcpdDlg::ShiftControls(std::initializer_list<int> ids, int dx, int dy, int dw, int dh) {
    for (int id : ids) {
        CWnd* control = GetDlgItem(id);
        if (control == nullptr) continue;
        CRect area;
        control->GetWindowRect(&area);
        ScreenToClient(&area);
        control->MoveWindow(area.left + dx, area.top + dy, area.Width() + dw, area.Height() + dh);
    }
}

void CCalcHcpdDlg::ResizeBy(int dw, int dh) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() + dw, window.Height() + dh, SWP_NOMOVE | SWP_NOZORDER);
}

// The highway table loses 23 pixels of height and the urban label and table move up by as much;
// then the urban table loses 12. The window shrinks by the same amounts, which keeps the distance
// from the urban table to the bottom edge.
void CCalcHcpdDlg::AdjustLayout() {
    ShiftControls({IDC_URBAN_LABEL, IDC_URBAN_TABLE}, 0, -kHcpdTableShift, 0, 0);
    ShiftControls({IDC_HIGHWAY_TABLE}, 0, 0, 0, -kHcpdTableShift);
    ResizeBy(0, -kHcpdTableShift);
    ShiftControls({IDC_URBAN_TABLE}, 0, 0, 0, -kHcpdUrbanTrim);
    ResizeBy(0, -kHcpdUrbanTrim);
}

void CCalcHcpdDlg::FillStandardTables() {
    ReplaceHcpdFrame(*this, m_gridHighway, IDC_HIGHWAY_TABLE);
    m_gridHighway.SetRowCount(4);
    m_gridHighway.SetColumnCount(15);
    m_gridHighway.SetFixedRowCount(3);
    m_gridHighway.SetFixedColumnCount(1);
    // The widths add up to 81 + 3 x 40 + 11 x 63 = 894.
    for (int col = 0; col < 15; ++col)
        m_gridHighway.SetColumnWidth(col, col == 0 ? 81 : (col >= 2 && col <= 4 ? 40 : 63));
    m_gridHighway.SetItemText(0, 0, L"公路等级");
    m_gridHighway.MergeCells(CCellRange(0, 0, 1, 0));
    for (const HcpdCell& cell : kHighwayCells)
        PutHcpdCell(m_gridHighway, cell);
    // Column 5 takes the first name, 6 the second, 7 the first again. Columns 1 to 4 break this
    // pattern and come from kHighwayCells.
    for (int col = 5; col < 15; ++col)
        m_gridHighway.SetItemText(2, col, kHighwayTerrains[(col - 5) % 2]);
    for (int col = 1; col < 15; ++col)
        m_gridHighway.SetItemText(3, col, kHighwayValues[col - 1]);

    ReplaceHcpdFrame(*this, m_gridUrban, IDC_URBAN_TABLE);
    m_gridUrban.SetRowCount(2);
    m_gridUrban.SetColumnCount(7);
    m_gridUrban.SetFixedRowCount(1);
    m_gridUrban.SetFixedColumnCount(1);
    for (int col = 0; col < 7; ++col)
        m_gridUrban.SetColumnWidth(col, col == 0 ? 123 : 63);
    for (const HcpdCell& cell : kUrbanCells)
        PutHcpdCell(m_gridUrban, cell);
}

// Folding hides no control: those beyond the new edge are merely cut off, so unfolding needs just
// the old size back.
void CCalcHcpdDlg::ApplyAdvancedState() {
    SetDlgItemText(IDC_ADVANCED, m_bAdvanced ? L"<<简化" : L"高级>>");
    const int width = m_bAdvanced ? m_nFullWidth : m_nCollapsedWidth;
    const int height = m_bAdvanced ? m_nFullHeight : m_nCollapsedHeight;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void CCalcHcpdDlg::OnToggleAdvanced() {
    m_bAdvanced = !m_bAdvanced;
    ApplyAdvancedState();
}

// The grade difference is added to the design grade with its sign, then combined with the
// crossfall as the sides of a right triangle. Design grade 3.5, difference 0 and crossfall 2 give
// sqrt(12.25 + 4) = 4.031. Input that does not parse ends the calculation and leaves the old
// result.
void CCalcHcpdDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const double along = m_dDesignGrade + m_dGradeDiff;
    const double combined = std::sqrt(along * along + m_dCrossSlope * m_dCrossSlope);
    CString text;
    text.Format(L"%.3f", combined);
    // Reading the text back makes the stored value equal the shown one. A raw 0.5006 shows as
    // 0.501 and passes the lower check, which the raw value would not.
    KV::ReadPlainNumber(text, m_dCombinedGrade);
    m_editCombined.SetWindowText(text);
    // Comes last, so the result is already visible behind a message box.
    CheckCombinedGrade();
}

void CCalcHcpdDlg::CheckCombinedGrade() {
    if (m_dCombinedGrade - 0.5 < kHcpdResultStep)
        MessageBox(L"请注意：当前计算结果小于0.5%。\n\n 为了保证路面排水，合成坡度的最小值不宜小于0.5%。\n "
                   L"特别是在超高过渡段，合成坡度不宜设计为0%。\n "
                   L"当合成坡度小于0.5%时，应采取综合排水措施，以保证排水通畅。\n",
                   kHcpdCaption, MB_OK | MB_TASKMODAL);
    else if (8 - m_dCombinedGrade < kHcpdResultStep)
        MessageBox(L"请注意：当前计算结果大于8%。\n\n下述情况合成坡度必须小于8%：\n 1.冬季路面有积雪、结冰的地区；\n "
                   L"2.自然横坡较陡峻的傍山路段；\n 3.非汽车交通比率较高的路段。\n",
                   kHcpdCaption, MB_OK | MB_TASKMODAL);
}

// Names the base class explicitly, because this dialog's own OnOK would calculate again instead of
// closing.
void CCalcHcpdDlg::OnClose() {
    CAcUiDialog::OnOK();
}
