#include "levelsheet/frame/setdlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/gdi.h"

#include <iterator>

namespace {

using namespace platform::dialogstyle;

// The buttons in the colours' storage order.
constexpr UINT kColourButtons[] = {CSetDlg::IDC_STAKE,         CSetDlg::IDC_OFFSET,        CSetDlg::IDC_ELEVATION,
                             CSetDlg::IDC_FIRST_CENTRE,  CSetDlg::IDC_SECOND_CENTRE, CSetDlg::IDC_SELECTED};

const platform::ResourceRegistration kSetResources({
    .dialogs = {{.id = CSetDlg::IDD,
                 .caption = L"设置",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 200, 150},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Button", L"单元格颜色", kGroup, {7, 7, 120, 112}},
                     {CSetDlg::IDC_STAKE, L"Button", L"桩号", kButton, {14, 18, 60, 14}},
                     {CSetDlg::IDC_OFFSET, L"Button", L"平距", kButton, {14, 34, 60, 14}},
                     {CSetDlg::IDC_ELEVATION, L"Button", L"高程", kButton, {14, 50, 60, 14}},
                     {CSetDlg::IDC_FIRST_CENTRE, L"Button", L"第一中高", kButton, {14, 66, 60, 14}},
                     {CSetDlg::IDC_SECOND_CENTRE, L"Button", L"第二中高", kButton, {14, 82, 60, 14}},
                     {CSetDlg::IDC_SELECTED, L"Button", L"选中单元格", kButton, {14, 98, 60, 14}},
                     {0xFFFF, L"Button", L"地面线样式", kGroup, {132, 7, 61, 50}},
                     {CSetDlg::IDC_LINES, L"Button", L"点线式", kRadio | WS_GROUP, {138, 20, 50, 10}},
                     {CSetDlg::IDC_DOTS, L"Button", L"点式", kRadio, {138, 36, 50, 10}},
                     {CSetDlg::IDC_PICTURE, L"Static", L"", kChild, {138, 60, 50, 20}},
                     {CSetDlg::IDC_DEFAULTS, L"Button", L"取默认颜色", kButton, {14, 126, 60, 14}},
                     {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON | WS_GROUP, {84, 126, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", kButton, {140, 126, 50, 14}},
                 }}},
});

} // namespace

BEGIN_MESSAGE_MAP(CSetDlg, CDialog)
ON_WM_PAINT()
ON_COMMAND_RANGE(CSetDlg::IDC_STAKE, CSetDlg::IDC_ELEVATION, &CSetDlg::OnColour)
ON_COMMAND(CSetDlg::IDC_SELECTED, &CSetDlg::OnSelectedColour)
ON_BN_CLICKED(CSetDlg::IDC_LINES, &CSetDlg::OnLines)
ON_BN_CLICKED(CSetDlg::IDC_DOTS, &CSetDlg::OnDots)
ON_BN_CLICKED(CSetDlg::IDC_DEFAULTS, &CSetDlg::OnDefaults)
END_MESSAGE_MAP()

CSetDlg::CSetDlg(CellColorSetting& colours, int& chartType, CWnd* parent)
    : CDialog(IDD, parent), m_colors(colours), m_nChartType(chartType), m_target(colours), m_targetType(chartType) {}

CellColorSetting CSetDlg::Defaults() {
    CellColorSetting defaults;
    defaults.colors = {RGB(206, 255, 255), RGB(147, 141, 194), RGB(193, 255, 193),
                       RGB(231, 231, 182), RGB(255, 202, 228), RGB(26, 32, 113)};
    return defaults;
}

BOOL CSetDlg::OnInitDialog() {
    m_nRadio = m_nChartType == 1 ? 0 : 1;
    CDialog::OnInitDialog();
    return TRUE;
}

void CSetDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_LINES, m_nRadio);
}

void CSetDlg::OnColour(UINT id) {
    for (size_t i = 0; i < std::size(kColourButtons); ++i) {
        if (kColourButtons[i] != id) continue;
        CColorDialog dialog(RGB(0, 0, 0), 0, this);
        if (dialog.DoModal() == IDOK) m_colors.colors[i] = dialog.GetColor();
    }
    Invalidate();
}

void CSetDlg::OnLines() { m_nChartType = 1; }

void CSetDlg::OnDots() { m_nChartType = 3; }

void CSetDlg::OnSelectedColour() { OnColour(IDC_SELECTED); }

void CSetDlg::OnDefaults() {
    m_colors = Defaults();
    Invalidate();
}

void CSetDlg::OnPaint() {
    CPaintDC dc(this);
    for (size_t i = 0; i < std::size(kColourButtons); ++i) {
        CWnd* button = GetDlgItem(static_cast<int>(kColourButtons[i]));
        if (!button) continue;
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        const int w = r.Width();
        CRect swatch(r.right + r.Height() / 2, r.top, r.right + w, r.bottom);
        dc.FillSolidRect(&swatch, m_colors.colors[i]);
    }
}

void CSetDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_targetType = m_nChartType;
    m_target = m_colors;
    EndDialog(IDOK);
}
