// The adjustment dialog "自动调整" (dialog 107): the method (move points to
// reach the minimum grade, or raise and lower elevations within a limit in
// cm), the kind of point that changes and which points. OK remembers the
// choices under "sawgutter:CAutoAdJustDlg"; the caller then runs them
// (RunAdjustment).
#pragma once
#pragma GCC visibility push(default)

#include "sawgutter/design/gradecheck.h"

#include "roadstore/superedit.h"

#include "hostui/acui.h"

namespace sawgutter {

class CAutoAdJustDlg : public CAcUiDialog {
public:
    enum {
        IDD = 107,
        IDC_METHOD_GRADE = 120,
        IDC_MOVE_GULLY = 121,
        IDC_MOVE_SHED = 122,
        IDC_RANGE1_ALL = 123,
        IDC_RANGE1_FAILING = 124,
        IDC_RANGE1_HAND = 125,
        IDC_METHOD_LEVEL = 126,
        IDC_LOWER_GULLY = 127,
        IDC_RAISE_SHED = 128,
        IDC_RANGE2_FAILING = 129,
        IDC_RANGE2_HAND = 130,
        IDC_MAX_RANGE = 131,
        IDC_VIEW = 160,
    };

    explicit CAutoAdJustDlg(CWnd* parent = nullptr);
    ~CAutoAdJustDlg() override;
    CAutoAdJustDlg(const CAutoAdJustDlg&) = delete;
    CAutoAdJustDlg& operator=(const CAutoAdJustDlg&) = delete;

    int m_nAdjustType = 0;
    int m_nMoveGully1 = 0;
    int m_nAdjustRange1 = 0;
    int m_nAdjustRange2 = 0;
    int m_nMoveGully2 = 0;
    double m_dMaxRang = 6.0; // cm

    // The run mode of the choices (0 to 4) and what the adjustment does.
    int Mode() const;
    AdjustChoice Choice(double grade) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ReadControls();
    void Enable();
    CSuperEdit m_editMax;
};

// Runs the adjustment of the dialog's choices on the sketch: once on all
// segments, or (hand modes) for each point the user picks or names by its
// stake, until an empty answer. Prints "\n 调整完毕。".
void RunAdjustment(CZZCSketchMap& sketch, const CAutoAdJustDlg& dialog);

} // namespace sawgutter

#pragma GCC visibility pop
