// The curve data window: a small translucent window at the top-left corner
// of the drawing view that shows the rows of the curve being designed (and
// of its neighbour) while it is dragged, with the text of the real-time
// standards check below or beside the rows. Mouse clicks pass through it to
// the drawing.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/standards/curvepane.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/gdi.h"
#include "ui/propgrid.h"

class CShowCurveDataDlg : public CAcUiDialog {
public:
    enum { IDD = 212, IDC_GRID = 4444, IDC_CHECK_TEXT = 4445 };
    // Width of the window beside the drawing, of one line of check text, and
    // opacity out of 255.
    static constexpr int kWidth = 190;
    static constexpr BYTE kAlpha = 150;

    explicit CShowCurveDataDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CShowCurveDataDlg() override;
    CShowCurveDataDlg(const CShowCurveDataDlg&) = delete;
    CShowCurveDataDlg& operator=(const CShowCurveDataDlg&) = delete;

    // The modeless window (not yet shown).
    BOOL Create();
    using CAcUiDialog::Create;
    // Fills the grid with the curve, then the second one when it has
    // elements, shows the check text and sizes and places the window.
    void ShowQxdyData(const HhQx::CQxData& curve, const HhQx::CQxData& second, const CString& checkText);
    // Adds the two categories of one curve and counts their height.
    void For_ShowQxdyData(const HhQx::CQxData& curve);
    // Selects the row of the dragged parameter (the arc lengths too).
    void Select(DRAGTYPE type);

    CXTPPropertyGrid& Grid() { return m_grid; }
    CEdit& CheckText() { return m_text; }
    // Height of the rows added since the last ShowQxdyData began.
    int RowsHeight() const { return m_nTotal; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    CXTPPropertyGrid m_grid;
    CFont m_font;
    CEdit m_text;
    int m_nTotal = 0;
};

#pragma GCC visibility pop
