// The title and rows page "文本设置" of the table style dialog.
#include "scheduleui/styledlg/stylepages.h"
#include "scheduleui/styledlg/tablestyledlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

namespace scheduleui {

namespace {

namespace style = platform::dialogstyle;
using Page = CInfoSetPage;

// Carries the title, underline and row settings of a table style between the style object and the
// controls of one tab page. The dialog hands over the style before it adds the page, because
// OnInitDialog fills the members and controls from it. After that a change runs through OnChanged
// or OnRowsSpin: the controls are read into the members, the members go into the style, and the
// main dialog redraws its preview from that same style. Writing the style library is left to the
// dialog, which calls SaveToStyle once more before it does so.
const platform::ResourceRegistration kInfoSetPageResources({
    .dialogs = {{.id = Page::IDD,
                 .caption = L"文本设置",
                 .style = WS_CHILD,
                 .rect = {0, 0, 283, 195},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Button", L"标题设置", style::kChild | BS_GROUPBOX, {5, 3, 273, 95}},
                              {0xffff, L"Static", L"文字颜色:", style::kChild, {12, 16, 40, 10}},
                              {Page::IDC_TITLE_COLOUR, L"ComboBox", L"", style::kDropList, {55, 14, 70, 80}},
                              {0xffff, L"Static", L"文字高度:", style::kChild, {140, 16, 40, 10}},
                              {Page::IDC_TITLE_HEIGHT, L"Edit", L"", style::kEdit, {183, 14, 50, 12}},
                              {0xffff, L"Static", L"竖向位置:", style::kChild, {12, 32, 40, 10}},
                              {Page::IDC_ONE_ROW_ABOVE, L"Button", L"表格之上一个单元格高度",
                               style::kRadio | WS_GROUP, {55, 32, 100, 10}},
                              {Page::IDC_DIST_ABOVE, L"Button", L"表格之上", style::kRadio, {160, 32, 45, 10}},
                              {Page::IDC_TITLE_DIST, L"Edit", L"", style::kEdit | WS_GROUP, {208, 30, 40, 12}},
                              {0xffff, L"Static", L"绘制标题:", style::kChild, {12, 48, 40, 10}},
                              {Page::IDC_ONE_TITLE, L"Button", L"图框内部只绘制一次", style::kCheck,
                               {55, 48, 100, 10}},
                              {Page::IDC_UNDERLINE, L"Button", L"下划线", style::kCheck, {12, 64, 40, 10}},
                              {0xffff, L"Static", L"颜色:", style::kChild, {55, 64, 25, 10}},
                              {Page::IDC_UNDERLINE_COLOUR, L"ComboBox", L"", style::kDropList, {80, 62, 60, 80}},
                              {0xffff, L"Static", L"线宽:", style::kChild, {150, 64, 25, 10}},
                              {Page::IDC_UNDERLINE_WIDTH, L"Edit", L"", style::kEdit, {178, 62, 40, 12}},
                              {0xffff, L"Static", L"横向溢出:", style::kChild, {55, 80, 40, 10}},
                              {Page::IDC_HOR_OVER, L"Edit", L"", style::kEdit, {98, 78, 40, 12}},
                              {0xffff, L"Static", L"竖向偏移:", style::kChild, {150, 80, 40, 10}},
                              {Page::IDC_VERT_OVER, L"Edit", L"", style::kEdit, {193, 78, 40, 12}},
                              {0xffff, L"Button", L"表格信息", style::kChild | BS_GROUPBOX, {5, 102, 273, 88}},
                              {0xffff, L"Static", L"无图框时数据项数:", style::kChild, {12, 116, 70, 10}},
                              {Page::IDC_ROWS, L"Edit", L"", style::kEdit, {85, 114, 40, 12}},
                              {Page::IDC_ROWS_SPIN, L"msctls_updown32", L"", style::kChild, {125, 114, 10, 12}},
                              {0xffff, L"Static", L"单元格高:", style::kChild, {145, 116, 40, 10}},
                              {Page::IDC_ROW_HEIGHT, L"Edit", L"", style::kEdit, {188, 114, 40, 12}},
                              {0xffff, L"Static", L"无图框时表格间距:", style::kChild, {12, 132, 70, 10}},
                              {Page::IDC_TABLE_DIST, L"Edit", L"", style::kEdit, {85, 130, 40, 12}},
                              {0xffff, L"Static", L"表格数据项数:", style::kChild, {12, 148, 60, 10}},
                              {Page::IDC_ROWS_SET, L"Button", L"表格设定的数据项数", style::kRadio | WS_GROUP,
                               {75, 148, 90, 10}},
                              {Page::IDC_ROWS_BY_DATA, L"Button", L"由真实数据确定数据项数", style::kRadio,
                               {168, 148, 105, 10}},
                              {0xffff, L"Static", L"表头文字高度:", style::kChild | WS_GROUP, {12, 168, 55, 10}},
                              {Page::IDC_HEADER_HEIGHT, L"Edit", L"", style::kEdit, {70, 166, 40, 12}},
                              {0xffff, L"Static", L"数据文字高度:", style::kChild, {140, 168, 55, 10}},
                              {Page::IDC_DATA_HEIGHT, L"Edit", L"", style::kEdit, {198, 166, 40, 12}}}}},
});

// The colour shown in a colour list.
void ShowColour(CAcUiTrueColorComboBox& list, const AcCmColor& colour) {
    // Colours pass through the page as colour indexes; ListColour builds the colour back from the
    // index alone.
    list.SetCurrentItemColor(colour.colorIndex());
}
AcCmColor ListColour(const CAcUiTrueColorComboBox& list) {
    AcCmColor colour;
    colour.setColorIndex(static_cast<Adesk::UInt16>(list.GetCurrentItemColor()));
    return colour;
}

} // namespace

// In the map below the edits report when they lose the focus, not on each keystroke, so a
// half-typed number does not reach the style or the preview. Lists, check boxes and radio buttons
// report at once.
IMPLEMENT_DYNAMIC(CInfoSetPage, CAcUiTabChildDialog)

BEGIN_MESSAGE_MAP(CInfoSetPage, CAcUiTabChildDialog)
ON_CBN_SELCHANGE(CInfoSetPage::IDC_TITLE_COLOUR, &CInfoSetPage::OnChanged)
ON_CBN_SELCHANGE(CInfoSetPage::IDC_UNDERLINE_COLOUR, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_TITLE_HEIGHT, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_TITLE_DIST, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_UNDERLINE_WIDTH, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_HOR_OVER, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_VERT_OVER, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_ROWS, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_ROW_HEIGHT, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_TABLE_DIST, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_HEADER_HEIGHT, &CInfoSetPage::OnChanged)
ON_EN_KILLFOCUS(CInfoSetPage::IDC_DATA_HEIGHT, &CInfoSetPage::OnChanged)
ON_BN_CLICKED(CInfoSetPage::IDC_ONE_TITLE, &CInfoSetPage::OnChanged)
ON_BN_CLICKED(CInfoSetPage::IDC_UNDERLINE, &CInfoSetPage::OnChanged)
ON_BN_CLICKED(CInfoSetPage::IDC_ONE_ROW_ABOVE, &CInfoSetPage::OnChanged)
ON_BN_CLICKED(CInfoSetPage::IDC_DIST_ABOVE, &CInfoSetPage::OnChanged)
ON_BN_CLICKED(CInfoSetPage::IDC_ROWS_SET, &CInfoSetPage::OnChanged)
ON_BN_CLICKED(CInfoSetPage::IDC_ROWS_BY_DATA, &CInfoSetPage::OnChanged)
ON_NOTIFY(UDN_DELTAPOS, CInfoSetPage::IDC_ROWS_SPIN, &CInfoSetPage::OnRowsSpin)
END_MESSAGE_MAP()

CInfoSetPage::CInfoSetPage() : CAcUiTabChildDialog(nullptr, kInfoSetPageResources.Module()) {}

// Runs for both directions of UpdateData. The controls are attached on the first pass, and
// DDX_Control leaves them alone on later ones.
void CInfoSetPage::DoDataExchange(CDataExchange* dx) {
    CAcUiTabChildDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TITLE_COLOUR, m_cbTitleColour);
    DDX_Control(dx, IDC_UNDERLINE_COLOUR, m_cbUnderlineColour);
    // Pairs each edit with its control object. They must be attached before OnInitDialog calls
    // SetInputFloat and SetInputInt on them.
    const std::pair<int, CSuperEdit*> edits[] = {
        {IDC_TITLE_HEIGHT, &m_edTitleHeight}, {IDC_TITLE_DIST, &m_edTitleDist},
        {IDC_UNDERLINE_WIDTH, &m_edUnderlineWidth}, {IDC_HOR_OVER, &m_edHorOver},
        {IDC_VERT_OVER, &m_edVertOver}, {IDC_ROWS, &m_edRows},
        {IDC_ROW_HEIGHT, &m_edRowHeight}, {IDC_TABLE_DIST, &m_edTableDist},
        {IDC_HEADER_HEIGHT, &m_edHeaderHeight}, {IDC_DATA_HEIGHT, &m_edDataHeight}};
    for (const auto& [id, edit] : edits)
        DDX_Control(dx, id, *edit);
    DDX_Control(dx, IDC_ROWS_SPIN, m_spinRows);
    // DDX_Radio stores the position within the button group: 0 for IDC_ONE_ROW_ABOVE, 1 for
    // IDC_DIST_ABOVE, -1 when neither is set. The group runs from a control with WS_GROUP to the
    // next one that has it, so the order of the controls in the template decides these numbers.
    DDX_Radio(dx, IDC_ONE_ROW_ABOVE, m_nTitlePlace);
    DDX_Radio(dx, IDC_ROWS_SET, m_nRowsByData);
    DDX_Check(dx, IDC_ONE_TITLE, m_bOneTitle);
    DDX_Check(dx, IDC_UNDERLINE, m_bUnderline);
    // DDX_Text ends the exchange at the first text it cannot read as a number, and the members
    // further down then keep their earlier values.
    DDX_Text(dx, IDC_TITLE_HEIGHT, m_dTitleHeight);
    DDX_Text(dx, IDC_TITLE_DIST, m_dTitleDist);
    DDX_Text(dx, IDC_UNDERLINE_WIDTH, m_dUnderlineWidth);
    DDX_Text(dx, IDC_HOR_OVER, m_dHorOver);
    DDX_Text(dx, IDC_VERT_OVER, m_dVertOver);
    DDX_Text(dx, IDC_ROWS, m_nRows);
    DDX_Text(dx, IDC_ROW_HEIGHT, m_dRowHeight);
    DDX_Text(dx, IDC_TABLE_DIST, m_dTableDist);
    DDX_Text(dx, IDC_HEADER_HEIGHT, m_dHeaderHeight);
    DDX_Text(dx, IDC_DATA_HEIGHT, m_dDataHeight);
}

BOOL CInfoSetPage::OnInitDialog() {
    // The base call comes first: it runs the first data exchange, which attaches the colour lists
    // and edits used below.
    CAcUiTabChildDialog::OnInitDialog();
    if (m_pStyle == nullptr) return TRUE;
    CTableStyle& style = *m_pStyle;
    ShowColour(m_cbTitleColour, style.TitleTextColor());
    ShowColour(m_cbUnderlineColour, style.UnderLineColor());
    m_dTitleHeight = style.TitleTextH();
    m_dTitleDist = style.TitleUpDist();
    m_dUnderlineWidth = style.UnderLineWidth();
    m_dHorOver = style.UnderLineHorOver();
    m_dVertOver = style.UnderLineVertOver();
    m_nRows = style.NumRows();
    m_dRowHeight = style.RowHeight();
    m_dTableDist = style.TableDist();
    m_dHeaderHeight = style.HerderTextH();
    m_dDataHeight = style.DataTextH();
    m_bOneTitle = style.DrawOneTitle() ? TRUE : FALSE;
    m_bUnderline = style.DrawUnderLine() ? TRUE : FALSE;
    // The member is a radio position, so the style's answer is brought to exactly 0 or 1.
    m_nRowsByData = style.RowsByData() ? 1 : 0;
    // The position runs opposite to the style's flag: one row height is the first button, so a set
    // flag gives 0 and a clear one gives 1. SaveToStyle turns it back.
    m_nTitlePlace = style.IsOneRowHeight() ? 0 : 1;
    // The limits for the decimal fields. Text heights start at 0.001 and the row height at 1.0,
    // which keeps zero out of them, while distances and the underline width may be zero.
    const struct {
        CSuperEdit* edit;
        double value, low, high;
    } ranges[] = {{&m_edTitleHeight, m_dTitleHeight, 0.001, 1000.0}, {&m_edTitleDist, m_dTitleDist, 0.0, 10.0},
                  {&m_edUnderlineWidth, m_dUnderlineWidth, 0.0, 10.0}, {&m_edHorOver, m_dHorOver, 0.0, 100.0},
                  {&m_edVertOver, m_dVertOver, 0.0, 100.0},           {&m_edRowHeight, m_dRowHeight, 1.0, 100.0},
                  {&m_edTableDist, m_dTableDist, 0.0, 1000.0},         {&m_edHeaderHeight, m_dHeaderHeight, 0.001, 1000.0},
                  {&m_edDataHeight, m_dDataHeight, 0.001, 1000.0}};
    for (const auto& r : ranges)
        r.edit->SetInputFloat(r.value, r.low, r.high, 0, 1, nullptr);
    // The edit, the spin button and OnRowsSpin share kMinRows and kMaxRows; change them together.
    m_edRows.SetInputInt(m_nRows, kMinRows, kMaxRows, 0, 1, nullptr);
    m_spinRows.SetRange32(kMinRows, kMaxRows);
    m_spinRows.SetBuddy(&m_edRows);
    TRACE(L"NN::one row is %d", m_nTitlePlace);
    // Works from the members set above, not from the buttons, so it may run before UpdateData has
    // shown them.
    UpdateEnabling();
    // Comes last, so that the controls show the members as loaded from the style.
    UpdateData(FALSE);
    return TRUE;
}

// The distance edit is open only for the second place button, because with the first one the gap
// above the table is the row height. The underline's colour, width and offsets follow its check
// box. A disabled field keeps its value and is still saved.
void CInfoSetPage::UpdateEnabling() {
    m_edTitleDist.EnableWindow(m_nTitlePlace == 1);
    const BOOL underline = m_bUnderline;
    m_cbUnderlineColour.EnableWindow(underline);
    m_edUnderlineWidth.EnableWindow(underline);
    m_edHorOver.EnableWindow(underline);
    m_edVertOver.EnableWindow(underline);
}

void CInfoSetPage::SaveToStyle() {
    if (m_pStyle == nullptr) return;
    // UpdateData needs a window; without one the members are used as they stand.
    if (m_hWnd) UpdateData(TRUE);
    CTableStyle& style = *m_pStyle;
    TRACE(L"NN::m_nOneRowH:%d", m_nTitlePlace);
    TRACE(L"NN::m_bOneTitle:%d", m_bOneTitle);
    TRACE(L"NN::rowByData:%d", m_nRowsByData);
    style.SetTitleTextColor(ListColour(m_cbTitleColour));
    style.SetTitleTextH(m_dTitleHeight);
    // Turns the radio position back into the style's flag: position 0 passes 1, position 1 passes
    // 0. The distance goes along in both cases, so choosing one row height does not drop the
    // number typed.
    style.SetTitlePlace(m_nTitlePlace == 0 ? 1 : 0, m_dTitleDist);
    style.SetDrawOneTitle(m_bOneTitle ? 1 : 0);
    style.SetDrawUnderLine(m_bUnderline ? 1 : 0);
    style.SetUnderLineWidth(m_dUnderlineWidth);
    style.SetUnderLineColor(ListColour(m_cbUnderlineColour));
    style.SetUnderLineHorOver(m_dHorOver);
    style.SetUnderLineVertOver(m_dVertOver);
    style.SetHerderTextH(m_dHeaderHeight);
    style.SetDataTextH(m_dDataHeight);
    style.SetNumRows(m_nRows);
    style.SetRowHeight(m_dRowHeight);
    style.SetTableDist(m_dTableDist);
    // Here the position is the style's value itself: 0 for the set number of rows, 1 for rows by
    // data.
    style.SetRowsByData(m_nRowsByData);
}

// The order matters. SaveToStyle reads the controls into the members, UpdateEnabling decides from
// those members, and the preview draws from the style just written. With UpdateEnabling first, the
// fields would follow the previous state of the buttons.
void CInfoSetPage::OnChanged() {
    SaveToStyle();
    UpdateEnabling();
    // Under a main dialog of another class the cast gives null and just the redraw is left out.
    if (auto* dialog = dynamic_cast<CTableStyleDlg*>(GetMainDialog())) dialog->DrawPreview();
}

void CInfoSetPage::OnRowsSpin(NMHDR* header, LRESULT* result) {
    // Zero lets the spin button carry out its own move; a nonzero result would stop it.
    if (result) *result = 0;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
    // Picks up a number typed but not yet saved, so the step starts from what the edit shows.
    UpdateData(TRUE);
    // A step of one moves the count while it stays within the limits: at kMaxRows an upward step
    // leaves it there, and the same holds for kMinRows going down.
    if (step->iDelta == 1 && m_nRows < kMaxRows)
        ++m_nRows;
    else if (step->iDelta == -1 && m_nRows > kMinRows)
        --m_nRows;
    // The new count must be in the edit before SaveToStyle, which reads the controls again and
    // would otherwise bring back the old number.
    UpdateData(FALSE);
    SaveToStyle();
    if (auto* dialog = dynamic_cast<CTableStyleDlg*>(GetMainDialog())) dialog->DrawPreview();
}

} // namespace scheduleui
