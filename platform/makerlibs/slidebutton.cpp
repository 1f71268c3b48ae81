/*
 * Each setter only stores its value and, if the window already exists, invalidates it, so the
 * setters may be called before the control is created. The drawing itself happens in OnPaint,
 * which reads the stored values and lays background, slide and frame over one another in that
 * order.
 */
#include "makerlibs/slidebutton.h"

#include "ui/gdi.h"
#include "ui/slidedraw.h"

namespace Tarvel {

BEGIN_MESSAGE_MAP(CSlideButton, CButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

CSlideButton::CSlideButton() = default;
CSlideButton::~CSlideButton() = default;

void CSlideButton::SetSlideName(const wchar_t* path) {
    m_slide = path != nullptr ? path : L"";
    if (GetSafeHwnd() != nullptr) Invalidate();
}

void CSlideButton::SetBkColor(COLORREF colour) {
    m_background = colour;
    if (GetSafeHwnd() != nullptr) Invalidate();
}

void CSlideButton::SetFrameColor(COLORREF colour) {
    m_frame = colour;
    // A flag marks the frame as set, because the initial m_frame of 0 is also black, a colour a
    // caller may ask for.
    m_hasFrame = true;
    if (GetSafeHwnd() != nullptr) Invalidate();
}

void CSlideButton::OnPaint() {
    CPaintDC dc(this);
    CRect area;
    GetClientRect(&area);
    dc.FillSolidRect(&area, m_background);
    if (!m_slide.IsEmpty()) DrawSlide(dc, area);
    if (m_hasFrame) dc.Draw3dRect(&area, m_frame, m_frame);
}

void CSlideButton::DrawSlide(CDC& dc, const CRect& area) {
    ui::SlideDrawing how;
    how.width = area.Width();
    how.height = area.Height();
    how.background = m_background;
    how.flags = ui::kSlideBackground;
    ui::DrawSlideFile(dc, m_slide.GetString(), how);
}

} // namespace Tarvel
