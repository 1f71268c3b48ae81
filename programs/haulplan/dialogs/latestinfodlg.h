// The current-item window over the allocation view's top-left corner: the
// stake range of the item under the cursor, the fill it still needs and
// the cut it still has, in a property grid (category "调配信息", items "从",
// "到", "填方", "挖方"). The view creates it as its child from the dialog
// template (Create(IDD, view)) and sets the values as the cursor moves.
#pragma once
#pragma GCC visibility push(default)

#include "ui/dialog.h"
#include "ui/propgrid.h"

class CLatestInfoDlg : public CDialog {
public:
    enum { IDD = 163, IDC_GRID = 4444 };
    explicit CLatestInfoDlg(CWnd* parent = nullptr);

    // Each writes "%.3f" into its item(s) once the window is made, then
    // redraws the grid.
    void SetRange(double from, double to);
    void SetFill(double fill);
    void SetCut(double cut);

    CXTPPropertyGrid m_grid;

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    void Show(CXTPPropertyGridItem* item, double value);

    // Owned by the grid; null before the window is made.
    CXTPPropertyGridItem* m_from = nullptr;
    CXTPPropertyGridItem* m_to = nullptr;
    CXTPPropertyGridItem* m_fill = nullptr;
    CXTPPropertyGridItem* m_cut = nullptr;
};

#pragma GCC visibility pop
