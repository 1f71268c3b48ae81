/*
 * Paints a list of steps as a closed green outline on black, with one step in red. The steps are
 * copied in without a repaint, while setting the highlight invalidates the control, so steps set
 * first show up with it. Painting walks the steps twice, once to find the extent that fixes scale
 * and start point, then to draw.
 */
#include "roadstore/dtqsketch.h"

#include "ui/gdi.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CCustomDTQSketchCtrl, CStatic)

BEGIN_MESSAGE_MAP(CCustomDTQSketchCtrl, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CCustomDTQSketchCtrl::SetDHArr(const HDM::CDistHighArray& steps) {
    m_dhArr.Copy(steps);
}

void CCustomDTQSketchCtrl::SetHighLight(int index) {
    m_nHighLight = index;
    Invalidate(TRUE);
}

// Pulls a point outside the client area to one pixel inside the edge: at width 200, x = 250
// becomes 199, while 200 itself stays.
void CCustomDTQSketchCtrl::AdjustPoint(CPoint& point, double width, double height) {
    if (point.x < 0) point.x = 1;
    if (point.x > width) point.x = static_cast<int>(width - 1);
    if (point.y < 0) point.y = 1;
    if (point.y > height) point.y = static_cast<int>(height - 1);
}

void CCustomDTQSketchCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const double w = client.Width();
    const double h = client.Height();
    dc.FillSolidRect(0, 0, client.Width(), client.Height(), RGB(0, 0, 0));

    // The extent of the outline in whole units, screen y downward.
    double x = 0, y = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (INT_PTR i = 0; i < m_dhArr.GetSize(); ++i) {
        x = std::trunc(x + m_dhArr[i].m_dHigh);
        y = std::trunc(y - m_dhArr[i].m_dDist);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Units per pixel; without extent on the chosen axis there is no outline.
    const double extent = w < h ? std::abs(maxX - minX) : std::abs(maxY - minY);
    if (extent == 0 || w <= 0 || h <= 0) return;
    // The shorter side sets the scale and 0.9 leaves a margin: an extent of 900 on 200 pixels
    // gives 5 units per pixel, so 180 pixels are used.
    const double f = w < h ? extent / w / 0.9 : extent / h / 0.9;

    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen green(PS_SOLID, 1, RGB(0, 255, 0));
    CPen* old = dc.SelectObject(&green);
    CPoint start(static_cast<int>(std::trunc(w * 0.5 - (minX + maxX) * 0.5 / f)),
                 static_cast<int>(std::trunc(h * 0.5 - (minY + maxY) * 0.5 / f)));
    AdjustPoint(start, w, h);
    dc.MoveTo(start);
    CPoint p = start;
    for (INT_PTR i = 0; i < m_dhArr.GetSize(); ++i) {
        p.x = static_cast<int>(std::trunc(m_dhArr[i].m_dHigh / f + p.x));
        p.y = static_cast<int>(std::trunc(p.y - m_dhArr[i].m_dDist / f));
        AdjustPoint(p, w, h);
        if (i == m_nHighLight) {
            dc.SelectObject(&red);
            dc.LineTo(p);
            dc.SelectObject(&green);
        } else {
            dc.LineTo(p);
        }
    }
    dc.LineTo(start);
    // The pens are destroyed before dc, so neither may still be selected then.
    dc.SelectObject(old);
}
