// The curve information pane "曲线信息": a docking bar of the host's main
// frame whose property grid shows one curve, or two neighbouring ones, as
// rows (kind, intersection points, tangent lengths, deflections, turn side,
// then each element's length, radius or spiral parameter), and the row of
// the parameter being dragged selected and editable.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/palette.h"
#include "ui/propgrid.h"

namespace HhQx {
class CQxData;
}

// The curve parameter an interactive design is dragging. The pane knows the
// values 0 to 9; the curve data window also the two arc lengths.
enum DRAGTYPE : int {
    DRAG_T1 = 0,  // entry tangent length
    DRAG_T2 = 1,  // exit tangent length
    DRAG_LS1 = 2, // length of the first spiral
    DRAG_LS2 = 3,
    DRAG_LS3 = 4,
    DRAG_A1 = 5, // parameter A of the first spiral
    DRAG_R1 = 6, // radius of the first arc
    DRAG_A2 = 7,
    DRAG_R2 = 8,
    DRAG_A3 = 9,
    DRAG_LY1 = 11, // length of the first arc
    DRAG_LY2 = 12,
};

class CQxDockPan : public CAdUiDockControlBar {
public:
    // The bar's control identifier (the project pane has 0xE805) and the
    // grid's.
    static constexpr UINT kBarId = 0xE806;
    static constexpr UINT kGridId = 2090;

    CQxDockPan();
    ~CQxDockPan() override;
    CQxDockPan(const CQxDockPan&) = delete;
    CQxDockPan& operator=(const CQxDockPan&) = delete;

    // The bar as a child of `parent`, docked at its saved side (the left one
    // the first time; only the left and right sides are allowed).
    BOOL Create(CWnd* parent);
    using CAdUiDockControlBar::Create;
    // Empties the grid and shows the curve, then the second one when it has
    // elements.
    void ShowQxdyData(const HhQx::CQxData& curve, const HhQx::CQxData& second);
    // Adds the two categories of one curve.
    void For_ShowQxdyData(const HhQx::CQxData& curve);
    // Makes the row of the dragged parameter editable and selects it;
    // nothing for a value without a row in the pane.
    void Select(DRAGTYPE type);

    CXTPPropertyGrid& Grid() { return m_grid; }

protected:
    void SizeChanged(CRect* rect, BOOL floating, int flags) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    CXTPPropertyGrid m_grid;
};

#pragma GCC visibility pop
