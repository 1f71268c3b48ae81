// The preview of a standard retaining wall on the type selection page: a
// schematic cross-section drawn from the wall's sizes with its dimensions,
// slope labels and slope arrows, the label of the value being edited
// circled; and the connection point positioning dialog of a fill wall.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/dtq.h"
#include "roadstore/superedit.h"

#include "mfc/rect.h"
#include "ui/controls.h"
#include "hostui/acui.h"

#include <vector>

namespace sectionwork::walldesign {

// The outline points of a wall of the kind (1 to 4) in mm, x to the right
// and y downward on the screen, each rounded; empty for any other kind.
std::vector<CPoint> DtqPreviewOutline(int type, const Dtq::DtqSize& size);

} // namespace sectionwork::walldesign

class CDtqDrawingStatic : public CStatic {
    DECLARE_DYNAMIC(CDtqDrawingStatic)
public:
    CDtqDrawingStatic() = default;
    ~CDtqDrawingStatic() override = default;

    // The index of a label in "N0:1", "1:N1", "1:N2", "N3:1", "h", "b1", "b",
    // "b2", "h1", "h2", "b3", "b4", "h4" (compared without case; "1:N3" is 3);
    // -1 for any other.
    static int LabelIndex(const CString& label);

    void OnPaint() override;

    int m_nDtqType = 0; // 1 YXS, 2 FXS, 3 ZLS, 4 HZS; others the background only
    Dtq::DtqSize m_DtqSize;
    int m_nActiveLabel = -1;

    DECLARE_MESSAGE_MAP()
};

// "连接点定位": the connection point by c (mm, method 0) or by c/b (method 1).
class CDtqDingWei : public CAcUiDialog {
public:
    enum { IDD = 439, IDC_BY_C = 368, IDC_BY_CB = 369, IDC_C = 480, IDC_CB = 481, IDC_PICTURE = 441 };
    explicit CDtqDingWei(CWnd* parent = nullptr);

    int m_nMode = 0;
    int m_nC = 0;
    double m_dCB = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnByC();
    void OnByCB();
    DECLARE_MESSAGE_MAP()

private:
    void ShowMode(int mode);
    CSuperEdit m_editC, m_editCB;
};

#pragma GCC visibility pop
