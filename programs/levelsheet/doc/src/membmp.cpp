#include "levelsheet/doc/membmp.h"

#include "ui/docview.h"

#include <algorithm>

CDisplayMemBmp::~CDisplayMemBmp() { Release(); }

void CDisplayMemBmp::Release() {
    if (!m_memory) return;
    if (m_oldBitmap) m_memory->SelectObject(m_oldBitmap);
    m_memory->DeleteDC();
    delete m_memory;
    m_memory = nullptr;
    m_oldBitmap = nullptr;
    m_bitmap.DeleteObject();
}

CDC* CDisplayMemBmp::Begin(CDC* target, CView* view) {
    Release();
    m_target = target;
    m_memory = new CDC;
    m_memory->CreateCompatibleDC(target);
    if (view) view->OnPrepareDC(m_memory);
    // The part of the view that is shown, in device units.
    CRect client(0, 0, 0, 0);
    if (view && view->GetSafeHwnd()) view->GetClientRect(&client);
    m_rect = CRect(std::min(client.left, client.right), std::min(client.top, client.bottom),
                   std::max(client.left, client.right), std::max(client.top, client.bottom));
    m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
    CPoint origin(0, 0);
    if (auto* scroll = dynamic_cast<CScrollView*>(view)) origin = scroll->GetScrollPosition();
    m_memory->SetViewportOrg(-origin.x - m_rect.left, -origin.y - m_rect.top);
    m_oldBitmap = m_memory->SelectObject(&m_bitmap);
    return m_memory;
}

void CDisplayMemBmp::End() {
    if (!m_memory || !m_target) return;
    const int saved = m_target->SaveDC();
    for (CDC* dc : {m_target, m_memory}) {
        dc->SetViewportOrg(0, 0);
        dc->SetWindowOrg(0, 0);
        dc->SetMapMode(MM_TEXT);
    }
    m_target->BitBlt(m_rect.left - 2, m_rect.top - 2, m_rect.Width() + 4, m_rect.Height() + 4, m_memory, -2, -2,
                     SRCCOPY);
    m_target->RestoreDC(saved);
    Release();
}
