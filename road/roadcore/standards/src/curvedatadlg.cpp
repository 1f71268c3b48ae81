#include "roadcore/standards/curvedatadlg.h"

#include "curverows.h"

#include "roadcore/curves/curvedata.h"

#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "win/window.h"

namespace {

const platform::ResourceRegistration kResources({
    .dialogs = {{.id = CShowCurveDataDlg::IDD,
                 .caption = L"",
                 .style = WS_POPUP,
                 .rect = {0, 0, 170, 410},
                 .fontName = L"新宋体",
                 .fontSize = 9}},
});

CRect DrawingViewRect() {
    CRect view;
    if (CWnd* drawing = acedGetAcadDwgView()) drawing->GetWindowRect(&view);
    return view;
}

// Places the window at a screen rectangle (in its parent's coordinates when
// it has a parent).
void PlaceOnScreen(CWnd& window, CRect rect) {
    if (CWnd* parent = window.GetParent()) parent->ScreenToClient(&rect);
    window.MoveWindow(&rect);
}

} // namespace

BEGIN_MESSAGE_MAP(CShowCurveDataDlg, CAcUiDialog)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CShowCurveDataDlg::CShowCurveDataDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources ? resources : kResources.Module()) {}

CShowCurveDataDlg::~CShowCurveDataDlg() {
    if (m_text.GetSafeHwnd()) m_text.DestroyWindow();
    if (m_grid.GetSafeHwnd()) m_grid.DestroyWindow();
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CShowCurveDataDlg::Create() {
    CAcModuleResourceOverride resources(kResources.Module());
    return CAcUiDialog::Create(IDD, nullptr);
}

void CShowCurveDataDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
}

int CShowCurveDataDlg::OnCreate(LPCREATESTRUCT cs) {
    return CAcUiDialog::OnCreate(cs) == -1 ? -1 : 0;
}

BOOL CShowCurveDataDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // Translucent, and clicks go through to the drawing below.
    ModifyStyleEx(0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
    CRect own;
    GetWindowRect(&own);
    const CRect view = DrawingViewRect();
    PlaceOnScreen(*this, CRect(view.left, view.top, view.left + kWidth, view.top + own.Height()));

    CRect client;
    GetClientRect(&client);
    m_grid.Create(client, this, IDC_GRID);
    m_grid.ShowHelp(FALSE);
    m_grid.SetViewDivider(0.5);
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"宋体");
    m_grid.SetFont(&m_font);
    SetLayeredWindowAttributes(GetSafeHwnd(), 0, kAlpha, LWA_ALPHA);

    m_text.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL,
                  RECT{0, 0, kWidth + 1, kWidth}, this, IDC_CHECK_TEXT);
    m_text.SetFont(&m_font);
    return TRUE;
}

void CShowCurveDataDlg::OnPaint() {
    m_grid.RedrawControl();
    CAcUiDialog::OnPaint();
}

void CShowCurveDataDlg::For_ShowQxdyData(const HhQx::CQxData& curve) {
    const int rows = curverows::AddCurveRows(m_grid, curve, curverows::Display::Window);
    m_nTotal += rows * m_grid.GetGridView().GetItemHeight();
}

void CShowCurveDataDlg::ShowQxdyData(const HhQx::CQxData& curve, const HhQx::CQxData& second,
                                     const CString& checkText) {
    m_nTotal = 0;
    m_grid.ResetContent();
    For_ShowQxdyData(curve);
    if (second.m_qxdyArr.GetSize() > 0) For_ShowQxdyData(second);
    const CRect view = DrawingViewRect();

    curverows::CheckTextPlace place;
    if (!checkText.IsEmpty()) {
        m_grid.AddCategory(L"实时规范检查");
        m_nTotal += m_grid.GetGridView().GetItemHeight();
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_font);
        const CSize extent = dc.GetTextExtent(checkText);
        dc.SelectObject(old);
        place = curverows::PlaceCheckText(m_nTotal, extent.cx, extent.cy, view, true);
        m_text.SetWindowText(checkText);
    } else {
        place = curverows::PlaceCheckText(m_nTotal, 0, 0, view, false);
        m_text.SetWindowText(L"");
    }
    // The text box in the window's client coordinates, the window at its
    // place; the grid keeps its size and the window cuts it off below the
    // rows.
    CRect text = place.text;
    text.OffsetRect(-place.window.left, -place.window.top);
    m_text.MoveWindow(&text);
    PlaceOnScreen(*this, place.window);
}

void CShowCurveDataDlg::Select(DRAGTYPE type) {
    const UINT id = curverows::DragRowId(type, curverows::Display::Window);
    if (!id) return;
    if (CXTPPropertyGridItem* row = m_grid.FindItem(id)) row->Select();
}
