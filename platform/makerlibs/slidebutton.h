// The maker's slide button: a button control that shows a slide (.sld
// picture) on a background colour, framed in a colour of its own once one
// is set (a dialog marks its chosen picture so). The button keeps the
// slide's path and colours and paints the background, the slide (through
// the platform's slide drawer, ui/slidedraw.h, scaled into the button and
// centred) and the frame.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "ui/controls.h"

class CDC;
class CRect;

namespace Tarvel {

class CSlideButton : public CButton {
public:
    CSlideButton();
    ~CSlideButton() override;

    // Shows the slide of the file (kept as given; repaints).
    void SetSlideName(const wchar_t* path);
    const CString& GetSlideName() const { return m_slide; }
    // The background the slide is drawn on (repaints).
    void SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_background; }
    // The frame drawn round the slide, one pixel inside the button's edge
    // (repaints); no frame until one is set.
    void SetFrameColor(COLORREF colour);
    COLORREF GetFrameColor() const { return m_frame; }
    bool HasFrame() const { return m_hasFrame; }

protected:
    void OnPaint() override;
    // Draws the slide file into the area already filled with the background.
    virtual void DrawSlide(CDC& dc, const CRect& area);

    CString m_slide;
    COLORREF m_background = 0; // black, as slides are shown in the host
    COLORREF m_frame = 0;
    bool m_hasFrame = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace Tarvel

#pragma GCC visibility pop
