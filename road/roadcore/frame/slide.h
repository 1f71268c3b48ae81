// The slide picture control other modules put on their dialogs: a slide
// button that shows a slide file, or the installation's empty slide, drawn
// by the slide button's drawer.
#pragma once
#pragma GCC visibility push(default)

#include "makerlibs/slidebutton.h"

class CSlide : public Tarvel::CSlideButton {
    DECLARE_DYNCREATE(CSlide)

public:
    CSlide();
    ~CSlide() override;

    // Keeps the path and shows it; an empty path shows
    // "<installation>\Commres\Image\empty.sld" when that file exists (traced
    // otherwise).
    void SetFileName(const wchar_t* path);
    CString GetFileName() const { return m_strFileName; }
    // The background colour; the whole control is repainted.
    void SetBkColor(COLORREF colour);
    void SetEnabled(bool enabled);
    bool GetEnabled() const;
    // Has no effect.
    void SetUseFullSpace(bool) {}

protected:
    CString m_strFileName;
};

#pragma GCC visibility pop
