// CCustomDTQSketchCtrl: a static control that sketches a user-defined
// retaining wall from its steps, one step highlighted.
//
// Of each step (HDM::CDist_High) the distance holds the step's height and the
// height holds its width, in millimetres, as the wall manager fills them. The
// outline starts centred, scaled so that the steps fill 90 % of the client
// height (of the width when the window is narrower than high), goes step by
// step (the highlighted one red, the others green on black) and closes back
// to the start. Steps without extent on the chosen axis draw the black
// background only.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"
#include "ui/controls.h"

class CCustomDTQSketchCtrl : public CStatic {
    DECLARE_DYNAMIC(CCustomDTQSketchCtrl)
public:
    CCustomDTQSketchCtrl() = default;
    ~CCustomDTQSketchCtrl() override = default;

    // Takes a copy of the steps; does not repaint.
    void SetDHArr(const HDM::CDistHighArray& steps);
    // Highlights step `index` (none when outside the steps) and repaints.
    void SetHighLight(int index);
    int GetHighLight() const { return m_nHighLight; }
    const HDM::CDistHighArray& GetDHArr() const { return m_dhArr; }

    void OnPaint() override;

private:
    // Keeps a device point inside a client area `width` × `height`.
    static void AdjustPoint(CPoint& point, double width, double height);

    HDM::CDistHighArray m_dhArr;
    int m_nHighLight = 0;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
