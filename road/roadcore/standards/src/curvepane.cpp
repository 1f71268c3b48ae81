#include "roadcore/standards/curvepane.h"

#include "curverows.h"

#include "roadcore/curves/curvedata.h"

#include "hostui/hostwnd.h"

BEGIN_MESSAGE_MAP(CQxDockPan, CAdUiDockControlBar)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CQxDockPan::CQxDockPan() = default;

CQxDockPan::~CQxDockPan() {
    if (m_grid.GetSafeHwnd()) m_grid.DestroyWindow();
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CQxDockPan::Create(CWnd* parent) {
    if (!CAdUiDockControlBar::Create(parent, L"曲线信息", kBarId, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                     RECT{0, 0, 175, 0}))
        return FALSE;
    SetWindowText(L"曲线信息");
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    RestoreControlBar(AFX_IDW_DOCKBAR_LEFT);
    return TRUE;
}

int CQxDockPan::OnCreate(LPCREATESTRUCT cs) {
    if (CAdUiDockControlBar::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    if (!m_grid.Create(client, this, kGridId)) return -1;
    m_grid.ShowHelp(FALSE);
    return 0;
}

void CQxDockPan::OnPaint() {
    m_grid.RedrawControl();
    CAdUiDockControlBar::OnPaint();
}

void CQxDockPan::SizeChanged(CRect* rect, BOOL, int) {
    if (rect && m_grid.GetSafeHwnd()) m_grid.MoveWindow(rect);
}

void CQxDockPan::ShowQxdyData(const HhQx::CQxData& curve, const HhQx::CQxData& second) {
    m_grid.ResetContent();
    For_ShowQxdyData(curve);
    if (second.m_qxdyArr.GetSize() > 0) For_ShowQxdyData(second);
}

void CQxDockPan::For_ShowQxdyData(const HhQx::CQxData& curve) {
    curverows::AddCurveRows(m_grid, curve, curverows::Display::Pane);
}

void CQxDockPan::Select(DRAGTYPE type) {
    const UINT id = curverows::DragRowId(type, curverows::Display::Pane);
    if (!id) return;
    CXTPPropertyGridItem* row = m_grid.FindItem(id);
    if (!row) return;
    row->SetReadOnly(FALSE);
    row->Select();
}
