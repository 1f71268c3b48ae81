// Slide drawing: the platform's slide drawer behind the foundation's slide
// functions, and slides drawn into a new bitmap with a frame and captions.
#include "commonkit/slidedraw.h"

#include "base/winconst.h"
#include "ui/gdi.h"
#include "ui/slidedraw.h"

#include <utility>

// The flags are the platform drawer's.
static_assert(SLD_STRETCH == ui::kSlideStretch && SLD_FILLTARGET == ui::kSlideFillTarget &&
              SLD_SUNKENEDGE == ui::kSlideSunkenEdge && SLD_SHRINKONE == ui::kSlideShrinkOne &&
              SLD_BKCOLOR == ui::kSlideBackground && SLD_MARGINX == ui::kSlideMarginX &&
              SLD_MARGINY == ui::kSlideMarginY && SLD_NOBACKGROUND == ui::kSlideNoBackground);

namespace KV {

int SldBlt(slideStruct* slide) {
    if (!slide || !slide->dc || !slide->file) return -2;
    ui::SlideDrawing how;
    how.marginX = slide->marginX;
    how.marginY = slide->marginY;
    how.width = slide->width;
    how.height = slide->height;
    how.background = slide->background;
    how.flags = slide->flags;
    return ui::DrawSlideFile(*slide->dc, slide->file, how);
}

CBitmap* SldBltEx(slideExStruct* slide) {
    if (!slide) return nullptr;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    auto* bitmap = new CBitmap;
    bitmap->CreateCompatibleBitmap(&memory, slide->width, slide->height);
    CBitmap* oldBitmap = memory.SelectObject(bitmap);
    CRect all(0, 0, slide->width, slide->height);
    if (slide->brush) memory.FillRect(&all, slide->brush);

    DWORD flags = slide->flags;
    int marginX = slide->marginX, marginY = slide->marginY;
    CRect textRect = all;
    bool frame = (flags & SLDEX_FRAME) != 0;
    if (frame) {
        int width = flags & SLDEX_FRAMEWIDTH ? slide->penWidth : 3;
        CPen pen(flags & SLDEX_FRAMESTYLE ? slide->penStyle : PS_SOLID, width,
                 flags & SLDEX_FRAMECOLOR ? slide->penColor : RGB(255, 0, 0));
        CPen* oldPen = memory.SelectObject(&pen);
        CGdiObject* oldBrush = memory.SelectStockObject(NULL_BRUSH);
        memory.Rectangle(1, 1, slide->width - 2, slide->height - 2);
        memory.SelectObject(oldPen);
        if (oldBrush) memory.SelectObject(oldBrush);
        textRect = CRect(1, 1, slide->width - 2, slide->height - 2);
        marginX = marginY = width;
        flags |= SLD_MARGINX | SLD_MARGINY;
        CRect edge(width, width, slide->width - width, slide->height - width);
        memory.Draw3dRect(&edge, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }

    memory.SetBkMode(TRANSPARENT);
    COLORREF color1 = flags & SLDEX_TEXT1COLOR ? slide->text1Color : RGB(255, 0, 0);
    COLORREF color2 = flags & SLDEX_TEXT2COLOR ? slide->text2Color : RGB(0, 0, 255);
    if (frame && (flags & SLDEX_SWAPTEXTCOLORS)) std::swap(color1, color2);
    if ((flags & SLDEX_TEXT1) && slide->text1) {
        memory.SetTextColor(color1);
        memory.SetTextAlign(TA_BASELINE | TA_CENTER);
        memory.TextOut(textRect.Width() / 2, textRect.Height() / 2, slide->text1);
    }
    if ((flags & SLDEX_TEXT2) && slide->text2) {
        memory.SetTextColor(color2);
        memory.SetTextAlign(TA_TOP | TA_CENTER);
        memory.TextOut(textRect.Width() / 2,
                       textRect.Height() / 2 + (flags & SLDEX_TEXT2OFFSET ? slide->text2Offset : 8),
                       slide->text2);
    }

    slideStruct inner;
    inner.dc = &memory;
    inner.marginX = marginX;
    inner.marginY = marginY;
    inner.width = slide->width;
    inner.height = slide->height;
    inner.file = slide->file;
    inner.background = slide->background;
    inner.flags = flags;
    SldBlt(&inner);

    memory.SelectObject(oldBitmap);
    memory.DeleteDC();
    return bitmap;
}

} // namespace KV
