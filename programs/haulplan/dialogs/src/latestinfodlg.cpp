/*
 * Builds a small property grid inside a child window and writes stake and volume figures into its
 * four items. The items exist only after OnInitDialog; a value set earlier is dropped, not kept
 * for later, so the owner has to set the values after creating the window.
 */
#include "haulplan/dialogs/latestinfodlg.h"

#include "tablerows.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

namespace {

// The template holds no controls, since OnInitDialog creates the grid in code over the whole
// client area.
const platform::ResourceRegistration kLatestInfoResources({
    .dialogs = {{.id = CLatestInfoDlg::IDD,
                 .caption = L"",
                 .style = WS_CHILD | WS_VISIBLE | WS_BORDER | DS_SETFONT,
                 .rect = {0, 0, 187, 94},
                 .fontName = L"宋体",
                 .fontSize = 9}},
});

// Where the captions end, as a share of the grid's width.
constexpr double kCaptionShare = 0.37;

} // namespace

BEGIN_MESSAGE_MAP(CLatestInfoDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CLatestInfoDlg::CLatestInfoDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CLatestInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_grid.Create(client, this, IDC_GRID);
    m_grid.SetViewDivider(kCaptionShare);
    CXTPPropertyGridItem* category = m_grid.AddCategory(L"调配信息");
    m_from = category->AddChildItem(new CXTPPropertyGridItem(L"从", L""));
    m_to = category->AddChildItem(new CXTPPropertyGridItem(L"到", L""));
    m_fill = category->AddChildItem(new CXTPPropertyGridItem(L"填方", L""));
    m_cut = category->AddChildItem(new CXTPPropertyGridItem(L"挖方", L""));
    category->Expand();
    return TRUE;
}

void CLatestInfoDlg::OnPaint() {
    // The grid is redrawn only once it has a window. The base handler must still run, because a
    // paint request whose region is never validated comes again and again.
    if (m_grid.GetSafeHwnd() != nullptr) m_grid.RedrawControl();
    CDialog::OnPaint();
}

void CLatestInfoDlg::Show(CXTPPropertyGridItem* item, double value) {
    // The item pointers are null until OnInitDialog has filled them, which makes the setters
    // harmless before that.
    if (item != nullptr) item->SetValue(haulplan::Fixed3(value));
}

void CLatestInfoDlg::SetRange(double from, double to) {
    Show(m_from, from);
    Show(m_to, to);
    if (m_grid.GetSafeHwnd() != nullptr) m_grid.RedrawControl();
}

void CLatestInfoDlg::SetFill(double fill) {
    Show(m_fill, fill);
    if (m_grid.GetSafeHwnd() != nullptr) m_grid.RedrawControl();
}

void CLatestInfoDlg::SetCut(double cut) {
    Show(m_cut, cut);
    if (m_grid.GetSafeHwnd() != nullptr) m_grid.RedrawControl();
}
